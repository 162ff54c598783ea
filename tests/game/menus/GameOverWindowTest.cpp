// The end-of-game window of a game started as the menus start one, headless on each layout: the game is brought to
// its end by the region's stability, and the window's cards are read as the player reads them.
#include "game/hud/GameOverWindow.h"
#include "game/hud/EndGameCard.h"
#include "game/hud/EndOfGameRecord.h"
#include "game/hud/EndStatsCard.h"
#include "game/hud/EndStatsCard3d.h"
#include "game/hud/SocialShareCard.h"
#include "game/hud/VersusSkillChangePanel.h"
#include "game/menus/DoRUV.h"
#include "game/menus/InGameInterface.h"
#include "game/menus/LevelLoader.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/ExitData.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/shell/LaunchNeighbours.h"
#include "game/app/shell/VeskoFoundationServices.h"
#include "game/app/tables/Constants.h"
#include "game/app/tables/Launcher.h"
#include "game/campaign/ScoreCard.h"
#include "game/matchrecords/lobby/Animal.h"
#include "game/tokens/Headquarter.h"
#include "game/tokens/WorldTokens.h"
#include "game/view/GameView.h"
#include "game/world/GlobalState.h"
#include "game/world/OpponentWorldInfo.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Rand.h"
#include "foundation/data/Locale.h"

#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/io/Folders.h"
#include "eng/io/Png.h"
#include "eng/test/Harness.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "tests/game/menus/MenuStartedGame.h"
#include "tests/support/PersistentTempFolder.h"
#include "tests/support/ScopedFoundationServices.h"
#include "tests/support/ScopedPackagedData.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

/// The text a card's label shows, or "<none>".
std::string Shown(const eng::Handle<eng::Label>& label)
{
    // The handle may be empty, in which case the placeholder makes the comparison fail with
    // readable text instead of dereferencing null.
    const eng::Label* text = label.Get();
    return text != nullptr ? text->Text() : "<none>";
}

// One way for a game to end and what the cards should then say. The title and the difficulty are
// matched whole, the message only by a part, since it also names the operation.
struct EndCase {
    const char* name;
    int32_t difficulty;
    bool win;
    const char* title;
    const char* messagePart;
    const char* difficultyShown;
    bool replayShown;
};

const EndCase kEnds[] = {
    { "a loss at Mega Brutal", 3, false, "Defeat", "ran out of Reputation in", "Mega Brutal", true },
    { "a win at Normal", 1, true, "Victory", "successfully stabilised the whole region in", "Normal", false },
};

