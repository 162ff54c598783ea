// The player's record screens after two finished games, headless on each layout: two FloodPlains games started as
// the menus start one and played past the length a high score needs, one won and one lost; then the menus, where
// the statistics, the high scores and the achievements are read as the player reads them and checked against
// the games' score cards. The high scores survive a restart of the menus, which reads the settings file again.
#include "game/hud/GameOverWindow.h"
#include "game/menus/DoRUV.h"
#include "game/menus/FrontEnd.h"
#include "game/menus/ImageStatElement.h"
#include "game/menus/ListHighScoreItem.h"
#include "game/menus/ListStatItem.h"
#include "game/menus/MenuAchievements.h"
#include "game/menus/MenuEndGame3d.h"
#include "game/menus/MenuHighScore.h"
#include "game/menus/MenuHighScore3d.h"
#include "game/menus/MenuHighScoreStats3d.h"
#include "game/menus/MenuPreloader3d.h"

#include "game/app/platform/ScoreBoardSync.h"
#include "game/app/progress/Achievement.h"
#include "game/app/settings/CloudSettings.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/ExitData.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Staff.h"
#include "game/campaign/ScoreCard.h"
#include "game/tokens/Headquarter.h"
#include "game/tokens/WorldTokens.h"
#include "game/view/GameView.h"
#include "game/windows/MenuPopup.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"

#include "platform/CloudKeyValueStore.h"
#include "platform/DesktopStore.h"
#include "platform/GameServices.h"
#include "tests/game/app/platform/NativeCloudTestAccess.h"
#include "tests/platform/DesktopStoreTestAccess.h"

#include "foundation/data/FileStreamStrategy.h"
#include "foundation/data/Locale.h"

#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/io/Files.h"
#include "eng/io/Folders.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "foundation/view/StateSprite.h"
#include "game/view/ToolTip.h"
#include "tests/game/menus/MenuStartedGame.h"
#include "tests/game/menus/MenusRig.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

std::string Shown(const eng::Handle<eng::Label>& label)
{
    const eng::Label* text = label.Get();
    return text != nullptr ? text->Text() : "<none>";
}

/// What a finished game left: its card's result and score.
struct FinishedGame {
    // These defaults are also what Play returns when it gives up: a loss with score 0 and no
    // turns.
    bool win = false;
    float score = 0.0f;
    int32_t turns = 0; ///< Turns the clock stepped through.
};

