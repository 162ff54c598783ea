#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Script.h"

#include <string_view>

namespace korvun::game {

/// On the splash scene: receives a scenario file that the platform imported (a file opened with the game) and
/// queues it for the menus, which open the scenario import when they start.
class AndroidStartScenarioSplash : public eng::Script {
    ENG_SCRIPT(AndroidStartScenarioSplash, 0)

public:
    /// An empty path does nothing.
    void OnAndroidNativeScenarioImported(std::string_view tmpScenarioPath);
};

} // namespace korvun::game
