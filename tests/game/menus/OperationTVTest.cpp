// The desktop game screen's television, in a FloodPlains game started as the menus start one: dark until the
// headquarters stands, then news clips with the transition between them, never the same clip twice in a row,
// each chosen from what the region shows.
#include "game/menus/OperationTV.h"
#include "game/menus/DoRUV.h"
#include "game/menus/TvClipPlayer.h"

#include "game/app/shell/ExitData.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/tokens/Headquarter.h"
#include "game/tokens/WorldTokens.h"
#include "game/view/GameView.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "tests/game/menus/MenuStartedGame.h"

#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/res/Resources.h"
#include "eng/ui/Image.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

class OperationTVTest : public MenuStartedGame<true> {
protected:
    void TearDown() override
    {
        // ExitData is reached through a static call, so what it holds is not tied to this fixture.
        // It is taken and dropped here, before the base class takes the game down.
        ExitData::TakeAll();
        MenuStartedGame<true>::TearDown();
    }
    /// The desktop game screen of a new FloodPlains game, its TV found there; none when either did not come.
    OperationTV* StartGame()
    {
        DoRUV::StartGameWithLauncher(harness.GetScenes(), std::make_shared<LaunchData>(Launcher::FloodPlains()));
        // Waits for the game view for at most 40 frames, so a start that fails ends in a null
        // result instead of an endless loop.
        for (int frame = 0; frame < 40 && harness.GetScenes().FindOfType<GameView>() == nullptr; ++frame)
            harness.Step();
        harness.Step(4);
        // Also fills `world`, which the tests use after the call. Either lookup can come back
        // null, so a test has to check both the returned TV and `world` before using them.
        world = harness.GetScenes().FindOfType<WorldController>();
        return harness.GetScenes().FindOfType<OperationTV>();
    }
    /// The clip folder of the picture on the TV's screen; empty when it shows none.
    std::string OnScreen(const OperationTV& tv) const
    {
        const eng::Image* screen = tv.tvTexture.Get();
        // A missing image and an image without a sprite both count as a dark screen and give an
        // empty string.
        if (screen == nullptr || !screen->sprite) return {};
        const std::string path = eng::Resources::PathOf(screen->sprite.get()).value_or("");
        // Cuts the file name off, so every frame of a clip gives the same result: "clips/a/3.png"
        // becomes "clips/a". Without this, each new frame would look like a new clip. A path with
        // no slash is returned whole, since rfind then gives npos.
        return path.substr(0, path.rfind('/'));
    }
    /// Frames until the screen shows another clip than `now`, at most a few seconds of them.
    std::string NextOnScreen(const OperationTV& tv, const std::string& now)
    {
        // A screen that goes dark counts as a change too, and then the result is empty. When 400
        // frames bring no change, `now` comes back unaltered, and the caller's comparison with the
        // previous clip fails.
        for (int frame = 0; frame < 400; ++frame) {
            harness.Step();
            if (OnScreen(tv) != now) return OnScreen(tv);
        }
        return now;
    }
    // Null until StartGame has run; the scene owns the object, not the fixture.
    WorldController* world = nullptr;
};

TEST_F(OperationTVTest, DarkUntilTheHeadquartersStandsThenNewsAndTransitionTakeTurns)
{
    OperationTV* tv = StartGame();
    ASSERT_NE(tv, nullptr) << "the desktop game screen has its TV";
    ASSERT_NE(world, nullptr);
    // Gives the TV 20 frames in which it could wrongly start, so the darkness checked next is more
    // than the state of the first frame.
    harness.Step(20);
    EXPECT_EQ(OnScreen(*tv), "") << "nothing plays before the headquarters stands";
    EXPECT_FALSE(tv->IsPlaying());

    ZoneController* zone = world->FindZone(Launcher::FloodPlains().nexus);
    ASSERT_NE(zone, nullptr);
    world->tokens->SpawnToken(*zone, zone->position(), Headquarter::kTemplatePath, true);
    harness.Step(2);
    ASSERT_TRUE(tv->IsPlaying());
    const std::string transition = OperationTV::transition().path;
    // Starts with the clip already on screen, so the loop below has a predecessor to compare with
    // from its first round.
    std::vector<std::string> news { OnScreen(*tv) };
    EXPECT_NE(news.back(), transition);
    EXPECT_EQ(tv->lastClipPlayed, news.back());
    // Each round covers two changes of picture, from news to transition and from transition to
    // news. Both waits start from the clip seen last, so the order of the calls matters.
    for (int round = 0; round < 3; ++round) {
        const std::string between = NextOnScreen(*tv, news.back());
        EXPECT_EQ(between, transition) << "the transition follows each clip";
        news.push_back(NextOnScreen(*tv, between));
        EXPECT_NE(news.back(), transition) << "a news clip follows the transition";
        // In the first round `news` has grown to two entries, so news[1] is compared with news[0].
        // The transition between them is not stored, which is why neighbours in the list are
        // successive news clips.
        EXPECT_NE(news.back(), news[news.size() - 2]) << "never the same clip twice in a row";
    }
}

