// The writer and its encoder stream, driven against a stand-in encoder
// library that keeps the record it was given, logs every call and produces
// scripted bytes, so each count, address and byte can be checked exactly.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "encoding/mp3Writer.h"
#include "platform/engineError.h"
#include "tests/encoding/recordingEncoder.h"
#include "tests/encoding/redirectingProcessService.h"
#include "tests/support/temporaryFolder.h"

namespace {

using kind = recordedCall::kind;
// The stream the tests expect to see on the encoder's calls, checked on the encode of a full
// buffer and on the close that follows a failed open.
constexpr HBE_STREAM scriptedHandle = 0x5EED;
// Bytes in one full buffer. At two bytes a sample that is 352800 / 2 = 176400 samples, the most
// the tests accept in a single encode call.
constexpr std::uint32_t fullBuffer = 352800;

// Stream-buffer iterators take the raw bytes and skip no whitespace. A file that cannot be opened
// gives an empty vector, just as an empty file does.
std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Reduces the log to the kinds of its calls, in order, so one comparison fails on an extra, absent
// or reordered call.
std::vector<kind> Kinds() {
    std::vector<kind> kinds;
    for (const auto& call : recordingEncoder::Calls()) kinds.push_back(call.what);
    return kinds;
}

// Leaves out init, deinit and close, so index 0 is the first piece of sound handed to the encoder.
std::vector<recordedCall> EncodeCalls() {
    std::vector<recordedCall> encodes;
    for (const auto& call : recordingEncoder::Calls())
        if (call.what == kind::encode) encodes.push_back(call);
    return encodes;
}

// Runs a construction and returns the message of the engineError it throws, copied before the
// exception is gone. An empty result means nothing was thrown; an unrelated exception type passes
// through and fails the test.
std::string ErrorOf(auto construct) {
    try {
        construct();
    } catch (const engineError& error) {
        return error.what();
    }
    return "";
}

class writerWithRecordingEncoder : public testing::Test {
protected:
    void SetUp() override {
        // The binding is process-wide: every test here binds the stand-in.
        static redirectingProcessService process(RECORDING_ENCODER);
        // The script and the log outlive the fixture object. The expected call lists begin at
        // init, so each test has to start without the calls of the one before.
        recordingEncoder::Reset();
    }

    temporaryFolder folder;
    // Built from folder, which therefore has to stay declared above it: members are initialised in
    // declaration order.
    const std::string path = folder.Path("take.mp3");
    // Two full buffers and four bytes, 705604 in all: the longest run a test hands over. The
    // others pass a prefix of it.
    std::vector<std::uint8_t> buffer = std::vector<std::uint8_t>(2 * fullBuffer + 4, 0);
};

// The record, byte by byte, as the encoder library reads it: little-endian
// 32-bit fields, all else zero.
std::vector<std::uint8_t> ExpectedRecord(std::uint32_t bitRate, std::uint32_t sampleRate,
                                         std::uint32_t mpegVersion) {
    // The same 331 that goes into the size field at offset 8. Offsets with no put below stay zero
    // and are compared as well, so a stray value there fails the test.
    std::vector<std::uint8_t> image(331, 0);
    // Shifting makes the byte order independent of the machine: 44100 is 0xAC44, so offsets 12 to
    // 15 get 0x44, 0xAC, 0, 0.
    auto put = [&](std::size_t offset, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) image[offset + i] = std::uint8_t(value >> (8 * i));
    };
    put(0, 256);    // LAME record form
    put(4, 1);      // record version
    put(8, 331);    // record size
    put(12, 44100); // input rate
    put(16, sampleRate);
    put(20, 1);     // joint stereo
    put(24, bitRate);
    put(32, 12);    // constant-bit-rate preset
    put(36, mpegVersion);
    put(48, 1);     // private
    put(56, 1);     // copyright
    put(60, 1);     // original
    put(84, 1);     // no bit reservoir
    return image;
}

// The first two values go to the writer; mpegVersion is only the value expected back at offset 36.
struct recordCase {
    std::uint32_t bitRate, sampleRate, mpegVersion;
};

// GoogleTest finds this by argument-dependent lookup and prints its text for the parameter instead
// of the raw bytes of the struct.
void PrintTo(const recordCase& c, std::ostream* out) { *out << c.bitRate << " kbit/s at " << c.sampleRate << " Hz"; }

