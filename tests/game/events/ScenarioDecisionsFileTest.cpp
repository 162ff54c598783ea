/*
 * Writes a JSON file of scripted decisions into a temporary folder, loads it and checks what
 * becomes of it: which decisions are kept, how their snippets turn into a card with options, and
 * which files are refused. DecisionFromJson is given a path directly, while LoadScenarioDecisions
 * goes through the scenario's folder, file name and checksum. The tests clear the registered list
 * when building a rig, so the decisions they see come from the file.
 */
#include "game/events/BaseGameDecisions.h"

#include "tests/game/events/DecisionRig.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include "customscenarios/Scenario.h"
#include "customscenarios/ScenarioChecksum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

using com::korvunworks::foundation::Scenario;
using com::korvunworks::foundation::ScenarioChecksum;
using com::korvunworks::foundation::ScenarioChecksumKey;
using Card = BaseGameDecisions::EngagedDecision;

/// A field hospital offered in Bravo, a region-wide fair whose texts draw random numbers, a decision whose
/// condition never ends, one without options (which stops the reading) and one after it.
const char* const kDecisionsFile = R"json({ "version": 1, "decisions": [
  { "name": "field_hospital", "local": "return zone.ident == 'Bravo'", "maxfire": -1,
    "recent_event_and_dec_counter": 0, "deadline": 4, "icon": "city",
    "title": "DecisionTitle('Clinic in {zone}') return true",
    "description": "DecisionDescription('Doctors offer help.') return true",
    "options": [
      { "title": "OptionTitle('Accept') return true", "description": "Flavour('Costs {0}', 5) return true",
        "outcome": "global.dollar_currency = global.dollar_currency - 5 ResultGood('Clinic opened', 'Fine.') return true" },
      { "title": "", "description": "", "outcome": "" },
      { "title": "OptionTitle('Decline') return true", "description": " ",
        "outcome": "ResultBad('Clinic closed', 'Pity.') return true" } ] },
  { "name": "town_fair", "global": "return true", "local": "  ", "maxfire": 1, "recent_event_and_dec_counter": 0,
    "title": "local r = random(2, 1, 1000) DecisionTitle('Fair ' .. r[1] .. '-' .. r[2]) return true",
    "description": "DecisionDescription('A fair.') return true",
    "options": [ { "title": "local r = random(2, 1, 1000) OptionTitle('Fair ' .. r[1] .. '-' .. r[2]) return true",
                   "outcome": "ResultNeutral('Fair held', 'Music.') return true" } ] },
  { "name": "endless_debate", "global": "while true do end", "recent_event_and_dec_counter": 0,
    "title": "return true", "description": "return true", "options": [ { "title": "return true" } ] },
  { "name": "empty_offer", "global": "return true", "title": "return true", "description": "return true",
    "options": [] },
  { "name": "after_the_empty_one", "global": "return true", "title": "return true", "description": "return true",
    "options": [ { "title": "return true" } ] } ] })json";

// Gives each test its own folder holding the decisions file, and a scenario that names it with a
// matching checksum. A test that wants a refusal changes the scenario afterwards.
class ScenarioDecisionsFile : public testing::Test {
protected:
    ScenarioDecisionsFile()
    {
        // Binary mode keeps the bytes equal to the constant that is hashed below; translated line
        // ends would break the match. The temporary stream is closed at the end of the statement,
        // so the text is on disk before a test reads it.
        std::ofstream(folder.Path() / "decisions.json", std::ios::binary) << kDecisionsFile;
        scenario.path = folder.Path().string();
        scenario.meta.title = "Field Clinics";
        scenario.decisions.filename = "decisions.json";
        scenario.decisions.hash = ScenarioChecksum(kDecisionsFile, ScenarioChecksumKey());
    }
    std::string File() const { return (folder.Path() / "decisions.json").string(); }
    // Compares just the beginning of a line, so a test can leave out the detail that follows the
    // file or snippet name.
    bool AnErrorStartsWith(const std::string& start) const
    {
        const std::vector<std::string> errors = log.At("Error");
        return std::any_of(
            errors.begin(), errors.end(), [&](const std::string& line) { return line.starts_with(start); });
    }

