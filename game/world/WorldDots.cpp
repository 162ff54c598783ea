/*
 * Joins the dot system to the world: it passes on the turn and frame steps, books the kills and
 * answers questions about zones and hexes. The dots name a hex by a plain number and the lattice
 * by its address, so HexOf and NumberOf translate between the two, using tables that NumberHexes
 * fills on the first question. Both route calls end in PathWeighed, which searches by address,
 * keeps the facts of a hex for one search and hands back numbers. Questions about an unknown zone
 * or hex get a neutral answer such as 0, false or noHex.
 */
#include "game/world/WorldDots.h"
#include "game/world/WorldTokenAccess.h"

#include "game/insurgents/Journey.h"
#include "game/world/Hex.h"
#include "game/world/Lattice.h"
#include "game/world/PathSearchHex.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Rand.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>
#include <string>

namespace korvun::game {

namespace {
// The dots' own generator starts from a fixed seed, so two runs of one game lay out the same dots.
constexpr int32_t kDotLayoutSeed = 1987 + 5;

/// The zone a hex lies in, as the dots number zones; the dots' one- and all-facts questions both ask it.
int32_t DotsZoneOfHex(const Hex& hex)
{
    const ZoneController* zone = hex.Zone();
    return zone != nullptr ? zone->index : DotMap::noZone;
}

/// Whether insurgents may walk the hex as a road.
bool DotsHexIsRoad(const Hex& hex)
{
    return hex.terrain == Hex::Terrain::Road;
}
} // namespace

// The dot system receives this object through two interfaces while it is still being built.
// m_world is already bound then, but the hex tables are declared after m_dots and do not exist
// yet, so the system's constructor must not ask about hexes. Moving m_dots in the class would
// change what it may ask.
WorldDots::WorldDots(WorldController& world_controller)
    : m_world(world_controller)
    , m_dots(
          std::make_unique<DotSystem>(*this, static_cast<int32_t>(world_controller.zones.size()), kDotLayoutSeed, this))
{
}

void WorldDots::SimulateQ0(WorldSimulation&, WorldController&)
{
    m_dots->SimulateQ0();
}

void WorldDots::Setup(WorldSimulation&, WorldController& world, LoadPhase phase)
{
    // Other phases leave the dots alone. In this one the zone count replaces the one the
    // constructor took.
    if (phase != LoadPhase::SpawningPrimary) return;
    m_dots->SetZones(static_cast<int32_t>(world.zones.size()));
    // Launch data may be missing, which counts as an ordinary game. The scale is assigned either
    // way, so a doubled one does not linger from an earlier set-up.
    const bool bigDots = world.launchdata != nullptr
        && world.launchdata->IsScenario(com::korvunworks::foundation::MetaVariables::OfficialScenario::InsurgentTank);
    m_dots->dotScale = bigDots ? 2.0f : 1.0f;
}

void WorldDots::OnSliders(DebugSliders& sliders)
{
    // The callbacks refer to the dot system itself, which m_dots owns, so they must not be called
    // once this object is gone. Sliders work in floats; max_persons drops the fraction, so 7.9
    // becomes 7.
    DotSystem& dots = *m_dots;
    sliders.Register("max_persons", static_cast<float>(dots.max_persons), 1.0f, 30.0f,
        [&dots](float value) { dots.max_persons = static_cast<int32_t>(value); });
    sliders.Register(
        "num_dots_weight", dots.num_dots_weight, 1.0f, 60.0f, [&dots](float value) { dots.num_dots_weight = value; });
    sliders.Register(
        "min_dot_weight", dots.min_dot_weight, 30.0f, 120.0f, [&dots](float value) { dots.min_dot_weight = value; });
}

void WorldDots::OnLogger(korvun::engine::Log::IVisitor& logger, korvun::engine::Log::IVisitor&)
{
    logger.Log("journeys active", static_cast<int64_t>(m_dots->journeys.size()));
}

void WorldDots::Frame(float dt, float realDt)
{
    m_dots->Frame(dt, realDt);
}

// The region's counters rise even when the zone is out of range; only the zone's last-killed turn
// needs a valid zone with a simulation. Without a region simulation nothing is booked.
void WorldDots::InsurgentsKilled(int32_t amount, int32_t zone)
{
    WorldSimulation* region = m_world.simulation.get();
    if (region == nullptr) return;
    region->total_rebels_killed += amount;
    region->rebel_graveyard += static_cast<float>(amount);
    // After a peace or control victory, kills still raise the region's counters but no longer the
    // lifetime statistic.
    if (!region->peace_or_control_victory())
        m_world.events.statistic.Invoke("insurgents_killed", static_cast<float>(amount));
    if (zone >= 0 && zone < static_cast<int32_t>(m_world.zones.size()) && m_world.zones[zone]->simulation)
        m_world.zones[zone]->simulation->rebel_last_killed_turn = Simulator::gameturn();
    // The cooldown grows with the cube of stability, rounded down and by at most 20 a call. At
    // stability 0.5, ten kills give 0.125 * 2 * 10 = 2.5 and add 2, while a single kill gives 0.25
    // and adds nothing. At 1.0, fifteen kills give 30, cut to 20.
    const float stability = region->stability_perc;
    region->rebel_kill_cooldown += static_cast<int32_t>(
        std::floor(std::min(20.0f, stability * stability * stability * 2.0f * static_cast<float>(amount))));
}

float WorldDots::RelativeZoneSize(int32_t zone) const
{
    if (zone < 0 || zone >= static_cast<int32_t>(m_world.zones.size()) || !m_world.zones[zone]->simulation) return 0.0f;
    return m_world.zones[zone]->simulation->relative_zone_size;
}

int32_t WorldDots::GameTurn() const
{
    return Simulator::gameturn();
}

std::string WorldDots::ZoneIdent(int32_t zone) const
{
    if (zone < 0 || zone >= static_cast<int32_t>(m_world.zones.size())) return "(NULL)";
    return m_world.zones[zone]->ident();
}

void WorldDots::HidingSound()
{
    m_world.events.sound.Invoke("audio/Rebels_enter_cave_2", 1.0f, nullptr);
}

// A known zone may still lack its simulation, so SoldiersIn and Look test for that as well.
bool WorldDots::KnownZone(int32_t zone) const
{
    return zone >= 0 && zone < static_cast<int32_t>(m_world.zones.size()) && m_world.zones[zone] != nullptr;
}

void WorldDots::NumberHexes() const
{
    // A filled table is never built again, while a missing lattice leaves it empty, so the next
    // question tries once more.
    if (!m_hexes.empty() || m_world.lattice == nullptr) return;
    m_world.lattice->ForEachHexRun([this](std::span<Hex> run) {
        if (run.empty()) return;
        // The run's first number is the count of hexes before it, so it is taken before the run's
        // own hexes are appended: runs of 100 and 50 hexes start at 0 and 100.
        m_runs.push_back({ run.data(), run.size(), static_cast<int32_t>(m_hexes.size()) });
        for (Hex& hex : run)
            m_hexes.push_back(&hex);
    });
    // NumberOf searches the runs by address. Sorting moves the runs but not their numbers, which
    // keep the order the lattice visited them in. std::less orders pointers into separate arrays,
    // which a plain comparison does not promise.
    std::sort(m_runs.begin(), m_runs.end(),
        [](const HexRun& a, const HexRun& b) { return std::less<const Hex*>()(a.first, b.first); });
    // Gaps between indices stay noHex. When two hexes share an index, the later number overwrites
    // the earlier one, and NumberByIndex notices that the entry belongs to another hex.
    for (size_t number = 0; number < m_hexes.size(); ++number) {
        const int32_t index = m_hexes[number]->index;
        if (index < 0) continue;
        if (static_cast<size_t>(index) >= m_numberAtIndex.size())
            m_numberAtIndex.resize(static_cast<size_t>(index) + 1, noHex);
        m_numberAtIndex[static_cast<size_t>(index)] = static_cast<int32_t>(number);
    }
}

// With 150 hexes the numbers run from 0 to 149; anything else gives null, which the hex questions
// turn into their defaults.
Hex* WorldDots::HexOf(int32_t hex) const
{
    if (m_hexes.empty()) NumberHexes();
    return hex >= 0 && hex < static_cast<int32_t>(m_hexes.size()) ? m_hexes[static_cast<size_t>(hex)] : nullptr;
}

// Tries the cheapest look first: the index table, then the run of the last hit, then a binary
// search over the runs. Null, or a hex that lies in none of the runs, gives noHex.
int32_t WorldDots::NumberOf(const Hex* hex) const
{
    if (hex == nullptr) return noHex;
    if (m_hexes.empty()) NumberHexes();
    // The hex's own index finds its number in one look; a hex whose index another shares is found by its run.
    if (const int32_t number = NumberByIndex(*hex); number != noHex) return number;
    const std::less<const Hex*> before;
    const auto holds
        = [&before, hex](const HexRun& run) { return !before(hex, run.first) && before(hex, run.first + run.count); };
    // The size test covers a table without runs, where m_lastRun is 0 and names nothing.
    if (m_lastRun >= m_runs.size() || !holds(m_runs[m_lastRun])) {
        // The last run that starts at or before the hex holds it, when it reaches that far.
        auto run = std::upper_bound(m_runs.begin(), m_runs.end(), hex,
            [&before](const Hex* wanted, const HexRun& candidate) { return before(wanted, candidate.first); });
        // A result at begin() means the hex lies before the first run, and there is nothing to
        // step back to, so that is tested first. The step back happens inside the condition; from
        // here on the iterator names the run that holds the hex.
        if (run == m_runs.begin() || !holds(*--run)) return noHex;
        m_lastRun = static_cast<size_t>(run - m_runs.begin());
    }
    // Subtracting the addresses is valid because both lie in one array: the sixth hex of a run
    // numbered from 100 is 100 + 5 = 105.
    const HexRun& run = m_runs[m_lastRun];
    return run.number + static_cast<int32_t>(hex - run.first);
}

int32_t WorldDots::RandomTraversableHex(int32_t zone, korvun::engine::IRand& rand) const
{
    if (!KnownZone(zone)) return noHex;
    // As the zone's own pick, but drawn from the dots' generator.
    const std::vector<Hex*>& inside = m_world.zones[zone]->hexes();
    if (inside.empty()) return noHex;
    Hex* hex = nullptr;
    // Water and hexes not marked isInsideZone are thrown back, but the hundredth draw, when
    // rejected is 99, is taken as it is. The loop therefore ends even in a zone with no fitting
    // hex, and the result is not guaranteed to be traversable.
    for (int32_t rejected = 0;; ++rejected) {
        hex = inside[static_cast<size_t>(rand.RandomInt(0, static_cast<int32_t>(inside.size())))];
        if ((hex->terrain != Hex::Terrain::Water && hex->isInsideZone) || rejected >= 99) break;
    }
    return NumberOf(hex);
}

// Keeps the zone's own order with one entry per hex; a hex without a number appears as noHex
// rather than being dropped.
std::vector<int32_t> WorldDots::ZoneHexes(int32_t zone) const
{
    std::vector<int32_t> hexes;
    if (!KnownZone(zone)) return hexes;
    for (const Hex* hex : m_world.zones[zone]->hexes())
        hexes.push_back(NumberOf(hex));
    return hexes;
}

eng::Vector2 WorldDots::ZonePosition(int32_t zone) const
{
    return KnownZone(zone) ? m_world.zones[zone]->position() : eng::Vector2 {};
}

int32_t WorldDots::ZoneAt(eng::Vector2 position) const
{
    const ZoneController* zone = m_world.GetZoneAt(position, false);
    return zone != nullptr ? zone->index : noZone;
}

// An unknown zone at either end gives 0, so a caller to whom that matters must check the zones
// itself.
int32_t WorldDots::StepsBetween(int32_t from, int32_t to) const
{
    return KnownZone(from) && KnownZone(to) ? m_world.zones[from]->StepsTo(*m_world.zones[to]) : 0;
}

int32_t WorldDots::SoldiersIn(int32_t zone) const
{
    return KnownZone(zone) && m_world.zones[zone]->simulation ? m_world.zones[zone]->simulation->num_soldiers() : 0;
}

DotMap::ZoneLook WorldDots::Look(int32_t zone) const
{
    if (!KnownZone(zone) || !m_world.zones[zone]->simulation) return {};
    const ZoneSimulate& local = *m_world.zones[zone]->simulation;
    // Filled by position, so the order must match the fields of ZoneLook.
    return { local.full_intel, local.adjusted_intel, local.force_rebels_hidden, local.force_rebels_visible };
}

int32_t WorldDots::HexAt(eng::Vector2 position) const
{
    // NumberOf takes null, so a position for which the lattice returns no hex comes out as noHex.
    return m_world.lattice != nullptr ? NumberOf(m_world.lattice->GetHexAt(position)) : noHex;
}

eng::Vector2 WorldDots::HexPosition(int32_t hex) const
{
    const Hex* found = HexOf(hex);
    return found != nullptr ? found->position() : eng::Vector2 {};
}

int32_t WorldDots::HexZone(int32_t hex) const
{
    const Hex* found = HexOf(hex);
    return found != nullptr ? DotsZoneOfHex(*found) : noZone;
}

bool WorldDots::HexIsRoad(int32_t hex) const
{
    const Hex* found = HexOf(hex);
    return found != nullptr && DotsHexIsRoad(*found);
}

bool WorldDots::HexIsInsideZone(int32_t hex) const
{
    const Hex* found = HexOf(hex);
    return found != nullptr && found->isInsideZone;
}

bool WorldDots::HexIsBorder(int32_t hex) const
{
    const Hex* found = HexOf(hex);
    return found != nullptr && found->isBorder;
}

float WorldDots::RebelTerrainWeight(int32_t hex, bool considerOutsideZone) const
{
    const Hex* found = HexOf(hex);
    return found != nullptr ? found->RebelTerrainWeight(considerOutsideZone) : 0.0f;
}

DotMap::HexFacts WorldDots::Facts(int32_t hex, bool considerOutsideZone) const
{
    const Hex* found = HexOf(hex);
    return found != nullptr ? FactsOf(*found, considerOutsideZone) : HexFacts {};
}

// The terrain weight depends on considerOutsideZone, so facts read under one setting must not
// serve a question asked under the other.
DotMap::HexFacts WorldDots::FactsOf(const Hex& hex, bool considerOutsideZone)
{
    return { DotsZoneOfHex(hex), hex.isInsideZone, DotsHexIsRoad(hex), hex.isBorder,
        hex.RebelTerrainWeight(considerOutsideZone) };
}

int32_t WorldDots::NumberByIndex(const Hex& hex) const
{
    const auto index = static_cast<size_t>(hex.index);
    if (hex.index < 0 || index >= m_numberAtIndex.size()) return noHex;
    const int32_t number = m_numberAtIndex[index];
    // The entry counts only if its number leads back to this very hex. That turns away a hex whose
    // shared index was overwritten, and a hex from outside the lattice that carries a lattice
    // index.
    return number != noHex && m_hexes[static_cast<size_t>(number)] == &hex ? number : noHex;
}

bool WorldDots::Numbered(const Hex& hex) const
{
    return NumberByIndex(hex) != noHex || NumberOf(&hex) != noHex;
}

std::vector<int32_t> WorldDots::Path(int32_t start, int32_t goal, bool considerOutsideZone, const StepCost& cost)
{
    return PathWeighed(start, goal, considerOutsideZone, cost);
}

// The soldier count is asked for by qualified name, which skips virtual dispatch. The lambdas hold
// references to the weighing, which is enough because the search finishes before this call
// returns.
std::vector<int32_t> WorldDots::JourneyPath(int32_t start, int32_t goal, const JourneyWeighing& weighing)
{
    return PathWeighed(start, goal, weighing.considerOutsideZone, [this, &weighing](const Step& step) {
        return weighing.Cost(step, [this](int32_t zone) { return WorldDots::SoldiersIn(zone); });
    });
}

// A template, so that JourneyPath's lambda is called directly for each step while Path passes its
// StepCost through the same search.
template <typename Cost>
std::vector<int32_t> WorldDots::PathWeighed(int32_t start, int32_t goal, bool considerOutsideZone, const Cost& cost)
{
    std::vector<int32_t> hexes;
    // HexOf numbers the lattice if that has not happened yet, so it must run before
    // NextSearchStamp, which sizes the fact tables by the number of hexes.
    Hex* from = HexOf(start);
    Hex* to = HexOf(goal);
    if (m_world.lattice == nullptr || from == nullptr || to == nullptr) return hexes;
    // The search steps between the lattice's own hexes: each step's facts are read from the hex itself, and the
    // zone of the hex it leaves once for its six steps. A hex the dots have no number for is weighed as nothing.
    Step step;
    step.startZone = DotsZoneOfHex(*from);
    step.endZone = DotsZoneOfHex(*to);
    const Hex* left = nullptr;
    const uint32_t stamp = NextSearchStamp();
    const PathRoute<Hex> route
        = FindHexPathWith(*from, *to, [&](const Hex*, const Hex*, const Hex* current, const Hex* next) {
              // left starts as null, so the first step reads its zone; later steps out of the same
              // hex reuse it.
              if (current != left) {
                  left = current;
                  step.currentZone = Numbered(*current) ? DotsZoneOfHex(*current) : noZone;
              }
              // Most hexes are found by their index in one look; `NumberOf` also finds one whose index another shares.
              int32_t number = NumberByIndex(*next);
              if (number == noHex) number = NumberOf(next);
              if (number == noHex) {
                  // Only the facts of the next hex are blanked; the start, end and current zones
                  // stay set. It cannot be an end of the route, since both ends came from HexOf
                  // and have numbers.
                  step.next = HexFacts {};
                  step.atEnds = false;
                  return cost(step);
              }
              const auto at = static_cast<size_t>(number);
              // A hex reached from three neighbours is read once but weighed three times, because
              // the cost may depend on the zone being left.
              if (m_searchFactsStamp[at] != stamp) {
                  m_searchFacts[at] = FactsOf(*next, considerOutsideZone);
                  m_searchFactsStamp[at] = stamp;
              }
              step.next = m_searchFacts[at];
              step.atEnds = next == from || next == to;
              return cost(step);
          });
    for (const PathAttributes<Hex>& waypoint : route.waypoints)
        hexes.push_back(NumberOf(waypoint.hex));
    return hexes;
}

uint32_t WorldDots::NextSearchStamp()
{
    // Fresh slots bear stamp 0, which no search uses, so none of them passes for a fact already
    // read.
    if (m_searchFacts.size() != m_hexes.size()) {
        m_searchFacts.assign(m_hexes.size(), HexFacts {});
        m_searchFactsStamp.assign(m_hexes.size(), 0);
    }
    // When the 32-bit counter wraps to 0, old stamps could match new searches again. They are
    // cleared and counting restarts at 1, which keeps 0 free for slots not yet read.
    if (++m_searchStamp == 0) {
        std::fill(m_searchFactsStamp.begin(), m_searchFactsStamp.end(), 0);
        m_searchStamp = 1;
    }
    return m_searchStamp;
}

bool WorldDots::InsurgentMovesHidden() const
{
    return m_world.simulation != nullptr && m_world.simulation->rebel_hidden;
}

void WorldDots::ShowArrow(int32_t from, int32_t to, int32_t persons, std::weak_ptr<const Journey> journey)
{
    if (!KnownZone(from) || !KnownZone(to)) return;
    // The arrow is shown even without a token system; only its link to the journey is left out
    // then. The link is weak, so the arrow does not keep a finished journey alive.
    Token* arrow = m_world.zones[from]->ShowArrow(*m_world.zones[to], persons);
    if (arrow != nullptr && m_world.tokenSystem != nullptr)
        m_world.tokenSystem->SetArrowJourney(*arrow, std::move(journey));
}

void WorldDots::PlaySound(std::string_view sound)
{
    // The event takes a std::string, so the view is copied for the call. No zone is given, which
    // makes it a sound of the region.
    m_world.events.sound.Invoke(std::string(sound), 1.0f, nullptr);
}

} // namespace korvun::game
