/*
 * Checks that a world written to a save file comes back with the same contents, and that a file
 * which does not fit is refused with its real cause. The round trips move every saved field of the
 * region and the zones, keep the result as JSON, save, and carry the file's bytes in memory to a
 * second world. That world reads them through LoadWorldFromFile, or is built from the file through
 * App::OpenSavedGame as ResumedWorld does. The game turn is static and shared by all worlds, so
 * the tests set it back to 0 as their last step.
 */
#include "game/world/WorldSaves.h"

#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/world/Autosave.h"
#include "game/world/WorldPauseMenu.h"

#include "tests/game/world/FixtureWorld.h"
#include "tests/support/Bytes.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SaveFileBytes.h"

#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"
#include "foundation/data/SaveMeta.h"

#include "eng/core/Fields.h"
#include "eng/io/Folders.h"
#include "eng/io/Json.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

using korvun::engine::LoadContext;
using korvun::engine::SaveContext;
using korvun::engine::SaveMeta;
using Json = nlohmann::ordered_json;

using test_support::FileBytes;
using test_support::WriteBytes;

/// A value moved away from the one given: numbers up (down where the field's maximum stops them), flags
/// turned, texts longer, lists one longer, nested records member by member.
Json Moved(const Json& value, const eng::FieldEntry* field, int salt)
{
    if (value.is_boolean()) return !value.get<bool>();
    if (value.is_number_integer()) {
        const int64_t v = value.get<int64_t>();
        // The step runs from 1 to 5 for the salts used here and is never 0, so the number is sure
        // to move: salt 7 gives a step of 3.
        const int64_t step = salt % 5 + 1;
        // Turn counters that mean "never" stand at the top of their range.
        const bool capped = v + step > std::numeric_limits<int32_t>::max()
            || (field != nullptr && field->MaxValue() && static_cast<double>(v + step) > *field->MaxValue());
        // At the top of the range the value goes down instead: 2147483647 with a step of 3 becomes
        // 2147483644. An unsigned number is written back as unsigned, so the record keeps its
        // type.
        if (value.is_number_unsigned()) return static_cast<uint64_t>(capped ? v - step : v + step);
        return capped ? v - step : v + step;
    }
    if (value.is_number_float()) {
        const double v = value.get<double>();
        // Steps from 0.25 to 1.75. Quarters are exact in binary floating point, so the step itself
        // brings no rounding error.
        const double step = 0.25 * (salt % 7 + 1);
        const bool capped = field != nullptr && field->MaxValue() && v + step > *field->MaxValue();
        return capped ? v - step : v + step;
    }
    if (value.is_string()) return value.get<std::string>() + "-saved";
    if (value.is_array()) {
        // Some lists have a fixed length in the record: their elements move, an empty one gains one.
        Json moved = value;
        // The salt rises with each element, so equal neighbours end up different: the list 4, 4
        // with salt 1 becomes 6, 7. A reader that mixes up the order is then noticed.
        for (Json& element : moved)
            element = Moved(element, nullptr, salt++);
        if (moved.empty()) moved.push_back(salt);
        return moved;
    }
    // This has to come before the general object case, which would move the counts and the
    // capacity too and leave them at odds with the words.
    if (value.is_object() && value.contains("storage")) {
        // A bit set: its words move; the counts and capacity beside them follow from the words.
        Json moved = value;
        moved["storage"] = Moved(value["storage"], nullptr, salt);
        return moved;
    }
    if (value.is_object()) {
        Json moved = value;
        for (auto& [name, member] : moved.items())
            member = Moved(member, nullptr, salt + 1);
        return moved;
    }
    // A null has no other value to move to and comes back as it is; for a whole field,
    // MoveEveryField then reports it.
    return value;
}

/// A record without the bit sets' capacities, which say how much memory they took, not what they hold.
Json Held(Json value)
{
    if (value.is_object()) {
        // Erasing a name that the object lacks does nothing, so records without bit sets pass
        // through unchanged.
        value.erase("allocated");
        for (auto& [name, member] : value.items())
            member = Held(member);
    }
    return value;
}

