/*
 * Plays the end of a game turn by turn and checks when it ends, with which score card, and what is
 * recorded afterwards. GameEndRig holds a region in balance; a test disturbs one value, runs the
 * end check over a span of turns and compares the turn on which gameEnded is set. A card appears
 * when a condition is seen, a countdown follows, and then come the gameOver event, the results and
 * the queued ExitData. Campaign and challenge tests build on the same rig. The turn, the exit
 * queue, the settings and the campaign saver are shared beyond one rig, so tests reset them. The
 * last tests cover the low frame rate warning.
 */
#include "game/campaign/ScoreCard.h"
#include "game/services/WorldServices.h"
#include "game/world/GlobalState.h"
#include "game/world/WorldEvents.h"

#include "platform/GameServices.h"
#include "tests/game/world/FixtureWorld.h"
#include "tests/support/Bytes.h"
#include "tests/support/PersistentTempFolder.h"

#include "foundation/data/SaveMeta.h"
#include "game/world/WorldSaves.h"

#include "game/app/perks/Perk.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/ExitData.h"
#include "game/app/shell/LaunchNeighbours.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Partner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

using Reason = ScoreCard::CustomReason;

/// The fixture level with its headquarters placed in Alpha and a region that neither wins nor loses; each
/// Turn() moves the clock on one game turn and runs the world's end-of-game check.
class GameEndRig {
public:
    GameEndRig()
    {
        // A missing headquarters is itself a reason to lose, so it must stand before the first
        // check.
        world().PlaceNexus(fixture.Zone("Alpha"));
        WorldSimulation& region = fixture.Region();
        // Stability 50 lies between the loss below 0 and the win at the target of 100, and
        // authority 60 is above the loss at 0, so nothing ends until a test changes a value.
        region._stability = 50.0f;
        region.stability_target = 100.0f;
        region.starting_authority = 60.0f;
        region.debug_resume = false;
        // The handler writes to this rig through the captured pointer, so a rig must stay where it
        // was built.
        m_game_over = world().events.gameOver.Connect([this](const ScoreCard& card) { ended = card.gameWin; });
    }

    WorldController& world() const { return *fixture.world; }
    WorldSimulation& region() const { return fixture.Region(); }

    void Turn(int32_t turn)
    {
        // The turn is set through a static function and not on the rig's world, so a new rig does
        // not bring its own turn; each test sets the turns it needs.
        Simulator::SetGameturn(turn);
        world().CheckGameEnd();
    }
    /// Runs the check from turn `from` to `to` and answers the first turn on which the game ended.
    std::optional<int32_t> EndsBetween(int32_t from, int32_t to)
    {
        // Both ends are included and the loop stops at the ending, so later turns are not run.
        // EndsBetween(7, 7) is a single check, and an empty answer means that the game was still
        // running after the last turn.
        for (int32_t turn = from; turn <= to; ++turn) {
            Turn(turn);
            if (world().gameEnded) return turn;
        }
        return std::nullopt;
    }

    FixtureWorld fixture;
    // Empty until the gameOver event arrives, which keeps "not ended yet" apart from "ended in a
    // loss".
    std::optional<bool> ended;

private:
    // Declared after the fixture, so it is destroyed before the world whose event it is connected
    // to.
    eng::Connection m_game_over;
};

// One way to end a game: the trigger is applied to a fresh rig after turns 0 and 1 have passed
// quietly, and the rest is what the ending must look like.
struct EndingCase {
    const char* name;
    std::function<void(GameEndRig&)> trigger;
    bool win;
    int32_t ends_on; ///< Triggered on turn 2.
    Reason reason;
};

