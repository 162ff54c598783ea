/*
 * Records region-wide values as chart lines when the turn clock reaches a sampled turn. A single
 * table of member pointers drives both translation and saving, while sampling writes to the lines
 * directly. Series that share an axis are rescaled together before their points are added, so old
 * and new points stay comparable. Points already taken are kept for the life of the object or
 * brought back through serialization.
 */
#include "game/view/RegionStatistics.h"

#include "game/view/CustomColors.h"
#include "game/world/Simulator.h"
#include "game/world/WorldSimulation.h"

#include "foundation/core/Colors.h"
#include "foundation/data/Context.h"
#include "foundation/data/Locale.h"

#include <cmath>

namespace korvun::game {

using korvun::engine::Locale;
using Graphs = CustomColors::Graphs;
using Palette = korvun::engine::Colors;

namespace {

constexpr float kThickness = 2.0f;

// Every series starts at a minimum of 0, so a point's normalised height is simply its value
// divided by the maximum.
ui::Line Series(float maxValue, eng::Color colour, const char* name, bool filled)
{
    return ui::Line(0.0f, maxValue, kThickness, colour, name, 0, filled);
}

} // namespace

// The maxima are starting ranges. Series that RescaleLines handles together must start with equal
// ones (0.8 for the corruption pair, 60 for the money group), because it gives the whole group one
// new maximum. The names are untranslated until LocaleLines replaces them.
RegionStatistics::RegionStatistics()
    : corruption(Series(0.8f, Graphs::corruption, "Corruption", true))
    , corruptionMax(Series(0.8f, Graphs::corruptionRisk, "Max Corruption", true))
    , reputation(Series(100.0f, Graphs::authority, "Reputation", true))
    , stabilityProgress(Series(1.0f, Graphs::stabilityProgress, "Stability", true))
    , stability(Series(1.0f, Graphs::stability, "Fully Stable Zones", true))
    , supportLevel(Series(50.0f, Palette::Yellow, "Support Level", false))
    , populationRebel(Series(0.5f, Graphs::rebelSupporter, "Hostile Population", true))
    , populationNeutral(Series(0.5f, Graphs::neutralSupporter, "Neutral Population", true))
    , populationGov(Series(0.5f, Graphs::govSupporter, "Government Population", true))
    , money(Series(60.0f, Graphs::money, "Money", false))
    , annualBudget(Series(60.0f, Graphs::annualBudget, "Annual Budget", true))
    , inflation(Series(60.0f, Graphs::inflation, "Inflation", false))
    , negotiationStrength(Series(2.0f, Palette::White, "Negotiation Speed", false))
    , negotiationPeacePerc(Series(1.0f, Graphs::peaceprogress, "Negotiation Peace Perc", true))
    , insurgentControl(Series(0.9f, Palette::Black, "Territory", false))
    , activeFighters(Series(30.0f, Palette::Red, "Active Fighters", true))
    , rebelMaxStrength(Series(30.0f, Palette::Grey, "Capability", true))
{
}

const std::array<RegionStatistics::Named, 17>& RegionStatistics::All()
{
    // The order here is the order of the saved records, and it differs from the order of the
    // members. Moving, adding or removing an entry makes existing records load into the wrong
    // series. Member pointers let the one table serve every instance.
    static const std::array<Named, 17> kAll { {
        { &RegionStatistics::corruption, "corruption", "Corruption" },
        { &RegionStatistics::corruptionMax, "corruptionMax", "Corruption Risk" },
        { &RegionStatistics::reputation, "reputation", "Reputation" },
        { &RegionStatistics::supportLevel, "supportLevel", "Support Level" },
        { &RegionStatistics::stability, "stability", "Fully Stable Zones" },
        { &RegionStatistics::stabilityProgress, "stabilityProgress", "Stability" },
        { &RegionStatistics::populationRebel, "populationRebel", "Hostiles" },
        { &RegionStatistics::populationNeutral, "populationNeutral", "Neutrals" },
        { &RegionStatistics::populationGov, "populationGov", "Supporters" },
        { &RegionStatistics::money, "money", "Money" },
        { &RegionStatistics::annualBudget, "annualBudget", "Annual Budget" },
        { &RegionStatistics::inflation, "inflation", "Inflation" },
        { &RegionStatistics::negotiationStrength, "negotiationStrength", "Negotiation Strength" },
        { &RegionStatistics::negotiationPeacePerc, "negotiationPeacePerc", "Peace Progress" },
        { &RegionStatistics::insurgentControl, "insurgentControl", "Territory" },
        { &RegionStatistics::activeFighters, "activeFighters", "Active Fighters" },
        { &RegionStatistics::rebelMaxStrength, "rebelMaxStrength", "Capability" },
    } };
    return kAll;
}

void RegionStatistics::LocaleLines()
{
    // Translates from the table's text, not from the current name, so calling it again after a
    // language change still finds the right key.
    for (const Named& named : All())
        (this->*named.series).ident = Locale::Text(named.shownName);
}

void RegionStatistics::SetReputationRange(float maxValue)
{
    // A maximum of 0 or less would leave the series, whose minimum is 0, without a usable range.
    if (maxValue <= 0.0f) return;
    // With no points there is nothing to convert, so the new maximum is simply stored.
    if (reputation.points.empty()) {
        reputation.max = maxValue;
        return;
    }
    // A resumed game keeps its history: each point stays at its value under the new top.
    reputation.RescaleLine(maxValue);
}

void RegionStatistics::RescaleLines(
    const std::vector<ui::Line*>& series, const std::vector<float>& values, float x, float maxIncrease)
{
    // Values and series pair by index, so lists of different length are refused as a whole and no
    // point is added.
    if (values.empty() || series.size() != values.size()) return;
    size_t k = 0;
    float newMax = 0.0f;
    // Among the values that outgrow their series, the largest decides the new maximum, and the
    // later one wins a tie. The raise starts from the old maximum, not from the value: with maxima
    // of 60 and values 70, 50 and 10, the group goes to 75.
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] > series[i]->max && values[i] >= values[k]) {
            k = i;
            newMax = series[i]->max * maxIncrease;
        }
    for (size_t i = 0; i < values.size(); ++i) {
        // Rescaling comes before adding, so the earlier points and the new one are normalised by
        // the same maximum. A newMax of 0 means nothing overflowed.
        if (newMax > 0.0f) series[i]->RescaleLine(newMax);
        series[i]->AddPoint(x, values[i]);
    }
}