/// Sets every field of the list to a value other than the one it holds, through the list itself, and answers
/// the record as it then stands. A field that does not move is reported: it would prove nothing.
Json MoveEveryField(eng::Fields& fields, int salt, const std::string& owner)
{
    const Json before = eng::FieldsToJson(fields);
    Json after = before;
    // Fields left out of the record are passed over. The salt goes up for those that are moved, so
    // fields next to each other get different steps and a swap between them shows.
    for (eng::FieldEntry& field : fields)
        if (after.contains(field.Name())) after[field.Name()] = Moved(after[field.Name()], &field, salt++);
    const eng::IoResult set = eng::FieldsFromJson(fields, after);
    EXPECT_FALSE(set.HasError()) << owner << ": " << set.ErrorText();
    // The object is read again, and this reading becomes the reference, so later comparisons rest
    // on what the object holds and not on what was asked of it.
    const Json moved = eng::FieldsToJson(fields);
    for (const auto& [name, value] : before.items())
        EXPECT_NE(moved.at(name), value) << owner << "." << name << " kept its value";
    return moved;
}

// Goes by the expected record: a name erased from it is not compared, while a field that the
// loaded object lacks reads as null and fails.
void ExpectSameFields(eng::Fields& fields, const Json& expected, const std::string& owner)
{
    const Json read = eng::FieldsToJson(fields);
    for (const auto& [name, value] : expected.items())
        EXPECT_EQ(Held(read.value(name, Json())), Held(value)) << owner << "." << name;
}

/// Loading restarts the insurgents' visual activity: the one zone value a saved game does not carry.
void ForgetVisualActivity(Json& zone)
{
    zone.erase("rebel_visual_activity");
}

/// What the save holds of the region and of each zone, field by field.
struct SavedFields {
    Json region;
    // Keyed by ident, because the zone objects end with the first world and the second has its
    // own.
    std::map<std::string, Json> zones;
};

SavedFields MoveEveryRegionAndZoneField(FixtureWorld& fixture)
{
    SavedFields saved;
    eng::Fields region = eng::Fields::Of(fixture.Region());
    saved.region = MoveEveryField(region, 1, "region");
    // The zone's index goes into the salt, so zones next to each other in the list move the same
    // field by different steps. Two zones exchanged on loading would otherwise look right.
    for (ZoneController* zone : fixture.world->zones) {
        eng::Fields fields = zone->local().SavedFields();
        saved.zones[zone->ident()] = MoveEveryField(fields, zone->index + 3, "zone-" + zone->ident());
        ForgetVisualActivity(saved.zones[zone->ident()]);
    }
    return saved;
}

void ExpectEveryRegionAndZoneField(FixtureWorld& fixture, const SavedFields& saved)
{
    eng::Fields region = eng::Fields::Of(fixture.Region());
    ExpectSameFields(region, saved.region, "region");
    // Zones are looked up by ident in the world given, which must therefore have been built on the
    // same level as the one saved.
    for (const auto& [ident, expected] : saved.zones) {
        eng::Fields fields = fixture.Zone(ident).local().SavedFields();
        ExpectSameFields(fields, expected, "zone-" + ident);
    }
}

TEST(WorldSavedGame, EveryFieldOfTheRegionAndZoneRecordsComesBackInAFreshWorld)
{
    std::vector<uint8_t> file;
    SavedFields saved;
    {
        FixtureWorld fixture;
        StartContestedGame(fixture);
        saved = MoveEveryRegionAndZoneField(fixture);
        // Set after the general move, so the expected record has to be changed along with it. The
        // low 16 bits of this value are zero: a timer cut to 16 bits would come back as 0.
        fixture.Region().bribe_timer = 0x00050000u;
        saved.region["bribe_timer"] = 0x00050000u;
        ASSERT_FALSE(SaveWorldToFile(*fixture.world, "fields.vesko.save").HasError());
        // The bytes are taken out while the first world still stands, since the second has a
        // folder of its own.
        file = FileBytes(fixture.Persistent().Path() / "fields.vesko.save");
    }
    FixtureWorld fresh;
    WriteBytes(fresh.Persistent().Path() / "fields.vesko.save", file);
    const auto loaded = LoadWorldFromFile(*fresh.world, "fields.vesko.save");
    ASSERT_FALSE(loaded.HasError()) << loaded.ErrorText();
    ExpectEveryRegionAndZoneField(fresh, saved);
    EXPECT_EQ(fresh.Region().bribe_timer, 0x00050000u);
    Simulator::SetGameturn(0);
}

