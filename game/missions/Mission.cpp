/*
 * Holds the shared defaults of an operation kind: empty per-turn and set-up steps, resuming as a
 * plain LocalMission, and the counters' record, whose layout depends on the save version.
 */
#include "game/missions/Mission.h"

#include "game/missions/LocalMission.h"
#include "game/missions/MissionController.h"

#include "foundation/data/Context.h"

#include <utility>

namespace korvun::game {

using korvun::engine::SerializationVersion;

Mission::Mission(int32_t kind_index, std::string kind_ident, std::string kind_tokenicon)
    : index(kind_index)
    , ident(std::move(kind_ident))
    , tokenicon(std::move(kind_tokenicon))
{
}

void Mission::SimulateQ0(WorldSimulation&, WorldController&) { }

void Mission::Setup(WorldSimulation&, WorldController&, LoadPhase) { }

LocalMission& Mission::ResumeLocalMission(MissionController& controller, ZoneController& zone, eng::Vector2 position)
{
    return controller.Start<LocalMission>(*this, zone, LocalMission::Resumed { position });
}

void Mission::Serialize(korvun::engine::Context& context, korvun::engine::Phase)
{
    context.Serialize(num_prevented);
    context.Serialize(num_finished);
    context.Serialize(num_started);
    // Records up to V4 carry two more integers here; reading them into a throwaway keeps the
    // values after them aligned.
    if (context.version <= SerializationVersion::V4) {
        int32_t dropped = 0;
        context.Serialize(dropped).Serialize(dropped);
    }
    // Without these fields in an older record, both counters keep the values they had before the
    // load.
    if (context.version >= SerializationVersion::V15) {
        context.Serialize(turns_since_last_activate);
        context.Serialize(turns_since_last_stopped);
    }
}

} // namespace korvun::game
