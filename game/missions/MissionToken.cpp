#include "game/missions/MissionToken.h"

#include "game/missions/LocalMission.h"

#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"

namespace korvun::game {

using korvun::engine::Log;

MissionToken::~MissionToken()
{
    if (m_localmission != nullptr && m_localmission->token == this) m_localmission->token = nullptr;
}

void MissionToken::OnCreated()
{
    Token::OnCreated();
    // A running operation is not saved, so neither is its token.
    canSerialize = false;
    discoveredSound = "audio/dna_pop_sfx";
}

void MissionToken::SetLocalMission(LocalMission& mission)
{
    m_localmission = &mission;
    mission.token = this;
    iconState = mission.mission.tokenicon;
}

void MissionToken::ForgetLocalMission(const LocalMission& mission)
{
    if (m_localmission == &mission) m_localmission = nullptr;
}

void MissionToken::OnSpawn(WorldSimulation&, WorldController&, ZoneController&)
{
    token_intel_mod = 0.0f;
    lockMovement = true;
    clickable = false;
}

void MissionToken::OnSimulate(WorldSimulation& global, WorldController& world_controller, ZoneController& zone)
{
    Token::OnSimulate(global, world_controller, zone);
    const bool kindShows = m_localmission != nullptr && m_localmission->mission.discoverable;
    SetDiscovered(kindShows && zone.local().full_intel);
}

void MissionToken::OnUpdate()
{
    if (m_localmission == nullptr) {
        // The token of an operation that ended this turn is removed with it but still has the rest of the frame
        // it was removed in: only a token left standing without its operation is a fault.
        if (!m_loggedMissing && !destroyAndDissipate) Log::Warning("localmission == null in OnUpdate()");
        m_loggedMissing = true;
        return;
    }
    m_localmission->Update();
    const eng::Vector2 goal = m_localmission->position;
    if (!moveToGoal || moveToGoal->x != goal.x || moveToGoal->y != goal.y) MoveTo(goal, true);
}

void MissionToken::OnStop(WorldSimulation&, WorldController&, ZoneController&)
{
    if (m_localmission != nullptr) m_localmission->Abort(Mission::AbortReason::EndOfLife);
}

bool MissionToken::Destroy()
{
    if (m_localmission != nullptr) m_localmission->Abort(Mission::AbortReason::ManuallyDestroyed);
    return Token::Destroy();
}

std::string MissionToken::SelectBottomBar() const
{
    return m_localmission != nullptr ? m_localmission->SelectBottomBar() : std::string("mission");
}

} // namespace korvun::game