TEST(WorldGameEnd, EachConditionEndsTheGameAfterItsWait)
{
    // The expected turn is 2 plus the wait. A win waits five turns (2 + 5 = 7) and a plain loss
    // two (2 + 2 = 4). A card put in place by hand brings its own wait.
    const std::vector<EndingCase> cases {
        { "stability reaches its target", [](GameEndRig& r) { r.region()._stability = 100.0f; }, true, 7,
            Reason::None },
        { "stability below zero", [](GameEndRig& r) { r.region()._stability = -0.5f; }, false, 4, Reason::None },
        { "authority at zero", [](GameEndRig& r) { r.region().starting_authority = 0.0f; }, false, 4, Reason::None },
        { "no headquarters",
            [](GameEndRig& r) {
                // The flag and the zone pointer are changed together so that the world does not
                // claim a headquarters in no zone, or the reverse.
                r.world().nexusPlaced = false;
                r.world().nexusZone = nullptr;
            },
            false, 4, Reason::None },
        { "headquarters at zero health",
            [](GameEndRig& r) { r.world().events.headquartersHealth = [] { return 0.0f; }; }, false, 4, Reason::None },
        { "embassy removed before the evacuation",
            [](GameEndRig& r) {
                // The third argument is the wait: 4 turns from turn 2 end the game on turn 6. Here
                // the card exists before the check runs, so the check has to count down a card it
                // did not make.
                r.world().playerScoreCard = std::make_unique<ScoreCard>(
                    false, r.world().ScoreCardValues(r.region()), 4, Reason::VipDestroyed);
            },
            false, 6, Reason::VipDestroyed },
        { "forfeited from the pause menu",
            [](GameEndRig& r) {
                // With a wait of 0 the game ends in the very check that first sees the card, on
                // turn 2.
                r.world().playerScoreCard = std::make_unique<ScoreCard>(
                    false, r.world().ScoreCardValues(r.region()), 0, Reason::CampaignForfeit);
            },
            false, 2, Reason::CampaignForfeit },
        { "win and loss together: the win holds",
            [](GameEndRig& r) {
                // Both conditions hold in the same check. The ending on turn 7 instead of 4 shows
                // that the win's wait is used as well as its result.
                r.region()._stability = 100.0f;
                r.region().starting_authority = 0.0f;
            },
            true, 7, Reason::None },
    };
    for (const EndingCase& c : cases) {
        GameEndRig rig;
        // The exit queue outlives a rig. Emptying it first makes sure that the entries examined at
        // the end belong to this case.
        static_cast<void>(ExitData::TakeAll());
        // Runs the two quiet turns before the trigger, which also shows that the rig does not end
        // by itself.
        EXPECT_EQ(rig.EndsBetween(0, 1), std::nullopt) << c.name;
        c.trigger(rig);
        EXPECT_EQ(rig.EndsBetween(2, 12), std::optional<int32_t>(c.ends_on)) << c.name;
        ASSERT_NE(rig.world().playerScoreCard, nullptr) << c.name;
        EXPECT_EQ(rig.world().playerScoreCard->gameWin, c.win) << c.name;
        EXPECT_EQ(rig.world().playerScoreCard->reason, c.reason) << c.name;
        EXPECT_EQ(rig.ended, std::optional<bool>(c.win)) << c.name;
        EXPECT_FALSE(GlobalState::ForcedPause().Available()) << c.name; // time stands still from now on
        // The menus take the result last, after whatever the game end unlocked.
        const std::vector<ExitData> queued = ExitData::TakeAll();
        ASSERT_FALSE(queued.empty()) << c.name;
        // Entries without a card may come earlier in the queue, so the card is looked for at the
        // back and then counted to rule out a second one.
        ASSERT_NE(queued.back().scoreCard, nullptr) << c.name;
        EXPECT_EQ(queued.back().scoreCard->gameWin, c.win) << c.name;
        EXPECT_EQ(queued.back().scoreCard->reason, c.reason) << c.name;
        EXPECT_EQ(
            std::count_if(queued.begin(), queued.end(), [](const ExitData& exit) { return exit.scoreCard != nullptr; }),
            1)
            << c.name << ": one result a game";
    }
}

/// Game services that record the sign-ins asked of them.
class SignInRecorder final : public platform::GameServices {
public:
    void SignIn(bool silent, const Completion& done) override
    {
        // Counts silent requests only, then passes the call on to the base class, which keeps
        // handling the completion.
        silentSignIns += silent ? 1 : 0;
        platform::GameServices::SignIn(silent, done);
    }
    int silentSignIns = 0;
};