    // Members are built in this order: the capture is running before the folder is made, and the
    // folder exists when the constructor's body writes into it.
    test_support::LogCapture log;
    test_support::TempFolder folder { "scenario-decisions" };
    Scenario scenario;
};

TEST_F(ScenarioDecisionsFile, ADecisionWithoutOptionsStopsTheReadingAndTheOnesBeforeItStay)
{
    DecisionRig rig([](TestDecisions& d) { d.registered.clear(); });
    // False does not mean that nothing was loaded. Reading ends at empty_offer, the three
    // decisions before it stay, and after_the_empty_one is not reached.
    EXPECT_EQ(rig.decisions->DecisionFromJson(File()), false);
    std::vector<std::string> idents;
    for (const auto& decision : rig.decisions->decisions)
        idents.push_back(decision->ident);
    EXPECT_EQ(idents, (std::vector<std::string> { "field_hospital", "town_fair", "endless_debate" }));
    EXPECT_TRUE(test_support::HasText(log.Lines(), "Warning", "Decision empty_offer had no options, skipping"));
    const BaseGameDecisions::Decision& hospital = rig.Decision("field_hospital");
    EXPECT_TRUE(hospital.hasLocal);
    EXPECT_FALSE(hospital.hasGlobal);
    EXPECT_EQ(hospital.meta->deadline, 4);
    // The file gives no token for this decision, so this is the value filled in for a missing one.
    EXPECT_EQ(hospital.meta->token, "default");
    EXPECT_FALSE(rig.Decision("town_fair").hasLocal) << "a blank snippet is no condition";
}

TEST_F(ScenarioDecisionsFile, AScriptDecisionIsEngagedPresentedAndCarriedOutThroughItsSnippets)
{
    DecisionRig rig([](TestDecisions& d) { d.registered.clear(); });
    rig.decisions->LoadScenarioDecisions(scenario);
    // A maxfire of 0 keeps the fair from being offered. With endless_debate unable to finish its
    // condition, the hospital is the one card left.
    rig.decisions->Find("town_fair")->meta->maxfire = 0;
    rig.Turn(1);
    // Has to be an ASSERT, since front() on an empty list is undefined.
    ASSERT_EQ(rig.decisions->engaged.size(), 1u);
    Card& card = *rig.decisions->engaged.front();
    // The {zone} placeholder is filled with the zone's display name, not with the ident 'Bravo'
    // that the condition compares.
    const std::string bravo = rig.Zone("Bravo").local().real_zone_name;
    EXPECT_EQ(card.zone, &rig.Zone("Bravo"));
    EXPECT_EQ(card.title, "Clinic in " + bravo);
    EXPECT_EQ(card.description, "Doctors offer help.");
    EXPECT_EQ(card.image, "city");
    ASSERT_EQ(card.options.size(), 2u) << "an option whose snippets are all blank is left out";
    EXPECT_EQ(card.options[0]->title, "Accept");
    // The {0} in the snippet's text is replaced by the first argument after it, here 5.
    EXPECT_EQ(card.options[0]->flavours, (std::vector<std::string> { "Costs 5" }));
    EXPECT_EQ(card.options[0]->ident, "OptionTitle('Accept') return true") << "its title snippet is its ident";
    // Read before the choice is made, because the outcome snippet takes 5 from whatever the
    // fixture started with.
    const float money = rig.tokens.fixture.Region().dollar_currency;
    rig.decisions->MakeDecision(card, *card.options[0]);
    EXPECT_FLOAT_EQ(rig.tokens.fixture.Region().dollar_currency, money - 5.0f);
    // The headline joins the card's title and the outcome's title with a dash.
    EXPECT_EQ(
        rig.news, (std::vector<std::pair<std::string, int32_t>> { { "Clinic in " + bravo + " - Clinic opened", 2 } }));
    // Choices are counted under the option's ident. The options in the file have none, so editing
    // a title snippet also changes the key.
    EXPECT_EQ(rig.Decision("field_hospital").optionsChosen["OptionTitle('Accept') return true"], 1);
    // The endless condition ran in the same turn and was cut off without keeping the hospital from
    // being offered.
    EXPECT_TRUE(AnErrorStartsWith("Lua runtime exception thrown: decisions.json: endless_debate.global"))
        << "the endless condition is stopped, naming its file";
}

