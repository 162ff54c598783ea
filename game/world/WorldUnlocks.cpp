// What a finished game leaves behind: lifetime statistics, per-map and per-governor records, analytics, high
// scores, achievements, an advisor reward and the progression's next maps and governors.

#include "game/world/WorldUnlocks.h"
#include "game/app/progress/Achievement.h"
#include "game/app/progress/AchievementController.h"
#include "game/app/progress/UnlockManager.h"
#include "game/app/settings/CloudSettings.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/settings/PlayerSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/ExitData.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/shell/LaunchNeighbours.h"
#include "game/app/tables/Cheat.h"
#include "game/app/tables/Constants.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/app/tables/Staff.h"
#include "game/campaign/ScoreCard.h"
#include "game/world/GameDifficulty.h"
#include "game/world/ITokenWorld.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldGameEnd.h"
#include "game/world/WorldSimulation.h"

#include "customscenarios/Scenario.h"
#include "foundation/core/Language.h"
#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/core/Reservoir.h"
#include "foundation/data/Locale.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;

namespace {

// Goes into the results' list of unlocked names for the game modifiers, which have no table entry
// here to take an ident from.
constexpr const char* kCheatsName = "CHEATS";

/// The banner of a game without an interface: it only keeps its state, so unlocks queue as in the window.
std::string WinOrLoss(bool win, const char* won, const char* lost)
{
    // The same helper also picks event names and their "win" or "loss" texts, so the strings
    // passed in are not always display text.
    return win ? won : lost;
}

/// Rounds to the nearest integer, halves to even.
int32_t RoundHalfEven(float value)
{
    // nearbyint follows the current rounding mode, which is round-to-nearest-even unless changed:
    // 2.5 gives 2 and 3.5 gives 4. A plain cast would drop the fraction instead.
    return static_cast<int32_t>(std::nearbyint(value));
}

using Command = ExitData::Command;

/// A popup for the menus to show once they open, kept in the results as well.
void QueuePopup(
    GameResults& out, std::string title, std::string text, std::string button, std::string image, Command command)
{
    // The copy for the results has to be made first, because the next statement moves the strings
    // away and would leave them unspecified here.
    out.notices.push_back({ title, text, button, image, ExitData::CommandName(command) });
    App::EnqueueExitData(ExitData(std::move(title), std::move(text), std::move(button), std::move(image), command));
}

/// An item of the progression to announce, in the order the game end earned it.
struct PendingUnlock {
    Unlockable item;
    std::string name;
};

/// Makes each item available; those newly earned are announced to the menus.
void UnlockEach(const std::vector<PendingUnlock>& items, GameResults& out)
{
    // Items already available are skipped, so callers may list an item without checking, and even
    // list it twice: the second MakeAvailable finds nothing new to announce.
    for (const auto& [item, name] : items) {
        if (!UnlockManager::MakeAvailable(item)) continue;
        out.unlocked.push_back(name);
        App::EnqueueExitData(ExitData(item));
    }
}

// A failed save is only logged. The changed settings stay in memory and the game end carries on.
void SaveSettings(GameSettings& settings)
{
    if (auto saved = settings.Save(); saved.HasError()) Log::Warning("Settings not saved: {0}", saved.ErrorText());
}

// Runs one step and keeps a std::exception from reaching the caller, so the steps after it still
// run. Nothing is rolled back: records written before the throw remain. Exceptions of other types
// pass through.
template <class Step> void Guarded(Step step)
{
    try {
        step();
    } catch (const std::exception& e) {
        Log::Error("DoUnlocks() exception: {0}", e.what());
    }
}

} // namespace

WorldUnlocks::WorldUnlocks(WorldController& world)
    : m_world(world)
{
}

// Defined here, where the full type behind the objects created in Achievements() is included,
// since destroying them needs it.
WorldUnlocks::~WorldUnlocks() = default;

// True for a game that may advance the progression: no cheat set, no challenge, no active tutorial
// and no custom scenario. The phone and desktop chains stop on false, while DoBaseUnlocks lets
// challenges past it separately.
bool WorldUnlocks::CanUnlock() const
{
    // FirstTrueBit gives the index of the lowest set bit, so any value from 0 up means at least
    // one cheat is on.
    if (m_world.launchdata->cheats.FirstTrueBit() >= 0 || m_world.launchdata->isChallengeCampaign()) return false;
    return !m_world.IsTutorialActive() && m_world.launchdata->scenario == nullptr;
}

// Builds the controller on first use, so a game that earns no achievement never creates one. Later
// calls return the same object.
AchievementController& WorldUnlocks::Achievements()
{
    if (!m_achievements) {
        // The banner must exist before the controller, whose constructor takes it by reference.
        m_achievement_banner = std::make_unique<StateOnlyAchievementBanner>();
        m_achievements
            = std::make_unique<AchievementController>(m_world.playerSettings().Get(), nullptr, *m_achievement_banner);
        // Done only at creation: the controller is given the launch data current at the first
        // call, and later calls do not refresh it.
        m_achievements->SetGame(m_world.launchdata.get());
    }
    return *m_achievements;
}

