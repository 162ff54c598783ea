#pragma once

#include "game/zoneprojects/LocalActions.h"
#include "game/zoneprojects/ZoneAction.h"

#include "customscenarios/sources/CoreZoneType.h"

#include "foundation/data/CSVContainer.h"

#include "eng/io/Files.h"

#include "tests/support/SourceDir.h"
#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvun::game::projects::test {

/// One packaged sheet of "data/generated", read as the game reads it; `skiprows` lines come before the header.
inline korvun::engine::CSVContainer ReadPackagedSheet(const std::string& name, int skiprows = 0)
{
    const std::filesystem::path path = std::filesystem::path(VESKO_SOURCE_DIR) / "data" / "generated" / (name + ".csv");
    const eng::IoValue<std::string> text = eng::ReadFileText(path);
    if (text.HasError()) throw std::runtime_error(text.ErrorText());
    return korvun::engine::CSVContainer(text.Value(), "generated/" + name, true, skiprows);
}

/// What the initiatives sheet and the zone-project sheet must agree on: every project's initiative is on the
/// initiatives sheet, and the builders an initiative adds have projects they can build.
struct PackagedSheetsAgreement {
    PackagedSheetsAgreement()
    {
        korvun::engine::CSVContainer initiatives = ReadPackagedSheet("initiative data - i4 initiatives", 1);
        for (int row = 0; row < initiatives.Count(); ++row) {
            std::array<int32_t, kBuilderKinds> added {};
            for (const auto& [builder, column] : kColumns)
                initiatives.TryParse(row, column, added[static_cast<size_t>(builder)]);
            builders[initiatives.GetValue(row, "ident").value_or("")] = added;
        }
        korvun::engine::CSVContainer sheet = ReadPackagedSheet("initiative data - zone actions");
        for (int row = 0; row < sheet.Count(); ++row) {
            ZoneAction action;
            sheet.Load(row, action);
            projects.push_back(std::move(action));
        }
    }

    /// Whether a builder of that kind may work on the project in some zone of its core kinds.
    static bool CanBuild(Builder builder, const ZoneAction& project)
    {
        using Core = com::korvunworks::foundation::sources::CoreZoneType::Type;
        if (builder == Builder::Generic || builder == Builder::Simple) return true;
        const Core core = builder == Builder::Rural ? Core::Rural
            : builder == Builder::Urban             ? Core::Urban
                                                    : Core::Remote;
        const auto has = [core](const std::vector<Core>& cores) {
            return std::find(cores.begin(), cores.end(), core) != cores.end();
        };
        return (project.core_zone_have_either.empty() || has(project.core_zone_have_either))
            && !has(project.core_zone_have_not);
    }

    /// "project → initiative" for each project whose initiative is not on the initiatives sheet.
    std::vector<std::string> MissingInitiatives() const
    {
        std::vector<std::string> missing;
        for (const ZoneAction& project : projects)
            if (!builders.count(project.parent_tech)) missing.push_back(project.ident + " → " + project.parent_tech);
        return missing;
    }

    /// Initiatives with projects none of whose own pooled builders can build any of them: their projects wait
    /// for the simple builders alone.
    std::vector<std::string> UnfedInitiatives() const
    {
        std::map<std::string, bool> fed;
        for (const ZoneAction& project : projects) {
            const auto found = builders.find(project.parent_tech);
            if (found == builders.end()) continue;
            bool& any = fed[project.parent_tech];
            for (const auto& [builder, column] : kColumns)
                any = any || (found->second[static_cast<size_t>(builder)] > 0 && CanBuild(builder, project));
        }
        std::vector<std::string> unfed;
        for (const auto& [ident, any] : fed)
            if (!any) unfed.push_back(ident);
        return unfed;
    }

    /// "initiative adds kind" for each builder kind an initiative adds that no project can use.
    std::vector<std::string> IdleBuilders() const
    {
        std::vector<std::string> idle;
        for (const auto& [ident, added] : builders)
            for (const auto& [builder, column] : kColumns)
                if (added[static_cast<size_t>(builder)] > 0
                    && std::none_of(projects.begin(), projects.end(),
                        [builder = builder](const ZoneAction& project) { return CanBuild(builder, project); }))
                    idle.push_back(ident + " adds " + column);
        return idle;
    }

    static constexpr std::array<std::pair<Builder, const char*>, 4> kColumns { {
        { Builder::Rural, "max_rural_builder_change" },
        { Builder::Remote, "max_remote_builder_change" },
        { Builder::Urban, "max_urban_builder_change" },
        { Builder::Generic, "max_generic_builder_change" },
    } };

    std::map<std::string, std::array<int32_t, kBuilderKinds>> builders; ///< Per initiative ident.
    std::vector<ZoneAction> projects;
};

} // namespace korvun::game::projects::test
