/*
 * Drives the phone's play screen through the shared menus rig and checks where each button leads,
 * which popups come up and what is left in the settings and files. Most tests set the stored state
 * first, press a button or call the screen directly, let the menus settle, and then compare the
 * top of the screen stack. Campaign tests cover the choice of screen, the naming of a new
 * campaign, the language notice and a damaged file. Scenario tests launch a scenario and check
 * which setup screens it skips. Screens from the rig are reused as targets, so a pointer
 * comparison shows which way was taken.
 */
#include "game/menus/DoRUV2d.h"
#include "game/menus/MenuMapSelect.h"
#include "game/menus/MenuMapSpecial.h"
#include "game/menus/MenuPlay.h"

#include "game/menus/MenuOperationName.h"
#include "tests/game/menus/MenusRig.h"

#include "game/app/progress/UnlockManager.h"
#include "game/app/settings/CloudSettings.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Constants.h"
#include "game/app/tables/Launcher.h"
#include "game/campaign/ScoreCard.h"

#include "customscenarios/Scenario.h"
#include "eng/core/Entity.h"
#include "eng/io/Files.h"
#include "eng/io/Folders.h"
#include "eng/ui/Image.h"
#include "foundation/data/Locale.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

using com::korvunworks::foundation::Scenario;
using korvun::engine::Locale;
namespace sources = com::korvunworks::foundation::sources;

class PlayButtonsTest : public ::testing::Test {
protected:
    MenuPlay& Play() const { return *rig.screens.play; }
    // ASSERT_EQ can only be used in a void function and leaves only that function, so a test
    // carries on even when this check fails.
    void OpenPlay()
    {
        rig.OpenPlay();
        ASSERT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(&Play()));
    }
    // A button whose graphic is not an image gives -1, which is no alpha a case expects, so the
    // comparison fails instead of passing by chance.
    static float Alpha(const eng::Button& button)
    {
        const auto* image = dynamic_cast<const eng::Image*>(button.targetGraphic.Get());
        return image != nullptr ? image->color.a : -1.0f;
    }
    std::filesystem::path Saved(std::string_view name) const { return eng::PersistentFolder() / name; }
    // Gives a text such as "(2 popups)" when there is not exactly one, so a failed comparison
    // shows the count and an empty list is never read.
    std::string OnlyPopupTitle()
    {
        const std::vector<MenuPopup*> open = rig.Popups();
        return open.size() == 1 ? MenusRig::Title(*open.front()) : "(" + std::to_string(open.size()) + " popups)";
    }

    MenusRig rig;
};

TEST_F(PlayButtonsTest, TheCampaignChallengeAndScenarioButtonsAreDimmedBeforeTheFirstWinYetStillWork)
{
    struct Case {
        const char* name;
        int32_t numberWins;
        int32_t gamesWon;
        float alpha;
    };
    // Wins come from two places, the local settings and the statistics, and one of them above zero
    // is enough: 1 and 0 lights the buttons, and so does 0 and 2.
    for (const Case& c : { Case { "no win yet", 0, 0, MenuPlay::kDimmedAlpha }, Case { "won here", 1, 0, 1.0f },
             Case { "won on another device", 0, 2, 1.0f } }) {
        SCOPED_TRACE(c.name);
        App::sharedSettings().numberWins = c.numberWins;
        Launcher::Statistics().games_won = c.gamesWon;
        // The dimming is worked out on a reload, so the changed counts show only after this call.
        Play().ReloadGUI();
        for (const eng::Button* button :
            { Play().campaign.Get(), Play().challengeButton.Get(), Play().scenariosButton.Get() }) {
            EXPECT_FLOAT_EQ(Alpha(*button), c.alpha);
            EXPECT_TRUE(button->interactable);
        }
        EXPECT_FLOAT_EQ(Alpha(*Play().playButton), 1.0f) << "a new game is never dimmed";
    }
}

