#pragma once

#include "game/app/shell/LaunchNeighbours.h"
#include "game/world/SimulationInterfaces.h"

#include "foundation/core/DynBitSet.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Entity;
}

namespace korvun::engine {
class Cloak;
}

namespace korvun::game {

class GameCamera;
class GameView;
class TutorialPopup;
class WorldController;
class ZoneController;

/// The in-game tutorial: which mode a guided game is in, which teaching module runs, which are done, and the
/// two questions the interface asks all the time: may this module start now, and may the player use this
/// feature now. At most one module runs at a time; a completed module never runs again in the same game.
/// Nothing of it is saved: a tutorial game is never saved.
class Tutorial final : public eng::Script, public ISimulateQ0 {
    ENG_SCRIPT(Tutorial, 0)

public:
    Tutorial() = default;
    /// A tutorial game that ends with its engine, whose teardown runs no scripts' hooks, still clears the flag.
    ~Tutorial() override;

    using Mode = TutorialMode;
    enum class Module : int32_t {
        NONE = 0,
        INTRODUCTION = 1,
        GOV_SCREEN_INTRO = 2,
        ZA_HAMMERS = 3,
        INTEL_AND_GOV_INITIATIVES = 4,
        CORRUPTION = 5,
        INFLATION = 6,
        MILITARY_INTRO = 7,
        FIRST_GREEN_ZONE = 8,
        ZONE_INTRO = 9,
        CIV_END = 10,
        MILITARY_START = 11,
        COMBAT_101 = 12,
        MILITARY_INIT_AND_TRAINING_1 = 13,
        MILITARY_INIT_AND_TRAINING_2 = 14,
        COMBAT_102 = 15,
        TALIBAN_FLEE = 16,
        COMBAT_103 = 17,
        MILITARY_END = 18,
    };
    enum class UIFeature : int32_t {
        CenterConsole = 0,
        ZoneSelect = 1,
        NewsButton = 2,
        ZoneDeselect = 3,
        NotificationBox = 4,
        ReputationBar = 5,
        StabilityBar = 6,
        MilitaryTab = 7,
        CivilianTab = 8,
        GovernmentTab = 9,
    };

    // Zones and initiatives of the tutorial map that the steps name.
    static constexpr std::string_view RebelsZone = "Juliet";
    static constexpr std::string_view MilitaryStartZone = "Uniform";
    static constexpr std::string_view SoldierStartZone = "Romeo";
    static constexpr std::string_view GarrisonStartZoneOne = "Apple";
    static constexpr std::string_view GarrisonStartZoneTwo = "Echo";
    static constexpr std::string_view RebelStartZone = "Charlie";
    static constexpr std::string_view SoldierSupportZone = "Beta";
    static constexpr std::string_view RebelFleeZone = "Delta";
    static constexpr std::string_view CivilianInitiativeStart = "services_discussions";
    static constexpr std::string_view CivilianInitiativeContinued = "water_supplies";
    static constexpr std::string_view GovernmentInitiativeStart = "district_representatives";
    static constexpr std::string_view MilitaryInitiativeStart = "deploy_us_soldiers_1";
    static constexpr std::string_view CorruptionModuleHex = "anti-corruption_1";

    /// What a step asks of its bubble; the tutorial makes the bubble from it (GetPopup).
    struct IPopup {
        IPopup(std::vector<std::string> pages, eng::Entity* cloakTarget = nullptr, eng::Entity* arrowTarget = nullptr,
            bool blockClickEvents = false, bool cloakCutout = false, bool autopause = true,
            bool ignoreClickEvents = false, float x = 0.5f, float y = 0.5f, bool lockZoom = true,
            bool forceNoButton = false, std::function<void(GameCamera&)> cameraEvent = {},
            std::optional<std::array<float, 4>> cloakPadding = std::nullopt, bool hideOkButton = false);
        IPopup(std::string page, eng::Entity* cloakTarget = nullptr, eng::Entity* arrowTarget = nullptr,
            bool blockClickEvents = false, bool cloakCutout = false, bool autopause = true,
            bool ignoreClickEvents = false, float x = 0.5f, float y = 0.5f, bool lockZoom = true,
            bool forceNoButton = false, std::function<void(GameCamera&)> cameraEvent = {},
            std::optional<std::array<float, 4>> cloakPadding = std::nullopt, bool hideOkButton = false);

        std::vector<std::string> text;
        bool cloakCutout = false;
        bool autopause = true;
        bool ignoreClickEvents = false;
        bool blockClickEvents = false;
        bool lockZoom = true;
        bool forceNoButton = false;
        bool hideOkButton = false;
        /// A zone or an interface element; none covers the whole screen.
        eng::Entity* cloakTarget = nullptr;
        eng::Entity* arrowTarget = nullptr;
        std::function<void(GameCamera&)> cameraEvent;
        std::optional<std::array<float, 4>> cloakPadding;
        float x = 0.5f;
        float y = 0.5f;
    };