// Lists the chapters from the context's table without reading their bodies, and moves to the end
// of the file before the context goes away.
std::vector<std::string> ChapterNames(const std::string& filename)
{
    LoadContext context(filename, false);
    std::vector<std::string> names;
    for (const auto& chapter : context.chapters)
        names.push_back(chapter.name);
    context.SeekEOF();
    return names;
}

TEST(WorldSavedGame, ASavedGameHoldsItsHeaderItsLaunchAndEveryChapterOfTheWorldInOrder)
{
    FixtureWorld fixture;
    StartContestedGame(fixture);
    ASSERT_FALSE(SaveWorldToFile(*fixture.world, "order.vesko.save").HasError());
    // The list is exact in content and order: a chapter added to the save, dropped from it or
    // moved within it has to be changed here as well. The zones follow in the order of the world's
    // own list.
    std::vector<std::string> expected { "SaveMeta", "LaunchData", "Challenge", "LaunchDataGauntlet", "GlobalState",
        "WorldController", "missions", "Simulator", "WorldSimulation", "pre_global_rng", "all_the_zones" };
    for (ZoneController* zone : fixture.world->zones)
        expected.push_back("zone-" + zone->ident());
    // Then what the game under way carries from turn to turn, in chapters of their own.
    for (const char* chapter : { "dotsystem", "TechCard", "TokenSystem", "Deployment", "CommandWorld", "SoundMachine",
             "AnimationMachine", "GameEvents", "GameDecisions", "ReplaySystem", "turn_clock_time", "region_under_way",
             "hex_groups", "population_pipes", "dots_under_way", "SaveCheck" })
        expected.emplace_back(chapter);
    EXPECT_EQ(ChapterNames("order.vesko.save"), expected);
    Simulator::SetGameturn(0);
}

/// A game resumed from a file the way the game starts one: the launch read from the file, the level built
/// for it, the saved world read in place of a new game's set-up.
class ResumedWorld {
public:
    explicit ResumedWorld(const std::string& filename)
    {
        auto opened = App::OpenSavedGame(filename);
        // A constructor has no result to answer an error with, so a failure is thrown with its
        // text, and GoogleTest reports it as a failed test.
        if (!opened.TryGet(launch)) throw std::runtime_error(opened.ErrorText());
        fixture = std::make_unique<FixtureWorld>(launch);
        // A world built on a launch from a save waits until ResumeSavedGame reads the rest. Where
        // nothing is waiting, the constructor leaves the world as built, so the tests check this
        // state themselves.
        if (!fixture->world->IsSavedGameWaiting()) return;
        if (const auto read = fixture->world->ResumeSavedGame(); read.HasError())
            throw std::runtime_error(read.ErrorText());
    }
    std::shared_ptr<LaunchData> launch;
    // Held by pointer because the world can be built only once the launch has been read from the
    // file.
    std::unique_ptr<FixtureWorld> fixture;
};

TEST(WorldSavedGame, AResumedGameTakesItsDifficultyAndGovernorFromTheSave)
{
    std::vector<uint8_t> file;
    std::vector<WorldRecordChapter> atSave;
    {
        FixtureWorld fixture(FixtureLaunch(3, &Partner::Banker()));
        StartContestedGame(fixture);
        ASSERT_FALSE(SaveWorldToFile(*fixture.world, "banker.vesko.save").HasError());
        // Taken while the saved world is still alive. Comparing the hashes chapter by chapter lets
        // a failure name the chapter that differs.
        atSave = WorldRecordChapters(*fixture.world);
        file = FileBytes(fixture.Persistent().Path() / "banker.vesko.save");
    }
    // The file is opened before any second world exists, so the folder it is read from has to be
    // set up separately.
    test_support::PersistentTempFolder folder;
    WriteBytes(folder.Path() / "banker.vesko.save", file);
    const ResumedWorld resumed("banker.vesko.save");
    WorldController& world = *resumed.fixture->world;
    EXPECT_FALSE(world.IsSavedGameWaiting());
    EXPECT_EQ(world.launch().difficulty, 3);
    // The address is compared: the resumed world must point at the same shared partner object, not
    // at a copy of it.
    EXPECT_EQ(world.partner, &Partner::Banker());
    EXPECT_EQ(resumed.fixture->Region().difficulty, 3);
    const std::vector<WorldRecordChapter> atLoad = WorldRecordChapters(world);
    ASSERT_EQ(atLoad.size(), atSave.size());
    for (size_t i = 0; i < atLoad.size(); ++i)
        EXPECT_EQ(atLoad[i].hash, atSave[i].hash) << atLoad[i].name;
    Simulator::SetGameturn(0);
}