// The layout is a template parameter, so phone and desktop share these steps. The base class
// depends on it, which is why inherited members are reached through this-> and the finders are
// called with the template keyword.
template <bool Desktop> class EndOfGameWindow : public MenuStartedGame<Desktop> {
protected:
    void TearDown() override
    {
        // The records the games left are not for the next test's menus.
        ExitData::TakeAll();
        MenuStartedGame<Desktop>::TearDown();
    }
    /// A FloodPlains game at the difficulty, started from the menus' launch, its headquarters standing in the
    /// map's own zone; none when the game screen did not come.
    WorldController* StartGame(int32_t difficulty)
    {
        auto launch = std::make_shared<LaunchData>(Launcher::FloodPlains());
        launch->difficulty = difficulty;
        return StartGame(launch);
    }
    // Does the work for both overloads. The returned world belongs to the scenes, so it is valid
    // only while that game is loaded; null means the world or its zone was not found.
    WorldController* StartGame(const std::shared_ptr<LaunchData>& launch)
    {
        DoRUV::StartGameWithLauncher(this->harness.GetScenes(), launch);
        // Runs up to 40 frames and stops early once the game screen exists, so a slow start passes
        // and a failed one still ends.
        for (int frame = 0; frame < 40 && this->harness.GetScenes().template FindOfType<GameView>() == nullptr; ++frame)
            this->harness.Step();
        this->harness.Step(4);
        WorldController* world = this->harness.GetScenes().template FindOfType<WorldController>();
        if (world == nullptr) return nullptr;
        ZoneController* zone = world->FindZone(Launcher::FloodPlains().nexus);
        if (zone == nullptr) return nullptr;
        // The headquarters is placed straight into the zone, in the stead of the player's first
        // move.
        world->tokens->SpawnToken(*zone, zone->position(), Headquarter::kTemplatePath, true);
        this->harness.Step();
        // The frame limit in PlayToTheEnd is counted at this speed, so a slower setting here could
        // make a game miss it.
        world->simulator->SetSpeedInterval(Simulator::GameSpeed::Uber);
        return world;
    }
    /// Ends the game, a win as the rules that end one early do (with its score card) and a loss by reputation,
    /// and plays on until the end-of-game window stands open.
    GameOverWindow* PlayToTheEnd(WorldController& world, bool win)
    {
        // Lets the game run a little before it is ended, so the values read for the score card
        // come from a simulation already under way.
        this->harness.Step(30);
        if (win)
            world.playerScoreCard = std::make_unique<ScoreCard>(
                true, world.ScoreCardValues(*world.simulation), 1, ScoreCard::CustomReason::None);
        // Looked up again after each frame, since the window may not exist yet; one that exists
        // but is not open does not count.
        GameOverWindow* window = nullptr;
        // For a loss the starting authority is pushed down before every step until the game is
        // marked as ended, not just once. The limit of 3000 frames turns a game that never ends
        // into a null result.
        for (int frame = 0; frame < 3000; ++frame) {
            // A loss by reputation: the operation's standing gone.
            if (!win && !world.gameEnded) world.simulation->starting_authority = -200.0f;
            this->harness.Step();
            window = this->harness.GetScenes().template FindOfType<GameOverWindow>();
            if (window != nullptr && window->IsOpen()) return window;
        }
        return nullptr;
    }
    void ExpectTheCards(const EndCase& c)
    {
        SCOPED_TRACE(c.name);
        // A quick save the win must remove.
        std::ofstream(eng::PersistentFolder() / Constants::QuickSaveFilename) << "old";
        // The stream above was a temporary, so the old save is written and closed before the game
        // starts.
        WorldController* world = StartGame(c.difficulty);
        ASSERT_NE(world, nullptr);
        GameOverWindow* window = PlayToTheEnd(*world, c.win);
        ASSERT_NE(window, nullptr) << "the window opens when the game has ended";
        ASSERT_NE(window->scoreCard(), nullptr);
        // Has to be read before the click on statistics below, which changes the layout's current
        // card.
        EXPECT_TRUE(window->layout->Current("end")) << "the result card comes first";
        const EndGameCard* end = this->harness.GetScenes().template FindOfType<EndGameCard>();
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(Shown(end->result), c.title);
        // rfind with position 0 can match only at the very start, so this tests for a prefix; the
        // whole message is printed if it fails.
        EXPECT_EQ(Shown(end->resultMessage).rfind("Operation ", 0), 0u) << Shown(end->resultMessage);
        EXPECT_NE(Shown(end->resultMessage).find(c.messagePart), std::string::npos) << Shown(end->resultMessage);

        EXPECT_EQ(Shown(end->resultMessage).find('{'), std::string::npos) << "every placeholder is filled";

        window->GoStatsClick();
        EXPECT_TRUE(window->layout->Current("stats"));
        const EndStatsCard* stats = this->harness.GetScenes().template FindOfType<EndStatsCard>();
        ASSERT_NE(stats, nullptr);
        EXPECT_EQ(Shown(stats->victoryText), c.win ? "VICTORY" : "DEFEAT");
        // The cast gives null for the phone's card, so the rank panel is looked at only on the
        // desktop, and only if its handle is set.
        if (const auto* desktop = dynamic_cast<const EndStatsCard3d*>(stats);
            desktop != nullptr && desktop->skillChangePanel.Get() != nullptr) {
            EXPECT_FALSE(desktop->skillChangePanel->GetEntity().ActiveInHierarchy()) << "a lone player has no rank";
        }
        EXPECT_EQ(Shown(stats->difficulty), c.difficultyShown);
        EXPECT_EQ(Shown(stats->difficultyTitle), "Difficulty");
        EXPECT_EQ(stats->replayButton->ActiveSelf(), c.replayShown);
        EXPECT_EQ(Shown(stats->score).rfind("Total Points: ", 0), 0u) << Shown(stats->score);
        // Built from the same card and world as the window, which keeps the record and the visible
        // cards from drifting apart.
        const EndOfGameRecord record = EndOfGameRecord::Of(*window->scoreCard(), *world);
        EXPECT_EQ(record.end.title, c.title) << "the headless record says what the card says";
        EXPECT_EQ(record.stats.difficulty, c.difficultyShown);
        // One comparison covers both endings: a win must have removed the file, a loss must have
        // left it.
        EXPECT_EQ(std::filesystem::exists(eng::PersistentFolder() / Constants::QuickSaveFilename), !c.win)
            << "a win deletes the quick save";
        // The menus find the result once in their queue.
        const std::vector<ExitData>& queued = ExitData::setup();
        // Counts just the records that carry a score card. The callers empty the queue before each
        // case, so one result means this game's own.
        const auto results = std::count_if(queued.begin(), queued.end(),
            [](const ExitData& queuedRecord) { return queuedRecord.scoreCard != nullptr; });
        EXPECT_EQ(results, 1);
        const auto result = std::find_if(queued.begin(), queued.end(),
            [](const ExitData& queuedRecord) { return queuedRecord.scoreCard != nullptr; });
        // Guards the dereference below; the count above is an EXPECT and would let the test run on
        // with no result found.
        ASSERT_NE(result, queued.end());
        EXPECT_EQ(result->scoreCard->gameWin, c.win);
    }
};