TEST(WorldGameEnd, TheCloudCopyIsSyncedBeforeTheGameOverWindowOpens)
{
    GameEndRig rig;
    // The world is connected before the recorder is installed, yet the recorder must see the
    // sign-in. The shared services therefore have to be looked up when the game ends, not when the
    // world is connected.
    ConnectWorldServices(rig.world());
    // The shared services belong to the whole process, so the previous ones are kept here and put
    // back at the end for later tests.
    const std::shared_ptr<platform::GameServices> before = platform::GameServices::Shared();
    auto services = std::make_shared<SignInRecorder>();
    platform::GameServices::InstallShared(services);
    // Starts at -1 so that a window that never opened (-1) differs from one that opened without a
    // sync (0).
    int syncsAtWindow = -1;
    eng::Connection window
        = rig.world().events.gameOver.Connect([&](const ScoreCard&) { syncsAtWindow = services->silentSignIns; });
    rig.region()._stability = 100.0f;
    // The win is seen on turn 2 and its countdown covers turns 2 to 6. No sync may happen in that
    // time, although the result is already known.
    EXPECT_EQ(rig.EndsBetween(2, 6), std::nullopt);
    EXPECT_EQ(services->silentSignIns, 0) << "no sync while the game runs";
    EXPECT_EQ(rig.EndsBetween(7, 7), std::optional<int32_t>(7));
    EXPECT_EQ(syncsAtWindow, 1) << "a signed-out player is signed in silently to sync, before the game-over window";
    rig.Turn(8);
    EXPECT_EQ(services->silentSignIns, 1) << "a game ends, and syncs, once";
    platform::GameServices::InstallShared(before);
}

TEST(WorldGameEnd, NothingEndsBeforeTurnTwoEvenWithoutAHeadquarters)
{
    GameEndRig rig;
    rig.world().nexusPlaced = false;
    rig.world().nexusZone = nullptr;
    // The headquarters is missing from the start, but the checks on turns 0 and 1 must not even
    // make a card. The first one that counts is on turn 2.
    rig.Turn(0);
    rig.Turn(1);
    EXPECT_EQ(rig.world().playerScoreCard, nullptr);
    rig.Turn(2);
    ASSERT_NE(rig.world().playerScoreCard, nullptr);
    EXPECT_FALSE(rig.world().playerScoreCard->gameWin);
}

TEST(WorldGameEnd, BoundariesOfTheConditions)
{
    GameEndRig rig;
    rig.region()._stability = 0.0f; // exactly 0 does not lose
    rig.Turn(2);
    EXPECT_EQ(rig.world().playerScoreCard, nullptr);
    // Just under the target of 100 is not a win. Together with the exact 0 above, this fixes both
    // edges: losing needs a value below 0, winning needs the full target.
    rig.region()._stability = 99.99f;
    rig.Turn(3);
    EXPECT_EQ(rig.world().playerScoreCard, nullptr);
}

TEST(WorldGameEnd, PlainLossIsCancelledWhenItsCauseGoesAway)
{
    GameEndRig rig;
    rig.region()._stability = -1.0f;
    rig.Turn(2);
    ASSERT_NE(rig.world().playerScoreCard, nullptr);
    // The loss seen on turn 2 would end the game on turn 4. Stability recovers on turn 3, inside
    // the wait, so the card goes and the timer stops.
    rig.region()._stability = 10.0f;
    rig.Turn(3);
    EXPECT_EQ(rig.world().playerScoreCard, nullptr);
    EXPECT_FALSE(rig.world().endGameTimer.IsRunning());
    // Runs past turn 4 to show that the old countdown cannot still end the game.
    EXPECT_EQ(rig.EndsBetween(4, 20), std::nullopt);
}

TEST(WorldGameEnd, WinAndSpecialLossesAreNeverTakenBack)
{
    GameEndRig win;
    win.region()._stability = 100.0f;
    win.Turn(2);
    // The cause of the win is gone from turn 3 on, but unlike a plain loss the card stays and the
    // game still ends on 7.
    win.region()._stability = 20.0f;
    EXPECT_EQ(win.EndsBetween(3, 10), std::optional<int32_t>(7));
    EXPECT_TRUE(win.world().playerScoreCard->gameWin);

    GameEndRig embassy;
    // The region itself is in balance here. The card's special reason is what keeps it from being
    // dropped like a plain loss whose cause has passed.
    embassy.world().playerScoreCard = std::make_unique<ScoreCard>(
        false, embassy.world().ScoreCardValues(embassy.region()), 4, Reason::VipDestroyed);
    embassy.Turn(2);
    EXPECT_EQ(embassy.EndsBetween(3, 10), std::optional<int32_t>(6)); // nothing else is wrong, yet it ends
}

