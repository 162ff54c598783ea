#include "game/tokens/ArrowToken.h"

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

void ArrowToken::OnUpdate()
{
    if (!timer.Elapsed()) return;
    timer.Stop();
    Destroy();
}

} // namespace korvun::game
