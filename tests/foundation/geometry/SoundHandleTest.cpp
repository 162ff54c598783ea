/*
 * Checks the Sound handle, which remembers the source it started, against the shared controller's
 * pool. Play is refused while the tracked source still plays or the handle is muted, whereas
 * PlayAndForget starts copies that the handle does not track. Counting pool sources shows what
 * really plays, apart from what the handle returns.
 */
#include "foundation/geometry/Sound.h"

#include "eng/audio/AudioClip.h"
#include "eng/audio/AudioMixer.h"
#include "eng/audio/AudioSource.h"
#include "eng/core/Engine.h"
#include "eng/test/Harness.h"

#include <gtest/gtest.h>

namespace {

using korvun::engine::Sound;
using korvun::engine::SoundController;
using Group = SoundController::Group;

std::shared_ptr<const eng::AudioClip> Clip(const std::string& name, float seconds)
{
    return std::make_shared<const eng::AudioClip>(
        name, 8000, 1, std::vector<float>(static_cast<size_t>(8000 * seconds), 0.25f));
}

/// Counts the pool sources that play a clip.
int Playing(const std::shared_ptr<const eng::AudioClip>& clip)
{
    // Clips are matched by pointer, so two clips with the same name count separately, and empty
    // pool slots are skipped.
    int playing = 0;
    for (const eng::AudioSource* source : SoundController::sharedInstance().pool)
        if (source && source->isPlaying() && source->clip == clip) ++playing;
    return playing;
}

class SoundHandleTest : public ::testing::Test {
protected:
    SoundHandleTest() { eng::AudioMixer::ForgetLoaded(); }
    ~SoundHandleTest() override { eng::AudioMixer::ForgetLoaded(); }

    eng::test::Harness harness;
};

TEST_F(SoundHandleTest, ASoundStillPlayingIsNotStartedAgain)
{
    Sound market(Clip("market", 0.5f));
    EXPECT_FLOAT_EQ(market.volume(), 0.0f) << "nothing tracked yet";
    EXPECT_TRUE(market.Play(Group::sfx, 0.5f));
    EXPECT_FALSE(market.Play(Group::sfx, 0.5f));
    EXPECT_EQ(Playing(market.clip), 1);
    EXPECT_FLOAT_EQ(market.volume(), 0.5f);
    // The new volume goes straight through to the tracked source, so a sound already playing
    // changes too.
    market.SetVolume(0.25f);
    EXPECT_FLOAT_EQ(market.source.Get()->volume, 0.25f);
    harness.Step(60); // the half second has played out
    EXPECT_EQ(Playing(market.clip), 0);
    EXPECT_TRUE(market.Play(Group::sfx, 1.0f)) << "a finished sound starts again";
    market.Stop();
    EXPECT_EQ(Playing(market.clip), 0);
}

TEST_F(SoundHandleTest, AMutedHandlePlaysNothingButCopiesIgnoreIt)
{
    Sound chatter(Clip("chatter", 2.0f));
    chatter.mute = true;
    EXPECT_FALSE(chatter.Play(Group::sfx, 1.0f));
    EXPECT_EQ(Playing(chatter.clip), 0);
    chatter.PlayAndForget(Group::ui, 1.0f);
    chatter.PlayAndForget(Group::ui, 1.0f);
    EXPECT_EQ(Playing(chatter.clip), 2) << "copies overlap";
    // The muted Play was refused and the copies are not tracked, so this handle has no source that
    // Stop could act on.
    chatter.Stop(); // nothing tracked: nothing stops
    EXPECT_EQ(Playing(chatter.clip), 2);
}

} // namespace
