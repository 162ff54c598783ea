/*
 * Plays clips through a headless engine and measures the mixed samples themselves. The fixture
 * routes one source through a child group of a small mixer and keeps a capture running; each test
 * sets a clip, steps frames and then takes the samples mixed since it last looked. The clips hold
 * one constant level, so a sample equals the product of all gains on its way. Other checks follow
 * the source's time and playing state, which go on even when nothing is mixed.
 */
#include "eng/audio/AudioClip.h"
#include "eng/audio/AudioMixer.h"
#include "eng/audio/AudioSource.h"
#include "eng/audio/MixingAudioDevice.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/test/Harness.h"
#include "tests/support/WavBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using test_support::SteadyTone;
using test_support::WavBytes;

// Builds a clip of one steady value, so any sample shows the gain without regard to phase. Mono
// 32-bit float keeps the value exact, and at the default rate the clip matches the output, 800
// samples a frame.
std::shared_ptr<const eng::AudioClip> Tone(float value, float seconds, int rate = 48000)
{
    auto decoded
        = eng::AudioClip::Decode("tone", WavBytes(SteadyTone(value, static_cast<int>(seconds * rate)), 1, rate, 32, 3));
    EXPECT_FALSE(decoded.HasError()) << decoded.ErrorText();
    return decoded.Value();
}

/// A headless engine at 60 frames a second with a listener and one source, capturing what is mixed.
class AudioPlaybackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto parsed = eng::AudioMixer::Parse("Test", R"({ "groups": [
            { "name": "Master", "exposedVolume": "MasterVol" },
            { "name": "Music", "parent": "Master", "exposedVolume": "MusicVol" } ] })");
        ASSERT_FALSE(parsed.HasError()) << parsed.ErrorText();
        mixer = parsed.Value();
        eng::Entity& hearing = eng::CreateEntity("Listener");
        listener = &hearing.Add<eng::AudioListener>();
        eng::Entity& playing = eng::CreateEntity("Speaker");
        source = &playing.Add<eng::AudioSource>();
        // Leaves the start to each test, which first sets the clip and the other fields.
        source->playOnAwake = false;
        source->outputAudioMixerGroup = mixer->FindGroup("Music");
        audio().StartCapture();
    }

    eng::MixingAudioDevice& audio() { return harness.GetBackend().GetAudio(); }
    /// The left channel of the frames mixed since the last call.
    std::vector<float> Mixed()
    {
        std::vector<float> left;
        // The capture interleaves left and right, so every second value from 0 on is the left
        // channel.
        for (std::size_t i = 0; i < audio().Captured().size(); i += 2)
            left.push_back(audio().Captured()[i]);
        // Starting the capture again empties it, so the copy above has to be complete by now.
        audio().StartCapture();
        return left;
    }
    static float Loudest(const std::vector<float>& samples)
    {
        // An empty list gives 0, the same as silence.
        float loudest = 0.0f;
        for (float sample : samples)
            loudest = std::max(loudest, std::abs(sample));
        return loudest;
    }

    eng::test::Harness harness;
    std::shared_ptr<eng::AudioMixer> mixer;
    eng::AudioListener* listener = nullptr;
    eng::AudioSource* source = nullptr;
};

TEST_F(AudioPlaybackTest, AGroupsDecibelParameterChangesTheMixedLevel)
{
    source->clip = Tone(0.5f, 2.0f);
    source->Play();
    struct Step {
        float music_db;
        float expected;
    };
    // -6.0206 dB halves the level and -20 dB takes it to a tenth: 0.5 becomes 0.25 and 0.05. The
    // last step returns from silence to full level, so a muted group must not lose its voice.
    const Step steps[] = { { 0.0f, 0.5f }, { -6.0206f, 0.25f }, { -20.0f, 0.05f }, { -80.0f, 0.0f }, { 0.0f, 0.5f } };
    for (Step step : steps) {
        ASSERT_TRUE(mixer->SetFloat("MusicVol", step.music_db));
        harness.Step(2);
        std::vector<float> mixed = Mixed();
        ASSERT_EQ(mixed.size(), 1600u) << "two frames of 1/60 s at 48 kHz";
        // Looks at the first sample, the first one of the second frame and the last: a new level
        // holds from the first sample on, with no fade from the old one.
        for (float sample : { mixed.front(), mixed[800], mixed.back() })
            EXPECT_NEAR(sample, step.expected, 1e-4) << step.music_db << " dB";
    }
    // The parent's level applies to the child's sources too.
    ASSERT_TRUE(mixer->SetFloat("MasterVol", -6.0206f));
    // The loop left the music group at 0 dB, so the parent alone halves 0.5 to 0.25.
    harness.Step();
    EXPECT_NEAR(Loudest(Mixed()), 0.25f, 1e-4);
}

TEST_F(AudioPlaybackTest, SourcesEndAtTheirClipsLengthUnlessTheyLoop)
{
    struct Case {
        const char* what;
        float pitch;
        bool loop;
        int frames_playing; ///< Frames after which it still plays.
        int frames_done; ///< Frames after which it has ended (0: never).
    };
    // A tenth of a second is 6 frames at normal pitch, 3 at double and 12 at half. Each case looks
    // one frame before the end and one after it; the looping one runs 31 frames, more than five
    // rounds.
    const Case cases[] = {
        { "a tenth of a second", 1.0f, false, 5, 7 },
        { "twice as fast", 2.0f, false, 2, 4 },
        { "looping", 1.0f, true, 31, 0 },
        { "half speed", 0.5f, false, 11, 13 },
    };
    for (const Case& c : cases) {
        source->clip = Tone(0.5f, 0.1f);
        source->pitch = c.pitch;
        source->loop = c.loop;
        source->Play();
        harness.Step(c.frames_playing);
        EXPECT_TRUE(source->isPlaying()) << c.what;
        EXPECT_GT(source->time(), 0.0f) << c.what;
        if (c.frames_done > 0) {
            harness.Step(c.frames_done - c.frames_playing);
            EXPECT_FALSE(source->isPlaying()) << c.what;
            // Throws away what was mixed up to the end, so the next check hears only a frame after
            // it.
            Mixed();
            harness.Step();
            EXPECT_EQ(Loudest(Mixed()), 0.0f) << c.what;
        }
        source->Stop();
        EXPECT_FALSE(source->isPlaying()) << c.what;
        Mixed();
    }
}