TEST_F(OperationTVTest, TheClipsFitTheRegion)
{
    OperationTV* tv = StartGame();
    ASSERT_NE(tv, nullptr);
    ASSERT_NE(world, nullptr);
    // A reference to the running game's simulation, so the cases change what the TV itself reads.
    // No frame is stepped while they run, which keeps the simulation from updating these fields
    // between setting and drawing.
    WorldSimulation& region = *world->simulation;
    const std::set<std::string> always { OperationTV::mountains().path, OperationTV::city().path,
        OperationTV::rebel_tv_female_reporter().path, OperationTV::rebel_tv_male_anchor().path };
    // `set` puts one condition into a cleared region, `expected` is the accessor of the clip it
    // concerns, and `shown` tells whether that clip must turn up or must stay away.
    struct Case {
        const char* name;
        void (*set)(WorldSimulation&);
        const OperationTV::TvClip& (*expected)();
        bool shown;
    } cases[] = {
        { "a fort", [](WorldSimulation& r) { r.num_forts = 1; }, &OperationTV::fort, true },
        { "an air strike", [](WorldSimulation& r) { r.has_airstrike = true; }, &OperationTV::airstrike, true },
        { "soldiers", [](WorldSimulation& r) { r.total_soldiers = 3; }, &OperationTV::soldier_fighting, true },
        { "insurgent zones", [](WorldSimulation& r) { r.num_zone_rebel_control = 2; }, &OperationTV::rebel_fighting,
            true },
        { "soldiers after peace",
            [](WorldSimulation& r) {
                // The same soldier count as in the "soldiers" case, so peace_complete alone
                // accounts for the different result.
                r.total_soldiers = 3;
                r.peace_complete = true;
            },
            &OperationTV::soldier_fighting, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears every field that a case may set. Otherwise the fort of the first case would still
        // be there in the later ones.
        region.num_forts = 0;
        region.has_airstrike = false;
        region.total_soldiers = 0;
        region.num_zone_rebel_control = 0;
        region.peace_complete = false;
        c.set(region);
        std::set<std::string> chosen;
        // The choice varies from draw to draw, so one draw proves neither presence nor absence. If
        // five clips were equally likely, a given one would be missed in all 200 draws with a
        // chance of 0.8^200, less than 1e-19.
        for (int draw = 0; draw < 200; ++draw) {
            // Forgets the previous clip, so the rule against repeats cannot keep a candidate out
            // of the next draw.
            tv->lastClipPlayed.clear();
            tv->FindSuitableVideo();
            chosen.insert(tv->queuePlayer->url());
        }
        // Comparing with `shown` covers both directions: a fitting clip that never came up fails,
        // and so does an unfitting one that did.
        EXPECT_EQ(chosen.contains(c.expected().path), c.shown);
        for (const std::string& clip : always)
            EXPECT_TRUE(chosen.contains(clip)) << clip << " is always a candidate";
        EXPECT_FALSE(chosen.contains(OperationTV::drone().path)) << "the drone clip is never chosen";
        EXPECT_FALSE(chosen.contains(OperationTV::transition().path));
    }
    // Every clip has its frames in the packaged data.
    for (const OperationTV::TvClip* clip : OperationTV::AllClips()) {
        // Borrows the TV's own queue player and overwrites its clip, which is harmless to the
        // draws above because they are finished.
        TvClipPlayer& player = *tv->queuePlayer;
        player.SetUrl(clip->path);
        player.Prepare();
        EXPECT_EQ(player.frameCount(), 8) << clip->path;
    }
}

} // namespace
} // namespace korvun::game::test
