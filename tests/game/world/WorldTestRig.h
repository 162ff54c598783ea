#pragma once

#include "game/world/GlobalState.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "foundation/core/Rand.h"
#include "tests/game/world/ScopedGameState.h"

#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/test/Harness.h"

#include <memory>
#include <string>
#include <vector>

namespace korvun::game::test {

/// A system that writes every call it gets into a shared log ("name:Q0", "name:Setup:Primary").
class RecordingSystem : public ISimulateQ0,
                        public ISimulateQ1,
                        public ISimulateQ2,
                        public ISimulateQ3,
                        public ISimulationSetup {
public:
    RecordingSystem(std::string system_name, std::vector<std::string>& shared_log)
        : name(std::move(system_name))
        , log(&shared_log)
    {
    }
    void SimulateQ0(WorldSimulation&, WorldController&) override { log->push_back(name + ":Q0"); }
    void SimulateQ1(WorldSimulation&, WorldController&) override { log->push_back(name + ":Q1"); }
    void SimulateQ2(WorldSimulation&, WorldController&) override { log->push_back(name + ":Q2"); }
    void SimulateQ3(WorldSimulation&, WorldController&) override { log->push_back(name + ":Q3"); }
    void Setup(WorldSimulation&, WorldController&, LoadPhase phase) override
    {
        log->push_back(name + ":Setup:" + LoadPhaseName(phase));
    }
    std::string name;
    std::vector<std::string>* log;
};

/// A headless engine with a turn clock beside a world controller that is never started, so a test drives
/// the clock frame by frame with systems of its own.
class ClockRig {
    ScopedGameState m_state; ///< First: reset before the clock is built and again once it is gone.

public:
    explicit ClockRig(int frames_per_second = 60)
    {
        eng::FrameSettings settings;
        settings.target_frame_rate = frames_per_second;
        harness.GetEngine().ApplyFrameSettings(settings);
        eng::Scene& scene = *harness.GetScenes().Loaded().front();
        eng::Entity& world_entity = scene.CreateEntity("World");
        world_entity.SetActive(false);
        world = &world_entity.Add<WorldController>();
        world->simulation = std::make_unique<WorldSimulation>(*world, korvun::engine::Rand::Default());
        simulator = &scene.CreateEntity("Clock").Add<Simulator>();
        simulator->world = world;
        simulator->global = world->simulation.get();
        world->simulator = simulator;
    }
    /// One engine frame, then the clock's update of that frame.
    void Frame(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            harness.Step();
            simulator->UpdateSimulator();
        }
    }

    eng::test::Harness harness;
    WorldController* world = nullptr;
    Simulator* simulator = nullptr;
};

} // namespace korvun::game::test
