// The desktop's lobby-phase screens and their pieces, in the headless desktop front end.
#include "game/menus/CoopBar.h"
#include "game/menus/DoRUV3d.h"
#include "game/menus/LobbyTopPanel.h"
#include "game/menus/MPGameModeSelect.h"
#include "game/menus/MPGameSetup.h"
#include "game/menus/MPMapSelect.h"
#include "game/menus/MenuHome3d.h"
#include "game/menus/MenuStaff3d.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/MultiplayerDisconnectPopup.h"
#include "game/menus/MultiplayerMenuSession.h"
#include "game/menus/MultiplayerModeSelectPanel.h"
#include "game/menus/MultiplayerPin.h"
#include "game/menus/MultiplayerSelectPanel.h"
#include "game/menus/PacketReceivingMenuScreen.h"

#include "tests/game/app/platform/AnalyticsTestAccess.h"
#include "tests/game/menus/LobbyPhaseMenu.h"
#include "tests/game/menus/MenusRig.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Staff.h"
#include "game/matchrecords/lobby/Animal.h"
#include "game/matchrecords/lobby/DoruvMultiplayerController.h"
#include "game/matchrecords/lobby/LobbySession.h"
#include "game/matchrecords/lobby/SteamLobbyManager.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/matchrecords/lobby/VersusManager.h"
#include "game/multiplayer/match/play/CoopCampaignManager.h"
#include "game/windows/MenuPopup.h"

#include "foundation/view/StateSprite.h"

#include "eng/core/Entity.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/input/Input.h"
#include "eng/res/Resources.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/TextField.h"
#include "eng/ui/UiRect.h"
#include "game/view/ToolTip.h"
#include "game/windows/MenuPopup.h"
#include "platform/DesktopStore.h"
#include "tests/game/app/shell/PopupReading.h"
#include "tests/game/matchrecords/lobby/TwoGameLobby.h"
#include "tests/platform/DesktopStoreTestAccess.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace korvun::game::test {

/// A lobby-phase screen that counts its refreshes.
class CountingLobbyScreen : public PacketReceivingMenuScreen {
    ENG_SCRIPT(CountingLobbyScreen, 0)

public:
    // Counts instead of drawing, so a test can tell from the number how many subscriptions one
    // raised update went through.
    void RefreshUI() override { ++refreshes; }
    int refreshes = 0;
};

namespace {

// Puts a lobby phase under the desktop front end without the menus' own session: the constructor
// hands the controller to the root, where the screens find it, and the destructor takes it away
// again. Each test picks co-op or versus with UseLaunch before it shows a screen.
class MultiplayerScreensTest : public ::testing::Test {
protected:
    MultiplayerScreensTest()
    {
        // The reference cast throws std::bad_cast when the root is not the desktop one, so the
        // fixture needs the desktop rig it builds below.
        auto& root = dynamic_cast<DoRUV3d&>(rig.Root());
        root.multiplayer = &phase;
    }
    // The destructor's body runs before the members go, so the root has let go of the phase before
    // the phase is destroyed, while the rig that owns the root is still there.
    ~MultiplayerScreensTest() override { dynamic_cast<DoRUV3d&>(rig.Root()).multiplayer = nullptr; }
    // Gives the lobby phase's menu and the root the same launch description, so both agree on the
    // mode. A screen already shown is not refreshed by this; the tests call it before they go
    // forward.
    void UseLaunch(bool versus)
    {
        MultiplayerMetadata metadata;
        metadata.versus = versus;
        menu.launch = std::make_shared<LaunchData>(Launcher::FloodPlains(), nullptr, metadata);
        rig.Root().launcher = menu.launch;
    }