    static std::string_view ModuleName(Module value);
    /// A step's English text as the layout words it: the desktop player clicks where the phone player taps.
    static std::string ForLayout(std::string_view english, bool desktop);
    /// A step's text for this game's layout, localised (`Locale.Tutorial`).
    std::string Say(std::string_view english) const;

    /// Joins the running world in the turn clock's place "tutorial" and, when its launch carries a tutorial
    /// mode, switches the tutorial on in it; otherwise clears a tutorial flag left from an earlier game.
    void Join(WorldController& world);

    /// Switches the tutorial on once for the game (a second call does nothing).
    void Enable(Mode value);
    void Disable();
    bool Active() const { return isEnabled; }
    bool IsMode(Mode value) const { return mode == value; }

    /// A tutorial game is running (all over the interface: no window keys, no saving).
    static bool IsActive() { return ActiveFlag(); }
    /// The zone the intel module points at.
    static std::string& IntelZone();
    /// The modes completed in this run of the program, across games.
    static korvun::engine::DynBitSet& completedModes();
    static bool HasCompletedMode(Mode value) { return completedModes().Contains(value); }
    /// Also records the mode in the player's progress; the caller saves the settings.
    static void CompleteMode(Mode value);
    /// Clears this run's modes; the player's progress keeps them.
    static void ResetCompletedModes() { completedModes().Clear(); }
    static bool HasCompletedAllModes() { return completedModes().NumItems() > 1; }
    static Mode GetNextMode();

    Module CurrentModule() const { return module; }
    int32_t TurnsActive() const { return turnsSinceModuleChange; }
    bool IsModule(Module value) const { return isEnabled && module == value; }
    /// Always true while the tutorial is off.
    bool HasCompleted(Module value) const { return !isEnabled || completedModules.Contains(value); }
    bool CanStart(Module value) const;
    void StartModule(Module value);
    /// Starts the module when it can start; whether it did.
    bool TryStart(Module value);
    /// Completes the running module; any other is refused with an error and nothing changes.
    void EndModule(Module value);
    bool HasCompletedMostCivPhase() const;
    /// True exactly while the tutorial is off: outside tutorial games.
    bool HasCompletedMilitaryPhase() const { return !isEnabled; }
    bool HasFinished() const;

    /// Whether the tutorial lets the player use the feature now.
    bool CanUse(UIFeature feature) const;

    /// A hidden bubble made from the description, under the tutorial's object; the step hangs its handlers on
    /// it and shows it. None when the tutorial's layout holds no bubble template.
    TutorialPopup* GetPopup(const IPopup& description);
    /// The bubble made last while it lives: the one the player reads, whichever step made it.
    TutorialPopup* Latest() const;
    /// Whether the object carries a control the player clicks (a button, a polygon button or a tab).
    static bool HasControl(const eng::Entity& object);

    /// Counts first quarters of turns since a module last started or ended.
    void SimulateQ0(WorldSimulation& global, WorldController& world) override;

    /// Raised when a module ends: the tutorial's overlay hides then.
    eng::Event<Tutorial&, Module> OnModuleEnded;
    /// Raised when a tutorial game's world has taken the tutorial on: its chains start from here.
    eng::Event<Tutorial&, WorldController&> OnJoined;
    WorldController* world() const;
    /// Whether the player may select this zone now (none: clear the selection).
    bool AllowsSelection(const ZoneController* zone) const;

    void Reflect(eng::Fields& fields) override;

    eng::Handle<korvun::engine::Cloak> cloak;
    bool isEnabled = false;
    /// The bubble templates without and with an OK button.
    eng::Handle<TutorialPopup> popup;
    eng::Handle<TutorialPopup> popupButton;
    eng::Handle<GameView> gameView;
    int32_t turnsSinceModuleChange = 0;
    Mode mode = Mode::None;
    Module module = Module::NONE;
    korvun::engine::DynBitSet completedModules;
    const korvun::engine::DynBitSet civilianMode { 1, 3, 5, 4, 6, 8, 9, 10 };
    const korvun::engine::DynBitSet militaryMode { 11, 12, 13, 14, 15, 16, 17, 18 };
    const korvun::engine::DynBitSet anytimeMode { 7, 2 };

protected:
    void OnCreated() override;
    /// The world stops asking a tutorial that is gone.
    void OnDestroyed() override;

private:
    static bool& ActiveFlag();
    bool IsMember(Module value) const;
    bool HasCompletedSet(const korvun::engine::DynBitSet& set) const;

    eng::Handle<WorldController> m_world;
    eng::Handle<TutorialPopup> m_latest;
};

} // namespace korvun::game