TEST(WorldGameEnd, DebugResumeStartsNoCountdownButLetsARunningOneEnd)
{
    GameEndRig rig;
    // Set before the first check, so a losing value held for nine turns makes no card at all.
    rig.region().debug_resume = true;
    rig.region()._stability = -1.0f;
    EXPECT_EQ(rig.EndsBetween(2, 10), std::nullopt);
    EXPECT_EQ(rig.world().playerScoreCard, nullptr);

    GameEndRig running;
    running.region()._stability = 100.0f;
    running.Turn(2);
    // Set after turn 2 has made the card, so it comes too late to stop the countdown, which still
    // runs to 7.
    running.region().debug_resume = true;
    EXPECT_EQ(running.EndsBetween(3, 10), std::optional<int32_t>(7));
}

TEST(WorldGameEnd, WholeTurnsThroughTheFirstQuarterReachTheEnd)
{
    // A clamped-down stability keeps its value through the region step, so the win is the region's own.
    GameEndRig rig;
    rig.region()._stability = 100.0f;
    // Large enough to last through the loop, as the region step uses up one a turn.
    rig.region().stability_clampdown = 100;
    Simulator& clock = rig.fixture.Clock();
    std::optional<int32_t> ended_on;
    for (int32_t turn = 0; turn <= 12 && !ended_on; ++turn) {
        Simulator::SetGameturn(turn);
        // Goes through the first quarter of the turn instead of calling the end check directly, so
        // this also shows that the quarter runs that check.
        clock.quarters[0].Simulate(rig.region(), rig.world());
        if (rig.world().gameEnded) ended_on = turn;
    }
    EXPECT_EQ(ended_on, std::optional<int32_t>(7));
    EXPECT_TRUE(rig.world().playerScoreCard->gameWin);
    // Turns 0 to 7 make eight steps at one each, leaving 92. The loop stops at the ending, so no
    // ninth step is taken.
    EXPECT_EQ(rig.region().stability_clampdown, 100 - 8);
}

TEST(WorldGameEnd, ARecordTakenDuringTheWaitCarriesTheCardAndTheWaitEndsWithIt)
{
    // These outlive the inner block: the first world is gone before the second is built, and only
    // the file's bytes and the expected card values pass between them.
    std::vector<uint8_t> file;
    float score = 0.0f;
    int32_t wait = 0;
    {
        GameEndRig rig;
        rig.region()._stability = 100.0f;
        rig.Turn(2);
        ASSERT_NE(rig.world().playerScoreCard, nullptr);
        score = rig.world().playerScoreCard->score;
        wait = rig.world().playerScoreCard->turns_to_wait;
        // Moves one turn into the wait, so the game is saved with a countdown already running.
        rig.Turn(3);
        const korvun::engine::SaveMeta header(rig.world().GetSaveSummary(), true);
        ASSERT_FALSE(App::WriteSavedGame(rig.world(), header, "wait.vesko.save", false).HasError());
        // The file is carried over as bytes because the second rig reads from its own persistent
        // folder.
        file = test_support::FileBytes(rig.fixture.Persistent().Path() / "wait.vesko.save");
    }
    GameEndRig resumed;
    test_support::WriteBytes(resumed.fixture.Persistent().Path() / "wait.vesko.save", file);
    const auto loaded = LoadWorldFromFile(resumed.world(), "wait.vesko.save");
    ASSERT_FALSE(loaded.HasError()) << loaded.ErrorText();
    ASSERT_NE(resumed.world().playerScoreCard, nullptr);
    EXPECT_TRUE(resumed.world().playerScoreCard->gameWin);
    EXPECT_FLOAT_EQ(resumed.world().playerScoreCard->score, score);
    // The card keeps the whole wait, not what is left of it: after turn 3 and a reload it is still
    // the number read on turn 2.
    EXPECT_EQ(resumed.world().playerScoreCard->turns_to_wait, wait);
    // Turn 7 is where the first game would have ended. A countdown started afresh on turn 4 would
    // end on 9 instead.
    EXPECT_EQ(resumed.EndsBetween(4, 12), std::optional<int32_t>(7));
    EXPECT_EQ(resumed.ended, std::optional<bool>(true));
    // Puts the static turn back so that it does not stay at 7 for whatever runs next.
    Simulator::SetGameturn(0);
}

