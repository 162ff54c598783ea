#include "game/view/Tutorial.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Log.h"

#include "eng/core/Entity.h"

#include <array>
#include <initializer_list>

namespace korvun::game {

using korvun::engine::DynBitSet;
using korvun::engine::Log;

namespace {

bool OneOf(Tutorial::Module running, std::initializer_list<Tutorial::Module> refusing)
{
    for (Tutorial::Module module : refusing)
        if (module == running) return true;
    return false;
}

} // namespace

std::string_view Tutorial::ModuleName(Module value)
{
    static constexpr std::array<std::string_view, 19> names { "NONE", "INTRODUCTION", "GOV_SCREEN_INTRO", "ZA_HAMMERS",
        "INTEL_AND_GOV_INITIATIVES", "CORRUPTION", "INFLATION", "MILITARY_INTRO", "FIRST_GREEN_ZONE", "ZONE_INTRO",
        "CIV_END", "MILITARY_START", "COMBAT_101", "MILITARY_INIT_AND_TRAINING_1", "MILITARY_INIT_AND_TRAINING_2",
        "COMBAT_102", "TALIBAN_FLEE", "COMBAT_103", "MILITARY_END" };
    const auto index = static_cast<size_t>(value);
    return index < names.size() ? names[index] : std::string_view("UNKNOWN");
}

bool& Tutorial::ActiveFlag()
{
    static bool active = false;
    return active;
}

std::string& Tutorial::IntelZone()
{
    static std::string zone;
    return zone;
}

DynBitSet& Tutorial::completedModes()
{
    static DynBitSet modes;
    return modes;
}

void Tutorial::OnCreated()
{
    module = Module::NONE;
    ActiveFlag() = false;
}

void Tutorial::Join(WorldController& world)
{
    m_world = world;
    const Mode launched = world.launchdata != nullptr ? world.launchdata->tutorialMode : Mode::None;
    if (launched != Mode::None) {
        // The world keeps the tutorial's place first in the turn clock for a tutorial game only.
        if (!world.TakeOverPending("Tutorial", *this))
            Log::Warning("The turn clock has no place for the tutorial; its module turns are not counted.");
        Enable(launched);
    } else if (ActiveFlag()) {
        ActiveFlag() = false;
        Log::Info("Disabled static Tutorial.IsActive property, because we're not in tutorial.");
    }
}

void Tutorial::Enable(Mode value)
{
    if (isEnabled) return;
    GetEntity().SetActive(true);
    mode = value;
    isEnabled = true;
    ActiveFlag() = true;
}

void Tutorial::Disable()
{
    isEnabled = false;
    ActiveFlag() = false;
    GetEntity().SetActive(false);
}

void Tutorial::CompleteMode(Mode value)
{
    completedModes().Add(value);
    if (App::areSharedSettingsLoaded()) App::sharedSettings().progress.completedTutorialModes.Add(value);
}

Tutorial::Mode Tutorial::GetNextMode()
{
    if (!HasCompletedMode(Mode::Civilian)) return Mode::Civilian;
    if (HasCompletedMode(Mode::Military)) return Mode::None;
    return Mode::Military;
}

bool Tutorial::IsMember(Module value) const
{
    if (mode == Mode::Civilian) return civilianMode.Contains(value) || anytimeMode.Contains(value);
    if (mode == Mode::Military) return militaryMode.Contains(value) || anytimeMode.Contains(value);
    return false;
}

bool Tutorial::CanStart(Module value) const
{
    return isEnabled && module == Module::NONE && IsMember(value) && !completedModules.Contains(value);
}

void Tutorial::StartModule(Module value)
{
    turnsSinceModuleChange = 0;
    module = value;
}

bool Tutorial::TryStart(Module value)
{
    if (!CanStart(value)) return false;
    StartModule(value);
    return true;
}

void Tutorial::EndModule(Module value)
{
    if (module != value) {
        Log::Error("Attempted to end module {0} whilst Tutorial was running module {1}", std::string(ModuleName(value)),
            std::string(ModuleName(module)));
        return;
    }
    completedModules.Add(value);
    turnsSinceModuleChange = 0;
    module = Module::NONE;
    OnModuleEnded.Invoke(*this, value);
}

bool Tutorial::HasCompletedMostCivPhase() const
{
    if (!isEnabled) return false;
    for (Module needed : { Module::INTRODUCTION, Module::ZA_HAMMERS, Module::CORRUPTION,
             Module::INTEL_AND_GOV_INITIATIVES, Module::INFLATION, Module::ZONE_INTRO })
        if (!completedModules.Contains(needed)) return false;
    return true;
}

bool Tutorial::HasCompletedSet(const DynBitSet& set) const
{
    for (int32_t index = 0; index < set.HighestBitEverTouched(); ++index)
        if (set.Contains(index) && !HasCompleted(static_cast<Module>(index))) return false;
    return true;
}

bool Tutorial::HasFinished() const
{
    if (!isEnabled) return true;
    if (mode == Mode::Civilian) return HasCompletedSet(civilianMode);
    if (mode == Mode::Military) return HasCompletedSet(militaryMode);
    return false;
}

bool Tutorial::CanUse(UIFeature feature) const
{
    if (!isEnabled) return true;
    if (module == Module::NONE) return true;
    switch (feature) {
    case UIFeature::CenterConsole:
        return !OneOf(module, { Module::INTRODUCTION, Module::ZONE_INTRO });
    case UIFeature::ZoneSelect: {
        if (module != Module::INTRODUCTION) return true;
        const WorldController* world = m_world.Get();
        const ZoneController* selected = world != nullptr ? world->selected : nullptr;
        return selected == nullptr || selected->ident() != MilitaryStartZone;
    }
    case UIFeature::NewsButton:
        return false;
    case UIFeature::ZoneDeselect:
        return module != Module::INTEL_AND_GOV_INITIATIVES;
    case UIFeature::NotificationBox:
        return module != Module::INTRODUCTION;
    case UIFeature::ReputationBar:
        return module != Module::COMBAT_103;
    case UIFeature::StabilityBar:
        return module != Module::INTRODUCTION;
    case UIFeature::MilitaryTab:
        return !OneOf(module,
            { Module::INTRODUCTION, Module::GOV_SCREEN_INTRO, Module::INTEL_AND_GOV_INITIATIVES, Module::CORRUPTION,
                Module::INFLATION });
    case UIFeature::CivilianTab:
        return !OneOf(module,
            { Module::GOV_SCREEN_INTRO, Module::INTEL_AND_GOV_INITIATIVES, Module::CORRUPTION, Module::INFLATION });
    case UIFeature::GovernmentTab:
        return !OneOf(module, { Module::INTRODUCTION, Module::MILITARY_INIT_AND_TRAINING_1 });
    }
    return true;
}

void Tutorial::SimulateQ0(WorldSimulation&, WorldController&)
{
    ++turnsSinceModuleChange;
}

} // namespace korvun::game