TEST_F(AudioPlaybackTest, OutsideACaptureNothingIsMixedYetTheClipMovesOn)
{
    audio().StopCapture();
    source->clip = Tone(0.5f, 1.0f);
    source->Play();
    harness.Step(3);
    EXPECT_EQ(audio().LastFramePeak(), 0.0f) << "nobody hears it: not mixed";
    EXPECT_NEAR(source->time(), 3.0f / 60.0f, 1e-4f);
    // Capturing from the middle of the clip changes nothing about its position: the fourth frame
    // takes the time from 3/60 to 4/60.
    audio().StartCapture();
    harness.Step();
    std::vector<float> mixed = Mixed();
    ASSERT_EQ(mixed.size(), 800u) << "one frame of 1/60 s at 48 kHz";
    EXPECT_NEAR(mixed.front(), 0.5f, 1e-4);
    EXPECT_NEAR(audio().LastFramePeak(), 0.5f, 1e-4);
    EXPECT_NEAR(source->time(), 4.0f / 60.0f, 1e-4f);
}

TEST_F(AudioPlaybackTest, TheMixedSoundStopsWhereTheClipEnds)
{
    source->clip = Tone(0.5f, 0.025f); // 1200 samples: a frame and a half
    source->Play();
    harness.Step(2);
    std::vector<float> mixed = Mixed();
    ASSERT_EQ(mixed.size(), 1600u);
    // The clip's last sample is number 1199, in the middle of the second frame. The checks on
    // either side of it show that the rest of that frame is silent, not left out.
    EXPECT_NEAR(mixed[1198], 0.5f, 1e-4);
    EXPECT_EQ(mixed[1201], 0.0f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioPlaybackTest, OneShotsPlayBesideTheClipAndOutliveStop)
{
    source->clip = Tone(0.25f, 1.0f);
    source->volume = 0.5f;
    source->Play();
    source->PlayOneShot(Tone(0.5f, 1.0f), 2.0f);
    harness.Step();
    // The source's volume scales both sounds, and the one-shot's own scale may exceed 1: 0.125
    // from the clip and 0.5 from the one-shot make 0.625.
    EXPECT_NEAR(Loudest(Mixed()), 0.25f * 0.5f + 0.5f * 0.5f * 2.0f, 1e-4);
    source->Stop();
    EXPECT_FALSE(source->isPlaying()) << "a one-shot is not the source's clip";
    harness.Step();
    // Stop ended the clip's share only; the one-shot keeps its 0.5.
    EXPECT_NEAR(Loudest(Mixed()), 0.5f, 1e-4);
    source->PlayOneShot(nullptr);
    source->clip = nullptr;
    // Without a clip Play starts nothing, and the source reports that it is not playing.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioPlaybackTest, NothingIsHeardWithoutAListenerButTimeGoesOn)
{
    source->clip = Tone(0.5f, 1.0f);
    source->Play();
    listener->SetEnabled(false);
    harness.Step(3);
    EXPECT_EQ(Loudest(Mixed()), 0.0f);
    EXPECT_NEAR(source->time(), 3.0f / 60, 1e-4);
    listener->volume = 0.5f;
    listener->SetEnabled(true);
    // The listener's volume is one more factor: 0.5 * 0.5 = 0.25.
    harness.Step();
    EXPECT_NEAR(Loudest(Mixed()), 0.25f, 1e-4);
}

TEST_F(AudioPlaybackTest, DisablingOrDestroyingASourceSilencesIt)
{
    source->clip = Tone(0.5f, 1.0f);
    source->Play();
    // The one-shot is added because it survives Stop; disabling the source has to end it as well.
    source->PlayOneShot(source->clip);
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    harness.Step();
    EXPECT_EQ(Loudest(Mixed()), 0.0f);
    source->SetEnabled(true);
    source->Play();
    harness.Step();
    EXPECT_GT(Loudest(Mixed()), 0.0f);
    eng::Destroy(source->GetEntity());
    // The steps let the destruction take effect before the device is asked for its voices.
    // `source` must not be used from here on.
    harness.Step(2);
    EXPECT_TRUE(audio().Voices().empty());
    EXPECT_EQ(Loudest(Mixed()), 0.0f);
}

TEST_F(AudioPlaybackTest, ASourcePlaysOnAwakeAndSeeksInItsClip)
{
    eng::Entity& entity = eng::CreateEntity("Awake");
    // The entity stays inactive until the clip is set, because the source starts by itself on
    // activation and needs its clip by then.
    entity.SetActive(false);
    auto& awake = entity.Add<eng::AudioSource>();
    awake.clip = Tone(0.5f, 1.0f);
    entity.SetActive(true);
    EXPECT_TRUE(awake.isPlaying());
    awake.SetTime(0.5f);
    EXPECT_NEAR(awake.time(), 0.5f, 1e-6);
    // Seeking to 0.5 leaves half a second, 30 frames: after 29 it still plays, after 31 it has
    // ended.
    harness.Step(29);
    EXPECT_TRUE(awake.isPlaying());
    harness.Step(2);
    EXPECT_FALSE(awake.isPlaying());
}

} // namespace
