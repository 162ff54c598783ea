#include "game/app/shell/LaunchNeighbours.h"

#include "game/app/perks/Perk.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/campaign/ScoreCard.h"

#include "foundation/core/Log.h"
#include "foundation/data/Context.h"

#include <algorithm>

namespace korvun::game {

namespace {
Campaign::Loader& TheLoader()
{
    static Campaign::Loader s_loader;
    return s_loader;
}
Campaign::Saver& TheSaver()
{
    static Campaign::Saver s_saver;
    return s_saver;
}
} // namespace

int32_t Campaign::GetNumCompleted() const
{
    return static_cast<int32_t>(std::count_if(gauntlets.begin(), gauntlets.end(),
        [](const std::shared_ptr<Gauntlet>& g) { return g != nullptr && g->completed; }));
}

int32_t Campaign::GetNumWon() const
{
    return static_cast<int32_t>(
        std::count_if(gauntlets.begin(), gauntlets.end(), [](const std::shared_ptr<Gauntlet>& g) {
            return g != nullptr && g->completed && g->scoreCard != nullptr && g->scoreCard->gameWin;
        }));
}

int32_t Campaign::GetMapNumber() const
{
    return GetNumWon() + 1;
}

bool Campaign::hasWon() const
{
    return !gauntlets.empty() && GetNumWon() == static_cast<int32_t>(gauntlets.size());
}

std::vector<std::shared_ptr<Gauntlet>> Campaign::GetNotCompletedGauntlets() const
{
    std::vector<std::shared_ptr<Gauntlet>> open;
    for (const std::shared_ptr<Gauntlet>& g : gauntlets)
        if (g != nullptr && !g->completed) open.push_back(g);
    return open;
}

std::vector<std::shared_ptr<Gauntlet>> Campaign::GetPlayableGauntlets() const
{
    std::vector<std::shared_ptr<Gauntlet>> playable = GetNotCompletedGauntlets();
    // Each finished map opens one more choice of where to go next.
    const auto choices = static_cast<size_t>(GetNumCompleted()) + 1;
    if (playable.size() > choices) playable.resize(choices);
    return playable;
}

bool Campaign::IsPlayable(const Gauntlet& gauntlet) const
{
    const std::vector<std::shared_ptr<Gauntlet>> playable = GetPlayableGauntlets();
    return std::any_of(
        playable.begin(), playable.end(), [&](const std::shared_ptr<Gauntlet>& g) { return g.get() == &gauntlet; });
}

bool Campaign::CampaignHasPerks(bool includeGauntlet) const
{
    if (!playerUnlockedPerks.empty() || !rebelUnlockedPerks.empty()) return true;
    return includeGauntlet && currentGauntlet != nullptr && !currentGauntlet->perks.empty();
}

std::shared_ptr<LaunchData> Campaign::CreateLaunchData(const std::shared_ptr<Gauntlet>& chosen)
{
    const Launcher& map
        = chosen != nullptr && chosen->launcher != nullptr ? *chosen->launcher : Launcher::FloodPlains();
    // The launch keeps the campaign alive for the game; the menus hold the campaign through the same pointer.
    auto launch = std::make_shared<LaunchData>(map, shared_from_this());
    launch->gauntlet = chosen;
    launch->operationName = campaignName;
    launch->difficulty = difficulty;
    launch->RemoveAllStartupPerks();
    if (chosen != nullptr) launch->AddStartupPerks(chosen->perks);
    launch->AddStartupPerks(playerUnlockedPerks);
    launch->AddStartupPerks(rebelUnlockedPerks);
    return launch;
}

std::vector<std::shared_ptr<Gauntlet>> Campaign::GetCompletedGauntletsAtGameTurn(int32_t turn) const
{
    std::vector<std::shared_ptr<Gauntlet>> found;
    for (const std::shared_ptr<Gauntlet>& g : gauntlets)
        if (g != nullptr && g != currentGauntlet && g->completed && g->scoreCard != nullptr && g->scoreCard->gameWin
            && static_cast<int32_t>(g->scoreCard->gameturn) == turn)
            found.push_back(g);
    return found;
}

bool Campaign::HasCompletedGauntletsAtGameTurn(int32_t turn) const
{
    return !GetCompletedGauntletsAtGameTurn(turn).empty();
}

std::shared_ptr<const Gauntlet::Preset> Campaign::GetPresetToPlay() const
{
    if (presets.empty()) return nullptr;
    const auto completed = static_cast<size_t>(GetNumCompleted());
    if (completed >= presets.size()) {
        korvun::engine::Log::Warning("There are no more presets available to play. Returning first one instead.");
        return presets.front();
    }
    return presets[completed];
}

void Campaign::incrementMap()
{
    if (currentGauntlet == nullptr) return;
    // Taken before the map counts as completed, so map k is played under preset k.
    currentGauntlet->presetUsed = GetPresetToPlay();
    if (const auto& preset = currentGauntlet->presetUsed) {
        needPlayerPerkMajor = preset->player_perk_major;
        needPlayerPerkMinor = preset->player_perk_minor;
        needRebelPerk = preset->rebel_perk;
    }
    currentGauntlet->completed = true;
}

bool Campaign::IsFullyChargedStaff() const
{
    return std::any_of(playerUnlockedPerks.begin(), playerUnlockedPerks.end(),
        [](const Perk* perk) { return perk != nullptr && perk->ident == kFullyChargedStaffPerk; });
}

void Campaign::PostGameExhaustionUpdate(const Partner* governor, const korvun::engine::DynBitSet& staff)
{
    if (IsFullyChargedStaff()) return;
    if (governor != nullptr) partnerCounts[governor->ident] += 1;
    for (const int32_t advisor : staff.Members())
        staffPlayed.Add(advisor);
}

bool Campaign::RemovePlayerUnlockedPerk(int32_t ident)
{
    const auto found = std::find_if(playerUnlockedPerks.begin(), playerUnlockedPerks.end(),
        [ident](const Perk* perk) { return perk != nullptr && perk->ident == ident; });
    if (found == playerUnlockedPerks.end()) return false;
    const Perk* perk = *found;
    playerUnlockedPerks.erase(found);
    if (std::find(removedPlayerPerks.begin(), removedPlayerPerks.end(), perk) == removedPlayerPerks.end())
        removedPlayerPerks.push_back(perk);
    return true;
}

void Campaign::Save() const
{
    if (TheSaver()) {
        TheSaver()(*this);
        return;
    }
    korvun::engine::Log::Warning("No campaign writer is installed; the campaign file is left as it is.");
}

void Campaign::SetSaver(Saver saver)
{
    TheSaver() = std::move(saver);
}

std::shared_ptr<Gauntlet> Campaign::FindGauntlet(const korvun::engine::Guid& id) const
{
    const auto found = std::find_if(
        gauntlets.begin(), gauntlets.end(), [&](const std::shared_ptr<Gauntlet>& g) { return g && g->guid == id; });
    return found == gauntlets.end() ? nullptr : *found;
}

std::shared_ptr<Campaign> Campaign::LoadFromSave(const std::string& filename)
{
    return TheLoader() ? TheLoader()(filename) : nullptr;
}

void Campaign::SetLoader(Loader loader)
{
    TheLoader() = std::move(loader);
}

int32_t Campaign::GetPartnerCount(const Partner& governor) const
{
    if (IsFullyChargedStaff()) return 0;
    const auto found = partnerCounts.find(governor.ident);
    return found == partnerCounts.end() ? 0 : std::min(found->second, 3);
}

ChallengeHighScore Challenge::GetHighScore() const
{
    const ChallengeSettings& kept = App::sharedSettings().challengeSettings;
    const ChallengeHighScore& best
        = difficulty == Difficulty::Brutal ? kept.brutalChallengeHighScore : kept.normalChallengeHighScore;
    if (best.seed == seed) return best;
    ChallengeHighScore empty;
    empty.seed = seed;
    return empty;
}

void Challenge::Serialize(korvun::engine::Context& context, korvun::engine::Phase)
{
    if (context.version < korvun::engine::SerializationVersion::V25) return;
    context.Serialize(isCompleted);
    context.Serialize(initialPlayerZones);
    context.Serialize(initialEnemyZones);
    context.Serialize(tankDepots);
    context.Serialize(specialistDepots);
    context.Serialize(caves);
    context.Serialize(flipMap);
    context.Serialize(seed);
    context.Serialize(region_name);
    context.Serialize(difficulty);
}

} // namespace korvun::game
