// What a finished game leaves behind: lifetime statistics, per-map and per-governor records, analytics, high
// scores, achievements, an advisor reward and the progression's next maps and governors.

#include "game/app/Achievement.h"
#include "game/app/AchievementController.h"
#include "game/app/Analytics.h"
#include "game/app/App.h"
#include "game/app/CloudSettings.h"
#include "game/app/Constants.h"
#include "game/app/GameSettings.h"
#include "game/app/LaunchData.h"
#include "game/app/Launcher.h"
#include "game/app/Partner.h"
#include "game/app/Staff.h"
#include "game/app/UnlockManager.h"
#include "game/campaign/ScoreCard.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "customscenarios/Scenario.h"
#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/core/Reservoir.h"
#include "foundation/data/Locale.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;

namespace {

constexpr int32_t kNormal = 1;
constexpr int32_t kBrutal = 2;

/// The banner of a game without an interface: it only keeps its state, so unlocks queue as in the window.
class StateOnlyAchievementBanner : public IAchievementBanner {
public:
    bool IsShown() const override { return m_shown; }
    void SetShown(bool shown) override { m_shown = shown; }
    void SetText(std::string text) override { m_text = std::move(text); }
    void Play(std::string_view) override { }

private:
    bool m_shown = false;
    std::string m_text;
};

std::string WinOrLoss(bool win, const char* won, const char* lost)
{
    return win ? won : lost;
}

/// Rounds to the nearest integer, halves to even.
int32_t RoundHalfEven(float value)
{
    return static_cast<int32_t>(std::nearbyint(value));
}

bool AllStandardMaps(const std::function<bool(const Launcher&)>& test)
{
    for (const Launcher* map : Launcher::All())
        if (map->contentTier == ContentTier::Standard && !test(*map)) return false;
    return true;
}

} // namespace

bool WorldController::CanUnlock() const
{
    if (launchdata->cheats.FirstTrueBit() >= 0 || launchdata->isChallengeCampaign()) return false;
    return !IsTutorialActive() && launchdata->scenario == nullptr;
}

AchievementController& WorldController::Achievements()
{
    if (!m_achievements) {
        m_achievement_banner = std::make_unique<StateOnlyAchievementBanner>();
        m_achievements = std::make_unique<AchievementController>(App::sharedSettings(), nullptr, *m_achievement_banner);
        m_achievements->SetGame(launchdata.get());
    }
    return *m_achievements;
}

void WorldController::TryAchievement(bool condition, std::string_view ident, GameResults& out)
{
    if (!condition) return;
    const Achievement* achievement = Achievement::Find(ident);
    if (achievement == nullptr) {
        Log::Warning("No achievement '{0}' to unlock.", ident);
        return;
    }
    GameSettings& settings = App::sharedSettings();
    const bool had = settings.progress.completedAchievements.Get(achievement->ordinalValue);
    Achievements().Unlock(*achievement);
    if (!had && settings.progress.completedAchievements.Get(achievement->ordinalValue))
        out.achievements.push_back(std::string(ident));
}

void WorldController::DoUnlocks(const ScoreCard& card)
{
    GameResults out;
    out.win = card.gameWin;
    out.difficulty = card.difficulty;
    out.score = card.score;
    out.gameturn = static_cast<int32_t>(card.gameturn);
    try {
        DoBaseUnlocks(card, out);
        DoMapChainUnlocks(card, out);
    } catch (const std::exception& e) {
        Log::Error("DoUnlocks() exception: {0}", e.what());
    }
    results = std::move(out);
}

