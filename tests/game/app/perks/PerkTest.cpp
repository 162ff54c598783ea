/*
 * Checks how perks are read from the sheet, applied to a game and saved. Perks come from the
 * packaged sheet through Ident or from a one-row text sheet through FromRow; Setup or
 * ApplyWhileInGame then acts on a TestPerkWorld, whose fields the tests read back. The save tests
 * write a perk list into a SaveContext and load it again through a LoadContext made from it. The
 * sheet's perks are shared by all tests, while the fixture's base class resets the application's
 * state around each one.
 */
#include "game/app/perks/Perk.h"
#include "game/app/perks/PerkSystem.h"
#include "game/app/settings/CloudSettings.h"
#include "game/app/settings/NativeCloud.h"
#include "game/app/tables/Staff.h"
#include "tests/game/app/perks/PerkTestWorld.h"

#include "customscenarios/Scenario.h"
#include "eng/io/Folders.h"
#include "eng/res/Resources.h"
#include "foundation/data/CSVContainer.h"
#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include "tests/game/app/ScopedAppState.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <string>

namespace korvun::game {
namespace {

using korvun::engine::CSVContainer;
using korvun::engine::Phase;
using korvun::engine::SerializationVersion;
using test::TestPerkWorld;
using Attachment = IPerkWorld::AttachmentType;

/// The game's own perk table, read from the packaged sheet once for the whole program.
class PerkTest : public test::AppStateTest {
protected:
    // Runs once, before the first fixture object exists. The data folder has to be set before
    // Perk::All() is called, since that call needs the sheet. If the sheet gives no perks, the
    // suite fails here rather than in each test.
    static void SetUpTestSuite()
    {
        eng::SetPackagedDataFolder(std::filesystem::path(VESKO_SOURCE_DIR) / "data");
        eng::Resources::Reset();
        ASSERT_FALSE(Perk::All().empty());
    }