using PhoneEndOfGameWindow = EndOfGameWindow<false>;
using DesktopEndOfGameWindow = EndOfGameWindow<true>;

TEST_F(PhoneEndOfGameWindow, ALossAndAWinShowTheirResultAndStatisticsCards)
{
    // Both games run in one fixture, so the exit queue is emptied before each and the global state
    // reset after it; otherwise the win would start from what the loss left.
    for (const EndCase& c : kEnds) {
        ExitData::TakeAll();
        ExpectTheCards(c);
        // The next case starts a new game from the menus' launch.
        GlobalState::Reset();
    }
}

TEST_F(DesktopEndOfGameWindow, ALossAndAWinShowTheirResultAndStatisticsCards)
{
    for (const EndCase& c : kEnds) {
        ExitData::TakeAll();
        ExpectTheCards(c);
        // Clears the finished game's global state so that the next case starts from nothing.
        GlobalState::Reset();
    }
}

// The statistics card is opened once and then only stepped, while the other player's data and the
// booked rank change under it. The labels have to follow by themselves, without another click.
TEST_F(DesktopEndOfGameWindow, ACompetitiveGameSetsBothPlayersSideBySideAndTakesTheOthersEndStatisticsWhenTheyCome)
{
    using korvun::engine::Locale;
    auto launch = std::make_shared<LaunchData>(Launcher::FloodPlains());
    launch->difficulty = 1;
    launch->lobbyID = 42;
    MultiplayerMetadata match;
    match.versus = true;
    launch->multiplayerMetadata = match;
    launch->operationName = "Amber Falcon";
    // The rank of 1700 gives the tier expected below, and the 7 picks the avatar animal compared
    // further down.
    launch->opponentData = PlayerDetails { "Dawn Hopeful", 1700, -1, 7 };
    WorldController* world = StartGame(launch);
    ASSERT_NE(world, nullptr);
    // The other region as the match last reported it.
    OpponentWorldInfo other;
    other.multiplayerHQPlaced = true;
    other.opponentGameTurn = 77;
    other.coop_opponent_gov_supporter_perc = 0.42f;
    other.versus_average_zone_stability_progress = 0.31f;
    other.coopOpponentReputation = 88.0f;
    // The simulation keeps a plain pointer to this local object. Later changes to it are therefore
    // seen by the card, and the pointer has to be cleared before the object goes out of scope.
    world->simulation->opponentWorld = &other;
    GameOverWindow* window = PlayToTheEnd(*world, true);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->scoreCard(), nullptr);
    // A copy, because the world's card is changed further down while the player's own turns and
    // points are expected to stay as they were at the end.
    const ScoreCard card = *window->scoreCard();
    window->GoStatsClick();
    this->harness.Step(2);
    const EndStatsCard3d* stats = this->harness.GetScenes().template FindOfType<EndStatsCard3d>();
    ASSERT_NE(stats, nullptr);
    const std::string tier = "Normal - A"; // the tier of rank 1700
    // One row of the versus card. It holds a reference to the label's handle, so the same table
    // can be checked before and after the end statistics arrive.
    struct Seen {
        const char* what;
        const eng::Handle<eng::Label>& label;
        std::string before; ///< The other player's values as last reported, before its end statistics.
        std::string after; ///< Once they have come.
    };
    // Until they arrive the other side shows the last report, such as 77 turns and 42 percent
    // supporters, with "NA" for the points it lacks. Afterwards it shows 250 turns, 60 percent and
    // 1234 points. The names, the tier and the player's own values must not move.
    const Seen seen[] = {
        { "title", stats->operation, "VICTORY", "VICTORY" },
        { "own operation", stats->leftOperationName, "Amber Falcon", "Amber Falcon" },
        { "other operation", stats->rightOperationName, "Dawn Hopeful", "Dawn Hopeful" },
        { "other turns", stats->turns, "77", "250" },
        { "other supporters", stats->govSupporterPerc, Locale::Percent(0.42f, 0, false),
            Locale::Percent(0.6f, 0, false) },
        { "other stability", stats->stabilityPerc, Locale::Percent(0.31f, 0, false), Locale::Percent(0.4f, 0, false) },
        { "other reputation", stats->authority, "88", "55" },
        { "other tier", stats->difficulty, tier, tier },
        { "other points", stats->versusOpponentPointsText, "NA", Locale::Number(1234, false) },
        { "own turns", stats->versusTurnsText, Locale::Number(static_cast<int32_t>(card.gameturn), false),
            Locale::Number(static_cast<int32_t>(card.gameturn), false) },
        { "own points", stats->versusLocalPointsText, Locale::Number(static_cast<int32_t>(card.score), false),
            Locale::Number(static_cast<int32_t>(card.score), false) },
    };
    for (const Seen& row : seen)
        EXPECT_EQ(Shown(row.label), row.before) << row.what;
    EXPECT_TRUE(stats->versusParent->ActiveInHierarchy());
    EXPECT_TRUE(stats->operationNamesParent->ActiveInHierarchy());
    EXPECT_FALSE(stats->governorParent->ActiveSelf()) << "the single player's portraits make room";
    EXPECT_FALSE(stats->starContainer->ActiveSelf());
    EXPECT_FALSE(stats->peaceParent->ActiveSelf());
    // Still false at this point, which proves that the values read so far came from the running
    // reports.
    EXPECT_FALSE(stats->versusStatsPopulated);
    // Each side's avatar animal: the local player's from the settings, the other's as the lobby gave it.
    ASSERT_NE(stats->opponentAnimal->sprite, nullptr);
    // Compares the sprites themselves, so the picture must be the one loaded for that animal.
    EXPECT_EQ(stats->opponentAnimal->sprite, Animal::FindByIdent(7).LoadEndGameSprite());
    ASSERT_NE(stats->localAnimal->sprite, nullptr);
    EXPECT_EQ(
        stats->localAnimal->sprite, Animal::FindByIdent(App::sharedSettings().multiplayerAnimal).LoadEndGameSprite());

    // Every value that can change differs from the last report, so a label left behind shows up:
    // turns go from 77 to 250 and reputation from 88 to 55. The rank stays at 1700, hence the same
    // tier.
    other.versusEndStats = OpponentWorldInfo::VersusEndStats { 250.0f, 0.6f, 0.4f, 2, 55.0f, 1234.0f, 1700 };
    this->harness.Step(2);
    EXPECT_TRUE(stats->versusStatsPopulated);
    for (const Seen& row : seen)
        EXPECT_EQ(Shown(row.label), row.after) << row.what << ", after the other player's end statistics";

    // The skill panel says what the match did to the rank, as the match books it on the world's card and in the
    // stored rank, whenever that comes.
    ASSERT_NE(stats->skillChangePanel.Get(), nullptr);
    const VersusSkillChangePanel& skill = *stats->skillChangePanel;
    GameSettings& stored = App::sharedSettings();
    // The settings are shared by the whole program, so the stored rank and streak are remembered
    // here and put back once the table is done.
    const int32_t keptRank = stored.versus_rank;
    const int32_t keptStreak = stored.versus_win_streak;
    // One outcome as the match would book it: the change goes on the score card, while the rank
    // and streak in the settings are those after the match.
    struct Booked {
        const char* what;
        bool win;
        int32_t change;
        int32_t rankBefore;
        int32_t streak; ///< After the match.
        const char* subHeader;
        const char* changeShown;
        float arrow;
    };
    // A streak of 1 is not mentioned, 2 reads "Win Streak" and 5 adds the count. "True Skill"
    // appears for the wins at 1500 and 1600 but not at 1100, far below the opponent's 1700. A loss
    // shows neither, and a change of 0 still counts upwards as "+0".
    const Booked booked[] = {
        // 1500 is Normal C, two tiers below the other's Normal A.
        { "a first win", true, 65, 1500, 1, "Victory • True Skill", "+65", 1.0f },
        { "a second win", true, 80, 1500, 2, "Victory • Win Streak • True Skill", "+80", 1.0f },
        { "a streak won against a far tier", true, 90, 1100, 5, "Victory • Win Streak x5", "+90", 1.0f },
        { "a loss", false, -50, 1500, 0, "Defeat", "-50", -1.0f },
        { "nothing booked yet", true, 0, 1600, 0, "Victory • True Skill", "+0", 1.0f },
    };
    for (const Booked& b : booked) {
        SCOPED_TRACE(b.what);
        // Written to the world's own card, not to the copy taken earlier, because the panel has to
        // pick up what the match books there.
        world->playerScoreCard->gameWin = b.win;
        world->playerScoreCard->skillChange = b.change;
        // The stored rank already includes the change: the first win leaves 1500 + 65 = 1565, the
        // loss 1500 - 50 = 1450. Taking the change away again gives the rank before the match.
        stored.versus_rank = b.rankBefore + b.change;
        stored.versus_win_streak = b.streak;
        this->harness.Step(2);
        EXPECT_TRUE(skill.GetEntity().ActiveInHierarchy());
        EXPECT_EQ(Shown(skill.header), "SKILL");
        EXPECT_EQ(Shown(skill.subHeader), b.subHeader);
        EXPECT_EQ(Shown(skill.changeText), b.changeShown);
        // The arrow is turned by its vertical scale, 1 for up and -1 for down. Both are exact as
        // floats, so plain equality works.
        EXPECT_EQ(skill.changeArrow->GetEntity().GetTransform().LocalScale().y, b.arrow);
    }
    stored.versus_rank = keptRank;
    stored.versus_win_streak = keptStreak;
    // Must come before the function returns, since the object pointed to is a local and the game
    // is still loaded at tear-down.
    world->simulation->opponentWorld = nullptr;
}