// WithParamInterface rather than TestWithParam, because the fixture already derives from
// testing::Test and a second copy of that base would be ambiguous.
class configurationRecord : public writerWithRecordingEncoder,
                            public testing::WithParamInterface<recordCase> {};

TEST_P(configurationRecord, HoldsTheChosenRatesInEveryByte) {
    const auto [bitRate, sampleRate, mpegVersion] = GetParam();
    // Constructing the writer is enough to hand over the record; no sound has to be received
    // first.
    mp3Writer writer(bitRate, path.c_str(), sampleRate);

    const auto expected = ExpectedRecord(bitRate, sampleRate, mpegVersion);
    const auto& given = recordingEncoder::Record();
    // An ASSERT, so that a record of another size ends the test before the loop can index past its
    // end.
    ASSERT_EQ(given.size(), expected.size());
    for (std::size_t offset = 0; offset < expected.size(); ++offset)
        EXPECT_EQ(int(given[offset]), int(expected[offset])) << "at offset " << offset;
}

// The rows lie on both sides of a change in the version field: at 11025 Hz it is 0 for 8 and 32
// kbit/s, and 1 for 64 and 196.
INSTANTIATE_TEST_SUITE_P(dialogRates, configurationRecord,
                         testing::Values(recordCase{8, 11025, 0}, recordCase{32, 11025, 0},
                                         recordCase{64, 11025, 1}, recordCase{196, 11025, 1},
                                         recordCase{128, 44100, 1}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique, so the text from PrintTo, with its spaces and slash,
                             // cannot serve here.
                             return std::to_string(info.param.bitRate) + "kbit_" +
                                    std::to_string(info.param.sampleRate) + "Hz";
                         });

TEST_F(writerWithRecordingEncoder, EncodesAFullBufferAsOneCallOfAllItsSamples) {
    mp3Writer writer(128, path.c_str(), 44100);
    writer.Receive(buffer.data(), fullBuffer);

    const auto encodes = EncodeCalls();
    ASSERT_EQ(encodes.size(), 1u);
    EXPECT_EQ(encodes[0].sampleCount, 176400u);
    // The address is the caller's own, so the samples reach the encoder in place, without a copy.
    EXPECT_EQ(encodes[0].samples, reinterpret_cast<const std::int16_t*>(buffer.data()));
    EXPECT_EQ(encodes[0].stream, scriptedHandle);
}

class shortBuffer : public writerWithRecordingEncoder,
                    public testing::WithParamInterface<std::pair<std::uint32_t, std::uint32_t>> {};

// The count is the bytes halved and rounded down, so an odd last byte is left out: 1001 bytes give
// 500 samples and 352799 give 176399. Zero bytes or one byte still make one encode call, with a
// count of 0.
TEST_P(shortBuffer, IsEncodedWithItsOwnSampleCount) {
    const auto [byteCount, sampleCount] = GetParam();
    mp3Writer writer(128, path.c_str(), 44100);
    writer.Receive(buffer.data(), byteCount);

    const auto encodes = EncodeCalls();
    ASSERT_EQ(encodes.size(), 1u);
    EXPECT_EQ(encodes[0].sampleCount, sampleCount);
}

INSTANTIATE_TEST_SUITE_P(lastBuffersOfARecording, shortBuffer,
                         testing::Values(std::pair{0u, 0u}, std::pair{1u, 0u}, std::pair{4u, 2u},
                                         std::pair{1001u, 500u}, std::pair{352796u, 176398u},
                                         std::pair{352799u, 176399u}),
                         [](const auto& info) { return std::to_string(info.param.first) + "bytes"; });

// Callers never pass more than a capture buffer; if one did, the output area
// must still not overflow.
TEST_F(writerWithRecordingEncoder, EncodesALongerRunInBufferSizedPieces) {
    mp3Writer writer(128, path.c_str(), 44100);
    // 705604 bytes split into 352800, 352800 and 4, which makes calls of 176400, 176400 and 2
    // samples.
    writer.Receive(buffer.data(), 2 * fullBuffer + 4);

    const auto encodes = EncodeCalls();
    const auto* samples = reinterpret_cast<const std::int16_t*>(buffer.data());
    ASSERT_EQ(encodes.size(), 3u);
    EXPECT_EQ(encodes[0].sampleCount, 176400u);
    EXPECT_EQ(encodes[0].samples, samples);
    EXPECT_EQ(encodes[1].sampleCount, 176400u);
    // The offset counts samples, not bytes: 176400 samples on is 352800 bytes on, right where the
    // first piece ended.
    EXPECT_EQ(encodes[1].samples, samples + 176400);
    EXPECT_EQ(encodes[2].sampleCount, 2u);
    EXPECT_EQ(encodes[2].samples, samples + 352800);
}

