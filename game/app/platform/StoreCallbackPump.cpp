/*
 * Runs the desktop store's pending callbacks every frame from a single script instance, made on
 * request through the engine's singleton.
 */
#include "game/app/platform/StoreCallbackPump.h"

#include "platform/DesktopStore.h"

#include "foundation/core/Singleton.h"

namespace korvun::game {

void StoreCallbackPump::EnsureRunning()
{
    korvun::engine::Singleton<StoreCallbackPump>::TryInstance();
}

void StoreCallbackPump::OnFrame()
{
    platform::DesktopStore::Shared().RunCallbacks();
}

} // namespace korvun::game