void WorldController::DoBaseUnlocks(const ScoreCard& card, GameResults& out)
{
    const LaunchData& launch = *launchdata;
    GameSettings& settings = App::sharedSettings();
    CloudSettings& cloud = settings.cloud;
    const Launcher& map = launch.meta != nullptr ? *launch.meta : Launcher::Default();
    const Partner& governor = partner != nullptr ? *partner : Partner::Default();
    const bool cheats = launch.cheats.FirstTrueBit() >= 0;

    if (launch.scenario != nullptr && card.gameWin) {
        using Official = com::korvunworks::foundation::MetaVariables::OfficialScenario;
        const Official official = launch.scenario->meta.officialScenario;
        if (official == Official::None || cheats) return;
        settings.UpdateScenarioProgress(static_cast<int32_t>(official), launch.difficulty);
        return;
    }
    if (card.gameWin && (launch.isChallengeCampaign() || CanUnlock())) {
        cloud.games_won += 1;
        governor.SetGamesWon(governor.gamesWon() + 1);
        Session::games_won += 1;
    }
    if (cheats) {
        Log::Info("DoUnlocks() cheats enabled");
        // Game modifiers keep no table of best difficulties yet, so each one on is reported missing.
        if (launch.cheats.NumItems() == 1 && card.gameWin)
            Log::Error("Could not find instance for cheat at dynbitset index {0}", launch.cheats.FirstTrueBit());
        for (const int32_t index : launch.cheats.Members()) {
            const std::string texts[] = { WinOrLoss(card.gameWin, "win", "loss"), std::to_string(index) };
            Analytics::Kibana("cheats", texts);
        }
        if (auto saved = settings.Save(); saved.HasError()) Log::Warning("Settings not saved: {0}", saved.ErrorText());
        return;
    }
    if (!CanUnlock() && !launch.isChallengeCampaign()) return;
    out.recorded = true;

    const std::string texts[] = { map.ident, governor.ident,
        settings.progress.completedTutorialModes.Contains(static_cast<int32_t>(TutorialMode::Civilian))
            ? "tutorial_civilian"
            : "",
        settings.progress.completedTutorialModes.Contains(static_cast<int32_t>(TutorialMode::Military))
            ? "tutorial_military"
            : "",
        launch.staff.FirstTrueBit() >= 0 ? "has-staff" : "no-staff",
        std::to_string(static_cast<int32_t>(launch.GetGameMode(true))) };
    const int32_t numbers[] = { Simulator::gameturn(), RoundHalfEven(card.score), card.difficulty };
    Analytics::Kibana(card.gameWin ? "gamewon" : "gamelost", texts, numbers);
    for (const int32_t ordinal : launch.staff.Members()) {
        const Staff* advisor = Staff::FindByOrdinal(ordinal);
        const std::string staff_texts[] = { WinOrLoss(card.gameWin, "gamewon", "gamelost"),
            advisor != nullptr ? advisor->name : std::to_string(ordinal) };
        Analytics::Kibana("staff", staff_texts);
    }

    if (launch.challenge != nullptr) {
        const std::string challenge_texts[]
            = { map.ident, governor.ident, std::to_string(card.difficulty), simulation->opname };
        const int32_t challenge_numbers[]
            = { launch.challenge->seed, static_cast<int32_t>(card.score), launch.challenge->isCompleted ? 1 : 0 };
        Analytics::Kibana(card.gameWin ? "challenge_win" : "challenge_lost", challenge_texts, challenge_numbers);
    } else if (!launch.isCampaign() && launch.scenario == nullptr) {
        if (card.gameturn > static_cast<float>(korvun::engine::Rand::Int(80, 85))) {
            const HighScoreEntry entry(Locale::Text("{operation_noquote}"), map.ident, card.score,
                Partner::GetPartnerLeaderboardID(governor.ident));
            settings.progress.AddHighScore(entry);
            App::UploadScore(entry, map.HighScoreIdent());
        }
    }

    if (card.gameWin) {
        Log::Info("DoUnlocks() win");
        if (!launch.isChallengeCampaign()) {
            if (launch.isArcade) {
                map.SetHighestCompletedDifficultyArcadeSimulation(
                    std::max(map.highestCompletedDifficultyArcadeSimulation(), card.difficulty));
                governor.SetHighestCompletedDifficultyArcadeSimulation(
                    std::max(governor.highestCompletedDifficultyArcadeSimulation(), card.difficulty));
            } else {
                map.SetHighestCompletedDifficultyRealisticSimulation(
                    std::max(map.highestCompletedDifficultyRealisticSimulation(), card.difficulty));
                governor.SetHighestCompletedDifficultyRealisticSimulation(
                    std::max(governor.highestCompletedDifficultyRealisticSimulation(), card.difficulty));
            }
            if (card.difficulty == kNormal && !IsTutorialActive() && launch.gauntlet == nullptr) {
                const int32_t turns = std::max(0, static_cast<int32_t>(card.gameturn));
                map.SetBestSpeedrun(map.bestSpeedrun() < 0 ? turns : std::min(map.bestSpeedrun(), turns));
                const int32_t best = governor.GetBestSpeedrunForLevel(map);
                governor.SetBestSpeedrunForLevel(map, best < 0 ? turns : std::min(best, turns));
            }
            if (launch.isArcade)
                governor.SetHighestArcadeForLevel(
                    map, std::max(governor.GetHighestArcadeForLevel(map), card.difficulty));
            else
                governor.SetHighestRealisticForLevel(
                    map, std::max(governor.GetHighestRealisticForLevel(map), card.difficulty));
        }
        DoWinAchievements(card, out);
    } else {
        Log::Info("DoUnlocks() lost");
        cloud.games_lost += 1;
        Session::games_lost += 1;
        if (!launch.isChallengeCampaign()) map.SetGamesLost(map.gamesLost() + 1);
        governor.SetGamesLost(governor.gamesLost() + 1);
        TryAchievement(true, "first_lose", out);
        TryAchievement(simulation->eruption_hq_gamble == 1, "roll_the_dice", out);
    }
    if (auto saved = settings.Save(); saved.HasError()) Log::Warning("Settings not saved: {0}", saved.ErrorText());
}

