#pragma once

#include "game/view/Window.h"
#include "game/world/DrawnDebugRenderModes.h"
#include "game/world/SimulationInterfaces.h"

#include "foundation/core/Rand.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {
class Button;
class Dropdown;
class Entity;
} // namespace eng

namespace korvun::game {

class GameView;
class Token;
class ZoneController;

/// The developers' page for changing the running game by hand: spawning tokens in the selected zone, adding
/// money, authority, support and insurgents, test notices, forced decisions, and the map's debug views. What it
/// changes is ordinary game state, saved with the game. It stands in the turn clock as "DebugFeatures".
class DebugFeatures : public Window, public ISimulateQ0, public ISimulationSetup {
    ENG_SCRIPT(DebugFeatures, 0)

public:
    using ChangeValueEvent = std::function<void(int32_t sign)>;

    /// The page under the game screen, closed, bound to it and to its world's turn clock.
    static DebugFeatures& Build(GameView& gameView);

    void Setup(WorldSimulation& global, WorldController& world, LoadPhase phase) override;
    void SimulateQ0(WorldSimulation&, WorldController&) override { }
    /// The decision list: its heading, then every registered decision's ident in text order.
    void PopulateEventDropdown();
    /// The map's debug views, "Normal" first: the views the map draws.
    void PopulateDebugRenderModeDropdown();
    /// Shows the view of that entry of the list; answers the view now shown.
    DebugRenderMode SetDebugRenderMode(int32_t dropdownid);
    void AddQuantityToggle(const std::string& name, ChangeValueEvent e);
    /// The selected entry, applied with sign +1.
    void AddSelected();
    /// The selected entry, applied with sign -1.
    void RemoveSelected();
    /// Forces the decision the list shows; a decision that fails is told in a dialog.
    void FireEvent(int32_t dropdownid);
    /// Selects the quantity entry of that name; false for none.
    bool SelectQuantity(const std::string& name);
    /// Selects the decision of that ident; false for none.
    bool SelectDecision(const std::string& ident);

    /// A token of the template in the selected zone; none (warned) with no zone selected.
    Token* AddAtSelected(const std::string& templatePath);
    /// A token of the template in the headquarters' zone; none (warned) without a headquarters.
    Token* AddAtHeadquarters(const std::string& templatePath);

    eng::Handle<eng::Dropdown> dropdown;
    eng::Handle<eng::Dropdown> selector;
    eng::Handle<eng::Dropdown> eventPicker;
    std::vector<ChangeValueEvent> selectorEvents;
    std::vector<eng::Handle<eng::Entity>> hammers;
    eng::Handle<eng::Button> addButton;
    eng::Handle<eng::Button> removeButton;
    eng::Handle<eng::Button> closeButton;
    /// The test notices' values: the page's own draws, never the game's.
    korvun::engine::Rand noticeRand { 20231 };

protected:
    void OnCreated() override;

private:
    std::vector<eng::Connection> m_connections;
};

} // namespace korvun::game