TEST(WorldGameEnd, TheCardScoresTheRegionsEndValues)
{
    GameEndRig rig;
    WorldSimulation& region = rig.region();
    // Set before the first check because the card takes its values on turn 2, when the win is
    // seen, and not on turn 7.
    region.negotiation_peace_perc = 0.5f;
    region.gov_supporter_perc = 0.4f;
    region.stability_perc = 0.75f;
    region.dollar_currency = 321.0f;
    region._stability = 100.0f;
    ASSERT_EQ(rig.EndsBetween(2, 7), std::optional<int32_t>(7));
    const ScoreCard& card = *rig.world().playerScoreCard;
    EXPECT_FLOAT_EQ(card.negotiation_peace_perc, 0.5f);
    EXPECT_FLOAT_EQ(card.gov_supporter_perc, 0.4f);
    EXPECT_FLOAT_EQ(card.stability_perc, 0.75f);
    EXPECT_FLOAT_EQ(card.authority, region.authority());
    EXPECT_FLOAT_EQ(card.dollar_currency, 321.0f);
    EXPECT_FLOAT_EQ(card.gameturn, 2.0f) << "the card is made when the win is seen";
    EXPECT_EQ(card.difficulty, region.difficulty);
    // The shares count as 0.5 x 100, 0.4 x 1000 and 0.75 x 100, together 525. Other parts of the
    // score may add to that, so only the lower bound is checked.
    EXPECT_GT(card.score, 50.0f + 400.0f + 75.0f) << "a win scores at least its peace, supporters and stability";
    ASSERT_TRUE(rig.world().results.has_value());
    EXPECT_FLOAT_EQ(rig.world().results->score, card.score);
}

TEST(WorldGameEnd, AWonRegionsResultsSayHowItWasWonAndALostOnesSayNothing)
{
    struct RouteCase {
        const char* name;
        bool peace_deal;
        bool control_points;
        float stability;
        const char* route;
    };
    // The two flags vary while stability stays at 100 in the winning rows. A signed deal goes
    // before control points, control points before plain stability, and the last row shows that a
    // loss names no route even with a deal signed.
    const std::vector<RouteCase> cases {
        { "held", false, false, 100.0f, "stability" },
        { "the deal signed", true, false, 100.0f, "peace_deal" },
        { "every control point held", false, true, 100.0f, "control_points" },
        { "both: the deal names the win, as the end card does", true, true, 100.0f, "peace_deal" },
        { "lost", true, false, -0.5f, "" },
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameEndRig rig;
        static_cast<void>(ExitData::TakeAll());
        rig.region().peace_complete = c.peace_deal;
        rig.region().control_point_victory = c.control_points;
        rig.region()._stability = c.stability;
        // The span is wide enough for a win on turn 7 and for a loss on turn 4.
        ASSERT_NE(rig.EndsBetween(2, 12), std::nullopt);
        ASSERT_TRUE(rig.world().results.has_value());
        EXPECT_EQ(rig.world().results->route, c.route);
        // The card keeps no route: it is stored and sent by its reason's name.
        EXPECT_EQ(rig.world().playerScoreCard->reason, Reason::None);
    }
}

/// A game ended on the fixture level as the first of a two-map campaign at Brutal, with a fresh data folder.
class CampaignGameEnd {
public:
    CampaignGameEnd()
    {
        // Settings are shared between tests. Dropping them here and again in the destructor lets
        // counters such as the regions stabilised start over for each game.
        App::ForgetSharedSettings();
        campaign->difficulty = Difficulty::Brutal;
        for (int i = 0; i < 2; ++i) {
            // Maps and presets are matched by position: a win on gauntlets[1] is expected to
            // record presets[1].
            campaign->gauntlets.push_back(std::make_shared<Gauntlet>());
            auto preset = std::make_shared<Gauntlet::Preset>();
            preset->map_number = i + 1;
            // Only the first map grants a major player perk, while both grant a rebel perk.
            // Winning the first map must therefore ask for both choices.
            preset->player_perk_major = i == 0;
            preset->rebel_perk = true;
            campaign->presets.push_back(preset);
        }
        // Shares the object in the list, so completing the current map is visible through
        // gauntlets[0] as well.
        campaign->currentGauntlet = campaign->gauntlets[0];
        rig.world().launchdata->campaign = campaign;
        rig.world().launchdata->difficulty = Difficulty::Brutal;
        rig.world().launchdata->staff.Add(3);
        // The saver is static and captures this object, so it must be removed before the object
        // goes, and the object must not be moved.
        Campaign::SetSaver([this](const Campaign&) { ++saves; });
    }
    ~CampaignGameEnd()
    {
        // Undoes the shared state: first the saver that points into this object, then the queued
        // exits and the settings.
        Campaign::SetSaver(nullptr);
        static_cast<void>(ExitData::TakeAll());
        App::ForgetSharedSettings();
    }