TEST_F(PhoneEndOfGameWindow, TheShareCardComposesItsMessageAndLinkAndDrawsThePictureAsPng)
{
    WorldController* world = StartGame(1);
    ASSERT_NE(world, nullptr);
    // A fixed seed makes the drawn parts of the messages the same on each run.
    korvun::engine::Rand draws(5);
    struct ShareCase {
        float authority;
        const char* closing;
    };
    // The cases sit on the limits where the closing line changes. An authority of 61 is above the
    // top limit and 60 is not; 60 and 41 share a line; 11 and 10 fall on two sides of the lowest
    // limit.
    const ShareCase cases[] = {
        { 61.0f, "Next step - I'm running for President!" },
        { 60.0f, "Now someone is making a film about me!" },
        { 41.0f, "Now someone is making a film about me!" },
        { 16.0f, "Now someone is writing a book about me!" },
        { 11.0f, "Unfortunately, no one likes me" },
        { 10.0f, "Unfortunately, everyone hates me and I've been arrested!" },
    };
    for (const ShareCase& c : cases) {
        ScoreCard::EndValues values;
        values.authority = c.authority;
        const ScoreCard card(true, values, 0, ScoreCard::CustomReason::None);
        const std::string plain = SocialShareCard::GetEndGameMessage(card, world, false, draws);
        // Only the tail is compared, as the text before it varies. The message must be at least as
        // long as the closing line, or the unsigned subtraction would wrap and substr would throw.
        EXPECT_EQ(plain.substr(plain.size() - std::string(c.closing).size()), c.closing) << c.authority;
        const std::string tagged = SocialShareCard::GetEndGameMessage(card, world, true, draws);
        // Both calls use the same generator, one after the other, and the texts must still agree
        // up to the hashtag.
        EXPECT_EQ(tagged, plain + " #quellmark");
        EXPECT_EQ(plain.find("{operation}"), std::string::npos);
    }
    ScoreCard::EndValues values;
    values.difficulty = 1;
    const ScoreCard lost(false, values, 0, ScoreCard::CustomReason::None);
    const std::string url = SocialShareCard::GetShareUrl(lost, world, draws);
    EXPECT_NE(url.find("/quellmark/share/generic?title=Vesko&description="), std::string::npos) << url;
    EXPECT_NE(url.find("&region=floodplains"), std::string::npos) << "the map's ident in lower case: " << url;
    // The path of the link contains the same word, so the search includes the encoded space that
    // would follow it inside the message.
    EXPECT_EQ(url.find("quellmark%20"), std::string::npos) << "the link's message carries no hashtag";

    std::string failure;
    // An empty result means that nothing was written, and the reason is then in the string passed
    // in, which the assert prints.
    const std::optional<std::filesystem::path> picture = SocialShareCard::WriteSharePicture(lost, &failure);
    ASSERT_TRUE(picture) << failure;
    // Reading the file back shows that it is a PNG that can be decoded, not merely that a file
    // exists.
    const auto read = eng::ReadPng(*picture);
    ASSERT_FALSE(read.HasError()) << read.ErrorText();
    EXPECT_EQ(read.Value().width, SocialShareCard::kPictureWidth);
    EXPECT_EQ(read.Value().height, SocialShareCard::kPictureHeight);
}

