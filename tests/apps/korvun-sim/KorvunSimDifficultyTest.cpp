// The difficulty a scenario's script writes (`global.difficulty`) is the one every rule of the turn plays at.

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

nlohmann::json Play(const std::filesystem::path& scenario)
{
    const SimRun run = RunSim(
        "--scenario " + scenario.string() + " --level " + FixtureLevel() + " --difficulty 0 --seed 5 --turns 40");
    EXPECT_EQ(run.exit_code, 0) << run.output;
    return nlohmann::json::parse(LastLine(run.output));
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

} // namespace
} // namespace korvun::sim::test