    // Declared before the rig, so the folder is in place when the world is built and is removed
    // after the world is gone.
    test_support::PersistentTempFolder folder { "vesko-campaign-end" };
    GameEndRig rig;
    std::shared_ptr<Campaign> campaign = std::make_shared<Campaign>();
    int saves = 0;
};

TEST(WorldGameEnd, AWonCampaignMapIsCompletedWithItsCardAndTheCampaignMovesOn)
{
    CampaignGameEnd game;
    game.rig.region()._stability = 100.0f;
    ASSERT_EQ(game.rig.EndsBetween(2, 7), std::optional<int32_t>(7));
    const Campaign& campaign = *game.campaign;
    const Gauntlet& played = *campaign.gauntlets[0];
    EXPECT_TRUE(played.completed);
    ASSERT_NE(played.scoreCard, nullptr);
    EXPECT_TRUE(played.scoreCard->gameWin);
    // Compares pointers: the map must refer to the campaign's own preset, not to an equal copy.
    EXPECT_EQ(played.presetUsed, campaign.presets[0]);
    EXPECT_TRUE(campaign.needPlayerPerkMajor);
    EXPECT_TRUE(campaign.needRebelPerk);
    EXPECT_TRUE(campaign.justWon);
    EXPECT_FALSE(campaign.justLost);
    EXPECT_FALSE(campaign.hasLost);
    EXPECT_EQ(campaign.GetNumWon(), 1);
    EXPECT_TRUE(campaign.staffPlayed.Contains(3)) << "the advisor taken along counts as used";
    const Partner* governor = game.rig.world().partner;
    ASSERT_NE(governor, nullptr);
    // Counted under the governor's ident, so one game with this governor gives 1.
    EXPECT_EQ(campaign.partnersPlayed[governor->ident], 1);
    EXPECT_EQ(App::sharedSettings().cloud.campaign_regions_stabilised, 1);
    EXPECT_EQ(App::sharedSettings().progress.highestDifficultyCampaign, -1) << "one map of two is not the campaign";
    EXPECT_GE(game.saves, 1);
}

TEST(WorldGameEnd, WinningTheLastMapOfACampaignRecordsItsDifficulty)
{
    CampaignGameEnd game;
    Gauntlet& first = *game.campaign->gauntlets[0];
    // The first map is marked as won by hand, with a card of default values, so that one played
    // win on the second map is enough to finish the campaign.
    first.completed = true;
    ScoreCard::EndValues values;
    first.scoreCard = std::make_shared<const ScoreCard>(true, values, 0, Reason::None);
    game.campaign->currentGauntlet = game.campaign->gauntlets[1];
    game.rig.region()._stability = 100.0f;
    ASSERT_EQ(game.rig.EndsBetween(2, 7), std::optional<int32_t>(7));
    EXPECT_EQ(game.campaign->GetNumWon(), 2);
    EXPECT_EQ(game.campaign->gauntlets[1]->presetUsed, game.campaign->presets[1]);
    // The record moves from -1 to Brutal because both maps are now won; after one map of two it
    // has to stay at -1.
    EXPECT_EQ(App::sharedSettings().progress.highestDifficultyCampaign, Difficulty::Brutal);
}

