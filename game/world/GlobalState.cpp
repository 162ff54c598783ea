/*
 * One shared State, built on first use, stands behind all the accessors, so every caller changes
 * the same counters and sets. ShouldSpeedPause combines the counters into a single answer, reading
 * one that is not Available() as its state being in force. Of all this only the once identifiers
 * are saved.
 */
#include "game/world/GlobalState.h"

#include "game/world/WorldController.h"

#include "foundation/data/Context.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"

#include <array>

namespace korvun::game {

using korvun::engine::Counter;
using korvun::engine::DynBitSet;

namespace {

// The values index State::counters, so their order must match the constructor's list and their
// number the array's size.
enum class Switch : size_t { DialogShown, SpeedPaused, MenuShown, LimitedInteraction, ActiveAbility, ForcedPause };

struct State {
    State()
        : counters { Counter(0, "IsDialogShown"), Counter(0, "IsSpeedPaused"), Counter(0, "IsMenuShown"),
            Counter(0, "LimitedInteraction"), Counter(0, "IsActiveAbility"), Counter(0, "ForcedPause") }
    {
    }
    std::array<Counter, 6> counters;
    std::vector<std::string> popupIdents;
    DynBitSet onceIdentifiers;
};

// Takes the state as a parameter because it also runs while Shared is still building its static;
// calling Shared from here would re-enter that initialisation.
void ResetState(State& state)
{
    korvun::engine::Log::Verbose("Global gamestate is reset.");
    for (Switch which : { Switch::DialogShown, Switch::SpeedPaused, Switch::MenuShown, Switch::ActiveAbility })
        state.counters[static_cast<size_t>(which)].SetToZero();
    state.onceIdentifiers.Clear();
    state.counters[static_cast<size_t>(Switch::ForcedPause)].SetToZero();
    state.counters[static_cast<size_t>(Switch::LimitedInteraction)].SetToZero();
}

State& Shared()
{
    // The first use resets, as every game load does.
    static State state = [] {
        State made;
        ResetState(made);
        return made;
    }();
    return state;
}

Counter& Held(Switch which)
{
    return Shared().counters[static_cast<size_t>(which)];
}

} // namespace

Counter& GlobalState::IsDialogShown()
{
    return Held(Switch::DialogShown);
}
Counter& GlobalState::IsSpeedPaused()
{
    return Held(Switch::SpeedPaused);
}
Counter& GlobalState::IsMenuShown()
{
    return Held(Switch::MenuShown);
}
Counter& GlobalState::LimitedInteraction()
{
    return Held(Switch::LimitedInteraction);
}
Counter& GlobalState::IsActiveAbility()
{
    return Held(Switch::ActiveAbility);
}
Counter& GlobalState::ForcedPause()
{
    return Held(Switch::ForcedPause);
}
DynBitSet& GlobalState::onceIdentifiers()
{
    return Shared().onceIdentifiers;
}
std::vector<std::string>& GlobalState::PopupIdents()
{
    return Shared().popupIdents;
}

bool GlobalState::ShouldSpeedPause(const WorldController* world, bool ignoreSpeedPause)
{
    const bool locked = world != nullptr && world->IsSpeedLocked();
    // The player's setting once the settings are loaded; the headless runner and tests never load them.
    const bool pause_in_menus = App::areSharedSettingsLoaded() ? App::sharedSettings().pauseInMenus : pauseInMenus;
    // A menu that does not pause by itself falls through, so a forced pause or an open dialog can
    // still pause behind it.
    if (!IsMenuShown().Available() && !locked) {
        const bool tutorial = world != nullptr && world->IsTutorialActive();
        if (pause_in_menus || tutorial) return true;
    }
    if (!ForcedPause().Available()) return true;
    // A speed lock overrides the speed pause, dialogs and abilities below, but not the forced
    // pause tested above: a locked world with a dialog open keeps running.
    if (locked) return false;
    // The flag skips this one counter only; dialogs and abilities still pause.
    if (!ignoreSpeedPause && !IsSpeedPaused().Available()) return true;
    if (!IsDialogShown().Available()) return true;
    return !IsActiveAbility().Available();
}

void GlobalState::Reset()
{
    ResetState(Shared());
}

bool GlobalState::Once(enum Once identifier)
{
    DynBitSet& asked = onceIdentifiers();
    // The first call for an identifier answers true and records it; later calls answer false until
    // a reset clears the set.
    if (asked.Contains(identifier)) return false;
    asked.Add(identifier);
    return true;
}

void GlobalState::Serialize(korvun::engine::Context& context, korvun::engine::Phase phase)
{
    context.Chapter("GlobalState");
    onceIdentifiers().Serialize(context, phase);
}

void GlobalState::LogToLogger(korvun::engine::Log::IVisitor&) { }

} // namespace korvun::game
