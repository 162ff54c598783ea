/*
 * Logs the path of an imported scenario and passes it to the running world; with no world behind
 * the handle, the log entry is all that happens.
 */
#include "game/world/AndroidStartScenarioGame.h"

#include "game/world/WorldController.h"

#include "eng/core/Fields.h"
#include "foundation/core/Log.h"

#include <string>

namespace korvun::game {

void AndroidStartScenarioGame::Reflect(eng::Fields& f)
{
    f.Add("world", world);
}

void AndroidStartScenarioGame::OnAndroidNativeScenarioImported(std::string_view tmpScenarioPath)
{
    korvun::engine::Log::Debug("Waiting on main menu with path: '{0}'", std::string(tmpScenarioPath));
    if (WorldController* running = world.Get()) running->HandleLaunchQueryInGame(std::string(tmpScenarioPath));
}

} // namespace korvun::game
