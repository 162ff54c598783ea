/*
 * Runs the tutorial as one module at a time, out of the sets that belong to the launched mode.
 * Join ties it to a world and enables it for a tutorial game; TryStart then makes a module
 * current, and EndModule records it and tells the listeners. While a module runs, CanUse and
 * AllowsSelection tell the interface what it may offer, and with the tutorial disabled they permit
 * everything. GetPopup turns a step's description into a bubble on the screen. The active flag,
 * the intel zone and the completed modes are statics that outlive a single tutorial object, while
 * the completed modules belong to the object.
 */
#include "game/view/Tutorial.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/view/Cloak.h"
#include "game/view/GameView.h"
#include "game/view/KorvunButton.h"
#include "game/view/KorvunPolygonButton.h"
#include "game/view/TutorialPopup.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Transform.h"
#include "eng/ui/Button.h"
#include "eng/ui/UiRect.h"

#include <array>
#include <cctype>
#include <initializer_list>

namespace korvun::game {

using korvun::engine::DynBitSet;
using korvun::engine::Locale;
using korvun::engine::Log;

namespace {

// The list names the modules that refuse a feature, so CanUse negates the result.
bool OneOf(Tutorial::Module running, std::initializer_list<Tutorial::Module> refusing)
{
    for (Tutorial::Module module : refusing)
        if (module == running) return true;
    return false;
}

} // namespace

// The flags are plain bools in a row (block, cutout, pause, ignore, and later lock and no_button),
// so two swapped arguments still compile. The parameter order also differs from the order of the
// initialisers.
Tutorial::IPopup::IPopup(std::vector<std::string> pages, eng::Entity* cloak_target, eng::Entity* arrow_target,
    bool block, bool cutout, bool pause, bool ignore, float at_x, float at_y, bool lock, bool no_button,
    std::function<void(GameCamera&)> camera_event, std::optional<std::array<float, 4>> padding, bool hide_ok)
    : text(std::move(pages))
    , cloakCutout(cutout)
    , autopause(pause)
    , ignoreClickEvents(ignore)
    , blockClickEvents(block)
    , lockZoom(lock)
    , forceNoButton(no_button)
    , hideOkButton(hide_ok)
    , cloakTarget(cloak_target)
    , arrowTarget(arrow_target)
    , cameraEvent(std::move(camera_event))
    , cloakPadding(padding)
    , x(at_x)
    , y(at_y)
{
}

// The form for a single page wraps it in a one-element list and passes the rest on in the same
// order; a parameter added to one constructor has to be added to both.
Tutorial::IPopup::IPopup(std::string page, eng::Entity* cloak_target, eng::Entity* arrow_target, bool block,
    bool cutout, bool pause, bool ignore, float at_x, float at_y, bool lock, bool no_button,
    std::function<void(GameCamera&)> camera_event, std::optional<std::array<float, 4>> padding, bool hide_ok)
    : IPopup(std::vector<std::string> { std::move(page) }, cloak_target, arrow_target, block, cutout, pause, ignore,
        at_x, at_y, lock, no_button, std::move(camera_event), padding, hide_ok)
{
}

WorldController* Tutorial::world() const
{
    return m_world.Get();
}

void Tutorial::Reflect(eng::Fields& f)
{
    f.Add("cloak", cloak);
    f.Add("popup", popup);
    f.Add("popupButton", popupButton);
    f.Add("gameView", gameView);
}

// Tells GetPopup whether the highlighted element can be pressed itself, in which case the bubble
// usually goes without an OK button.
bool Tutorial::HasControl(const eng::Entity& object)
{
    return object.Get<eng::Button>() != nullptr || object.Get<korvun::ui::KorvunPolygonButton>() != nullptr;
}

// Returns null when the template is not set or holds no bubble, so callers have to check the
// result. An unsuitable cloak or arrow target is only logged, and the bubble is still returned.
TutorialPopup* Tutorial::GetPopup(const IPopup& description)
{
    // hideOkButton and ignoreClickEvents pick the bubble without a button in every case. A
    // pressable cloak target does so too, unless forceNoButton is set, which cancels just this
    // last reason.
    const bool plain = description.hideOkButton || description.ignoreClickEvents
        || (!description.forceNoButton && description.cloakTarget != nullptr && HasControl(*description.cloakTarget));
    const TutorialPopup* original = plain ? popup.Get() : popupButton.Get();
    if (original == nullptr) {
        Log::Error("The tutorial has no bubble template {0}; its step shows nothing.",
            std::string(plain ? "without an OK button" : "with an OK button"));
        return nullptr;
    }
    eng::Transform& own = GetEntity().GetTransform();
    // The cloak's holes and the bubble's place are measured on the laid-out screen, also on the first frame.
    if (eng::UiRect* area = GetEntity().Get<eng::UiRect>()) area->ForceUpdate();
    eng::Entity& copy = eng::Engine::Current().Instantiate(original->GetEntity(), &own);
    // The copy is already counted among the children, so the last place is the count minus one:
    // with four children before, the count is 5 and the index 4.
    copy.GetTransform().SetSiblingIndex(static_cast<int>(own.ChildCount()) - 1);
    copy.SetActive(true);
    TutorialPopup* bubble = copy.Get<TutorialPopup>();
    if (bubble == nullptr) {
        Log::Error("The tutorial's bubble template '{0}' holds no bubble.", original->GetEntity().name);
        // The half-made copy is already a child of the tutorial, so it is removed before giving
        // up.
        eng::Engine::Current().Destroy(copy);
        return nullptr;
    }
    bubble->tutorial = *this;
    // An earlier bubble is not closed here; Latest simply moves on to the new one.
    m_latest = *bubble;
    if (GameView* view = gameView.Get()) bubble->gameView = *view;
    bubble->autopause = description.autopause;
    bubble->SetText(description.text);
    // A missing target and one that cannot be encased both end in Fill, so the step still appears.
    // A target that is both a zone and an interface element is treated as a zone.
    if (description.cloakTarget == nullptr) {
        bubble->Fill();
    } else if (const ZoneController* zone = description.cloakTarget->Get<ZoneController>()) {
        bubble->Encase(*zone, description.blockClickEvents, description.cloakPadding);
    } else if (const eng::UiRect* target = description.cloakTarget->Get<eng::UiRect>()) {
        bubble->Encase(*target, description.blockClickEvents, description.cloakPadding, true);
    } else {
        Log::Error("The tutorial cannot highlight '{0}': it is neither a zone nor an interface element.",
            description.cloakTarget->name);
        bubble->Fill();
    }
    bubble->lockZoom = description.lockZoom;
    bubble->Position(description.x, description.y);
    if (const eng::Entity* target = description.arrowTarget) {
        // The order is the reverse of the cloak's: for the arrow the interface rectangle is tried
        // before the zone.
        if (const eng::UiRect* element = target->Get<eng::UiRect>()) {
            bubble->PointArrowAt(element);
        } else if (const ZoneController* zone = target->Get<ZoneController>()) {
            bubble->PointArrowAt(*zone);
        } else {
            Log::Info("The arrow target '{0}' has neither an interface rectangle nor a zone; its position is used.",
                target->name);
            bubble->PointArrowAt(target->GetTransform(), 65.0f);
        }
    }
    return bubble;
}

TutorialPopup* Tutorial::Latest() const
{
    return m_latest.Get();
}

// Turns the phone wording into the pointer wording, whole words only and with the capital kept:
// "Tap the tape, then tap" becomes "Click the tape, then click".
std::string Tutorial::ForLayout(std::string_view english, bool desktop)
{
    std::string worded(english);
    if (!desktop) return worded;
    // The cast matters because isalpha is undefined for negative values, which a plain char can
    // hold for bytes of UTF-8 text.
    const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    for (const auto& [phone, pointer] : { std::pair { "Tap", "Click" }, std::pair { "tap", "click" } }) {
        const std::string_view word(phone);
        for (size_t at = worded.find(word); at != std::string::npos; at = worded.find(word, at)) {
            const size_t end = at + word.size();
            // In "the tape" the word is found at 4 and ends at 7, where an "e" follows, so it is
            // skipped. A digit, a space or punctuation counts as a word border.
            const bool whole = (at == 0 || !letter(worded[at - 1])) && (end >= worded.size() || !letter(worded[end]));
            if (!whole) {
                // Moving past the rejected match is what ends the search; from the same position
                // it would be found again.
                at = end;
                continue;
            }
            worded.replace(at, word.size(), pointer);
            at += std::string_view(pointer).size();
        }
    }
    return worded;
}

// The wording is adapted before the lookup, so on a desktop layout the "Click" sentence is the one
// looked up. Without a world the phone wording is used.
std::string Tutorial::Say(std::string_view english) const
{
    const WorldController* running = world();
    return Locale::Tutorial(ForLayout(english, running != nullptr && running->desktopLayout));
}

std::string_view Tutorial::ModuleName(Module value)
{
    // The names are indexed by the enum's value, so they must stay in its order and grow with it.
    // A value out of range, also a negative one once cast to size_t, gives UNKNOWN.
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

// While this is empty, INTEL_AND_GOV_INITIATIVES does not restrict which zone can be selected.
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

// Only an enabled tutorial clears the flag, so one that never ran cannot clear it for another that
// is running.
Tutorial::~Tutorial()
{
    // The flag is the process's, and the next game's screen reads it as it is laid out, before that game's own
    // tutorial joins and clears it: a tutorial game, left for the menus or gone with its window, takes it along.
    if (isEnabled) ActiveFlag() = false;
}

void Tutorial::OnDestroyed()
{
    if (WorldController* running = m_world.Get()) running->events.tutorialAllowsSelection = nullptr;
}

void Tutorial::Join(WorldController& world)
{
    m_world = world;
    // A world without launch data counts as an ordinary game.
    const Mode launched = world.launchdata != nullptr ? world.launchdata->tutorialMode : Mode::None;
    if (launched != Mode::None) {
        // The world keeps the tutorial's place first in the turn clock for a tutorial game only.
        if (!world.TakeOverPending("Tutorial", *this))
            Log::Warning("The turn clock has no place for the tutorial; its module turns are not counted.");
        Enable(launched);
        world.events.tutorialAllowsSelection = [this](const ZoneController* zone) { return AllowsSelection(zone); };
        world.events.tutorialMilitary = [this] { return isEnabled && mode == Mode::Military; };
        world.events.tutorialFleeZone = [this]() -> ZoneController* {
            WorldController* running = m_world.Get();
            return running != nullptr && IsModule(Module::COMBAT_102) ? running->FindZone(std::string(RebelFleeZone))
                                                                      : nullptr;
        };
        // Listeners are told last, when the mode is set and the world's callbacks are in place.
        OnJoined.Invoke(*this, world);
    } else if (ActiveFlag()) {
        // The flag was left set by something else in this process and would make an ordinary game
        // look like a tutorial.
        ActiveFlag() = false;
        Log::Info("Disabled static Tutorial.IsActive property, because we're not in tutorial.");
    }
}

void Tutorial::Enable(Mode value)
{
    // A second call is ignored, so the mode of the first one stands until Disable.
    if (isEnabled) return;
    GetEntity().SetActive(true);
    mode = value;
    isEnabled = true;
    ActiveFlag() = true;
}

// The mode, the current module and the completed modules are kept; the queries test isEnabled
// first, so HasFinished, for one, answers true from now on.
void Tutorial::Disable()
{
    isEnabled = false;
    ActiveFlag() = false;
    GetEntity().SetActive(false);
}

void Tutorial::CompleteMode(Mode value)
{
    completedModes().Add(value);
    // Before the shared settings are loaded, the completion is noted only in the process's own
    // set.
    if (App::areSharedSettingsLoaded()) App::sharedSettings().progress.completedTutorialModes.Add(value);
}

// Civilian comes first even if only Military is done. With nothing done the answer is Civilian,
// after Civilian it is Military, and after both it is None.
Tutorial::Mode Tutorial::GetNextMode()
{
    if (!HasCompletedMode(Mode::Civilian)) return Mode::Civilian;
    if (HasCompletedMode(Mode::Military)) return Mode::None;
    return Mode::Military;
}

// The modules of anytimeMode belong to both modes; with Mode::None nothing is a member.
bool Tutorial::IsMember(Module value) const
{
    if (mode == Mode::Civilian) return civilianMode.Contains(value) || anytimeMode.Contains(value);
    if (mode == Mode::Military) return militaryMode.Contains(value) || anytimeMode.Contains(value);
    return false;
}

// A module can start only while no other runs, and only once per tutorial object, because
// completed modules are refused.
bool Tutorial::CanStart(Module value) const
{
    return isEnabled && module == Module::NONE && IsMember(value) && !completedModules.Contains(value);
}

// Makes no checks of its own: called during another module, it replaces that one without recording
// it as completed. TryStart is the guarded way in.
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

// Ending a module that is not the running one is logged and changes nothing.
void Tutorial::EndModule(Module value)
{
    if (module != value) {
        Log::Error("Attempted to end module {0} whilst Tutorial was running module {1}", std::string(ModuleName(value)),
            std::string(ModuleName(module)));
        return;
    }
    if (korvun::engine::Cloak* overlay = cloak.Get()) overlay->Hide();
    completedModules.Add(value);
    turnsSinceModuleChange = 0;
    module = Module::NONE;
    // Sent after the module is recorded and cleared, so a listener can start the next one right
    // here; CanStart would refuse while the old module was still set.
    OnModuleEnded.Invoke(*this, value);
}

// Without an enabled tutorial this is false, whereas HasFinished is then true.
bool Tutorial::HasCompletedMostCivPhase() const
{
    if (!isEnabled) return false;
    for (Module needed : { Module::INTRODUCTION, Module::ZA_HAMMERS, Module::CORRUPTION,
             Module::INTEL_AND_GOV_INITIATIVES, Module::INFLATION, Module::ZONE_INTRO })
        if (!completedModules.Contains(needed)) return false;
    return true;
}

// An empty set counts as completed.
bool Tutorial::HasCompletedSet(const DynBitSet& set) const
{
    for (int32_t index = 0; index < set.HighestBitEverTouched(); ++index)
        if (set.Contains(index) && !HasCompleted(static_cast<Module>(index))) return false;
    return true;
}

// Only the mode's own set has to be complete; modules of anytimeMode do not hold up the end.
bool Tutorial::HasFinished() const
{
    if (!isEnabled) return true;
    if (mode == Mode::Civilian) return HasCompletedSet(civilianMode);
    if (mode == Mode::Military) return HasCompletedSet(militaryMode);
    return false;
}

bool Tutorial::AllowsSelection(const ZoneController* zone) const
{
    if (!isEnabled) return true;
    const WorldController* running = m_world.Get();
    // A null zone stands for clearing the selection.
    if (zone == nullptr) return CanUse(UIFeature::ZoneDeselect);
    if (module == Module::INTRODUCTION) {
        // The headquarters goes where the welcome points; once that zone is chosen the choice stands.
        if (running != nullptr && !running->AreAllHQsPlaced() && zone->ident() != MilitaryStartZone) return false;
        // Once the start zone is selected, CanUse refuses further selection, so the second test
        // keeps the zone already chosen valid while others are turned down.
        return CanUse(UIFeature::ZoneSelect) || (running != nullptr && running->selected == zone);
    }
    // With an intel zone set, this module accepts that zone alone.
    if (module == Module::INTEL_AND_GOV_INITIATIVES && !IntelZone().empty()) return zone->ident() == IntelZone();
    return true;
}

// The cases list refusals only, so a new module or feature starts out permitted, apart from the
// news button, which is closed during every module.
bool Tutorial::CanUse(UIFeature feature) const
{
    if (!isEnabled) return true;
    if (module == Module::NONE) return true;
    switch (feature) {
    case UIFeature::CenterConsole:
        return !OneOf(module, { Module::INTRODUCTION, Module::ZONE_INTRO });
    // During the introduction selecting stays open until the start zone is selected, then closes;
    // with no world or no selection it is open.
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

// Counts turns since a module last started or ended, as both reset the counter. Join logs a
// warning when the turn clock has no place for the tutorial, since these turns then go uncounted.
void Tutorial::SimulateQ0(WorldSimulation&, WorldController&)
{
    ++turnsSinceModuleChange;
}

} // namespace korvun::game