TEST_F(ScenarioDecisionsFile, RandomNumbersStayTheSameForTheTextsOfOneCard)
{
    DecisionRig rig([](TestDecisions& d) { d.registered.clear(); });
    rig.decisions->LoadScenarioDecisions(scenario);
    // Takes the hospital out of the running, so the fair is the single card that OnlyCard can
    // return.
    rig.decisions->Find("field_hospital")->meta->maxfire = 0;
    rig.Turn(1);
    Card& card = rig.OnlyCard();
    ASSERT_EQ(card.decision->ident, "town_fair");
    EXPECT_TRUE(card.title.starts_with("Fair ")) << card.title;
    // Both title snippets draw two numbers from 1 to 1000 and build the same text. Independent
    // draws would agree about once in a million, so equality shows that the card's numbers are
    // shared.
    EXPECT_EQ(card.options.at(0)->title, card.title);
    // The card is held by reference across this turn, so it has to stay engaged for the next check
    // to be valid.
    rig.Turn(2);
    EXPECT_EQ(card.options.at(0)->title, card.title) << "and when the card's texts are rebuilt";
}

TEST_F(ScenarioDecisionsFile, AFileIsReadOnlyWhenItsChecksumMatchesAndItStaysInItsFolder)
{
    struct Case {
        const char* name;
        std::string filename;
        std::string hash;
        std::string refusal; ///< Empty: read.
    };
    // The row that leads out of the folder also uses this correct checksum, so its refusal must
    // come from the name and not from the hash.
    const std::string good = ScenarioChecksum(kDecisionsFile, ScenarioChecksumKey());
    const Case cases[] = {
        { "a matching checksum", "decisions.json", good, "" },
        { "no file named", "  ", good, "" },
        { "a checksum of other text", "decisions.json", ScenarioChecksum("{}", ScenarioChecksumKey()),
            "Checksum does not match, ignoring file: Field Clinics (" + (folder.Path() / "decisions.json").string()
                + ")" },
        { "a name leading out of the folder", "../decisions.json", good,
            "The scenario's decisions file '../decisions.json' is not read: its name leads outside the scenario "
            "folder." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A capture for this row alone, because the errors are compared as a complete list further
        // down.
        test_support::LogCapture lines;
        DecisionRig rig([](TestDecisions& d) { d.registered.clear(); });
        scenario.decisions.filename = c.filename;
        scenario.decisions.hash = c.hash;
        rig.decisions->LoadScenarioDecisions(scenario);
        // The blank name stands for a scenario without a decisions file: it loads nothing, where
        // the named file gives the three decisions that precede empty_offer.
        const bool named = !c.filename.starts_with(" ");
        if (c.refusal.empty()) {
            EXPECT_EQ(rig.decisions->decisions.size(), named ? 3u : 0u);
            continue;
        }
        EXPECT_TRUE(rig.decisions->decisions.empty());
        // Exact equality also rules out a second error line beside the expected refusal.
        EXPECT_EQ(lines.At("Error"), (std::vector<std::string> { c.refusal }));
    }
}

TEST_F(ScenarioDecisionsFile, AFileThatIsNotAScriptFileIsRefusedNamingIt)
{
    const std::filesystem::path bad = folder.Path() / "bad.json";
    // This is valid JSON whose name is a number, so the refusal concerns the shape of the content
    // and not its syntax.
    std::ofstream(bad, std::ios::binary) << R"({ "decisions": [ { "name": 5 } ] })";
    DecisionRig rig([](TestDecisions& d) { d.registered.clear(); });
    EXPECT_EQ(rig.decisions->DecisionFromJson(bad.string()), false);
    // A missing file gives the same false as a malformed one; the two are told apart by the logged
    // errors below.
    EXPECT_EQ(rig.decisions->DecisionFromJson((folder.Path() / "missing.json").string()), false);
    EXPECT_TRUE(rig.decisions->decisions.empty());
    EXPECT_TRUE(AnErrorStartsWith("The script file '" + bad.string() + "' is not a script file: "));
    EXPECT_TRUE(
        AnErrorStartsWith("The script file '" + (folder.Path() / "missing.json").string() + "' cannot be read: "));
}

} // namespace
} // namespace korvun::game::test