TEST(PlayScreenTutorialOfferTest, ANewPlayersFirstVisitOffersTheTutorialOnceAndOnlyBeforeAnyTutorialWasFinished)
{
    struct Case {
        const char* name;
        bool finishedATutorial;
        int offers; ///< On two visits.
    };
    // The new player should get one offer over both visits, and the player with a finished
    // tutorial none.
    for (const Case& c : { Case { "new player", false, 1 }, Case { "tutorial finished", true, 0 } }) {
        SCOPED_TRACE(c.name);
        // A rig for each case keeps the visits and the answer of one player out of the next.
        MenusRig fresh;
        GameSettings& stored = App::sharedSettings();
        stored.askedToPlayTutorial = false;
        // One finished mode is enough to hold the offer back; the other modes are left alone.
        stored.progress.completedTutorialModes.Set(0, c.finishedATutorial);
        int offers = 0;
        // The second visit is there to show that the offer does not come back: for the new player
        // the count goes 0, 1, 1.
        for (int visit = 0; visit < 2; ++visit) {
            fresh.Press(fresh.HomePlayButton());
            fresh.Settle();
            for (MenuPopup* popup : fresh.Popups()) {
                // Other popups are neither counted nor answered here, and the check for an empty
                // list after the loop fails if one is left open.
                if (MenusRig::Title(*popup) != "First time playing?") continue;
                ++offers;
                EXPECT_EQ(MenusRig::Text(*popup),
                    "It can be challenging to stabilise a region in the face of a deadly insurgency. Would you like "
                    "to try the tutorial?");
                EXPECT_NE(ButtonReading(*popup, "Yes"), nullptr);
                eng::Button* no = ButtonReading(*popup, "No");
                ASSERT_NE(no, nullptr);
                // Declining counts as having been asked, so the second visit must stay quiet after
                // a "No" too.
                fresh.Press(*no);
            }
            EXPECT_TRUE(fresh.Popups().empty());
            // Returns to the home screen, whose play button the next visit presses.
            fresh.PressBack();
            fresh.Settle();
        }
        EXPECT_EQ(offers, c.offers);
        // The flag is set by the offer and not by the visit: with a finished tutorial it must
        // still be false after two visits.
        EXPECT_EQ(App::sharedSettings().askedToPlayTutorial, c.offers == 1);
    }
}

TEST_F(PlayButtonsTest, TheCampaignRecordShowsTheHighestDifficultyACampaignWasWonAt)
{
    // A record of -1 means no campaign won and leaves the label empty. 0 is a real difficulty,
    // "Casual", so it must not be taken for no record.
    for (const auto& [record, shown] : std::vector<std::pair<int32_t, std::string>> {
             { -1, "" }, { 0, "Casual" }, { 2, "Brutal" }, { 3, "Mega Brutal" } }) {
        App::sharedSettings().progress.highestDifficultyCampaign = record;
        Play().ReloadGUI();
        EXPECT_EQ(Play().campaignDifficulty->Text(), shown) << record;
    }
}

TEST_F(PlayButtonsTest, ACampaignGoesToTheScreenItsStateAsksFor)
{
    // Stand-ins for the campaign's screens, each a screen of its own.
    MenuPlay& play = Play();
    DoRUV& root = rig.Root();
    // Each kind of exit gets a different screen, so the returned pointer names the branch that was
    // taken. Major and minor perks share one screen, which is why two cases expect the same
    // pointer.
    root.exitScreens.campaignEnd = rig.screens.home;
    root.exitScreens.campaignOverview = rig.screens.settings;
    root.exitScreens.rebelPerk = rig.screens.mapSelect;
    root.exitScreens.perk = rig.screens.specialMaps;
    root.exitScreens.campaignMapSelect = rig.screens.preloader;
    struct Case {
        const char* name;
        bool quicksave, won, lost, rebel, major, minor;
        MenuScreen* expected;
    };
    // Several cases set more than one flag to fix the precedence. A finished campaign, won or
    // lost, comes before a quick save and before waiting perks; a quick save comes before a perk;
    // the insurgent perk comes before the player's own. With no flag set, the next map is chosen.
    const std::vector<Case> cases {
        { "won and waiting for perks", false, true, false, true, true, false, rig.screens.home },
        { "lost", true, false, true, false, false, false, rig.screens.home },
        { "a quick save", true, false, false, true, false, false, rig.screens.settings },
        { "an insurgent perk", false, false, false, true, true, false, rig.screens.mapSelect },
        { "a major perk", false, false, false, false, true, false, rig.screens.specialMaps },
        { "a minor perk", false, false, false, false, false, true, rig.screens.specialMaps },
        { "the next map", false, false, false, false, false, false, rig.screens.preloader },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Campaign running;
        running.gauntlets = { std::make_shared<Gauntlet>(), std::make_shared<Gauntlet>() };
        // One of two maps done makes a campaign that is under way, so it counts neither as new nor
        // as won.
        running.gauntlets[0]->completed = true;
        // For a win both maps are completed and each has its score card.
        if (c.won) {
            for (auto& map : running.gauntlets) {
                map->completed = true;
                map->scoreCard
                    = std::make_shared<ScoreCard>(true, ScoreCard::EndValues {}, 0, ScoreCard::CustomReason::None);
            }
        }
        running.hasLost = c.lost;
        running.needRebelPerk = c.rebel;
        running.needPlayerPerkMajor = c.major;
        running.needPlayerPerkMinor = c.minor;
        // Only the choice is asked for: the result is compared directly and no screen has to open.
        EXPECT_EQ(play.CampaignScreen(running, c.quicksave), c.expected);
    }
}