bool RegionStatistics::Sample(const WorldSimulation& region, int32_t gameturn)
{
    if (!IsSampledTurn(gameturn)) return false;
    // One x for all series keeps a turn's points above each other on every graph.
    const float x = PlotX(gameturn);
    RescaleLines({ &corruption, &corruptionMax }, { region.corruption, region.corruption_max }, x);
    reputation.AddPoint(x, region.authority());
    stability.AddPoint(x, region.stability_perc);
    stabilityProgress.AddPoint(x, region.average_zone_stability_progress);
    supportLevel.AddPoint(x, region.total_visual_pro_gov());
    // All three population points must be added before the stacking below, which works on each
    // series' last point.
    populationGov.AddPoint(x, region.gov_supporter_perc);
    populationRebel.AddPoint(x, region.hostile_supporter_perc);
    // Neutrals are the remainder: with 0.25 hostile and 0.45 supporting, 0.3 is left.
    populationNeutral.AddPoint(x, 1.0f - (region.hostile_supporter_perc + region.gov_supporter_perc));
    // The population graph stacks its fills: the series hold running sums in the order the graph draws them.
    ui::StackLastPoints({ &populationGov, &populationRebel, &populationNeutral });
    // These three share one axis, so the latter two are scaled to suit it first: a turn increase
    // of 0.5 is plotted as 36.
    RescaleLines({ &money, &annualBudget, &inflation },
        { region.dollar_currency, region.pot_turn_increase * 6.0f * 12.0f, region.total_inflation() * 4.0f }, x);
    // A NaN gets no point, so the two negotiation series can hold fewer points than the others.
    // Match points between series by x, not by index. The speed is halved before plotting, so 3 is
    // drawn at 1.5.
    if (!std::isnan(region.new_negotiation_speed)) negotiationStrength.AddPoint(x, region.new_negotiation_speed * 0.5f);
    if (!std::isnan(region.negotiation_peace_perc)) negotiationPeacePerc.AddPoint(x, region.negotiation_peace_perc);
    // The share of zones under rebel control, 3 of 12 giving 0.25; a region without zones counts
    // as 0 instead of dividing by zero.
    insurgentControl.AddPoint(x,
        region.num_zones > 0 ? static_cast<float>(region.num_zone_rebel_control) / static_cast<float>(region.num_zones)
                             : 0.0f);
    activeFighters.AddPoint(x, static_cast<float>(region.total_rebels()));
    rebelMaxStrength.AddPoint(x, static_cast<float>(region.rebel_max_strength_total()));
    return true;
}

void RegionStatistics::SimulateQ0(WorldSimulation& global, WorldController&)
{
    Sample(global, Simulator::gameturn());
}

void RegionStatistics::Serialize(korvun::engine::Context& context, korvun::engine::Phase)
{
    // The same loop saves and loads, and the phase is not consulted, so both directions follow the
    // table's order.
    for (const Named& named : All())
        context.Serialize(this->*named.series);
}

} // namespace korvun::game
