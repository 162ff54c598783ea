/*
 * Feeds WAV and Ogg Vorbis bytes to the clip decoder and checks the samples it returns or the
 * cause it gives for a refusal. Small builders make the bytes in memory, so a test can change one
 * header field and know which check must answer; a few streams come from files in the source tree.
 * The tables of cases share one loop each, with the case's name in the failure message. The last
 * test goes through loading by path instead, where results are remembered between calls and
 * failures go to the console.
 */
#include "eng/audio/AudioClip.h"

#include "eng/core/Console.h"
#include "eng/io/Files.h"
#include "tests/support/ScopedPackagedData.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WavBytes.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <span>
#include <string_view>
#include <utility>

namespace {

using test_support::WavBytes;

TEST(AudioClipDecodeTest, WavSampleFormatsDecodeToTheSameValues)
{
    struct Case {
        const char* what;
        int bits;
        // The format tag of the WAV header: 1 is integer PCM, 3 is IEEE float.
        int format;
        float tolerance;
    };
    const Case cases[] = {
        { "8-bit", 8, 1, 1.0f / 64 },
        { "16-bit", 16, 1, 1.0f / 16000 },
        { "24-bit", 24, 1, 1.0f / 4000000 },
        { "32-bit", 32, 1, 1.0f / 100000000 },
        { "float", 32, 3, 0.0f },
    };
    const std::vector<float> stereo = { 0.5f, -0.5f, 0.25f, -1.0f, 0.0f, 0.75f };
    for (const Case& c : cases) {
        auto decoded = eng::AudioClip::Decode("tone", WavBytes(stereo, 2, 22050, c.bits, c.format));
        ASSERT_FALSE(decoded.HasError()) << c.what << ": " << decoded.ErrorText();
        const eng::AudioClip& clip = *decoded.Value();
        EXPECT_EQ(clip.channels(), 2) << c.what;
        EXPECT_EQ(clip.frequency(), 22050) << c.what;
        // Samples are counted per channel: six interleaved values in two channels are 3, while the
        // list from Data() holds all six. The length follows from the same count, 3 / 22050 s.
        EXPECT_EQ(clip.samples(), 3) << c.what;
        EXPECT_FLOAT_EQ(clip.length(), 3.0f / 22050) << c.what;
        for (std::size_t i = 0; i < stereo.size(); ++i)
            EXPECT_NEAR(clip.Data()[i], stereo[i], c.tolerance + 1.0f / 128) << c.what << " sample " << i;
    }
}

TEST(AudioClipDecodeTest, SixteenBitSamplesDecodeToTheirExactShareOfFullScale)
{
    struct Case {
        uint8_t low;
        uint8_t high;
        float value;
    };
    // The bytes are little-endian two's complement, divided by 32768: 0x8000 is -32768 and gives
    // -1, 0x4000 is 16384 and gives 0.5. The largest value stays just below 1. A division by a
    // power of two is exact in a float here, so the checks below can ask for equality.
    const Case cases[] = {
        { 0x00, 0x80, -1.0f },
        { 0xFF, 0x7F, 32767.0f / 32768.0f },
        { 0x01, 0x00, 1.0f / 32768.0f },
        { 0xFF, 0xFF, -1.0f / 32768.0f },
        { 0x00, 0x00, 0.0f },
        { 0x00, 0x40, 0.5f },
    };
    // Silence of the right length supplies a valid header; the sample bytes are then overwritten
    // in place, two for each case.
    std::vector<uint8_t> bytes = WavBytes(std::vector<float>(std::size(cases), 0.0f));
    // The header takes 44 bytes: 12 for RIFF and WAVE, 24 for the format chunk and 8 for the data
    // chunk's name and size.
    constexpr std::size_t kDataStart = 44;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        bytes[kDataStart + 2 * i] = cases[i].low;
        bytes[kDataStart + 2 * i + 1] = cases[i].high;
    }
    // A clip loaded from its file keeps the file's bytes; one decoded from a view of them copies its samples out.
    const std::vector<uint8_t> view_of = bytes;
    std::vector<eng::IoValue<std::shared_ptr<const eng::AudioClip>>> decodes;
    // Moving hands the buffer over, so the copy for the second decode has to be taken before this
    // line.
    decodes.push_back(eng::AudioClip::Decode("edges", std::move(bytes)));
    decodes.push_back(eng::AudioClip::Decode("edges", std::span<const uint8_t>(view_of)));
    for (const auto& decoded : decodes) {
        ASSERT_FALSE(decoded.HasError()) << decoded.ErrorText();
        const eng::AudioClip& clip = *decoded.Value();
        // The mixer reads sample by sample, the window's channels the whole list: both give the same values,
        // whichever is asked first.
        ASSERT_EQ(clip.samples(), static_cast<int64_t>(std::size(cases)));
        // Sample() is asked before Data() here and again after it in the loop below, so a clip
        // that converts its samples on demand is checked in both states.
        for (std::size_t i = 0; i < std::size(cases); ++i)
            EXPECT_EQ(clip.Sample(static_cast<int64_t>(i), 0), cases[i].value) << "sample " << i;
        ASSERT_EQ(clip.Data().size(), std::size(cases));
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            EXPECT_EQ(clip.Data()[i], cases[i].value) << "sample " << i;
            // The clip has one channel; asking for the second gives the same value.
            EXPECT_EQ(clip.Sample(static_cast<int64_t>(i), 1), cases[i].value) << "sample " << i << ", second channel";
        }
    }
}

