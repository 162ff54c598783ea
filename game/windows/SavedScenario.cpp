/*
 * Finds the scenario a saved game belongs to and decides whether the game may go on with it. The
 * first function looks the folder up and starts loading; its result is meant for the second, which
 * checks for errors and compares versions before calling load. Failures end in a log entry and an
 * error popup.
 */
#include "game/windows/SavedScenario.h"

#include "game/app/shell/App.h"
#include "game/windows/MenuPopup.h"
#include "game/windows/ScenarioLaunch.h"

#include "customscenarios/Scenario.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/data/SaveMeta.h"

#include "eng/res/Resources.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

namespace korvun::game {

using com::korvunworks::foundation::Scenario;
using korvun::engine::Locale;
using korvun::engine::Log;

namespace {
// A popup with one button and no actions, so it only informs.
void ShowError(eng::Transform* popupRoot, const std::string& text)
{
    MenuPopup::Show(popupRoot, Locale::Text("Error"), text, Locale::Text("OK"), "", nullptr, nullptr);
}
} // namespace

bool LocateSavedScenario(eng::Transform* popupRoot, const korvun::engine::SaveMeta& meta,
    std::function<void(com::korvunworks::foundation::Error<Scenario>)> onLoaded)
{
    // A save without a folder name skips both lookups and ends in the error at the bottom.
    const std::string folder = meta.scenarioDir.value_or("");
    const std::filesystem::path custom = Scenario::GetScenarioSaveRoot() / folder;
    // The name comes from the save, so something like "../other" could lead out of the root; it is
    // refused before the disk is searched.
    if (!folder.empty() && !Scenario::IsInsideScenarioSaveRoot(custom)) {
        Log::Error("The saved game names the scenario folder '{0}', which lies outside the scenarios folder {1}",
            folder, Scenario::GetScenarioSaveRoot().string());
        ShowError(popupRoot, Locale::Text("Cannot load save game - failed to locate the associated scenario."));
        return false;
    }
    // With an error code, is_directory returns false on failure instead of throwing.
    std::error_code missing;
    if (!folder.empty() && std::filesystem::is_directory(custom, missing)) {
        ScenarioLaunch::LoadScenario(custom.string(), std::move(onLoaded));
        return true;
    }
    // The official scenario counts as present when its meta text can be read.
    if (!folder.empty() && eng::Resources::TryLoadText(Scenario::GetOfficialScenarioMetaFilepath(folder))) {
        App::LoadOfficialScenario(folder, std::move(onLoaded));
        return true;
    }
    Log::Error("Failed to load scenario from path {0} (publish id: {1})", custom.string(), meta.scenarioWorkshopID);
    ShowError(popupRoot, Locale::Text("Cannot load save game - failed to locate the associated scenario."));
    return false;
}

void ConfirmSavedScenario(eng::Transform* popupRoot, com::korvunworks::foundation::Error<Scenario> scenario,
    const korvun::engine::SaveMeta& meta, std::function<void(std::shared_ptr<const Scenario>)> load)
{
    if (scenario.HasError()) {
        Log::Warning("{0}", scenario.ErrorText());
        ShowError(popupRoot,
            Locale::Text("Failed to load the scenario associated with this save.\n{0}", scenario.ErrorText()));
        return;
    }
    // Shared because the popup's callback must be copyable and outlives this call.
    auto loaded = std::make_shared<const Scenario>(scenario.GetValue());
    if (loaded->meta.ticksLastSaved == meta.scenarioVersion) {
        load(std::move(loaded));
        return;
    }
    // The answer comes after this function has returned, so load and the scenario move into the
    // callback.
    MenuPopup::Show(
        popupRoot, Locale::Text("Scenario version mismatch"),
        Locale::Text("<b>Warning:</b>\nThe scenario version associated with this save game does not match the current "
                     "scenario version. This may cause issues when the game is loaded. Are you sure you wish to "
                     "continue?"),
        Locale::Text("Continue Anyway"), Locale::Text("Cancel"),
        [load = std::move(load), loaded](MenuPopup&) { load(loaded); }, nullptr);
}

} // namespace korvun::game