TEST(WorldSavedGame, AChapterOfALaterBuildIsSkippedWithItsNameLogged)
{
    FixtureWorld fixture;
    StartContestedGame(fixture);
    WorldController& world = *fixture.world;
    // Writes the header, the launch and the world by hand, in the order a saved game has them, so
    // that a chapter the loader has no reader for can follow.
    SaveContext save(korvun::engine::CurrentSerializationVersion, false);
    SaveMeta meta(world.GetSaveSummary(), true);
    meta.Serialize(save, save.phase);
    world.launchdata->Serialize(save, save.phase);
    world.Serialize(save, save.phase);
    save.Chapter("FieldHospitals");
    save.Write(int32_t { 12 });
    ASSERT_FALSE(save.WriteToFile("later.vesko.save").HasError());

    test_support::LogCapture captured;
    const auto loaded = LoadWorldFromFile(world, "later.vesko.save");
    ASSERT_FALSE(loaded.HasError()) << loaded.ErrorText();
    // The unknown chapter costs one warning that names it, and the load as a whole still succeeds.
    EXPECT_EQ(captured.CountContaining("Warning", "chapter 'FieldHospitals'"), 1);
    Simulator::SetGameturn(0);
}

TEST(WorldSavedGame, ADamagedOrForeignSaveIsRefusedNamingTheRealCause)
{
    std::vector<uint8_t> good;
    std::vector<uint8_t> khost;
    {
        FixtureWorld fixture;
        StartContestedGame(fixture);
        ASSERT_FALSE(SaveWorldToFile(*fixture.world, "good.vesko.save").HasError());
        good = FileBytes(fixture.Persistent().Path() / "good.vesko.save");
    }
    {
        FixtureWorld fixture(FixtureLaunch(1, nullptr, Launcher::Khost()));
        StartContestedGame(fixture);
        ASSERT_FALSE(SaveWorldToFile(*fixture.world, "khost.vesko.save").HasError());
        khost = FileBytes(fixture.Persistent().Path() / "khost.vesko.save");
    }
    // One letter of a chapter's name in the table, and one of its mark in the body: in a save with its check
    // value the check finds either, and in one saved before saves had a check value the chapter's reader does.
    const auto flipped = [](std::vector<uint8_t> bytes, size_t occurrence) {
        // Occurrence 0 is the name in the table, 1 the mark in the body; each further search
        // starts one byte past the last hit, so it cannot find the same one twice. Flipping bit
        // 0x20 changes the case of the letter at offset 5, giving "Worldcontroller", and leaves
        // the file's length as it was. The bytes come in by value, so the caller's good save stays
        // whole.
        const std::string name = "WorldController";
        auto at = bytes.begin();
        for (size_t i = 0; i <= occurrence; ++i)
            at = std::search(i == 0 ? bytes.begin() : at + 1, bytes.end(), name.begin(), name.end());
        *(at + 5) ^= 0x20;
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        // The level the reading world is built on, which need not be the one the file was saved
        // on.
        const char* level;
        // A part of the error text that tells this cause from the others.
        std::string cause;
    };
    // The files of the last two cases are whole. One comes from another map, and the other meets a
    // level with zones for which it holds no chapter.
    const Case cases[] = {
        { "a chapter name flipped in the table", flipped(good, 0), "levels/Fixture2d",
            "its check value does not match its contents: the file is damaged" },
        { "a chapter's mark flipped", flipped(good, 1), "levels/Fixture2d",
            "its check value does not match its contents: the file is damaged" },
        { "a chapter name flipped in the table of a save without a check value",
            flipped(test_support::WithoutItsCheck(good), 0), "levels/Fixture2d", "no chapter 'WorldController'" },
        { "a chapter's mark flipped in a save without a check value", flipped(test_support::WithoutItsCheck(good), 1),
            "levels/Fixture2d", "chapter 'WorldController' begins with" },
        { "a save of another map", khost, "levels/Fixture2d",
            "on the map " + Launcher::Khost().ident + ", and this game is on " + Launcher::FloodPlains().ident },
        { "a save of another level", good, "levels/Grid29_2d", "no chapter 'zone-" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureWorld fixture(FixtureLaunch(), 10, c.level);
        WriteBytes(fixture.Persistent().Path() / "damaged.vesko.save", c.bytes);
        const auto refused = LoadWorldFromFile(*fixture.world, "damaged.vesko.save");
        ASSERT_TRUE(refused.HasError());
        EXPECT_NE(refused.ErrorText().find("damaged.vesko.save"), std::string::npos) << refused.ErrorText();
        EXPECT_NE(refused.ErrorText().find(c.cause), std::string::npos) << refused.ErrorText();
        // Neither a score card nor JSON is at fault in these files, so an error that speaks of
        // them would hide the cause from the player.
        EXPECT_EQ(refused.ErrorText().find("score card"), std::string::npos) << refused.ErrorText();
        EXPECT_EQ(refused.ErrorText().find("Malformed JSON"), std::string::npos) << refused.ErrorText();
    }
    Simulator::SetGameturn(0);
}

/// The saves the player can make of one game, each by its own door.
struct SaveDoor {
    const char* door;
    std::function<std::string(WorldController&)> save; ///< Answers the file written.
};

TEST(WorldSavedGame, TheQuickSaveTheNamedSaveAndTheAutosaveAreOneSavedGameThatLoadsBack)
{
    const SaveDoor doors[] = {
        { "phone pause menu",
            [](WorldController& world) {
                // EXPECT is used in these functions because ASSERT returns without a value, which
                // a function that answers a string cannot do.
                EXPECT_TRUE(world.PauseMenuGame().SaveQuickSave());
                return world.GetQuickSaveFile();
            } },
        { "the desktop pause menu's Save and Quit (its named save)",
            [](WorldController& world) {
                EXPECT_TRUE(world.PauseMenuGame().SaveWithMeta());
                std::string named;
                // The test is not told the name of this save, so it finds the file by its
                // extension. The folder must hold one save only, as the last one listed would win
                // and the listing has no fixed order.
                for (const auto& entry : std::filesystem::directory_iterator(eng::PersistentFolder()))
                    if (entry.path().extension() == SaveMeta::EXTENSION) named = entry.path().filename().string();
                return named;
            } },
        { "autosave",
            [](WorldController& world) {
                // The autosave's own step is called directly after the turn is moved on by one, so
                // no other part of a turn is simulated and the moved fields stay as recorded.
                world.autosave->EnableAutoSaving(1);
                Simulator::SetGameturn(Simulator::gameturn() + 1);
                world.autosave->SimulateQ0(world.global(), world);
                return world.GetQuickSaveFile();
            } },
    };
    for (const SaveDoor& door : doors) {
        SCOPED_TRACE(door.door);
        std::vector<uint8_t> file;
        SavedFields saved;
        std::string filename;
        {
            FixtureWorld fixture;
            StartContestedGame(fixture);
            // Recorded before the door is used, so a door that alters the region or a zone while
            // saving fails the comparison too.
            saved = MoveEveryRegionAndZoneField(fixture);
            filename = door.save(*fixture.world);
            ASSERT_FALSE(filename.empty());
            ASSERT_NE(App::GetSavedLauncher(filename), nullptr) << "the menus read its launch";
            file = FileBytes(fixture.Persistent().Path() / filename);
        }
        test_support::PersistentTempFolder folder;
        WriteBytes(folder.Path() / filename, file);
        const ResumedWorld resumed(filename);
        ASSERT_FALSE(resumed.fixture->world->IsSavedGameWaiting());
        ExpectEveryRegionAndZoneField(*resumed.fixture, saved);
        // Done inside the loop, because the turn would otherwise carry over into the next door's
        // game.
        Simulator::SetGameturn(0);
    }
}

} // namespace
} // namespace korvun::game::test
