#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <string_view>

namespace korvun::game {

class WorldController;

/// On the game scene: receives a scenario file that the platform imported while a game runs and hands it to
/// the running world, which asks the player to close the game first.
class AndroidStartScenarioGame : public eng::Script {
    ENG_SCRIPT(AndroidStartScenarioGame, 0)

public:
    void Reflect(eng::Fields& f) override;
    void OnAndroidNativeScenarioImported(std::string_view tmpScenarioPath);

    eng::Handle<WorldController> world; ///< The scene's world, set in the scene.
};

} // namespace korvun::game
