// Where tokens go inside a zone: the scored random position, random open hexes, fitting a circle inside the
// outline, and the zone's spawns built on them.

#include "game/world/Lattice.h"
#include "game/world/Simulator.h"
#include "game/world/TraversableHex.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/WorldTokenAccess.h"
#include "game/world/ZoneController.h"
#include "game/world/ZonePositions.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/core/Utils.h"
#include "foundation/geometry/Extrema.h"

#include "eng/core/Entity.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korvun::game {

using korvun::engine::Extrema;
using korvun::engine::Log;
using korvun::engine::Rand;

namespace {

// Left squared to save the root, so RandomPosition's thresholds are squared as well: 400 there
// means 20 units.
float SquaredDistance(eng::Vector2 a, eng::Vector2 b)
{
    const eng::Vector2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

/// The highest score a hex can reach without the distance term: open land, inside, off the border, below
/// the clearance band.
constexpr float kFullHexScore = 11000.0f;

} // namespace

ZonePositions* ZoneController::positions() const
{
    return GetEntity().Get<ZonePositions>();
}

eng::Vector2 ZoneController::RandomPosition(int32_t topClearance)
{
    return RandomPosition(topClearance, Rand::Default());
}

// Tries up to ten random hexes and returns at once on a spot that meets every criterion with room
// to spare; otherwise it settles for the best-scored hex. Each attempt takes one integer and two
// float draws, in that order, so changing their number or order changes the positions a given
// generator state leads to.
eng::Vector2 ZoneController::RandomPosition(int32_t topClearance, korvun::engine::IRand& rng)
{
    Lattice* grid = LatticeOf();
    const int32_t rows = grid != nullptr ? grid->numhexes.height : 0;
    // With 40 rows and a clearance of 8 the limit is 32: row 31 earns the 6000 below and row 32
    // does not. Without a lattice the limit is -8.
    const int32_t limit = rows - topClearance;
    const float radius = grid != nullptr ? static_cast<float>(grid->radius) : 0.0f;
    const float far = grid != nullptr ? (4.0f * radius) * (4.0f * radius) : 400.0f;
    IWorldTokens* collection = world != nullptr ? world->tokenSystem : nullptr;

    Extrema<Hex*> tracker;
    const Token* remembered = nullptr;
    float bestWeight = 0.0f;
    float lastNearest = 0.0f;
    constexpr int32_t kTries = 10;
    for (int32_t attempt = 0; attempt < kTries && !_hexesInside.empty(); ++attempt) {
        Hex* hex = _hexesInside[static_cast<size_t>(rng.RandomInt(0, static_cast<int32_t>(_hexesInside.size())))];
        const Hex* best = tracker.maximaData.empty() ? nullptr : tracker.maximaData.back();
        float score = 0.0f;
        // A hex in the clearance band gets nothing, or 1000 if its row number is lower than that
        // of the best hex so far, so a zone lying wholly in the band still drifts out of it.
        if (hex->row < limit)
            score = 6000.0f;
        else if (tracker.observations() > 0 && best != nullptr && hex->row < best->row)
            score = 1000.0f;
        if (hex->terrain != Hex::Terrain::Unknown && hex->terrain != Hex::Terrain::Water) score += 3000.0f;
        if (Contains(*hex)) score += 1000.0f;
        if (!hex->isBorder) score += 1000.0f;

        const float u = rng.RandomFloat(0.0f, radius);
        const float v = rng.RandomFloat(0.0f, radius);
        const eng::Vector2 candidate = hex->position() + eng::Vector2 { u, v };

        const Token* nearest = nullptr;
        float nearestDistance = std::numeric_limits<float>::max();
        if (collection != nullptr)
            for (const Token* token : tokens)
                if (const std::optional<eng::Vector2> at = collection->LivePosition(*token)) {
                    const float d = SquaredDistance(*at, candidate);
                    if (nearest == nullptr || d < nearestDistance) {
                        nearest = token;
                        nearestDistance = d;
                    }
                }
        lastNearest = nearest != nullptr ? nearestDistance : 0.0f;

        if (nearest != nullptr) {
            bool spread = remembered == nullptr;
            if (!spread && best != nullptr)
                if (const std::optional<eng::Vector2> at = collection->LivePosition(*remembered))
                    spread = nearestDistance > SquaredDistance(*at, best->position());
            // Capped at 999 while the other terms come in steps of 1000 or more, so spacing only
            // decides between hexes that are otherwise equal. A token 50 units away gives 2500 /
            // 100 = 25, and one nearer than 10 units still gives 1.
            if (spread) score += std::floor(std::clamp(nearestDistance / 100.0f, 1.0f, 999.0f));
        }

        // The scores are whole numbers a float holds exactly, so comparing with 11000 is reliable.
        // With tokens about, a spacing bonus and the distance are both needed: for a radius of 10,
        // 11025 at 50 units passes (2500 > 1600), while 11009 at 30 units does not.
        if (score >= kFullHexScore && (tokens.empty() || (score != kFullHexScore && nearestDistance > far)))
            return candidate;

        if (tracker.Consider(score, hex)) {
            bestWeight = score;
            if (nearest != nullptr) remembered = nearest;
        }
    }

    // The zone's name is made for a verbose line only where some logger takes verbose lines.
    if (Log::IsLogged(Log::Level::Verbose))
        Log::Verbose("Couldn't generate an optimal random position after {0} tries in {1}", kTries, ToString());
    if (tracker.observations() == 0) {
        Log::Info("Using shrunk.RandomPoint() as there are no observed hexes in the hextrema - this is indicative "
                  "of a bug.");
        return shrunk.RandomPoint();
    }
    const Hex* best = tracker.maximaData.back();
    eng::Vector2 offset;
    if (lastNearest < 400.0f) {
        offset = Rand::Vector(20.0f, 40.0f);
        // The signs from a generator of their own seeded from the game turn and the hex, which leaves the game's
        // draws where they were; the spot stays a rule's (tokens are placed and saved there), so nothing of the
        // machine's clock may reach it, and a game loaded from its save spreads as the saved one would have.
        Rand spread(Simulator::gameturn() * 7919 + best->index);
        offset.x *= static_cast<float>(spread.RandomSign());
        offset.y *= static_cast<float>(spread.RandomSign());
    }
    Log::Verbose("RESORT Best weight: {0}. In water: {1}", bestWeight, best->terrain == Hex::Terrain::Water);
    return best->position() + offset;
}

// Redraws while the hex is water, outside the zone or, on request, on the border. The hundredth
// draw is returned whatever it is, so the call ends even when no hex fits and callers can receive
// a refused one. An empty list gives null.
Hex* RandomTraversableHex(const std::vector<Hex*>& inside, bool avoidBorder, korvun::engine::IRand& rng)
{
    if (inside.empty()) return nullptr;
    Hex* hex = nullptr;
    for (int32_t rejected = 0;; ++rejected) {
        hex = inside[static_cast<size_t>(rng.RandomInt(0, static_cast<int32_t>(inside.size())))];
        const bool refused
            = hex->terrain == Hex::Terrain::Water || !hex->isInsideZone || (avoidBorder && hex->isBorder);
        if (!refused || rejected >= 99) return hex;
    }
}

Hex* ZoneController::RandomTraversableHex(bool avoidBorder)
{
    // Needs the qualified name: inside the class the plain one finds this method, which hides the
    // free function.
    return korvun::game::RandomTraversableHex(_hexesInside, avoidBorder, Rand::Default());
}

// Moves a circle's centre off the outline it crosses. Two crossings in a row are taken as the ends
// of a chord, each chord gives one push, and the average push is added to the centre. A circle
// that crosses nothing stays put, inside or outside, and the result is not tested against the
// outline again.
eng::Vector2 ZoneController::GetSafePosition(eng::Vector2 shifted, float radius, bool dospam)
{
    const std::vector<eng::Vector2>& points = polygon.coordinates;
    const eng::Vector2 local = shifted - polygon.position;
    std::vector<eng::Vector2> crossings;
    for (size_t i = 0; i < points.size(); ++i) {
        const eng::Vector2 previous = points[i == 0 ? points.size() - 1 : i - 1];
        for (eng::Vector2 p : korvun::Utils::CircleSegment(local, radius, points[i], previous))
            crossings.push_back(p + polygon.position);
    }
    if (crossings.empty()) return shifted;
    // A tangent touch leaves one point without a partner; it cannot push the circle either way, so it is
    // left out.
    const size_t pairs = crossings.size() / 2;
    if (pairs == 0) return shifted;
    eng::Vector2 push;
    for (size_t i = 0; i < pairs; ++i) {
        const eng::Vector2 a = crossings[2 * i];
        const eng::Vector2 b = crossings[2 * i + 1];
        const eng::Vector2 middle = (a + b) * 0.5f;
        const eng::Vector2 d = shifted - middle;
        const float h = d.Magnitude();
        // A centre exactly on the chord's middle has no direction to be pushed in; it adds nothing
        // but still counts in the average.
        if (h <= 0.0f) continue;
        const eng::Vector2 n = d / h;
        // With radius 10 and the centre 6 from the chord, the step is 4 away from it, which leaves
        // the circle touching the chord's line.
        eng::Vector2 step = n * (radius - h);
        const eng::Vector2 chord = a - b;
        // The sign tells which side of the chord the centre is on, and it depends on the order of
        // the two crossings. On the far side the step becomes -(radius + h), so with 10 and 6 it
        // goes 16 units back across the chord.
        if (n.x * chord.y - n.y * chord.x < 0.0f) step -= n * (2.0f * radius);
        push += step;
        if (dospam) Log::Debug("circ: chord {0},{1} to {2},{3}", a.x, a.y, b.x, b.y);
    }
    return shifted + push / static_cast<float>(pairs);
}

Token* ZoneController::SpawnCave()
{
    if (world == nullptr || world->tokenSystem == nullptr) {
        Log::Error("No token collection to spawn a cave into {0}.", ToString());
        return nullptr;
    }
    return world->tokenSystem->SpawnToken(*this, RandomPosition(8), "prefabs/tokens/CaveToken", true);
}

Token* ZoneController::SpawnBubble(int32_t type)
{
    // The position is drawn before the other overload checks for a collection, so even a failed
    // spawn moves the generator on, unlike in SpawnCave.
    return SpawnBubble(type, RandomPosition(8));
}

Token* ZoneController::SpawnBubble(int32_t type, eng::Vector2 worldposition)
{
    if (world == nullptr || world->tokenSystem == nullptr) {
        Log::Error("No token collection to spawn a bubble into {0}.", ToString());
        return nullptr;
    }
    Token* bubble = world->tokenSystem->SpawnToken(*this, worldposition, "prefabs/tokens/Bubble", true);
    if (bubble != nullptr) world->tokenSystem->InitBubble(*bubble, type);
    return bubble;
}

ZoneController::Hammer ZoneController::SpawnRandomHammer()
{
    Hammer hammer;
    hammer.position = RandomPosition(8);
    // The hammer is a looping animation of the map's presentation, which draws it at this position.
    if (Log::IsLogged(Log::Level::Verbose))
        Log::Verbose("Construction hammer in {0} at {1},{2}", ToString(), hammer.position.x, hammer.position.y);
    if (world != nullptr) world->events.hammerSpawned.Invoke(*this);
    return hammer;
}

eng::Color ZoneController::GetHammerAlpha(eng::Color hammerColor) const
{
    const WorldSimulation* region = world != nullptr ? world->simulation.get() : nullptr;
    const int32_t n = region != nullptr ? region->rebel_rebel + 3 * region->total_soldiers : 0;
    // Alpha falls in a straight line from about 0.641 at n = 0 to 0.3205 at 30 and stays there; n
    // = 15 gives about 0.481. Without a simulation n is 0, so the hammer is at its most opaque.
    hammerColor.a = n < 30 ? 0.3205f + 0.010683333f * static_cast<float>(30 - n) : 0.3205f;
    return hammerColor;
}

eng::Vector3 ZoneController::GetAirstrikePosition()
{
    return GetAirstrikePosition(Rand::Default());
}

// Only a discovered base is targeted; an undiscovered one leads to a random spot like any other
// zone. The generator is used only in that fallback.
eng::Vector3 ZoneController::GetAirstrikePosition(korvun::engine::IRand& rng)
{
    if (simulation && simulation->has_rebel_base && world != nullptr && world->tokenSystem != nullptr)
        if (const std::optional<IWorldTokens::Site> base
            = world->tokenSystem->FindSite(*this, IWorldTokens::SiteKind::RebelBase);
            base && base->discovered)
            return { base->position.x, base->position.y, 0.0f };
    const eng::Vector2 spot = RandomPosition(8, rng);
    return { spot.x, spot.y, 0.0f };
}

// Builds the score in layers: a half-found site, one branch for the zone's state, then additions
// for a possible base and a hard fight. Surveillance or an active eruption zone turns the whole
// into 0, but only at the end, so moving those checks up would skip the random draw and shift
// later ones.
float ZoneController::ConsiderDrone()
{
    const ZoneSimulate& s = local();
    const WorldSimulation* region = world != nullptr ? world->simulation.get() : nullptr;
    const IWorldTokens* collection = world != nullptr ? world->tokenSystem : nullptr;
    const auto halfFound = [&](IWorldTokens::SiteKind kind, const char* missing) {
        const std::optional<IWorldTokens::Site> site
            = collection != nullptr ? collection->FindSite(*this, kind) : std::nullopt;
        if (!site) {
            Log::Once(missing);
            return false;
        }
        // A drone finishes what the rumours started.
        return !site->discovered && site->discoveryProgress > 0.3f;
    };

    float a = 0.0f;
    if (s.has_rebel_base
        && halfFound(
            IWorldTokens::SiteKind::RebelBase, "Zone has has_rebel_base == true, but no base token was found."))
        a = 1000.0f;
    // Set, not added: a half-found base and a half-found field together still give 1000.
    if (s.has_opium
        && halfFound(IWorldTokens::SiteKind::OpiumField, "Zone has has_opium == true, but no token was found."))
        a = 1000.0f;

    const float rebels = static_cast<float>(s.total_rebels());
    // The first matching branch wins, so full intel hides a fight: 20 rebels then add 0.02 instead
    // of 10. Soldiers with two rebel neighbours add 2.5, and the random draw happens only when no
    // earlier branch applies.
    if (s.full_intel)
        a += 0.001f * rebels;
    else if (s.fight_active)
        a += 10.0f;
    else if (s.num_soldiers() >= 1)
        a += static_cast<float>(s.neighbours_with_rebels) + 0.5f;
    else if (rebels >= 1.0f)
        a += 0.011f * rebels;
    else if (Rand::Default().Chance(0.05f))
        a += 0.01f;
    if (s.potential_rebel_base > 0.0f) {
        a += s.potential_rebel_base + 1.0f;
        a += 0.011f * rebels;
    }
    // A slight lead still counts as a hard fight: strength 120 against 100 is below 130. At a
    // progress of 0.25 this adds 1.5.
    if (region != nullptr && region->advanced_drone_aa && s.fight_active
        && s.total_soldier_strength < 1.3f * s.rebel_strength)
        a += 2.0f * (1.0f - s.fight_progress);
    if (s.has_surveillance) return 0.0f;
    if (region != nullptr && region->eruption_enabled && s.eruption_zone_active) return 0.0f;
    return a;
}

Token* ZoneController::ShowArrow(const ZoneController& target, int32_t numPeople)
{
    const auto link = std::find_if(
        neighbours.begin(), neighbours.end(), [&target](const Neighbour& n) { return n.Zone() == &target; });
    if (link == neighbours.end()) {
        Log::Error("Could not show arrow between {0} and {1}. There is no neighbour connection.", ToString(),
            target.ToString());
        return nullptr;
    }
    if (world == nullptr || world->tokenSystem == nullptr) {
        Log::Error("No token collection to show an arrow in {0}.", ToString());
        return nullptr;
    }
    Token* arrow = world->tokenSystem->SpawnToken(*this, link->ComputeMidPoint(*this), kArrowTemplatePath, false);
    if (arrow == nullptr) return nullptr;
    const eng::Vector2 from = position();
    const eng::Vector2 to = target.position();
    // A target straight up gives -90 + 90 = 0 degrees, and one directly to the right gives 180 +
    // 90 = 270.
    const float degrees = std::atan2(from.y - to.y, from.x - to.x) * 57.29578f + 90.0f;
    // From 0.6 for one person to 1.2 for ten, and no larger for more.
    const float people = static_cast<float>(std::min(10, numPeople));
    // The closing 1.2 comes on top of the range above: one person gives 0.72 and ten give 1.44.
    const float scale = (0.6f + 0.6f * (people - 1.0f) / 9.0f) * 1.2f;
    world->tokenSystem->PoseToken(*arrow, degrees, scale);
    return arrow;
}

} // namespace korvun::game