// Needs no game or rig: the star states are worked out from the score card alone.
TEST(EndStatsCardStars, StarsFillByTheScoreOfTheirDifficulty)
{
    struct StarCase {
        int32_t difficulty;
        bool win;
        float score;
        // The expected states from the first star to the fifth. An unfilled star is named after
        // the result, so a win and a loss have different empty ones.
        std::array<const char*, 5> stars;
    };
    // Normal's maximum is 1200: thresholds 0, 480, 780, 1020 and 1200.
    const StarCase cases[] = {
        { 1, true, 800.0f, { "full", "full", "full", "winEmpty", "winEmpty" } },
        { 1, true, 480.0f, { "full", "full", "winEmpty", "winEmpty", "winEmpty" } },
        { 1, false, 5000.0f, { "loseEmpty", "loseEmpty", "loseEmpty", "loseEmpty", "loseEmpty" } },
        { 7, true, 20000.0f, { "full", "full", "full", "full", "full" } },
        { 0, true, 0.0f, { "full", "winEmpty", "winEmpty", "winEmpty", "winEmpty" } },
    };
    // At Normal, 800 passes 0, 480 and 780 but not 1020, which fills three stars. Exactly 480
    // fills two, so reaching a threshold is enough. A loss fills none even with 5000 points, and a
    // win with 0 points still gets the first star, whose threshold is 0.
    for (const StarCase& c : cases) {
        ScoreCard card(c.win, ScoreCard::EndValues {}, 0, ScoreCard::CustomReason::None);
        // Difficulty and score are set directly on the card, so the thresholds are tested without
        // playing for the points.
        card.difficulty = c.difficulty;
        card.score = c.score;
        const std::array<std::string, 5> shown = EndStatsCard::StarStates(card);
        for (size_t star = 0; star < shown.size(); ++star)
            EXPECT_EQ(shown[star], c.stars[star]) << "difficulty " << c.difficulty << ", score " << c.score;
    }
}

} // namespace
} // namespace korvun::game::test
