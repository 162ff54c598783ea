#pragma once

#include "eng/core/Math.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

namespace korvun::engine {
class IRand;
} // namespace korvun::engine

namespace korvun::game {

class Journey;

/// What the dots and journeys read of the map they walk on, and the feedback they give it. Hexes and zones
/// are known by numbers the map hands out: a zone by its index in the world, a hex by the map's own number.
/// The world answers from its hex lattice; tests answer from a small grid of their own.
class DotMap {
public:
    static constexpr int32_t noHex = -1;
    static constexpr int32_t noZone = -1;

    /// What a zone's intel and its forcing rules let the player see of its insurgents.
    struct ZoneLook {
        bool full_intel = false;
        float adjusted_intel = 0.0f;
        bool force_rebels_hidden = false;
        bool force_rebels_visible = false;
    };

    /// What a route's step weighs of the hex it steps onto, read in one question.
    struct HexFacts {
        int32_t zone = noZone;
        bool insideZone = false;
        bool road = false;
        bool border = false;
        float terrainWeight = 0.0f;
    };

    /// What a route search weighs of a step: the facts of the hex stepped onto, read once, and the zones of the hex
    /// it leaves and of the search's two ends.
    struct Step {
        HexFacts next;
        int32_t currentZone = noZone;
        int32_t startZone = noZone;
        int32_t endZone = noZone;
        /// Whether the hex stepped onto is the search's start or its end.
        bool atEnds = false;
    };

    /// The cost of a step of a search; infinity closes it.
    using StepCost = std::function<float(const Step& step)>;

    /// How a journey's route weighs a step: inside the zones or on roads unless the route may leave them, dearer
    /// across zone borders and into zones with soldiers; between neighbours it keeps to the two zones.
    struct JourneyWeighing {
        bool twoZones = false;
        bool considerOutsideZone = false;

        /// The step's cost, infinity where it is closed; `soldiersIn(zone)` is asked only of a zone the step enters.
        template <typename SoldiersIn> float Cost(const Step& step, const SoldiersIn& soldiersIn) const
        {
            constexpr float closed = std::numeric_limits<float>::infinity();
            const HexFacts& facts = step.next;
            if (!considerOutsideZone && !facts.insideZone && !facts.road) return closed;
            const float weight = facts.terrainWeight;
            float cost = weight;
            const int32_t nextZone = facts.zone;
            const bool crossing = nextZone != step.currentZone;
            if (crossing) cost *= 1.5f;
            if (facts.border) cost *= 3.0f;
            if (crossing && nextZone != noZone && soldiersIn(nextZone) >= 1) cost *= 4.0f;
            if (twoZones && nextZone != noZone && nextZone != step.startZone && nextZone != step.endZone) return closed;
            return step.atEnds || weight > 0.0f ? cost : closed;
        }
    };

    virtual ~DotMap() = default;

    /// A hex of the zone a dot may stand on, drawn from the dots' generator; `noHex` when the zone has none.
    virtual int32_t RandomTraversableHex(int32_t zone, korvun::engine::IRand& rand) const = 0;
    /// Every hex inside the zone.
    virtual std::vector<int32_t> ZoneHexes(int32_t zone) const = 0;
    virtual eng::Vector2 ZonePosition(int32_t zone) const = 0;
    /// The zone under a world point, or `noZone`.
    virtual int32_t ZoneAt(eng::Vector2 position) const = 0;
    /// Zone-to-zone steps between two zones (1 for neighbours).
    virtual int32_t StepsBetween(int32_t from, int32_t to) const = 0;
    virtual int32_t SoldiersIn(int32_t zone) const = 0;
    virtual ZoneLook Look(int32_t zone) const = 0;

    /// The hex under a world point, or `noHex`.
    virtual int32_t HexAt(eng::Vector2 position) const = 0;
    virtual eng::Vector2 HexPosition(int32_t hex) const = 0;
    /// The zone a hex belongs to, or `noZone`.
    virtual int32_t HexZone(int32_t hex) const = 0;
    virtual bool HexIsRoad(int32_t hex) const = 0;
    virtual bool HexIsInsideZone(int32_t hex) const = 0;
    virtual bool HexIsBorder(int32_t hex) const = 0;
    /// How hard insurgents find the hex to cross; 0 for hexes they cannot enter.
    virtual float RebelTerrainWeight(int32_t hex, bool considerOutsideZone) const = 0;
    /// The five reads above of one hex, as a route search weighs them at every step: a map that finds its hex
    /// once answers them together.
    virtual HexFacts Facts(int32_t hex, bool considerOutsideZone) const
    {
        return { HexZone(hex), HexIsInsideZone(hex), HexIsRoad(hex), HexIsBorder(hex),
            RebelTerrainWeight(hex, considerOutsideZone) };
    }
    /// The cheapest hex route from start to goal, both included, each step's hex read as `Facts` reads it with
    /// `considerOutsideZone`; empty when there is none.
    virtual std::vector<int32_t> Path(int32_t start, int32_t goal, bool considerOutsideZone, const StepCost& cost) = 0;
    /// `Path` weighed as a journey weighs its steps: a map may weigh them without a function object between.
    virtual std::vector<int32_t> JourneyPath(int32_t start, int32_t goal, const JourneyWeighing& weighing)
    {
        return Path(start, goal, weighing.considerOutsideZone, [this, weighing](const Step& step) {
            return weighing.Cost(step, [this](int32_t zone) { return SoldiersIn(zone); });
        });
    }

    /// Whether the player is kept from seeing insurgent movements.
    virtual bool InsurgentMovesHidden() const = 0;
    /// The movement arrow from one zone toward a neighbour, for that many persons of the journey crossing there:
    /// the arrow stands while the journey is on its way.
    virtual void ShowArrow(int32_t from, int32_t to, int32_t persons, std::weak_ptr<const Journey> journey) = 0;
    virtual void PlaySound(std::string_view sound) = 0;
    /// While the military tutorial runs, a reveal shows the dots for no time at all.
    virtual bool MilitaryIntroActive() const = 0;
};

} // namespace korvun::game
