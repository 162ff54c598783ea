/*
 * Presents one history graph at a time on a page of the region window and keeps the title, key,
 * value axis and dates in step with it. Adding the card to its layout hands the graphs pointers to
 * the window's series and selects corruption. Button presses and reloads both end in
 * ConfigureCurrentGraph, which remembers the choice in m_current, so showing the card again
 * returns to the same graph. A reload first renews the causes on the reputation graph, because the
 * key is built from the lines the graph holds at that moment.
 */
#include "game/view/StatsCard.h"

#include "game/view/RegionStatistics.h"
#include "game/view/RegionWindow.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"

#include "foundation/core/Log.h"
#include "foundation/core/VeskoDate.h"
#include "foundation/data/Locale.h"
#include "foundation/view/Line.h"
#include "foundation/view/LineGraph.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::VeskoDate;

namespace {

void SetText(const eng::Handle<eng::Label>& label, const std::string& text)
{
    if (eng::Label* shown = label.Get()) shown->SetText(text);
}

} // namespace

void StatsCard::LabelTimeAxis(Simulator& clock, eng::Label* start, eng::Label* middle, eng::Label* current)
{
    const VeskoDate first = clock.GetDate(0);
    const VeskoDate now = clock.GetDate();
    // The middle is the mean of the two day totals: 100 and 160 give day 130.
    const VeskoDate between = VeskoDate::FromDays((first.TotalDays(clock) + now.TotalDays(clock)) / 2, clock);
    const std::string firstText = Locale::Date(first);
    const std::string nowText = Locale::Date(now);
    const std::string betweenText = Locale::Date(between);
    const auto show = [](eng::Label* label, const std::string& text, bool shown) {
        if (label == nullptr) return;
        label->SetText(text);
        label->GetEntity().SetActive(shown);
    };
    // The displayed texts are compared, not the dates, so different days that read the same count
    // as one. When all three match, only the start label stays visible.
    show(start, firstText, true);
    show(current, nowText, nowText != firstText);
    show(middle, betweenText, betweenText != firstText && betweenText != nowText);
}

StatsCard::Bundle StatsCard::BundleOf(Graph graph)
{
    struct Choice {
        const char* title;
        bool yAxis;
    };
    // Indexed by the value of Graph, so the order must follow the enum. An entry left out would
    // still compile, with a null title.
    static constexpr Choice kChoices[kGraphs] = { { "Corruption", false }, { "Reputation", true },
        { "Stability", true }, { "Population", true }, { "Money", false }, { "Peace", true }, { "Insurgents", false } };
    const Choice& choice = kChoices[static_cast<size_t>(graph)];
    const std::string title = Locale::Text(choice.title);
    return Bundle { graph, title, title, choice.yAxis };
}

// The order matters beyond drawing: key entries are paired with series by index, and the first
// series supplies the range for the value axis. Stability's axis therefore follows
// stabilityProgress, not stability.
std::vector<ui::Line*> StatsCard::GraphSeries(RegionStatistics& s, Graph graph)
{
    switch (graph) {
    case Graph::Corruption:
        return { &s.corruptionMax, &s.corruption };
    case Graph::Reputation:
        return { &s.reputation };
    case Graph::Stability:
        return { &s.stabilityProgress, &s.stability, &s.supportLevel };
    case Graph::Population:
        return { &s.populationGov, &s.populationRebel, &s.populationNeutral };
    case Graph::Money:
        return { &s.inflation, &s.annualBudget, &s.money };
    case Graph::Peace:
        return { &s.negotiationPeacePerc, &s.negotiationStrength };
    case Graph::Insurgents:
        return { &s.rebelMaxStrength, &s.activeFighters, &s.insurgentControl };
    }
    return {};
}

std::string StatsCard::AxisText(float v)
{
    // Exactly 1 still takes the percentage branch, so a share that reaches its full value does not
    // turn into a plain number.
    return v > 1.0f ? Locale::Number(v, 0, false) : Locale::Percent(v, 0, false);
}

ui::LineGraph* StatsCard::GraphOf(Graph graph) const
{
    // This too must follow the enum's order; authorityGraph serves Reputation and controlGraph
    // serves Insurgents. The result is null when the handle holds no graph, so callers check it.
    const eng::Handle<ui::LineGraph>* graphs[kGraphs] = { &corruptionGraph, &authorityGraph, &stabilityGraph,
        &populationGraph, &moneyGraph, &peaceGraph, &controlGraph };
    return graphs[static_cast<size_t>(graph)]->Get();
}

void StatsCard::OnAddedToLayout(korvun::engine::CardLayout<RegionWindow>& addedTo)
{
    Card::OnAddedToLayout(addedTo);
    // The series are reached through the window, so without a parent the graphs stay unfilled.
    if (RegionWindow* window = parent()) FillGraphs(window->statistics());
}

void StatsCard::FillGraphs(RegionStatistics& statistics)
{
    for (size_t i = 0; i < kGraphs; ++i) {
        const Graph graph = static_cast<Graph>(i);
        ui::LineGraph* shown = GraphOf(graph);
        if (shown == nullptr) continue;
        shown->SetLines(GraphSeries(statistics, graph));
        shown->FillDirection(-1.0f);
    }
    // Population is the one graph whose series are stacked on each other; the others draw theirs
    // independently.
    if (ui::LineGraph* population = populationGraph.Get()) {
        population->StackFill(true);
        population->StackAllPoints();
    }
    SetText(graphHeader, Locale::Text("Time"));
    statistics.LocaleLines();
    // This has to follow the SetLines calls, since the key reads the graph's lines. It also sets
    // m_current, so the next ReloadGui finds a choice to restore.
    OnCorruption();
}