// Unlocks the achievement when the condition holds and reports it in the results only if this call
// made the difference. Conditions are evaluated by the caller before the call, so they must be
// valid to compute even when they turn out false.
void WorldUnlocks::TryAchievement(bool condition, std::string_view ident, GameResults& out)
{
    if (!condition) return;
    const Achievement* achievement = Achievement::Find(ident);
    // An ident missing from the table costs only that achievement; the remaining checks go on.
    if (achievement == nullptr) {
        Log::Warning("No achievement '{0}' to unlock.", ident);
        return;
    }
    GameSettings& settings = m_world.playerSettings().Get();
    // The flag is read before and after Unlock. An achievement held from an earlier game is
    // therefore not listed again, and one that Unlock did not grant is not listed at all.
    const bool had = settings.progress.completedAchievements.Get(achievement->ordinalValue);
    Achievements().Unlock(*achievement);
    if (!had && settings.progress.completedAchievements.Get(achievement->ordinalValue))
        out.achievements.push_back(std::string(ident));
}

// Gathers everything the game end earned in a local GameResults, first through the shared records
// and then through the chain of the layout in use. The order matters: achievements and progression
// checks look at records that the first step has just raised.
void WorldUnlocks::DoUnlocks(const ScoreCard& card)
{
    GameResults out;
    out.win = card.gameWin;
    out.difficulty = card.difficulty;
    out.score = card.score;
    // The cast drops the fraction, so a game ending at turn 42.7 is reported as 42.
    out.gameturn = static_cast<int32_t>(card.gameturn);
    // A route is worked out only for a win without a custom reason; otherwise the field keeps its
    // default.
    if (card.gameWin && card.reason == ScoreCard::CustomReason::None && m_world.simulation != nullptr)
        out.route = WinRoute(*m_world.simulation);
    // The layout's chain runs even when the shared records failed half-way: what each made stays.
    Guarded([&] { DoBaseUnlocks(card, out); });
    // Exactly one chain runs. Both count the map's win and numberWins, so running the two together
    // would count a game twice.
    Guarded([&] {
        if (m_world.desktopLayout)
            DoDesktopUnlocks(card, out);
        else
            DoPhoneUnlocks(card, out);
    });
    // Published in one move after both steps, so readers of the world's results do not see a
    // half-filled set while the steps run.
    m_world.results = std::move(out);
}

