#pragma once

#include "customscenarios/AllScenarioGroups.h"
#include "eng/core/Fields.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace com::korvunworks::foundation {

/// A scenario script file and the checksum that vouches for it.
struct SCPath {
    std::string filename;
    std::string hash; ///< Lower-case hexadecimal HMAC-MD5 of the file.

    void Reflect(eng::Fields& fields);
};

/// The script files a scenario folder names in its "scenario.json": its events and its decisions, each with
/// the checksum that vouches for it. A folder without that file has neither.
struct ScenarioScripts {
    static constexpr std::string_view Filename = "scenario.json";

    SCPath events;
    SCPath decisions;

    /// The list a "scenario.json" text holds; a text that is not that record is refused naming `where`.
    static Error<ScenarioScripts> FromText(std::string_view text, const std::string& where);
    void Reflect(eng::Fields& fields);
};

/// A translation sheet of a scenario and its tab.
struct LanguageOverrides {
    std::string filename;
    std::string tab;

    void Reflect(eng::Fields& fields);
};

/// A named set of changes to a game, kept as a folder of group files (a custom scenario) or as resources (an
/// official one).
class Scenario {
public:
    static constexpr std::string_view ImagesFolderName = "images";

    /// A new scenario under root with every group, meta included, at its initial values.
    static Scenario CreateNew(const std::string& uniqueDir, const std::string& root);
    /// Keeps meta, makes the other groups empty and sets the folder from meta and root (an empty root is the
    /// save root of custom scenarios).
    Scenario(MetaVariables meta, const std::string& root);
    /// An unnamed custom scenario under the save root.
    Scenario()
        : Scenario(MetaVariables {}, {})
    {
    }

    /// The groups in the fixed order of every whole-scenario operation, meta last when asked for.
    std::vector<ScenarioVariables*> GetAllVariables(bool includeMeta);
    const std::string& GetDirectory() const { return path; }
    std::string GetImagesDirectory() const;
    /// The phone's temporary save folder of a scenario: the application's internal files folder joined with
    /// "scenarios" and the folder name; a fixed fallback where the platform names no such folder.
    static std::string GetTemporarySaveDirectoryAndroid(const std::string& uniqueDir);
    /// Whether a script file's checksum matches; false for a missing file.
    bool ValidateChecksum(const SCPath& entry, const std::string& scenarioPath) const;
    /// Six characters "CMTZIR", each a blank when its lab is off.
    std::string GetLabsEnabledEncodedAsString() const;
    bool HasNeverBeenSaved() const { return meta.ticksLastSaved == 0; }
    bool ingameIsPublished() const { return !ingamePublishId.empty(); }
    /// Refuses a scenario whose region counts a map of `zones` zones cannot hold (see
    /// RegionVariables::CheckCounts); a scenario without its region lab sets none of them.
    Error<> CheckCountsFit(int32_t zones) const;
    /// Refuses a scenario a game on a map of `zones` zones cannot be played with: every group the game takes
    /// (overview and meta always, the others when their lab is on) holds only numbers and choices it plays
    /// (ScenarioVariables::CheckPlayable), and the region counts fit (CheckCountsFit). The error names the
    /// file, the field and its value.
    Error<> CheckPlayable(int32_t zones) const;
    /// The search tags of the sharing server.
    std::vector<std::string> GetTags() const;

    /// A picture the player uploaded: a name ending in ".png", ".jpg" or ".jpeg" in any case.
    static bool IsCustomImage(std::string_view image);
    /// An uploaded picture's file name with the suffix before its extension (its folder dropped); any other
    /// name with the suffix appended ("icons/flag" -> "icons/flag_off").
    static std::string AddSuffix(std::string_view image, std::string_view suffix);
    static std::string GetOfficialScenarioMetaFilepath(const std::string& folder);
    /// The folder of custom scenarios: "custom_scenarios" in the persistent data folder.
    static std::filesystem::path GetScenarioSaveRoot();
    /// Whether the folder, links resolved, lies below the scenario root: a folder named by a saved game or a
    /// download is not trusted, since a rooted or "../" name would reach anywhere on the disk.
    static bool IsInsideScenarioSaveRoot(const std::filesystem::path& folder);
    static std::string GetOfficialScenarioTechsFilepath(const std::string& folder);
    static std::string GetOfficialScenarioActionsFilepath(const std::string& folder);
    static std::string GetOfficialScenarioPreviewFilepath(const std::string& folder, const std::string& preview);
    static std::string GetOfficialScenarioResourceLocation(const std::vector<std::string>& parts);

    MetaVariables meta;
    OverviewVariables overview;
    MilitaryVariables military;
    RegionVariables region;
    CivilianVariables civilian;
    InsurgentVariables insurgent;
    AllZonesVariables zone;
    InitiativeVariables initiative;
    std::string path; ///< The scenario folder (custom) or the resource folder (official).
    std::string ingamePublishId; ///< The sharing server's id when launched from a download.
    SCPath events;
    SCPath decisions;
    std::vector<LanguageOverrides> languages;
};

} // namespace com::korvunworks::foundation