    // The order of the members matters: the phase is built from the menu, the lobby and the
    // network and so comes after them, and it is destroyed first. The rig comes first and outlives
    // them all.
    MenusRig rig { true };
    LobbyPhaseMenu menu;
    SteamLobbyManager lobby { nullptr };
    SteamNetworkManager network;
    DoruvMultiplayerController phase { menu, lobby, network, App::sharedSettings() };
};

TEST_F(MultiplayerScreensTest, AScreenFollowsTheLobbysUpdatesOnlyWhileShownAndOnceAtATime)
{
    eng::UiRect& frame = AddScreenFrame(rig.Root().GetTransform(), "Lobby Screen", "Lobby", true);
    auto& screen = frame.GetEntity().Add<CountingLobbyScreen>();
    screen.rectTransform = &frame;
    // Switched off before the first frame, so the screen has not been shown when the first update
    // is raised.
    frame.GetEntity().SetActive(false);
    rig.harness.Step();
    lobby.onLobbyUIUpdate.Raise();
    EXPECT_EQ(screen.refreshes, 0) << "not shown yet";
    rig.Root().GoForward(screen);
    rig.Settle();
    ASSERT_EQ(screen.multiplayer(), &phase);
    EXPECT_EQ(screen.network(), &network);
    EXPECT_EQ(screen.lobby(), &lobby);
    lobby.onLobbyUIUpdate.Raise();
    EXPECT_EQ(screen.refreshes, 1);
    rig.Root().GoBackward();
    rig.Settle();
    lobby.onLobbyUIUpdate.Raise();
    EXPECT_EQ(screen.refreshes, 1) << "hidden screens are not refreshed";
    // The count alone would also hold if the hidden screen ignored the update; this checks that
    // the subscription itself is gone.
    EXPECT_FALSE(screen.refreshSubscribed());
    rig.Root().GoForward(screen);
    rig.Settle();
    // One raise takes the count from 1 to 2. A subscription left over from the first showing would
    // take it to 3.
    lobby.onLobbyUIUpdate.Raise();
    EXPECT_EQ(screen.refreshes, 2) << "shown again, refreshed once per update";
}

TEST_F(MultiplayerScreensTest, PinsShowTheirPlayersAnimalAndFollowItsChanges)
{
    UseLaunch(true);
    // The setting holds an animal's number, which the local pin turns into an Animal: 9 gives the
    // meercat here, and 10 further down gives the panda.
    App::sharedSettings().multiplayerAnimal = 9;
    // Both pins are built alike on the same phase; which player a pin stands for is decided by the
    // argument of Show.
    MultiplayerPin& local = MultiplayerPin::Build(rig.Root().GetTransform(), &phase);
    MultiplayerPin& opponent = MultiplayerPin::Build(rig.Root().GetTransform(), &phase);
    rig.harness.Step();
    local.Show(true);
    EXPECT_EQ(local.selectedPlayerStateSprite->GetState(), MultiplayerPin::LOCAL_STATE);
    EXPECT_EQ(local.shownAnimal, &Animal::meercat);
    opponent.Show(false);
    EXPECT_EQ(opponent.selectedPlayerStateSprite->GetState(), MultiplayerPin::OPPONENT_STATE);
    // Each player's ring is a packaged picture of its own, opaque on the ring and clear in the middle.
    for (const MultiplayerPin* pin : { &local, &opponent }) {
        const eng::Image* ring = pin->selectedPlayerStateSprite->image.Get();
        ASSERT_TRUE(ring != nullptr && ring->sprite != nullptr);
        const eng::Texture* picture = ring->sprite->texture.get();
        // The picture is 64 by 64, so (32, 32) is its middle and (32, 3) lies three pixels from an
        // edge, on the band of the ring.
        ASSERT_TRUE(picture != nullptr && picture->Width() == 64 && picture->Height() == 64);
        EXPECT_EQ(picture->GetPixel32(32, 32).a, 0) << "clear in the middle, where the animal stands";
        EXPECT_GT(picture->GetPixel32(32, 3).a, 200) << "the ring itself";
    }
    EXPECT_NE(local.selectedPlayerStateSprite->image->sprite, opponent.selectedPlayerStateSprite->image->sprite);
    EXPECT_EQ(opponent.animalSprite->GetTransform().LocalScale().x, -1.0f) << "in versus the animals face each other";
    // The phase's listener count shows the subscriptions directly: one for each shown pin,
    // unchanged by a second Show, and one fewer after Hide.
    EXPECT_EQ(phase.animalChange.size(), 2u);
    local.Show(true);
    EXPECT_EQ(phase.animalChange.size(), 2u) << "shown twice, listening once";

    // The other player's animal arrives; the local one is locked in anew.
    phase.RecieveOpponentAnimalIcon(21);
    // The opponent's pin has followed without a raise from the test, so receiving the animal must
    // notify the listeners itself.
    EXPECT_EQ(opponent.shownAnimal, &Animal::anteater);
    // Writing the setting tells nobody, so the test raises the change itself for the local pin to
    // read the new number.
    App::sharedSettings().multiplayerAnimal = 10;
    phase.animalChange.Raise();
    EXPECT_EQ(local.shownAnimal, &Animal::panda);

    opponent.Hide();
    EXPECT_EQ(opponent.selectedPlayerStateSprite->GetState(), MultiplayerPin::EMPTY_STATE);
    EXPECT_EQ(phase.animalChange.size(), 1u);
    // The pin takes its facing from the launch when it is shown, so the mode is changed while the
    // pin is hidden and Show is called again.
    UseLaunch(false);
    opponent.Show(false);
    EXPECT_EQ(opponent.animalSprite->GetTransform().LocalScale().x, 1.0f) << "in co-op they face the same way";
}

/// The mode screen's top ten, read from the store's board of the mode as the player enters the mode.
TEST_F(MultiplayerScreensTest, TheModeScreenListsAtMostTenOfItsModesBoardAndNamesCoOpPairs)
{
    GameSettings& stored = App::sharedSettings();
    stored.storePersonaName = "Aino";
    // No name is known for this id, which is why the expected co-op name ends right after the
    // ampersand.
    const uint64_t partner = 77;
    struct Case {
        const char* what;
        bool versus;
        int32_t entries; ///< -1: the store has no board of the mode.
        int32_t rows;
        const char* firstName;
    };
    for (const Case& c :
        { Case { "a full versus board", true, 25, 10, "Aino" }, Case { "a short versus board", true, 3, 3, "Aino" },
            Case { "a co-op board", false, 4, 4, "Aino & " }, Case { "no board", false, -1, 0, "" } }) {
        SCOPED_TRACE(c.what);
        // A folder and a store for each case, so that a board added in one case is not found by
        // the next; the last case relies on there being none.
        test_support::TempFolder folder;
        auto store = std::make_shared<platform::DesktopStore>(folder.Path() / "store.json", stored.storeUserId);
        // The shared store has to be in place before the screen is entered, since entering is what
        // asks for the board.
        platform::DesktopStoreTestAccess::SetShared(store);
        const std::string board = c.versus ? "MULTIPLAYER_VERSUS" : "MULTIPLAYER_COOP";
        // With -1 the board is not even created, which is a different state from a board without
        // entries.
        if (c.entries >= 0) {
            ASSERT_TRUE(!store->AddLeaderboard(board).HasError());
            // The scores fall by 10 from 5000, so an entry's index gives its place: index 0 is the
            // player with 5000 points and rank 1, and in the full board index 9 has 4910 and rank
            // 10, the last one listed. The other ids start at 1001 and are distinct. A co-op entry
            // carries the partner's id in its details, a versus entry has none.
            std::vector<platform::LeaderboardEntry> entries;
            for (int32_t i = 0; i < c.entries; ++i)
                entries.push_back({ i == 0 ? stored.storeUserId : 1000u + static_cast<uint64_t>(i), 0, 5000 - 10 * i,
                    c.versus ? std::vector<int32_t> {} : std::vector<int32_t> { 0, static_cast<int32_t>(partner) } });
            ASSERT_TRUE(!store->AddEntries(board, entries).HasError());
        }
        MPSelectedMode& mode = *rig.screens.multiplayerSelectedMode;
        UseLaunch(c.versus);
        rig.Root().GoForward(mode);
        rig.Settle();
        // Settle has run 30 frames, yet the store's answer is held back until RunCallbacks is
        // called, so the spinner must still be turning.
        EXPECT_TRUE(mode.leaderboardLoadingSpinner->GetEntity().ActiveSelf()) << "waiting for the store";
        // The store's callbacks are run by hand, each time followed by a frame in which the screen
        // can take up what came.
        for (int frame = 0; frame < 5; ++frame) {
            store->RunCallbacks();
            rig.harness.Step();
        }
        EXPECT_FALSE(mode.leaderboardLoadingSpinner->GetEntity().ActiveSelf());
        EXPECT_EQ(mode.scrollList->NumberOfCells(), c.rows);
        // An empty list has no first cell, and c.rows - 1 would be -1.
        if (c.rows > 0) {
            auto* first = dynamic_cast<MPSelectedLeaderboardEntry*>(mode.scrollList->GetCellViewAtDataIndex(0));
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first->rank->Text(), "1");
            EXPECT_EQ(first->score->Text(), "5,000");
            EXPECT_EQ(first->playerName->Text(), c.firstName);
            auto* last = dynamic_cast<MPSelectedLeaderboardEntry*>(mode.scrollList->GetCellViewAtDataIndex(c.rows - 1));
            ASSERT_NE(last, nullptr);
            EXPECT_EQ(last->rank->Text(), std::to_string(c.rows));
        }
        // The screen is left at the end of each case because the next case counts on entering it
        // anew; the store is taken away after that, once the screen no longer shows its board.
        rig.Root().GoBackward();
        rig.Settle();
        platform::DesktopStoreTestAccess::SetShared(nullptr);
    }
}

