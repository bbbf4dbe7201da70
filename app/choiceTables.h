#pragma once
#include <cstdint>
#include <iterator>

// The choices a take is made from that are fixed tables, as the dialog's
// lists show them and the command line accepts them, and the entries a first
// run chooses. The settings store positions in these tables.
struct choiceTables {
    static constexpr std::int32_t bitRates[] = {8, 64, 96, 128, 196};       // kbps
    static constexpr std::int32_t sampleRates[] = {11025, 22050, 44100};   // Hz
    static constexpr std::int32_t firstRunBitRate = 128;
    static constexpr std::int32_t firstRunSampleRate = 44100;
    static constexpr std::int32_t firstRunVolume = 100;

    // The entry's position in its table; -1 when it is not there.
    template <std::size_t size>
    static constexpr int Position(const std::int32_t (&table)[size], std::int32_t entry) {
        for (std::size_t position = 0; position < size; ++position)
            if (table[position] == entry)
                return int(position);
        return -1;
    }
};