struct outputCase {
    const char* name;
    std::uint32_t bytesPerChunk, heldBackBytes;
};

void PrintTo(const outputCase& c, std::ostream* out) { *out << c.name; }

class writtenFile : public writerWithRecordingEncoder,
                    public testing::WithParamInterface<outputCase> {};

// Exactly the encoder's bytes in the order it returned them, the held-back
// bytes last, and nothing of the writer's own.
TEST_P(writtenFile, HoldsTheEncodersBytesThenTheHeldBackOnes) {
    recordingEncoder::Script().bytesPerChunk = GetParam().bytesPerChunk;
    recordingEncoder::Script().heldBackBytes = GetParam().heldBackBytes;
    {
        // The writer lives in an inner scope because its destructor fetches the held-back bytes
        // and closes the stream; the file and the log are complete only after that.
        mp3Writer writer(128, path.c_str(), 44100);
        for (int i = 0; i < 3; ++i) writer.Receive(buffer.data(), fullBuffer);
    }
    std::vector<std::uint8_t> expected;
    // Each byte of the nth encode call has the value n, so a lost, repeated or swapped chunk
    // shows. For chunksAndTail the file is 3 * 1000 + 300 = 3300 bytes.
    for (std::uint8_t chunk = 1; chunk <= 3; ++chunk)
        expected.insert(expected.end(), GetParam().bytesPerChunk, chunk);
    expected.insert(expected.end(), GetParam().heldBackBytes, 0xEE);

    EXPECT_EQ(ReadFile(path), expected);
    // Deinit has to come before close, as it delivers the held-back bytes, and it is called even
    // when the encoder has produced nothing.
    EXPECT_EQ(Kinds(), (std::vector<kind>{kind::init, kind::encode, kind::encode, kind::encode,
                                          kind::deinit, kind::close}));
}