// Writes the records common to both layouts, leaving early for games that must not touch them: won
// scenarios, games with cheats, then lost scenarios and tutorials. What remains are ordinary games
// and challenges. Statements placed after one of these returns do not run for the games it filters
// out.
void WorldUnlocks::DoBaseUnlocks(const ScoreCard& card, GameResults& out)
{
    const LaunchData& launch = *m_world.launchdata;
    GameSettings& settings = m_world.playerSettings().Get();
    CloudSettings& cloud = settings.cloud;
    // Without launch metadata or a partner the default entries are used, so the records below
    // always have an entry to be written to.
    const Launcher& map = launch.meta != nullptr ? *launch.meta : Launcher::Default();
    const Partner& governor = m_world.partner != nullptr ? *m_world.partner : Partner::Default();
    const bool cheats = launch.cheats.FirstTrueBit() >= 0;

    // A won scenario ends here whatever its kind. Only an official one played without cheats
    // records progress. A lost scenario falls through: with cheats it still raises the cheat
    // events, otherwise the CanUnlock test further down ends it.
    if (launch.scenario != nullptr && card.gameWin) {
        using Official = com::korvunworks::foundation::MetaVariables::OfficialScenario;
        const Official official = launch.scenario->meta.officialScenario;
        if (official == Official::None || cheats) return;
        settings.UpdateScenarioProgress(static_cast<int32_t>(official), card.difficulty);
        return;
    }
    // Challenges are named separately because CanUnlock refuses them. This stands before the
    // cheats branch, so that branch's return does not skip it.
    if (card.gameWin && (launch.isChallengeCampaign() || CanUnlock())) {
        cloud.games_won += 1;
        governor.SetGamesWon(governor.gamesWon() + 1);
        Session::games_won += 1;
    }
    if (cheats) {
        Log::Info("DoUnlocks() cheats enabled");
        // A difficulty record is credited only when a single cheat was on, since with several the
        // win could not be attributed to one of them. FirstTrueBit is then the index of that one
        // cheat.
        const bool records_best = launch.cheats.NumItems() == 1 && card.gameWin;
        if (records_best) {
            const int32_t index = launch.cheats.FirstTrueBit();
            if (const Cheat* cheat = Cheat::FindByOrdinal(index)) {
                // The maximum keeps a record from dropping: with a best of 2, a win at 1 leaves 2.
                // The same holds for the per-map and per-governor records below.
                cheat->SetHighestCompletedDifficulty(std::max(cheat->highestCompletedDifficulty(), card.difficulty));
                cheat->SetHighestForLevel(map, std::max(cheat->GetHighestForLevel(map), card.difficulty));
                cheat->SetHighestForPartner(governor, std::max(cheat->GetHighestForPartner(governor), card.difficulty));
            } else {
                Log::Error("Could not find instance for cheat at dynbitset index {0}", index);
            }
        }
        // Raises one event per active cheat, for wins and losses alike.
        for (const int32_t index : launch.cheats.Members()) {
            const Cheat* cheat = Cheat::FindByOrdinal(index);
            if (cheat == nullptr) {
                // When records_best is set, the lookup above has already logged this missing
                // index, so it is not logged twice.
                if (!records_best) Log::Error("Could not find instance for cheat at dynbitset index {0}", index);
                continue;
            }
            const std::string texts[] = { WinOrLoss(card.gameWin, "win", "loss"), cheat->ident };
            m_world.RaiseAnalytics("cheats", texts, std::span<const int32_t>());
        }
        // Games with cheats leave here after saving, so they add no high scores, map or governor
        // difficulty records, or achievements.
        SaveSettings(m_world.playerSettings().Get());
        return;
    }
    // Stops tutorials and lost scenarios. Challenges pass although CanUnlock is false for them.
    if (!CanUnlock() && !launch.isChallengeCampaign()) return;
    // Set only past the last early return, so it marks the games whose ordinary records are
    // written.
    out.recorded = true;

    // The entries are told apart by position. A tutorial not yet completed still fills its place
    // with an empty text, so the entries after it do not shift.
    const std::string texts[] = { map.ident, governor.ident,
        settings.progress.completedTutorialModes.Contains(static_cast<int32_t>(TutorialMode::Civilian))
            ? "tutorial_civilian"
            : "",
        settings.progress.completedTutorialModes.Contains(static_cast<int32_t>(TutorialMode::Military))
            ? "tutorial_military"
            : "",
        launch.staff.FirstTrueBit() >= 0 ? "has-staff" : "no-staff",
        std::string(LaunchData::GameModeName(launch.GetGameMode(true))) };
    // Positional as well: the turn, the rounded score, then the difficulty.
    const int32_t numbers[] = { Simulator::gameturn(), RoundHalfEven(card.score), card.difficulty };
    m_world.RaiseAnalytics(card.gameWin ? "gamewon" : "gamelost", texts, numbers);
    // One event per advisor taken along. An ordinal without a table entry is sent as its number,
    // so the event is still raised.
    for (const int32_t ordinal : launch.staff.Members()) {
        const Staff* advisor = Staff::FindByOrdinal(ordinal);
        const std::string staff_texts[] = { WinOrLoss(card.gameWin, "gamewon", "gamelost"),
            advisor != nullptr ? advisor->name : std::to_string(ordinal) };
        m_world.RaiseAnalytics("staff", staff_texts, std::span<const int32_t>());
    }

    if (launch.challenge != nullptr) {
        const Challenge& challenge = *launch.challenge;
        // The game must outlast a threshold drawn anew between 80 and 85. Turn 86 passes whatever
        // the draw, while turn 80 never does. The draw happens only for a win, as the condition
        // stops at gameWin otherwise.
        if (card.gameWin && card.gameturn > static_cast<float>(m_recordDraws.RandomInt(80, 85))) {
            const HighScoreEntry entry(Locale::Text("{operation_noquote}"), map.ident, card.score,
                Partner::GetPartnerLeaderboardID(governor.ident), challenge.seed);
            App::UploadScore(entry, challenge.leaderboardIdent());
            // Only the desktop layout raises this event. The last argument is true for a challenge
            // score and false for an ordinary one.
            if (m_world.desktopLayout) m_world.events.storeScore.Invoke(entry, challenge.leaderboardIdent(), true);
        }
        const std::string challenge_texts[]
            = { map.ident, governor.ident, Difficulty::ByName(card.difficulty), m_world.simulation->opname };
        // The cast cuts the score's fraction, unlike the rounded score of the general event: 99.7
        // is 99 here and 100 there.
        const int32_t challenge_numbers[]
            = { challenge.seed, static_cast<int32_t>(card.score), challenge.isCompleted ? 1 : 0 };
        m_world.RaiseAnalytics(card.gameWin ? "challenge_win" : "challenge_lost", challenge_texts, challenge_numbers);
    } else if (!launch.isCampaign() && launch.scenario == nullptr) {
        // Unlike the challenge branch this does not ask for a win, so a long enough loss is
        // entered too.
        if (card.gameturn > static_cast<float>(m_recordDraws.RandomInt(80, 85))) {
            const HighScoreEntry entry(Locale::Text("{operation_noquote}"), map.ident, card.score,
                Partner::GetPartnerLeaderboardID(governor.ident));
            // An ordinary score is kept in the local list as well as uploaded; a challenge score
            // is only uploaded here.
            settings.progress.AddHighScore(entry);
            App::UploadScore(entry, map.HighScoreIdent());
            if (m_world.desktopLayout) m_world.events.storeScore.Invoke(entry, map.HighScoreIdent(), false);
        }
    }
    // Runs for wins and losses, because the campaign flags it clears depend on how the game was
    // played and not on its outcome.
    if (launch.campaign != nullptr) DoCampaignRecords(card, out);

    if (card.gameWin) {
        Log::Info("DoUnlocks() win");
        // Challenges leave the difficulty and speed records of maps and governors alone, but still
        // reach the win achievements below.
        if (!launch.isChallengeCampaign()) {
            // Arcade and realistic wins are kept apart, so a win in one mode does not raise the
            // best of the other.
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
            // Speed records count at exactly Normal difficulty, not above it, and not for a game
            // that belongs to a gauntlet.
            if (card.difficulty == Difficulty::Normal && !m_world.IsTutorialActive() && launch.gauntlet == nullptr) {
                const int32_t turns = std::max(0, static_cast<int32_t>(card.gameturn));
                // A negative best means no record yet. From -1 a win in 42 turns stores 42; a
                // later one in 50 leaves it, and one in 39 replaces it. The governor's record for
                // this map follows the same rule.
                map.SetBestSpeedrun(map.bestSpeedrun() < 0 ? turns : std::min(map.bestSpeedrun(), turns));
                const int32_t best = governor.GetBestSpeedrunForLevel(map);
                governor.SetBestSpeedrunForLevel(map, best < 0 ? turns : std::min(best, turns));
            }
            // Besides the overall bests, each governor keeps one per map. DoWinAchievements reads
            // the realistic ones to see whether every pairing has been won.
            if (launch.isArcade)
                governor.SetHighestArcadeForLevel(
                    map, std::max(governor.GetHighestArcadeForLevel(map), card.difficulty));
            else
                governor.SetHighestRealisticForLevel(
                    map, std::max(governor.GetHighestRealisticForLevel(map), card.difficulty));
        }
        // Must follow the record updates above: the achievements read those bests, and this win
        // may be the one that completes a set.
        DoWinAchievements(card, out);
    } else {
        Log::Info("DoUnlocks() lost");
        cloud.games_lost += 1;
        Session::games_lost += 1;
        // In a challenge the loss is charged to the governor but not to the map.
        if (!launch.isChallengeCampaign()) map.SetGamesLost(map.gamesLost() + 1);
        governor.SetGamesLost(governor.gamesLost() + 1);
        TryAchievement(true, "first_lose", out);
        TryAchievement(m_world.simulation->eruption_hq_gamble == 1, "roll_the_dice", out);
    }
    SaveSettings(m_world.playerSettings().Get());
}

