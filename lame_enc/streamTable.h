#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "encoding/encoderInterface.h"
#include "lame_enc/lameStream.h"

// The library's open streams by 32-bit handle. A stream found here stays
// alive for its finder even if another thread closes its handle meanwhile.
class streamTable {
public:
    static streamTable& Shared();

    // 0 when every handle is in use.
    HBE_STREAM Add(std::unique_ptr<lameStream> stream);
    // Null for an unknown or closed handle.
    std::shared_ptr<lameStream> Find(HBE_STREAM handle);
    // false for an unknown or closed handle.
    bool Remove(HBE_STREAM handle);

private:
    HBE_STREAM NextFreeHandle();

    std::mutex lock;
    std::unordered_map<HBE_STREAM, std::shared_ptr<lameStream>> streams;
    HBE_STREAM lastHandle = 0;
};
