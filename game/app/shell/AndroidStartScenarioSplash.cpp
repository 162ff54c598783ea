/*
 * Hands the path of an imported scenario to the exit-data queue as a ShowScenarioImport record,
 * built from its own string copy so that the record does not lean on the caller's buffer.
 */
#include "game/app/shell/AndroidStartScenarioSplash.h"

#include "game/app/shell/App.h"
#include "game/app/shell/ExitData.h"

#include "foundation/core/Log.h"

#include <string>

namespace korvun::game {

void AndroidStartScenarioSplash::OnAndroidNativeScenarioImported(std::string_view tmpScenarioPath)
{
    korvun::engine::Log::Debug("Waiting on main menu with path: '{0}'", std::string(tmpScenarioPath));
    if (tmpScenarioPath.empty()) return;
    App::EnqueueExitData(ExitData(ExitData::Command::ShowScenarioImport, std::string(tmpScenarioPath), false));
}

} // namespace korvun::game
