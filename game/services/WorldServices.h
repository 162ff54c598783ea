#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Script.h"

namespace korvun::game {

class WorldController;

/// The game's outside services listening to a running world: the lifetime statistics and achievements the rules
/// raise reach the player's records, the cloud copy syncs once an ended game's results are recorded, and the
/// rules' analytics events (the low frame-rate warning among them) are sent, a desktop game's scores reach the
/// store's boards, and the store's answers are delivered each frame. Lives on the world's object; the
/// program that builds a game adds it (`ConnectWorldServices`), the rules never call a service themselves.
class WorldServices : public eng::Script {
    ENG_SCRIPT(WorldServices, 0)

public:
    void Attach(WorldController& world);

private:
    eng::Connection m_statistic;
    eng::Connection m_achievement;
    eng::Connection m_performance;
    eng::Connection m_sync;
    eng::Connection m_analytics;
    eng::Connection m_storeScore;
};

/// Connects the services to a built world, once.
WorldServices& ConnectWorldServices(WorldController& world);

} // namespace korvun::game
