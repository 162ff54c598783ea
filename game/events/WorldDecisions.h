#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Script.h"

#include <memory>

namespace korvun::game {

class BaseGameDecisions;
class WorldController;

/// Keeps the decision system of the world on its object, in the world's place for it in the turn order.
class WorldDecisions : public eng::Script {
    ENG_SCRIPT(WorldDecisions, 0)

public:
    WorldDecisions();
    ~WorldDecisions() override;
    WorldDecisions(const WorldDecisions&) = delete;
    WorldDecisions& operator=(const WorldDecisions&) = delete;

    /// Makes the system for the world and takes its place in the order; once.
    void Attach(WorldController& world);
    BaseGameDecisions* system() const { return m_system.get(); }

private:
    std::unique_ptr<BaseGameDecisions> m_system;
};

/// Adds the decision system to a built world, once; answers it.
BaseGameDecisions& AddDecisionSystem(WorldController& world);
/// The world's decision system; none before it is added.
BaseGameDecisions* DecisionsOf(const WorldController& world);

} // namespace korvun::game
