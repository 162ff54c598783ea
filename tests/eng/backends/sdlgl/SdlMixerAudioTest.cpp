/*
 * Runs an Engine on a backend whose only real part is SdlMixerAudio, and follows one short tone
 * from Play through a volume change to the halt of its channel.
 */
#include "eng/backends/sdlgl/SdlMixerAudio.h"

#include "eng/audio/AudioClip.h"
#include "eng/audio/AudioMixer.h"
#include "eng/audio/AudioSource.h"
#include "eng/core/Backend.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "tests/support/WavBytes.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

/// Frames of a fixed 1/60 s whose sound goes to SDL2_mixer (the dummy driver in tests).
class MixerOnlyBackend final : public Backend {
public:
    double FrameDeltaSeconds() override { return 1.0 / 60.0; }
    void PollEvents(Input&, AppEvents&) override { }
    // Sound advances by the same step as FrameDeltaSeconds, so voices end by frame time and not by
    // the clock.
    void Present() override { audio.Advance(1.0 / 60.0); }
    void ApplyFrameSettings(const FrameSettings&) override { }
    bool IsHeadless() const override { return true; }
    AudioDevice* GetAudioDevice() override { return &audio; }

    SdlMixerAudio audio;
};

TEST(SdlMixerAudioTest, VoicesPlayOnChannelsAtTheirGroupsLevelAndEndOnTime)
{
    // Declared before the engine, so it is destroyed after it; the engine uses the audio device
    // inside.
    MixerOnlyBackend backend;
    ASSERT_TRUE(backend.audio.IsOpen());
    Engine engine(backend);
    auto mixer = AudioMixer::Parse("Test", R"({ "groups": [ { "name": "Master", "exposedVolume": "MasterVol" } ] })");
    ASSERT_FALSE(mixer.HasError());
    CreateEntity("Listener").Add<AudioListener>();
    auto& source = CreateEntity("Speaker").Add<AudioSource>();
    // 2205 samples at 22050 Hz last 0.1 s, which is six frames.
    auto clip = AudioClip::Decode("tone", test_support::WavBytes(test_support::SteadyTone(0.5f, 2205), 1, 22050));
    ASSERT_FALSE(clip.HasError());
    source.clip = clip.Value();
    source.outputAudioMixerGroup = mixer.Value()->FindGroup("Master");
    source.Play();
    engine.Tick();
    ASSERT_EQ(backend.audio.Voices().size(), 1u);
    uint64_t voice = backend.audio.Voices()[0].id;
    EXPECT_EQ(backend.audio.PlayingChannels(), 1);
    EXPECT_EQ(backend.audio.ChannelVolumeOf(voice), 128);
    // -6.0206 dB is a factor of 0.5, which takes the channel from SDL2_mixer's full 128 to 64.
    ASSERT_TRUE(mixer.Value()->SetFloat("MasterVol", -6.0206f));
    engine.Tick();
    EXPECT_EQ(backend.audio.ChannelVolumeOf(voice), 64);
    // With the two ticks above this makes seven frames, about 0.117 s, just past the end of the
    // tone.
    for (int frame = 0; frame < 5; ++frame)
        engine.Tick();
    EXPECT_FALSE(source.isPlaying());
    // -1 means that the voice has no channel any more.
    EXPECT_EQ(backend.audio.ChannelVolumeOf(voice), -1);
    EXPECT_EQ(backend.audio.PlayingChannels(), 0) << "a voice that ended by frame time halts its channel";
}

} // namespace
} // namespace eng