TEST(AudioClipDecodeTest, FloatSamplesOutsideTheRangeAreTamed)
{
    const std::vector<float> wild = { NAN, INFINITY, -INFINITY, 3.0f, -2.0f, 0.5f };
    auto decoded = eng::AudioClip::Decode("wild", WavBytes(wild, 1, 48000, 32, 3));
    ASSERT_FALSE(decoded.HasError()) << decoded.ErrorText();
    // Values that are not finite become silence, not full scale; finite ones beyond the range are
    // clamped to -1 or 1, and 0.5 passes unchanged.
    const std::vector<float> tamed = { 0.0f, 0.0f, 0.0f, 1.0f, -1.0f, 0.5f };
    EXPECT_EQ(std::vector<float>(decoded.Value()->Data().begin(), decoded.Value()->Data().end()), tamed);
}

TEST(AudioClipDecodeTest, MonoClipsPlayTheSameSampleOnBothChannels)
{
    auto decoded = eng::AudioClip::Decode("mono", WavBytes({ 0.5f, -0.25f }));
    ASSERT_FALSE(decoded.HasError());
    EXPECT_FLOAT_EQ(decoded.Value()->Sample(1, 0), decoded.Value()->Sample(1, 1));
}

TEST(AudioClipDecodeTest, BrokenFilesAreRefusedWithTheirCause)
{
    std::vector<uint8_t> good = WavBytes({ 0.1f, 0.2f });
    // Returns a copy of the good file with some bytes replaced from an offset on, so each case
    // breaks one thing. An offset past the end throws from at() instead of writing outside the
    // buffer.
    auto with = [&](std::size_t at, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> changed = good;
        for (std::size_t i = 0; i < bytes.size(); ++i)
            changed.at(at + i) = bytes[i];
        return changed;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* cause;
    };
    // Offsets into the header: 8 is the form type, 12 the format chunk's name and 16 its size, 20
    // the format tag, 22 the channels, 24 the rate, 34 the bits per sample and 36 the data chunk's
    // name. Numbers are little-endian, so { 12, 0 } reads as 12 bits and { 0xFF, 0xFF, 0, 0 } as a
    // chunk of 65535 bytes.
    std::vector<Case> cases = {
        { "empty", {}, "neither a WAV nor an Ogg Vorbis file" },
        { "text", { 'h', 'e', 'l', 'l', 'o' }, "neither a WAV nor an Ogg Vorbis file" },
        { "not WAVE", with(8, { 'A', 'V', 'I', ' ' }), "not WAVE" },
        { "compressed", with(20, { 2, 0 }), "sample format 2 is not PCM" },
        { "no channels", with(22, { 0, 0 }), "0 channels" },
        { "odd bit depth", with(34, { 12, 0 }), "12-bit samples" },
        { "tiny rate", with(24, { 8, 0, 0, 0 }), "sample rate 8" },
        { "format chunk too long", with(16, { 0xFF, 0xFF, 0, 0 }), "runs past the end" },
        { "no data chunk", with(36, { 'j', 'u', 'n', 'k' }), "no data chunk" },
        { "no format chunk", with(12, { 'j', 'u', 'n', 'k' }), "no format chunk" },
        { "Ogg signature, no stream", { 'O', 'g', 'g', 'S', 0, 2, 0, 0 }, "not a decodable Ogg Vorbis stream" },
    };
    for (const Case& c : cases) {
        auto decoded = eng::AudioClip::Decode("broken", c.bytes);
        ASSERT_TRUE(decoded.HasError()) << c.what;
        // The message names the clip as well as the cause, so a line in the console can be traced
        // to its asset.
        EXPECT_NE(decoded.ErrorText().find("Audio clip 'broken'"), std::string::npos) << c.what;
        EXPECT_NE(decoded.ErrorText().find(c.cause), std::string::npos) << c.what << ": " << decoded.ErrorText();
    }
}

