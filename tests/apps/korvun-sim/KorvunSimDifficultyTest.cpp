// The difficulty a scenario's script writes (`global.difficulty`) is the one every rule of the turn plays at, the
// one a saved game's header names and the one a loaded game goes on at.

#include "tests/apps/korvun-sim/SimRun.h"
#include "tests/support/TempFolder.h"

#include "customscenarios/ScenarioChecksum.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace korvun::sim::test {
namespace {

using com::korvunworks::foundation::ScenarioChecksum;
using com::korvunworks::foundation::ScenarioChecksumKey;

std::filesystem::path ClinicsScenario()
{
    return std::filesystem::path(VESKO_SOURCE_DIR) / "tests" / "fixtures" / "scenarios" / "FieldClinics";
}

std::string FileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The clinics scenario whose one event, on the first turn events run, sets the difficulty to `difficulty`; its
/// script file signed as the game checks it.
std::filesystem::path ScenarioSettingDifficulty(const test_support::TempFolder& folder, int difficulty)
{
    const std::filesystem::path scenario = folder.Path() / ("Difficulty" + std::to_string(difficulty));
    std::filesystem::copy(ClinicsScenario(), scenario, std::filesystem::copy_options::recursive);
    const std::string scripts = R"({ "version": 1, "events": [ { "name": "difficulty_changes", "global": "return true",
        "maxfire": 1, "recent_event_and_dec_counter": 0, "reset_event_counter": false,
        "outcome": "global.difficulty = )"
        + std::to_string(difficulty) + R"( return true" } ], "decisions": [] })";
    std::ofstream(scenario / "scripts.json", std::ios::binary) << scripts;
    const std::string hash = ScenarioChecksum(scripts, ScenarioChecksumKey());
    std::ofstream(scenario / "scenario.json", std::ios::binary)
        << R"({"events":{"filename":"scripts.json","hash":")" << hash
        << R"("},"decisions":{"filename":"scripts.json","hash":")" << hash << R"("}})";
    return scenario;
}

nlohmann::json Play(const std::filesystem::path& scenario, const std::string& more = {}, const std::string& data = {})
{
    const SimRun run = RunSim(
        "--scenario " + scenario.string() + " --level " + FixtureLevel() + " --difficulty 0 --seed 5 --turns 40" + more,
        data);
    EXPECT_EQ(run.exit_code, 0) << run.output;
    return nlohmann::json::parse(LastLine(run.output), nullptr, false);
}

/// An orders file that saves the game as the load and save panel does, at `turn`.
std::string SaveNamedAt(const test_support::TempFolder& folder, int turn)
{
    const std::filesystem::path path = folder.Path() / "orders.json";
    std::ofstream(path) << nlohmann::json { { "orders", { { { "turn", turn }, { "order", "save_named" } } } } }.dump();
    return path.string();
}

/// The one named save of the data folder as the load list shows it.
nlohmann::json OnlyNamedSave(const nlohmann::json& summary)
{
    const nlohmann::json& saves = summary.at("named_saves");
    EXPECT_EQ(saves.size(), 1u) << saves;
    return saves.empty() ? nlohmann::json::object() : saves.at(0);
}

TEST(KorvunSimDifficulty, TheFixtureScenarioIsSignedWithTheKeyThisTestSigns)
{
    // Otherwise the scenarios below would run without their script and prove nothing.
    const std::string scripts = FileText(ClinicsScenario() / "scripts.json");
    EXPECT_NE(FileText(ClinicsScenario() / "scenario.json").find(ScenarioChecksum(scripts, ScenarioChecksumKey())),
        std::string::npos);
}

TEST(KorvunSimDifficulty, AScriptThatRaisesTheDifficultyChangesTheRulesOfTheTurnsAfterIt)
{
    const test_support::TempFolder folder("korvun-sim-difficulty");
    const nlohmann::json kept = Play(ScenarioSettingDifficulty(folder, 0));
    const nlohmann::json raised = Play(ScenarioSettingDifficulty(folder, 3));
    ASSERT_EQ(kept.at("events").value("difficulty_changes", 0), 1) << kept.at("events");
    ASSERT_EQ(raised.at("events").value("difficulty_changes", 0), 1) << raised.at("events");
    EXPECT_EQ(kept.at("difficulty"), 0);
    EXPECT_EQ(raised.at("difficulty"), 3);
    // The region's income is the rules' own and follows the written difficulty: the lowest difficulty's floor
    // under the income is gone once the script has raised it.
    const auto funds = [](const nlohmann::json& summary) { return summary.at("region").at("dollar_currency"); };
    EXPECT_NE(funds(kept), funds(raised)) << kept.dump() << "\n" << raised.dump();
}