void WorldController::DoWinAchievements(const ScoreCard& card, GameResults& out)
{
    const LaunchData& launch = *launchdata;
    const Launcher& map = launch.meta != nullptr ? *launch.meta : Launcher::Default();
    const Partner& governor = partner != nullptr ? *partner : Partner::Default();
    const WorldSimulation& region = *simulation;

    int32_t lowest_map = 1000;
    int32_t lowest_governor = 1000;
    bool every_governor_won = true;
    for (const Launcher* each : Launcher::All()) {
        if (each->contentTier != ContentTier::Standard) continue;
        lowest_map = std::min(lowest_map, each->highestCompletedDifficultyAnySimulation());
        for (const Partner* someone : Partner::All())
            if (someone->contentTier == ContentTier::Standard)
                lowest_governor = std::min(lowest_governor, someone->GetHighestRealisticForLevel(*each));
    }
    for (const Partner* someone : Partner::All())
        if (someone->contentTier == ContentTier::Standard && someone->highestCompletedDifficultyAnySimulation() < 0)
            every_governor_won = false;
    TryAchievement(every_governor_won, "all_governors", out);
    TryAchievement(lowest_map >= 0, "all_maps", out);
    TryAchievement(lowest_map >= 0 && lowest_governor >= 0, "casual_win", out);
    TryAchievement(lowest_map >= 1 && lowest_governor >= 1, "normal_win", out);
    TryAchievement(lowest_map >= 2 && lowest_governor >= 2, "brutal_win", out);
    TryAchievement(true, "first_win", out);

    const bool brutal = card.difficulty >= kBrutal;
    const auto on = [&map](const Launcher& which) { return &map == &which; };
    TryAchievement(on(Launcher::Asadabad()), "caves", out);
    TryAchievement(on(Launcher::Asadabad()) && brutal, "caves_brutal", out);
    TryAchievement(&governor == &Partner::TankCommander(), "tanks", out);
    TryAchievement(&governor == &Partner::TankCommander() && brutal, "tanks_brutal", out);
    TryAchievement(region.authority() > 100.0f, "reputation_high", out);
    TryAchievement(!region.peace_complete, "no_peace_win", out);
    TryAchievement(region.total_nat_soldiers == 0, "no_national_soldiers", out);
    TryAchievement(region.num_forts == 0, "foreign_power", out);
    const korvun::engine::VeskoDate date
        = simulator != nullptr ? simulator->GetDate() : korvun::engine::VeskoDate(0, 0, 0);
    TryAchievement(date.month == 4 && date.year == 2012, "calendar_win", out);
    TryAchievement(on(Launcher::AzureDam()), "azure_were", out);
    TryAchievement(on(Launcher::AzureDam()) && brutal, "azure_like_it", out);
    TryAchievement(on(Launcher::OpiumTrail()), "drug_control", out);
    TryAchievement(on(Launcher::OpiumTrail()) && brutal, "drug_enforcement", out);
    TryAchievement(on(Launcher::BlackGold()), "slick_win", out);
    TryAchievement(on(Launcher::BlackGold()) && brutal, "black_gold", out);

    bool first_completion = false;
    if (launch.challenge != nullptr) {
        const int32_t difficulty = launch.challenge->difficulty;
        TryAchievement(difficulty != kBrutal, "challenge_normal_win", out);
        TryAchievement(difficulty == kBrutal, "challenge_brutal_win", out);
        ChallengeSettings& challenges = App::sharedSettings().challengeSettings;
        CloudSettings& cloud = App::sharedSettings().cloud;
        int32_t& last = difficulty == kBrutal ? challenges.lastCompletedBrutalChallengeSeed
                                              : challenges.lastCompletedNormalChallengeSeed;
        if (last != launch.challenge->seed) {
            last = launch.challenge->seed;
            (difficulty == kBrutal ? cloud.challenges_won_brutal : cloud.challenges_won_normal) += 1;
            first_completion = true;
        }
        TryAchievement(cloud.challenges_won_brutal + cloud.challenges_won_normal >= 10, "challenge_ten_wins", out);
    }

    const auto count_above_brutal = [](auto all) {
        return std::count_if(all.begin(), all.end(),
            [](const auto* each) { return each->highestCompletedDifficultyAnySimulation() > kBrutal; });
    };
    TryAchievement(count_above_brutal(Partner::All()) > 6, "hell_is_for_heroes", out);
    TryAchievement(count_above_brutal(Launcher::All()) > 6, "seventh_heaven", out);
    TryAchievement(launch.difficulty > kBrutal, "much_harder_than_it_looks", out);
    const bool billionaire = &governor == &Partner::Billionaire();
    TryAchievement(billionaire, "pay_to_win", out);
    TryAchievement(billionaire && region.total_int_soldiers == 1, "sole_trader", out);
    TryAchievement(on(Launcher::Eruption()), "no_sweat", out);
    TryAchievement(on(Launcher::Eruption()) && brutal, "core_meltdown", out);

    // A first completion of a weekly challenge seed rewards only advisors of a category kept for it; the roster
    // has no such category yet, so such a win rewards none.
    korvun::engine::Reservoir<const Staff*> reservoir(korvun::engine::Rand::Default());
    if (!first_completion)
        for (const Staff* advisor : Staff::All())
            if (!UnlockManager::IsAvailable(advisor->unlockable)) reservoir.Consider(advisor);
    if (const Staff* picked = reservoir.Get(); picked != nullptr && UnlockManager::MakeAvailable(picked->unlockable)) {
        out.unlocked.push_back(picked->name);
        out.notices.push_back({ Locale::Text("New advisor"), Locale::Text(picked->name), Locale::Text("OK"),
            picked->image, "DoNothing" });
    }
    const std::vector<const Staff*> roster = Staff::All();
    TryAchievement(std::all_of(roster.begin(), roster.end(),
                       [](const Staff* advisor) { return UnlockManager::IsAvailable(advisor->unlockable); }),
        "full_house", out);
}

