/*
 * Tests shipped data rather than code: it loads the packaged zone-project sheet and checks its
 * rows for load errors, value ranges and references to one another. Tags are compared with the
 * floodplains zone sheet and initiatives with the initiatives sheet. Each test loads its own copy,
 * so the tests do not depend on their order. Failures inside the loops mostly do not stop a test,
 * and their messages name the row or ident, so one run can report many bad rows.
 */
#include "game/zoneprojects/ZoneAction.h"

#include "tests/game/zoneprojects/PackagedSheets.h"

#include "customscenarios/ZoneActionVariables.h"

#include "foundation/data/CSVContainer.h"
#include "tests/support/LogCapture.h"

#include "eng/core/Fields.h"
#include "eng/io/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace korvun::game::projects::test {
namespace {

using com::korvunworks::foundation::ZoneActionVariables;
using korvun::engine::CSVContainer;
using Type = com::korvunworks::foundation::TechVariables::ZoneActionPriorityType;

/// The packaged zone-project sheet as the game reads it, every row with its load errors.
struct ProjectSheet {
    // Each row gets an entry in the error map, an empty one if it loaded well, and a row with
    // errors is still kept. An index into the rows is therefore also the row number in the sheet.
    ProjectSheet()
        : csv(ReadPackagedSheet("initiative data - zone actions"))
    {
        for (int row = 0; row < csv.Count(); ++row) {
            ZoneAction action;
            errors[row] = csv.Load(row, action);
            rows.push_back(std::move(action));
        }
    }
    CSVContainer csv;
    std::vector<ZoneAction> rows;
    std::map<int, std::vector<CSVContainer::LoadError>> errors;
};

TEST(ZoneProjectSheet, EveryColumnIsARowFieldAndEveryRowLoadsCleanly)
{
    // The capture has to exist before the sheet is built, because loading happens in the sheet's
    // constructor and its warnings would otherwise be missed.
    test_support::LogCapture log;
    ProjectSheet sheet;
    // With no rows the loops below would pass without checking anything.
    ASSERT_GT(sheet.rows.size(), 0u);
    ZoneActionVariables probe;
    eng::Fields fields = eng::Fields::Of(probe);
    for (const std::string& column : sheet.csv.colIds)
        EXPECT_NE(fields.Find(column), nullptr) << "column '" << column << "' fills no field";
    // The message is evaluated only when the expectation fails, so front() is not reached for a
    // row whose error list is empty.
    for (const auto& [row, errors] : sheet.errors)
        EXPECT_TRUE(errors.empty()) << "row " << row << ": " << errors.front().ErrorText();
    EXPECT_TRUE(log.At("Error").empty()) << log.At("Error").front();
    EXPECT_TRUE(log.At("Warning").empty()) << log.At("Warning").front();
}

TEST(ZoneProjectSheet, IdentsAreUniqueAndEveryProjectTheGameNamesIsThere)
{
    ProjectSheet sheet;
    // The idents are collected in a full pass first, because a row may name a project that stands
    // further down the sheet. The insertion reports false for an ident already present, which is
    // how a duplicate shows.
    std::set<std::string> idents;
    for (const ZoneAction& row : sheet.rows)
        EXPECT_TRUE(idents.insert(row.ident).second) << "ident '" << row.ident << "' twice";
    // The road tier reads the trail repairs from the zone's history.
    EXPECT_TRUE(idents.count("dirt_tracks_repaired"));
    for (const ZoneAction& row : sheet.rows) {
        for (const std::vector<std::string>* named : { &row.actions_required, &row.actions_prohibited })
            for (const std::string& other : *named)
                EXPECT_TRUE(idents.count(other)) << row.ident << " names missing project '" << other << "'";
        EXPECT_FALSE(row.parent_tech.empty()) << row.ident << " belongs to no initiative";
        // A project waits for its own initiative: the pools' simple builders would start it anywhere otherwise.
        EXPECT_NE(
            std::find(row.techs_required.begin(), row.techs_required.end(), row.parent_tech), row.techs_required.end())
            << row.ident << " does not wait for its initiative '" << row.parent_tech << "'";
    }
}

TEST(ZoneProjectSheet, RowsCanBeBuiltAndServeEveryPriorityAZoneMayAskFor)
{
    ProjectSheet sheet;
    std::set<Type> served;
    for (const ZoneAction& row : sheet.rows) {
        EXPECT_GT(row.cost_to_build, 0.0f) << row.ident;
        EXPECT_GE(row.minimum_time_to_do, 1) << row.ident;
        EXPECT_GE(row.max_fire_cap, 1) << row.ident;
        EXPECT_GE(row.destroy_chance, 0.0f) << row.ident;
        EXPECT_LE(row.destroy_chance, 1.0f) << row.ident;
        EXPECT_GE(row.police_mod_on_security_change, 0.0f) << row.ident << ": a negative police amount does nothing";
        // The target may be blank, urban or rural; another spelling or a capital letter fails.
        EXPECT_TRUE(row.priority_target.empty() || row.priority_target == "urban" || row.priority_target == "rural")
            << row.ident;
        served.insert(row.priority_type);
    }
    // The priorities met while walking the rows are compared with this fixed list, so a priority
    // added to the enum is not checked until it is added here too.
    for (const Type type : { Type::Water, Type::Education, Type::Health, Type::Telecom, Type::Electric, Type::Jobs,
             Type::Minor_roads, Type::Main_roads, Type::Highway, Type::Security })
        EXPECT_TRUE(served.count(type)) << "no project serves priority " << static_cast<int>(type);
}

TEST(ZoneProjectSheet, EveryTagARowAsksForIsATagOfTheMapsZones)
{
    ProjectSheet sheet;
    CSVContainer zones = ReadPackagedSheet("world - zone data - floodplains");
    // The known tags are the union over the zones of this one map. A tag used only on another map
    // would count as missing.
    std::set<std::string> known;
    for (int row = 0; row < zones.Count(); ++row)
        for (const std::string& tag : zones.GetArray(row, "tags"))
            known.insert(tag);
    // Terrain, detail, connection and plain tag conditions are eight separate lists, but they are
    // looked up in the same set of zone tags.
    for (const ZoneAction& row : sheet.rows)
        for (const std::vector<std::string>* tags : { &row.base_terrain_have_either, &row.base_terrain_have_not,
                 &row.terrain_detail_have_all, &row.terrain_detail_have_not, &row.connection_have_either,
                 &row.connection_have_not, &row.tag_have_all, &row.tag_have_not })
            for (const std::string& tag : *tags)
                EXPECT_TRUE(known.count(tag)) << row.ident << " asks for tag '" << tag << "' that no zone has";
}

TEST(ZoneProjectSheet, EveryProjectBelongsToAnInitiativeOfTheInitiativesSheetWhoseBuildersCanBuildIt)
{
    const PackagedSheetsAgreement sheets;
    // An empty project list would leave both lists below empty and let the test pass for nothing.
    ASSERT_FALSE(sheets.projects.empty());
    // Each missing initiative adds a failure of its own without ending the test, so one run lists
    // them together with the unfed ones.
    for (const std::string& missing : sheets.MissingInitiatives())
        ADD_FAILURE() << "project's initiative is not on the initiatives sheet: " << missing;
    for (const std::string& unfed : sheets.UnfedInitiatives())
        ADD_FAILURE() << "initiative '" << unfed << "' adds no builder that can build its projects";
}

} // namespace
} // namespace korvun::game::projects::test
