#include "customscenarios/InitiativeVariables.h"

#include "eng/core/Fields.h"
#include "eng/io/Files.h"
#include "foundation/data/CSVContainer.h"
#include "foundation/data/CSVWriter.h"
#include "foundation/data/FileStreamStrategy.h"
#include "foundation/data/Locale.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <span>
#include <string_view>

namespace com::korvunworks::foundation {

namespace {

using korvun::engine::CSVContainer;
using korvun::engine::Locale;

/// The later step's failure wins; a step that succeeded leaves the earlier answer standing.
Error<> LaterFailureFirst(const Error<>& earlier, const Error<>& later)
{
    return later.HasError() ? later : earlier;
}

/// Writes the rows as a sheet into the scenario folder, or removes the sheet when there are none, so a
/// scenario whose last initiative was deleted keeps no stale file.
template <class Row> Error<> SaveSheet(std::span<const Row> rows, const std::string& fileName, const std::string& root)
{
    try {
        korvun::engine::FileStreamStrategy file(fileName, root);
        if (rows.empty()) {
            if (!file.Exists()) return Error<>::none();
            const eng::IoResult deleted = eng::DeleteFile(file.FullPath());
            if (deleted.HasError()) return Error<>(deleted.ErrorText());
            return Error<>::none();
        }
        const Error<std::string> text = korvun::engine::CSVWriter<Row>(rows).ConvertToString();
        if (text.HasError()) return Error<>(text.ErrorText());
        const std::string& csv = text.GetValue();
        const auto* bytes = reinterpret_cast<const uint8_t*>(csv.data());
        return file.Write(std::span<const uint8_t>(bytes, csv.size()));
    } catch (const std::exception& e) {
        return Error<>(e);
    }
}

/// Appends one record per row of the sheet when the scenario has it; the first row with errors ends the read
/// and keeps the rows before it. Every failure names the sheet's file before its cause.
template <class Row>
Error<> LoadSheet(
    std::vector<Row>& rows, const std::string& fileName, const std::string& root, std::string_view rowFailure)
{
    const std::filesystem::path path = std::filesystem::path(root) / fileName;
    const auto refused = [&path](const std::string& cause) { return Error<>(path.string() + ": " + cause); };
    try {
        if (!eng::FileExists(path)) return Error<>::none();
        CSVContainer::Result parsed = CSVContainer::CreateFromPath(path.string(), true, 0);
        if (parsed.HasError()) return refused(parsed.ErrorText());
        CSVContainer csv = parsed.GetValue();
        for (int index = 0; index < csv.Count(); ++index) {
            Row row;
            const std::vector<CSVContainer::LoadError> errors = csv.Load(index, row);
            if (!errors.empty())
                return refused(Locale::Text(rowFailure, index, csv.Count(), errors.front().ErrorText()));
            rows.push_back(std::move(row));
        }
        return Error<>::none();
    } catch (const std::exception& e) {
        return refused(e.what());
    }
}

} // namespace

ScenarioVariables::Task InitiativeVariables::Save(const std::string& scenarioRoot)
{
    Task writeGroup = ScenarioVariables::Save(scenarioRoot);
    return [this, scenarioRoot, writeGroup]() -> Error<> {
        const Error<> group = writeGroup();
        for (TechVariables& tech : techs)
            tech.WriteChoicesToRequirements();
        const Error<> initiatives
            = SaveSheet(std::span<const TechVariables>(techs), std::string(TECHS_FILE_NAME), scenarioRoot);
        const Error<> projects
            = SaveSheet(std::span<const ZoneActionVariables>(actions), std::string(ACTIONS_FILE_NAME), scenarioRoot);
        return LaterFailureFirst(LaterFailureFirst(group, initiatives), projects);
    };
}

ScenarioVariables::Task InitiativeVariables::Load(const std::string& scenarioRoot)
{
    Task readGroup = ScenarioVariables::Load(scenarioRoot);
    return [this, scenarioRoot, readGroup]() -> Error<> {
        const Error<> group = readGroup();
        const Error<> initiatives = LoadSheet(techs, std::string(TECHS_FILE_NAME), scenarioRoot,
            "Failed to load initiative at index: {0} of count {1} with first error: {2}");
        const Error<> projects = LoadSheet(actions, std::string(ACTIONS_FILE_NAME), scenarioRoot,
            "Failed to load zoneaction at index: {0} of count {1} with first error: {2}");
        return LaterFailureFirst(LaterFailureFirst(group, initiatives), projects);
    };
}

Error<> InitiativeVariables::CheckPlayable(const std::string& scenarioFolder) const
{
    // The header is a sheet's first line, so the row at place i stands on line i + 2.
    const auto line = [](size_t i) { return "the row on line " + std::to_string(i + 2) + ":"; };
    const std::filesystem::path folder(scenarioFolder);
    if (const Error<> sheet = CheckPlayableWithList((folder / TECHS_FILE_NAME).string(), techs, line); sheet.HasError())
        return sheet;
    return CheckPlayableWithList((folder / ACTIONS_FILE_NAME).string(), actions, line);
}

std::vector<ScenarioVariables*> InitiativeVariables::GetSubVariables()
{
    std::vector<ScenarioVariables*> entries;
    for (TechVariables& tech : techs)
        entries.push_back(&tech);
    for (ZoneActionVariables& action : actions)
        entries.push_back(&action);
    return entries;
}

} // namespace com::korvunworks::foundation
