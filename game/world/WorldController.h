#pragma once

#include "game/world/Population.h"
#include "game/world/SimulationInterfaces.h"
#include "game/world/TagProperties.h"
#include "game/world/WorldLaunch.h"

#include "foundation/core/CountSet.h"
#include "foundation/core/MovingAverage.h"
#include "foundation/core/Rand.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game {

class Lattice;
class PendingSystem;
class Simulator;
class WorldMeta;
class WorldSimulation;
class ZoneController;

/// The scene-level owner of one running game: takes the launch description, builds the world (region and
/// zone states, tag properties), registers every world system with the turn clock in the world's fixed
/// order, and drives the clock once per frame. Other parts ask it for the world's systems and zones.
class WorldController : public eng::Script, public ISimulateQ0, public ISimulationSetup {
    ENG_SCRIPT(WorldController, -50)

public:
    WorldController();
    WorldController(const WorldController&) = delete;
    WorldController& operator=(const WorldController&) = delete;
    ~WorldController() override;

    void Reflect(eng::Fields& f) override;

    /// The one launch description prepared for the next level (the menus, a test or the headless runner
    /// set it); taken and cleared when the world starts.
    static std::optional<WorldLaunch>& PreparedLaunch();

    void SimulateQ0(WorldSimulation& global, WorldController& world) override;
    void Setup(WorldSimulation& global, WorldController& world, LoadPhase phase) override;

    void LateStart();
    void LoadWithLauncher(const WorldLaunch& launch);
    void ApplyWorldSettings() { }
    void InitTagProperties(const std::string& sheet);
    const TagProperties* FindTagProperties(const std::string& ident) const;

    /// The zone under a world point; `relaxed` also takes the zone of a road or water hex.
    ZoneController* GetZoneAt(eng::Vector2 worldspace, bool relaxed);
    /// The first zone in zone order with that ident; none for "(NULL)".
    ZoneController* FindZone(const std::string& ident) const;

    WorldSimulation& global() { return *simulation; }
    bool IsSpeedLocked() const;
    bool IsTutorialActive() const { return launchdata.tutorialMode != 0; }
    bool TutorialHasCompletedMostCivPhase() const { return false; }
    bool AreAllHQsPlaced() const { return nexusPlaced; }
    /// The headquarters is placed: the clock may run.
    void PlaceNexus(ZoneController& zone);
    /// The systems registered with the clock, in order, as (name, kind) for the ones that stand in.
    const std::vector<std::unique_ptr<PendingSystem>>& PendingSystems() const { return m_pending; }

    // ---- Scene references and built parts ----

    eng::Handle<Simulator> simulatorRef;
    Simulator* simulator = nullptr;
    WorldMeta* meta = nullptr;
    Lattice* lattice = nullptr;
    std::vector<ZoneController*> zones;
    std::unique_ptr<PopulationPipes> populationpipes;
    std::unique_ptr<WorldSimulation> simulation;
    std::map<std::string, TagProperties> tagproperties;
    korvun::engine::CountSet<std::string> counters;
    WorldLaunch launchdata;
    std::string partner;
    ZoneController* selected = nullptr;
    ZoneController* nexusZone = nullptr;
    bool nexusPlaced = false;
    bool allowZoneDeselect = true;
    korvun::engine::MovingAverage fps { 500 };

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    template <int Quarter, bool TakesSetup> void RegisterPending(const std::string& name, const std::string& kind);
    void BuildZones();
    korvun::engine::IRand& LaunchRand();

    std::unique_ptr<korvun::engine::Rand> m_launch_rand;
    std::unique_ptr<korvun::engine::Rand> m_region_rand;
    std::unique_ptr<korvun::engine::Rand> m_mission_rand;
    std::vector<std::unique_ptr<PendingSystem>> m_pending;
    bool m_logged_full_scan = false;
};

} // namespace korvun::game
