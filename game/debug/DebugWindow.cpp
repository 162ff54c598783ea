/*
 * Builds and runs a tabbed developer window over the game screen. Build lays out the parts while
 * the entity is inactive and then activates it, so that OnCreated can register the cards by name
 * and bind the tabs to them. Turn steps and zone selections from the world lead to
 * UpdateDebugTables, which rewrites both value tables while the window is open. The watched values
 * are passed each turn step whether it is open or not, and the frame time chart is redrawn per
 * frame while its card is active.
 */
#include "game/debug/DebugWindow.h"

#include "game/debug/DebugButtons.h"
#include "game/debug/DebugOverlay.h"
#include "game/debug/DebugSliderRows.h"
#include "game/debug/DebugTable.h"
#include "game/menus/MenuWidgets.h"
#include "game/view/GameView.h"
#include "game/world/WorldController.h"
#include "game/world/WorldDebugTables.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"
#include "foundation/core/Log.h"
#include "foundation/view/BarChart.h"
#include "foundation/view/Fader.h"

#include <exception>
#include <numeric>

namespace korvun::game {

using korvun::engine::Log;

namespace {

// The order here is also the order of the click handlers in OnCreated, which are matched to the
// tabs by index.
constexpr const char* kTabs[] = { "Variables", "More", "Sliders", "Benchmark", "Buttons", "Overlay" };

korvun::ui::BarChart& BuildChart(eng::Transform& parent)
{
    eng::UiRect& rect = AddRect(parent, "Chart", { 0.05f, 0.05f }, { 0.95f, 0.95f });
    // The pattern bar is anchored to the top left corner with no width of its own; it stays hidden
    // and serves the chart as its template.
    eng::UiRect& pattern = AddRect(rect.GetTransform(), "Bar", { 0, 1 }, { 0, 1 }, { 0, 28 });
    pattern.SetPivot({ 0, 1 });
    korvun::ui::Bar& bar = pattern.GetEntity().Add<korvun::ui::Bar>();
    eng::UiRect& fill = AddRect(pattern.GetTransform(), "Image", { 0, 0 }, { 0, 1 }, { 0, 0 });
    fill.SetPivot({ 0, 0.5f });
    bar.image = &fill.GetEntity().Add<eng::Image>();
    bar.imageTransform = &fill;
    bar.title = &AddLabel(pattern.GetTransform(), "Title", "", 14, { 0, 0 }, { 0, 1 }, eng::Color::White());
    bar.title->GetEntity().Get<eng::UiRect>()->SetSizeDelta({ 200, 0 });
    bar.value = &AddLabel(pattern.GetTransform(), "Value", "", 14, { 0, 0 }, { 0, 1 }, eng::Color::White());
    bar.value->GetEntity().Get<eng::UiRect>()->SetSizeDelta({ 400, 0 });
    pattern.GetEntity().SetActive(false);
    korvun::ui::BarChart& chart = rect.GetEntity().Add<korvun::ui::BarChart>();
    chart.barTemplate = &bar;
    // The chart's parent is the whole benchmark card, which OnCreated registers for switching and
    // OnLateFrame tests for being active.
    chart.parent = &parent.GetEntity();
    return chart;
}

} // namespace

DebugWindow::DebugWindow() = default;
DebugWindow::~DebugWindow() = default;

DebugWindow& DebugWindow::Build(GameView& gameView, GameSettings& settings)
{
    eng::UiRect& root = AddRect(gameView.GetTransform(), "DebugWindow", { 0, 0 }, { 1, 1 });
    eng::Entity& entity = root.GetEntity();
    // Built inactive, so the window's creation finds its parts in place.
    entity.SetActive(false);
    eng::UiRect& panel = AddRect(root.GetTransform(), "Panel", { 0, 0 }, { 1, 1 });
    eng::PanelGroup& group = panel.GetEntity().Add<eng::PanelGroup>();
    panel.GetEntity().Add<eng::Image>().color = { 0.03f, 0.04f, 0.06f, 0.55f };
    eng::Image& box
        = AddPanel(panel.GetTransform(), "Box", { 0.03f, 0.1f }, { 0.97f, 0.93f }, { 0.08f, 0.09f, 0.11f, 0.94f });
    eng::Transform& inside = box.GetTransform();

    DebugWindow& window = entity.Add<DebugWindow>();
    window.gameView = gameView;
    window.panelGroup = &group;
    eng::UiRect& tabs = AddRect(inside, "Tabs", { 0, 0.92f }, { 1, 1 });
    // One share more than there are tabs leaves room for the close button: six tabs give 1/7 each,
    // and the button is centred in the last share at about 0.93.
    const float share = 1.0f / static_cast<float>(std::size(kTabs) + 1);
    for (size_t i = 0; i < std::size(kTabs); ++i) {
        eng::Button& tab = AddButton(
            tabs.GetTransform(), kTabs[i], kTabs[i], { share * (static_cast<float>(i) + 0.5f), 0.5f }, { 0, 40 }, 15);
        eng::UiRect* rect = tab.GetEntity().Get<eng::UiRect>();
        // Replaces the point placement from AddButton with anchors spanning the tab's share, so
        // the tab's width follows the window's; the size of -4 leaves a small gap between
        // neighbours.
        rect->SetAnchors({ share * static_cast<float>(i), 0.1f }, { share * static_cast<float>(i + 1), 0.9f });
        rect->SetSizeDelta({ -4, 0 });
        rect->SetAnchoredPosition({ 0, 0 });
        window.tabButtons.emplace_back(&tab);
    }
    eng::Button& close = AddButton(tabs.GetTransform(), "Close", "X", { 1.0f - share / 2, 0.5f }, { 40, 40 }, 18);
    window.closeButton = &close;
    eng::UiRect& cards = AddRect(inside, "Cards", { 0.01f, 0.01f }, { 0.99f, 0.91f });
    eng::Transform& area = cards.GetTransform();
    window.debugVariables = &DebugTable::Build(area, "Variables");
    window.debugMore = &DebugTable::Build(area, "More");
    window.debugSliders = &DebugSliderRows::Build(area, "Sliders");
    eng::UiRect& benchmark = AddRect(area, "Benchmark", { 0, 0 }, { 1, 1 });
    window.barChart = &BuildChart(benchmark.GetTransform());
    window.debugButtons = &DebugButtons::Build(area, "Buttons", settings);
    // The labels hang from the game view and not from the window's entity, so hiding the window's
    // panel does not hide them.
    eng::UiRect& labels = AddRect(gameView.GetTransform(), "Watched Values", { 0.01f, 0.3f }, { 0.4f, 0.8f });
    // The overlay needs a world to be built, so without one the window has no overlay card and
    // later uses test the handle.
    if (WorldController* world = gameView.world())
        window.debugOverlay = &korvun::debug::DebugOverlay::Build(area, labels, *world);
    for (DebugTable* table : { window.debugVariables.Get(), window.debugMore.Get() })
        table->gameView = gameView;
    window.debugSliders->gameView = gameView;
    window.debugButtons->gameView = gameView;
    entity.SetActive(true);
    if (WorldController* world = gameView.world()) {
        // The lambdas refer to the window itself, so the connections are kept in its own
        // m_connections.
        window.m_connections.push_back(world->events.turnStepped.Connect([&window, world] {
            if (world->simulation != nullptr) window.SimulateQ0(*world->simulation, *world);
        }));
        window.m_connections.push_back(
            world->events.zoneSelected.Connect([&window](ZoneController* zone) { window.SetZoneSelected(zone); }));
    }
    return window;
}

void DebugWindow::OnCreated()
{
    Window::OnCreated();
    layout = std::make_unique<korvun::engine::CardLayout<DebugWindow>>(*this);
    SetOptions(false, false, true, true, true, false);
    if (korvun::engine::Fader* shown = fader()) {
        // Updates are skipped while the window is closed, so the tables are brought up to date
        // when it is shown.
        m_connections.push_back(shown->OnDidShow.Connect([this](korvun::engine::Fader&) { UpdateDebugTables(); }));
    }
    // The names given here are the keys that Switch and CurrentCard use; a renamed card must be
    // changed in all three places.
    layout->Add("variables", *debugVariables);
    layout->Add("more", *debugMore);
    layout->Add("sliders", *debugSliders);
    if (barChart) layout->Add("benchmark", *barChart->parent.Get());
    layout->Add("buttons", *debugButtons);
    // The cast picks the overlay's card base as the argument for the layout.
    if (debugOverlay) layout->Add("overlay", static_cast<korvun::engine::ICard<DebugWindow>*>(debugOverlay.Get()));
    const std::vector<void (DebugWindow::*)()> clicks
        = { &DebugWindow::OnClickVariables, &DebugWindow::OnClickMore, &DebugWindow::OnClickSliders,
              &DebugWindow::OnClickBenchmark, &DebugWindow::OnClickDebugButtons, &DebugWindow::OnClickOverlay };
    // Pairs tabs and handlers by position, as tab 3, Benchmark, with OnClickBenchmark, and stops
    // at the shorter list.
    for (size_t i = 0; i < tabButtons.size() && i < clicks.size(); ++i)
        if (eng::Button* tab = tabButtons[i].Get())
            m_connections.push_back(tab->onClick.Connect([this, click = clicks[i]] { (this->*click)(); }));
    if (eng::Button* close = closeButton.Get()) m_connections.push_back(close->onClick.Connect([this] { Close(); }));
    // The first card can be shown only after it has been added.
    layout->Switch(std::string_view("variables"));
}

void DebugWindow::UpdateDebugTables()
{
    DebugTable* variables = debugVariables.Get();
    DebugTable* more = debugMore.Get();
    if (variables == nullptr || more == nullptr) return;
    // Both tables are cleared before the world is looked up, so without a world they are empty and
    // do not keep old values.
    variables->Reset();
    more->Reset();
    WorldController* running = gameView ? gameView->world() : nullptr;
    if (running == nullptr) return;
    // A standard exception while the world writes its rows is logged and stops this update only;
    // rows written before it stay on show until the next pass.
    try {
        LogWorld(*running, *variables, *more);
    } catch (const std::exception& error) {
        Log::Error("Exception occured while running OnLogger(). Message: {0}", std::string(error.what()));
    }
}

void DebugWindow::SetZoneSelected(ZoneController*)
{
    // The zone passed in is not used: the tables are rewritten as a whole from the world.
    if (IsOpen()) UpdateDebugTables();
}

void DebugWindow::SimulateQ0(WorldSimulation& global, WorldController& world)
{
    if (IsOpen()) UpdateDebugTables();
    // Outside the open test, because the watched values follow the simulation even with the window
    // closed.
    if (korvun::debug::DebugOverlay* overlay = debugOverlay.Get()) overlay->SimulateQ0(global, world);
}

void DebugWindow::Switch(const std::string& card)
{
    // The layout exists only after OnCreated, so an earlier switch does nothing.
    if (layout != nullptr) layout->Switch(std::string_view(card), false);
}

void DebugWindow::OnClickVariables()
{
    Switch("variables");
    UpdateDebugTables();
}

void DebugWindow::OnClickMore()
{
    Switch("more");
    // Switching alone does not fill the table, so it is written at once and not first at the next
    // turn step.
    UpdateDebugTables();
}

void DebugWindow::OnClickSliders()
{
    Switch("sliders");
    UpdateDebugTables();
}

void DebugWindow::OnClickBenchmark()
{
    // No table update is needed here, since OnLateFrame feeds the chart once its card is active.
    Switch("benchmark");
}
void DebugWindow::OnClickDebugButtons()
{
    Switch("buttons");
}
void DebugWindow::OnClickLineGraph()
{
    Switch("linegraph");
}
void DebugWindow::OnClickOverlay()
{
    Switch("overlay");
}

std::string DebugWindow::CurrentCard() const
{
    // Empty before creation, and also when none of the listed cards is current.
    if (layout == nullptr) return {};
    for (const char* name : { "variables", "more", "sliders", "benchmark", "buttons", "overlay" })
        if (layout->Current(name)) return name;
    return {};
}

void DebugWindow::OnLateFrame()
{
    korvun::ui::BarChart* chart = barChart.Get();
    // A hidden chart costs no work per frame.
    if (chart == nullptr || chart->parent.Get() == nullptr || !chart->parent->ActiveInHierarchy()) return;
    // The chart shows how long the game screen's recent frames took.
    if (GameView* screen = gameView.Get(); screen != nullptr && !screen->fpscounter.empty()) {
        const float latest = screen->fpscounter.back();
        const float sum = std::accumulate(screen->fpscounter.begin(), screen->fpscounter.end(), 0.0f);
        // The division is covered by the empty test above.
        const float average = sum / static_cast<float>(screen->fpscounter.size());
        // The counter holds frames per second and the chart shows milliseconds: 50 becomes 20. A
        // zero rate is skipped to avoid dividing by it.
        if (latest > 0.0f) chart->SetData("last frame", 1000.0f / latest);
        // The rates are averaged before the conversion: samples of 50 and 100 average 75 and show
        // as about 13.3.
        if (average > 0.0f) chart->SetData("average frame", 1000.0f / average);
    }
    // The maximum is worked out after the new values are in and before the bars are drawn.
    chart->CalculateMaxValue();
    chart->DrawGraph();
}

} // namespace korvun::game
