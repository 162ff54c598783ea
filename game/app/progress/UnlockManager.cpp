/*
 * Decides which maps and partners are open to the player and which further ones the recorded wins
 * have earned. IsAvailable and MakeAvailable work on the stored unlockables in
 * Launcher::Statistics, while the Get and Eligible methods only compute an answer from the
 * completed difficulties and store nothing, so a caller has to pass their results on to
 * MakeAvailable.
 */
#include "game/app/progress/UnlockManager.h"

#include "game/app/settings/CloudSettings.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"

#include "foundation/core/Log.h"

#include <algorithm>

namespace korvun::game {

namespace {

// Takes both Launcher and Partner pointers; a win above Brutal counts too.
bool WonBrutal(const auto* each)
{
    return each->highestCompletedDifficultyRealisticSimulation() >= Difficulty::Brutal;
}

/// Each entry's Brutal successor, walking the table in order while the entries are won at Brutal; nothing
/// until every standard entry is.
template <class T> std::vector<const T*> BrutalSuccessors(std::span<const T* const> table)
{
    const bool every_standard = std::all_of(table.begin(), table.end(),
        [](const T* each) { return each->contentTier != ContentTier::Standard || WonBrutal(each); });
    std::vector<const T*> successors;
    if (!every_standard) return successors;
    for (const T* each : table) {
        // The standard entries are all won by now, so only an entry of another tier can end the
        // walk here.
        if (!WonBrutal(each)) break;
        if (const T* next = each->leads_to_brutal(); next != nullptr) successors.push_back(next);
    }
    return successors;
}

} // namespace

// The first map and the partner it requires, if any, are open without being stored, so a new
// player has something to start with.
bool UnlockManager::IsStartingContent(Unlockable item)
{
    const Launcher& first = Launcher::FloodPlains();
    return item == first.unlockable_ident
        || (first.partner_required != nullptr && item == first.partner_required->unlockable_ident);
}

bool UnlockManager::IsAvailable(Unlockable item)
{
    return IsStartingContent(item) || Launcher::Statistics().unlockables.Contains(item);
}

// True means newly added, even if the save failed; a repeat returns false and saves nothing.
bool UnlockManager::MakeAvailable(Unlockable item)
{
    const int32_t number = static_cast<int32_t>(item);
    if (IsAvailable(item)) {
        korvun::engine::Log::Info("Unlock {0} is already unlocked.", number);
        return false;
    }
    korvun::engine::Log::Info("Unlocked {0} for use.", number);
    Launcher::Statistics().unlockables.Add(number);
    if (App::areSharedSettingsLoaded()) {
        if (auto saved = App::sharedSettings().Save(); saved.HasError())
            korvun::engine::Log::Warning(
                "The unlock of item {0} waits for the next settings save: {1}", number, saved.ErrorText());
    }
    return true;
}

std::vector<const Launcher*> UnlockManager::GetBrutalMapUnlocks()
{
    return BrutalSuccessors(Launcher::All());
}

std::vector<const Launcher*> UnlockManager::GetStandaloneMapUnlocks()
{
    std::vector<const Launcher*> unlocks;
    for (const Launcher* map : Launcher::All()) {
        // A negative value means the map has not been completed at any difficulty.
        if (map->highestCompletedDifficultyAnySimulation() < 0) continue;
        const Launcher* next = map->leads_to() != nullptr ? map->leads_to() : map->leads_to_brutal();
        if (next == nullptr) break;
        unlocks.push_back(next);
    }
    return unlocks;
}

std::vector<const Partner*> UnlockManager::GetBrutalPartnerUnlocks()
{
    return BrutalSuccessors(Partner::All());
}

bool UnlockManager::EligibleForCheatsUnlock()
{
    std::vector<const Partner*> governors;
    for (const Partner* each : Partner::All())
        if (each->contentTier == ContentTier::Standard) governors.push_back(each);
    // Added whatever its tier, so the cheats also need a Brutal win with it on each standard map.
    governors.push_back(&Partner::Warlord());
    for (const Launcher* map : Launcher::All()) {
        if (map->contentTier != ContentTier::Standard) continue;
        for (const Partner* governor : governors)
            if (governor->GetHighestRealisticForLevel(*map) < Difficulty::Brutal) return false;
    }
    return true;
}

// Looks at each standard map by itself, not at map and governor pairs as the cheats check does.
bool UnlockManager::EligibleForWarlord()
{
    const std::span<const Launcher* const> maps = Launcher::All();
    return std::all_of(maps.begin(), maps.end(),
        [](const Launcher* map) { return map->contentTier != ContentTier::Standard || WonBrutal(map); });
}

} // namespace korvun::game