TEST_F(PlayButtonsTest, ANewCampaignStartsOnTheFirstMapWithTheNamingOfItsOperation)
{
    OpenPlay();
    // Another map is set beforehand, so finding the first campaign map afterwards proves that the
    // new campaign chose it.
    rig.Root().launcher->meta = &Launcher::Khost();
    rig.Press(*Play().campaign);
    rig.Settle();
    ASSERT_TRUE(rig.Root().activeCampaign) << "a fresh campaign is the active one";
    EXPECT_EQ(rig.Root().launcher->meta, &Launcher::FloodPlains());
    EXPECT_TRUE(rig.Popups().empty());
    EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(rig.screens.operationName));
}

TEST_F(PlayButtonsTest, TheBackgroundFollowsThePartOfTheGameThePlayerEnters)
{
    auto& phone = dynamic_cast<DoRUV2d&>(rig.Root());
    // The backgrounds standing once the cross-fade has ended.
    const auto shown = [&] {
        rig.harness.Step(60);
        std::vector<int> active;
        for (size_t i = 0; i < DoRUV2d::kBackgrounds; ++i)
            if (phone.backgrounds[i] && phone.backgrounds[i]->GetEntity().ActiveSelf())
                active.push_back(static_cast<int>(i));
        return active;
    };
    // The steps below use these slots without a null check, so all of them have to be filled
    // first.
    for (size_t i = 0; i < DoRUV2d::kBackgrounds; ++i) {
        ASSERT_TRUE(phone.backgrounds[i]);
        EXPECT_NE(phone.backgrounds[i]->sprite, nullptr) << "background " << i << " has its picture";
    }
    OpenPlay();
    EXPECT_EQ(shown(), std::vector<int> { DoRUV2d::DEFAULT_BACKGROUND_INDEX });
    struct Step {
        const char* name;
        eng::Button* button;
        int background;
    };
    // Each button is pressed from the default background, which the end of the previous round
    // brought back.
    for (const Step& step : { Step { "campaign", Play().campaign.Get(), DoRUV2d::CAMPAIGN_BACKGROUND_INDEX },
             Step { "challenge", Play().challengeButton.Get(), DoRUV2d::CHALLENGE_BACKGROUND_INDEX },
             Step { "scenarios", Play().scenariosButton.Get(), DoRUV2d::SCENARIOS_BACKGROUND_INDEX } }) {
        SCOPED_TRACE(step.name);
        rig.Press(*step.button);
        // The index changes at the press, while the pictures still need the length of the fade to
        // catch up.
        EXPECT_EQ(phone.backgroundIndexCurrent, step.background);
        // Half-way through the cross-fade both pictures stand, the new one partly faded in.
        EXPECT_LT(phone.backgroundFade, 1.0f);
        EXPECT_LT(phone.backgrounds[static_cast<size_t>(step.background)]->color.a, 1.0f);
        EXPECT_EQ(shown(), std::vector<int> { step.background });
        EXPECT_FLOAT_EQ(phone.backgrounds[static_cast<size_t>(step.background)]->color.a, 1.0f);
        // Closes the popups the button may have opened, such as the one for scenarios, before the
        // next button is pressed.
        rig.PressFirstOfEach();
        // Coming back to the play screen shows its own again.
        Play().OnWillBecomeVisible(nullptr, false);
        EXPECT_EQ(shown(), std::vector<int> { DoRUV2d::DEFAULT_BACKGROUND_INDEX });
    }
    test_support::LogCapture log;
    // The count is one past the last index. With four backgrounds, 4 is out of range, is logged
    // and falls back to 3, the challenge picture. The default stood before this call, so the
    // change can be seen.
    phone.SetBackground(static_cast<int>(DoRUV2d::kBackgrounds));
    EXPECT_TRUE(log.Contains("Error", "Invalid background state passed. State: 4 Available: 0-3"));
    EXPECT_EQ(phone.backgroundIndexCurrent, DoRUV2d::CHALLENGE_BACKGROUND_INDEX) << "the nearest one is shown";
    EXPECT_EQ(shown(), std::vector<int> { DoRUV2d::CHALLENGE_BACKGROUND_INDEX });
}