// Desktop picks the layout, both for the base fixture and for BuildFrontEnd. Because the base
// class depends on this parameter, its members are reached through this->, and the templated scene
// lookups need the word template before their name.
template <bool Desktop> class RecordScreens : public MenuStartedGame<Desktop> {
protected:
    // The base fixture is set up first, because the cloud store below takes its path from
    // eng::PersistentFolder(). A new GameServices is installed for each test, so ViewsShown()
    // counts from zero; the phone test relies on that when it expects exactly 1 and then 2 views.
    void SetUp() override
    {
        MenuStartedGame<Desktop>::SetUp();
        platform::GameServices::InstallShared(std::make_shared<platform::GameServices>());
        // The cloud of this test's own data folder: what other tests synced must not count here.
        NativeCloudTestAccess::Reset();
        NativeCloud::SetStore(
            std::make_shared<platform::LocalCloudKeyValueStore>(eng::PersistentFolder() / "cloud_store.json"));
        // The desktop store of this test's own data folder.
        platform::DesktopStoreTestAccess::SetShared(nullptr);
    }
    // The shared store, the exit data and the services are dropped before the base fixture is torn
    // down, so nothing a test put in these process-wide places is left for the next one.
    void TearDown() override
    {
        platform::DesktopStoreTestAccess::SetShared(nullptr);
        ExitData::TakeAll();
        platform::GameServices::InstallShared(nullptr);
        MenuStartedGame<Desktop>::TearDown();
    }

    /// A FloodPlains game at that difficulty, played at the fastest speed past the turns a high score needs and
    /// then ended: a win as the rules that end one early do, a loss by reputation.
    FinishedGame Play(int32_t difficulty, bool win)
    {
        // The steps depend on their order: the launch is started, the view awaited, the
        // headquarter placed, the speed raised, the clock moved, and then the end is brought
        // about. If the world or its nexus zone is not found, a default FinishedGame comes back at
        // once.
        auto launch = std::make_shared<LaunchData>(Launcher::FloodPlains());
        launch->difficulty = difficulty;
        // Counted as the preloader counts a start.
        MenuPreloader3d::TelemetryThatIsCopyPastedFrom2d(*launch, App::sharedSettings());
        DoRUV::StartGameWithLauncher(this->harness.GetScenes(), launch);
        // The wait stops as soon as a GameView exists and gives up after 40 frames. The four
        // frames after it let the new scene run a little before the world is looked up.
        for (int frame = 0; frame < 40 && this->harness.GetScenes().template FindOfType<GameView>() == nullptr; ++frame)
            this->harness.Step();
        this->harness.Step(4);
        WorldController* world = this->harness.GetScenes().template FindOfType<WorldController>();
        if (world == nullptr) return {};
        ZoneController* zone = world->FindZone(Launcher::FloodPlains().nexus);
        if (zone == nullptr) return {};
        // Nobody places the first token in a headless game, so the test puts the headquarter on
        // the launcher's nexus zone itself and steps one frame before it raises the speed.
        world->tokens->SpawnToken(*zone, zone->position(), Headquarter::kTemplatePath, true);
        this->harness.Step();
        world->simulator->SetSpeedInterval(Simulator::GameSpeed::Uber);
        this->harness.Step(30);
        // The clock moves on past the length a high score needs; the turns played so far are the ones counted.
        const int32_t stepped = Simulator::gameturn();
        // The jump to 90 must not count as played turns, so the result adds the turns stepped
        // before it to those after it. If the clock had stepped 12 turns here and the card closes
        // at turn 95, the game reports 12 + 95 - 90 = 17.
        Simulator::SetGameturn(90);
        this->harness.Step(2);
        // A win is made by handing the world a finished card. Its values are gathered after the
        // clock was moved, so they describe a game already long enough for a high score. A loss
        // gets no card here and is brought about in the loop below.
        if (win)
            world->playerScoreCard = std::make_unique<ScoreCard>(
                true, world->ScoreCardValues(*world->simulation), 1, ScoreCard::CustomReason::None);
        // The limit of 3000 frames turns a game that does not end into a failed test instead of an
        // endless one.
        for (int frame = 0; frame < 3000; ++frame) {
            // The authority is pushed down again before each step, so the loss comes even if a
            // step changes the value. Once gameEnded is set the world is left alone while its
            // window opens.
            if (!win && !world->gameEnded) world->simulation->starting_authority = -200.0f;
            this->harness.Step();
            // The window may exist before it is open or has its card, so all three are checked
            // before the result is read. The result comes from the window's card, the one the
            // player is shown.
            GameOverWindow* window = this->harness.GetScenes().template FindOfType<GameOverWindow>();
            if (window != nullptr && window->IsOpen() && window->scoreCard() != nullptr)
                return { window->scoreCard()->gameWin, window->scoreCard()->score,
                    stepped + static_cast<int32_t>(window->scoreCard()->gameturn) - 90 };
        }
        // The ASSERT macros return without a value and cannot be used in a function that returns
        // one, so the failure is added by hand and an empty result follows.
        ADD_FAILURE() << "the end-of-game window did not open";
        return {};
    }

    /// The two games, then the menus as the game loads them after one.
    void PlayTwoGamesAndOpenTheMenus()
    {
        // The win comes first and the loss second, so games[0] is meant to be the won one. The
        // global state is reset after each game, and what the games left in ExitData is taken and
        // thrown away before the menus are built.
        games.push_back(Play(1, true));
        GlobalState::Reset();
        games.push_back(Play(3, false));
        GlobalState::Reset();
        ExitData::TakeAll();
        OpenMenus();
    }
    void OpenMenus()
    {
        // The builder runs on each load of the scene and overwrites screens. Pointers and
        // references taken from screens before a restart belong to the old menus, so code that
        // runs after one has to read screens again.
        this->harness.GetScenes().RegisterBuilder("Menus",
            [this](eng::Scene& scene) { screens = BuildFrontEnd(scene, Desktop, App::SharedPlayerSettings()); });
        this->harness.GetScenes().Load("Menus");
        this->harness.Step(30);
    }
    void GoTo(MenuScreen& screen)
    {
        screens.root->GoForwardWithSound(screen);
        this->harness.Step(30);
    }
    /// The rows in view now, by data index.
    template <class Row> std::vector<Row*> ShownRows()
    {
        std::vector<Row*> rows;
        // The scene may also hold row objects that show nothing at the moment. Those are inactive
        // or have a negative data index, and they are left out.
        for (Row* row : this->harness.GetScenes().template FindAllOfType<Row>())
            if (row->active && row->dataIndex >= 0) rows.push_back(row);
        // The scene's search promises no order, and the tests compare rows by position, so they
        // are put in the order of the list's data.
        std::sort(rows.begin(), rows.end(), [](const Row* a, const Row* b) { return a->dataIndex < b->dataIndex; });
        return rows;
    }
    // The expected number is counted from the score cards and not written as a constant, so the
    // statistics are compared with what the games really reported.
    int32_t Wins() const
    {
        return static_cast<int32_t>(std::count_if(games.begin(), games.end(), [](const auto& g) { return g.win; }));
    }
    /// Closes the menus and their settings as a quit does, and starts them again from the settings file.
    void Restart()
    {
        // The settings file may still be being written in the background. Without this wait the
        // menus could read the file before the last high score is in it. With another kind of file
        // strategy the cast gives null and there is nothing to wait for.
        if (auto* file = dynamic_cast<korvun::engine::FileStreamStrategy*>(App::sharedSettings().fileStrategy.get()))
            file->WaitForBackgroundWrite();
        // The settings in memory must be forgotten before the menus are built again; otherwise the
        // new menus would show the old object and the file would not be tested at all.
        App::ForgetSharedSettings();
        OpenMenus();
    }

    std::vector<FinishedGame> games;
    FrontEndScreens screens;
};

