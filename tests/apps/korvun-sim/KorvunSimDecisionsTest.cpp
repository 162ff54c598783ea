#include "game/decisions/GameDecisions.h"
#include "game/events/GameEvents.h"

#include "tests/apps/korvun-sim/SimRun.h"
#include "tests/support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace korvun::sim::test {
namespace {

/// A scenario whose script file sends clinic staff (an event that adds 25 to the funds) and offers a field
/// hospital in Bravo (decline is its second option) and a town fair nobody answers, which runs to its
/// deadline.
std::filesystem::path ClinicsScenario()
{
    return std::filesystem::path(VESKO_SOURCE_DIR) / "tests" / "fixtures" / "scenarios" / "FieldClinics";
}

/// The summary's decisions without the game's own, which every game holds before a scenario's.
nlohmann::json ScenarioDecisions(const nlohmann::json& summary)
{
    nlohmann::json decisions = summary.at("decisions");
    // A map's own decisions are registered only where that map is played.
    for (const auto& entry : korvun::game::GameDecisions::Table().Entries())
        decisions.erase(entry.ident);
    EXPECT_TRUE(summary.at("decisions").contains("taliban_contact")) << "the game's own decisions come first";
    return decisions;
}

/// The summary's events without the game's own scripted ones (those its map and mode allow come first).
nlohmann::json ScenarioEvents(const nlohmann::json& summary)
{
    nlohmann::json events = summary.at("events");
    for (const auto& entry : korvun::GameEvents::Events().Entries())
        events.erase(entry.ident);
    return events;
}

std::string PlayClinics(
    const std::filesystem::path& scenario, const std::string& orders, const test_support::TempFolder& folder)
{
    const std::filesystem::path file = folder.Path() / "orders.json";
    std::ofstream(file, std::ios::binary) << orders;
    const SimRun run = RunSim(
        "--scenario " + scenario.string() + " --level " + FixtureLevel() + " --turns 7 --orders " + file.string());
    EXPECT_EQ(run.exit_code, 0) << run.output;
    return run.output;
}

TEST(KorvunSimDecisions, AScenarioEventFiresAndItsDecisionIsAnsweredByAnOrderAndAnUnansweredOneDecidesAtItsDeadline)
{
    const test_support::TempFolder folder("korvun-sim-decisions");
    const std::string output = PlayClinics(ClinicsScenario(),
        R"({ "orders": [ { "turn": 3, "order": "decide", "decision": "field_hospital", "option": 1 } ] })", folder);
    const nlohmann::json summary = nlohmann::json::parse(LastLine(output));
    EXPECT_EQ(summary.at("orders").at("done"), 1) << summary.at("orders");
    EXPECT_EQ(ScenarioEvents(summary), nlohmann::json::parse(R"({ "clinic_staff_arrive": 1 })"));
    EXPECT_EQ(ScenarioDecisions(summary), nlohmann::json::parse(R"({
        "field_hospital": { "engaged": 1, "chosen": { "OptionTitle('Decline') return true": 1 }, "auto_decided": 0 },
        "town_fair": { "engaged": 1, "chosen": { "OptionTitle('Hold it') return true": 1 }, "auto_decided": 1 } })"));
    EXPECT_NE(output.find("Executing option 'Decline' outcome from decision 'field_hospital' in zone 'Bravo'"),
        std::string::npos);
}

TEST(KorvunSimDecisions, AnOrderForACardThatIsNotOpenOrAnOptionItDoesNotListIsRefused)
{
    const test_support::TempFolder folder("korvun-sim-decisions");
    const std::string output = PlayClinics(ClinicsScenario(), R"({ "orders": [
        { "turn": 0, "order": "decide", "decision": "field_hospital", "option": 0 },
        { "turn": 3, "order": "decide", "decision": "field_hospital", "option": 2 },
        { "turn": 3, "order": "decide", "decision": "no_such_decision", "option": 0 } ] })",
        folder);
    const nlohmann::json summary = nlohmann::json::parse(LastLine(output));
    EXPECT_EQ(summary.at("orders").at("refused"), nlohmann::json::parse(R"([
        "turn 0 decide field_hospital option 0: no open card of the decision",
        "turn 3 decide field_hospital option 2: the card lists 2 option(s), none at place 2",
        "turn 3 decide no_such_decision option 0: no open card of the decision" ])"));
    EXPECT_EQ(summary.at("decisions").at("field_hospital").at("auto_decided"), 1) << "left to its deadline";
}

TEST(KorvunSimDecisions, OpenCardsGoOnFromASavedGameAndAreEngagedAgain)
{
    const test_support::TempFolder folder("korvun-sim-decisions");
    const std::string save = (folder.Path() / "clinics.save").string();
    const std::string game = "--scenario " + ClinicsScenario().string() + " --level " + FixtureLevel();
    const SimRun saved = RunSim(game + " --turns 3 --save-turn 2 --save " + save, folder.Path().string());
    ASSERT_EQ(saved.exit_code, 0) << saved.output;
    const SimRun resumed = RunSim(game + " --turns 7 --load " + save, folder.Path().string());
    ASSERT_EQ(resumed.exit_code, 0) << resumed.output;
    const nlohmann::json decisions = nlohmann::json::parse(LastLine(resumed.output)).at("decisions");
    for (const char* ident : { "field_hospital", "town_fair" }) {
        SCOPED_TRACE(ident);
        EXPECT_EQ(decisions.at(ident).at("engaged"), 2) << "restoring a card engages it again";
        EXPECT_EQ(decisions.at(ident).at("auto_decided"), 1) << "and it still runs to its deadline";
    }
}

TEST(KorvunSimDecisions, AScriptFileWhoseChecksumDoesNotMatchIsRefusedNamingIt)
{
    const test_support::TempFolder folder("korvun-sim-decisions");
    const std::filesystem::path scenario = folder.Path() / "FieldClinics";
    std::filesystem::copy(ClinicsScenario(), scenario);
    std::ofstream(scenario / "scripts.json", std::ios::app) << " ";
    const std::string output = PlayClinics(scenario, R"({ "orders": [] })", folder);
    const std::string refusal
        = "Checksum does not match, ignoring file: Field Clinics (" + (scenario / "scripts.json").string() + ")";
    const size_t first = output.find(refusal);
    EXPECT_NE(first, std::string::npos) << output;
    EXPECT_NE(output.find(refusal, first + 1), std::string::npos) << "refused for its events and for its decisions";
    const nlohmann::json summary = nlohmann::json::parse(LastLine(output));
    EXPECT_EQ(ScenarioDecisions(summary), nlohmann::json::object());
    EXPECT_EQ(ScenarioEvents(summary), nlohmann::json::object());
}

} // namespace
} // namespace korvun::sim::test
