/*
 * Saves the decisions of a played game and reads them into another rig, checking what comes back,
 * what older formats lose and how damaged data is refused. PlayedAndSaved plays a fixed history,
 * lets a hook change it and returns a SavedDecisions, whose Into loads the same data into as many
 * rigs as a test needs. The receiving rigs differ on purpose in their cards or registered
 * decisions, so a value that matches must have come from the file. Saving and loading go through
 * the same Serialize, told apart by its phase.
 */
#include "game/events/BaseGameDecisions.h"

#include "tests/game/events/DecisionRig.h"
#include "tests/support/LogCapture.h"

#include "game/world/GlobalState.h"

#include "foundation/data/BinaryStream.h"
#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace korvun::game::test {
namespace {

using korvun::engine::LoadContext;
using korvun::engine::Phase;
using korvun::engine::SaveContext;
using korvun::engine::SerializationVersion;
using Card = BaseGameDecisions::EngagedDecision;

/// The decision chapter of a game, written at a format version.
struct SavedDecisions {
    // Writes at once, so the object is a snapshot: later changes to the decisions do not reach it.
    explicit SavedDecisions(
        BaseGameDecisions& decisions, SerializationVersion version = korvun::engine::CurrentSerializationVersion)
        : save(version, false)
    {
        decisions.Serialize(save, Phase::Saving);
    }
    /// Reads the chapter into another game's decisions.
    void Into(BaseGameDecisions& decisions) const
    {
        // A new load context for each call starts from the beginning, which lets one save be read
        // into several games.
        LoadContext load(save);
        decisions.Serialize(load, Phase::Loading);
    }
    std::vector<uint8_t> Bytes() const { return save.ToFileBytes(); }

