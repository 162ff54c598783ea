/*
 * Turns a scenario folder, or the name of an official scenario, into a loaded scenario that is
 * handed to the caller's callback. Both loaders read and check the meta record first and pass it
 * to ScenarioLoader only when it is sound; faults found before that reach the callback at once as
 * a failure. The two remaining methods take a loaded scenario and match its region and governor
 * with the game's tables. MissingRegionOrGovernor belongs before ScenarioMap, because the latter
 * quietly replaces an unknown region by the default map.
 */
#include "game/app/shell/App.h"

#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"

#include "customscenarios/ScenarioLoader.h"
#include "eng/io/Files.h"
#include "eng/res/Resources.h"
#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"

#include <exception>
#include <filesystem>
#include <ios>
#include <memory>
#include <system_error>

namespace korvun::game {

namespace {

using com::korvunworks::foundation::Error;
using com::korvunworks::foundation::MetaVariables;
using com::korvunworks::foundation::Scenario;
using com::korvunworks::foundation::ScenarioLoader;
using korvun::engine::Locale;
using korvun::engine::Log;

/// Why a scenario folder cannot be read at all: the folder is missing or is no folder, or it has no meta record.
std::optional<std::string> MissingScenarioFolderOrMeta(
    const std::string& path, const std::filesystem::path& folder, const std::filesystem::path& metaFile)
{
    // The overload with an error code reports a missing path as a status instead of throwing. The
    // tests narrow down from the folder to its meta record, and the first one that fails gives the
    // player the reason. Links are followed, so a link to a folder passes as a folder.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(folder, error);
    if (!std::filesystem::exists(status)) return Locale::Text("The scenario folder \"{0}\" does not exist.", path);
    if (!std::filesystem::is_directory(status)) return Locale::Text("\"{0}\" is a file, not a scenario folder.", path);
    const std::filesystem::file_status meta = std::filesystem::status(metaFile, error);
    if (!std::filesystem::exists(meta)) return Locale::Text("The scenario folder \"{0}\" has no meta.json.", path);
    if (!std::filesystem::is_regular_file(meta))
        return Locale::Text("The meta.json of the scenario folder \"{0}\" is not a file.", path);
    return std::nullopt;
}

} // namespace

const Launcher& App::ScenarioMap(const Scenario& scenario)
{
    using MapType = com::korvunworks::foundation::Map::Type;
    const MapType selected = scenario.overview.scenario_map_selection;
    if (selected == MapType::Any) return Launcher::Default();
    // The enumerator's name is the key into the launcher table. A value without a name and a name
    // without a launcher both end at the default map.
    const auto name = EngEnumInfo(eng::EnumTag<MapType> {}).NameOf(static_cast<int64_t>(selected));
    const Launcher* map = name ? Launcher::GetByIdent(*name) : nullptr;
    return map != nullptr ? *map : Launcher::Default();
}

void App::LoadScenario(const std::string& path, ScenarioLoaded onLoadComplete, const ScenarioBusy& busy)
{
    Log::Info("Attempting to load scenario from {0}", path);
    // An answer found here is given after the checks, outside them, so a callback is never called twice.
    std::optional<Error<Scenario>> immediate;
    try {
        const std::filesystem::path folder = std::filesystem::absolute(std::filesystem::path(path));
        const std::filesystem::path metaFile = folder / "meta.json";
        // A path with a trailing slash has an empty last part. For "maps/foo/" the parent
        // "maps/foo" is taken, so the scenario is called "foo" and the loader's root is "maps",
        // the same as for "maps/foo".
        const std::filesystem::path named = folder.has_filename() ? folder : folder.parent_path();
        MetaVariables meta(named.filename().string());
        if (const std::optional<std::string> absent = MissingScenarioFolderOrMeta(path, folder, metaFile)) {
            immediate = Error<Scenario>::Failure(*absent);
        } else if (const eng::IoValue<std::string> text = eng::ReadFileText(metaFile); text.HasError()) {
            immediate = Error<Scenario>::Failure(Locale::Text("This Scenario is busy. Please try again later."));
        } else if (const Error<> read = meta.ReadText(text.Value(), metaFile.string()); read.HasError()) {
            // A broken meta record would launch a scenario under a wrong name or mode; it is refused whole.
            immediate = Error<Scenario>::Failure(read.ErrorText());
        } else {
            const ScenarioLoader loader(named.parent_path().string());
            // The busy showing begins only now, when the meta record has been read and its title
            // is known. Without a busy function the ending is an empty function, which the
            // callback below tests for.
            std::function<void()> endBusy = busy ? busy(meta.title) : std::function<void()> {};
            // The completion callback is copied, not moved: if an exception leaves this block, the
            // last line of the method still needs it.
            loader.Load(meta, [endBusy = std::move(endBusy), onLoadComplete](Error<Scenario> result) {
                if (endBusy) endBusy();
                onLoadComplete(std::move(result));
            });
        }
    } catch (const std::ios_base::failure&) {
        // File errors are answered with a request to try again, since a folder that is still being
        // copied or is locked may be readable a moment later. Other exceptions keep their own
        // text.
        immediate = Error<Scenario>::Failure(Locale::Text("This Scenario is busy. Please try again later."));
    } catch (const std::filesystem::filesystem_error&) {
        immediate = Error<Scenario>::Failure(Locale::Text("This Scenario is busy. Please try again later."));
    } catch (const std::exception& e) {
        immediate = Error<Scenario>(e);
    }
    // Still empty when the loader has taken over, in which case the answer comes from the loader's
    // callback.
    if (immediate) onLoadComplete(std::move(*immediate));
}

void App::LoadOfficialScenario(const std::string& dirName, ScenarioLoaded onLoadComplete)
{
    const std::string metaPath = Scenario::GetOfficialScenarioMetaFilepath(dirName);
    if (dirName.empty()) return;
    const std::optional<std::string> text = eng::Resources::TryLoadText(metaPath);
    if (!text) {
        // Without its meta record the scenario's number and labs are unknown: nothing is launched.
        onLoadComplete(Error<Scenario>::Failure(Locale::Text("Scenario .json file {0} does not exist.", metaPath)));
        return;
    }
    MetaVariables meta(dirName);
    if (const Error<> read = meta.ReadText(*text, metaPath); read.HasError()) {
        onLoadComplete(Error<Scenario>::Failure(read.ErrorText()));
        return;
    }
    // ReadText has filled in the preview as the record names it; here that name is replaced by its
    // path among the official scenarios, so this must follow the reading.
    meta.preview = Scenario::GetOfficialScenarioPreviewFilepath(dirName, meta.preview);
    ScenarioLoader(dirName).LoadOfficial(meta, onLoadComplete);
}

std::optional<std::string> App::MissingRegionOrGovernor(const Scenario& scenario)
{
    using MapType = com::korvunworks::foundation::Map::Type;
    using GovernorType = com::korvunworks::foundation::Governor::Type;
    const auto& overview = scenario.overview;
    // Any is a valid choice and needs no table entry. The region is tested before the governor, so
    // a scenario that lacks both reports the region.
    if (overview.scenario_map_selection != MapType::Any) {
        const auto name
            = EngEnumInfo(eng::EnumTag<MapType> {}).NameOf(static_cast<int64_t>(overview.scenario_map_selection));
        if (!name || Launcher::GetByIdent(*name) == nullptr)
            return Locale::Text("The scenario's region does not exist in this game.");
    }
    if (overview.scenario_governor_selection != GovernorType::Any
        && Partner::Find(overview.scenario_governor_selection) == nullptr)
        return Locale::Text("The scenario's governor does not exist in this game.");
    return std::nullopt;
}

} // namespace korvun::game