    /// One perk read from a sheet row of the packaged sheet's columns.
    static std::unique_ptr<Perk> FromRow(const std::string& header, const std::string& row)
    {
        // Columns that the header leaves out do not exist in this sheet. Only the first perk is
        // handed on, so the row has to give at least one.
        CSVContainer csv(header + "\n" + row + "\n", "test perks", true, 0);
        auto table = Perk::LoadTable(csv);
        return std::move(table.front());
    }
};

// Gives the table's own perk and not a copy, which lets tests compare addresses such as
// &Ident(41). The ident must be one the packaged sheet holds, because the pointer is dereferenced
// after the check.
const Perk& Ident(int32_t ident)
{
    const Perk* perk = nullptr;
    EXPECT_TRUE(Perk::FindByIdent(ident).TryGet(perk)) << ident;
    return *perk;
}

TEST_F(PerkTest, SheetHasEveryKindAndTheNamedPerks)
{
    std::map<PerkType, int> byType;
    std::set<int32_t> idents;
    for (const Perk* perk : Perk::All()) {
        ++byType[perk->perktype];
        EXPECT_TRUE(idents.insert(perk->ident).second) << "ident used twice: " << perk->ident;
        EXPECT_GE(perk->ident, 0);
        EXPECT_FALSE(perk->title.empty());
        EXPECT_FALSE(perk->description.empty());
        EXPECT_FALSE(perk->tech_icon.empty());
        EXPECT_NE(perk->perktype, PerkType::NONE) << perk->title;
        EXPECT_GE(perk->odds, 0.0f);
        // Zero odds are allowed for disabled perks alone; an enabled one with zero odds would
        // hardly ever be drawn.
        if (!perk->disable) {
            EXPECT_GT(perk->odds, 0.0f) << perk->title;
        }
    }
    // Indexing the map creates a missing type with a count of 0, so a kind absent from the sheet
    // fails here too.
    for (PerkType type :
        { PerkType::REBEL, PerkType::PLAYER_MINOR, PerkType::PLAYER_MAJOR, PerkType::MAP_MINOR, PerkType::MAP_MAJOR })
        EXPECT_GE(byType[type], 8) << static_cast<int>(type);
    EXPECT_GE(Perk::All().size(), 60U);
    EXPECT_EQ(Ident(149).perktype, PerkType::REBEL);
    EXPECT_EQ(Ident(40).perktype, PerkType::PLAYER_MINOR);
    EXPECT_EQ(Ident(56).perktype, PerkType::PLAYER_MINOR);
    EXPECT_TRUE(Ident(40).disable);
    EXPECT_EQ(Ident(101).title, "Road Contractors");
    // The highest ident in the sheet is that of the rebel perk looked up above.
    EXPECT_EQ(Perk::ComputeMaxIdent(), 149);
    EXPECT_FALSE(Perk::FindByIdent(9999).HasValue());
    int concerns = 0;
    for (const Perk* perk : Perk::All())
        if (perk->family == "significantconcern") {
            ++concerns;
            EXPECT_EQ(perk->perktype, PerkType::MAP_MINOR);
            EXPECT_NE(perk->priority_type, IPerkWorld::ZoneActionPriorityType::None);
        }
    EXPECT_GE(concerns, 2);
}

// Each check stands for one way a cell is read: lists of enums, numbers or texts, a single enum, a
// flag, and ordinals that become staff records. A list cell that holds one entry still gives a
// list of one.
TEST_F(PerkTest, SheetRowsFillEveryKindOfColumn)
{
    const Perk& armour = Ident(29);
    EXPECT_EQ(armour.soldiers, (std::vector<Partisan> { Partisan::National }));
    EXPECT_EQ(armour.give_attachments, (std::vector<Attachment> { Attachment::Tank }));
    EXPECT_EQ(Ident(26).enable_aa, IPerkWorld::AbilityType::Airstrike);
    EXPECT_TRUE(Ident(26).coop_blocked);
    EXPECT_EQ(Ident(34).difficulty_block, (std::vector<int32_t> { 2, 3 }));
    EXPECT_EQ(Ident(6).multiply_key, (std::vector<std::string> { "intel_change_mod", "intel_decay_mod" }));
    // Values belong to keys by position: intel_change_mod gets 1.2 and intel_decay_mod gets 0.8.
    EXPECT_EQ(Ident(6).multiply_value, (std::vector<float> { 1.2f, 0.8f }));
    EXPECT_EQ(Ident(68).tech_category.size(), 3U);
    EXPECT_EQ(Ident(24).perk_block, (std::vector<std::string> { "40" }));
    ASSERT_EQ(Ident(3).staff_conflict_idents.size(), 1U);
    EXPECT_EQ(Ident(3).staff_conflict_idents[0]->name, "Private Donor");
    EXPECT_TRUE(Ident(3).tag == std::vector<std::string> { "money" });
}

TEST_F(PerkTest, BadCellsAndUnknownAdvisorsAreReportedAndSkipped)
{
    // The capture has to exist before the row is read, since the warnings come from reading and
    // not from using the perk.
    test_support::LogCapture log;
    // Three cells are bad: the type is no PerkType name, 48 is no staff ordinal and the odds are
    // not a number. The perk is still made, and its good cells keep their values.
    const auto perk = FromRow(R"("ident","title","perktype","enable_aa","staff_conflict_idents","odds")",
        R"("7","Odd","REBELLIOUS","Airstrike","3 48","x")");
    EXPECT_EQ(perk->ident, 7);
    EXPECT_EQ(perk->perktype, PerkType::NONE);
    EXPECT_EQ(perk->enable_aa, IPerkWorld::AbilityType::Airstrike);
    // From "3 48" the known ordinal 3 stays and 48 is dropped, so one bad entry does not cost the
    // whole list.
    ASSERT_EQ(perk->staff_conflict_idents.size(), 1U);
    EXPECT_EQ(perk->staff_conflict_idents[0]->ordinal, 3);
    EXPECT_TRUE(log.Contains("Warning", "Cannot find staff member with ordinal '48'"));
    EXPECT_EQ(log.CountContaining("Warning", "Couldn't parse enum 'PerkType' from value 'REBELLIOUS'"), 1);
    EXPECT_EQ(perk->bool_enable.size(), 0U); // a missing column gives an empty list
}

TEST_F(PerkTest, PrimaryPhaseAppliesEffectsInOrder)
{
    TestPerkWorld world;
    test_support::LogCapture log;
    // The key and value lists differ in length on purpose. One multiplier stands against two keys,
    // so starting_intel_zones is not multiplied; three increments stand against four keys, so
    // num_forts_start is not raised. The flag forts_kill_rebels is in both the enable and the
    // disable list to show which runs last.
    const auto perk = FromRow(
        R"("ident","title","perktype","bool_enable","bool_disable","multiply_key","multiply_value","increment_key","increment_value","tech_category","priority_type","give_attachments")",
        R"("900","Test","PLAYER_MAJOR","disable_corruption forts_kill_rebels","forts_kill_rebels","dollar_currency starting_intel_zones","2","dollar_currency starting_intel_zones coalition_deployment_time num_forts_start","1.5 2.9 -2.9","economy security","Water","RuralSpecialist Tank")");
    perk->Setup(world, LoadPhase::Primary);
    EXPECT_TRUE(world.simulation.disable_corruption);
    EXPECT_FALSE(world.simulation.forts_kill_rebels); // disable runs after enable
    // With the start value 28 this gives 57.5; adding first would give (28 + 1.5) * 2 = 59.
    EXPECT_FLOAT_EQ(world.simulation.dollar_currency, 28 * 2 + 1.5f); // multiplications run before increments
    EXPECT_EQ(world.simulation.starting_intel_zones, 8); // + 2.9 adds 2
    // The amount is cut towards zero before it is applied to a whole number: 210 - 2 = 208, while
    // cutting the sum 207.1 would give 207.
    EXPECT_EQ(world.simulation.coalition_deployment_time, 208); // - 2.9 subtracts 2
    EXPECT_EQ(world.simulation.num_forts_start, 0);
    EXPECT_TRUE(log.Contains(
        "Warning", "Perk 'Test' has multiply_key 'starting_intel_zones' but no multiply_value. Multiply is ignored."));
    EXPECT_TRUE(log.Contains(
        "Warning", "Perk 'Test' has increment_key 'num_forts_start' but no increment_value. Increment is ignored."));
    EXPECT_TRUE(log.Contains("Info", "Applying perk 'Test' during primary phase."));
    EXPECT_EQ(world.expensive_techs.size(), 2U);
    EXPECT_EQ(world.super_priority, IPerkWorld::ZoneActionPriorityType::Water);
    // This perk has no soldiers, so the attachments go to the world itself, in the order of the
    // cell.
    EXPECT_EQ(world.attachments, (std::vector<Attachment> { Attachment::RuralSpecialist, Attachment::Tank }));
    EXPECT_TRUE(world.trainees.empty());

    perk->Setup(world, LoadPhase::Finished); // other phases do nothing
    // A second run of the increment would have made this 10.
    EXPECT_EQ(world.simulation.starting_intel_zones, 8);
}

// When a perk brings soldiers, each of them gets the full attachment list and the world's own list
// stays empty. The trainees come in the order of the cell.
TEST_F(PerkTest, SoldiersCarryTheAttachmentsInsteadOfTheButtons)
{
    TestPerkWorld world;
    const auto perk = FromRow(R"("ident","title","soldiers","give_attachments")",
        R"("901","Escort","International National","UrbanSpecialist")");
    perk->Setup(world, LoadPhase::Primary);
    ASSERT_EQ(world.trainees.size(), 2U);
    EXPECT_EQ(world.trainees[0].party, Partisan::International);
    EXPECT_EQ(world.trainees[1].party, Partisan::National);
    EXPECT_EQ(world.trainees[1].attachments, (std::vector<Attachment> { Attachment::UrbanSpecialist }));
    EXPECT_TRUE(world.attachments.empty());
}

TEST_F(PerkTest, NamedFieldsWarnAndChangeNothingWhenMissingOrMistyped)
{
    TestPerkWorld world;
    test_support::LogCapture log;
    struct Case {
        const char* key;
        // Lambdas without captures convert to a plain function pointer, so three operations with
        // different value types fit into one table.
        bool (*apply)(IPerkWorld&, std::string_view);
        const char* warning;
    };
    const Case cases[] = {
        { "no_such_field", [](IPerkWorld& w, std::string_view k) { return Perk::Increment(w, k, 1); },
            "Variable with name 'no_such_field' does not exist on class 'WorldSimulation'" },
        { "region_label", [](IPerkWorld& w, std::string_view k) { return Perk::Multiply(w, k, 2); },
            "Variable with name 'region_label' does not have type float or int32 on class 'WorldSimulation'. It has "
            "type 'string' instead." },
        { "dollar_currency", [](IPerkWorld& w, std::string_view k) { return Perk::SetBool(w, k, true); },
            "Variable with name 'dollar_currency' does not have type bool on class 'WorldSimulation'. It has type "
            "'float' instead." },
    };
    // One log serves all cases, which works because each case expects a different text. The three
    // fail in different ways: no such field, a text where a number is needed, and a number where a
    // flag is needed.
    for (const Case& c : cases) {
        EXPECT_FALSE(c.apply(world, c.key)) << c.key;
        EXPECT_TRUE(log.Contains("Warning", c.warning)) << c.warning;
    }
    EXPECT_FLOAT_EQ(world.simulation.dollar_currency, 28);
    EXPECT_EQ(world.simulation.region_label, "test");

    world.simulation.starting_intel_zones = 5;
    EXPECT_TRUE(Perk::Multiply(world, "starting_intel_zones", 1.5f));
    // For a whole number the product is cut, not the factor: 5 * 1.5 = 7.5 becomes 7, whereas a
    // factor cut to 1 would leave 5.
    EXPECT_EQ(world.simulation.starting_intel_zones, 7);
}

TEST_F(PerkTest, UnknownSheetKeysWarnAndTheRestStillApplies)
{
    TestPerkWorld world;
    test_support::LogCapture log;
    // In both lists the first name is misspelled and the second is right, so stopping at the first
    // failure would show.
    const auto perk = FromRow(R"("ident","title","bool_enable","increment_key","increment_value")",
        R"("902","Typo","start_with_ful_intel disable_corruption","dollar_curency dollar_currency","5 5")");
    perk->Setup(world, LoadPhase::Primary);
    EXPECT_TRUE(
        log.Contains("Warning", "Variable with name 'start_with_ful_intel' does not exist on class 'WorldSimulation'"));
    EXPECT_TRUE(
        log.Contains("Warning", "Variable with name 'dollar_curency' does not exist on class 'WorldSimulation'"));
    EXPECT_TRUE(world.simulation.disable_corruption);
    // 28 + 5: the failed first key used up its own value, and the second key still got the one at
    // its position.
    EXPECT_FLOAT_EQ(world.simulation.dollar_currency, 33);
}

TEST_F(PerkTest, SecondaryPhaseUnlocksAbilitiesAndBuildsInitiativesForFree)
{
    TestPerkWorld world;
    // The test world knows just these two initiatives. The perk below also names unknown_tech,
    // which is not among them and must not keep schools_1 from being built.
    world.techs["schools_1"] = {};
    world.techs["highways_2"] = {};
    const auto perk
        = FromRow(R"("ident","title","enable_aa","pre_evolve")", R"("903","Aid","Drone","schools_1 unknown_tech")");
    perk->Setup(world, LoadPhase::Secondary);
    EXPECT_EQ(world.abilities, (std::vector<IPerkWorld::AbilityType> { IPerkWorld::AbilityType::Drone }));
    EXPECT_EQ(world.techs["schools_1"].applied, 1);
    EXPECT_FLOAT_EQ(world.techs["schools_1"].inflation, 0);
    EXPECT_FLOAT_EQ(world.techs["schools_1"].corruption, 0);

    // The random road perk draws among the road initiatives the card knows: here only one.
    Ident(101).Setup(world, LoadPhase::Secondary);
    EXPECT_EQ(world.techs["highways_2"].applied, 1);
    // A world without any road initiative leaves nothing to draw from; the call has to return all
    // the same.
    TestPerkWorld noRoads;
    Ident(101).Setup(noRoads, LoadPhase::Secondary);
}

TEST_F(PerkTest, GrantingDuringPlayHappensOnce)
{
    TestPerkWorld world;
    const Perk& funds = Ident(3);
    // The second call must find the perk already granted. The first raises the money from 28 to
    // 34, and another would make it 40.
    funds.ApplyWhileInGame(world);
    funds.ApplyWhileInGame(world);
    EXPECT_FLOAT_EQ(world.simulation.dollar_currency, 34);
    EXPECT_EQ(world.perkSystem.Count(), 1);
    // Perks granted during play are marked for saving, unlike those handed to the PerkSystem
    // constructor.
    EXPECT_EQ(world.perkSystem.RequireSaving().size(), 1U);

    const Perk& team = Ident(17);
    team.ApplyWhileInGame(world);
    EXPECT_EQ(world.attachmentsWhileInGame, (std::vector<bool> { true }));
}

TEST_F(PerkTest, GameSetupAppliesEveryPerkInBothPhases)
{
    TestPerkWorld world;
    // Replaces the world's perk system with one holding two perks, as if both were chosen before
    // the game began.
    world.perkSystem = PerkSystem({ &Ident(5), &Ident(28) });
    world.perkSystem.Setup(world, LoadPhase::Primary);
    // A phase between the two that matter, passed to show that it applies nothing.
    world.perkSystem.Setup(world, LoadPhase::SpawningPrimary);
    world.perkSystem.Setup(world, LoadPhase::Secondary);
    // Had a later phase applied the perk again, the number would lie above 9.
    EXPECT_EQ(world.simulation.starting_intel_zones, 9);
    EXPECT_TRUE(world.simulation.forts_kill_rebels);
    EXPECT_EQ(world.abilities, (std::vector<IPerkWorld::AbilityType> { IPerkWorld::AbilityType::Fort }));
}

TEST_F(PerkTest, PerkSystemSavesOnlyWhatWasGrantedDuringPlay)
{
    const Perk &a = Ident(1), &b = Ident(2), &c = Ident(43);
    PerkSystem saved({ &a, &b });
    // The flag marks the perk as granted during play; a and b came in through the constructor and
    // are not written.
    saved.Add(c, true);
    korvun::engine::SaveContext save(SerializationVersion::V47_SIMPLIFICATION, false);
    saved.Serialize(save, Phase::Saving);
    // A 4-byte count, then for the one saved perk a 1-byte custom flag and a 4-byte ident, 9 bytes
    // in all.
    EXPECT_EQ(save.BodyLength(), 4 + 1 + 4);

    korvun::engine::LoadContext load(save);
    // The loading side has to start with the same setup perks, since the save holds just c.
    // Loading appends to them, which puts c at index 2, and marks c for saving again.
    PerkSystem loaded({ &a, &b });
    loaded.Serialize(load, Phase::Loading);
    ASSERT_EQ(loaded.Count(), 3);
    EXPECT_EQ(&loaded.Item(2), &c);
    EXPECT_EQ(loaded.RequireSaving(), (std::vector<const Perk*> { &c }));
    EXPECT_TRUE(loaded.IsEnabled(c));

    loaded.Add(a, false); // a duplicate is appended; the enabled set is unchanged
    EXPECT_EQ(loaded.Count(), 4);
    EXPECT_TRUE(loaded.IsEnabled(a.ident));
}

TEST_F(PerkTest, PerkListRecordSkipsCustomAndUnknownEntries)
{
    com::korvunworks::foundation::Scenario scenario;
    com::korvunworks::foundation::PerkVariables flooded;
    flooded.perkType = com::korvunworks::foundation::sources::Perk::Type::Map;
    flooded.title = "Flooded";
    flooded.description = "Rivers";
    flooded.icon = "flood.png";
    scenario.overview.perks.push_back(flooded);
    const auto custom = Perk::CreateCustomPerk(scenario, 0);
    // The first custom perk takes the lowest int32, far from the sheet's idents, which are never
    // negative.
    EXPECT_EQ(custom->ident, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(custom->perktype, PerkType::MAP_MINOR);
    EXPECT_TRUE(custom->isCustom());
    EXPECT_EQ(custom->tech_icon, "flood.png"); // no such image file: the text stays

    // The list mixes a custom perk with a sheet perk; after loading, the sheet perk alone comes
    // back.
    std::vector<const Perk*> list { custom.get(), &Ident(41) };
    korvun::engine::SaveContext save(SerializationVersion::V47_SIMPLIFICATION, false);
    Perk::Serialize(save, Phase::Saving, list);
    // A 4-byte count plus 5 bytes for each of the two entries gives 14. The custom perk is written
    // as well, so it is the reading that skips it.
    EXPECT_EQ(save.BodyLength(), 4 + 2 * 5);
    korvun::engine::LoadContext load(save);
    std::vector<const Perk*> back;
    Perk::Serialize(load, Phase::Loading, back);
    EXPECT_EQ(back, (std::vector<const Perk*> { &Ident(41) }));

    // Before version 30 entries carry no custom flag; an unknown ident is dropped with a warning.
    test_support::LogCapture log;
    korvun::engine::SaveContext old(SerializationVersion::V29, false);
    // The first number is the count, so the entries are 9999, which the sheet does not know, and
    // 42.
    for (int32_t value : { 2, 9999, 42 })
        old.Write(value);
    korvun::engine::LoadContext oldLoad(old);
    // The list already holds a perk. Loading warns about that but keeps it and appends what it
    // reads, so the result is 1 and then 42.
    std::vector<const Perk*> oldBack { &Ident(1) };
    Perk::Serialize(oldLoad, Phase::Loading, oldBack);
    EXPECT_EQ(oldBack, (std::vector<const Perk*> { &Ident(1), &Ident(42) }));
    EXPECT_TRUE(log.Contains("Warning", "Could not deserialize perk with ident '9999', it's not found."));
    EXPECT_TRUE(log.Contains("Warning", "Could not properly deserialize perks, input list is not empty."));
}

TEST_F(PerkTest, DamagedPerkListIsRefused)
{
    korvun::engine::SaveContext save(SerializationVersion::V47_SIMPLIFICATION, false);
    // The body holds a count of a million and no entries after it.
    save.Write(int32_t { 1000000 });
    korvun::engine::LoadContext load(save);
    std::vector<const Perk*> back;
    // RunPass turns the failure inside the pass into a result that can be checked. The list has to
    // stay empty, with no half-read entries.
    const auto result = korvun::engine::Context::RunPass([&] { Perk::Serialize(load, Phase::Loading, back); });
    EXPECT_TRUE(result.HasError());
    EXPECT_TRUE(back.empty());
    load.SeekEOF();
}

TEST_F(PerkTest, GeneratedPerksAndTheLoggerLine)
{
    const auto surge = Perk::CreateInsurgentSurgePerk();
    // The highest int32, at the other end of the range from the custom perks, so neither kind can
    // meet a sheet ident.
    EXPECT_EQ(surge->ident, 2147483647);
    EXPECT_EQ(surge->perktype, PerkType::REBEL);
    EXPECT_EQ(surge->tech_icon, "PC/techicons/perk_insurgentSurge");
    EXPECT_TRUE(surge->IsMajor() == false);
    EXPECT_TRUE(Ident(26).IsMajor());

    // The system keeps plain pointers, so the surge perk has to outlive it.
    PerkSystem system({ surge.get() });
    EXPECT_TRUE(system.IsEnabled(*surge));
    EXPECT_FALSE(system.IsEnabled(Perk::InsurgentSurgeIdent - 1));
    std::vector<std::pair<std::string, std::string>> lines;
    system.OnLogger([&](const std::string& k, const std::string& v) { lines.emplace_back(k, v); }, false);
    ASSERT_EQ(lines.size(), 1U);
    // The key is the perk's index in the system as text; the value is its title followed by the
    // name of its type.
    EXPECT_EQ(lines[0].first, "0");
    EXPECT_EQ(lines[0].second, "Insurgent Assault REBEL");

    // Custom perks never stand for sheet perks, whatever their numbers.
    com::korvunworks::foundation::Scenario scenario;
    // Two entries are made so that the perk used has position 1. Asking for ident 1 below would
    // then succeed if a position were taken for an ident.
    scenario.overview.perks.resize(2);
    const auto custom = Perk::CreateCustomPerk(scenario, 1);
    PerkSystem onlyCustom({ custom.get() });
    EXPECT_FALSE(onlyCustom.IsEnabled(1));
    EXPECT_TRUE(onlyCustom.IsEnabled(*custom));
}

TEST_F(PerkTest, PlayedPerksForTheStatisticsScreen)
{
    // GetPlayedPerks is not handed this object, yet it finds the perks added through it below, so
    // the two meet in program-wide state. The fixture's base class resets that state, which is why
    // the first query finds nothing played.
    CloudSettings statistics;
    const std::vector<PerkType> mapTypes { PerkType::MAP_MAJOR, PerkType::MAP_MINOR };
    const std::vector<std::string> concern { "significantconcern" };
    // A perk that was not played still takes a slot, as null. The list therefore has one entry for
    // each enabled map perk, counted separately below, and the entries are checked before the
    // length.
    const std::vector<const Perk*> none = Perk::GetPlayedPerks(true, mapTypes, {});
    for (const Perk* entry : none)
        EXPECT_EQ(entry, nullptr);
    size_t mapPerks = 0;
    for (const Perk* perk : Perk::All())
        if (!perk->disable && (perk->perktype == PerkType::MAP_MAJOR || perk->perktype == PerkType::MAP_MINOR))
            ++mapPerks;
    EXPECT_EQ(none.size(), mapPerks);

    statistics.perks_played.Add(62);
    statistics.perks_played.Add(72);
    // Now perks 62 and 72 count as played. The family list folds all perks of a named family into
    // one slot, which takes 7 - 1 = 6 slots away.
    const std::vector<const Perk*> narrowed = Perk::GetPlayedPerks(true, mapTypes, concern);
    EXPECT_EQ(narrowed.size(), mapPerks - 6); // seven concerns become one
    EXPECT_EQ(narrowed.front(), &Ident(72)); // majors first
    EXPECT_NE(std::find(narrowed.begin(), narrowed.end(), &Ident(62)), narrowed.end());

    test_support::LogCapture log;
    // The result is not used: an unknown family name has to give an error in the log and must not
    // stop the call.
    Perk::GetPlayedPerks(false, {}, std::vector<std::string> { "nosuchfamily" });
    EXPECT_TRUE(log.Contains("Error", "nosuchfamily family may not exist"));
}

} // namespace
} // namespace korvun::game
