#include "game/world/Population.h"

#include "game/world/ZoneController.h"

#include "foundation/core/Log.h"

#include "eng/core/Fields.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace korvun::game {

using korvun::engine::Log;

const char* PopulationTypeName(PopulationType type)
{
    switch (type) {
    case PopulationType::Unknown:
        return "Unknown";
    case PopulationType::RebelRebel:
        return "RebelRebel";
    case PopulationType::GovSupporter:
        return "GovSupporter";
    case PopulationType::NeutralSupporter:
        return "NeutralSupporter";
    case PopulationType::RebelSupporter:
        return "RebelSupporter";
    case PopulationType::Army:
        return "Army";
    }
    return "Unknown";
}

bool PopulationEvent::Involves(PopulationType type) const
{
    return (from != nullptr && from->type == type) || (to != nullptr && to->type == type);
}

PopulationPipes::PopulationPipes(int32_t count)
    : m_count(std::max(count, 0))
    , m_pipes(static_cast<size_t>(m_count) * static_cast<size_t>(std::max(m_count - 1, 0)) / 2)
{
    Log::Verbose("Created population pipes instance with {0} pipes.", m_pipes.size());
}

int32_t PopulationPipes::GenerateNextId()
{
    if (lastIndex + 1 < m_count) return ++lastIndex;
    Log::Error("Cannot generate more population pipe IDs. Maximum count of {0} exceeded. Consider increasing the "
               "hardcoded number to the constructor of PopulationPipes",
        m_count);
    return m_count - 1;
}

namespace {

/// A move no rule should ask for: told in the log, and no one moves. Kept out of the way of the few hundred
/// moves a turn makes, whose messages would otherwise be readied on every call.
[[gnu::cold]] [[gnu::noinline]] bool RefusedMove(const Population& from, const Population& to, float amount)
{
    if (!std::isfinite(amount)) {
        Log::Error("Attempting to move {0} population from {1} to {2}, types: {3} -> {4}", amount, from.ZoneName(),
            to.ZoneName(), PopulationTypeName(from.type), PopulationTypeName(to.type));
        return true;
    }
    if (from.type == to.type && from.zone == to.zone && from.type != PopulationType::Unknown) {
        Log::Warning("Moving population type '{0}' within zone '{1}'. That's odd.", PopulationTypeName(from.type),
            from.ZoneName());
        return true;
    }
    if (&from == &to) {
        Log::Warning("Moving from pipeid {0} to pipeid {0} - that's the same pipe.", from.pipeid);
        return true;
    }
    return false;
}

} // namespace

// The pair's pipe is none for two values past the capacity, which share an id: their flows carry no fraction over.
// The whole persons the pipe lets through move as far as both sides' counts allow.
float PopulationPipes::Carry(Population& from, Population& to, float amount, Pipe* pipe)
{
    // The refusals are asked only when one may apply (a value moved to itself shares its own group and zone).
    const bool within_group = from.type == to.type && from.zone == to.zone;
    if ((within_group || !std::isfinite(amount)) && RefusedMove(from, to, amount)) return 0.0f;
    if (amount == 0.0f) return 0.0f;
    Pipe spare;
    Pipe& carry = pipe != nullptr ? *pipe : spare;
    carry.fraction += amount;
    const float whole = std::trunc(carry.fraction);
    if (whole == 0.0f) return 0.0f;
    carry.fraction -= whole;
    // A finite rate can lie far past what a whole number holds; no value has more than int32 persons anyway.
    constexpr float kMostDue = 0x1p62f;
    const int64_t due = static_cast<int64_t>(std::clamp(whole, -kMostDue, kMostDue));
    // Neither side may pass the top of its count.
    constexpr int64_t kMostPersons = std::numeric_limits<int32_t>::max();
    const int64_t moved = due >= 1 ? std::min<int64_t>({ from.persons, due, kMostPersons - to.persons })
                                   : std::max<int64_t>({ due, -to.persons, from.persons - kMostPersons });
    from.persons = static_cast<int32_t>(from.persons - moved);
    to.persons = static_cast<int32_t>(to.persons + moved);
    if (from.persons < 0 || to.persons < 0) {
        Log::Error("Population dropped below zero. This needs fixing. For now, the negative values are reset to 0.");
        from.persons = std::max(from.persons, 0);
        to.persons = std::max(to.persons, 0);
    }
    if (moved >= 0)
        AddEvent(&from, &to, static_cast<int32_t>(moved));
    else
        AddEvent(&to, &from, static_cast<int32_t>(-moved));
    if (std::fabs(whole) >= kMostDue) return std::fabs(whole) - static_cast<float>(std::llabs(moved));
    return static_cast<float>(std::llabs(due) - std::llabs(moved));
}

void PopulationPipes::SimulateQ0(WorldSimulation&, WorldController&)
{
    if (onTurnBooked) onTurnBooked(events);
    events.clear();
}

Population::Population(PopulationPipes& population_pipes, ZoneController* owner, PopulationType population_type)
    : pipes(&population_pipes)
    , pipeid(population_pipes.GenerateNextId())
    , type(population_type)
    , zone(owner)
{
}

void Population::Reflect(eng::Fields& f)
{
    f.Add("persons", persons).Min(0);
}

void Population::Add(int32_t amount)
{
    if (static_cast<int64_t>(persons) + amount < 0) {
        Log::Error("Population went negative after adding '{0}'. Reseted value back to zero.", amount);
        amount = -persons;
    }
    if (static_cast<int64_t>(persons) + amount > std::numeric_limits<int32_t>::max()) {
        Log::Warning("Population would pass {0} persons after adding '{1}'; held there.",
            std::numeric_limits<int32_t>::max(), amount);
        amount = std::numeric_limits<int32_t>::max() - persons;
    }
    persons += amount;
    if (amount <= 0)
        pipes->AddEvent(this, nullptr, -amount);
    else
        pipes->AddEvent(nullptr, this, amount);
}

std::string Population::ToString() const
{
    if (persons == 0) return "empty population";
    if (persons == 1) return "1 person";
    return std::to_string(persons) + " persons";
}

std::string Population::ZoneName() const
{
    return zone != nullptr ? zone->ident() : std::string("(none)");
}

} // namespace korvun::game
