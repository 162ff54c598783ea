#include "game/world/ZoneController.h"

#include "game/world/Lattice.h"

#include "game/app/tables/Launcher.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneSimulate.h"
#include "game/world/ZoneSteps.h"

#include "foundation/core/Bench.h"
#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/core/RandDraws.h"
#include "foundation/core/RandomExtensions.h"
#include "foundation/data/Context.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Transform.h"
#include "eng/physics/Collider2D.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <span>
#include <utility>

namespace korvun::game {

using korvun::engine::Log;
using korvun::engine::Rand;
using korvun::engine::RandomExtensions;

ZoneController::ZoneController() = default;
ZoneController::~ZoneController() = default;

void ZoneController::Reflect(eng::Fields& f)
{
    f.Add("_position", _position);
    f.Add("is_on_edge_of_map", is_on_edge_of_map);
    f.Add("lattice", lattice);
    f.Add("is_by_river", is_by_river);
    f.Add("core_zone_type", core_zone_type);
    f.Add("polygon", polygon);
    f.Add("shrunk", shrunk);
    f.Add("shrunkOffset", shrunkOffset).Min(0.0f);
    f.Add("neighbours", neighbours);
    f.Add("roads", storedRoads);
}

std::string ZoneController::ident() const
{
    return GetEntity().name;
}

std::string ZoneController::ToString() const
{
    if (simulation) return ident() + " (" + simulation->real_zone_name + ")";
    return ident();
}

eng::Vector2 ZoneController::LocalToWorld(eng::Vector2 local) const
{
    const eng::Vector3 p = GetTransform().TransformPoint({ local.x, local.y, 0.0f });
    return { p.x, p.y };
}

void ZoneController::SetPosition(eng::Vector2 world_point)
{
    const eng::Vector3 p = GetTransform().InverseTransformPoint({ world_point.x, world_point.y, 0.0f });
    _position = { p.x, p.y };
}

void ZoneController::OnCreated()
{
    numConnectedNeighbours = static_cast<int32_t>(std::count_if(
        neighbours.begin(), neighbours.end(), [](const Neighbour& link) { return link.weight() > 0.0f; }));
    _cachedPosition = LocalToWorld(_position);
    // The level stores the outlines' points; their bounds follow from them.
    polygon.RecomputeBounds();
    shrunk.RecomputeBounds();
    SpawnRoads();
}

namespace {

/// The layout's own road when the program carries the map's looks (a desktop level scene's name ends in
/// "3d"), else the plain road the rules need.
Road& AddRoad(eng::Entity& object)
{
    const bool desktop = object.GetScene().Name().ends_with("3d");
    if (const eng::ComponentType* type
        = eng::ComponentTypes::Find(desktop ? "korvun.game.Road3d" : "korvun.game.Road2d");
        type != nullptr && type->create != nullptr)
        if (auto* road = dynamic_cast<Road*>(&object.Attach(type->create(), *type))) return *road;
    return object.Add<Road>();
}

} // namespace

void ZoneController::SpawnRoads()
{
    for (const RoadLayout& layout : storedRoads) {
        eng::Entity& object = GetEntity().GetScene().CreateEntity(layout.name, &GetTransform());
        Road& road = AddRoad(object);
        static_cast<RoadLayout&>(road) = layout;
        road.zone = this;
        road.RecreateMesh();
        roads.push_back(&road);
    }
}

int32_t ZoneController::StepsTo(const ZoneController& other) const
{
    if (steps == nullptr || other.index < 0 || static_cast<size_t>(other.index) >= steps->ZoneCount())
        return ZoneSteps::kUnreached;
    return (*steps)(static_cast<int32_t>(ZoneSteps::Mode::standard), other.index);
}

void ZoneController::OnFirstFrame()
{
    SetupHexes();
    // Touches find the zone by its outline.
    std::vector<eng::Vector2> outline;
    outline.reserve(polygon.coordinates.size());
    for (eng::Vector2 point : polygon.coordinates)
        outline.push_back(polygon.position + point);
    eng::Transform& transform = GetEntity().GetTransform();
    if (GetEntity().Get<eng::Collider2D>() == nullptr && outline.size() >= 3) {
        std::vector<eng::Vector2> local_points;
        local_points.reserve(outline.size());
        for (eng::Vector2 point : outline) {
            const eng::Vector3 p = transform.InverseTransformPoint({ point.x, point.y, transform.Position().z });
            local_points.push_back({ p.x, p.y });
        }
        GetEntity().Add<eng::PolygonCollider2D>().SetPoints(std::move(local_points));
    }
}

Lattice* ZoneController::LatticeOf() const
{
    return lattice.Get();
}

void ZoneController::SetupHexes()
{
    Lattice* grid = LatticeOf();
    if (grid == nullptr) return;
    _hexesInside.clear();
    _hexesOutside.clear();
    for (std::vector<Hex*>& group : hexpop)
        group.clear();
    for (Hex& hex : grid->GetHexes(*this)) {
        (hex.isInsideZone ? _hexesInside : _hexesOutside).push_back(&hex);
        hex.popIndex = 1;
        hex.SetColor(grid->hexColors[1]);
    }
    hexIndexMajority = 1;
    hexpop[1] = _hexesInside;
    // Any hex may come to stand in any group: room for all of them in each keeps the regrouping from growing one.
    for (std::vector<Hex*>& group : hexpop)
        group.reserve(_hexesInside.size());
    _settledGroups.reset();
    _zonedNeighbours.clear();
    _zonedNeighboursFirst = 0;
    if (_hexesInside.empty()) return;
    const auto [lowest, highest] = std::minmax_element(
        _hexesInside.begin(), _hexesInside.end(), [](const Hex* a, const Hex* b) { return a->index < b->index; });
    // Hexes are numbered by their pixel in the lattice's lookup texture, so a zone's numbers lie close together.
    constexpr int64_t kWidestNumbering = 1 << 16;
    if (static_cast<int64_t>((*highest)->index) - (*lowest)->index >= kWidestNumbering) return;
    _zonedNeighboursFirst = (*lowest)->index;
    _zonedNeighbours.assign(static_cast<size_t>((*highest)->index - (*lowest)->index) + 1, {});
    // Hexes sharing a number cannot share a record: each then asks its neighbours every time.
    for (const Hex* hex : _hexesInside) {
        bool& seen = _zonedNeighbours[static_cast<size_t>(hex->index - _zonedNeighboursFirst)].known;
        if (seen) {
            _zonedNeighbours.clear();
            return;
        }
        seen = true;
    }
    for (ScoredNeighbours& record : _zonedNeighbours)
        record.known = false;
}

bool ZoneController::HasGenericBuilding(int32_t type) const
{
    return simulation && simulation->genericBuildingsPresent.Contains(type);
}

int32_t ZoneController::NumberSupportees() const
{
    int32_t count = simulation ? simulation->num_support() : 0;
    for (const Neighbour& link : neighbours) {
        const ZoneController* other = link.Zone();
        if (other == nullptr || !other->simulation) continue;
        count += other->simulation->num_forts + (other->simulation->has_militairy_hq ? 1 : 0);
    }
    return count;
}

bool ZoneController::HasTag(const std::string& tag) const
{
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

void ZoneController::PostCSVLoad(korvun::engine::CSVContainer& csv, int row)
{
    std::vector<std::string> parts;
    if (!csv.HasColumn("tags") || !csv.TryParse(row, "tags", parts)) {
        Log::Warning(
            "Could not parse 'tags' column from CSV file. This is required for the core-game to work properly.");
        return;
    }
    for (const std::string& part : parts)
        if (!part.empty() && !HasTag(part)) tags.push_back(part);
}

void ZoneController::Setup(WorldSimulation& global, WorldController& world_controller, LoadPhase phase)
{
    simulation->Setup(global, world_controller, phase);
}

void ZoneController::SimulateQ0(WorldSimulation& global, WorldController& world_controller)
{
    if (mission_cooldown > 0) --mission_cooldown;
    simulation->SimulateQ0(global, world_controller);
    const Launcher* map = world_controller.launch().meta;
    // The zone's ident is its object's name, read in place rather than copied every turn.
    if (map != nullptr && GetEntity().name == map->nexus && world_controller.TutorialHasCompletedMostCivPhase())
        simulation->n2g += simulation->neutral_supporter * 0.05f;
    HexPopulation();
}

namespace {

/// Fills the hex's empty record with its neighbours in zones; a hex with more than a record holds keeps only its
/// count, so it is asked again each time. A neighbour whose zone is `zone` itself, as most are, is known to lie in
/// one without asking the object table.
void KeepZonedNeighbours(
    ZoneController::ScoredNeighbours& kept, const ZoneController& zone, const Hex& hex, Lattice& grid)
{
    using Record = ZoneController::ScoredNeighbours;
    const std::span<Hex* const> around = grid.Adjacent(hex);
    kept.known = true;
    kept.count = static_cast<uint8_t>(std::min<size_t>(around.size(), Record::kMost + 1));
    if (around.size() > Record::kMost) return;
    const eng::ObjectId own = zone.GetObjectId();
    kept.around.fill(&hex);
    kept.outside = 0;
    kept.zoned = 0;
    for (size_t i = 0; i < around.size(); ++i) {
        const bool zoned = around[i]->zone.Id() == own || around[i]->Zone() != nullptr;
        kept.around[i] = around[i];
        (zoned ? kept.zoned : kept.outside) |= static_cast<uint8_t>(1u << i);
    }
}

/// The zone's record of the hex's neighbours, kept or not yet; none for a hex outside the zone's numbering.
ZoneController::ScoredNeighbours* RecordOf(ZoneController& zone, const Hex& hex)
{
    // A number below the lowest wraps round to beyond every record.
    const auto slot = static_cast<uint64_t>(static_cast<int64_t>(hex.index) - zone._zonedNeighboursFirst);
    if (slot >= zone._zonedNeighbours.size()) return nullptr;
    return &zone._zonedNeighbours[slot];
}

/// What a hex's six neighbours take off its score in the regrouping, for each pattern of them: the high six bits
/// those outside any zone, 1 each, the low six those in the hex's group, 0.8 each. Each is taken off in the
/// lattice's order, so the sums round as they always have; a neighbour that takes off nothing leaves the sum as
/// it was.
constexpr size_t kScoredAround = ZoneController::ScoredNeighbours::kMost;
constexpr std::array<float, size_t { 1 } << (2 * kScoredAround)> kNeighbourScores = [] {
    std::array<float, size_t { 1 } << (2 * kScoredAround)> scores {};
    for (size_t pattern = 0; pattern < scores.size(); ++pattern) {
        float score = 0.0f;
        for (size_t i = 0; i < kScoredAround; ++i) {
            if (((pattern >> (kScoredAround + i)) & 1u) != 0)
                score -= 1.0f;
            else if (((pattern >> i) & 1u) != 0)
                score -= 0.8f;
        }
        scores[pattern] = score;
    }
    return scores;
}();

/// The neighbours' part of a hex's score from its kept record: which of them are in the hex's group is all that
/// changes, so the sum is the table's.
inline float KeptNeighbourScore(const ZoneController::ScoredNeighbours& kept, int32_t group)
{
    static_assert(kScoredAround == 6, "a pattern is read from six neighbours");
    const auto inGroup
        = [&kept, group](size_t i) { return static_cast<uint32_t>(kept.around[i]->popIndex == group) << i; };
    const uint32_t pattern = inGroup(0) | inGroup(1) | inGroup(2) | inGroup(3) | inGroup(4) | inGroup(5);
    return kNeighbourScores[(static_cast<size_t>(kept.outside) << kScoredAround) | (pattern & kept.zoned)];
}

/// The same for a hex the zone keeps no record of, its neighbours asked of the lattice.
float AskedNeighbourScore(const Hex& hex, Lattice& grid)
{
    float score = 0.0f;
    for (const Hex* around : grid.Adjacent(hex)) {
        if (around->Zone() == nullptr)
            score -= 1.0f;
        else if (around->popIndex == hex.popIndex)
            score -= 0.8f;
    }
    return score;
}

/// The neighbours' part of the score of a hex whose record is not kept yet, or that has none: the record is kept
/// the first time it is asked for. Apart, and seldom called, so that the regrouping's loop reads a kept record
/// inline.
[[gnu::cold]] [[gnu::noinline]] float FirstNeighbourScore(ZoneController& zone, const Hex& hex, Lattice& grid)
{
    const ZoneController::ScoredNeighbours* kept = zone.ZonedNeighbours(hex, grid);
    return kept != nullptr ? KeptNeighbourScore(*kept, hex.popIndex) : AskedNeighbourScore(hex, grid);
}

/// The neighbours' part of a hex's score in the regrouping.
inline float NeighbourScore(ZoneController& zone, const Hex& hex, Lattice* grid)
{
    if (grid == nullptr) return 0.0f;
    const ZoneController::ScoredNeighbours* kept = RecordOf(zone, hex);
    if (kept != nullptr && kept->known && kept->count <= ZoneController::ScoredNeighbours::kMost)
        return KeptNeighbourScore(*kept, hex.popIndex);
    return FirstNeighbourScore(zone, hex, *grid);
}

/// Where a hex stands in the display groups.
struct HexPlace {
    size_t group = 0;
    size_t at = 0;
};

/// The hex a pass of the regrouping moves, where it stands and its score.
struct BestMove {
    Hex* hex = nullptr;
    HexPlace place;
    float score = 0.0f;
};

/// The first of the hexes whose bonus was drawn to score the highest. A hex has six neighbours at most, so with the
/// bonus it scores at least 4, more than any hex without it, and none scores above 10.
BestMove BestOfTheBonused(ZoneController& zone, Lattice* grid, std::span<const HexPlace> bonused)
{
    BestMove best;
    for (const HexPlace place : bonused) {
        Hex* hex = zone.hexpop[place.group][place.at];
        const float score = NeighbourScore(zone, *hex, grid) + 10.0f;
        if (best.hex == nullptr || score > best.score) best = { hex, place, score };
        if (best.score >= 10.0f) break;
    }
    return best;
}

/// The first hex of the groups with hexes to give to score the highest, where no bonus was drawn: none scores above
/// 0.
BestMove BestOfAll(ZoneController& zone, Lattice* grid, const std::array<int32_t, 3>& needs)
{
    BestMove best;
    for (size_t j = 0; j < needs.size(); ++j) {
        if (needs[j] >= 0) continue;
        const std::vector<Hex*>& group = zone.hexpop[j];
        for (size_t k = 0; k < group.size(); ++k) {
            const float score = NeighbourScore(zone, *group[k], grid);
            if (best.hex == nullptr || score > best.score) best = { group[k], { j, k }, score };
            if (best.score >= 0.0f) return best;
        }
    }
    return best;
}

ZoneController::SettledGroups GroupsNow(const ZoneController& zone)
{
    return { std::bit_cast<uint32_t>(zone.simulation->stability),
        std::bit_cast<uint32_t>(zone.simulation->security_level_perc), zone.grayScale(), zone.hexpop[0].size(),
        zone.hexpop[1].size(), zone.hexpop[2].size(), zone.hexIndexMajority };
}

} // namespace

void ZoneController::HexPopulation()
{
    // The shares below follow from these alone, so groups that held them hold them still.
    if (_settledGroups != GroupsNow(*this)) RegroupHexes();
}

void ZoneController::RegroupHexes()
{
    Lattice* grid = LatticeOf();
    float s0 = simulation->stability;
    float s2 = 1.0f - simulation->security_level_perc;
    float s1 = 1.0f - s0 - s2;
    if (_grayScale) {
        s0 = 0.0f;
        s1 = 1.0f;
        s2 = 0.0f;
    }
    std::array<float, 3> shares { std::clamp(s0, 0.0f, 1.0f), std::clamp(s1, 0.0f, 1.0f), std::clamp(s2, 0.0f, 1.0f) };
    const float sum = shares[0] + shares[1] + shares[2];
    for (float& share : shares)
        share = sum > 0.0f ? share / sum : 0.0f;
    const int32_t n = static_cast<int32_t>(_hexesInside.size());
    std::array<int32_t, 3> targets {};
    // The shares lie in [0, 1], so cutting off the fraction rounds down.
    for (size_t g = 0; g < 3; ++g)
        targets[g] = static_cast<int32_t>(shares[g] * static_cast<float>(n));
    size_t majority = 0;
    for (size_t g = 1; g < 3; ++g)
        if (targets[g] > targets[majority]) majority = g;
    targets[majority] += n - (targets[0] + targets[1] + targets[2]);
    if (static_cast<int32_t>(majority) != hexIndexMajority && grid != nullptr) {
        hexIndexMajority = static_cast<int32_t>(majority);
        for (Hex* hex : _hexesOutside) {
            hex->SetColor(grid->hexColors[majority]);
            hex->popIndex = hexIndexMajority;
        }
    }
    std::array<int32_t, 3> needs {};
    for (size_t g = 0; g < 3; ++g)
        needs[g] = targets[g] - static_cast<int32_t>(hexpop[g].size());
    const auto unresolved = [&needs] { return needs[0] != 0 || needs[1] != 0 || needs[2] != 0; };
    // Most turns most zones' groups already hold their shares: only a regrouping is measured.
    if (!unresolved()) {
        _settledGroups = GroupsNow(*this);
        return;
    }
    korvun::engine::Bench::Sim().Begin("Hex population");
    // Thousands of draws a turn: the shared generator's own, taken inline.
    korvun::engine::RandDraws rand(Rand::Default());
    const korvun::engine::RandDraws::Odds bonusOdds(0.1005f);
    std::array<int32_t, 3> order { 0, 1, 2 };
    // A pass draws the bonus for about one hex in ten: room for more than most passes draw, made once.
    std::vector<HexPlace> bonused;
    bonused.reserve(16);
    int32_t passes = 0;
    while (unresolved() && passes < 1000) {
        ++passes;
        RandomExtensions::Shuffle(order, rand);
        int32_t e = -1;
        for (int32_t g : order)
            if (needs[static_cast<size_t>(g)] >= 1) {
                e = g;
                break;
            }
        if (e < 0) break;
        // Every draw of the pass comes first, in the order they always came: each group shuffled and, in a group
        // with hexes to give, a bonus drawn for each of its hexes. Scoring the hexes draws nothing.
        bonused.clear();
        for (size_t j = 0; j < 3; ++j) {
            std::vector<Hex*>& group = hexpop[j];
            RandomExtensions::Shuffle(group, rand);
            if (needs[j] >= 0) continue;
            const size_t count = group.size();
            for (size_t k = 0; k < count; ++k)
                if (rand.Chance(bonusOdds)) bonused.push_back({ j, k });
        }
        const BestMove best = bonused.empty() ? BestOfAll(*this, grid, needs) : BestOfTheBonused(*this, grid, bonused);
        if (best.hex == nullptr) continue;
        // A hex stands in one group once: taking it out where the scan found it keeps the others' order.
        hexpop[best.place.group].erase(hexpop[best.place.group].begin() + static_cast<std::ptrdiff_t>(best.place.at));
        best.hex->prevPopIndex = best.hex->popIndex;
        best.hex->popIndex = e;
        if (grid != nullptr) best.hex->SetColor(grid->hexColors[static_cast<size_t>(e)]);
        hexpop[static_cast<size_t>(e)].push_back(best.hex);
        --needs[static_cast<size_t>(e)];
        ++needs[best.place.group];
    }
    if (passes >= 1000) Log::Warning("Could not resolve hex population mapping. Timeout expired.");
    if (!unresolved()) _settledGroups = GroupsNow(*this);
    korvun::engine::Bench::Sim().End("Hex population");
}

const ZoneController::ScoredNeighbours* ZoneController::ZonedNeighbours(const Hex& hex, Lattice& grid)
{
    ScoredNeighbours* kept = RecordOf(*this, hex);
    if (kept == nullptr) return nullptr;
    if (!kept->known) KeepZonedNeighbours(*kept, *this, hex, grid);
    return kept->count <= ScoredNeighbours::kMost ? kept : nullptr;
}

void ZoneController::Stretch(eng::Vector2 factors)
{
    polygon.Stretch(factors);
    shrunk.Stretch(factors);
    for (Neighbour& link : neighbours)
        link.Stretch(factors);
    _cachedPosition = LocalToWorld(_position);
}

void ZoneController::Serialize(korvun::engine::Context& context, korvun::engine::Phase phase)
{
    context.Chapter("zone-" + ident());
    context.Serialize(mission_cooldown);
    context.Serialize(_grayScale);
    if (simulation) simulation->Serialize(context, phase);
    if (projectRecord != nullptr) projectRecord->Serialize(context, phase);
    localNews.Serialize(context, phase);
}

} // namespace korvun::game
