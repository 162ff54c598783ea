#pragma once

#include "foundation/view/CardLayout.h"

#include "eng/core/Handle.h"
#include "eng/core/Methods.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Entity;
class Image;
class Label;
} // namespace eng

namespace korvun::ui {
class Line;
class LineGraph;
} // namespace korvun::ui

namespace korvun::game {

class RegionStatistics;
class RegionWindow;
class Simulator;

/// The region window's page of history graphs: one of seven graphs of the region's sampled statistics at a time,
/// chosen by its buttons, with the start, middle and current dates under it, a key of its series and, for four
/// of them, a value axis. The reputation graph adds the series of the largest recent causes of reputation loss.
/// The series are the region window's (`RegionStatistics`); the card only shows them.
class StatsCard final : public korvun::engine::Card<RegionWindow> {
    ENG_SCRIPT(StatsCard, 0)
    ENG_METHODS(OnCorruption, OnAuthority, OnStability, OnPopulation, OnMoney, OnPeace, OnControl)

public:
    enum class Graph : int32_t { Corruption, Reputation, Stability, Population, Money, Peace, Insurgents };
    static constexpr size_t kGraphs = 7;

    /// One graph choice.
    struct Bundle {
        Graph graph = Graph::Corruption;
        std::string title;
        std::string sidetitle;
        bool yAxis = false;
    };

    /// The choices of the graph buttons, by graph.
    static Bundle BundleOf(Graph graph);
    /// The series each graph draws, in drawing (and key) order; the reputation graph's causes come on top.
    static std::vector<ui::Line*> GraphSeries(RegionStatistics& statistics, Graph graph);
    /// The value axis' texts for a range: whole numbers above 1, else whole percentages.
    static std::string AxisText(float v);
    /// A history graph's time axis: the month of the first turn at its start, of the current turn at its end and
    /// the month between them in its middle, each month once: while the history is too short for three, a label
    /// that would repeat its neighbour's month is hidden.
    static void LabelTimeAxis(Simulator& clock, eng::Label* start, eng::Label* middle, eng::Label* current);

    void OnCorruption() { ConfigureCurrentGraph(BundleOf(Graph::Corruption)); }
    void OnAuthority() { ConfigureCurrentGraph(BundleOf(Graph::Reputation)); }
    void OnStability() { ConfigureCurrentGraph(BundleOf(Graph::Stability)); }
    void OnPopulation() { ConfigureCurrentGraph(BundleOf(Graph::Population)); }
    void OnMoney() { ConfigureCurrentGraph(BundleOf(Graph::Money)); }
    void OnPeace() { ConfigureCurrentGraph(BundleOf(Graph::Peace)); }
    void OnControl() { ConfigureCurrentGraph(BundleOf(Graph::Insurgents)); }

    void ConfigureCurrentGraph(const Bundle& bundle);
    void ClearAllGraphs();
    /// The dates, the reputation graph's causes and the graph shown.
    void ReloadGui();
    void OnWillShow(korvun::engine::ICard<RegionWindow>* previous) override;
    void OnAddedToLayout(korvun::engine::CardLayout<RegionWindow>& addedTo) override;
    const Bundle* currentBundle() const { return m_current ? &*m_current : nullptr; }
    ui::LineGraph* GraphOf(Graph graph) const;

    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::Label> graphTitle;
    eng::Handle<eng::Label> graphHeader;
    eng::Handle<eng::Label> startDate;
    eng::Handle<eng::Label> midDate;
    eng::Handle<eng::Label> currentDate;
    std::vector<eng::Handle<eng::Image>> keyImages; ///< The key's entries: a swatch and a text each.
    std::vector<eng::Handle<eng::Label>> keyTexts;
    eng::Handle<ui::LineGraph> corruptionGraph;
    eng::Handle<ui::LineGraph> authorityGraph;
    eng::Handle<ui::LineGraph> stabilityGraph;
    eng::Handle<ui::LineGraph> populationGraph;
    eng::Handle<ui::LineGraph> moneyGraph;
    eng::Handle<ui::LineGraph> peaceGraph;
    eng::Handle<ui::LineGraph> controlGraph;
    eng::Handle<eng::Label> top;
    eng::Handle<eng::Label> mid;
    eng::Handle<eng::Label> bottom;
    eng::Handle<eng::Entity> yAxisContainer;

private:
    void FillGraphs(RegionStatistics& statistics);

    std::optional<Bundle> m_current;
};

} // namespace korvun::game