TEST_F(MultiplayerScreensTest, TheModeChoicesLightUnderThePointerOneAtATime)
{
    MPGameModeSelect& modes = *rig.screens.multiplayerModes;
    rig.Root().GoForward(modes);
    rig.Settle();
    ASSERT_TRUE(modes.coopPanel.Get() != nullptr && modes.versusPanel.Get() != nullptr);
    // Reads the colour of the image on the choice's own entity. A choice without an image gives a
    // default colour, so the checks for a lit choice differing from an unlit one would not hold.
    const auto background = [](const eng::Handle<eng::Button>& choice) {
        const eng::Image* image = choice->GetEntity().Get<eng::Image>();
        return image != nullptr ? image->color : eng::Color {};
    };
    // Moves the pointer by queued input, as a player would, and steps two frames so that the move
    // is taken in and the choices have reacted. A null choice stands for the empty corner of the
    // screen.
    const auto pointAt = [&](const eng::Button* choice) {
        if (choice == nullptr) {
            rig.harness.GetBackend().QueueInput([](eng::Input& input) { input.MouseMove({ 2, 2 }); });
            rig.harness.Step(2);
            return;
        }
        const eng::UiRect* rect = choice->GetEntity().Get<eng::UiRect>();
        ASSERT_NE(rect, nullptr);
        const std::array<eng::Vector3, 4> corners = rect->GetWorldCorners();
        // Corners 0 and 2 are opposite, so their average is the middle: corners at (100, 200) and
        // (300, 260) would give (200, 230).
        const eng::ScreenPoint middle { (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 };
        rig.harness.GetBackend().QueueInput([middle](eng::Input& input) { input.MouseMove(middle); });
        rig.harness.Step(2);
    };
    // Read before the pointer is over a choice, as the reference for every later unlit check; the
    // lit reference is taken from the co-op choice below.
    const eng::Color unlit = background(modes.coopButton);
    EXPECT_EQ(background(modes.versusButton), unlit);
    // Over the co-op choice: it lights, the other stays unlit; then over the other.
    pointAt(modes.coopButton.Get());
    EXPECT_TRUE(modes.coopPanel->hasFocus);
    const eng::Color lit = background(modes.coopButton);
    EXPECT_NE(lit, unlit);
    EXPECT_EQ(background(modes.versusButton), unlit);
    // The pointer jumps straight from one choice to the other, so the first must go dark in the
    // same move that lights the second.
    pointAt(modes.versusButton.Get());
    EXPECT_EQ(background(modes.coopButton), unlit);
    EXPECT_EQ(background(modes.versusButton), lit);
    EXPECT_FALSE(modes.coopPanel->hasFocus);
    // The pointer goes to the screen's corner: neither is lit.
    pointAt(nullptr);
    EXPECT_EQ(background(modes.coopButton), unlit);
    EXPECT_EQ(background(modes.versusButton), unlit);
    rig.Root().GoBackward();
    rig.Settle();
}

TEST_F(MultiplayerScreensTest, TheModeScreenTellsTheTelemetryTheCompetitiveRankTheFirstTimeItShowsIt)
{
    GameSettings& stored = App::sharedSettings();
    // Set ahead of the first showing, since both the rank label and the reported payload are
    // checked against this number.
    stored.versus_rank = 1640;
    MPSelectedMode& mode = *rig.screens.multiplayerSelectedMode;
    // The hits of one showing of the screen, as they wait for their send (which, offline, drops them a second on).
    const auto showing = [&](bool versus) {
        // The queue may still hold hits from building the front end or from an earlier showing,
        // and those must not be counted for this one.
        AnalyticsTestAccess::ForgetQueuedHits();
        UseLaunch(versus);
        rig.Root().GoForward(mode);
        std::vector<std::string> told;
        // The queue is looked at after every frame because a hit can be gone again before the 120
        // frames are over.
        for (int frame = 0; frame < 120; ++frame) {
            rig.harness.Step();
            std::vector<std::string> now;
            for (const auto& [ident, payload] : AnalyticsTestAccess::QueuedHits())
                if (ident == "versus_rank_test_2") now.push_back(payload);
            // The longest list seen is kept: if the queue holds one hit for some frames and then
            // none, the result is still that one hit.
            if (now.size() > told.size()) told = now;
        }
        rig.Settle();
        EXPECT_EQ(mode.playerRank->Text(), versus ? "Skill: 1640 ()" : "Rank " + std::to_string(stored.coop_rank));
        rig.Root().GoBackward();
        rig.Settle();
        return told;
    };
    // The co-op board shows no competitive rank; the versus one shows it twice, and it is told the first time.
    EXPECT_TRUE(showing(false).empty());
    // The order of the showings matters: the co-op showing came first and must not have used up
    // the one report, this one must send it, and the third must find it already sent.
    const std::vector<std::string> first = showing(true);
    ASSERT_EQ(first.size(), 1u);
    // The closing ampersand makes the id match as a whole value; a longer number that merely
    // starts with the same digits would not pass.
    EXPECT_NE(first[0].find("=" + std::to_string(stored.storeUserId) + "&"), std::string::npos) << first[0];
    EXPECT_NE(first[0].find("=1640"), std::string::npos) << first[0];
    EXPECT_TRUE(showing(true).empty()) << "told again";
    // Leaves no hits in the queue for the test that runs next.
    AnalyticsTestAccess::ForgetQueuedHits();
}

/// The competitive set-up: a game with a friend picks its difficulty and tier with the arrows, a quick match takes
/// the tier of the player's skill; each player names their own operation with two words.
TEST_F(MultiplayerScreensTest, TheCompetitiveSetUpOffersTiersToFriendsAndTheSkillsTierToAQuickMatch)
{
    UseLaunch(true);
    GameSettings& stored = App::sharedSettings();
    stored.versus_rank = 1850;
    // Difficulty 1 with tier 4 is the last tier of its difficulty, so a single step to the right
    // has to cross into the next one.
    stored.versusDifficulty = 1;
    stored.versusRankedTier = 4;
    stored.versusOpNameLeft = "Iron";
    stored.versusOpNameRight = "Gate";
    MPGameSetup& setup = *rig.screens.multiplayerSetup;
    // Initialise tells the set-up which kind of game it is for and has to come before the screen
    // is entered, which fills in the labels from it.
    const auto show = [&](bool friends) {
        setup.Initialise(friends);
        rig.Root().GoForward(setup);
        rig.Settle();
    };

    // A quick match: the tier is the skill's, with no arrows to change it.
    network.SetNetworkState(SteamNetworkManager::NetworkState::SearchingForLobby);
    show(false);
    EXPECT_EQ(setup.localDifficultyLabel->Text(), "Difficulty");
    // The stored difficulty 1 and tier 4 are passed over here: the shown tier comes from the rank
    // of 1850 alone.
    EXPECT_EQ(setup.localDifficultyText->Text(), VersusManager::GetTierForRank(1850).GetIdent());
    EXPECT_FALSE(setup.difficultyToggleLeft->GetEntity().ActiveInHierarchy());
    EXPECT_FALSE(setup.difficultyToggleRight->GetEntity().ActiveInHierarchy());
    EXPECT_EQ(setup.subheader->Text(),
        "Choose your Operation's icon and name here. Difficulty is set automatically based on your Skill.");
    EXPECT_FALSE(setup.header->GetEntity().ActiveSelf());
    EXPECT_TRUE(setup.versusNameInputParent->GetEntity().ActiveInHierarchy());
    EXPECT_FALSE(setup.coopNameInputParent->GetEntity().ActiveInHierarchy());
    EXPECT_EQ(setup.leftOperationNameInput->text(), "Iron");
    EXPECT_EQ(setup.rightOperationNameInput->text(), "Gate");
    // The screen is left and the search ended before the game with a friend, so that the second
    // showing starts as a fresh entry and not as a quick match.
    rig.Root().GoBackward();
    rig.Settle();
    network.SetNetworkState(SteamNetworkManager::NetworkState::Disconnected);

    // A game with a friend: the stored difficulty and tier, walked by the arrows across the difficulties.
    show(true);
    // The test has not touched the lobby itself; showing the set-up for a friend is what made it
    // friends-only.
    EXPECT_TRUE(lobby.isFriendsOnly());
    EXPECT_EQ(setup.localDifficultyLabel->Text(), "Select your Difficulty");
    EXPECT_EQ(setup.subheader->Text(), "Choose your Operation's icon, name and difficulty here.");
    ASSERT_TRUE(setup.difficultyToggleRight->GetEntity().ActiveInHierarchy());
    // One press of an arrow, to the right when next is set, and the difficulty and tier expected
    // after it.
    struct Step {
        bool next;
        int32_t difficulty;
        int32_t tier;
    };
    // From 1/4 the right arrow gives 2/0 and then 2/1; the left arrow goes back over 2/0 to 1/4
    // and 1/3. Each step starts where the one before ended, so the rows cannot be reordered.
    for (const Step& step : { Step { true, 2, 0 }, Step { true, 2, 1 }, Step { false, 2, 0 }, Step { false, 1, 4 },
             Step { false, 1, 3 } }) {
        SCOPED_TRACE(std::to_string(step.difficulty) + "/" + std::to_string(step.tier));
        rig.Press(step.next ? *setup.difficultyToggleRight : *setup.difficultyToggleLeft);
        EXPECT_EQ(setup.localDifficultyText->Text(), VersusManager::GetTier(step.difficulty, step.tier).GetIdent());
        EXPECT_EQ(stored.versusDifficulty, step.difficulty);
        EXPECT_EQ(stored.versusRankedTier, step.tier);
        // A pick has to reach three places: the label, the stored settings and the details the
        // lobby phase holds of the local player.
        EXPECT_EQ(phase.localPlayerDetails.tier, step.tier);
    }
    // At either end the arrow stops, and it is shown as stopped.
    for (const Step& end : { Step { true, 3, 4 }, Step { false, 0, 0 } }) {
        // The settings are written directly here, so RefreshUI is needed for the arrows and the
        // label to follow them.
        stored.versusDifficulty = end.difficulty;
        stored.versusRankedTier = end.tier;
        setup.RefreshUI();
        eng::Button& arrow = end.next ? *setup.difficultyToggleRight : *setup.difficultyToggleLeft;
        EXPECT_FALSE(arrow.interactable);
        // Press invokes onClick itself and does not look at interactable, so this also checks that
        // the handler stays within the range.
        rig.Press(arrow);
        EXPECT_EQ(setup.localDifficultyText->Text(), VersusManager::GetTier(end.difficulty, end.tier).GetIdent());
    }

    // Alone in a lobby it could not host (no store here), the player may not edit the names yet.
    EXPECT_FALSE(setup.leftOperationNameInput->interactable);
    EXPECT_FALSE(setup.rightNameRandomButton->interactable);
    EXPECT_FLOAT_EQ(setup.operationNameFrame->alpha, 0.4f);
    // The player's own name, as the fields report their edits: cleaned, an emptied word falls back, and the whole
    // name is the player's.
    struct Edit {
        // One finished edit: the field, the text it reports, and both words as the settings should
        // hold them afterwards.
        eng::TextField* field;
        const char* typed;
        const char* left;
        const char* right;
    };
    // The words carry over from row to row. Braces, angle brackets and the zero-width space are
    // dropped, which leaves StormCrow; an emptied right word becomes Dawn and an emptied left word
    // Hopeful; the last text has 21 letters and is cut to the first 17, ending in q.
    for (const Edit& edit : { Edit { setup.leftOperationNameInput.Get(), "{Storm}<Crow>\u200b", "StormCrow", "Gate" },
             Edit { setup.rightOperationNameInput.Get(), "", "StormCrow", "Dawn" },
             Edit { setup.leftOperationNameInput.Get(), "", "Hopeful", "Dawn" },
             Edit { setup.rightOperationNameInput.Get(), "Abcdefghijklmnopqrstu", "Hopeful", "Abcdefghijklmnopq" } }) {
        SCOPED_TRACE(edit.typed);
        // The fields are not editable at this point, so the test raises their two events itself,
        // in the order of a real edit: the change first, then its end.
        edit.field->onValueChanged.Invoke(edit.typed);
        edit.field->onEndEdit.Invoke(edit.typed);
        EXPECT_EQ(stored.versusOpNameLeft, edit.left);
        EXPECT_EQ(stored.versusOpNameRight, edit.right);
        EXPECT_EQ(phase.localPlayerDetails.operationName, std::string(edit.left) + " " + edit.right);
    }
    // The dice put a word of the menus' lists in their own field.
    setup.GoRandomNameRight();
    // The word is drawn at random, so the check is that it belongs to the list for the right-hand
    // word, not which one it is.
    const auto& words = rig.Root().rightWords;
    EXPECT_NE(std::find(words.begin(), words.end(), stored.versusOpNameRight), words.end());
    EXPECT_EQ(setup.rightOperationNameInput->text(), stored.versusOpNameRight);
    rig.Root().GoBackward();
    rig.Settle();
}

/// A transport that knows the other player of a co-op lobby, and sends nowhere.
struct PairedTransport : SteamNetworkManager {
    bool initialized() const override { return true; }
    // The id is the one the test below stores its campaign record under, which is how the campaign
    // finds the pair's record. The name is the one the reset popup shows.
    std::optional<SteamPlayerData> GetOtherPlayer() const override
    {
        return SteamPlayerData { "Bruno", vesko::test::kGuestId, 0.0f };
    }
};

TEST_F(MultiplayerScreensTest, TheCoOpSetUpShowsThePairsCampaignAndItsButtonsPauseResumeAndResetIt)
{
    UseLaunch(false);
    GameSettings& stored = App::sharedSettings();
    // Kept so that the settings get back the records they had, once the test has replaced and then
    // emptied the list.
    const auto keptRecords = stored.coopPairProgress;
    stored.coopPairProgress = { GameSettings::CoopProgress(vesko::test::kGuestId, 5, 4, false) };
    vesko::test::SharedLobby shared;
    vesko::test::TestLobby pairLobby { shared, vesko::test::kHostId };
    PairedTransport transport;
    // The campaign works on the transport, the lobby and the settings it is given here. The first
    // two are locals of this test while the phase belongs to the fixture and lives longer, so the
    // campaign is reset at the end of the test, before they go.
    phase.campaignManager = std::make_unique<CoopCampaignManager>(
        CoopCampaignManager::Context { transport, pairLobby, stored, [] {}, nullptr });
    auto& campaign = dynamic_cast<CoopCampaignManager&>(*phase.campaignManager);
    // Loaded before the set-up is shown, so the first step below finds the campaign already
    // running without a press.
    ASSERT_TRUE(campaign.LoadCampaignIfAvailable());
    MPGameSetup& setup = *rig.screens.multiplayerSetup;
    setup.Initialise(true);
    rig.Root().GoForward(setup);
    rig.Settle();

    // One state of the set-up: the press that leads to it and everything that should be visible
    // after it. The steps run in order on the same screen, each from the state the last one left.
    struct Shown {
        const char* what;
        std::function<void()> press;
        bool header;
        const char* subheader;
        bool pause, resume, reset;
        bool paused; ///< As the settings keep the record.
    };
    const char* running = "Can you stabilise the whole country together - region by region?";
    const char* plain = "Choose your Operation's icon, name and difficulty here.";
    const Shown steps[] = {
        { "the campaign running", [] {}, true, running, true, false, true, false },
        { "paused", [&] { rig.Press(*setup.pauseButton); }, false, plain, false, true, false, true },
        { "resumed", [&] { rig.Press(*setup.activateButton); }, true, running, true, false, true, false },
    };
    for (const Shown& step : steps) {
        SCOPED_TRACE(step.what);
        step.press();
        rig.Settle();
        EXPECT_EQ(setup.header->GetEntity().ActiveInHierarchy(), step.header);
        if (step.header) {
            EXPECT_EQ(setup.header->Text(), "CO-OP CAMPAIGN ACTIVE: STAGE 4") << "the shown stage 3, and one on";
        }
        EXPECT_EQ(setup.subheader->Text(), step.subheader);
        EXPECT_EQ(setup.pauseButton->GetEntity().ActiveInHierarchy(), step.pause);
        EXPECT_EQ(setup.activateButton->GetEntity().ActiveInHierarchy(), step.resume);
        EXPECT_EQ(setup.trashButton->GetEntity().ActiveInHierarchy(), step.reset);
        EXPECT_EQ(setup.coopProgressParent->GetEntity().ActiveInHierarchy(), step.header);
        // Pausing and resuming change the flag in the pair's record; the record itself stays, and
        // no second one is added.
        ASSERT_EQ(stored.coopPairProgress.size(), 1u);
        EXPECT_EQ(stored.coopPairProgress[0].isPaused, step.paused);
    }

    // Reset asks first: "Resume" keeps the campaign, "Reset" ends it and every campaign control goes.
    for (const char* answer : { "Resume", "Reset" }) {
        SCOPED_TRACE(answer);
        // The second round depends on the first: after "Resume" the campaign must still be
        // running, or there would be no popup to answer with "Reset".
        rig.Press(*setup.trashButton);
        rig.Settle();
        const std::vector<MenuPopup*> popups = rig.Popups();
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(MenusRig::Title(*popups[0]), "Resume progress?");
        EXPECT_EQ(MenusRig::Text(*popups[0]), "You and Bruno reached Stage 3");
        eng::Button* button = ButtonReading(*popups[0], answer);
        ASSERT_NE(button, nullptr);
        rig.Press(*button);
        rig.Settle();
    }
    // The record is removed from the settings, not just marked, and with it the set-up goes back
    // to its plain text.
    EXPECT_TRUE(stored.coopPairProgress.empty());
    EXPECT_FALSE(setup.header->GetEntity().ActiveInHierarchy());
    EXPECT_EQ(setup.subheader->Text(), plain);
    for (eng::Button* button : { setup.pauseButton.Get(), setup.activateButton.Get(), setup.trashButton.Get() })
        EXPECT_FALSE(button->GetEntity().ActiveInHierarchy());

    // The name's dice button shows a die, not a caption a player would take for help; the dice put a word of the
    // menus' list for this player's word (the host's left, the guest's right) in the field and lock it in.
    eng::Button& dice = *setup.operationNameRandomButton;
    const eng::Transform* die = dice.GetEntity().GetTransform().Find("Die");
    ASSERT_NE(die, nullptr);
    const eng::Image* picture = die->GetEntity().Get<eng::Image>();
    ASSERT_TRUE(picture != nullptr && picture->sprite);
    EXPECT_EQ(eng::Resources::PathOf(picture->sprite.get()), "sprites/hud/Dice");
    // Each child of the button is checked, as a caption could sit on any of them; a label may
    // exist, but it has to be empty.
    for (const eng::Transform* part : dice.GetEntity().GetTransform().Children()) {
        if (const eng::Label* caption = part->GetEntity().Get<eng::Label>()) {
            EXPECT_EQ(caption->Text(), "");
        }
    }
    // A reference into the settings, so that clearing the word here and putting it back later act
    // on the stored word itself.
    std::string& word = setup.leftName ? stored.multiplayerNameLeft : stored.multiplayerNameRight;
    const std::string keptWord = word;
    // Emptied first: a word left from before could already be in the list, and the check would
    // then pass without the dice doing a thing.
    word.clear();
    setup.GoRandomName();
    const auto& words = setup.leftName ? rig.Root().leftWords : rig.Root().rightWords;
    EXPECT_NE(std::find(words.begin(), words.end(), word), words.end());
    EXPECT_EQ(setup.operationNameInput->text(), word);
    word = keptWord;
    // The screen goes before the campaign it shows, and the campaign before the transport and
    // lobby it was built on.
    rig.Root().GoBackward();
    rig.Settle();
    phase.campaignManager.reset();
    stored.coopPairProgress = keptRecords;
}

TEST_F(MultiplayerScreensTest, TheLobbyScreensLetGoOfALobbyPhaseAndCampaignThatWentFirst)
{
    UseLaunch(false);
    vesko::test::SharedLobby shared;
    vesko::test::TestLobby pairLobby { shared, vesko::test::kHostId };
    PairedTransport transport;
    // A lobby phase of its own, which goes before the screens that listen to it, as the menus' session does when
    // the menus go.
    LobbyPhaseMenu ownMenu;
    ownMenu.launch = menu.launch;
    // It shares the fixture's lobby and network, so the lobby outlives this phase and its
    // listeners can still be counted and raised afterwards.
    auto ownPhase = std::make_unique<DoruvMultiplayerController>(ownMenu, lobby, network, App::sharedSettings());
    ownPhase->campaignManager = std::make_unique<CoopCampaignManager>(
        CoopCampaignManager::Context { transport, pairLobby, App::sharedSettings(), [] {}, nullptr });
    auto& root = dynamic_cast<DoRUV3d&>(rig.Root());
    // Set before the set-up is shown, so that the screen and its panel listen to this phase and
    // not to the fixture's.
    root.multiplayer = ownPhase.get();
    MPGameSetup& setup = *rig.screens.multiplayerSetup;
    setup.Initialise(true);
    rig.Root().GoForward(setup);
    rig.Settle();
    EXPECT_GT(ownPhase->animalChange.size(), 0u) << "the shown set-up listens to the lobby phase";
    // Taken while the set-up is shown, to compare with after it is gone. Other listeners may
    // remain then, which is why the later check asks for fewer and not for none.
    const size_t lobbyListeners = lobby.onLobbyUIUpdate.size();
    EXPECT_GT(lobbyListeners, 0u);
    // The root is pointed back at the fixture's phase first, so that it does not hold a pointer to
    // the one destroyed on the next line. The campaign manager goes together with the phase that
    // owns it.
    root.multiplayer = &phase;
    ownPhase.reset();
    // The screens and their top panel go after the lobby phase and its campaign; the lobby itself stays and is
    // left by them.
    eng::Destroy(setup.GetEntity());
    // The frames let the destruction run its course, including the screen's unsubscribing, which
    // has to cope with a phase that no longer exists.
    rig.Settle();
    EXPECT_LT(lobby.onLobbyUIUpdate.size(), lobbyListeners);
    // A listener left behind by the destroyed screen would be called now, on an object that is
    // gone.
    lobby.onLobbyUIUpdate.Raise();
    rig.Settle();
}

TEST_F(MultiplayerScreensTest, TheTopPanelShowsThePlayerAloneItsRankBadgeAdvisorsAndOperation)
{
    GameSettings& stored = App::sharedSettings();
    stored.storePersonaName = "Aino";
    stored.coop_rank = 7;
    // The co-op badge is the settings' own, not the furthest stage of a pair's record.
    stored.coop_level = 3;
    stored.coopPairProgress = { GameSettings::CoopProgress(42, 7, 7, false) };
    stored.versus_rank = 1850;
    stored.versus_win_count = 12;
    // Higher than the current rank of 1850, so that the statistics popup can be seen to use the
    // best rank and the panel the current one.
    stored.versus_best_rank = 3150;
    stored.versusOpNameLeft = "Iron";
    stored.versusOpNameRight = "Gate";
    // Eight advisors chosen: the six lowest ordinals fill the six slots.
    stored.multiplayerStaff.Clear();
    // Set out of order. Sorted they are 3, 5, 9, 12, 20, 25, 30 and 40, so 30 and 40 find no slot.
    for (int32_t ordinal : { 30, 3, 12, 5, 40, 9, 20, 25 })
        stored.multiplayerStaff.Set(ordinal, true);
    const std::vector<int32_t> shownStaff { 3, 5, 9, 12, 20, 25 };
    MPGameSetup& setup = *rig.screens.multiplayerSetup;

    struct Case {
        const char* lobby;
        bool versus;
        bool friends;
        const char* mode;
        std::string rank;
        std::string badge;
        bool statsButton;
    };
    const Case cases[] = {
        { "co-op quick match", false, false, "coop", "Rank 7", "3", false },
        { "competitive quick match", true, false, "vs", "Skill 1850",
            std::to_string(VersusManager::GetTierForRank(1850).badge), true },
        { "competitive game with a friend", true, true, "vs", "Skill 1850",
            std::to_string(VersusManager::GetTierForRank(1850).badge), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lobby);
        UseLaunch(c.versus);
        // Searching for a lobby stands for the quick match; a game with a friend starts
        // disconnected.
        network.SetNetworkState(c.friends ? SteamNetworkManager::NetworkState::Disconnected
                                          : SteamNetworkManager::NetworkState::SearchingForLobby);
        setup.Initialise(c.friends);
        rig.Root().GoForward(setup);
        rig.Settle();
        ASSERT_NE(setup.topPanel.Get(), nullptr);
        // Fetched anew in each case, after the set-up has been shown.
        LobbyTopPanel& panel = *setup.topPanel;
        EXPECT_EQ(panel.playerName->Text(), "Aino");
        EXPECT_EQ(panel.opponentName->Text(), "Searching for player...");
        for (eng::Entity* hidden :
            { &panel.opponentAnimal->GetEntity(), &panel.opponentRank->GetEntity(), &panel.opponentEgo->GetEntity() })
            EXPECT_FALSE(hidden->ActiveSelf());
        for (const eng::Handle<eng::PanelGroup>& texts : panel.operationTextGroups)
            EXPECT_FLOAT_EQ(texts->alpha, 0.0f) << "the operation's name waits for the other player";
        EXPECT_EQ(panel.modeSprite->GetState(), c.mode);
        EXPECT_EQ(panel.playerRank->Text(), c.rank);
        EXPECT_EQ(panel.playerEgoText->Text(), c.badge);
        // The badge is checked twice because its text and its picture's state are set apart, and
        // both are named by the same number.
        EXPECT_EQ(panel.playerEgo->GetState(), c.badge);
        EXPECT_EQ(panel.coopOperationParent->GetEntity().ActiveSelf(), !c.versus);
        EXPECT_EQ(panel.versusOperationParent->GetEntity().ActiveSelf(), c.versus);
        if (c.versus) {
            EXPECT_EQ(panel.versusLocalOperationName->Text(), "Iron\nGate") << "one word a line";
        }
        EXPECT_EQ(panel.localStatsButton->GetEntity().ActiveSelf(), c.statsButton);
        EXPECT_FALSE(panel.opponentStatsButton->GetEntity().ActiveSelf());
        // Collected in slot order and compared as a whole, so a wrong order, a gap or a repeated
        // advisor fails too.
        std::vector<int32_t> slots;
        for (const eng::Handle<LobbyStaffIcon>& slot : panel.playerStaffIcons) {
            ASSERT_NE(slot->shownStaff, nullptr);
            slots.push_back(slot->shownStaff->ordinal);
            EXPECT_TRUE(slot->staffImage->Enabled());
            EXPECT_FALSE(slot->plusIcon->GetEntity().ActiveSelf());
        }
        EXPECT_EQ(slots, shownStaff);
        for (const eng::Handle<LobbyStaffIcon>& slot : panel.opponentStaffIcons) {
            EXPECT_EQ(slot->shownStaff, nullptr);
            EXPECT_FALSE(slot->plusIcon->GetEntity().ActiveSelf()) << "only the player's own slots offer a plus";
        }
        // Of the three cases only the competitive quick match offers the statistics; their popup
        // is closed again before the screen is left, so that the next case starts without one.
        if (c.statsButton) {
            // The player's statistics, the best rank's league by the ranks' tiers.
            rig.Press(*panel.localStatsButton);
            rig.Settle();
            const std::vector<MenuPopup*> popups = rig.Popups();
            ASSERT_EQ(popups.size(), 1u);
            EXPECT_EQ(MenusRig::Title(*popups.front()), "Aino");
            EXPECT_EQ(popups.front()->description->Text(),
                "<b>Total Multiplayer VS Wins</b>\n12\n\n<b>Highest Difficulty League Achieved</b>\n"
                    + VersusManager::GetTierForRank(3150).GetIdent());
            popups.front()->Close();
            rig.Settle();
        }
        rig.Root().GoBackward();
        rig.Settle();
    }
    // Ends the search of the cases above, whose last state the rest of the test should not depend
    // on.
    network.SetNetworkState(SteamNetworkManager::NetworkState::Disconnected);

    // Without advisors every slot of the player offers the advisor screen.
    stored.multiplayerStaff.Clear();
    UseLaunch(false);
    setup.Initialise(true);
    rig.Root().GoForward(setup);
    rig.Settle();
    for (const eng::Handle<LobbyStaffIcon>& slot : setup.topPanel->playerStaffIcons) {
        EXPECT_TRUE(slot->plusIcon->GetEntity().ActiveSelf());
        EXPECT_FALSE(slot->staffImage->Enabled());
    }
    EXPECT_FALSE(setup.coopBar->GetEntity().ActiveSelf()) << "no partner, no pair's stages";
    // The slot is itself a button; the plus is just its picture, so the press goes to the slot's
    // entity.
    rig.Press(*setup.topPanel->playerStaffIcons.front()->GetEntity().Get<eng::Button>());
    rig.Settle();
    EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(rig.screens.advisors3d)) << "a plus leads to the advisors";
    // Two screens were entered, so it takes two steps back: from the advisors to the set-up, and
    // from there to the home.
    rig.Root().GoBackward();
    rig.Settle();
    rig.Root().GoBackward();
    rig.Settle();
}

