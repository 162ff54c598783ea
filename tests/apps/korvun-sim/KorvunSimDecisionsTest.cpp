#include "game/decisions/GameDecisions.h"
#include "game/events/GameEvents.h"

#include "tests/apps/korvun-sim/SimRun.h"
#include "tests/support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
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

/// The summary's decisions without the game's own, which a game holds before a scenario's (those its governor
/// and launch allow: the peace process always).
nlohmann::json ScenarioDecisions(const nlohmann::json& summary)
{
    nlohmann::json decisions = summary.at("decisions");
    EXPECT_TRUE(decisions.contains("taliban_contact"));
    for (const auto& entry : korvun::game::GameDecisions::Table().Entries())
        decisions.erase(entry.ident);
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
        // Presented anew, but counted once: the saved count already holds the card.
        EXPECT_EQ(decisions.at(ident).at("engaged"), 1) << "restoring a card does not count it again";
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

/// The turn a card first showed its option in a run's log; none when it never did.
std::optional<int> TurnFirstShown(const std::string& output, const std::string& option)
{
    const size_t line = output.find("Option Tracking: option " + option + " shown 1 times");
    if (line == std::string::npos) return std::nullopt;
    const size_t open = output.rfind('[', line);
    if (open == std::string::npos) return std::nullopt;
    return std::stoi(output.substr(open + 1, 4));
}

/// The election chain of a standard game, played by orders: the initiatives that lead to the democratic
/// transition are bought, the planning card is answered with the rushed plan while it is open, and the election
/// it sets is held by an order while its card is open. When each card opens is read from a run without the
/// answer, so the chain does not hang on the seeded game's exact course.
TEST(KorvunSimDecisions, TheElectionChainIsPlayedByDecideOrders)
{
    const test_support::TempFolder folder("korvun-sim-decisions");
    const std::filesystem::path file = folder.Path() / "orders.json";
    const std::string buys = R"(
        { "turn": 1, "order": "buy", "initiative": "district_representatives" },
        { "turn": 5, "order": "buy", "initiative": "government_intergration" },
        { "turn": 12, "order": "buy", "initiative": "democratic_transition" })";
    const auto play = [&](const std::string& decides) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << R"({ "orders": [)" << buys << decides << "] }";
        SimRun run = RunSim("--map FLOODPLAINS --seed 7 --turns 160 --orders " + file.string());
        EXPECT_EQ(run.exit_code, 0) << run.output;
        return run;
    };

    const std::optional<int> planning = TurnFirstShown(play("").output, "imp_dem_system_rush");
    ASSERT_TRUE(planning.has_value()) << "the planning card opens once the transition is bought";
    const std::string plan = R"(, { "turn": )" + std::to_string(*planning + 1)
        + R"(, "order": "decide", "decision": "democracy_begin", "option": 1 })";
    const std::optional<int> election = TurnFirstShown(play(plan).output, "hold_elections");
    ASSERT_TRUE(election.has_value()) << "the rushed plan sets an election";
    EXPECT_GT(*election, *planning + 1);
    const std::string hold = R"(, { "turn": )" + std::to_string(*election + 1)
        + R"(, "order": "decide", "decision": "elections_held", "option": 0 })";

    const SimRun run = play(plan + hold);
    const nlohmann::json summary = nlohmann::json::parse(LastLine(run.output));
    EXPECT_EQ(summary.at("orders").at("done"), 5) << summary.at("orders");
    const nlohmann::json& decisions = summary.at("decisions");
    EXPECT_EQ(decisions.at("democracy_begin"),
        nlohmann::json::parse(R"({ "engaged": 1, "chosen": { "imp_dem_system_rush": 1 }, "auto_decided": 0 })"));
    EXPECT_EQ(decisions.at("elections_held"),
        nlohmann::json::parse(R"({ "engaged": 1, "chosen": { "hold_elections": 1 }, "auto_decided": 0 })"))
        << "the next election is 240 turns away";
    const auto turn = [](int t) {
        std::string digits = std::to_string(t);
        return "[" + std::string(4 - digits.size(), '0') + digits + "]";
    };
    EXPECT_NE(run.output.find(turn(*planning + 1)
                  + " Info: Executing option 'Prioritise elections' outcome from decision 'democracy_begin'"),
        std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find(turn(*election + 1)
                  + " Info: Executing option 'Full elections' outcome from decision 'elections_held'"),
        std::string::npos);
}

