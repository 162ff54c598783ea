/*
 * Builds scenarios, locates their folders and resources, and judges whether they can be played.
 * The constructor derives path from meta and a root, and the folder, checksum and error-naming
 * methods then work from path. The lab flags in meta decide which groups CheckPlayable and
 * CheckCountsFit look at, while GetAllVariables lists groups regardless of them. The static
 * helpers for images and official resources use only their arguments and touch no files.
 */
#include "customscenarios/Scenario.h"

#include "customscenarios/ScenarioChecksum.h"
#include "customscenarios/attributes/AttributeBundleGenerator.h"
#include "eng/io/Files.h"
#include "eng/io/Folders.h"
#include "eng/io/Json.h"
#include "foundation/core/Log.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

namespace com::korvunworks::foundation {

using korvun::engine::Log;

namespace {

/// The phone platform's internal files folder of the application; the desktop has none.
std::optional<std::string> PhoneFilesFolder()
{
    // An empty answer sends GetTemporarySaveDirectoryAndroid to its fixed fallback folder.
    return std::nullopt;
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view ending)
{
    // Without this the start position computed below would lie before the beginning of text.
    if (text.size() < ending.size()) return false;
    return std::equal(
        ending.begin(), ending.end(), text.end() - static_cast<std::ptrdiff_t>(ending.size()), [](char a, char b) {
            // std::tolower is undefined for negative values, which a plain char can hold for
            // non-ASCII bytes, hence the casts.
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
}

// Empty text is blank too, since all_of holds for an empty range.
bool IsBlank(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

/// The last part of a name written with either kind of slash.
std::string_view FileNamePart(std::string_view name)
{
    const size_t slash = name.find_last_of("/\\");
    // A name that ends in a slash gives an empty part.
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

// Cuts at the last dot only: "a.b.png" gives "a.b", and ".png" gives an empty stem.
std::string_view WithoutExtension(std::string_view fileName)
{
    const size_t dot = fileName.find_last_of('.');
    return dot == std::string_view::npos ? fileName : fileName.substr(0, dot);
}

/// The English title of the option standing for a value; none when the list offers no such option.
template <class List> std::optional<std::string> OptionTitle(const typename List::ValueType& value)
{
    const List list;
    const auto* option = list.GetOption(value);
    if (option == nullptr) return std::nullopt;
    // The title is copied into the result, so the answer does not depend on the local list, which
    // ends with this call.
    return option->title;
}

} // namespace

void SCPath::Reflect(eng::Fields& fields)
{
    fields.Add("filename", filename);
    fields.Add("hash", hash);
}

// The record is handed out only after a complete read; on failure the partly filled one is dropped
// and the error carries the reader's reason.
Error<ScenarioScripts> ScenarioScripts::FromText(std::string_view text, const std::string& where)
{
    ScenarioScripts scripts;
    if (const eng::IoResult read = eng::FromJsonText(scripts, text); read.HasError())
        return Error<ScenarioScripts>::Failure(
            "The scenario's script list " + where + " cannot be read: " + read.ErrorText());
    return Error<ScenarioScripts>(std::move(scripts));
}

void ScenarioScripts::Reflect(eng::Fields& fields)
{
    fields.Add("events", events);
    fields.Add("decisions", decisions);
}

void LanguageOverrides::Reflect(eng::Fields& fields)
{
    fields.Add("filename", filename);
    fields.Add("tab", tab);
}

Scenario Scenario::CreateNew(const std::string& uniqueDir, const std::string& root)
{
    Scenario scenario(MetaVariables(uniqueDir), root);
    const AttributeBundleGenerator generator;
    // The pointers aim into this local scenario, so they are used up before it is returned.
    for (ScenarioVariables* group : scenario.GetAllVariables(true))
        group->AssignInitialValues(generator);
    return scenario;
}

// The body must read the member meta, since the parameter scenarioMeta has already been moved
// from.
Scenario::Scenario(MetaVariables scenarioMeta, const std::string& root)
    : meta(std::move(scenarioMeta))
{
    // An official scenario's folder is its resource folder; a custom one lies under its root, unless its folder
    // is already a full path, which joining keeps as it is.
    if (meta.officialScenario != MetaVariables::OfficialScenario::None) {
        // The root plays no part for an official scenario.
        path = meta.uniqueDir;
        return;
    }
    const std::filesystem::path base = root.empty() ? GetScenarioSaveRoot() : std::filesystem::path(root);
    path = (base / meta.uniqueDir).string();
}

std::filesystem::path Scenario::GetScenarioSaveRoot()
{
    return eng::PersistentFolder() / "custom_scenarios";
}

// Compares whole path components rather than text, so a sibling such as "custom_scenarios2" is not
// mistaken for a folder inside "custom_scenarios". If either path cannot be resolved the answer is
// false.
bool Scenario::IsInsideScenarioSaveRoot(const std::filesystem::path& folder)
{
    std::error_code error;
    const std::filesystem::path root = std::filesystem::weakly_canonical(GetScenarioSaveRoot(), error);
    if (error) return false;
    // The weak form also accepts a folder that does not exist yet: it resolves the part that
    // exists and normalises the rest.
    const std::filesystem::path real = std::filesystem::weakly_canonical(folder, error);
    if (error) return false;
    const std::filesystem::path relative = real.lexically_relative(root);
    // An empty result means no relative path exists, as between two drives; a leading ".." means
    // the folder lies outside; "." is the root itself, which does not count as inside.
    return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

// The pointers aim at members of this object, so they must not outlive it, and a copied or moved
// scenario needs its own list. The order matches the one in CheckPlayable; a new group belongs in
// both.
std::vector<ScenarioVariables*> Scenario::GetAllVariables(bool includeMeta)
{
    std::vector<ScenarioVariables*> groups { &overview, &military, &region, &civilian, &zone, &initiative, &insurgent };
    if (includeMeta) groups.push_back(&meta);
    return groups;
}

std::string Scenario::GetImagesDirectory() const
{
    return (std::filesystem::path(path) / ImagesFolderName).string();
}

std::string Scenario::GetTemporarySaveDirectoryAndroid(const std::string& uniqueDir)
{
    std::string filesFolder;
    if (const std::optional<std::string> internal = PhoneFilesFolder()) {
        filesFolder = *internal;
        Log::Info("Got internal path: {0}", filesFolder);
    } else {
        filesFolder = "/data/data/*** YOUR PACKAGE NAME ***/files";
        Log::Info("Using fallback path");
    }
    return (std::filesystem::path(filesFolder) / "scenarios" / uniqueDir).string();
}

// Every failure to find or read the file is logged and answered with false; a checksum that
// differs gives false without a log entry.
bool Scenario::ValidateChecksum(const SCPath& entry, const std::string& scenarioPath) const
{
    const std::string ownFile = path + entry.filename;
    if (IsBlank(ownFile)) return false;
    // A given scenarioPath replaces path as the prefix of the file name.
    const std::string file = scenarioPath.empty() ? ownFile : scenarioPath + entry.filename;

    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::status(file, error))) {
        // A file that is simply absent may leave the error code unset, so a reason is supplied for
        // the log.
        const std::error_code reason = error ? error : std::make_error_code(std::errc::no_such_file_or_directory);
        Log::Error("File not found: {0}", "Could not find file '" + file + "': " + reason.message());
        return false;
    }
    // The reader drops a byte-order mark: it belongs to the encoding, not to the text that was signed. Something
    // there that is no regular file is refused by the reader with that reason: it was found, not missing.
    const eng::IoValue<std::string> text = eng::ReadFileText(file);
    if (text.HasError()) {
        Log::Error("{0}", text.ErrorText());
        return false;
    }
    // The comparison is exact: the computed digits are lower-case, so the same checksum in
    // capitals does not match.
    return ScenarioChecksum(text.Value(), ScenarioChecksumKey()) == entry.hash;
}

// Each lab keeps its position whether on or off, so the length stays six: with only the civilian
// and insurgent labs on, the result is "C T" followed by three blanks.
std::string Scenario::GetLabsEnabledEncodedAsString() const
{
    std::string labs;
    labs += meta.hasCivilianLab ? 'C' : ' ';
    labs += meta.hasMilitaryLab ? 'M' : ' ';
    labs += meta.hasInsurgentLab ? 'T' : ' ';
    labs += meta.hasZoneLab ? 'Z' : ' ';
    labs += meta.hasInitiativeLab ? 'I' : ' ';
    labs += meta.hasRegionLab ? 'R' : ' ';
    return labs;
}

Error<> Scenario::CheckCountsFit(int32_t zones) const
{
    // With the lab off, even oversized counts left in the region group are accepted.
    if (!meta.hasRegionLab) return Error<>::none();
    return region.CheckCounts(zones, (std::filesystem::path(path) / "region.json").string());
}

// Stops at the first refusal: the counts first, then the groups in the order of the list below. On
// a map of 7 zones, 12 stable zones are thus reported as too many for the map, not as outside the
// field's range of 0 to 10.
Error<> Scenario::CheckPlayable(int32_t zones) const
{
    // A count past the map's zones is named as such before its range is.
    if (Error<> counts = CheckCountsFit(zones); counts.HasError()) return counts;
    // Pairs each group with whether the game takes it; a group whose lab is off may hold
    // unplayable values without blocking the scenario.
    const std::pair<const ScenarioVariables*, bool> taken[] = { { &overview, true }, { &military, meta.hasMilitaryLab },
        { &region, meta.hasRegionLab }, { &civilian, meta.hasCivilianLab }, { &zone, meta.hasZoneLab },
        { &initiative, meta.hasInitiativeLab }, { &insurgent, meta.hasInsurgentLab }, { &meta, true } };
    for (const auto& [group, used] : taken)
        if (used)
            if (Error<> refused = group->CheckPlayable(path); refused.HasError()) return refused;
    return Error<>::none();
}

// The words "Governor" and "Region" come directly before the title they introduce, and are added
// even if the list offers no title for the choice. A selection of Any adds neither word nor title.
std::vector<std::string> Scenario::GetTags() const
{
    std::vector<std::string> tags;
    // A value without a title is skipped, so no empty tag arises.
    const auto add = [&tags](const std::optional<std::string>& title) {
        if (title) tags.push_back(*title);
    };
    if (meta.category != sources::ScenarioCategory::Type::None)
        add(OptionTitle<sources::ScenarioCategory>(meta.category));
    add(OptionTitle<sources::Language>(meta.scenario_language));
    if (overview.scenario_governor_selection != Governor::Type::Any) {
        tags.emplace_back("Governor");
        add(OptionTitle<sources::Governor>(overview.scenario_governor_selection));
    }
    if (overview.scenario_map_selection != Map::Type::Any) {
        tags.emplace_back("Region");
        add(OptionTitle<sources::Map>(overview.scenario_map_selection));
    }
    return tags;
}

bool Scenario::IsCustomImage(std::string_view image)
{
    return !image.empty()
        && (EndsWithIgnoringCase(image, ".png") || EndsWithIgnoringCase(image, ".jpg")
            || EndsWithIgnoringCase(image, ".jpeg"));
}

// For example, "pics/Flag.PNG" with "_off" becomes "Flag_off.PNG".
std::string Scenario::AddSuffix(std::string_view image, std::string_view suffix)
{
    if (!IsCustomImage(image)) return std::string(image) + std::string(suffix);
    const std::string_view fileName = FileNamePart(image);
    const std::string_view stem = WithoutExtension(fileName);
    // What follows the stem is taken from the name itself, which keeps the dot and the spelling of
    // the extension.
    return std::string(stem) + std::string(suffix) + std::string(fileName.substr(stem.size()));
}

std::string Scenario::GetOfficialScenarioMetaFilepath(const std::string& folder)
{
    return GetOfficialScenarioResourceLocation({ folder, "meta" });
}

std::string Scenario::GetOfficialScenarioTechsFilepath(const std::string& folder)
{
    return GetOfficialScenarioResourceLocation({ folder, "techs" });
}

std::string Scenario::GetOfficialScenarioActionsFilepath(const std::string& folder)
{
    return GetOfficialScenarioResourceLocation({ folder, "actions" });
}

// The preview loses its folder and extension: "pics/cover.png" in folder "a" gives
// "a/images/cover".
std::string Scenario::GetOfficialScenarioPreviewFilepath(const std::string& folder, const std::string& preview)
{
    return GetOfficialScenarioResourceLocation(
        { folder, std::string(ImagesFolderName), std::string(WithoutExtension(FileNamePart(preview))) });
}

std::string Scenario::GetOfficialScenarioResourceLocation(const std::vector<std::string>& parts)
{
    std::filesystem::path joined;
    for (const std::string& part : parts)
        joined /= part;
    // The generic form uses forward slashes on every platform, so resource names do not vary with
    // the system.
    return joined.generic_string();
}

} // namespace com::korvunworks::foundation