/// A tenth of a second of a stereo tone at 22050 Hz, 0.5 on the left and -0.25 on the right at its peaks.
std::vector<uint8_t> ToneOgg()
{
    return eng::ReadFileBytes(std::filesystem::path(VESKO_SOURCE_DIR) / "tests/fixtures/audio/tone.ogg").Value();
}

TEST(AudioClipDecodeTest, OggVorbisDecodesToItsDeclaredLengthAndLevels)
{
    auto decoded = eng::AudioClip::Decode("tone", ToneOgg());
    ASSERT_FALSE(decoded.HasError()) << decoded.ErrorText();
    const eng::AudioClip& clip = *decoded.Value();
    EXPECT_EQ(clip.channels(), 2);
    EXPECT_EQ(clip.frequency(), 22050);
    EXPECT_EQ(clip.samples(), 2205);
    float left = 0.0f;
    float right = 0.0f;
    for (int64_t frame = 0; frame < clip.samples(); ++frame) {
        left = std::max(left, std::abs(clip.Sample(frame, 0)));
        right = std::max(right, std::abs(clip.Sample(frame, 1)));
    }
    // Vorbis is lossy, so the peaks are only close to the levels. The two accepted ranges, 0.4 to
    // 0.6 and 0.15 to 0.35, do not overlap, so swapped channels would fail.
    EXPECT_NEAR(left, 0.5f, 0.1f);
    EXPECT_NEAR(right, 0.25f, 0.1f);

    // Cut short inside its setup header (the codebooks), the stream is refused with the cause.
    std::vector<uint8_t> cut = ToneOgg();
    cut.resize(cut.size() / 2);
    auto broken = eng::AudioClip::Decode("tone", cut);
    ASSERT_TRUE(broken.HasError());
    EXPECT_NE(broken.ErrorText().find("Audio clip 'tone': not a decodable Ogg Vorbis stream"), std::string::npos)
        << broken.ErrorText();

    // The same stream whose last page claims a day of sound is refused from that page, before decoding.
    std::vector<uint8_t> claims_a_day = ToneOgg();
    // A view of the same bytes, used only to search for text. It stays valid because the vector is
    // written to but not resized afterwards.
    const std::string_view text(reinterpret_cast<const char*>(claims_a_day.data()), claims_a_day.size());
    const std::size_t last = text.rfind("OggS");
    ASSERT_NE(last, std::string_view::npos);
    // 22050 frames a second for 86400 seconds are 1905120000 frames. The refusal counts both
    // channels, hence the 3810240000 samples expected below.
    const uint64_t day = uint64_t { 22050 } * 86400;
    // An Ogg page starts with four signature bytes, a version and a flags byte; its position
    // follows at offset 6 as eight bytes, lowest first.
    for (std::size_t i = 0; i < 8; ++i)
        claims_a_day[last + 6 + i] = static_cast<uint8_t>(day >> (8 * i));
    auto refused = eng::AudioClip::Decode("tone", claims_a_day);
    ASSERT_TRUE(refused.HasError());
    EXPECT_NE(refused.ErrorText().find("too long: 3810240000 samples"), std::string::npos) << refused.ErrorText();
}