TEST_F(MultiplayerScreensTest, TheCoOpBarShowsTheStagesWonAndBlinksTheNextOnce)
{
    CoopBar& bar = CoopBar::Build(rig.Root().GetTransform());
    // A pair's record with the difficulties given and everything else at its defaults, which is
    // all the bar is tested on.
    const auto record = [](std::vector<int32_t> difficulties) {
        GameSettings::CoopProgress progress;
        progress.difficulties = std::move(difficulties);
        return progress;
    };
    /// What a diamond shows: "" for no gem, else the gem's state; and whether the marker is up.
    const auto looks = [&bar] {
        std::vector<std::string> gems;
        for (const eng::Handle<CoopDiamond>& diamond : bar.diamonds)
            gems.push_back(diamond->GemShown() ? diamond->diamondState->GetState() : std::string());
        return gems;
    };
    // The record and the wins handed to the bar, the gem expected on each diamond, the index of
    // the current stage, and the opacity of its marker.
    struct Case {
        const char* what;
        std::vector<int32_t> difficulties;
        int32_t wins;
        std::vector<std::string> gems;
        int32_t current;
        float marker;
    };
    // The wins count is also the index of the next stage: three wins make diamond 3 current. It
    // has no gem yet, since its difficulty is -1, so its marker is up. With eight wins the last
    // diamond is current and has a gem already, so no marker. The third record has five entries
    // instead of nine and is ignored, so it expects the looks of the second case, which must run
    // just before it.
    const Case cases[] = {
        { "three stages won, the fourth next", { 1, 2, 0, -1, -1, -1, -1, -1, -1 }, 3,
            { "1", "2", "0", "", "", "", "", "", "" }, 3, 1.0f },
        { "the last stage, won before", { 0, 1, 2, 3, 0, 1, 2, 3, 2 }, 8,
            { "0", "1", "2", "3", "0", "1", "2", "3", "2" }, 8, 0.0f },
        { "a record of another length leaves the bar", { 3, 3, 3, 3, 3 }, 1,
            { "0", "1", "2", "3", "0", "1", "2", "3", "2" }, 8, 0.0f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bar.PopulateAndShow(record(c.difficulties), c.wins);
        EXPECT_TRUE(bar.GetEntity().ActiveSelf());
        EXPECT_EQ(looks(), c.gems);
        // Checks all the diamonds, so that the current mark has to leave the old stage when it
        // moves from 3 to 8.
        for (size_t i = 0; i < bar.diamonds.size(); ++i)
            EXPECT_EQ(bar.diamonds[i]->isCurrent, static_cast<int32_t>(i) == c.current) << i;
        EXPECT_FLOAT_EQ(bar.diamonds[static_cast<size_t>(c.current)]->MarkerAlpha(), c.marker);
    }
    // Still the second record's difficulty for this stage: the first had 2 there and the ignored
    // third had 3.
    EXPECT_EQ(bar.diamonds[1]->tooltip->tooltip_Text, Difficulty::ByName(1));

    // The current stage blinks once a second of the interface clock: the marker, or the last stage's gem.
    for (const bool last : { false, true }) {
        SCOPED_TRACE(last ? "gem" : "marker");
        // Filled in afresh for each round, which starts the blink with the marker or the gem
        // showing.
        bar.ChangePopulatedData(record(last ? cases[1].difficulties : cases[0].difficulties), last ? 8 : 3);
        CoopDiamond& current = *bar.diamonds[last ? 8u : 3u];
        // A diamond with a gem blinks the gem and one without blinks its marker, so what counts as
        // shown depends on the round.
        const auto shown = [&] { return last ? current.GemShown() : current.MarkerAlpha() == 1.0f; };
        EXPECT_TRUE(shown());
        rig.harness.Step(2);
        EXPECT_TRUE(shown()) << "not before the second is out";
        // One whole blink: first until it goes dark, then until it is back, each timed from its
        // own start.
        for (const bool next : { false, true }) {
            const double from = eng::Time::realtimeSinceStartup();
            // The limit of 240 frames makes a diamond that does not blink fail the test instead of
            // holding it up.
            ASSERT_TRUE(rig.harness.RunUntil([&] { return shown() == next; }, 240));
            // The tolerance covers the two frames already stepped before the first timing began,
            // and that a change is noticed at the end of a frame.
            EXPECT_NEAR(eng::Time::realtimeSinceStartup() - from, CoopDiamond::kFlashSeconds, 0.1);
        }
    }
    bar.Hide();
    EXPECT_FALSE(bar.GetEntity().ActiveSelf());
}

} // namespace
} // namespace korvun::game::test
