/*
 * Loads a scenario, and either starts it through an IScenarioLauncher or explains in a popup why
 * it cannot start. The launch steps run in the completion callback handed to App, so they own
 * copies of everything they need. A custom scenario passes through the busy popup and two further
 * checks before launch, while an official one goes straight from load to launch. Failures of both
 * kinds end in the same error popup and log line.
 */
#include "game/windows/ScenarioLaunch.h"

#include "game/app/tables/Launcher.h"
#include "game/windows/MenuPopup.h"

#include "eng/core/Handle.h"
#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"

#include <optional>
#include <utility>

namespace korvun::game {

using com::korvunworks::foundation::Error;
using com::korvunworks::foundation::GetScenarioLauncher;
using com::korvunworks::foundation::IScenarioLauncher;
using com::korvunworks::foundation::Scenario;
using korvun::engine::Locale;
using korvun::engine::Log;

void ScenarioLaunch::LoadScenario(const std::string& path, App::ScenarioLoaded onLoadComplete)
{
    // App calls this with the title and gets back the function that closes the popup. That
    // function holds a Handle instead of the raw pointer, because the popup may be gone or closed
    // by then.
    App::LoadScenario(path, std::move(onLoadComplete), [](const std::string& title) -> std::function<void()> {
        MenuPopup* shown = MenuPopup::Show(nullptr, "", Locale::Text("Loading scenario \"{0}\"...", title), "", "",
            MenuPopup::Action {}, MenuPopup::Action {});
        if (shown != nullptr) shown->HideAllButtons();
        return [popup = eng::Handle<MenuPopup>(shown)] {
            if (MenuPopup* open = popup.Get(); open != nullptr && !open->IsClosed()) open->Close();
        };
    });
}

void ScenarioLaunch::ShowScenarioLoadError(const std::string& path, const std::string& error)
{
    MenuPopup::Show(nullptr, Locale::Text("Error"), Locale::Text("Failed to load scenario:\n{0}", error),
        Locale::Text("Okay"), "", MenuPopup::Action {}, MenuPopup::Action {});
    Log::Error("Failed to load scenario at path \"{0}\"! {1}", path, error);
}

void ScenarioLaunch::LaunchScenario(
    const std::string& path, GetScenarioLauncher getLauncher, const std::string& publishId, bool isTest)
{
    // The launcher is fetched first, so without one even a load error stays silent. The captures
    // are copies, since the caller's strings may be gone when the callback runs.
    LoadScenario(path, [path, getLauncher = std::move(getLauncher), publishId, isTest](Error<Scenario> result) {
        IScenarioLauncher* launcher = getLauncher ? getLauncher() : nullptr;
        if (launcher == nullptr) return;
        if (result.HasError()) {
            ShowScenarioLoadError(path, result.ErrorText());
            return;
        }
        Scenario scenario = result.GetValue();
        scenario.ingamePublishId = publishId;
        // The checks run in order and the first failure is the only one shown: regions and
        // governor, then the fit to the map's zone count.
        if (const std::optional<std::string> missing = App::MissingRegionOrGovernor(scenario)) {
            ShowScenarioLoadError(path, *missing);
            return;
        }
        if (const Error<> fits = scenario.CheckPlayable(App::ScenarioMap(scenario).zone_count); fits.HasError()) {
            ShowScenarioLoadError(path, fits.ErrorText());
            return;
        }
        launcher->LaunchScenario(scenario, isTest);
    });
}

// No publish id is set and the test flag is always false here.
void ScenarioLaunch::LaunchOfficialScenario(const std::string& resourcePath, GetScenarioLauncher getLauncher)
{
    App::LoadOfficialScenario(
        resourcePath, [resourcePath, getLauncher = std::move(getLauncher)](Error<Scenario> result) {
            IScenarioLauncher* launcher = getLauncher ? getLauncher() : nullptr;
            if (launcher == nullptr) return;
            if (result.HasError()) {
                ShowScenarioLoadError(resourcePath, result.ErrorText());
                return;
            }
            launcher->LaunchScenario(result.GetValue(), false);
        });
}

} // namespace korvun::game