// Clears the campaign's achievement flags that this game has forfeited, then tries two
// achievements for a win. The flags are only ever cleared here, so one breach in any region counts
// for the rest of the campaign. Nothing is saved here; UpdateCampaignAtGameEnd saves the campaign.
void WorldUnlocks::DoCampaignRecords(const ScoreCard& card, GameResults& out)
{
    Campaign& campaign = *m_world.launchdata->campaign;
    const WorldSimulation& region = *m_world.simulation;
    if (m_world.launchdata->staff.FirstTrueBit() >= 0) {
        campaign.no_advisors_used = false;
        Log::Info("Advisors used. Governor Alone Achievement is disabled");
    }
    // A game that ends within 2014 keeps the flag; the first date in 2015 clears it.
    if (m_world.simulator != nullptr && m_world.simulator->GetDateFromNow(0).year > 2014) {
        campaign.arbitrary_deadline = false;
        Log::Info("Year is greater than 2014. Arbitrary Deadline Achievement is disabled");
    }
    if (region.peace_complete) {
        campaign.the_art_of_war = false;
        Log::Info("Peace Achieved. The Art of War Achievement is disabled");
    }
    const Partner& governor = m_world.partner != nullptr ? *m_world.partner : Partner::Default();
    // More than 2 means the count for this governor must be at least 3, and this game must be a
    // win.
    TryAchievement(campaign.GetPartnerCount(governor) > 2 && card.gameWin, "insomniac", out);
    TryAchievement(card.gameWin && region.authority() < 20.0f, "strong_and_stable", out);
}