/// A mono stream's three header packets on two pages: the identification, an empty comment, and a setup header
/// of the given values, each (value, bits) packed from the lowest bit up as Vorbis packs them.
std::vector<uint8_t> HeaderPages(const std::vector<std::pair<uint32_t, int>>& setup)
{
    // The type byte and the signature fill whole bytes, so the bit count can start at 0 after
    // them.
    std::vector<uint8_t> packed { 5, 'v', 'o', 'r', 'b', 'i', 's' };
    std::size_t bit = 0;
    for (const auto& [value, bits] : setup)
        for (int i = 0; i < bits; ++i, ++bit) {
            // Starts a new byte at every eighth bit, whatever field the bit belongs to. The value
            // 0x564342 in 24 bits, placed after a whole byte, comes out as 0x42, 0x43, 0x56. Bits
            // left over in the last byte stay 0.
            if (bit % 8 == 0) packed.push_back(0);
            packed.back() = static_cast<uint8_t>(packed.back() | (((value >> i) & 1) << (bit % 8)));
        }
    // One channel at 44100 Hz (0xAC44, lowest byte first), so this header passes and the setup
    // header decides the outcome.
    const std::vector<uint8_t> identification { 1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 1, 0x44, 0xAC, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xB8, 1 };
    const std::vector<uint8_t> comment { 3, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 0, 0, 0, 0, 1 };
    // Appends one page: a header of 27 bytes, a table with a length for each packet, then the
    // packets themselves. The lengths must all come before the first packet. A packet gets a
    // single length byte, so it has to be shorter than 255 bytes; longer ones would need several.
    const auto page = [](std::vector<uint8_t>& out, uint8_t flags, const std::vector<std::vector<uint8_t>>& packets) {
        const std::vector<uint8_t> header { 'O', 'g', 'g', 'S', 0, flags, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0,
            0, 0, 0, 0, 0, static_cast<uint8_t>(packets.size()) };
        out.insert(out.end(), header.begin(), header.end());
        for (const std::vector<uint8_t>& packet : packets)
            out.push_back(static_cast<uint8_t>(packet.size()));
        for (const std::vector<uint8_t>& packet : packets)
            out.insert(out.end(), packet.begin(), packet.end());
    };
    std::vector<uint8_t> bytes;
    // Flag 2 marks the beginning of the stream. Ogg Vorbis wants the identification header alone
    // on that page; the other two headers may share the next.
    page(bytes, 2, { identification });
    page(bytes, 0, { comment, packed });
    return bytes;
}

