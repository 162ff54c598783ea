#include "eng/audio/AudioClip.h"

#include "eng/core/Console.h"
#include "eng/io/Files.h"
#include "tests/support/ScopedPackagedData.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WavBytes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using test_support::WavBytes;

TEST(AudioClipDecodeTest, WavSampleFormatsDecodeToTheSameValues)
{
    struct Case {
        const char* what;
        int bits;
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
        EXPECT_EQ(clip.samples(), 3) << c.what;
        EXPECT_FLOAT_EQ(clip.length(), 3.0f / 22050) << c.what;
        for (std::size_t i = 0; i < stereo.size(); ++i)
            EXPECT_NEAR(clip.Data()[i], stereo[i], c.tolerance + 1.0f / 128) << c.what << " sample " << i;
    }
}

TEST(AudioClipDecodeTest, FloatSamplesOutsideTheRangeAreTamed)
{
    const std::vector<float> wild = { NAN, INFINITY, -INFINITY, 3.0f, -2.0f, 0.5f };
    auto decoded = eng::AudioClip::Decode("wild", WavBytes(wild, 1, 48000, 32, 3));
    ASSERT_FALSE(decoded.HasError()) << decoded.ErrorText();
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
        EXPECT_NE(decoded.ErrorText().find("Audio clip 'broken'"), std::string::npos) << c.what;
        EXPECT_NE(decoded.ErrorText().find(c.cause), std::string::npos) << c.what << ": " << decoded.ErrorText();
    }
}

TEST(AudioClipDecodeTest, ADataChunkCutShortPlaysWhatIsThere)
{
    std::vector<uint8_t> bytes = WavBytes({ 0.5f, 0.5f, 0.5f, 0.5f });
    bytes.resize(bytes.size() - 3); // one whole sample and half of another remain of the last two
    auto decoded = eng::AudioClip::Decode("cut", bytes);
    ASSERT_FALSE(decoded.HasError()) << decoded.ErrorText();
    EXPECT_EQ(decoded.Value()->samples(), 2);
}

TEST(AudioClipLoadTest, ClipsLoadByPathOnceAndAMissingOneIsReportedOnce)
{
    test_support::TempFolder temp { "vesko-audio-clips" };
    ASSERT_FALSE(eng::CreateFolders(temp.Path() / "audio").HasError());
    ASSERT_FALSE(eng::WriteFileBytes(temp.Path() / "audio/ping.wav", WavBytes({ 0.5f })).HasError());
    ASSERT_FALSE(eng::WriteFileText(temp.Path() / "audio/broken.wav", "RIFF....WAVEjunk").HasError());
    test_support::ScopedPackagedData packaged(temp.Path());
    eng::AudioClip::ForgetLoaded();
    eng::ConsoleCapture console;

    auto ping = eng::AudioClip::Load("audio/ping");
    ASSERT_TRUE(ping);
    EXPECT_EQ(ping->name(), "ping");
    EXPECT_EQ(eng::AudioClip::Load("audio/ping"), ping);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(eng::AudioClip::Load("audio/nothing"));
        EXPECT_FALSE(eng::AudioClip::Load("audio/broken"));
    }
    std::vector<std::string> lines = console.Texts();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("audio/nothing"), std::string::npos);
    EXPECT_NE(lines[1].find("audio/broken"), std::string::npos);
    EXPECT_NE(lines[1].find("no format chunk"), std::string::npos) << lines[1];
    eng::AudioClip::ForgetLoaded();
}

} // namespace