/// The two story chains of a standard game, played by orders: the first card is answered with the answer that
/// carries the story on, and the second card, which comes at least 45 turns later, with the option that answer
/// unlocks. When each card opens is read from a run without the answer, as with the elections; the seed and the
/// difficulty are those of games that stay quiet long enough for the second card to find a calm zone.
TEST(KorvunSimDecisions, TheWomensRightsAndRefugeeChainsArePlayedByDecideOrders)
{
    struct Chain {
        const char* game;
        const char* first;
        const char* firstShown; ///< an option of the first card, to read when it opened
        int answer;
        const char* answerIdent;
        const char* second;
        const char* unlockedIdent;
        int unlocked;
        const char* unlockedTitle;
    };
    const Chain chains[] = {
        { "--seed 19", "womens_rights_1", "Refuse_reform", 2, "back_reform", "womens_rights_2", "Negotiate funding", 1,
            "Engage critics" },
        { "--seed 42 --difficulty casual", "refugee_resettlement_1", "decline_support", 2, "full_support",
            "refugee_resettlement_2", "offer_land", 2, "Give land" },
    };
    const test_support::TempFolder folder("korvun-sim-decisions");
    const std::filesystem::path file = folder.Path() / "orders.json";
    for (const Chain& c : chains) {
        SCOPED_TRACE(c.first);
        const auto play = [&](const std::string& decides) {
            std::ofstream(file, std::ios::binary | std::ios::trunc) << R"({ "orders": [)" << decides << "] }";
            SimRun run = RunSim("--map FLOODPLAINS " + std::string(c.game) + " --turns 500 --orders " + file.string());
            EXPECT_EQ(run.exit_code, 0) << run.output;
            return run;
        };
        const auto decide = [](int turn, const char* decision, int option) {
            return R"({ "turn": )" + std::to_string(turn) + R"(, "order": "decide", "decision": ")" + decision
                + R"(", "option": )" + std::to_string(option) + " }";
        };

        const std::optional<int> first = TurnFirstShown(play("").output, c.firstShown);
        ASSERT_TRUE(first.has_value()) << "the first card opens in this game";
        const std::string answer = decide(*first + 1, c.first, c.answer);
        const std::optional<int> second = TurnFirstShown(play(answer).output, c.unlockedIdent);
        ASSERT_TRUE(second.has_value()) << "the answer carries the story on to the second card";
        EXPECT_GE(*second, *first + 1 + 45) << "the story pacing";

        const SimRun run = play(answer + ", " + decide(*second + 1, c.second, c.unlocked));
        const nlohmann::json summary = nlohmann::json::parse(LastLine(run.output));
        EXPECT_EQ(summary.at("orders").at("done"), 2) << summary.at("orders");
        const nlohmann::json& decisions = summary.at("decisions");
        EXPECT_EQ(decisions.at(c.first),
            nlohmann::json({ { "engaged", 1 }, { "chosen", { { c.answerIdent, 1 } } }, { "auto_decided", 0 } }));
        EXPECT_EQ(decisions.at(c.second),
            nlohmann::json({ { "engaged", 1 }, { "chosen", { { c.unlockedIdent, 1 } } }, { "auto_decided", 0 } }));
        EXPECT_NE(run.output.find(
                      "Executing option '" + std::string(c.unlockedTitle) + "' outcome from decision '" + c.second),
            std::string::npos)
            << "the unlocked option is open to choose";
    }
}