TEST_F(PlayButtonsTest, TheRightToLeftCampaignNoticeShowsOnceAndOnlyInARightToLeftLanguage)
{
    OpenPlay();
    const auto naming = static_cast<MenuScreen*>(rig.screens.operationName);
    // The campaign button, then back to the play screen from the naming of the new campaign it opened.
    const auto campaignAndBack = [&] {
        rig.Press(*Play().campaign);
        rig.Settle();
        EXPECT_EQ(rig.Root().Top(), naming) << "the campaign goes on";
        std::vector<MenuPopup*> open = rig.Popups();
        // Popups are answered before going back, so that the next round starts without any.
        rig.PressFirstOfEach();
        rig.Root().GoBackward();
        rig.Settle();
        return open;
    };
    EXPECT_TRUE(campaignAndBack().empty()) << "no notice in English";
    // A visit in English must not use up the notice, or a later switch of language would never
    // show it.
    EXPECT_FALSE(App::sharedSettings().campaignShownR2LPopup);

    Locale::SwitchLanguage(Locale::DA());
    // Guards the rest of the test, which would say nothing in a language written from left to
    // right.
    ASSERT_TRUE(Locale::CurrentLanguage().rightToLeft);
    rig.Press(*Play().campaign);
    rig.Settle();
    std::vector<MenuPopup*> open = rig.Popups();
    ASSERT_EQ(open.size(), 1u) << "the notice, and the campaign went on behind it at once";
    EXPECT_EQ(rig.Root().Top(), naming);
    EXPECT_EQ(MenusRig::Title(*open.front()), Locale::DA().localizedname);
    EXPECT_EQ(MenusRig::Text(*open.front()), "Sorry - we haven't translated this yet.");
    EXPECT_EQ(open.front()->button1Text->Text(), "Continue anyway");
    // Already set while the notice is still open, before its button is pressed.
    EXPECT_TRUE(App::sharedSettings().campaignShownR2LPopup);
    rig.PressFirstOfEach();
    rig.Root().GoBackward();
    rig.Settle();
    EXPECT_TRUE(campaignAndBack().empty()) << "the notice shows once per installation";
    // The language is shared by the whole process and would otherwise carry over into other tests.
    Locale::SwitchLanguage(Locale::EN());
}

TEST_F(PlayButtonsTest, ADamagedCampaignFileIsReportedAndKeptWhileAFreshCampaignStarts)
{
    // Plain text in place of a saved campaign makes the load fail when the campaign button is
    // pressed.
    ASSERT_FALSE(eng::WriteFileText(Saved(Constants::CampaignFilename), "not a campaign").HasError());
    OpenPlay();
    rig.Press(*Play().campaign);
    rig.Settle();
    const std::vector<MenuPopup*> open = rig.Popups();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(MenusRig::Title(*open.front()), "Loading failure");
    EXPECT_EQ(
        MenusRig::Text(*open.front()), "The saved game is corrupted. Sorry about that - it shouldn't happen again :(");
    EXPECT_TRUE(rig.Root().activeCampaign);
    EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(rig.screens.operationName)) << "a fresh campaign is named";
    // The new campaign is active and waiting for its name at this point, yet the damaged file
    // still holds the same text.
    EXPECT_EQ(eng::ReadFileText(Saved(Constants::CampaignFilename)).Value(), "not a campaign");
}