INSTANTIATE_TEST_SUITE_P(
    encoderOutputs, writtenFile,
    testing::Values(outputCase{"chunksAndTail", 1000, 300}, outputCase{"nothingAtAll", 0, 0},
                    outputCase{"onlyTheTail", 0, 417}, outputCase{"fullOutputArea", 176400, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(writerWithRecordingEncoder, APathInAMissingFolderClosesTheStreamBeforeTheError) {
    const std::string unreachable = folder.Path("missing/take.mp3");

    EXPECT_EQ(ErrorOf([&] { mp3Writer writer(128, unreachable.c_str(), 44100); }),
              "Can't create MP3 file.");
    const auto& calls = recordingEncoder::Calls();
    // The stream is opened before the file. When the file then fails, the constructor has to see
    // to the close itself, since no destructor runs for an object whose constructor threw. No
    // deinit is made, as nothing was encoded.
    ASSERT_EQ(Kinds(), (std::vector<kind>{kind::init, kind::close}));
    EXPECT_EQ(calls[1].stream, scriptedHandle);
    EXPECT_FALSE(std::filesystem::exists(unreachable));
}

TEST_F(writerWithRecordingEncoder, ARefusedStreamLeavesNoFileAndClosesNothing) {
    recordingEncoder::Script().initResult = BE_ERR_INVALID_FORMAT_PARAMETERS;

    EXPECT_EQ(ErrorOf([&] { mp3Writer writer(128, path.c_str(), 44100); }),
              "ERRORR in beInitStream.");
    // A refused init gives no stream, so a close here would be wrong. The file is absent because
    // it is opened only after init succeeds.
    EXPECT_EQ(Kinds(), std::vector<kind>{kind::init});
    EXPECT_FALSE(std::filesystem::exists(path));
}

// An earlier take at the path is replaced once this one begins, whatever
// it first writes; a take abandoned before it began leaves it as it was.
struct earlierFileCase {
    const char* name;
    std::uint32_t bytesPerChunk, heldBackBytes;
    int buffers;    // received before the end
    bool abandon;   // the device never started
    std::size_t size;  // of the file afterwards
};

void PrintTo(const earlierFileCase& c, std::ostream* out) { *out << c.name; }

class earlierFile : public writerWithRecordingEncoder,
                    public testing::WithParamInterface<earlierFileCase> {};

TEST_P(earlierFile, StaysUntilTheTakeBeginsThenGoesWhole) {
    const std::string earlier(5000, 'x');
    // The temporary stream is closed at the end of this statement, so all 5000 bytes are in the
    // file before the writer opens it.
    std::ofstream(path) << earlier;
    recordingEncoder::Script().bytesPerChunk = GetParam().bytesPerChunk;
    recordingEncoder::Script().heldBackBytes = GetParam().heldBackBytes;
    {
        mp3Writer writer(128, path.c_str(), 44100);
        // Opening must not truncate: until the take begins, the earlier recording can still be
        // kept by Abandon.
        EXPECT_EQ(std::filesystem::file_size(path), earlier.size()) << "emptied before the take began";
        for (int i = 0; i < GetParam().buffers; ++i) writer.Receive(buffer.data(), fullBuffer);
        // Has to come before the scope ends. Otherwise the destructor would end the take normally
        // and write the 300 held-back bytes over the earlier file.
        if (GetParam().abandon) writer.Abandon();
    }
    const std::vector<std::uint8_t> bytes = ReadFile(path);
    EXPECT_EQ(bytes.size(), GetParam().size);
    // The scripted bytes are 1, 2 and 0xEE, none of which is 'x' (0x78), so any 'x' found comes
    // from the earlier file.
    if (GetParam().abandon) EXPECT_EQ(std::string(bytes.begin(), bytes.end()), earlier);
    else EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 'x'), 0) << "earlier bytes left in the take";
}

// The second row gives 2 * 1000 + 300 = 2300 bytes, well short of 5000, so the old end must be cut
// off. In the last row no buffer arrives, and the held-back end alone begins the take.
INSTANTIATE_TEST_SUITE_P(
    takes, earlierFile,
    testing::Values(earlierFileCase{"abandonedBeforeItBegan", 1000, 300, 0, true, 5000},
                    earlierFileCase{"shorterThanTheEarlier", 1000, 300, 2, false, 2300},
                    earlierFileCase{"endedWithNothingWritten", 0, 0, 1, false, 0},
                    earlierFileCase{"onlyTheHeldBackEnd", 0, 417, 0, false, 417}),
    [](const auto& info) { return std::string(info.param.name); });

// /dev/full refuses every byte. The first refusal is kept, and from then on
// nothing is encoded or written, the held-back end included; a run that
// produced no bytes is no write and so no failure.
struct fullDeviceCase {
    const char* name;
    std::uint32_t bytesPerChunk, heldBackBytes;
    // The errno that WriteError must report after Close, or 0 when no write was attempted.
    int error;
    std::vector<kind> calls;
};

void PrintTo(const fullDeviceCase& c, std::ostream* out) { *out << c.name; }

class writerOnAFullDevice : public writerWithRecordingEncoder,
                            public testing::WithParamInterface<fullDeviceCase> {};

TEST_P(writerOnAFullDevice, KeepsTheFirstFailureAndStopsThere) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const fullDeviceCase& c = GetParam();
    recordingEncoder::Script().bytesPerChunk = c.bytesPerChunk;
    recordingEncoder::Script().heldBackBytes = c.heldBackBytes;

    {
        // Opening the device succeeds; only writes to it fail, so the error is still 0 after
        // construction.
        mp3Writer writer(128, "/dev/full", 44100);
        EXPECT_EQ(writer.WriteError(), 0);
        for (int i = 0; i < 3; ++i) writer.Receive(buffer.data(), fullBuffer);
        // Called explicitly so that the error can be read while the writer exists. The destructor
        // that follows must add no calls: the expected lists hold a single close.
        writer.Close();
        EXPECT_EQ(writer.WriteError(), c.error);
    }
    EXPECT_EQ(Kinds(), c.calls);
}