    SaveContext save;
};

/// A game with the camp's card open in Bravo since turn 3, decided twice before, and the group "narrative"
/// decided at turn 20; then saved at turn 6.
std::optional<SavedDecisions> PlayedAndSaved(
    SerializationVersion version, const std::function<void(DecisionRig&)>& more = {})
{
    // With the press visit not allowed, the camp's card is the one card open, as OnlyCard expects.
    DecisionRig rig([](TestDecisions& d) { d.pressAllowed = false; });
    // Builds at turn 1 and refuses at turn 2, so each option is chosen once and the last refusal
    // dates from turn 2. The card of turn 3 is left open.
    for (int32_t turn : { 1, 2 }) {
        rig.Turn(turn);
        Simulator::SetGameturn(turn);
        rig.decisions->MakeDecision(rig.OnlyCard(), rig.Option(rig.OnlyCard(), turn == 1 ? "build" : "refuse"));
    }
    rig.Turn(3);
    rig.decisions->MutexReset("narrative");
    // Turn 20 lies past the turn of saving, so it cannot be mistaken for a date the play itself
    // produced.
    rig.decisions->mutex_last_fired.SetItem("narrative", 20);
    // Set once the third card is open, since it stops new cards from coming.
    rig.decisions->blockDecisions = true;
    rig.decisions->extraSaved = 41;
    // The hook runs after the fixed history and before the save, so it can override any of it.
    // Anything it wants to keep must be copied out, as the rig ends with this function.
    if (more) more(rig);
    Simulator::SetGameturn(6);
    return std::optional<SavedDecisions>(std::in_place, *rig.decisions, version);
}

// Loads over a game that has its own card, marker and pause, to show that loading replaces them
// instead of adding to them.
TEST(DecisionState, OpenCardsAndCountsComeBackFromASave)
{
    int32_t seed = -1;
    const std::optional<SavedDecisions> saved = PlayedAndSaved(
        korvun::engine::CurrentSerializationVersion, [&](DecisionRig& game) { seed = game.OnlyCard().persistentSeed; });
    // The game it is read into has a card of its own open in Charlie, holding the pause.
    DecisionRig rig([](TestDecisions& d) {
        // Differs from the saved 41, so the final check proves that the value was read.
        d.extraSaved = 0;
        d.campZones = { "Charlie" };
    });
    // The card opens in Charlie at turn 1 and by turn 7 holds the pause, which the load then has
    // to release.
    rig.Turn(1);
    rig.Turn(7);
    // Kept just to look the marker up after the load; it must not be dereferenced then, as the
    // token may be gone.
    Token* ownMarker = rig.OnlyCard().token.Get();
    ASSERT_TRUE(rig.OnlyCard().retainedPause);
    std::vector<std::string> engaged;
    std::vector<std::tuple<std::string, const ZoneController*, int32_t>> restored;
    // Connected after the rig's own card has opened, so the list starts empty and anything in it
    // comes from the load.
    const eng::Connection engagedListener = rig.World().events.decisionEngaged.Connect(
        [&](const korvun::game::EngagedDecision& view) { engaged.push_back(view.ident); });
    const eng::Connection restoredListener
        = rig.World().events.decisionRestored.Connect([&](const korvun::game::EngagedDecision& view) {
              restored.emplace_back(view.ident, view.zone, view.engagedtime);
          });
    saved->Into(*rig.decisions);
    EXPECT_TRUE(engaged.empty()) << "a restored card is not a new one";
    const std::vector<std::tuple<std::string, const ZoneController*, int32_t>> expected { { "refugee_camp",
        &rig.Zone("Bravo"), 3 } };
    EXPECT_EQ(restored, expected) << "what the card shows over its zone hears of it";
    EXPECT_FALSE(rig.tokens.Listed(ownMarker));
    // Replacing the card that held the pause has to release it, or the game would stay paused for
    // a card that no longer exists.
    EXPECT_TRUE(GlobalState::ForcedPause().Available());
    Card& card = rig.OnlyCard();
    EXPECT_EQ(card.decision->ident, "refugee_camp");
    EXPECT_EQ(card.zone, &rig.Zone("Bravo"));
    EXPECT_EQ(card.engagedtime, 3);
    EXPECT_NE(card.token.Get(), nullptr) << "a new marker";
    const BaseGameDecisions::Decision& camp = rig.Decision("refugee_camp");
    // The saved counts hold the restored card already: restoring it presents it anew and counts nothing again.
    EXPECT_EQ(camp.numfired, 3) << "three engaged, the restored card among them";
    EXPECT_EQ(camp.numchosen, 2);
    EXPECT_EQ(camp.optionsChosen["build"], 1);
    EXPECT_EQ(camp.optionsChosen["refuse"], 1);
    EXPECT_EQ(camp.lastChosen["refuse"], 2);
    // Shown once on each of the three cards, though built just once.
    EXPECT_EQ(camp.optionsShown["build"], 3);
    EXPECT_EQ(camp.last_decision_made, 2);
    EXPECT_EQ(card.persistentSeed, seed) << "the card keeps its seed";
    EXPECT_EQ(rig.decisions->numDecisionsMade, 2);
    EXPECT_EQ(rig.decisions->mutex_last_fired["narrative"], 20);
    EXPECT_TRUE(rig.decisions->blockDecisions) << "a game whose decisions stopped stays without new cards";
    EXPECT_EQ(rig.decisions->extraSaved, 41) << "the decision's own save hook read back what it wrote";
}

// The hook settles the third card, leaving none to be presented anew, so anything lost or altered
// by loading shows up as a difference in the bytes.
TEST(DecisionState, AGameWithoutOpenCardsSavesAgainByteForByte)
{
    const std::optional<SavedDecisions> saved = PlayedAndSaved(korvun::engine::CurrentSerializationVersion,
        [](DecisionRig& rig) { rig.decisions->MakeDecision(rig.OnlyCard(), rig.Option(rig.OnlyCard(), "lobby")); });
    DecisionRig rig;
    saved->Into(*rig.decisions);
    EXPECT_TRUE(rig.decisions->engaged.empty());
    // The same turn as at the first save, so that the clock cannot cause a difference.
    Simulator::SetGameturn(6);
    EXPECT_EQ(SavedDecisions(*rig.decisions).Bytes(), saved->Bytes());
}

// The three versions form steps. V42_LANTERN holds everything checked here, V41_ORCHARD lacks the
// seed and the extra counts, and V2 also lacks the number of decisions made and the group dates,
// which then read as zero.
TEST(DecisionState, OlderFilesLackTheSeedsTheExtraCountsOrTheGroups)
{
    struct Case {
        SerializationVersion version;
        bool seedKept;
        int32_t made;
        int32_t narrative;
    };
    const Case cases[] = {
        { SerializationVersion::V42_LANTERN, true, 2, 20 },
        { SerializationVersion::V41_ORCHARD, false, 2, 20 },
        { SerializationVersion::V2, false, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int32_t>(c.version));
        const std::optional<SavedDecisions> saved = PlayedAndSaved(c.version, [](DecisionRig& rig) {
            rig.Decision("refugee_camp").numValidCheckFails = 5;
            rig.OnlyCard().persistentSeed = 1500; // out of a fresh draw's range
            rig.Decision("refugee_camp").cachedSeed = 1500;
        });
        DecisionRig rig;
        saved->Into(*rig.decisions);
        Card& card = rig.OnlyCard();
        if (c.seedKept) {
            EXPECT_EQ(card.persistentSeed, 1500);
            EXPECT_EQ(card.decision->numValidCheckFails, 5);
        } else {
            // A file without seeds makes the card draw a new one from 0 to 999, which can never
            // equal the saved 1500.
            EXPECT_GE(card.persistentSeed, 0);
            EXPECT_LT(card.persistentSeed, 1000);
            EXPECT_EQ(card.decision->numValidCheckFails, 0);
            // One for the restored card, where the saved game had counted three.
            EXPECT_EQ(card.decision->optionsShown["build"], 1) << "counts the file does not hold start afresh";
        }
        EXPECT_EQ(rig.decisions->numDecisionsMade, c.made);
        EXPECT_EQ(rig.decisions->mutex_last_fired["narrative"], c.narrative);
    }
}

// Entries are matched by ident, not by position. An entry with no registered decision must still
// be read to its end, or the ones after it would be read from the wrong place.
TEST(DecisionState, SavedDecisionsFindTheirPlaceAmongTheRegisteredOnes)
{
    test_support::LogCapture log;
    // Saved with the convoy released (active) and the press visit registered; read where the convoy still
    // waits and the press visit and the airlift are gone.
    const std::optional<SavedDecisions> saved
        = PlayedAndSaved(korvun::engine::CurrentSerializationVersion, [](DecisionRig& rig) {
              rig.decisions->Trigger("convoy_arrived", nullptr);
              // Gives the entry that will be unknown on loading some content of its own to be read
              // past.
              rig.Decision("press_visit").numfired = 3;
              rig.Decision("supply_convoy").numchosen = 1;
          });
    DecisionRig rig([](TestDecisions& d) { d.registered = { "supply_convoy", "refugee_camp", "radio_interview" }; });
    saved->Into(*rig.decisions);
    EXPECT_EQ(rig.Decision("supply_convoy").numchosen, 1) << "hoisted to the active ones";
    // The convoy was active when saved, so it moves out of the waiting list and must not remain in
    // both.
    EXPECT_TRUE(rig.decisions->decisionsPendingTrigger.empty());
    EXPECT_EQ(rig.Decision("refugee_camp").numchosen, 2) << "read in its place after the unknown entries";
    EXPECT_EQ(rig.OnlyCard().decision->ident, "refugee_camp");
    EXPECT_TRUE(
        test_support::HasText(log.Lines(), "Info", "Hoisting pending decision 'supply_convoy' to non-pending."));
    EXPECT_TRUE(test_support::HasText(
        log.Lines(), "Warning", "Could not deserialize gameDecision 'press_visit', it does not exist."));
}

TEST(DecisionState, CardsOfDecisionsKeptOutOfSavesOrGoneAreHandledOnLoading)
{
    test_support::LogCapture log;
    // Forcing opens the card even though new decisions are blocked by now, so the save holds two
    // cards: the camp's in Bravo and the airlift's in Alpha.
    const std::optional<SavedDecisions> saved = PlayedAndSaved(korvun::engine::CurrentSerializationVersion,
        [](DecisionRig& rig) { rig.decisions->ForceDecision("emergency_airlift", &rig.Zone("Alpha"), nullptr, {}); });
    {
        // The inner scope ends this game before the next rig is built.
        DecisionRig rig;
        saved->Into(*rig.decisions);
        EXPECT_EQ(rig.OnlyCard().decision->ident, "refugee_camp") << "the airlift's card is not restored";
        EXPECT_TRUE(test_support::HasText(log.Lines(), "Info",
            "Not loading decision 'emergency_airlift' in zone 'Alpha'. It's marked as do_not_serialize."));
    }
    // With the airlift not registered, nothing tells the loader that its card is to be left out,
    // so the card is kept and given to the first decision.
    DecisionRig rig([](TestDecisions& d) { d.registered = { "refugee_camp" }; });
    saved->Into(*rig.decisions);
    ASSERT_EQ(rig.decisions->engaged.size(), 2u);
    EXPECT_EQ(rig.decisions->engaged[1]->decision->ident, "refugee_camp")
        << "a card of a decision gone goes to the first";
    // The card keeps its saved zone even though its decision was replaced.
    EXPECT_EQ(rig.decisions->engaged[1]->zone, &rig.Zone("Alpha"));
    EXPECT_TRUE(test_support::HasText(
        log.Lines(), "Error", "Cannot find decision ident 'emergency_airlift'. Using arbitrairy decision instead."));
}

// Writes the head of the chapter by hand with one bad count at a time, and expects a format error
// that names the cause.
TEST(DecisionState, ADamagedChapterIsRefusedWithItsCause)
{
    struct Case {
        const char* name;
        int32_t active;
        int32_t pending;
        int32_t cards;
        const char* cause;
    };
    const Case cases[] = {
        { "a negative count of decisions", -1, 0, 0, "holds -1 active decisions" },
        { "a negative count of waiting ones", 0, -5, 0, "holds -5 pending decisions" },
        { "counts past the file's end", 2147483647, 1, 0, "Unexpected end of data" },
        { "a negative count of cards", 0, 0, -2, "holds -2 open cards" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveContext save(korvun::engine::CurrentSerializationVersion, false);
        save.Chapter("GameDecisions");
        // The order of the calls below is the file's layout and has to follow what Serialize
        // reads.
        int32_t active = c.active, pending = c.pending, made = 0, groups = 0, cards = c.cards;
        bool blocked = false;
        save.Serialize(active).Serialize(pending).Serialize(blocked).Serialize(made).Serialize(groups);
        // The other cases must fail before the cards are reached, so their data ends here. For the
        // huge count this early end is the very fault reported.
        if (c.active == 0 && c.pending == 0) save.Serialize(cards);
        DecisionRig rig;
        LoadContext load(save);
        try {
            rig.decisions->Serialize(load, Phase::Loading);
            // Reached when the load wrongly succeeds; without it, a missing exception would pass
            // unnoticed.
            ADD_FAILURE() << "read";
        } catch (const korvun::engine::DataFormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.cause), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace korvun::game::test
