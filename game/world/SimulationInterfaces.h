#pragma once

#include "game/app/tables/SimulationTypes.h"

#include <cstdint>

namespace korvun::game {

class WorldSimulation;
class WorldController;

const char* LoadPhaseName(LoadPhase phase);

/// Marker of everything the turn clock can hold; a system implements one or more of the quarter interfaces.
class ISimulate {
public:
    virtual ~ISimulate() = default;
};

class ISimulateQ0 : public virtual ISimulate {
public:
    virtual void SimulateQ0(WorldSimulation& global, WorldController& world) = 0;
};

class ISimulateQ1 : public virtual ISimulate {
public:
    virtual void SimulateQ1(WorldSimulation& global, WorldController& world) = 0;
};

class ISimulateQ2 : public virtual ISimulate {
public:
    virtual void SimulateQ2(WorldSimulation& global, WorldController& world) = 0;
};

class ISimulateQ3 : public virtual ISimulate {
public:
    virtual void SimulateQ3(WorldSimulation& global, WorldController& world) = 0;
};

class ISimulationSetup : public virtual ISimulate {
public:
    virtual void Setup(WorldSimulation& global, WorldController& world, LoadPhase phase) = 0;
};

} // namespace korvun::game
