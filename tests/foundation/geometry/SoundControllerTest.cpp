/*
 * Drives the shared SoundController inside a test harness and reads the results back from its
 * channels, mixer parameters, source pool and music source. Time passes only when a test steps the
 * harness, so fades and clip endings are checked by stepping and then looking at the sources. Many
 * tests write controller fields directly, such as the pool head, the cache or the music volume, to
 * reach a state without loading files or waiting.
 */
#include "foundation/geometry/SoundController.h"

#include "eng/audio/AudioClip.h"
#include "eng/audio/AudioMixer.h"
#include "eng/audio/AudioSource.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/test/Harness.h"
#include "eng/ui/Button.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using korvun::engine::AudioSettings;
using korvun::engine::SoundChannel;
using korvun::engine::SoundController;
using Group = SoundController::Group;

// Makes a constant signal of 8000 samples per second, so the default length holds 8000 samples and
// no audio file is needed.
std::shared_ptr<const eng::AudioClip> Clip(const std::string& name, float seconds = 1.0f)
{
    return std::make_shared<const eng::AudioClip>(
        name, 8000, 1, std::vector<float>(static_cast<size_t>(8000 * seconds), 0.25f));
}

class Sound : public ::testing::Test {
protected:
    Sound() { eng::AudioMixer::ForgetLoaded(); }
    ~Sound() override { eng::AudioMixer::ForgetLoaded(); }

    // An unknown parameter yields NaN, which equals nothing and is near nothing, so a misspelt or
    // missing name fails the comparison instead of passing by chance.
    float Parameter(const char* name) const { return controller.mixer->GetFloat(name).value_or(NAN); }

    test_support::LogCapture log;
    eng::test::Harness harness;
    // Members are initialised in order of declaration, so the shared instance is requested only
    // once the log capture and the harness exist.
    SoundController& controller = SoundController::sharedInstance();
};

TEST_F(Sound, MadeOnFirstUseWithTheSevenChannelsAtTheirStartLevels)
{
    eng::Entity& entity = controller.GetEntity();
    EXPECT_EQ(entity.name, "SoundController");
    EXPECT_NE(entity.Get<eng::AudioListener>(), nullptr);
    EXPECT_EQ(&entity.GetScene(), &harness.GetScenes().KeptAcrossLoads());
    EXPECT_EQ(&SoundController::sharedInstance(), &controller);
    ASSERT_TRUE(controller.mixer);
    struct Case {
        const SoundChannel& channel;
        const char* group;
        const char* parameter;
        float level;
    };
    // Each row checks the level twice, once as stored in the channel and once as the mixer holds
    // it, because the two can differ while a channel is muted. SFX is the one channel that does
    // not start at 0.
    for (const Case& c : { Case { controller.GlobalMasterChannel, "Master", "GlobalMasterVol", 0 },
             Case { controller.GlobalSFXChannel, "Global SFX", "GlobalSFXVol", 0 },
             Case { controller.GlobalBGMChannel, "Global BGM", "GlobalBGMVol", 0 },
             Case { controller.MasterChannel, "Dynamic Master", "MasterVol", 0 },
             Case { controller.SFXChannel, "SFX", "SFXVol", -6 }, Case { controller.UIChannel, "UI", "UIVol", 0 },
             Case { controller.BGMChannel, "BGM", "BGMVol", 0 } }) {
        ASSERT_TRUE(c.channel.group) << c.group;
        EXPECT_EQ(c.channel.group->name(), c.group);
        EXPECT_EQ(c.channel.name, c.parameter);
        EXPECT_EQ(c.channel.level, c.level) << c.group;
        EXPECT_EQ(Parameter(c.parameter), c.level) << c.parameter;
    }
    for (eng::AudioSource* source : controller.pool) {
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->outputAudioMixerGroup, controller.SFXChannel.group);
        EXPECT_FALSE(source->loop);
    }
    EXPECT_TRUE(controller.bgm->loop);
    EXPECT_EQ(controller.bgm->outputAudioMixerGroup, controller.BGMChannel.group);
}