// Moves the campaign past the finished region and saves it. It needs launch data holding a
// campaign.
void WorldUnlocks::UpdateCampaignAtGameEnd(const ScoreCard& card)
{
    Campaign& campaign = *m_world.launchdata->campaign;
    // Leaves before any flag, score card or map position changes, so the region can be played
    // again. Saving at once keeps the spent perk from coming back on reload.
    if (!card.gameWin && m_world.simulation->campaign_extra_life) {
        // The extra life undoes the loss: the map is neither completed nor counted, and the perk is spent.
        campaign.RemovePlayerUnlockedPerk(Campaign::kExtraLifePerk);
        campaign.Save();
        App::EnqueueExitData(ExitData(Locale::Text("Combat Simulation"),
            Locale::Text("Combat Simulation tactic used.\n\nDefeat in {region} reversed!\n\nCombat Simulation tactic "
                         "cannot be used again."),
            Locale::Text("OK"), std::string(), Command::DoNothing));
        return;
    }
    campaign.justWon = card.gameWin;
    campaign.justLost = !card.gameWin;
    campaign.hasLost = !card.gameWin;
    // The gauntlet gets its own copy of the card, since the caller's is only borrowed for this
    // call.
    if (campaign.gauntlet() != nullptr) campaign.gauntlet()->scoreCard = std::make_shared<const ScoreCard>(card);
    campaign.incrementMap();
    if (card.gameWin) {
        GameSettings& settings = m_world.playerSettings().Get();
        settings.cloud.campaign_regions_stabilised += 1;
        campaign.PostGameExhaustionUpdate(m_world.partner, m_world.launchdata->staff);
        // Wins are compared with the number of gauntlets, so a campaign finished with one region
        // lost does not raise the record.
        const bool every_map_won = campaign.GetNumWon() == static_cast<int32_t>(campaign.gauntlets.size());
        // Raised only by a harder campaign than the best so far; repeating the same difficulty
        // writes nothing.
        if (every_map_won && settings.progress.highestDifficultyCampaign < campaign.difficulty) {
            settings.progress.highestDifficultyCampaign = campaign.difficulty;
            SaveSettings(m_world.playerSettings().Get());
        }
    }
    // Comes last so that the new map position, the outcome flags and the exhaustion update are
    // stored together.
    campaign.Save();
}

// Stores the finished challenge's seed and best score in the slot of its difficulty. For a win it
// has to run after DoUnlocks: DoWinAchievements compares the same stored seed to spot a first
// completion, and would find it already equal.
void WorldUnlocks::UpdateChallengeAtGameEnd(const ScoreCard& card)
{
    Challenge& challenge = *m_world.launchdata->challenge;
    challenge.isCompleted = true;
    ChallengeHighScore best = challenge.GetHighScore();
    // Works on a copy, which is stored even when it was not beaten. The unrounded score is
    // compared and the rounded one kept: against a best of 100, a score of 100.6 stores 101.
    if (card.score > static_cast<float>(best.score)) best.score = RoundHalfEven(card.score);
    ChallengeSettings& kept = m_world.playerSettings().Get().challengeSettings;
    // Any difficulty other than Brutal shares the normal slot, matching the split in
    // DoWinAchievements.
    if (challenge.difficulty == Difficulty::Brutal) {
        kept.lastCompletedBrutalChallengeSeed = challenge.seed;
        kept.brutalChallengeHighScore = best;
    } else {
        kept.lastCompletedNormalChallengeSeed = challenge.seed;
        kept.normalChallengeHighScore = best;
    }
    SaveSettings(m_world.playerSettings().Get());
}

