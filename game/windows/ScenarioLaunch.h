#pragma once

#include "game/app/shell/App.h"

#include <string>

namespace korvun::game {

/// A scenario the player picked, loaded and started as the interface shows it: the busy popup while a custom
/// folder loads, and the one-button error popup when it cannot start.
class ScenarioLaunch {
public:
    /// Loads the custom scenario folder behind the "Loading scenario" popup, which closes before the answer.
    static void LoadScenario(const std::string& path, App::ScenarioLoaded onLoadComplete);
    /// Loads the custom scenario and hands it to the launcher the getter answers (none: nothing more happens);
    /// a load error, or a region or governor the game does not have, shows the error popup.
    static void LaunchScenario(const std::string& path, com::korvunworks::foundation::GetScenarioLauncher getLauncher,
        const std::string& publishId, bool isTest);
    static void LaunchOfficialScenario(
        const std::string& resourcePath, com::korvunworks::foundation::GetScenarioLauncher getLauncher);
    /// The one-button "Failed to load scenario" popup and its log line.
    static void ShowScenarioLoadError(const std::string& path, const std::string& error);
};

} // namespace korvun::game
