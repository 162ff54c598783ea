#pragma once

#include "game/view/Window.h"
#include "game/world/SimulationInterfaces.h"

#include "foundation/view/CardLayout.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class Button;
class Entity;
} // namespace eng

namespace korvun::engine {
class LineGraph;
}

namespace korvun::ui {
class BarChart;
class TabGroup;
} // namespace korvun::ui

namespace korvun::debug {
class DebugOverlay;
}

namespace korvun::game {

class GameSettings;

class DebugButtons;
class DebugSliderRows;
class DebugTable;
class GameView;
class ZoneController;

/// The developers' window over the map: the world's live values in two tables, live sliders bound to
/// simulation values, a frame-time chart, a panel of developer buttons and the field watch, one card at a
/// time under its tab. The tables refresh when shown, when their tab is chosen, when the selection changes
/// and once a turn while the window is open.
class DebugWindow : public Window, public ISimulateQ0 {
    ENG_SCRIPT(DebugWindow, 0)

public:
    DebugWindow();
    ~DebugWindow() override;

    /// The window under the game screen, closed; it follows the world's turns and selection.
    static DebugWindow& Build(GameView& gameView, GameSettings& settings);

    void UpdateDebugTables();
    void SetZoneSelected(ZoneController* zone);
    /// The turn hook, once a turn after the world's own step.
    void SimulateQ0(WorldSimulation& global, WorldController& world) override;
    void OnClickVariables();
    void OnClickMore();
    void OnClickSliders();
    void OnClickBenchmark();
    void OnClickDebugButtons();
    void OnClickLineGraph();
    void OnClickOverlay();
    /// The name of the card shown; empty with none.
    std::string CurrentCard() const;

    std::unique_ptr<korvun::engine::CardLayout<DebugWindow>> layout;
    eng::Handle<DebugTable> debugVariables;
    eng::Handle<DebugTable> debugMore;
    eng::Handle<DebugSliderRows> debugSliders;
    eng::Handle<DebugButtons> debugButtons;
    eng::Handle<korvun::debug::DebugOverlay> debugOverlay;
    eng::Handle<korvun::ui::BarChart> barChart;
    /// The tab buttons, in the cards' order, and the close button.
    std::vector<eng::Handle<eng::Button>> tabButtons;
    eng::Handle<eng::Button> closeButton;

protected:
    void OnCreated() override;
    void OnLateFrame() override;

private:
    void Switch(const std::string& card);

    std::vector<eng::Connection> m_connections;
};

} // namespace korvun::game