TEST_F(PlayButtonsTest, TheChallengeAndScenarioButtonsAskAboutTheQuickSaveFirst)
{
    struct Case {
        const char* name;
        // A pointer to member lets one loop body press either button, looked up on the play screen
        // at each press.
        eng::Handle<eng::Button> MenuPlay::*button;
        const char*
            answer; ///< The popup after a new game was chosen: the challenge manager tells of a failed download.
        int logged; ///< Times the failed challenge download is logged by then.
    };
    // No popup at all is named "(none)", so a button that did nothing reads differently from one
    // that opened several.
    const auto answer = [this] { return rig.Popups().empty() ? std::string("(none)") : OnlyPopupTitle(); };
    for (const Case& c : { Case { "challenge", &MenuPlay::challengeButton, "Failed to retrieve challenge data", 1 },
             Case { "scenarios", &MenuPlay::scenariosButton, "Coming Soon", 0 } }) {
        SCOPED_TRACE(c.name);
        // A capture for each case starts its counts at zero.
        test_support::LogCapture logs;
        // The content does not matter: the file only has to exist for the question to be asked.
        ASSERT_FALSE(eng::WriteFileText(Saved(Constants::QuickSaveFilename), "anything").HasError());
        rig.Press(*(Play().*c.button));
        EXPECT_EQ(OnlyPopupTitle(), "Start New Game?");
        eng::Button* newGame = ButtonReading(*rig.Popups().front(), "New Game");
        ASSERT_NE(newGame, nullptr);
        rig.Press(*newGame);
        EXPECT_FALSE(std::filesystem::exists(Saved(Constants::QuickSaveFilename))) << "a new game deletes it first";
        EXPECT_EQ(answer(), c.answer);
        EXPECT_EQ(logs.CountContaining("Error", "Challenges could not be retrieved"), c.logged);
        rig.PressFirstOfEach();
        // The file is gone by now, so the same button must skip the question and give its answer
        // directly.
        rig.Press(*(Play().*c.button));
        EXPECT_EQ(answer(), c.answer) << "without a quick save it goes straight on";
        // The capture runs over both presses, so the count adds up: the challenge button logs 1
        // and then 2, the scenario button 0 both times.
        EXPECT_EQ(logs.CountContaining("Error", "Challenges could not be retrieved"), 2 * c.logged);
        rig.PressFirstOfEach();
    }
}

TEST_F(PlayButtonsTest, TheScenarioButtonOpensTheScenarioMenuWhenTheGameHasOne)
{
    OpenPlay();
    // With this screen set, the button opens it instead of showing the "Coming Soon" popup; the
    // settings screen serves as the target.
    Play().menuScenarios = rig.screens.settings;
    rig.Press(*Play().scenariosButton);
    rig.Settle();
    EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(rig.screens.settings));
}

/// A scenario whose overview fixes what the case fixes.
std::shared_ptr<Scenario> MakeScenario(sources::MapType map, sources::GovernorType governor,
    sources::DifficultyType difficulty, bool cheats, bool advisors, std::string opname)
{
    auto scenario = std::make_shared<Scenario>();
    // Only these fields are set; the rest of the overview keeps its defaults.
    scenario->overview.scenario_map_selection = map;
    scenario->overview.scenario_governor_selection = governor;
    scenario->overview.difficulty = difficulty;
    scenario->overview.enable_cheats = cheats;
    scenario->overview.enable_advisors = advisors;
    scenario->overview.opname = std::move(opname);
    return scenario;
}