// Tries the achievements a win can bring, counts a newly completed challenge and gives away one
// advisor. Since TryAchievement passes over those already held, every condition can simply be
// tested again on each win.
void WorldUnlocks::DoWinAchievements(const ScoreCard& card, GameResults& out)
{
    const LaunchData& launch = *m_world.launchdata;
    const Launcher& map = launch.meta != nullptr ? *launch.meta : Launcher::Default();
    const Partner& governor = m_world.partner != nullptr ? *m_world.partner : Partner::Default();
    const WorldSimulation& region = *m_world.simulation;

    // Both minimums start above the difficulties compared below, so the first entry replaces them.
    // A negative best means never won: bests of 2, 1 and -1 give -1, and one unbeaten map is
    // enough to block "all_maps".
    int32_t lowest_map = 1000;
    int32_t lowest_governor = 1000;
    bool every_governor_won = true;
    for (const Launcher* each : Launcher::All()) {
        if (each->contentTier != ContentTier::Standard) continue;
        lowest_map = std::min(lowest_map, each->highestCompletedDifficultyAnySimulation());
        // Takes each standard governor on each standard map, realistic wins only. "casual_win" and
        // its harder forms thus need every pairing beaten, not just every map and every governor
        // once.
        for (const Partner* someone : Partner::All())
            if (someone->contentTier == ContentTier::Standard)
                lowest_governor = std::min(lowest_governor, someone->GetHighestRealisticForLevel(*each));
    }
    // Here a win on any map in either mode is enough for a governor.
    for (const Partner* someone : Partner::All())
        if (someone->contentTier == ContentTier::Standard && someone->highestCompletedDifficultyAnySimulation() < 0)
            every_governor_won = false;
    TryAchievement(every_governor_won, "all_governors", out);
    TryAchievement(lowest_map >= 0, "all_maps", out);
    TryAchievement(lowest_map >= 0 && lowest_governor >= 0, "casual_win", out);
    TryAchievement(lowest_map >= 1 && lowest_governor >= 1, "normal_win", out);
    TryAchievement(lowest_map >= 2 && lowest_governor >= 2, "brutal_win", out);
    TryAchievement(true, "first_win", out);

    const bool brutal = card.difficulty >= Difficulty::Brutal;
    // Governors and maps are compared by address, which works because the references point at the
    // table entries themselves and not at copies.
    const bool billionaire = &governor == &Partner::Billionaire();
    const auto on = [&map](const Launcher& which) { return &map == &which; };
    TryAchievement(on(Launcher::Asadabad()), "caves", out);
    TryAchievement(on(Launcher::Asadabad()) && brutal, "caves_brutal", out);
    TryAchievement(&governor == &Partner::TankCommander(), "tanks", out);
    TryAchievement(&governor == &Partner::TankCommander() && brutal, "tanks_brutal", out);
    TryAchievement(region.authority() > 100.0f, "reputation_high", out);
    TryAchievement(!region.peace_complete, "no_peace_win", out);
    TryAchievement(region.total_nat_soldiers == 0, "no_national_soldiers", out);
    TryAchievement(region.num_forts == 0, "foreign_power", out);
    // Without a simulator the date is built from zeros, so the test below needs no null check.
    const korvun::engine::VeskoDate date
        = m_world.simulator != nullptr ? m_world.simulator->GetDate() : korvun::engine::VeskoDate(0, 0, 0);
    TryAchievement(date.month == 4 && date.year == 2012, "calendar_win", out);
    TryAchievement(on(Launcher::AzureDam()), "azure_were", out);
    TryAchievement(on(Launcher::AzureDam()) && brutal, "azure_like_it", out);
    TryAchievement(on(Launcher::OpiumTrail()), "drug_control", out);
    TryAchievement(on(Launcher::OpiumTrail()) && brutal, "drug_enforcement", out);
    TryAchievement(on(Launcher::BlackGold()), "slick_win", out);
    TryAchievement(on(Launcher::BlackGold()) && brutal, "black_gold", out);
    TryAchievement(on(Launcher::BlackGold()) && !billionaire && !region.has_withdrawn_any_coalition_soldier,
        "ulterior_motive", out);
    // A challenge may drop the dam map's project; without one there is no haul to keep whole.
    const bool project_counts = !launch.isChallengeCampaign() || region.region_has_lip;
    TryAchievement(on(Launcher::AzureDam()) && region.convoy_num_trucks_destroyed_total == 0 && project_counts,
        "perfect_haul", out);
    // Without a token world there is no dam value, and the achievement is withheld rather than
    // granted for an unknown state. With one, 0.95 qualifies and an intact 1.0 does not.
    const std::optional<float> dam = m_world.tokenWorld != nullptr ? m_world.tokenWorld->DamHealth() : std::nullopt;
    TryAchievement(
        on(Launcher::AzureDam()) && dam.has_value() && *dam < 1.0f && project_counts, "dont_give_a_dam", out);

    bool first_completion = false;
    if (launch.challenge != nullptr) {
        const int32_t difficulty = launch.challenge->difficulty;
        TryAchievement(difficulty != Difficulty::Brutal, "challenge_normal_win", out);
        TryAchievement(difficulty == Difficulty::Brutal, "challenge_brutal_win", out);
        ChallengeSettings& challenges = m_world.playerSettings().Get().challengeSettings;
        CloudSettings& cloud = m_world.playerSettings().Get().cloud;
        // A reference into the settings, so assigning to it below changes the stored seed of the
        // matching difficulty.
        int32_t& last = difficulty == Difficulty::Brutal ? challenges.lastCompletedBrutalChallengeSeed
                                                         : challenges.lastCompletedNormalChallengeSeed;
        // Only a seed other than the last completed one counts. With 5 stored, a win on 7 adds one
        // and stores 7; winning 7 again adds nothing.
        if (last != launch.challenge->seed) {
            last = launch.challenge->seed;
            (difficulty == Difficulty::Brutal ? cloud.challenges_won_brutal : cloud.challenges_won_normal) += 1;
            first_completion = true;
        }
        // Both difficulties are added up, so 6 normal and 4 brutal wins reach the ten. It is
        // tested after the increment, so the tenth win itself earns it.
        TryAchievement(cloud.challenges_won_brutal + cloud.challenges_won_normal >= 10, "challenge_ten_wins", out);
    }

    // Counts entries beaten above Brutal, Brutal itself not included. The callers ask for more
    // than 6, so at least seven are needed.
    const auto count_above_brutal = [](auto all) {
        return std::count_if(all.begin(), all.end(),
            [](const auto* each) { return each->highestCompletedDifficultyAnySimulation() > Difficulty::Brutal; });
    };
    TryAchievement(count_above_brutal(Partner::All()) > 6, "hell_is_for_heroes", out);
    TryAchievement(count_above_brutal(Launcher::All()) > 6, "seventh_heaven", out);
    TryAchievement(card.difficulty > Difficulty::Brutal, "much_harder_than_it_looks", out);
    TryAchievement(billionaire, "pay_to_win", out);
    TryAchievement(billionaire && region.dollar_currency < 10.0f, "rerizivud_edaridiv", out);
    TryAchievement(billionaire && region.total_int_soldiers == 1, "sole_trader", out);
    TryAchievement(on(Launcher::Eruption()), "no_sweat", out);
    TryAchievement(on(Launcher::Eruption()) && brutal, "core_meltdown", out);

    // A first completion of a weekly challenge seed rewards only from the second roster of categories.
    korvun::engine::Reservoir<const Staff*> reservoir(m_recordDraws);
    for (const Staff* advisor : Staff::All()) {
        // Advisors already owned are left out, so the draw is not wasted on one the player has.
        if (UnlockManager::IsAvailable(advisor->unlockable)) continue;
        const StaffCategory* category = Staff::FindCategory(advisor);
        // An ordinary win, or a repeated challenge seed, draws from all categories. On a first
        // completion an advisor without a category is passed over as well.
        if (first_completion && (category == nullptr || category->ident != StaffCategory::CategoryType::TARVEN))
            continue;
        reservoir.Consider(advisor);
    }
    // Get yields null when no candidate was left. The advisor is announced only if MakeAvailable
    // reports it as newly given.
    if (const Staff* picked = reservoir.Get(); picked != nullptr && UnlockManager::MakeAvailable(picked->unlockable)) {
        out.unlocked.push_back(picked->name);
        // Entered by hand instead of through QueuePopup, because the menus get an exit entry built
        // from the advisor itself and a popup would announce it twice.
        out.notices.push_back({ Locale::Text("New advisor"), Locale::Text(picked->name), Locale::Text("OK"),
            picked->image, "DoNothing" });
        App::EnqueueExitData(ExitData(picked));
    }
    // Checked after the reward, so the advisor just given can complete the roster.
    const std::vector<const Staff*> roster = Staff::All();
    TryAchievement(std::all_of(roster.begin(), roster.end(),
                       [](const Staff* advisor) { return UnlockManager::IsAvailable(advisor->unlockable); }),
        "full_house", out);
}

