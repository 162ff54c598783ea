/*
 * Checks that a template written as JSON comes to life with its assets resolved by path. SetUp
 * writes a clip, controller, timeline, mixer and template to the data folder, and the tests load
 * the template, copy it and inspect the components of the copy. One test covers a template whose
 * only unresolved asset is a sprite, the other a sound that does not exist. Both capture the
 * console before loading, because the number of reported lines is part of what they check.
 */
#include "eng/anim/Animator.h"
#include "eng/anim/ParticleSystem.h"
#include "eng/anim/Timeline.h"
#include "eng/audio/AudioClip.h"
#include "eng/audio/AudioMixer.h"
#include "eng/audio/AudioSource.h"
#include "eng/core/Console.h"
#include "eng/core/Entity.h"
#include "eng/render/Sprite.h"
#include "eng/res/Template.h"
#include "tests/eng/anim/AnimFixture.h"
#include "tests/support/WavBytes.h"

namespace {

/// A map animation template that names its clips, controller, timeline, sound and mixer group by path.
class AnimationAuthoringTest : public test_support::AnimFixture {
protected:
    void SetUp() override
    {
        // The base fixture drops only animation assets, so sounds and mixers are dropped here,
        // before the new files are written.
        eng::AudioClip::ForgetLoaded();
        eng::AudioMixer::ForgetLoaded();
        ASSERT_FALSE(eng::CreateFolders(m_folder.Path() / "audio").HasError());
        // Two samples go into the file, which is the count the test later reads back from the
        // clip. The template names it as audio/hammer, without the extension.
        ASSERT_FALSE(eng::WriteFileBytes(m_folder.Path() / "audio/hammer.wav", test_support::WavBytes({ 0.5f, 0.25f }))
                         .HasError());
        Write("foundation/audio/MasterMixer",
            R"({ "groups": [ { "name": "Master" }, { "name": "SFX", "parent": "Master" } ] })");
        // A quarter-second turn from 0 to 45 degrees; with the animator's speed of 2 it takes an
        // eighth of a second.
        Write("animations/hammer",
            R"({ "length": 0.25, "curves": [ { "property": "localEulerAngles.z", "keys": [ [0, 0], [0.25, 45] ] } ] })");
        Write("animations/controllers/Hammer",
            R"({ "layers": [ { "states": [ { "name": "hammer", "clip": "animations/hammer" } ] } ] })");
        Write("timelines/Strike", R"({ "duration": 1, "markers": [ { "time": 0.5, "name": "Hit" } ] })");
        // Each asset field holds a resource path. The sprite at sprites/Spark is left unwritten on
        // purpose, so that one lookup fails.
        Write("prefabs/Hammer", R"({ "name": "Hammer", "components": [
            { "type": "eng.Animator", "fields": { "runtimeAnimatorController": "animations/controllers/Hammer", "speed": 2 } },
            { "type": "eng.AudioSource", "fields": { "clip": "audio/hammer", "volume": 0.5, "playOnAwake": false,
                "outputMixer": "foundation/audio/MasterMixer", "outputGroup": "SFX" } },
            { "type": "eng.AudioListener" },
            { "type": "eng.PlayableDirector", "fields": { "playableAsset": "timelines/Strike", "extrapolationMode": "Loop" } },
            { "type": "eng.ParticleSystem", "fields": { "looping": false, "bursts": [ { "time": 0, "count": 12 } ] } },
            { "type": "eng.ParticleSystemRenderer", "fields": { "sprite": "sprites/Spark" } } ] })");
    }
    // Runs before the base destructor, while the harness and the data folder still exist.
    ~AnimationAuthoringTest() override
    {
        eng::AudioClip::ForgetLoaded();
        eng::AudioMixer::ForgetLoaded();
    }
};

TEST_F(AnimationAuthoringTest, ATemplateNamesItsAnimationAndSoundAssetsByPath)
{
    eng::ConsoleCapture console;
    eng::Entity& hammer = eng::Copy(*eng::Resources::LoadTemplate("prefabs/Hammer"));
    auto* animator = hammer.Get<eng::Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->runtimeAnimatorController(), nullptr);
    EXPECT_EQ(animator->speed, 2.0f);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "hammer");
    auto* source = hammer.Get<eng::AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->clip, nullptr);
    EXPECT_EQ(source->clip->samples(), 2);
    // The template gives just the group name SFX; the path shows that it was resolved within the
    // mixer, under its parent Master.
    ASSERT_TRUE(source->outputAudioMixerGroup);
    EXPECT_EQ(source->outputAudioMixerGroup->Path(), "Master/SFX");
    EXPECT_FALSE(source->isPlaying());
    auto* director = hammer.Get<eng::PlayableDirector>();
    ASSERT_NE(director, nullptr);
    ASSERT_NE(director->playableAsset, nullptr);
    EXPECT_EQ(director->playableAsset->markers.size(), 1u);
    EXPECT_EQ(director->extrapolationMode, eng::DirectorWrapMode::Loop);
    auto* particles = hammer.Get<eng::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->particleCount(), 12) << "plays on awake with its authored burst";
    auto* renderer = hammer.Get<eng::ParticleSystemRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_NE(renderer->sprite, nullptr) << "a missing sprite is the store's placeholder";
    // Exactly one line means that the controller, clip, timeline, sound and mixer were found
    // without complaint, and the sprite alone was reported.
    std::vector<std::string> lines = console.Texts();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("sprites/Spark"), std::string::npos);

    // The first step shows time 0 and the other eight advance 8 x 2/60 = 0.267 s, just past the
    // clip's 0.25 s. Seven would give 0.233 s and fall short of 45 degrees.
    harness.Step(9);
    EXPECT_NEAR(hammer.GetTransform().LocalEulerAngles().z, 45.0f, 1e-3)
        << "the first frame shows the start; at twice the speed it is done eight frames later";
}

// The missing sound becomes a non-null clip with no samples, so the source has something to hold
// but nothing to play. Two copies are made from two loads of the template, and still one line is
// expected for both.
TEST_F(AnimationAuthoringTest, AMissingClipPlaysSilenceAndIsReportedOnce)
{
    Write("prefabs/Silent", R"({ "name": "Silent", "components": [
        { "type": "eng.AudioSource", "fields": { "clip": "audio/nothing" } } ] })");
    eng::ConsoleCapture console;
    eng::Entity& first = eng::Copy(*eng::Resources::LoadTemplate("prefabs/Silent"));
    eng::Entity& second = eng::Copy(*eng::Resources::LoadTemplate("prefabs/Silent"));
    auto* source = first.Get<eng::AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->clip, nullptr);
    EXPECT_EQ(source->clip->samples(), 0);
    // playOnAwake is not set in this template, so a step is run to give the sources their chance
    // to start before they are checked.
    harness.Step();
    EXPECT_FALSE(source->isPlaying());
    auto* other = second.Get<eng::AudioSource>();
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->isPlaying());
    ASSERT_EQ(console.Texts().size(), 1u);
    EXPECT_NE(console.Texts()[0].find("audio/nothing"), std::string::npos);
}

} // namespace