void StatsCard::ClearAllGraphs()
{
    // Only visibility changes; the lines and m_current are kept.
    for (size_t i = 0; i < kGraphs; ++i)
        if (ui::LineGraph* shown = GraphOf(static_cast<Graph>(i))) shown->GetEntity().SetActive(false);
}

void StatsCard::ConfigureCurrentGraph(const Bundle& bundle)
{
    SetText(graphTitle, bundle.title);
    // One graph shows at a time: every other one is hidden, also the ones a fresh layout left showing.
    for (size_t i = 0; i < kGraphs; ++i)
        if (ui::LineGraph* other = GraphOf(static_cast<Graph>(i));
            other != nullptr && static_cast<Graph>(i) != bundle.graph)
            other->GetEntity().SetActive(false);
    m_current = bundle;
    ui::LineGraph* graph = GraphOf(bundle.graph);
    // The lines come from the graph and not from GraphSeries, so causes added to the reputation
    // graph get key entries too. A missing graph gives an empty list, which hides the whole key.
    const std::vector<ui::Line*> series = graph != nullptr ? graph->lines() : std::vector<ui::Line*> {};
    // Entries beyond the series are hidden: corruption has two series, so with five entries the
    // last three go dark. A null series hides its entry as well.
    for (size_t i = 0; i < keyImages.size(); ++i) {
        const bool has = i < series.size() && series[i] != nullptr;
        eng::Image* swatch = keyImages[i].Get();
        if (swatch != nullptr) {
            swatch->GetEntity().SetActive(has);
            if (has) swatch->color = series[i]->lineColor;
        }
        if (i < keyTexts.size())
            if (eng::Label* text = keyTexts[i].Get()) {
                text->GetEntity().SetActive(has);
                if (has) text->SetText(series[i]->ident);
            }
    }
    if (eng::Entity* axis = yAxisContainer.Get()) axis->SetActive(bundle.yAxis);
    // With a maximum of 0.8 and a minimum of 0 the labels are 0.08, 0.4 and 0.8, shown as 8%, 40%
    // and 80%. Without a first series the labels keep their former texts.
    if (bundle.yAxis && !series.empty() && series.front() != nullptr) {
        const ui::Line& first = *series.front();
        SetText(bottom, AxisText(first.max * 0.1f));
        SetText(mid, AxisText((first.max + first.min) * 0.5f));
        SetText(top, AxisText(first.max));
    }
    if (graph != nullptr) {
        graph->GetEntity().SetActive(true);
        graph->Draw();
    }
}

void StatsCard::OnWillShow(korvun::engine::ICard<RegionWindow>* previous)
{
    Card::OnWillShow(previous);
    // Runs before the reload because ConfigureCurrentGraph copies each series' ident into the key.
    if (RegionWindow* window = parent()) window->statistics().LocaleLines();
    ReloadGui();
}

// Needs the window, its world and the simulator; if one is absent it logs and returns before
// changing a label or graph.
void StatsCard::ReloadGui()
{
    RegionWindow* window = parent();
    WorldController* running = window != nullptr ? window->world() : nullptr;
    Simulator* clock = running != nullptr ? running->simulator : nullptr;
    if (clock == nullptr) {
        Log::Exception("StatsCard::ReloadGui | simulator was null");
        return;
    }
    LabelTimeAxis(*clock, startDate.Get(), midDate.Get(), currentDate.Get());
    ui::LineGraph* reputationGraph = authorityGraph.Get();
    if (reputationGraph == nullptr) {
        Log::Exception("StatsCard::ReloadGui | authorityGraph was null");
        return;
    }
    // Drops the causes added by the previous reload, which would otherwise pile up each time the
    // card is shown. The reputation series stays.
    reputationGraph->RemoveAllExcept(&window->statistics().reputation);
    if (running->simulation != nullptr) {
        const std::vector<AuthorityCard::Bundle*> causes = window->GetMajorCausesOfReputationLoss(*running->simulation);
        // At most three causes are added, in the order the window returns them; with fewer, all of
        // them are.
        for (size_t i = 0; i < causes.size() && i < 3; ++i)
            reputationGraph->Add(causes[i]->line);
    }
    if (m_current) {
        // A copy is passed because ConfigureCurrentGraph assigns m_current while it is still using
        // its argument.
        const Bundle shown = *m_current;
        ConfigureCurrentGraph(shown);
    } else {
        ClearAllGraphs();
        OnCorruption();
    }
}

// The current choice is not among the fields; it comes from FillGraphs, a button or a reload.
void StatsCard::Reflect(eng::Fields& f)
{
    f.Add("graphTitle", graphTitle);
    f.Add("graphHeader", graphHeader);
    f.Add("startDate", startDate);
    f.Add("midDate", midDate);
    f.Add("currentDate", currentDate);
    f.Add("keyImages", keyImages);
    f.Add("keyTexts", keyTexts);
    f.Add("corruptionGraph", corruptionGraph);
    f.Add("authorityGraph", authorityGraph);
    f.Add("stabilityGraph", stabilityGraph);
    f.Add("populationGraph", populationGraph);
    f.Add("moneyGraph", moneyGraph);
    f.Add("peaceGraph", peaceGraph);
    f.Add("controlGraph", controlGraph);
    f.Add("top", top);
    f.Add("mid", mid);
    f.Add("bottom", bottom);
    f.Add("yAxisContainer", yAxisContainer);
}

} // namespace korvun::game