// The phone progression: a win above Casual opens the next map and governors, and beating
// everything at Brutal opens the special ones. Ordinary items are collected and unlocked together
// at the end, while special ones are unlocked on the spot.
void WorldUnlocks::DoPhoneUnlocks(const ScoreCard& card, GameResults& out)
{
    Log::Info("DoUnlocks called");
    if (!CanUnlock()) return;
    std::vector<PendingUnlock> items;
    if (card.gameWin) {
        Log::Info("DoUnlocks() win");
        const Launcher& map = m_world.launchdata->meta != nullptr ? *m_world.launchdata->meta : Launcher::Default();
        map.SetGamesWon(map.gamesWon() + 1);
        m_world.playerSettings().Get().numberWins += 1;

        const Launcher* next = map.leads_to();
        // Drops a missing governor and one outside the standard content, so the calls below need
        // no checks of their own.
        const auto standard_governor = [&items](const Partner* governor) {
            if (governor != nullptr && governor->contentTier == ContentTier::Standard)
                items.push_back({ governor->unlockable_ident, governor->ident });
        };
        if (card.difficulty > Difficulty::Casual && next != nullptr && next->contentTier == ContentTier::Standard) {
            // Every map names its governor, so the chain always asks for a win with it.
            const bool prime
                = map.partner_required == nullptr || (m_world.partner != nullptr && map.IsPrime(*m_world.partner));
            if (prime) {
                // Availability is asked before UnlockEach runs at the end, so it still shows the
                // state before this win and a repeated win brings no second popup.
                if (!UnlockManager::IsAvailable(next->unlockable_ident))
                    QueuePopup(out, Locale::Text("New unlocks"),
                        Locale::Text("You have unlocked the {0} map.", Locale::Text(next->region_name)),
                        Locale::Text("Play now"), next->preview_image, Command::ShowMapSelectScreen);
                // Listed even if already owned; UnlockEach sorts that out.
                items.push_back({ next->unlockable_ident, next->ident });
                standard_governor(next->partner_required);
            }
            // This map's own governor needs no win with the prime governor, only the difficulty
            // and a standard next map.
            standard_governor(map.partner_required);
        }
        // MakeAvailable both unlocks and tells whether the map is new, so the popup appears once.
        // These names enter the results ahead of the collected items.
        for (const Launcher* special : UnlockManager::GetBrutalMapUnlocks()) {
            if (!UnlockManager::MakeAvailable(special->unlockable_ident)) continue;
            out.unlocked.push_back(special->ident);
            const std::string name = Locale::Text(special->region_name);
            QueuePopup(out, Locale::Text("Vesko {0}", name),
                Locale::Text("You have beaten every previous map at Brutal difficulty and unlocked {0}!", name),
                Locale::Text("Show me"), special->preview_image, Command::ShowSpecialMapSelectScreen);
        }
        for (const Partner* special : UnlockManager::GetBrutalPartnerUnlocks()) {
            if (!UnlockManager::MakeAvailable(special->unlockable_ident)) continue;
            out.unlocked.push_back(special->ident);
            const std::string title = Locale::Text(special->title);
            QueuePopup(out, Locale::Text("Vesko {0}", title),
                Locale::Text("You have beaten every previous Governor at Brutal difficulty and unlocked {0}!", title),
                Locale::Text("Show me"), "special", Command::ShowMapSelectScreen);
        }
        // Eligibility is tested first, so the modifiers are not unlocked by the test itself. This
        // layout lists them in the results without a popup.
        if (UnlockManager::EligibleForCheatsUnlock() && UnlockManager::MakeAvailable(Unlockable::Cheats))
            out.unlocked.push_back(kCheatsName);
        // The Warlord goes through the collected items, so this only asks whether he is available.
        // Unlocking him here would make UnlockEach see nothing new and leave him out of the
        // results.
        if (UnlockManager::EligibleForWarlord() && !UnlockManager::IsAvailable(Partner::Warlord().unlockable_ident)) {
            items.push_back({ Partner::Warlord().unlockable_ident, Partner::Warlord().ident });
            QueuePopup(out, Locale::Text("Vesko Warlord"),
                Locale::Text("You have beaten every map at Brutal difficulty and unlocked the Warlord!"),
                Locale::Text("Play now"), "warlord", Command::ShowMapSelectScreen);
        }
    }
    // After a loss the list is empty and this does nothing.
    UnlockEach(items, out);
    SaveSettings(m_world.playerSettings().Get());
}

