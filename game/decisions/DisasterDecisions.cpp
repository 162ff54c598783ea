/*
 * Offers four rare natural disasters as decision cards that differ only in their data. Each
 * decision method hands its own constant record to AskDisaster, which answers the question the
 * flags pose: whether a disaster may come at all, whether it can strike the zone at hand, or what
 * its card says and offers. The table holds the limits of each decision, and the counts of fired
 * decisions keep one kind of disaster from following another.
 */
#include "game/decisions/DisasterDecisions.h"

#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "game/app/tables/SimulationTypes.h"

#include "foundation/core/Rand.h"
#include "foundation/core/Utils.h"

#include <array>
#include <string>

namespace korvun::game {

using korvun::Utils;
using korvun::engine::Rand1;

// The zone test is a plain function pointer, so it has to be a lambda without captures. The texts
// are bare pointers that nothing here frees, which suits string literals.
struct DisasterDecisions::Disaster {
    const char* ident;
    bool (*strikes)(const ZoneController& zone);
    const char* title;
    const char* icon;
    const char* description;
};

namespace {

// NoOtherDisasterYet looks at these idents alone: a disaster left out would not keep the others
// from coming.
const std::array<const char*, 4> kDisasters { "earthquake", "flood", "drought", "mudslide" };

const DisasterDecisions::Disaster kEarthquake { "earthquake",
    [](const ZoneController& z) { return z.core_zone_type != CoreZoneType::Remote; }, "Earthquake devastates {zone}",
    "news",
    "Buildings in {zone} collapsed in an unexpected earthquake. People have died and many are injured. Local "
    "councillors ask {operation} for more aid." };
const DisasterDecisions::Disaster kFlood { "flood",
    [](const ZoneController& z) { return z.is_by_river && z.core_zone_type != CoreZoneType::Remote; },
    "Floods devastates {zone}", "news",
    "Heavy rain has flooded {zone}, displacing many civilians and damaging much property. What will {operation} "
    "do?" };
// The zone tests overlap on purpose of their data: a Remote zone away from a river passes this one
// but not the earthquake's or the flood's, while an Urban zone by a river passes those two but not
// this one.
const DisasterDecisions::Disaster kDrought { "drought",
    [](const ZoneController& z) { return !z.is_by_river && z.core_zone_type != CoreZoneType::Urban; },
    "Drought devastates {zone}", "news",
    "Dry conditions have hurt the crops in {zone} and left its most vulnerable families without income or food. "
    "What will {operation} do?" };
const DisasterDecisions::Disaster kMudslide { "mudslide", [](const ZoneController& z) { return z.HasTag("mountain"); },
    "Mudslides devastate mountain villages", "mountains",
    "Unusually high rainfall in {zone} caused catastrophic mudslides. Village elders ask {operation} for more "
    "aid." };

} // namespace

const MethodTable<DisasterDecisions, VeskoDecisionAttribute>& DisasterDecisions::Table()
{
    // (maxfire, recent_event_and_dec_counter, reset_event_counter, repeat_interval, deadline, do_not_serialize,
    //  trigger, token, kibana, mutex, mutex_speed_mod)
    static const MethodTable<DisasterDecisions, VeskoDecisionAttribute> table {
        KORVUN_METHOD(
            DisasterDecisions, earthquake, 1, 6, true, 0, 20, false, std::nullopt, "default", true, "narrative", 1.5f),
        KORVUN_METHOD(
            DisasterDecisions, flood, 1, 6, true, 0, 20, false, std::nullopt, "default", true, "narrative", 1.5f),
        KORVUN_METHOD(
            DisasterDecisions, drought, 1, 6, true, 0, 20, false, std::nullopt, "default", true, "narrative", 1.5f),
        KORVUN_METHOD(
            DisasterDecisions, mudslide, 1, 6, true, 0, 20, false, std::nullopt, "default", true, "narrative", 1.5f),
    };
    return table;
}

std::optional<bool> DisasterDecisions::earthquake()
{
    return AskDisaster(kEarthquake);
}

std::optional<bool> DisasterDecisions::flood()
{
    return AskDisaster(kFlood);
}

std::optional<bool> DisasterDecisions::drought()
{
    return AskDisaster(kDrought);
}

std::optional<bool> DisasterDecisions::mudslide()
{
    return AskDisaster(kMudslide);
}

bool DisasterDecisions::NoOtherDisasterYet(const char* self) const
{
    // The std::string makes this a comparison of text, not of addresses. A disaster skips its own
    // ident, since its own repeats are a matter for the maxfire of 1 in Table. After one flood,
    // the earthquake's question stops at "flood" and gets false.
    for (const char* other : kDisasters)
        if (std::string(other) != self && NumFired(other) >= 1) return false;
    return true;
}

std::optional<bool> DisasterDecisions::AskDisaster(const Disaster& disaster)
{
    // Only about one question in 2000 gets past the first test, and the narrative draw is made
    // only after the other two pass.
    if (condition_global) return Utils::Chance(0.0005f) && NoOtherDisasterYet(disaster.ident) && NarrativeDraw();
    if (condition_local) {
        // The zone is dereferenced unchecked, so it must be set whenever the local condition is
        // asked.
        return disaster.strikes(*zone) && ClearOfEruption(local());
    }
    if (present_decision) {
        DecisionTitle(disaster.title);
        DecisionDescription(disaster.description);
        DecisionIcon(disaster.icon);
        // The price is drawn anew each time the card is built, around 3 here and around 6 for the
        // larger aid, which comes with the 7.0 support preset instead of the 2.5 one.
        AddOption("send_basic_aid", shared.send_basic_aid(3 + Rand1::Int(-1, 1), loc_support_medium));
        AddOption("send_Unlimited_aid", shared.send_Unlimited_aid(6 + Rand1::Int(-1, 1), loc_support_vhigh));
        AddOption("no_aid", shared.no_aid());
    }
    return std::nullopt;
}

} // namespace korvun::game