TEST_F(Sound, ChannelLevelsAreClampedAndMutesKeepThem)
{
    SoundChannel& sfx = controller.SFXChannel;
    struct Case {
        float set;
        float stored;
    };
    // Levels are held between -80 and 0: 5 is stored as 0, -100 as -80, and -20 is left alone.
    for (const Case c : { Case { 5, 0 }, Case { -100, -80 }, Case { -20, -20 } }) {
        sfx.SetLevel(c.set);
        EXPECT_EQ(sfx.level, c.stored);
        EXPECT_EQ(Parameter("SFXVol"), c.stored);
    }
    // Volume is linear and level is in decibels, so 0.5 becomes 20 * log10(0.5) = -6.0206. A
    // volume of 0 has no finite logarithm and lands on the -80 floor.
    sfx.SetVolume(0.0f);
    EXPECT_FLOAT_EQ(sfx.level, -80.0f);
    sfx.SetVolume(0.5f);
    EXPECT_NEAR(sfx.level, -6.0206f, 1e-3f);
    EXPECT_NEAR(sfx.volume(), 0.5f, 1e-5f);

    sfx.Mute();
    // Setting a level while muted changes only the stored value; the mixer stays at -80 until
    // UnMute writes the stored -12.
    sfx.SetLevel(-12);
    EXPECT_EQ(Parameter("SFXVol"), -80.0f);
    EXPECT_EQ(sfx.level, -12.0f);
    sfx.UnMute();
    EXPECT_EQ(Parameter("SFXVol"), -12.0f);
}

TEST_F(Sound, PlayerSettingsMoveTheGlobalChannelsAndSwitchTheOthers)
{
    // MusicVol and UIVol are switches, while MusicVolume and SFXVolume are linear amounts. The
    // switches act on the BGM and UI channels and the amounts on the global ones, so a player's
    // choice does not overwrite the level the game set on its own SFX channel.
    AudioSettings settings;
    settings.MusicVol = false;
    settings.MusicVolume = 0.5f;
    settings.SFXVolume = 0.0f;
    controller.SFXChannel.SetLevel(-20); // the game's own mix, kept through settings changes
    controller.ApplySettings(settings);
    EXPECT_EQ(Parameter("BGMVol"), -80.0f);
    EXPECT_NEAR(Parameter("GlobalBGMVol"), -6.0206f, 1e-3f);
    EXPECT_EQ(Parameter("GlobalSFXVol"), -80.0f);
    EXPECT_EQ(Parameter("SFXVol"), -20.0f);
    settings.MusicVol = true;
    settings.UIVol = false;
    // Applying the settings again must also undo the earlier mute, which brings BGM back to its
    // start level of 0.
    controller.ApplySettings(settings);
    EXPECT_EQ(Parameter("BGMVol"), 0.0f);
    EXPECT_EQ(Parameter("UIVol"), -80.0f);
}

TEST_F(Sound, EffectsTakeFreePoolSourcesAndABusyPoolDropsThem)
{
    const auto ping = Clip("ping");
    for (int i = 0; i < SoundController::poolSize; ++i)
        EXPECT_EQ(controller.FireAudio(ping, Group::sfx, 1.0f), controller.pool[static_cast<size_t>(i)]);
    // With every source busy the new clip is refused, and the loop below confirms that no playing
    // source was taken over for it.
    EXPECT_EQ(controller.FireAudio(Clip("sixth"), Group::sfx, 1.0f), nullptr);
    for (eng::AudioSource* source : controller.pool) {
        EXPECT_TRUE(source->isPlaying());
        EXPECT_EQ(source->clip, ping);
    }

    // Head on a busy source 0 with 1 and 3 free: the last free one is taken and the head moves past it.
    controller.pool[1]->Stop();
    controller.pool[3]->Stop();
    // Set by hand so that the search starts from a known source, whatever the earlier calls left
    // behind.
    controller.poolHead = 0;
    const auto tap = Clip("tap");
    EXPECT_EQ(controller.FireAudio(tap, Group::ui, 0.5f), controller.pool[3]);
    EXPECT_EQ(controller.poolHead, 4);
    EXPECT_EQ(controller.pool[3]->outputAudioMixerGroup, controller.UIChannel.group);
    EXPECT_EQ(controller.pool[3]->volume, 0.5f);

    EXPECT_EQ(controller.FireAudio(nullptr, Group::sfx, 1.0f), nullptr);
    EXPECT_TRUE(log.Contains("Error", "Unable to play AudioClip, clip is null"));
    // The typed empty pointer selects the overload that takes a clip, since Play also accepts a
    // path.
    EXPECT_EQ(SoundController::Play(std::shared_ptr<const eng::AudioClip> {}), nullptr);

    // Ninety steps must cover more than the one second each clip lasts, after which the sources
    // count as free again.
    harness.Step(90); // the one-second clips run out
    for (eng::AudioSource* source : controller.pool)
        EXPECT_FALSE(source->isPlaying());
    controller.StopAllAudio();
}