using PhoneRecordScreens = RecordScreens<false>;
using DesktopRecordScreens = RecordScreens<true>;

// The checks run from the local table to the global one, the platform's leaderboards and the
// achievements, and end with the restart. The restart comes last because it replaces the settings
// and the screens the earlier steps work on.
TEST_F(PhoneRecordScreens, HighScoresAndAchievementsShowTheFinishedGamesAndTheHighScoresSurviveARestart)
{
    PlayTwoGamesAndOpenTheMenus();
    ASSERT_EQ(games.size(), 2u);
    ASSERT_NE(screens.progress, nullptr);
    // The local table: both games, the higher score first, each on its map under the operation's name.
    std::vector<FinishedGame> best = games;
    // The games are stored in the order they were played, while the table goes by score. Sorting a
    // copy keeps the test independent of which of the two games scored more.
    std::sort(best.begin(), best.end(), [](const auto& a, const auto& b) { return a.score > b.score; });
    // The lambda finds its own way from the progress screen, so it works on the first menus and on
    // the restarted ones. A failed ASSERT in it ends the lambda and not the test, and the trace
    // text tells which of the two calls failed.
    auto expectLocalRows = [&](const char* when) {
        SCOPED_TRACE(when);
        GoTo(*screens.progress);
        screens.progress->GoHighScores();
        this->harness.Step(30);
        ASSERT_FALSE(screens.highScores->globalTab);
        const std::vector<ListHighScoreItem*> rows = ShownRows<ListHighScoreItem>();
        ASSERT_EQ(rows.size(), best.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(Shown(rows[i]->score), HighScoreText(best[i].score)) << "row " << i;
            EXPECT_EQ(Shown(rows[i]->map), korvun::engine::Locale::Text(Launcher::FloodPlains().region_name));
            // Play gives its launches no operation name, so the test can only ask that the row
            // shows some text.
            EXPECT_FALSE(Shown(rows[i]->operationname).empty());
        }
        EXPECT_FALSE(screens.highScores->nothingToShowText->ActiveSelf());
    };
    expectLocalRows("after the two games");

    // The global table: the stand-in's boards are empty, so the player is told no score could be loaded.
    screens.highScores->OnGlobal();
    this->harness.Step(5);
    // An empty answer must end the loading state just as a full one would, or the screen would go
    // on waiting.
    EXPECT_FALSE(screens.highScores->loadingScores);
    EXPECT_TRUE(ShownRows<ListHighScoreItem>().empty());
    EXPECT_TRUE(screens.highScores->nothingToShowText->ActiveSelf());
    // The popup is found by its title among those still open, and it is closed here so that it
    // does not stay over the screens used next.
    bool told = false;
    for (MenuPopup* popup : this->harness.GetScenes().template FindAllOfType<MenuPopup>())
        if (!popup->IsClosed() && popup->title && popup->title->Text() == "Score Load Error") {
            told = true;
            popup->Close();
        }
    EXPECT_TRUE(told);
    // The platform's own leaderboards, in the stand-in's popup: a board the services hold lists its players by
    // name, best first; a board without data says so.
    const auto popupText = [this](const std::string& title) -> std::optional<std::string> {
        this->harness.Step(3);
        // No open popup with that title gives no value, while a popup without a description gives
        // an empty text, so a caller can tell the two apart. Reading closes the popup, which means
        // it can be read once.
        std::optional<std::string> text;
        for (MenuPopup* popup : this->harness.GetScenes().template FindAllOfType<MenuPopup>())
            if (!popup->IsClosed() && popup->title && popup->title->Text() == title) {
                text = popup->description ? popup->description->Text() : "";
                popup->Close();
            }
        return text;
    };
    const std::shared_ptr<platform::GameServices> platformServices = platform::GameServices::Shared();
    // Two players are on the board but only p-7 gets a profile. The expected text therefore shows
    // both cases: "1. Mara" by the profile's name and "2. p-2" by the bare id.
    platformServices->SetBoard(Launcher::FloodPlains().HighScoreIdent(), { { "p-7", 91'000 }, { "p-2", 48'500 } });
    platformServices->SetProfile({ "p-7", "Mara" });
    screens.highScores->GoGameCenterLeaderBoard();
    const std::optional<std::string> boards = popupText("Leaderboards");
    ASSERT_TRUE(boards.has_value()) << "the platform's leaderboards are shown";
    const std::string floodPlains = "<b>" + korvun::engine::Locale::Text(Launcher::FloodPlains().region_name) + "</b>";
    ASSERT_NE(boards->find(floodPlains), std::string::npos) << *boards;
    const std::string firstRows = floodPlains + "\n1. Mara  "
        + korvun::engine::Locale::Number(int64_t { 91'000 }, false) + "\n2. p-2  "
        + korvun::engine::Locale::Number(int64_t { 48'500 }, false) + "\n";
    EXPECT_NE(boards->find(firstRows), std::string::npos) << *boards;
    EXPECT_NE(boards->find("No scores yet"), std::string::npos) << "the other maps' boards hold nothing";
    // The count covers the whole test so far, so it also shows that opening the global tab did not
    // bring up a platform view.
    EXPECT_EQ(platformServices->ViewsShown().size(), 1u);
    screens.highScores->OnLocal();
    this->harness.Step(5);

    // The achievements: the completed tab lists exactly the single-player achievements the settings record.
    screens.root->GoBackwardWithSound();
    this->harness.Step(30);
    screens.progress->GoAchievements();
    this->harness.Step(30);
    const GameSettings& settings = App::sharedSettings();
    std::vector<std::string> completed;
    std::vector<std::string> open;
    // Both lists keep the table's order, which the comparisons below rely on. Multiplayer
    // achievements go into neither, and the settings' record is looked up by ordinal.
    for (const Achievement* achievement : Achievement::GetAll())
        if (!achievement->multiplayer)
            (settings.progress.completedAchievements.Get(achievement->ordinalValue) ? completed : open)
                .push_back(korvun::engine::Locale::Text(achievement->displayName));
    auto tabRows = [&] {
        std::vector<std::string> names;
        for (ListAchievementItem* row : ShownRows<ListAchievementItem>())
            names.push_back(Shown(row->ident));
        return names;
    };
    EXPECT_TRUE(screens.achievements->completed);
    const std::vector<std::string> shownCompleted = tabRows();
    // With both ends given, std::equal also compares the lengths, so a missing or an extra row
    // fails as well as a wrong name.
    EXPECT_TRUE(std::equal(shownCompleted.begin(), shownCompleted.end(), completed.begin(), completed.end()));
    // The two games may complete an achievement or none, so the empty message is tied to the
    // recorded list and not expected to be either shown or hidden.
    EXPECT_EQ(screens.achievements->nothingToShowText->ActiveSelf(), completed.empty());
    screens.achievements->OnIncomplete();
    this->harness.Step(3);
    const std::vector<std::string> shownOpen = tabRows();
    ASSERT_FALSE(shownOpen.empty());
    // The list of open achievements can be longer than the view, so the expected range is cut to
    // the number of rows shown. If 8 rows are in view, the first 8 names are compared.
    EXPECT_TRUE(std::equal(
        shownOpen.begin(), shownOpen.end(), open.begin(), open.begin() + static_cast<std::ptrdiff_t>(shownOpen.size())))
        << "the rows in view are the first open achievements in table order";
    // The platform's own view is asked for (the stand-in's player signs in first) and its popup lists what the
    // services were told, by the achievements' names: one done, one under way.
    platformServices->ReportProgress(Achievement::ancient_temple().playIdent, 100, {});
    // A progress of 100 is shown as "Completed" and 40 as "40%". The text is compared whole, so a
    // third achievement or a line break at the end would fail it.
    platformServices->ReportProgress(Achievement::juice_factory().playIdent, 40, {});
    screens.achievements->GoGameCenterAchievements();
    EXPECT_EQ(platformServices->ViewsShown().size(), 2u);
    const std::optional<std::string> achieved = popupText("Achievements");
    ASSERT_TRUE(achieved.has_value()) << "the platform's achievements are shown";
    EXPECT_EQ(*achieved,
        korvun::engine::Locale::Text(Achievement::ancient_temple().displayName) + "  Completed\n"
            + korvun::engine::Locale::Text(Achievement::juice_factory().displayName) + "  40%");

    // From here on the settings reference taken above must not be used, since the object behind it
    // is forgotten. The rows are compared with the score cards once more, so both scores must have
    // come back from the file.
    Restart();
    expectLocalRows("after a restart");
}

// The desktop screen is read in three stages that use the same two games: the value rows, the row
// of the map, and the leaderboards fed by the store file. The menus are not rebuilt here, so
// references to their parts stay usable throughout.
TEST_F(DesktopRecordScreens, TheStatisticsPanelAndTheMapsLeaderboardShowTheFinishedGames)
{
    PlayTwoGamesAndOpenTheMenus();
    ASSERT_EQ(games.size(), 2u);
    ASSERT_NE(screens.highScores3d, nullptr);
    GoTo(*screens.highScores3d);
    MenuHighScoreStats3d& stats = *screens.highScores3d->stats;
    EXPECT_TRUE(screens.highScores3d->statsParent->ActiveSelf());
    // Map rows derive from ListStatItem and would be found too, so they are left out, as are rows
    // without a parent and rows of another kind. The values are kept by title, because their
    // position changes with scrolling.
    auto valuesShown = [&] {
        std::map<std::string, std::string> values;
        for (ListStatItem* row : ShownRows<ListStatItem>())
            if (dynamic_cast<ListStatItemMap*>(row) == nullptr && row->GetEntity().GetTransform().Parent()
                && row->cachedType == StatBundle::Type::Standard)
                values[Shown(row->statTitle)] = Shown(row->statValue);
        return values;
    };
    // The list gives rows only to what is in view, so it is read at two scroll positions and the
    // results are merged. A title seen at both keeps the later value.
    stats.list->SetNormalizedScrollPosition(0.5f);
    this->harness.Step(3);
    std::map<std::string, std::string> values = valuesShown();
    stats.list->SetNormalizedScrollPosition(0.0f);
    this->harness.Step(3);
    for (const auto& [title, value] : valuesShown())
        values[title] = value;
    // Indexing a std::map with a missing title would add an empty value, so the title is checked
    // first to tell a row that was not in view from a wrong number.
    ASSERT_TRUE(values.count("Games Won")) << "the value rows are in view";
    EXPECT_EQ(values["Games Won"], korvun::engine::Locale::Number(Wins(), false));
    int32_t turns = 0;
    for (const FinishedGame& game : games)
        turns += game.turns;
    ASSERT_TRUE(values.count("Total Turns Played"));
    std::string digits = values["Total Turns Played"];
    // std::stoi stops at the first character that is not a digit: "1,234" would be read as 1. With
    // the commas removed it is read as 1234. An empty text would make it throw, hence the check
    // before the conversion.
    digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());
    ASSERT_FALSE(digits.empty());
    // This is a lower bound with two turns of slack. If the games report 20 and 25 turns, a total
    // of 43 or more passes.
    EXPECT_GE(std::stoi(digits), turns - 2) << "every turn of both games is counted: " << values["Total Turns Played"];

    // The map view: FloodPlains' row opens on its own rows, both games played and one won.
    stats.ShowMap();
    this->harness.Step(3);
    // The row is looked up by its title on each call, and null means that it is not in view.
    // Toggling redraws the list, so a pointer kept from before may no longer stand for this map.
    auto floodRow = [&]() -> ListStatItemMap* {
        for (ListStatItemMap* row : ShownRows<ListStatItemMap>())
            if (Shown(row->statTitle) == korvun::engine::Locale::Text(Launcher::FloodPlains().region_name)) return row;
        return nullptr;
    };
    ASSERT_NE(floodRow(), nullptr);
    floodRow()->Toggle();
    this->harness.Step(3);
    // The list was drawn again: the row is found again, shown open.
    ListStatItemMap* flood = floodRow();
    ASSERT_NE(flood, nullptr);
    EXPECT_TRUE(flood->isExpanded());
    std::map<std::string, std::string> mapValues;
    for (ListStatItem* row : flood->InnerRows())
        mapValues[Shown(row->statTitle)] = Shown(row->statValue);
    EXPECT_EQ(mapValues["Games Played"], korvun::engine::Locale::Number(static_cast<int32_t>(games.size()), false));
    EXPECT_EQ(mapValues["Games Won"], korvun::engine::Locale::Number(Wins(), false));
    EXPECT_GT(stats.GetCellViewSize(*stats.list, flood->dataIndex), ListStatItemMap::kClosedHeight)
        << "the opened row reports its opened height";

    // The leaderboards panel: both games were posted to FloodPlains' board in the store file, which keeps the
    // player's better score; its rows show it ranked among another player's.
    const std::filesystem::path storeFile = platform::DesktopStore::Shared().File();
    auto storedBoard = [&] {
        eng::IoValue<std::string> text = eng::ReadFileText(storeFile);
        // Exceptions are turned off for the parse, so a broken file gives a value that is not an
        // object. That case, a file that cannot be read and a missing board all end as an empty
        // array, and the size check below reports them.
        const nlohmann::json json = nlohmann::json::parse(text.HasError() ? "{}" : text.Value(), nullptr, false);
        const std::string board = Launcher::FloodPlains().HighScoreIdent();
        // The keys must be checked before they are used: json is const, and indexing a const
        // object with a key it lacks is undefined behaviour.
        return json.is_object() && json.contains("leaderboards") && json["leaderboards"].contains(board)
            ? json["leaderboards"][board]["entries"]
            : nlohmann::json::array();
    };
    const nlohmann::json posted = storedBoard();
    ASSERT_EQ(posted.size(), 1u) << "one entry per player on " << storeFile;
    const float best = std::max(games[0].score, games[1].score);
    EXPECT_EQ(posted[0]["score"].get<int32_t>(), static_cast<int32_t>(std::trunc(best)));
    // The board keeps whole numbers, cut and not rounded. With a best score of 1234.9 the player's
    // entry is 1234 and the rival's 1734, so the rival ranks first whatever the games scored.
    const int32_t rival = static_cast<int32_t>(best) + 500;
    ASSERT_FALSE(platform::DesktopStore::Shared()
                     .AddEntries(Launcher::FloodPlains().HighScoreIdent(), { { 4242, 0, rival, {} } })
                     .HasError());
    MenuHighScore3d& scores = *screens.highScores3d;
    scores.SwapToLeaderBoards();
    this->harness.Step(6);
    EXPECT_TRUE(scores.leaderboardsParent->ActiveSelf());
    EXPECT_FALSE(scores.statsParent->ActiveSelf());
    EXPECT_EQ(scores.currentTab(), MenuHighScore3d::Tab::Main);
    std::vector<std::vector<std::string>> rows;
    for (ListHighScoreItem3d* row : ShownRows<ListHighScoreItem3d>())
        rows.push_back({ Shown(row->rank), Shown(row->user), Shown(row->score) });
    // The player's own entry reads "You" and the other is named after its id. Comparing the whole
    // table checks the number of rows, their order and their ranks together.
    const std::vector<std::vector<std::string>> expected {
        { "1", korvun::engine::Locale::Text("Player {0}", "4242"), korvun::engine::Locale::Number(rival, false) },
        { "2", korvun::engine::Locale::Text("You"),
            korvun::engine::Locale::Number(static_cast<int32_t>(std::trunc(best)), false) },
    };
    EXPECT_EQ(rows, expected);
    EXPECT_FALSE(scores.governorHeader->GetEntity().ActiveSelf()) << "a map's board keeps no governor";

    // Boards with nothing posted, or none at the store, show an empty list.
    struct EmptyTab {
        const char* name;
        // A lambda without captures converts to a plain function pointer, so each case can make
        // its own call, even one with an argument.
        void (*show)(MenuHighScore3d&);
    };
    const EmptyTab empty[] = {
        { "campaign", [](MenuHighScore3d& s) { s.ShowCampaignTab(); } },
        { "speed run", [](MenuHighScore3d& s) { s.ShowSpeedrunTab(); } },
        { "challenge", [](MenuHighScore3d& s) { s.ShowChallengeTab(); } },
        { "versus", [](MenuHighScore3d& s) { s.ShowMultiplayerTab(false); } },
    };
    // The main tab showed two rows just before, so the first case also proves that the rows of the
    // tab left behind are cleared.
    for (const EmptyTab& tab : empty) {
        tab.show(scores);
        this->harness.Step(4);
        EXPECT_EQ(scores.list->NumberOfCells(), 0) << tab.name;
        EXPECT_EQ(Shown(scores.results), korvun::engine::Locale::Text("No scores")) << tab.name;
    }
}

TEST(StatisticsRows, GridRowsAreWholeLinesOfCellsAndAKindWithoutAHeightHasNone)
{
    struct Case {
        size_t count;
        float cell;
        float columns;
        float height;
    };
    // The height is the number of lines, rounded up, times the cell size. Nine cells in 4 columns
    // need 3 lines, 3 x 100 = 300; eight fill exactly 2, giving 200; ten cells of 58 in 9 columns
    // need 2, giving 116. No cells give no height.
    for (const Case& c : { Case { 9, 100, 4, 300 }, Case { 0, 100, 4, 0 }, Case { 8, 100, 4, 200 },
             Case { 1, 58, 9, 58 }, Case { 10, 58, 9, 116 } })
        EXPECT_FLOAT_EQ(GridHeight(c.count, c.cell, c.columns), c.height) << c.count << " in " << c.columns;
    const StatBundle plain("Untold", StatBundle::Type::Standard);
    EXPECT_EQ(plain.value(), "") << "a row without a value function shows an empty value";
    EXPECT_FLOAT_EQ(plain.GetCellViewSize(), 0.0f);
}

/// A new player's desktop statistics: the menus on a fresh data folder, the high-score screen open.
TEST(StatisticsRows, ANewPlayerSeesZerosUndiscoveredPerksNoCampaignShieldsAndEveryMapUnwon)
{
    MenusRig rig(true);
    ASSERT_NE(rig.screens.highScores3d, nullptr);
    rig.Root().GoForwardWithSound(*rig.screens.highScores3d);
    rig.Settle();
    MenuHighScoreStats3d& stats = *rig.screens.highScores3d->stats;
    // Unlike ShownRows this leaves the rows unsorted, since the checks below do not depend on
    // their order.
    auto shown = [&rig] {
        std::vector<ListStatItem*> rows;
        for (ListStatItem* row : rig.harness.GetScenes().FindAllOfType<ListStatItem>())
            if (row->active && row->dataIndex >= 0) rows.push_back(row);
        return rows;
    };
    // The flag guards against an empty pass: if no value row were in view, the loop would check
    // nothing and still succeed. sawGovernors does the same for the campaign rows.
    bool sawValue = false;
    for (ListStatItem* row : shown())
        if (row->cachedType == StatBundle::Type::Standard && Shown(row->statTitle) != "Total Money Spent") {
            // No advisor was ever hired, so none is a favourite.
            EXPECT_EQ(Shown(row->statValue), Shown(row->statTitle) == "Favourite Staff" ? "None" : "0")
                << Shown(row->statTitle);
            sawValue = true;
        }
    EXPECT_TRUE(sawValue);

    stats.ShowCampaign();
    rig.harness.Step(3);
    bool sawGovernors = false;
    for (ListStatItem* row : shown()) {
        for (eng::Entity* tile : row->GridEntries()) {
            // A grid can hold different kinds of tile, so each one is asked for its component, and
            // a tile without it is passed over.
            if (auto* perk = tile->Get<ImageStatElementPerk>()) {
                EXPECT_EQ(perk->tooltip->tooltip_Text, "Undiscovered");
                EXPECT_FALSE(perk->image->GetEntity().ActiveSelf()) << "an undiscovered perk shows its empty tile";
            }
            if (auto* governor = tile->Get<ImageStatElementGov>()) {
                sawGovernors = true;
                EXPECT_FALSE(governor->topCornerImage->GetEntity().ActiveSelf())
                    << "a campaign row's governor never shows a shield";
            }
        }
    }
    EXPECT_TRUE(sawGovernors);

    stats.ShowMap();
    rig.harness.Step(3);
    std::vector<ListStatItemMap*> maps;
    for (ListStatItemMap* row : rig.harness.GetScenes().FindAllOfType<ListStatItemMap>())
        if (row->active && row->dataIndex >= 0) maps.push_back(row);
    ASSERT_FALSE(maps.empty());
    for (ListStatItemMap* row : maps)
        for (const auto& shield : row->shields)
            EXPECT_EQ(shield->GetState(), "off") << Shown(row->statTitle);
    // One map row open at a time: opening a second closes the first.
    ASSERT_GE(maps.size(), 2u);
    // The title is copied before the toggle, because the redraw may give the row objects to other
    // maps. The second row is then searched for anew by a title that differs from this one.
    const std::string first = Shown(maps[0]->statTitle);
    maps[0]->Toggle();
    rig.harness.Step(3);
    ListStatItemMap* second = nullptr;
    for (ListStatItemMap* row : rig.harness.GetScenes().FindAllOfType<ListStatItemMap>())
        if (row->active && row->dataIndex >= 0 && Shown(row->statTitle) != first) second = row;
    ASSERT_NE(second, nullptr);
    second->Toggle();
    rig.harness.Step(3);
    int32_t open = 0;
    // The open rows are counted in the list's data and not among the rows on screen, where an
    // opened row could have moved out of view.
    for (const auto& row : stats.mapStats)
        if (auto* map = dynamic_cast<MapStatBundle*>(row.get()); map != nullptr && map->expanded) ++open;
    EXPECT_EQ(open, 1);
}

struct EndScreenCase {
    const char* name;
    bool win;
    int32_t difficulty;
    float score;
    float reputation;
    bool cheats;
    // One state per star, read by the screen's star index, so a case must list at least as many as
    // the screen has.
    std::vector<const char*> stars;
    // Null leaves the difficulty's label unchecked for that case.
    const char* difficultyShown;
    const char* messagePart;
};

TEST(DesktopEndGameScreen, ItSumsUpTheGameItIsGiven)
{
    // A win at Normal with 780 fills three stars, one with 20000 fills all five, and even a score
    // of 0 keeps one. A loss has no full star, though its score is 99999. The wins at reputation
    // 60, 11 and 10 expect three different messages.
    const EndScreenCase cases[] = {
        { "a win at Normal exactly on the third star", true, 1, 780, 60, false,
            { "full", "full", "full", "winEmpty", "winEmpty" }, "Normal", "Now someone is making a film about me!" },
        { "a loss whatever its score", false, 3, 99999, 80, false,
            { "loseEmpty", "loseEmpty", "loseEmpty", "loseEmpty", "loseEmpty" }, "Mega Brutal",
            "failed to defeat the Insurgency" },
        { "a difficulty past the table counts as the last", true, 7, 20000, 10, false,
            { "full", "full", "full", "full", "full" }, nullptr, "everyone hates me and I've been arrested!" },
        { "game modifiers", true, 0, 0, 11, true, { "full", "winEmpty", "winEmpty", "winEmpty", "winEmpty" },
            "Cheats active", "Unfortunately, no one likes me" },
    };
    MenusRig rig(true);
    ASSERT_NE(rig.screens.endGame3d, nullptr);
    MenuEndGame3d& screen = *rig.screens.endGame3d;
    // Before Init the screen has no card, and both texts must say so instead of failing. These
    // checks have to stay ahead of the loop, which gives it one.
    EXPECT_EQ(screen.GetEndGameMessage(false), "SCORECARD ERROR");
    EXPECT_EQ(screen.GetShareUrl(), "Error");
    rig.Root().GoForward(screen);
    rig.Settle();
    EXPECT_TRUE(screen.playbackControls->ActiveSelf()) << "the ways on show once the screen stands";
    // One screen takes all the cases in turn, so Init must also overwrite what the last game left,
    // such as its stars, its replay button and its advisors' icons.
    for (const EndScreenCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto launch = std::make_shared<LaunchData>(Launcher::FloodPlains());
        // Seven advisors for six icons: the first six in table order show.
        const std::vector<const Staff*> roster = Staff::All();
        // The advisors are taken from the end of the table backwards: with 20 in it, indices 19
        // down to 13. The second condition keeps the index in range should the table be shorter
        // than seven.
        for (size_t i = 0; i < 7 && i < roster.size(); ++i)
            launch->staff.Set(roster[roster.size() - 1 - i]->GetOrdinal(), true);
        ScoreCard::EndValues values;
        values.difficulty = c.difficulty;
        values.authority = c.reputation;
        values.gameturn = 120;
        values.cheats = c.cheats;
        auto card = std::make_shared<ScoreCard>(c.win, values, 0, ScoreCard::CustomReason::None);
        // The score is set after the card is built, replacing the one it had, so the stars are
        // tested at an exact number.
        card->score = c.score;
        screen.Init(launch, card);
        for (size_t i = 0; i < screen.stars.size(); ++i)
            EXPECT_EQ(screen.stars[i]->GetState(), c.stars[i]) << "star " << i;
        if (c.difficultyShown != nullptr) {
            EXPECT_EQ(Shown(screen.difficulty), c.difficultyShown);
        }
        EXPECT_EQ(screen.replayButton->ActiveSelf(), !c.win) << "only a loss may be played again";
        EXPECT_EQ(Shown(screen.turns), "120");
        EXPECT_NE(Shown(screen.socialDescription).find(c.messagePart), std::string::npos)
            << Shown(screen.socialDescription);
        // Each call draws a loss's line anew, so one message is read whole.
        const std::string tagged = screen.GetEndGameMessage(true);
        // The tag with its leading space is 11 characters long, so it must start 11 before the
        // end: it comes last in the message.
        EXPECT_EQ(tagged.rfind(" #quellmark"), tagged.size() - 11) << tagged;
        EXPECT_NE(screen.GetShareUrl().find("/quellmark/share/generic?title=Vesko&description="), std::string::npos);
        EXPECT_NE(screen.GetShareUrl().find("&region=floodplains"), std::string::npos);
        size_t shown = 0;
        // An icon's tile is its parent, and that is what is shown or hidden, so the parent's state
        // is counted.
        for (const auto& icon : screen.staffIcons)
            if (icon->GetEntity().GetTransform().Parent()->GetEntity().ActiveSelf()) ++shown;
        EXPECT_EQ(shown, std::min<size_t>(6, screen.staffIcons.size()));
    }
}

} // namespace
} // namespace korvun::game::test