void WorldController::DoMapChainUnlocks(const ScoreCard& card, GameResults& out)
{
    Log::Info("DoUnlocks called");
    if (!CanUnlock() || !card.gameWin) return;
    Log::Info("DoUnlocks() win");
    const LaunchData& launch = *launchdata;
    const Launcher& map = launch.meta != nullptr ? *launch.meta : Launcher::Default();
    map.SetGamesWon(map.gamesWon() + 1);
    GameSettings& settings = App::sharedSettings();
    settings.numberWins += 1;

    std::vector<std::pair<Unlockable, std::string>> items;
    const Launcher* next = map.leads_to();
    if (card.difficulty > 0 && next != nullptr && next->contentTier == ContentTier::Standard) {
        const bool prime = map.partner_required == nullptr || partner == map.partner_required;
        if (prime) {
            if (!UnlockManager::IsAvailable(next->unlockable_ident))
                out.notices.push_back({ Locale::Text("New unlocks"),
                    Locale::Text("You have unlocked the {0} map.", Locale::Text(next->region_name)),
                    Locale::Text("Play now"), next->preview_image, "ShowMapSelectScreen" });
            items.emplace_back(next->unlockable_ident, next->ident);
            if (next->partner_required != nullptr && next->partner_required->contentTier == ContentTier::Standard)
                items.emplace_back(next->partner_required->unlockable_ident, next->partner_required->ident);
        }
        if (map.partner_required != nullptr && map.partner_required->contentTier == ContentTier::Standard)
            items.emplace_back(map.partner_required->unlockable_ident, map.partner_required->ident);
    }
    const bool every_map_brutal = AllStandardMaps(
        [](const Launcher& each) { return each.highestCompletedDifficultyRealisticSimulation() >= 2; });
    if (every_map_brutal) {
        for (const Launcher* each : Launcher::All()) {
            if (each->highestCompletedDifficultyRealisticSimulation() < 2) break;
            const Launcher* special = each->leads_to_brutal();
            if (special == nullptr || UnlockManager::IsAvailable(special->unlockable_ident)) continue;
            UnlockManager::MakeAvailable(special->unlockable_ident);
            out.unlocked.push_back(special->ident);
            const std::string name = Locale::Text(special->region_name);
            out.notices.push_back({ Locale::Text("Quellmark. {0}", name),
                Locale::Text("You have beaten every previous map at Brutal difficulty and unlocked {0}!", name),
                Locale::Text("Show me"), special->preview_image, "ShowSpecialMapSelectScreen" });
        }
        if (!UnlockManager::IsAvailable(Partner::Warlord().unlockable_ident)) {
            items.emplace_back(Partner::Warlord().unlockable_ident, Partner::Warlord().ident);
            out.notices.push_back({ Locale::Text("Quellmark. Warlord"),
                Locale::Text("You have beaten every map at Brutal difficulty and unlocked the Warlord!"),
                Locale::Text("Play now"), "warlord", "ShowMapSelectScreen" });
        }
    }
    for (const auto& [item, name] : items)
        if (UnlockManager::MakeAvailable(item)) out.unlocked.push_back(name);
    if (auto saved = settings.Save(); saved.HasError()) Log::Warning("Settings not saved: {0}", saved.ErrorText());
}

} // namespace korvun::game