TEST_F(Sound, ClipsByPathAreCachedAndMissingOnesReported)
{
    // Filling the cache first lets the path resolve without a file on disk.
    controller.sfxCache["audio/known"] = Clip("known");
    EXPECT_EQ(SoundController::Play("audio/known")->clip->name(), "known");
    EXPECT_EQ(SoundController::Play("audio/none-such"), nullptr);
    // A failed load leaves an empty entry behind, so the next Load for that path reports the entry
    // and returns null.
    EXPECT_TRUE(controller.sfxCache.contains("audio/none-such"));
    EXPECT_EQ(controller.Load("audio/none-such", true), nullptr);
    EXPECT_TRUE(log.Contains("Error",
        "failed to load AudioClip audio/none-such, because: the cache already holds an empty entry for this path"));
}

TEST_F(Sound, MusicFadesOutSwitchesAndFadesIn)
{
    controller.PlayMusic(nullptr, 1.0f);
    EXPECT_EQ(controller.bgm->clip, nullptr);

    const auto menu = Clip("menu", 60);
    // Starting from silence means there is nothing to fade out, so the new clip plays before any
    // step is taken.
    controller.bgm->volume = 0.0f;
    controller.PlayMusic(menu, 0.5f);
    EXPECT_TRUE(controller.bgm->isPlaying());
    EXPECT_TRUE(harness.RunUntil([&] { return controller.bgm->volume == 1.0f; }, 60));

    // A second switch while the first fade-out runs: the fade is stopped and the new switch takes over.
    const auto battle = Clip("battle", 60);
    const auto calm = Clip("calm", 60);
    controller.PlayMusic(battle, 1.0f);
    harness.Step(10);
    const float ducked = controller.bgm->volume;
    EXPECT_LT(ducked, 1.0f);
    // The old clip stays on the source while it fades; the switch waits for the end of the
    // fade-out.
    EXPECT_EQ(controller.bgm->clip, menu);
    controller.PlayMusic(calm, 1.0f);
    EXPECT_TRUE(harness.RunUntil([&] { return controller.bgm->clip == calm && controller.bgm->volume == 1.0f; }, 200));
    EXPECT_EQ(controller.targetMusic, calm);

    // The clip that plays already restarts without fading out.
    harness.Step(30);
    controller.PlayMusic(calm, 1.0f);
    EXPECT_EQ(controller.bgm->volume, 1.0f);
    // The steps above moved the play position on, so a time near 0 shows that the clip was
    // rewound.
    EXPECT_LT(controller.bgm->time(), 0.1f);
}

TEST_F(Sound, FadesMoveTheMusicTowardTheirTarget)
{
    controller.bgm->volume = 0.0f;
    SoundController::FadeBGM(0.5f, 2.0f, 0);
    EXPECT_TRUE(log.Contains("Warning", "Attempted to call IFadeVol with dir 0, please ensure dir is only 1 or -1"));
    // A direction of 0 is reported but does not cancel the fade, which still rises from 0 to the
    // target.
    harness.Step(120);
    EXPECT_GE(controller.bgm->volume, 0.5f);
    EXPECT_LT(controller.bgm->volume, 0.52f); // at most one frame past the target

    const float before = controller.bgm->volume;
    SoundController::FadeBGM(0.75f, 0.0f, -1); // a window ducks the music at once
    harness.Step();
    EXPECT_EQ(controller.bgm->volume, before); // already below the target: nothing to do
    controller.bgm->volume = 1.0f;
    // With a duration of 0 the volume reaches its target within the call, as no step runs before
    // the check.
    SoundController::FadeBGM(0.75f, 0.0f, -1);
    EXPECT_EQ(controller.bgm->volume, 0.75f);
}

TEST_F(Sound, ButtonsSoundTheirClick)
{
    controller.click = Clip("buttonclick");
    controller.clack = Clip("buttonclose");
    eng::Entity& ok = eng::CreateEntity("Ok");
    eng::Button& button = ok.Add<eng::Button>();
    ok.Add<com::korvunworks::foundation::ClickSound>();
    eng::Entity& close = eng::CreateEntity("Close");
    eng::Button& closing = close.Add<eng::Button>();
    close.Add<com::korvunworks::foundation::ClackSound>();
    // Both clicks arrive without a step between them, so the first sound still holds source 0 and
    // the second goes to source 1.
    button.onClick.Invoke();
    closing.onClick.Invoke();
    EXPECT_EQ(controller.pool[0]->clip, controller.click);
    EXPECT_EQ(controller.pool[0]->outputAudioMixerGroup, controller.UIChannel.group);
    EXPECT_EQ(controller.pool[1]->clip, controller.clack);

    eng::CreateEntity("Label").Add<com::korvunworks::foundation::ClickSound>();
    EXPECT_TRUE(log.Contains("Warning", "ClickSound component requires a button."));
}

} // namespace
