#pragma once

#include "game/insurgents/DotMap.h"
#include "game/insurgents/DotSystem.h"
#include "game/world/DebugHooks.h"
#include "game/world/SimulationInterfaces.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace korvun::game {

class Hex;
class WorldController;

/// The world's dot system and its place in the turn clock: it regroups the dots and steps the journeys in
/// quarter 0, walks the dots every frame, sizes its zone records in the staged set-up and books the
/// insurgents it kills in the region's statistics. It is also the map the dots walk on: the world's hex
/// lattice, its zones' intel and the arrows and sounds of their movements.
class WorldDots : public ISimulateQ0,
                  public ISimulationSetup,
                  public ISliders,
                  public ILogger,
                  public DotSystem::Host,
                  public DotMap {
public:
    explicit WorldDots(WorldController& world_controller);

    DotSystem& dots() { return *m_dots; }

    void SimulateQ0(WorldSimulation& global, WorldController& world) override;
    void Setup(WorldSimulation& global, WorldController& world, LoadPhase phase) override;
    void OnSliders(DebugSliders& sliders) override;
    void OnLogger(korvun::engine::Log::IVisitor& logger, korvun::engine::Log::IVisitor& more) override;
    /// One frame of the dots' walks and fades, on the game's frame time (still while paused) and real time.
    void Frame(float dt, float realDt);

    void InsurgentsKilled(int32_t amount, int32_t zone) override;
    float RelativeZoneSize(int32_t zone) const override;
    int32_t GameTurn() const override;
    std::string ZoneIdent(int32_t zone) const override;
    void HidingSound() override;

    int32_t RandomTraversableHex(int32_t zone, korvun::engine::IRand& rand) const override;
    std::vector<int32_t> ZoneHexes(int32_t zone) const override;
    eng::Vector2 ZonePosition(int32_t zone) const override;
    int32_t ZoneAt(eng::Vector2 position) const override;
    int32_t StepsBetween(int32_t from, int32_t to) const override;
    int32_t SoldiersIn(int32_t zone) const override;
    ZoneLook Look(int32_t zone) const override;
    int32_t HexAt(eng::Vector2 position) const override;
    eng::Vector2 HexPosition(int32_t hex) const override;
    int32_t HexZone(int32_t hex) const override;
    bool HexIsRoad(int32_t hex) const override;
    bool HexIsInsideZone(int32_t hex) const override;
    bool HexIsBorder(int32_t hex) const override;
    float RebelTerrainWeight(int32_t hex, bool considerOutsideZone) const override;
    HexFacts Facts(int32_t hex, bool considerOutsideZone) const override;
    std::vector<int32_t> Path(int32_t start, int32_t goal, bool considerOutsideZone, const StepCost& cost) override;
    std::vector<int32_t> JourneyPath(int32_t start, int32_t goal, const JourneyWeighing& weighing) override;
    bool InsurgentMovesHidden() const override;
    void ShowArrow(int32_t from, int32_t to, int32_t persons, std::weak_ptr<const Journey> journey) override;
    void PlaySound(std::string_view sound) override;
    bool MilitaryIntroActive() const override { return false; }

private:
    /// Numbers the lattice's hexes the first time the dots ask; the lattice keeps its hexes where they are.
    void NumberHexes() const;
    Hex* HexOf(int32_t hex) const;
    int32_t NumberOf(const Hex* hex) const;
    /// The hex's number found by its index in one look; none for a hex whose index another shares, or none numbered.
    int32_t NumberByIndex(const Hex& hex) const;
    /// Whether the dots number the hex: a lattice's own hex, not one made outside it.
    bool Numbered(const Hex& hex) const;
    static HexFacts FactsOf(const Hex& hex, bool considerOutsideZone);
    /// The route search over the lattice, each step weighed by `cost(step)`.
    template <typename Cost>
    std::vector<int32_t> PathWeighed(int32_t start, int32_t goal, bool considerOutsideZone, const Cost& cost);
    /// The next route search's stamp for the facts it reads, with room for a fact of every hex.
    uint32_t NextSearchStamp();
    bool KnownZone(int32_t zone) const;

    /// Hexes the lattice stores one after another, numbered on from the first's number.
    struct HexRun {
        const Hex* first = nullptr;
        size_t count = 0;
        int32_t number = 0;
    };

    WorldController& m_world;
    std::unique_ptr<DotSystem> m_dots;
    mutable std::vector<Hex*> m_hexes;
    /// By the address of their first hex: a hex's number is its place in its run, found without hashing.
    mutable std::vector<HexRun> m_runs;
    /// Where the last hex was found: a route asks about hexes next to each other, mostly in one run.
    mutable size_t m_lastRun = 0;
    /// By a hex's index: its number, or none.
    mutable std::vector<int32_t> m_numberAtIndex;
    /// The facts a route search read of a hex, by the hex's number: a search weighs a hex once from each neighbour
    /// it expands, and nothing they read of the hex changes while one search runs. A fact counts only for the
    /// search whose stamp it bears, so every search reads each hex anew.
    std::vector<HexFacts> m_searchFacts;
    std::vector<uint32_t> m_searchFactsStamp;
    uint32_t m_searchStamp = 0;
};

} // namespace korvun::game