TEST(WorldGameEnd, ALostCampaignMapLosesTheCampaignUnlessTheExtraLifeUndoesIt)
{
    {
        // Each half has its own block, so the first game's destructor resets the saver, queue and
        // settings before the second game sets them up again.
        CampaignGameEnd game;
        game.rig.region()._stability = -1.0f;
        ASSERT_EQ(game.rig.EndsBetween(2, 4), std::optional<int32_t>(4));
        const Campaign& campaign = *game.campaign;
        EXPECT_TRUE(campaign.gauntlets[0]->completed);
        ASSERT_NE(campaign.gauntlets[0]->scoreCard, nullptr);
        EXPECT_FALSE(campaign.gauntlets[0]->scoreCard->gameWin);
        EXPECT_TRUE(campaign.justLost);
        EXPECT_TRUE(campaign.hasLost);
        EXPECT_FALSE(campaign.justWon);
        EXPECT_TRUE(campaign.staffPlayed.Members().empty()) << "a lost map wears out nobody";
        EXPECT_EQ(App::sharedSettings().cloud.campaign_regions_stabilised, 0);
        EXPECT_GE(game.saves, 1);
    }
    {
        CampaignGameEnd game;
        // The test owns the perk and the campaign's lists hold just its address. The perk must
        // live through the checks, which compare that address.
        const std::unique_ptr<Perk> extra_life = Perk::CreateGenericPerk(
            PerkType::PLAYER_MAJOR, "Combat Simulation", "", Campaign::kExtraLifePerk, "", "", "");
        game.campaign->playerUnlockedPerks.push_back(extra_life.get());
        // The test sets both sides of the extra life: the perk in the campaign's list and the flag
        // on the region being played.
        game.rig.region().campaign_extra_life = true;
        game.rig.region()._stability = -1.0f;
        ASSERT_EQ(game.rig.EndsBetween(2, 4), std::optional<int32_t>(4));
        const Campaign& campaign = *game.campaign;
        EXPECT_FALSE(campaign.gauntlets[0]->completed) << "the map is played again";
        EXPECT_EQ(campaign.gauntlets[0]->scoreCard, nullptr);
        EXPECT_FALSE(campaign.hasLost);
        // The extra life is used up: the perk moves from the unlocked list to the removed one, so
        // it cannot undo a second loss.
        EXPECT_TRUE(campaign.playerUnlockedPerks.empty());
        EXPECT_EQ(campaign.removedPlayerPerks, std::vector<const Perk*> { extra_life.get() });
        // Exactly one save, where the other campaign tests accept more, so undoing the loss must
        // not store an extra state in between.
        EXPECT_EQ(game.saves, 1);
        const std::vector<ExitData> queued = ExitData::TakeAll();
        const bool told = std::any_of(queued.begin(), queued.end(), [](const ExitData& exit) {
            // Finding the text at position 0 means that the description starts with it; what
            // follows is left open. The popup may be anywhere in the queue.
            return exit.popupTitle == "Combat Simulation"
                && exit.popupDescription.find("Combat Simulation tactic used.") == 0;
        });
        EXPECT_TRUE(told);
    }
}

TEST(WorldGameEnd, AWonChallengeIsCompletedAndKeepsItsBestScore)
{
    struct Case {
        const char* name;
        int32_t difficulty;
        int32_t kept; ///< The best score kept for this seed before.
        bool beaten;
    };
    // The kept score steers the outcome: 0 and 1 are beaten by any score that rounds to more,
    // while 2000000000 still fits an int32_t (at most 2147483647) and is out of reach.
    const std::vector<Case> cases {
        { "normal class, first score", Difficulty::Normal, 0, true },
        { "brutal class, a better score", Difficulty::Brutal, 1, true },
        { "brutal class, a better one kept", Difficulty::Brutal, 2000000000, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::PersistentTempFolder folder("vesko-challenge-end");
        App::ForgetSharedSettings();
        GameEndRig rig;
        auto challenge = std::make_shared<Challenge>(77, c.difficulty, false);
        rig.world().launchdata->challenge = challenge;
        // This and the references below point into the shared settings, so they may be used only
        // until the settings are dropped at the end of the loop body.
        ChallengeSettings& kept = App::sharedSettings().challengeSettings;
        ChallengeHighScore& best
            = c.difficulty == Difficulty::Brutal ? kept.brutalChallengeHighScore : kept.normalChallengeHighScore;
        // The kept score belongs to the same seed, 77, so the new one has to compete with it and
        // does not simply replace the score of another challenge.
        best = { c.kept, 77 };
        rig.region()._stability = 100.0f;
        ASSERT_EQ(rig.EndsBetween(2, 7), std::optional<int32_t>(7));
        const float score = rig.world().playerScoreCard->score;
        EXPECT_GT(score, 0.0f);
        EXPECT_TRUE(challenge->isCompleted);
        const int32_t& last = c.difficulty == Difficulty::Brutal ? kept.lastCompletedBrutalChallengeSeed
                                                                 : kept.lastCompletedNormalChallengeSeed;
        // The last completed seed is updated even when the score is not beaten; only the score
        // depends on that.
        EXPECT_EQ(last, 77);
        EXPECT_EQ(best.seed, 77);
        // The card's score is a float and the kept one a whole number. In the default rounding
        // mode halves go to the even neighbour: 1234.5 is kept as 1234 and 1235.5 as 1236.
        EXPECT_EQ(best.score, c.beaten ? static_cast<int32_t>(std::nearbyint(score)) : c.kept);
        static_cast<void>(ExitData::TakeAll());
        App::ForgetSharedSettings();
    }
}

} // namespace
} // namespace korvun::game::test