// The desktop progression: any win opens the map and the governor that follow the ones played, and
// a win above Casual also opens the modifiers. Popups are queued while collecting, so they come
// before the item entries that UnlockEach adds.
void WorldUnlocks::DoDesktopUnlocks(const ScoreCard& card, GameResults& out)
{
    if (!CanUnlock()) return;
    std::vector<PendingUnlock> items;
    if (card.gameWin) {
        Log::Info("DoUnlocks() win");
        const Launcher& map = m_world.launchdata->meta != nullptr ? *m_world.launchdata->meta : Launcher::Default();
        const Partner& governor = m_world.partner != nullptr ? *m_world.partner : Partner::Default();
        map.SetGamesWon(map.gamesWon() + 1);
        m_world.playerSettings().Get().numberWins += 1;

        // Neither the difficulty nor the next map's content tier is asked for here, unlike on the
        // phone.
        if (const Launcher* next = map.leads_to(); next != nullptr) {
            if (!UnlockManager::IsAvailable(next->unlockable_ident)) {
                // Right-to-left texts are reversed for display as a whole; a translated name inside would be
                // turned twice.
                const std::string name
                    = Locale::CurrentLanguage().rightToLeft ? next->region_name : Locale::Text(next->region_name);
                QueuePopup(out, Locale::Text("New unlocks"),
                    Locale::Text("Congratulations, you have unlocked the {0} map.", name), Locale::Text("OK"), "",
                    Command::DoNothing);
            }
            items.push_back({ next->unlockable_ident, next->ident });
        }
        // Governors have a chain of their own, followed from the one played and not from the map.
        if (const Partner* next = Partner::LeadsToPc(governor); next != nullptr) {
            if (!UnlockManager::IsAvailable(next->unlockable_ident))
                QueuePopup(out, Locale::Text("New unlocks"),
                    Locale::Text("Congratulations, you have unlocked the {0} Governor.", Locale::Text(next->title)),
                    Locale::Text("OK"), "", Command::DoNothing);
            items.push_back({ next->unlockable_ident, next->ident });
        }
        // Casual wins do not open the modifiers. As with the maps, the popup depends on the state
        // before UnlockEach.
        if (card.difficulty > Difficulty::Casual) {
            if (!UnlockManager::IsAvailable(Unlockable::Cheats))
                QueuePopup(out, Locale::Text("New unlocks"),
                    Locale::Text(
                        "Congratulations, you have unlocked Game Modifiers. These can be used on any beaten maps"),
                    Locale::Text("OK"), "", Command::DoNothing);
            items.push_back({ Unlockable::Cheats, kCheatsName });
        }
    }
    UnlockEach(items, out);
    // Saves the win counters raised above even when no item was new.
    SaveSettings(m_world.playerSettings().Get());
}

} // namespace korvun::game
