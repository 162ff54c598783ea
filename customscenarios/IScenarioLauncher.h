#pragma once

#include <functional>

namespace com::korvunworks::foundation {

class Scenario;

/// What a loaded scenario is handed to: the menus or a running game start a game with it.
class IScenarioLauncher {
public:
    virtual ~IScenarioLauncher() = default;
    /// Starts a game with the scenario; `isTest` marks a test run started from the creator.
    virtual void LaunchScenario(const Scenario& scenario, bool isTest) = 0;
};

/// Answers the launcher to use at the moment a loaded scenario is ready, or none when the screen that asked
/// has gone.
using GetScenarioLauncher = std::function<IScenarioLauncher*()>;

} // namespace com::korvunworks::foundation
