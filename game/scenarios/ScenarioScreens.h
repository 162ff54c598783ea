#pragma once

namespace korvun::game {

struct FrontEndScreens;
class MenuScenarioBrowser2d;
class MenuScenarioBrowser3d;
class MenuScenarios;
class MenuScenarioSearch2d;

/// The custom-scenario screens of a front end.
struct ScenarioScreens {
    MenuScenarios* hub = nullptr; ///< The phone's.
    MenuScenarioBrowser2d* phoneBrowser = nullptr;
    MenuScenarioSearch2d* search = nullptr;
    MenuScenarioBrowser3d* desktopBrowser = nullptr;
};

/// Builds the layout's scenario screens into a built front end and wires them in: the phone's home screen leads
/// to the scenario hub, which leads to the browser and its search screen; the desktop's home leads to its
/// browser. The phone root also gets the launch of scenarios handed over by the creator app.
ScenarioScreens AddScenarioScreens(FrontEndScreens& screens, bool desktop);

} // namespace korvun::game
