/*
 * Availability comes from two sources: the first launcher's own items, compared on each call, and
 * the set of earned items in the shared statistics. Granting an item adds it to that set, then
 * tries to write the settings out.
 */
#include "game/app/UnlockManager.h"

#include "game/app/App.h"
#include "game/app/CloudSettings.h"
#include "game/app/GameSettings.h"
#include "game/app/Launcher.h"
#include "game/app/Partner.h"

#include "foundation/core/Log.h"

namespace korvun::game {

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

bool UnlockManager::MakeAvailable(Unlockable item)
{
    if (IsAvailable(item)) return false;
    Launcher::Statistics().unlockables.Add(static_cast<int32_t>(item));
    if (App::areSharedSettingsLoaded()) {
        // A failed save is only logged: the item is already in the in-memory set, so IsAvailable
        // answers true from here on.
        if (auto saved = App::sharedSettings().Save(); saved.HasError())
            korvun::engine::Log::Warning("The unlock of item {0} waits for the next settings save: {1}",
                static_cast<int32_t>(item), saved.ErrorText());
    }
    return true;
}

} // namespace korvun::game