TEST_F(PlayButtonsTest, ALaunchedScenarioSkipsEveryScreenWhoseChoiceItFixes)
{
    using M = sources::MapType;
    using G = sources::GovernorType;
    using D = sources::DifficultyType;
    // Stand-ins for the difficulty and advisors screens, where a case wires them.
    struct Case {
        const char* name;
        std::shared_ptr<Scenario> scenario;
        bool wired;
        MenuScreen* expected;
    };
    // The cases follow the order of the setup. An open map comes before all else, then the
    // difficulty, then the advisors, and with nothing left to ask the preloader starts. Modifiers
    // bring up the difficulty screen even when the difficulty itself is fixed. The last case
    // leaves everything but the map open, with a blank operation name, and still reaches the
    // preloader because none of the screens is there.
    const std::vector<Case> cases {
        { "the map left open", MakeScenario(M::Any, G::Banker, D::Normal, false, false, "Op"), false,
            rig.screens.mapSelect },
        { "everything fixed", MakeScenario(M::KHOST, G::Banker, D::Normal, false, false, "Op"), true,
            rig.screens.preloader },
        { "difficulty open, advisors on: the difficulty first",
            MakeScenario(M::KHOST, G::Banker, D::Any, false, true, "Op"), true, rig.screens.settings },
        { "advisors on", MakeScenario(M::KHOST, G::Banker, D::Normal, false, true, "Op"), true,
            rig.screens.specialMaps },
        { "modifiers on", MakeScenario(M::KHOST, G::Banker, D::Normal, true, false, "Op"), true, rig.screens.settings },
        { "screens not in the game", MakeScenario(M::KHOST, G::Any, D::Any, true, true, "  "), false,
            rig.screens.preloader },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The game's own governor screen stays out of these cases: each scenario fixes its governor or is unwired.
        if (!c.wired) {
            // These two are not put back, and the first case is unwired, so they stay away for all
            // later cases too. A new case that expects one of them has to set it again.
            rig.Root().setupScreens.governor = nullptr;
            rig.Root().setupScreens.operationName = nullptr;
        }
        // Set in every round, so the wiring of one case does not reach the next.
        rig.Root().setupScreens.difficulty = c.wired ? rig.screens.settings : nullptr;
        rig.Root().setupScreens.advisors = c.wired ? static_cast<MenuScreen*>(rig.screens.specialMaps) : nullptr;
        // Takes down the screens the previous case opened, so the top of the stack belongs to this
        // launch.
        rig.Root().UnravelStack(nullptr);
        rig.Root().LaunchScenario(*c.scenario, false);
        rig.Settle();
        ASSERT_TRUE(rig.Root().launcher->isScenario());
        EXPECT_EQ(rig.Root().Top(), c.expected);
        // While the player is still choosing a map there is no map of the scenario's to compare.
        if (c.expected != rig.screens.mapSelect) {
            EXPECT_EQ(rig.Root().launcher->meta, &Launcher::Khost());
            EXPECT_NE(rig.Root().launcher->partner, nullptr) << "a skipped governor choice keeps a governor";
        }
    }
}

TEST_F(PlayButtonsTest, AScenarioMapPickKeepsTheScenariosGovernor)
{
    auto scenario = MakeScenario(
        sources::MapType::Any, sources::GovernorType::Banker, sources::DifficultyType::Normal, false, false, "Op");
    rig.Root().LaunchScenario(*scenario, false);
    rig.Settle();
    ASSERT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(rig.screens.mapSelect));
    // The governor is set at launch, before any map is chosen, and this pointer is what the map
    // pick is measured against.
    const Partner* governor = rig.Root().launcher->partner;
    ASSERT_NE(governor, nullptr);
    ASSERT_TRUE(rig.screens.mapSelect->SelectLevel(Launcher::FloodPlains()));
    EXPECT_EQ(rig.Root().launcher->partner, governor) << "no suggestion replaces the scenario's governor";
    // The scenario fixes everything else, so the map was the last open choice and the game loads
    // next.
    EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(rig.screens.preloader));
}

TEST_F(PlayButtonsTest, WithoutAScenarioTheNextScenarioScreenIsRefused)
{
    MenuScreen* before = rig.Root().Top();
    // No scenario was launched on this rig, so there is no next screen to work out and the stack
    // must stay as it is.
    rig.Root().GoNextScenarioScreen();
    // Settling first gives a delayed change of screen the time to show.
    rig.Settle();
    EXPECT_EQ(rig.Root().Top(), before);
}

} // namespace
} // namespace korvun::game::test
