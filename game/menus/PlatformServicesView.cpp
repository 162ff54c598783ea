/*
 * Fetches leaderboard scores or achievements from the platform services and turns them into the
 * text of one scrolling popup. For leaderboards, a request goes out for each map with a high-score
 * identifier; the answers collect in a shared BoardsGathered, and the last one starts a lookup of
 * the players' names, after which the popup opens. Achievements take a single request. Service
 * callbacks move to the main thread before they touch the gathered state or open the popup, while
 * the text builders work on data handed to them and ask the services nothing.
 */
#include "game/menus/PlatformServicesView.h"

#include "game/app/progress/Achievement.h"
#include "game/app/shell/VeskoUtils.h"
#include "game/app/tables/Launcher.h"
#include "game/windows/MenuPopup.h"

#include "foundation/data/Locale.h"

#include <cmath>
#include <memory>
#include <set>

namespace korvun::game {

namespace {

using korvun::engine::Locale;
using platform::GameServices;

std::string NameOfAchievement(const std::string& playIdent)
{
    // An achievement that the game's table does not know is still listed, under its raw platform
    // id.
    const Achievement* achievement = Achievement::FindByPlatformId(playIdent);
    return achievement != nullptr ? Locale::Text(achievement->displayName) : playIdent;
}

void OpenServicesPopup(GameServices::View view, const std::string& text)
{
    MenuPopup::ShowScroll(nullptr, PlatformServicesView::Title(view), text, Locale::Text("Close"), "", {}, {});
}

/// The boards' answers as they come in; the last one asks for the players' names and opens the popup.
struct BoardsGathered {
    std::vector<PlatformServicesView::BoardShown> boards;
    // Compared with boards.size() to find the last answer. It is raised only in main-thread tasks,
    // so a plain counter does without a lock.
    size_t answered = 0;
};

void AskForThePlayersAndOpen(const std::shared_ptr<GameServices>& services, std::shared_ptr<BoardsGathered> gathered)
{
    std::vector<std::string> players;
    // The set drops repeated players while the vector keeps the order of first sight: boards
    // listing A, B and then B, C ask for A, B, C.
    std::set<std::string> asked;
    for (const PlatformServicesView::BoardShown& board : gathered->boards)
        if (board.scores)
            for (const GameServices::BoardScore& score : *board.scores)
                if (asked.insert(score.userId).second) players.push_back(score.userId);
    // The request goes out even when no board has a score, because the popup opens from its
    // callback. The captured pointer keeps the boards alive until then.
    services->LoadUsers(players, [gathered](std::vector<GameServices::UserProfile> profiles) {
        VeskoUtils::RunOnMainThread([gathered, profiles = std::move(profiles)] {
            OpenServicesPopup(
                GameServices::View::Leaderboards, PlatformServicesView::BoardsText(gathered->boards, profiles));
        });
    });
}

void ShowBoards(const std::shared_ptr<GameServices>& services)
{
    auto gathered = std::make_shared<BoardsGathered>();
    std::vector<std::string> idents;
    for (const Launcher* map : Launcher::All())
        if (map != nullptr && !map->HighScoreIdent().empty()) {
            // The two lists grow together, so an index into idents names the same map's entry in
            // boards.
            gathered->boards.push_back({ Locale::Text(map->region_name), std::nullopt });
            idents.push_back(map->HighScoreIdent());
        }
    // Without a request no answer would ever arrive to open the popup, so it opens here with the
    // text for an empty list.
    if (idents.empty()) {
        OpenServicesPopup(GameServices::View::Leaderboards, PlatformServicesView::BoardsText({}, {}));
        return;
    }
    // The boards are all in place before the first request, so even an answer that comes at once
    // is counted against the full number.
    for (size_t index = 0; index < idents.size(); ++index)
        services->LoadScores(idents[index], PlatformServicesView::kScoresShown,
            [services, gathered, index](std::optional<std::vector<GameServices::BoardScore>> scores) {
                VeskoUtils::RunOnMainThread([services, gathered, index, scores = std::move(scores)] {
                    gathered->boards[index].scores = scores;
                    // A board that gave no data counts as answered too, so it cannot hold up the
                    // popup. With three maps, the third answer makes 3 == 3, in whatever order
                    // they came.
                    if (++gathered->answered == gathered->boards.size()) AskForThePlayersAndOpen(services, gathered);
                });
            });
}

} // namespace

std::string PlatformServicesView::Title(GameServices::View view)
{
    return view == GameServices::View::Achievements ? Locale::Text("Achievements") : Locale::Text("Leaderboards");
}

void PlatformServicesView::Show(GameServices::View view)
{
    const std::shared_ptr<GameServices> services = GameServices::Shared();
    services->ShowView(view);
    if (view == GameServices::View::Leaderboards) {
        ShowBoards(services);
        return;
    }
    services->LoadAchievements([](std::optional<std::vector<GameServices::PlatformAchievement>> achievements) {
        VeskoUtils::RunOnMainThread([achievements = std::move(achievements)] {
            OpenServicesPopup(GameServices::View::Achievements, PlatformServicesView::AchievementsText(achievements));
        });
    });
}

std::string PlatformServicesView::BoardsText(
    const std::vector<BoardShown>& boards, const std::vector<GameServices::UserProfile>& players)
{
    if (boards.empty()) return Locale::Text("No leaderboards");
    // A profile with an empty name is passed over, so the player appears by id rather than as a
    // blank.
    const auto nameOf = [&players](const std::string& id) {
        for (const GameServices::UserProfile& player : players)
            if (player.id == id && !player.userName.empty()) return player.userName;
        return id;
    };
    std::string text;
    for (const BoardShown& board : boards) {
        if (!text.empty()) text += "\n\n";
        text += "<b>" + board.mapName + "</b>";
        // A board the services hold no data for has no scores yet as far as the player can tell.
        if (!board.scores || board.scores->empty()) {
            text += "\n" + Locale::Text("No scores yet");
            continue;
        }
        int32_t place = 0;
        for (const GameServices::BoardScore& score : *board.scores) {
            // The limit is applied here as well as in the request, since the caller may hand in
            // longer lists. The place rises as a line is written, so the lines run from 1 to at
            // most 10.
            if (place == kScoresShown) break;
            text += "\n" + std::to_string(++place) + ". " + nameOf(score.userId) + "  "
                + Locale::Number(score.value, false);
        }
    }
    return text;
}

std::string PlatformServicesView::AchievementsText(
    const std::optional<std::vector<GameServices::PlatformAchievement>>& achievements)
{
    // A failed load and an empty list get different texts, so the player is not told there are no
    // achievements when they could not be read.
    if (!achievements) return Locale::Text("The achievements could not be loaded");
    if (achievements->empty()) return Locale::Text("No achievements yet");
    std::string text;
    for (const GameServices::PlatformAchievement& achievement : *achievements) {
        if (!text.empty()) text += "\n";
        text += NameOfAchievement(achievement.id) + "  ";
        // Rounding down keeps an unfinished achievement from reaching 100% by rounding: 99.7 shows
        // as 99%.
        text += achievement.completed
            ? Locale::Text("Completed")
            : std::to_string(static_cast<int32_t>(std::floor(achievement.percentCompleted))) + "%";
    }
    return text;
}

} // namespace korvun::game
