#include "game/world/GlobalState.h"

#include "game/world/WorldController.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"

#include <array>

namespace korvun::game {

using korvun::engine::Counter;

namespace {

enum class Switch : size_t { MenuShown, LimitedInteraction, ForcedPause, SpeedPaused, DialogShown, ActiveAbility };

Counter& Held(Switch which)
{
    static std::array<Counter, 6> counters { Counter(0, "IsMenuShown"), Counter(0, "LimitedInteraction"),
        Counter(0, "ForcedPause"), Counter(0, "IsSpeedPaused"), Counter(0, "IsDialogShown"),
        Counter(0, "IsActiveAbility") };
    return counters[static_cast<size_t>(which)];
}

} // namespace

Counter& GlobalState::IsMenuShown()
{
    return Held(Switch::MenuShown);
}
Counter& GlobalState::LimitedInteraction()
{
    return Held(Switch::LimitedInteraction);
}
Counter& GlobalState::ForcedPause()
{
    return Held(Switch::ForcedPause);
}
Counter& GlobalState::IsSpeedPaused()
{
    return Held(Switch::SpeedPaused);
}
Counter& GlobalState::IsDialogShown()
{
    return Held(Switch::DialogShown);
}
Counter& GlobalState::IsActiveAbility()
{
    return Held(Switch::ActiveAbility);
}

bool GlobalState::ShouldSpeedPause(const WorldController* world, bool ignoreSpeedPause)
{
    const bool locked = world != nullptr && world->IsSpeedLocked();
    // The player's setting once the settings are loaded; the headless runner and tests never load them.
    const bool pause_in_menus = App::areSharedSettingsLoaded() ? App::sharedSettings().pauseInMenus : pauseInMenus;
    if (!IsMenuShown().Available()) {
        const bool tutorial = world != nullptr && world->IsTutorialActive();
        if (pause_in_menus && !locked) return true;
        if (!pause_in_menus && tutorial && !locked) return true;
    }
    if (!ForcedPause().Available()) return true;
    if (locked) return false;
    if (!ignoreSpeedPause && !IsSpeedPaused().Available()) return true;
    return !IsDialogShown().Available() || !IsActiveAbility().Available();
}

void GlobalState::ResetForNewGame()
{
    for (Counter* counter : { &IsMenuShown(), &LimitedInteraction(), &ForcedPause(), &IsSpeedPaused(), &IsDialogShown(),
             &IsActiveAbility() })
        counter->SetToZero();
}

} // namespace korvun::game