/// The peace process of a standard game played to its end by orders: every turn the contact card is met with
/// talks, each negotiating round with the Insurgents' own proposal, and the final deal is agreed, whenever a
/// card of theirs is open. Once the deal is signed the game engages no further card.
TEST(KorvunSimDecisions, APeaceDealSignedByOrdersEndsTheCardsForTheRestOfTheGame)
{
    const test_support::TempFolder folder("korvun-sim-decisions");
    const std::filesystem::path file = folder.Path() / "orders.json";
    std::string orders = R"({ "orders": [
        { "turn": 0, "order": "grant", "party": "International", "count": 3, "turns": 2 },
        { "turn": 1, "order": "grant", "party": "National", "count": 2, "turns": 3 },
        { "turn": 2, "order": "buy", "initiative": "water_supplies" },
        { "turn": 4, "order": "deploy", "party": "International", "zone": "Charlie" },
        { "turn": 6, "order": "deploy", "party": "International", "zone": "Golf" },
        { "turn": 8, "order": "deploy", "party": "National", "zone": "Delta" },
        { "turn": 9, "order": "move", "from": "Charlie", "zone": "Echo" },
        { "turn": 14, "order": "deploy", "party": "International", "zone": "Kilo" },
        { "turn": 16, "order": "grant", "party": "International", "count": 2, "turns": 3 },
        { "turn": 20, "order": "deploy", "party": "International", "zone": "Lima" },
        { "turn": 22, "order": "deploy", "party": "National", "zone": "Hotel" })";
    const auto decide = [&](int turn, const std::string& decision) {
        orders += R"(, { "turn": )" + std::to_string(turn) + R"(, "order": "decide", "decision": ")" + decision
            + R"(", "option": 0 })";
    };
    constexpr int kTurns = 400;
    for (int turn = 1; turn < kTurns; ++turn) {
        decide(turn, "taliban_contact");
        for (int round = 1; round <= 5; ++round)
            decide(turn, "taliban_peace_issue_" + std::to_string(round));
        decide(turn, "taliban_peace_final");
    }
    std::ofstream(file, std::ios::binary) << orders << "] }";
    const SimRun run = RunSim("--map FLOODPLAINS --seed 1 --difficulty casual --turns " + std::to_string(kTurns)
        + " --orders " + file.string());
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const nlohmann::json summary = nlohmann::json::parse(LastLine(run.output));
    const nlohmann::json& decisions = summary.at("decisions");
    EXPECT_EQ(decisions.at("taliban_contact").at("chosen"), nlohmann::json::parse(R"({ "explore_peace": 1 })"));
    for (int round = 1; round <= 5; ++round) {
        const std::string ident = "taliban_peace_issue_" + std::to_string(round);
        EXPECT_EQ(decisions.at(ident).at("engaged"), 1) << ident;
        EXPECT_EQ(decisions.at(ident).at("auto_decided"), 0) << ident;
    }
    EXPECT_EQ(decisions.at("taliban_peace_final").at("chosen"), nlohmann::json::parse(R"({ "agree deal": 1 })"));
    EXPECT_EQ(summary.at("events").at("peace_done"), 1) << "the signed deal is announced";

    const size_t signed_at = run.output.find("Info: Executing option 'Agree peace deal'");
    ASSERT_NE(signed_at, std::string::npos);
    std::istringstream after(run.output.substr(signed_at));
    for (std::string line; std::getline(after, line);)
        EXPECT_FALSE(
            line.find("Option Tracking: option") != std::string::npos && line.find(" shown ") != std::string::npos)
            << "no card is shown after the deal: " << line;
}

TEST(KorvunSimDecisions, APeaceDealNobodyAnswersLapsesAtItsDeadlineAndTheRegionLeftAloneIsLost)
{
    // Left alone, this region's talks open and reach a deal (its cards decide themselves); the deal offered
    // lapses at its deadline, so the card decides among reopening the talks, and the region falls.
    const SimRun run = RunSim("--map BADGHIS --difficulty casual --seed 1 --turns 1500");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const nlohmann::json summary = nlohmann::json::parse(LastLine(run.output));
    const nlohmann::json& deal = summary.at("decisions").at("taliban_peace_final");
    EXPECT_GE(deal.at("auto_decided").get<int>(), 1) << deal;
    EXPECT_EQ(deal.at("chosen").value("agree deal", 0), 0) << deal;
    EXPECT_EQ(summary.at("result"), "lost");
}

/// The opium map's cards in a headless game: they stay off every other map, and on the opium map they wait for
/// the fields to produce (the first field grows around turn 170 and the cards keep 150 turns apart from the
/// start), so by turn 240 the seeded game has met one and left it to its deadline.
TEST(KorvunSimDecisions, TheOpiumMapEngagesItsOwnCardsOnceItsFieldsProduce)
{
    const SimRun opium = RunSim("--map OPIUM --seed 51 --turns 240");
    ASSERT_EQ(opium.exit_code, 0) << opium.output;
    const nlohmann::json decisions = nlohmann::json::parse(LastLine(opium.output)).at("decisions");
    int engaged = 0;
    for (const auto& [ident, counts] : decisions.items())
        if (ident.rfind("opium_", 0) == 0) engaged += counts.at("engaged").get<int>();
    EXPECT_GE(engaged, 1) << decisions;
    EXPECT_EQ(decisions.at("opium_addiction_rising").at("auto_decided"), 1) << "unanswered, decided at its deadline";
    EXPECT_NE(opium.output.find("outcome from decision 'opium_addiction_rising'"), std::string::npos);

    const SimRun plains = RunSim("--map FLOODPLAINS --seed 4 --turns 200");
    ASSERT_EQ(plains.exit_code, 0) << plains.output;
    const nlohmann::json plainsDecisions = nlohmann::json::parse(LastLine(plains.output)).at("decisions");
    for (const auto& [ident, counts] : plainsDecisions.items())
        EXPECT_NE(ident.rfind("opium_", 0), 0u) << ident << " is no card of this map";
}

} // namespace
} // namespace korvun::sim::test
