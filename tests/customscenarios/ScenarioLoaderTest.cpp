/*
 * Checks how whole scenarios, and the list of their meta records, are read from folders on disk or
 * from packaged data. Load and GetAllMetaVariables answer through a callback that runs once the
 * test pumps the rig, while LoadNow and ListNow return their result directly and LoadOfficial
 * calls back before it returns. A scenario loads as a whole or gives one error; a listing instead
 * carries a record or an error for each folder. The tests build their folders with the rig or with
 * WriteText and then compare fields, directories and error texts.
 */
#include "customscenarios/ScenarioLoader.h"

#include "tests/customscenarios/ScenarioFolderRig.h"
#include "tests/support/ScopedPackagedData.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>

namespace com::korvunworks::foundation::test {
namespace {

// The list only refers to its strings. Being a namespace-scope variable, it keeps them alive for
// the whole run, so tests can pass it on freely. The scenario.json record is not in it because a
// folder may do without one.
const std::initializer_list<std::string> kEveryGroup { "meta.json", "overview.json", "military.json", "region.json",
    "civilian.json", "zones.json", "initiatives.json", "insurgent.json" };

TEST(ScenarioLoaderTest, AWholeFolderLoadsOnAWorkerAndArrivesOnTheMainThreadLater)
{
    ScenarioFolderRig rig;
    rig.Folder("Coast", kEveryGroup);
    WriteText(rig.root.Path() / "Coast" / "meta.json", R"({"title":"Coastline","hasZoneLab":true})");
    MetaVariables meta("Coast");
    meta.title = "Coastline";
    std::optional<Error<Scenario>> answer;
    // The loader is a temporary that is gone after this statement, so the pending work must not
    // depend on it. The callback writes to a local by reference, which is why the test pumps until
    // the answer has arrived.
    ScenarioLoader(rig.root.Path().string()).Load(meta, [&](Error<Scenario> result) { answer = std::move(result); });
    EXPECT_FALSE(answer) << "the answer comes in a later frame";
    ASSERT_TRUE(rig.PumpUntil([&] { return answer.has_value(); }));
    ASSERT_FALSE(answer->HasError()) << answer->ErrorText();
    EXPECT_EQ(answer->GetValue().meta.title, "Coastline");
    EXPECT_EQ(answer->GetValue().GetDirectory(), (rig.root.Path() / "Coast").string());
}

TEST(ScenarioLoaderTest, TheFirstFailingGroupInGroupOrderIsTheAnswer)
{
    // Civilian comes before zones in the order overview, military, region, civilian, zone, ...
    ScenarioFolderRig rig;
    // Both civilian.json and zones.json are left out, so two groups fail. Only the earlier one may
    // appear in the error, whichever was read first.
    rig.Folder("Broken",
        { "meta.json", "overview.json", "military.json", "region.json", "initiatives.json", "insurgent.json" });
    const ScenarioLoader loader(rig.root.Path().string());
    const Error<Scenario> result = loader.LoadNow(MetaVariables("Broken"));
    ASSERT_TRUE(result.HasError());
    EXPECT_NE(result.ErrorText().find("civilian.json"), std::string::npos) << result.ErrorText();
    EXPECT_EQ(result.ErrorText().find("zones.json"), std::string::npos) << result.ErrorText();
}

// A missing record is no error, and neither is a record that names one of the two files. A string
// where an object with a filename belongs fails the whole load, with the full path of
// scenario.json in the message.
TEST(ScenarioLoaderTest, AFolderNamesItsScriptFilesInItsScenarioRecordOrHasNone)
{
    struct Case {
        const char* name;
        const char* scripts; ///< The folder's "scenario.json"; none when absent.
        std::string events;
        std::string decisions;
        bool refused;
    };
    const Case cases[] = {
        { "no record", nullptr, "", "", false },
        { "both files", R"({"events":{"filename":"e.json","hash":"ab"},"decisions":{"filename":"d.json","hash":"cd"}})",
            "e.json", "d.json", false },
        { "decisions only", R"({"decisions":{"filename":"d.json"}})", "", "d.json", false },
        { "not a record", R"({"decisions":"d.json"})", "", "", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScenarioFolderRig rig;
        const std::filesystem::path folder = rig.Folder("Scripts", kEveryGroup);
        if (c.scripts != nullptr) WriteText(folder / "scenario.json", c.scripts);
        const Error<Scenario> result = ScenarioLoader(rig.root.Path().string()).LoadNow(MetaVariables("Scripts"));
        if (c.refused) {
            ASSERT_TRUE(result.HasError());
            EXPECT_NE(result.ErrorText().find((folder / "scenario.json").string()), std::string::npos)
                << result.ErrorText();
            continue;
        }
        ASSERT_FALSE(result.HasError()) << result.ErrorText();
        EXPECT_EQ(result.GetValue().events.filename, c.events);
        EXPECT_EQ(result.GetValue().decisions.filename, c.decisions);
    }
}

TEST(ScenarioLoaderTest, LoadingByFolderReadsItsMetaRecordFirstAndKeepsAFullPath)
{
    ScenarioFolderRig rig;
    const std::filesystem::path folder = rig.Folder("ByPath", kEveryGroup);
    WriteText(folder / "meta.json", R"({"title":"From the folder"})");
    std::optional<Error<Scenario>> answer;
    // This overload takes a folder instead of a meta record, so the title can only come from the
    // file in that folder.
    ScenarioLoader(std::string()).Load(folder.string(), [&](Error<Scenario> result) { answer = std::move(result); });
    ASSERT_TRUE(rig.PumpUntil([&] { return answer.has_value(); }));
    ASSERT_FALSE(answer->HasError()) << answer->ErrorText();
    EXPECT_EQ(answer->GetValue().meta.title, "From the folder");
    EXPECT_EQ(answer->GetValue().GetDirectory(), folder.string());
}

/// Works in another folder for its lifetime, as a player who starts the game from anywhere does.
class WorkingFolder {
public:
    // The working folder belongs to the whole process, so the old one is stored before the change.
    // If the change throws, no destructor runs, and there is nothing to undo.
    explicit WorkingFolder(const std::filesystem::path& folder)
        : m_before(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;
    // Uses the overload that reports through an error code, because an exception leaving a
    // destructor would end the program.
    ~WorkingFolder()
    {
        std::error_code ignored;
        std::filesystem::current_path(m_before, ignored);
    }

private:
    std::filesystem::path m_before;
};

// The number 12 is within the table, so the meta file itself loads with it; the loader then resets
// it to None, both in a loaded scenario and in a listing. A currency of 515 proves that the folder
// under the root was read, whereas 9015 would mean the bare name "Claimant" had been resolved
// against the working folder.
TEST(ScenarioLoaderTest, AFolderClaimingAnOfficialNumberIsReadFromItselfAsAPlayersOwnScenario)
{
    ScenarioFolderRig rig;
    const std::filesystem::path folder = rig.Folder("Claimant", kEveryGroup);
    WriteText(folder / "meta.json", R"({"title":"Claimant","officialScenario":12,"hasCivilianLab":true})");
    WriteText(folder / "civilian.json", R"({"dollar_currency":515})");
    // A folder of the same name where the game happens to be started must never supply its data.
    const test_support::TempFolder elsewhere { "scenario-elsewhere" };
    WriteText(elsewhere.Path() / "Claimant" / "civilian.json", R"({"dollar_currency":9015})");
    // Declared after the other folder so that it is destroyed first, and the process has left that
    // folder before it goes away.
    const WorkingFolder working(elsewhere.Path());

    MetaVariables meta("Claimant");
    ASSERT_FALSE(meta.Load(folder.string())().HasError());
    const Error<Scenario> loaded = ScenarioLoader(rig.root.Path().string()).LoadNow(meta);
    ASSERT_FALSE(loaded.HasError()) << loaded.ErrorText();
    EXPECT_FLOAT_EQ(loaded.GetValue().civilian.dollar_currency, 515.0f);
    EXPECT_EQ(loaded.GetValue().meta.officialScenario, MetaVariables::OfficialScenario::None);
    EXPECT_EQ(loaded.GetValue().GetDirectory(), folder.string());

    const Error<ScenarioLoader::MetaList> listed = ScenarioLoader(rig.root.Path().string()).ListNow(std::stop_token {});
    ASSERT_FALSE(listed.HasError());
    ASSERT_EQ(listed.GetValue().size(), 1U);
    ASSERT_FALSE(listed.GetValue()[0].HasError());
    EXPECT_EQ(listed.GetValue()[0].GetValue().officialScenario, MetaVariables::OfficialScenario::None);
}

// Two folders and a stray file must give two entries. They are counted by kind rather than by
// position, so the test does not depend on the order in which the folders are listed.
TEST(ScenarioLoaderTest, TheListingHasARecordOrAnErrorPerFolder)
{
    ScenarioFolderRig rig;
    rig.Folder("Good", { "meta.json" });
    WriteText(rig.root.Path() / "Good" / "meta.json", R"({"title":"Good one"})");
    rig.Folder("NoMeta", {});
    WriteText(rig.root.Path() / "stray.txt", "not a scenario");
    std::optional<Error<ScenarioLoader::MetaList>> answer;
    ScenarioLoader(rig.root.Path().string()).GetAllMetaVariables([&](Error<ScenarioLoader::MetaList> result) {
        answer = std::move(result);
    });
    ASSERT_TRUE(rig.PumpUntil([&] { return answer.has_value(); }));
    ASSERT_FALSE(answer->HasError()) << answer->ErrorText();
    const ScenarioLoader::MetaList& list = answer->GetValue();
    ASSERT_EQ(list.size(), 2U) << "files beside the folders are not scenarios";
    int records = 0;
    int errors = 0;
    for (const Error<MetaVariables>& entry : list) {
        if (entry.HasError()) {
            ++errors;
            EXPECT_NE(entry.ErrorText().find("meta.json"), std::string::npos) << entry.ErrorText();
        } else {
            ++records;
            EXPECT_EQ(entry.GetValue().title, "Good one");
            EXPECT_EQ(entry.GetValue().uniqueDir, (rig.root.Path() / "Good").string());
        }
    }
    EXPECT_EQ(records, 1);
    EXPECT_EQ(errors, 1);
}

// The stop is requested before the listing starts, so even the folder that is there must not
// appear in the list.
TEST(ScenarioLoaderTest, ACancelledListingAndAMissingRootAnswerAnEmptyListNotAnError)
{
    ScenarioFolderRig rig;
    rig.Folder("One", { "meta.json" });
    std::stop_source cancelled;
    cancelled.request_stop();
    const Error<ScenarioLoader::MetaList> stopped
        = ScenarioLoader(rig.root.Path().string()).ListNow(cancelled.get_token());
    ASSERT_FALSE(stopped.HasError()) << stopped.ErrorText();
    EXPECT_TRUE(stopped.GetValue().empty());

    std::optional<Error<ScenarioLoader::MetaList>> missing;
    ScenarioLoader((rig.root.Path() / "nowhere").string()).GetAllMetaVariables([&](Error<ScenarioLoader::MetaList> r) {
        missing = std::move(r);
    });
    ASSERT_TRUE(rig.PumpUntil([&] { return missing.has_value(); }));
    ASSERT_FALSE(missing->HasError()) << missing->ErrorText();
    EXPECT_TRUE(missing->GetValue().empty());
}

// Here absent groups keep their initial values, while a player's folder without civilian.json is
// refused. No rig is pumped, so the answer has to be there when the call returns, and the
// directory stays the resource path instead of a path on disk.
TEST(ScenarioLoaderTest, AnOfficialFolderWithOnlyMetaAndOverviewLoadsAtOnceWithInitialValues)
{
    const test_support::TempFolder data("official-data");
    WriteText(data.Path() / "officialscenarios" / "Tide" / "meta.json", R"({"officialScenario":3,"title":"Tide"})");
    WriteText(data.Path() / "officialscenarios" / "Tide" / "overview.json", R"({"opname":"Rising Water"})");
    const test_support::ScopedPackagedData packaged(data.Path());
    MetaVariables meta("officialscenarios/Tide");
    meta.officialScenario = static_cast<MetaVariables::OfficialScenario>(3);
    std::optional<Error<Scenario>> answer;
    ScenarioLoader("officialscenarios/Tide").LoadOfficial(meta, [&](Error<Scenario> result) {
        answer = std::move(result);
    });
    ASSERT_TRUE(answer) << "an official load answers before it returns";
    ASSERT_FALSE(answer->HasError()) << answer->ErrorText();
    EXPECT_EQ(answer->GetValue().overview.opname, "Rising Water");
    EXPECT_EQ(answer->GetValue().GetDirectory(), "officialscenarios/Tide");
    EXPECT_TRUE(answer->GetValue().zone.zones.empty());
}

} // namespace
} // namespace com::korvunworks::foundation::test