TEST(KorvunSimDifficulty, AGameSavedAtEachDifficultyIsListedAtItAndLoadedAtIt)
{
    for (const int difficulty : { 0, 1, 2, 3 }) {
        SCOPED_TRACE(difficulty);
        const test_support::TempFolder folder("korvun-sim-saved-difficulty");
        const std::string data = (folder.Path() / "data").string();
        const SimRun saving = RunSim("--level " + FixtureLevel() + " --difficulty " + std::to_string(difficulty)
                + " --seed 5 --turns 2 --orders " + SaveNamedAt(folder, 1),
            data);
        ASSERT_EQ(saving.exit_code, 0) << saving.output;
        const nlohmann::json listed = OnlyNamedSave(nlohmann::json::parse(LastLine(saving.output)));
        EXPECT_EQ(listed.value("difficulty", -1), difficulty) << listed;

        // The load list names its files by the moment of saving, spaces and all.
        const std::string file = data + "/" + listed.value("file", std::string());
        const SimRun loaded = RunSim("--level " + FixtureLevel() + " --load '" + file + "' --turns 2", data);
        ASSERT_EQ(loaded.exit_code, 0) << loaded.output;
        EXPECT_EQ(nlohmann::json::parse(LastLine(loaded.output)).value("difficulty", -1), difficulty);
    }
}

TEST(KorvunSimDifficulty, AGameSavedAfterItsScriptRaisedTheDifficultyIsListedAndLoadedAtTheRaisedOne)
{
    const test_support::TempFolder folder("korvun-sim-raised-save");
    const std::filesystem::path scenario = ScenarioSettingDifficulty(folder, 3);
    const std::string data = (folder.Path() / "data").string();
    const nlohmann::json saving = Play(scenario, " --orders " + SaveNamedAt(folder, 2), data);
    ASSERT_EQ(saving.at("events").value("difficulty_changes", 0), 1) << saving.at("events");
    const nlohmann::json listed = OnlyNamedSave(saving);
    // The load list names the difficulty the saved game plays at, not the one it was started at.
    EXPECT_EQ(listed.value("difficulty", -1), 3) << listed;

    const std::string file = data + "/" + listed.value("file", std::string());
    const SimRun loaded = RunSim(
        "--scenario " + scenario.string() + " --level " + FixtureLevel() + " --load '" + file + "' --turns 2", data);
    ASSERT_EQ(loaded.exit_code, 0) << loaded.output;
    EXPECT_EQ(nlohmann::json::parse(LastLine(loaded.output)).value("difficulty", -1), 3);
}

TEST(KorvunSimDifficulty, AScriptThatWritesADifficultyPastTheRangeIsSummedUpAtTheNearestOne)
{
    struct Case {
        int written;
        int playedAs;
    };
    const test_support::TempFolder folder("korvun-sim-difficulty-range");
    for (const Case c : { Case { 9, 3 }, Case { -2, 0 } }) {
        SCOPED_TRACE(c.written);
        const nlohmann::json outside = Play(ScenarioSettingDifficulty(folder, c.written));
        const nlohmann::json inside = Play(ScenarioSettingDifficulty(folder, c.playedAs));
        ASSERT_EQ(outside.at("events").value("difficulty_changes", 0), 1) << outside.at("events");
        EXPECT_EQ(outside.value("difficulty", -1), c.playedAs);
        // The rules index their tables by the nearest difficulty: the short game after the script goes as at it,
        // down to the region's money and the zones.
        EXPECT_EQ(outside.at("region"), inside.at("region"));
        EXPECT_EQ(outside.at("zones"), inside.at("zones"));
    }
}

} // namespace
} // namespace korvun::sim::test