// In the first row the failed write stops the second and third encode and the deinit, but the
// stream is still closed. With no chunk bytes, all three encodes run and the first write comes
// after deinit.
INSTANTIATE_TEST_SUITE_P(
    , writerOnAFullDevice,
    testing::Values(
        fullDeviceCase{"bytesToWrite", 1000, 300, ENOSPC, {kind::init, kind::encode, kind::close}},
        fullDeviceCase{"onlyTheTail", 0, 300, ENOSPC,
                       {kind::init, kind::encode, kind::encode, kind::encode, kind::deinit, kind::close}},
        fullDeviceCase{"nothingToWrite", 0, 0, 0,
                       {kind::init, kind::encode, kind::encode, kind::encode, kind::deinit, kind::close}}),
    [](const auto& info) { return std::string(info.param.name); });

// An encoder call that fails is kept as the take's failure, as a failed
// write is: what it reports producing is not written, and from then on
// nothing is encoded or written, the held-back end included. The file keeps
// the bytes of the calls before it.
struct encoderFailureCase {
    const char* name;
    // Number of the first encode call to fail, counted from 1; 0 lets them all succeed.
    std::uint32_t failEncodeFrom;
    BE_ERR deinitResult;
    std::uint8_t chunksKept;  // chunks 1 .. chunksKept reach the file, and no held-back end
    std::vector<kind> calls;
};

void PrintTo(const encoderFailureCase& c, std::ostream* out) { *out << c.name; }

class writerWithAFailingEncoder : public writerWithRecordingEncoder,
                                  public testing::WithParamInterface<encoderFailureCase> {};

TEST_P(writerWithAFailingEncoder, KeepsTheFailureAndTheBytesBeforeIt) {
    const encoderFailureCase& c = GetParam();
    recordingEncoder::Script().bytesPerChunk = 1000;
    recordingEncoder::Script().heldBackBytes = 300;
    recordingEncoder::Script().failEncodeFrom = c.failEncodeFrom;
    recordingEncoder::Script().deinitResult = c.deinitResult;

    std::vector<std::uint8_t> expected;
    for (std::uint8_t chunk = 1; chunk <= c.chunksKept; ++chunk)
        expected.insert(expected.end(), 1000, chunk);
    {
        mp3Writer writer(128, path.c_str(), 44100);
        for (int i = 0; i < 3; ++i) writer.Receive(buffer.data(), fullBuffer);
        writer.Close();
        EXPECT_EQ(writer.EncodeError(), BE_ERR_ENCODING_FAILED);
        // The two kinds of failure are kept apart: a failing encoder leaves the write error at 0.
        EXPECT_EQ(writer.WriteError(), 0);
        // Counts only bytes that reached the file: 0, 1000 and 3000 for the three rows, without
        // the output of the failed call.
        EXPECT_EQ(writer.BytesWritten(), expected.size());
    }
    EXPECT_EQ(ReadFile(path), expected);
    EXPECT_EQ(Kinds(), c.calls);
}

// After a failed encode the stream is closed without a deinit. In the last row it is the deinit
// that fails, so its 300 bytes are dropped and the three chunks stay.
INSTANTIATE_TEST_SUITE_P(
    , writerWithAFailingEncoder,
    testing::Values(
        encoderFailureCase{"firstChunk", 1, BE_ERR_SUCCESSFUL, 0,
                           {kind::init, kind::encode, kind::close}},
        encoderFailureCase{"secondChunk", 2, BE_ERR_SUCCESSFUL, 1,
                           {kind::init, kind::encode, kind::encode, kind::close}},
        encoderFailureCase{"heldBackEnd", 0, BE_ERR_ENCODING_FAILED, 3,
                           {kind::init, kind::encode, kind::encode, kind::encode, kind::deinit,
                            kind::close}}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart to the failing cases: an ordinary take, ended by Close, must leave the success
// code in place.
TEST_F(writerWithRecordingEncoder, KnowsOfNoEncoderFailureWhileEveryCallSucceeds) {
    recordingEncoder::Script().bytesPerChunk = 1000;
    mp3Writer writer(128, path.c_str(), 44100);
    writer.Receive(buffer.data(), fullBuffer);
    writer.Close();
    EXPECT_EQ(writer.EncodeError(), BE_ERR_SUCCESSFUL);
}

}  // namespace
