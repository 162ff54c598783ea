#include "game/tokens/ArrowToken.h"

#include "game/insurgents/Journey.h"
#include "game/tokens/TokenHandle.h"

namespace korvun::game {

void ArrowToken::OnCreated()
{
    Token::OnCreated();
    canSerialize = false;
    timer.Restart(false);
}

void ArrowToken::OnSpawn(WorldSimulation&, WorldController&, ZoneController&)
{
    clickable = false;
    lockMovement = true;
    // The badge is asked for once the token knows its world, and takes the arrow's turn and size at once;
    // being discovered then shows it as the zoom asks.
    if (TokenHandle* handle = SpawnTokenHandle(kHandleTemplate)) handle->UpdateScaleAndRot();
    SetDiscovered(true);
}

bool ArrowToken::JourneyUnderWay() const
{
    const std::shared_ptr<const Journey> crossing = journey.lock();
    return crossing != nullptr && !crossing->ShouldBeDeleted();
}

void ArrowToken::OnUpdate()
{
    if (m_gone) return;
    if (!m_stoodItsTime) {
        if (!timer.Elapsed()) return;
        timer.Stop();
        m_stoodItsTime = true;
    }
    // Past its five seconds the arrow goes with its journey, so one that outlives them never stands for ever.
    if (JourneyUnderWay()) return;
    m_gone = true;
    Destroy();
}

} // namespace korvun::game