namespace korvun::game::test {
namespace {

TEST(WorldFrameRateWarning, ShownOnceAfterFiveHundredSlowFrames)
{
    test_support::PersistentTempFolder folder;
    App::ForgetSharedSettings();
    // Both settings can silence the warning: one remembers that it was already shown, the other
    // marks the low-end choice. They are cleared so that the frame rate alone decides.
    App::sharedSettings().performanceWarning = false;
    App::sharedSettings().potato = false;
    FixtureWorld fixture;
    WorldController& world = *fixture.world;
    int32_t shown = 0;
    auto warned = world.events.performanceWarning.Connect([&] { ++shown; });
    // A fresh average of 500 samples drops frames counted while the world was built, so the test
    // controls exactly how many it holds.
    world.fps = korvun::engine::MovingAverage(500);
    for (int i = 0; i < 499; ++i)
        world.fps.Add(20.0f);
    world.WarnOfLowFrameRate();
    EXPECT_EQ(shown, 0); // not before the average holds its 500 samples
    // The 500th sample fills the average. The rate is the same 20 as before, so the number of
    // samples is what makes the difference.
    world.fps.Add(20.0f);
    world.WarnOfLowFrameRate();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(App::sharedSettings().performanceWarning);
    EXPECT_TRUE(world.simulator->IsSpeed(Simulator::GameSpeed::Pause));
    // The average is still full and slow, but the setting now remembers the warning, so it must
    // not show again.
    world.WarnOfLowFrameRate();
    EXPECT_EQ(shown, 1);
    App::ForgetSharedSettings();
}

// A headless run steps its frames at the rate its runner chose (korvun-sim: ten a second), which says nothing
// of the machine; the warning used to pause such a game for good after 500 frames.
TEST(WorldFrameRateWarning, NeverForAHeadlessRunWhateverItsFrameRate)
{
    test_support::PersistentTempFolder folder;
    App::ForgetSharedSettings();
    App::sharedSettings().performanceWarning = false;
    App::sharedSettings().potato = false;
    // Builds the fixture at 10 frames a second, slower than the 20 that brings up the warning in
    // an ordinary game.
    FixtureWorld fixture(FixtureLaunch(), 10);
    WorldController& world = *fixture.world;
    int32_t shown = 0;
    auto warned = world.events.performanceWarning.Connect([&] { ++shown; });
    // Steps ten frames more than the average holds. A missing warning then cannot be put down to
    // too few samples.
    fixture.harness.Step(world.fps.historySize() + 10);
    world.WarnOfLowFrameRate();
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(App::sharedSettings().performanceWarning);
    EXPECT_FALSE(world.simulator->IsSpeed(Simulator::GameSpeed::Pause));
    App::ForgetSharedSettings();
}

TEST(WorldFrameRateWarning, NeverForAFastGameOrTheLowEndSetting)
{
    test_support::PersistentTempFolder folder;
    App::ForgetSharedSettings();
    FixtureWorld fixture;
    WorldController& world = *fixture.world;
    int32_t shown = 0;
    auto warned = world.events.performanceWarning.Connect([&] { ++shown; });
    world.fps = korvun::engine::MovingAverage(500);
    // A full average at 30 must stay quiet with both settings cleared. As 20 does warn, the limit
    // lies somewhere between the two.
    for (int i = 0; i < 500; ++i)
        world.fps.Add(30.0f);
    App::sharedSettings().performanceWarning = false;
    App::sharedSettings().potato = false;
    world.WarnOfLowFrameRate();
    // Another 500 samples push out all the earlier ones, so the average is now 10 and the low-end
    // setting alone holds the warning back.
    for (int i = 0; i < 500; ++i)
        world.fps.Add(10.0f);
    App::sharedSettings().potato = true;
    world.WarnOfLowFrameRate();
    // Checked once for both calls, so a warning from either the fast or the low-end case would
    // fail here.
    EXPECT_EQ(shown, 0);
    App::ForgetSharedSettings();
}

} // namespace
} // namespace korvun::game::test