TEST(AudioClipDecodeTest, AnOggStreamWhoseHeadersTheDecoderMishandlesIsRefusedBeforeItSeesThem)
{
    const std::filesystem::path corpus = std::filesystem::path(VESKO_SOURCE_DIR) / "fuzz/corpus/AudioClip";
    const auto file = [&corpus](const char* name) { return eng::ReadFileBytes(corpus / name).Value(); };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // The handmade setups begin with the number of codebooks less one, so 0 in 8 bits means one
    // codebook. Its 24-bit mark, 16-bit count of values and 24-bit count of entries follow. The
    // case without a mark differs from the right one in its lowest bit only, and the last case
    // ends before the count of entries.
    const Case cases[] = {
        // The decoder asked for a table of gigabytes while reading these codebooks, before their end.
        { "a forged setup header", file("setup-asks-for-a-huge-table.ogg"), "its header packets are cut short" },
        // The decoder leaked the tables it had set up when the header ended half-way.
        { "a setup header cut short", file("setup-cut-short-leaks.ogg"), "its " },
        // One codebook of 65535 values for each of 16777215 entries: more than the decoder's sizes can count.
        { "a codebook of a trillion values",
            HeaderPages({ { 0, 8 }, { 0x564342, 24 }, { 65535, 16 }, { 0xFFFFFF, 24 }, { 1, 1 }, { 0, 5 },
                { 0xFFFFFF, 24 }, { 0, 4 } }),
            "a codebook of 16777215 entries of 65535 values, more than the 4194304 a stream may hold" },
        { "a codebook without its mark", HeaderPages({ { 0, 8 }, { 0x564341, 24 } }),
            "a codebook of its setup header has no codebook mark" },
        { "a setup header ending in its codebook", HeaderPages({ { 0, 8 }, { 0x564342, 24 }, { 2, 16 } }),
            "its setup header is cut short" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto decoded = eng::AudioClip::Decode("forged", c.bytes);
        ASSERT_TRUE(decoded.HasError());
        // Searching backward from position 0 can match only there, so this asks that the message
        // begin with the text. The short reason "its " therefore still has to follow the full
        // prefix.
        EXPECT_EQ(decoded.ErrorText().rfind(
                      std::string("Audio clip 'forged': not a decodable Ogg Vorbis stream: ") + c.reason, 0),
            0u)
            << decoded.ErrorText();
    }
}

/// The pages of an Ogg Vorbis file as far as its declared channels, rate and length: the identification header
/// on the first page, and a last page whose position gives the length in frames.
std::vector<uint8_t> OggPages(uint8_t channels, uint32_t rate, uint64_t frames)
{
    // One segment of 30 bytes: the type and signature take 7, the version 4, the channels 1, the
    // rate 4, and the zeros added below the remaining 14.
    std::vector<uint8_t> bytes = { 'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        1, 30, 1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, channels };
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(rate >> (8 * i)));
    bytes.resize(bytes.size() + 14, 0); // bit rates, block sizes, framing
    // Flag 4 marks the end of the stream. There are no comment or setup headers and no sound
    // between the two pages, so a refusal that names a channel count, rate or length can come only
    // from these fields.
    const std::vector<uint8_t> last = { 'O', 'g', 'g', 'S', 0, 4 };
    bytes.insert(bytes.end(), last.begin(), last.end());
    for (int i = 0; i < 8; ++i)
        bytes.push_back(static_cast<uint8_t>(frames >> (8 * i)));
    bytes.resize(bytes.size() + 13, 0); // serial, sequence, CRC, no segments
    return bytes;
}

/// An 8-bit mono WAV file of that many samples of silence.
std::vector<uint8_t> LongWav(std::size_t samples)
{
    // The writer makes a header for no samples at all; the sizes in it are then patched and the
    // silence appended, without a list of floats as long as the file.
    std::vector<uint8_t> bytes = WavBytes({}, 1, 8000, 8);
    const auto put = [&](std::size_t at, std::size_t value) {
        for (std::size_t i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    // The RIFF size at offset 4 counts everything after itself: 36 bytes of header and the
    // samples. The data chunk's own size stands at 40. Both must match the bytes appended, or the
    // file would count as cut short.
    put(4, 36 + samples);
    put(40, samples);
    // 8-bit WAV samples are unsigned, so silence is 128, not 0.
    bytes.resize(bytes.size() + samples, 128);
    return bytes;
}

TEST(AudioClipDecodeTest, AClipLongerOrWiderThanTheGamePlaysIsRefusedBeforeDecoding)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* cause;
    };
    // The cap counts samples over all channels: 2^40 frames of stereo are reported as
    // 2199023255552 samples, twice the frames. The mono cases sit exactly one above 67108864,
    // which pins the limit itself.
    std::vector<Case> cases = {
        { "Ogg, a length of 2^40 frames", OggPages(2, 44100, uint64_t { 1 } << 40),
            "too long: 2199023255552 samples, more than the 67108864" },
        { "Ogg, one frame over the cap", OggPages(1, 48000, eng::AudioClip::kMaxSamples + 1),
            "too long: 67108865 samples" },
        { "Ogg, nine channels", OggPages(9, 48000, 10), "9 channels" },
        { "Ogg, no channels", OggPages(0, 48000, 10), "0 channels" },
        { "Ogg, a rate of 4 GHz", OggPages(2, 4000000000u, 10), "sample rate 4000000000" },
        { "Ogg, no identification header",
            { 'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'x', 'x', 'x',
                'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x' },
            "no Vorbis identification header" },
        // Each byte of an 8-bit file is a sample: one more than the cap is refused before the floats are made.
        { "WAV, one sample over the cap", LongWav(eng::AudioClip::kMaxSamples + 1), "too long: 67108865 samples" },
    };
    for (const Case& c : cases) {
        auto decoded = eng::AudioClip::Decode("long", c.bytes);
        ASSERT_TRUE(decoded.HasError()) << c.what;
        EXPECT_NE(decoded.ErrorText().find("Audio clip 'long'"), std::string::npos) << c.what;
        EXPECT_NE(decoded.ErrorText().find(c.cause), std::string::npos) << c.what << ": " << decoded.ErrorText();
    }
}

TEST(AudioClipDecodeTest, ADataChunkCutShortPlaysWhatIsThere)
{
    std::vector<uint8_t> bytes = WavBytes({ 0.5f, 0.5f, 0.5f, 0.5f });
    bytes.resize(bytes.size() - 3); // one whole sample and half of another remain of the last two
    auto decoded = eng::AudioClip::Decode("cut", bytes);
    ASSERT_FALSE(decoded.HasError()) << decoded.ErrorText();
    // The header still declares eight bytes of data, but five are left: two whole 16-bit samples
    // and a single byte, which is dropped.
    EXPECT_EQ(decoded.Value()->samples(), 2);
}

TEST(AudioClipLoadTest, ClipsLoadByPathOnceAndAMissingOneIsReportedOnce)
{
    test_support::TempFolder temp { "vesko-audio-clips" };
    ASSERT_FALSE(eng::CreateFolders(temp.Path() / "audio").HasError());
    ASSERT_FALSE(eng::WriteFileBytes(temp.Path() / "audio/ping.wav", WavBytes({ 0.5f })).HasError());
    // Has the signature and the form type but ends inside its first chunk's header, so no format
    // chunk is found.
    ASSERT_FALSE(eng::WriteFileText(temp.Path() / "audio/broken.wav", "RIFF....WAVEjunk").HasError());
    test_support::ScopedPackagedData packaged(temp.Path());
    // Loaded clips are remembered for the whole process. Forgetting them after the folder is
    // switched makes the paths below resolve in the temporary folder, whatever ran before.
    eng::AudioClip::ForgetLoaded();
    eng::ConsoleCapture console;

    auto ping = eng::AudioClip::Load("audio/ping");
    ASSERT_TRUE(ping);
    EXPECT_EQ(ping->name(), "ping");
    // Compares the pointers: the second call returns the same clip, not an equal one.
    EXPECT_EQ(eng::AudioClip::Load("audio/ping"), ping);
    // Failures are remembered too. Six failing calls leave two lines in the console, one for each
    // path, in the order they were first asked for.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(eng::AudioClip::Load("audio/nothing"));
        EXPECT_FALSE(eng::AudioClip::Load("audio/broken"));
    }
    std::vector<std::string> lines = console.Texts();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("audio/nothing"), std::string::npos);
    EXPECT_NE(lines[1].find("audio/broken"), std::string::npos);
    EXPECT_NE(lines[1].find("no format chunk"), std::string::npos) << lines[1];
    // Drops the clip and the two failures, which belong to a folder that goes away with this test.
    eng::AudioClip::ForgetLoaded();
}

} // namespace
