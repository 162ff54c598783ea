/*
 * Writes worlds into saves and reads them back, comparing the serialized records byte for byte.
 * The usual course is to start a contested game, save it, change the world until its records
 * differ, load, and compare with the bytes taken at the save. Other tests cut, damage or patch the
 * saved bytes and expect either an error naming the file and the reason or a defined repair. The
 * version tests skip the disk and pass one zone or region through a save context and a load
 * context. Files go to the fixture's own persistent folder, and a world can be written there only
 * after its headquarters is placed.
 */
#include "game/world/WorldSaves.h"

#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"

#include "tests/game/world/FixtureWorld.h"
#include "tests/support/Bytes.h"
#include "tests/support/SaveFileBytes.h"

#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"
#include "foundation/data/SaveMeta.h"

#include "eng/core/Engine.h"
#include "eng/core/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvun::game::test {
namespace {

using korvun::engine::LoadContext;
using korvun::engine::SaveContext;
using korvun::engine::SaveMeta;
using korvun::engine::SerializationVersion;

/// The world's records as a save writes them now: two worlds with equal bodies hold equal records.
std::vector<uint8_t> WorldRecords(WorldController& world)
{
    // Serialize serves both directions: the context passed in decides whether the world is written
    // or read. This one gathers the bytes in memory, so taking the records touches no file.
    SaveContext save(korvun::engine::CurrentSerializationVersion, false);
    world.Serialize(save, save.phase);
    const std::vector<uint8_t> bytes = save.ToFileBytes();
    return bytes;
}

using test_support::FileBytes;
using test_support::WriteBytes;

/// A contested mid-game world: insurgents, soldiers and a fight under way, run for some turns.
void PlayContestedTurns(FixtureWorld& fixture, int32_t from, int32_t to)
{
    WorldController& world = *fixture.world;
    // Both ends are played, so 1 to 20 makes twenty turns and the next stretch starts at 21. The
    // turn is set before the quarters simulate, and a later save notes it as lastTurnGameSaved.
    for (int32_t turn = from; turn <= to; ++turn) {
        Simulator::SetGameturn(turn);
        for (auto& quarter : fixture.Clock().quarters)
            quarter.Simulate(fixture.Region(), world);
    }
}

TEST(WorldSave, AMidGameWorldReadsBackRecordByRecord)
{
    FixtureWorld fixture;
    StartContestedGame(fixture);
    PlayContestedTurns(fixture, 1, 20);
    WorldController& world = *fixture.world;
    const std::string quicksave = world.GetQuickSaveFile();
    EXPECT_EQ(quicksave, "quicksave.vesko.save");
    ASSERT_FALSE(SaveWorldToFile(world, quicksave).HasError());
    EXPECT_EQ(world.lastTurnGameSaved, 20);
    const std::vector<uint8_t> saved = WorldRecords(world);

    PlayContestedTurns(fixture, 21, 30);
    // Without this guard, a load that did nothing at all would pass the comparison below.
    ASSERT_NE(WorldRecords(world), saved) << "ten more turns changed nothing to compare against";
    const auto loaded = LoadWorldFromFile(world, quicksave);
    ASSERT_FALSE(loaded.HasError()) << loaded.ErrorText();
    EXPECT_EQ(WorldRecords(world), saved);
    EXPECT_EQ(world.lastTurnGameSaved, 20);
}

TEST(WorldSave, TheRecordsChapterByChapterShowWhereTwoWorldsPart)
{
    FixtureWorld fixture;
    StartContestedGame(fixture);
    WorldController& world = *fixture.world;
    const std::vector<WorldRecordChapter> before = WorldRecordChapters(world);
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(before.front().name, "GlobalState") << "the world's records open with the global state";
    // Adding up the chapter sizes and comparing with the body length shows that no byte lies
    // outside a chapter or is counted twice, so a difference between two worlds cannot escape the
    // hashes.
    int64_t bytes = 0;
    for (const WorldRecordChapter& chapter : before)
        bytes += chapter.bytes;
    SaveContext save(korvun::engine::CurrentSerializationVersion, false);
    world.Serialize(save, save.phase);
    EXPECT_EQ(bytes, save.BodyLength()) << "the chapters cover the whole body";

    // No turn is played between the two readings, so this one field is the whole difference and
    // only Charlie's chapter may change its hash. The names and their order have to stay the same,
    // as the loop pairs chapters by index.
    fixture.Zone("Charlie").local().intel = 0.25f;
    const std::vector<WorldRecordChapter> after = WorldRecordChapters(world);
    ASSERT_EQ(after.size(), before.size());
    std::vector<std::string> differing;
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].name, before[i].name);
        if (after[i].hash != before[i].hash) differing.push_back(after[i].name);
    }
    EXPECT_EQ(differing, std::vector<std::string> { "zone-Charlie" });

    // Taken together in one pass (as a headless game's summary does), they are the same as each alone.
    const WorldRecordsFingerprint both = WorldRecordsHashAndChapters(world);
    EXPECT_EQ(both.hash, WorldRecordsHash(world));
    ASSERT_EQ(both.chapters.size(), after.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(both.chapters[i].name, after[i].name);
        EXPECT_EQ(both.chapters[i].hash, after[i].hash) << after[i].name;
        EXPECT_EQ(both.chapters[i].bytes, after[i].bytes) << after[i].name;
    }
}

TEST(WorldSave, ACutOrNewerSaveIsRefusedByNameAndTheQuickSaveStillLoads)
{
    FixtureWorld fixture;
    const test_support::TempFolder& folder = fixture.Persistent();
    StartContestedGame(fixture);
    PlayContestedTurns(fixture, 1, 8);
    WorldController& world = *fixture.world;
    ASSERT_FALSE(SaveWorldToFile(world, "quicksave.vesko.save").HasError());
    const std::vector<uint8_t> good = FileBytes(folder.Path() / "quicksave.vesko.save");
    const std::vector<uint8_t> records = WorldRecords(world);
    // More than 64 bytes keep the cuts below distinct and rising: even at 65 bytes a third is 21,
    // just past the fixed cut at 20.
    ASSERT_GT(good.size(), 64u);

    // The cuts run from an empty file to one that lacks only its last byte, so a missing tail must
    // be noticed as well as a missing header.
    for (size_t cut :
        { size_t { 0 }, size_t { 5 }, size_t { 20 }, good.size() / 3, good.size() / 2, good.size() - 1 }) {
        SCOPED_TRACE("cut at byte " + std::to_string(cut));
        WriteBytes(folder.Path() / "cut.vesko.save", std::vector<uint8_t>(good.begin(), good.begin() + cut));
        const auto refused = LoadWorldFromFile(world, "cut.vesko.save");
        ASSERT_TRUE(refused.HasError());
        EXPECT_NE(refused.ErrorText().find("cut.vesko.save"), std::string::npos) << refused.ErrorText();
    }

    // The body is this build's own and only the version number is raised to 48, so the refusal has
    // to come from the number, which the error must name beside the file.
    SaveContext newer(static_cast<SerializationVersion>(48), false);
    world.Serialize(newer, newer.phase);
    WriteBytes(folder.Path() / "newer.vesko.save", newer.ToFileBytes());
    const auto tooNew = LoadWorldFromFile(world, "newer.vesko.save");
    ASSERT_TRUE(tooNew.HasError());
    EXPECT_NE(tooNew.ErrorText().find("newer.vesko.save"), std::string::npos) << tooNew.ErrorText();
    EXPECT_NE(tooNew.ErrorText().find("48"), std::string::npos) << tooNew.ErrorText();

    // After seven refused loads the good file must still bring back the full records, and its own
    // bytes must be unchanged, since loading may not write to it.
    const auto reloaded = LoadWorldFromFile(world, "quicksave.vesko.save");
    ASSERT_FALSE(reloaded.HasError()) << reloaded.ErrorText();
    EXPECT_EQ(WorldRecords(world), records);
    EXPECT_EQ(FileBytes(folder.Path() / "quicksave.vesko.save"), good);
}

/// A byte of a saved game's chapter changed: which chapter, where after its name marker, to what, and the reason the
/// load names.
struct DamagedChapter {
    const char* chapter;
    size_t offset;
    uint8_t value;
    // Looked for as a part of the error text, so an entry can stop before the numbers that a
    // message goes on with.
    const char* reason;
};

TEST(WorldSave, ADamagedChapterOfTheGameUnderWayIsRefusedWithItsReasonAndTheGoodSaveStillLoads)
{
    FixtureWorld fixture;
    const test_support::TempFolder& folder = fixture.Persistent();
    StartContestedGame(fixture);
    PlayContestedTurns(fixture, 1, 8);
    WorldController& world = *fixture.world;
    ASSERT_FALSE(SaveWorldToFile(world, "good.vesko.save").HasError());
    const std::vector<uint8_t> good = FileBytes(folder.Path() / "good.vesko.save");
    const std::vector<uint8_t> records = WorldRecords(world);

    // Offsets count from the first byte after the chapter's marker (its name, written as a text).
    const DamagedChapter kDamages[] = {
        { "turn_clock_time", 3, 0xff, "the turn clock reads" },
        { "hex_groups", 5, 'X', "the hex groups name the zone 'Xlpha' where 'Alpha' stands" },
        { "population_pipes", 0, 0x7f, "the population pipes are kept for" },
        { "dots_under_way", 4, 0x7f, "the dots are kept for" },
        { "region_under_way", 1, 'X', "the last convoy set out from the zone 'XNULL)', which this map lacks" },
    };
    // The damage goes into the save as written before saves had a check value, to reach the chapter's own reader;
    // with the check value kept, the same damage is refused as damage before any chapter is read.
    const std::vector<uint8_t> unchecked = test_support::WithoutItsCheck(good);
    for (const DamagedChapter& damage : kDamages) {
        SCOPED_TRACE(damage.chapter);
        std::vector<uint8_t> bytes = unchecked;
        // The marker is one length byte followed by the letters: for "hex_groups" the byte 10 and
        // then ten characters. Searching with the length byte avoids hits on longer texts that
        // merely contain the name.
        std::vector<uint8_t> marker { static_cast<uint8_t>(std::string_view(damage.chapter).size()) };
        marker.insert(marker.end(), damage.chapter, damage.chapter + std::string_view(damage.chapter).size());
        // The marker's last occurrence is the chapter's own (the header's chapter table names it first).
        const auto found = std::find_end(bytes.begin(), bytes.end(), marker.begin(), marker.end());
        // The write below goes through this iterator, so a chapter that is not found has to end
        // the test here.
        ASSERT_NE(found, bytes.end());
        *(found + static_cast<std::ptrdiff_t>(marker.size() + damage.offset)) = damage.value;
        WriteBytes(folder.Path() / "damaged.vesko.save", bytes);
        const auto refused = LoadWorldFromFile(world, "damaged.vesko.save");
        ASSERT_TRUE(refused.HasError());
        EXPECT_NE(refused.ErrorText().find("damaged.vesko.save"), std::string::npos) << refused.ErrorText();
        // The reasons show where the byte landed. In hex_groups offset 5 is the first letter of
        // 'Alpha', which becomes 'Xlpha'; in region_under_way offset 1 follows the length byte of
        // '(NULL)', which becomes 'XNULL)'.
        EXPECT_NE(refused.ErrorText().find(damage.reason), std::string::npos) << refused.ErrorText();

        // The position is searched for again because this is another buffer, and an iterator into
        // bytes says nothing about it.
        std::vector<uint8_t> checked = good;
        const auto kept = std::find_end(checked.begin(), checked.end(), marker.begin(), marker.end());
        ASSERT_NE(kept, checked.end());
        *(kept + static_cast<std::ptrdiff_t>(marker.size() + damage.offset)) = damage.value;
        WriteBytes(folder.Path() / "damaged.vesko.save", checked);
        const auto caught = LoadWorldFromFile(world, "damaged.vesko.save");
        ASSERT_TRUE(caught.HasError());
        EXPECT_NE(caught.ErrorText().find("its check value does not match its contents"), std::string::npos)
            << caught.ErrorText();
    }
    // Each of the five damages was refused twice by now, and none of these ten loads may keep the
    // same world from taking the good save.
    const auto reloaded = LoadWorldFromFile(world, "good.vesko.save");
    ASSERT_FALSE(reloaded.HasError()) << reloaded.ErrorText();
    EXPECT_EQ(WorldRecords(world), records);
}

TEST(WorldSave, EachZonesInsurgentsArmyAndHidingInsurgentsComeBackOnce)
{
    FixtureWorld fixture;
    const test_support::TempFolder& folder = fixture.Persistent();
    StartContestedGame(fixture);
    WorldController& world = *fixture.world;
    struct Dots {
        const char* zone;
        int32_t insurgents;
        int32_t army;
        int32_t hiding;
    };
    // The counts differ from each other wherever they are not zero, so a value restored to the
    // wrong zone or the wrong field shows up.
    const Dots kept[] = { { "Alpha", 7, 0, 2 }, { "Bravo", 0, 3, 0 }, { "Echo", 11, 4, 5 } };
    // The contested start may already have put people into the zones. Clearing them all makes the
    // three rows of the table the only dots in the save.
    for (ZoneController* zone : world.zones) {
        zone->local().rebel_rebel = 0;
        zone->local().army_units = 0;
        zone->local().rebel_rebel_hiding = 0;
    }
    for (const Dots& dots : kept) {
        ZoneSimulate& zone = fixture.Zone(dots.zone).local();
        zone.rebel_rebel = dots.insurgents;
        zone.army_units = dots.army;
        zone.rebel_rebel_hiding = dots.hiding;
    }
    ASSERT_FALSE(SaveWorldToFile(world, "dots.vesko.save").HasError());
    // Every zone now holds a wrong count, also those without dots in the save, so the load has to
    // reset zones and not merely fill in the ones it has numbers for.
    for (ZoneController* zone : world.zones) {
        zone->local().rebel_rebel = 1;
        zone->local().army_units = 1;
    }

    const auto loaded = LoadWorldFromFile(world, "dots.vesko.save");
    ASSERT_FALSE(loaded.HasError()) << loaded.ErrorText();
    for (const Dots& dots : kept) {
        SCOPED_TRACE(dots.zone);
        const ZoneSimulate& zone = fixture.Zone(dots.zone).local();
        EXPECT_EQ(zone.rebel_rebel, dots.insurgents);
        EXPECT_EQ(zone.army_units, dots.army);
        EXPECT_EQ(zone.rebel_rebel_hiding, dots.hiding);
    }
    // Charlie stood at 1 before the load and has no dots in the save, so 0 proves the reset.
    EXPECT_EQ(fixture.Zone("Charlie").local().rebel_rebel, 0);

    // A record naming a zone this map lacks is put into the first zone rather than lost. The records are changed
    // in a save as written before saves had a check value, which would refuse any change; the dots' own chapter,
    // which keeps them exactly where they stood, is hidden under a name no build reads, as in a file saved before
    // it was kept.
    std::vector<uint8_t> bytes = test_support::WithoutItsCheck(FileBytes(folder.Path() / "dots.vesko.save"));
    const std::string dotsKept = "dots_under_way";
    // The search resumes at the same place without stepping on: once the last letter is an 'x' the
    // text no longer matches there, so the loop moves to the next occurrence and ends. Changing a
    // letter keeps the length, and with it every offset in the file.
    for (auto at = bytes.begin(); (at = std::search(at, bytes.end(), dotsKept.begin(), dotsKept.end())) != bytes.end();)
        *(at + static_cast<std::ptrdiff_t>(dotsKept.size()) - 1) = 'x';
    // Echo's record: its ident as a counted text, then its 11 insurgents.
    const uint8_t echoRecord[] = { 4, 'E', 'c', 'h', 'o', 11, 0, 0, 0 };
    const auto record = std::search(bytes.begin(), bytes.end(), std::begin(echoRecord), std::end(echoRecord));
    ASSERT_NE(record, bytes.end());
    // "Zulu" has four letters like "Echo", so the count byte in front, skipped by the + 1, remains
    // right and nothing behind it shifts.
    std::copy_n("Zulu", 4, record + 1);
    WriteBytes(folder.Path() / "lost-zone.vesko.save", bytes);
    const auto moved = LoadWorldFromFile(world, "lost-zone.vesko.save");
    ASSERT_FALSE(moved.HasError()) << moved.ErrorText();
    ZoneController& first = *world.zones.front();
    // The lost record is added to what the first zone has of its own: if that is Alpha, 7 + 11 =
    // 18 insurgents.
    const int32_t firstKept = first.ident() == "Alpha" ? 7 : 0;
    EXPECT_EQ(first.local().rebel_rebel, firstKept + 11);
    EXPECT_EQ(fixture.Zone("Echo").local().rebel_rebel, 0);

    // Lowest byte first this is 0xFFFFFFF5, which is -11 as a signed 32-bit number. It goes to
    // record + 5, past the count byte and the four letters. The iterator stays valid because bytes
    // is only overwritten, never resized.
    const uint8_t negative[] = { 0xF5, 0xFF, 0xFF, 0xFF };
    std::copy(std::begin(negative), std::end(negative), record + 5);
    WriteBytes(folder.Path() / "negative.vesko.save", bytes);
    const auto refused = LoadWorldFromFile(world, "negative.vesko.save");
    ASSERT_TRUE(refused.HasError());
    EXPECT_NE(refused.ErrorText().find("negative.vesko.save"), std::string::npos) << refused.ErrorText();
    EXPECT_NE(refused.ErrorText().find("-11 dots"), std::string::npos) << refused.ErrorText();

    // After the persons: two origins "(NULL)" and two turns, then the hiding insurgents.
    const uint8_t eleven[] = { 11, 0, 0, 0 };
    // The valid 11 is put back first, otherwise the load would stop at the negative dots again and
    // not get as far as the hiding insurgents.
    std::copy(std::begin(eleven), std::end(eleven), record + 5);
    const uint8_t hidingNegative[] = { 0xFD, 0xFF, 0xFF, 0xFF };
    ASSERT_EQ(record[9], 6) << "the advance origin's counted text";
    // Past the count byte and name (5) come the persons (4), two texts of a count byte and six
    // letters (7 each) and two turns (4 each), so the hiding count begins at byte 31. The bytes
    // written there read as -3.
    std::copy(std::begin(hidingNegative), std::end(hidingNegative), record + 5 + 4 + 7 + 7 + 4 + 4);
    WriteBytes(folder.Path() / "hiding.vesko.save", bytes);
    const auto hidingRefused = LoadWorldFromFile(world, "hiding.vesko.save");
    ASSERT_TRUE(hidingRefused.HasError());
    EXPECT_NE(hidingRefused.ErrorText().find("hides -3 persons"), std::string::npos) << hidingRefused.ErrorText();
}

/// The saved games of the folder as the load menu lists them: file name and header.
std::vector<std::pair<std::string, SaveMeta>> ListedSaves(const std::filesystem::path& folder)
{
    std::vector<std::pair<std::string, SaveMeta>> listed;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        SaveMeta meta;
        // The header is read by bare file name, so the folder passed in has to be the one where
        // saves are looked up. A file whose header cannot be read is left out of the list.
        if (SaveMeta::ReadFromFile(name).TryGet(meta)) listed.emplace_back(name, meta);
    }
    // A directory is walked in no fixed order, so the list is sorted by name to make its indexes
    // dependable.
    std::sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return listed;
}

TEST(WorldSave, TheRunningWorldIsSavedListedRenamedAndDeletedThroughTheShell)
{
    FixtureWorld fixture;
    const test_support::TempFolder& folder = fixture.Persistent();
    StartContestedGame(fixture);
    PlayContestedTurns(fixture, 1, 12);
    WorldController& world = *fixture.world;
    ASSERT_EQ(App::GetWorld(world.GetEntity().GetScene().GetEngine().GetScenes()), &world)
        << "the shell finds the level's world by its object's name";
    world.launchdata->operationName = "Quiet Harvest";

    const std::string quicksave = world.GetQuickSaveFile();
    ASSERT_TRUE(App::SaveGame(world, quicksave, false));
    EXPECT_EQ(world.lastTurnGameSaved, 12);
    const std::vector<uint8_t> saved = WorldRecords(world);

    // Listed: the header summarises the running game.
    auto listed = ListedSaves(folder.Path());
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].first, quicksave);
    const SaveMeta& header = listed[0].second;
    EXPECT_EQ(header.operationName, "Quiet Harvest");
    EXPECT_EQ(header.mapIdent, Launcher::FloodPlains().ident);
    EXPECT_EQ(header.partnerIdent, world.partner->ident);
    EXPECT_EQ(header.turn, 12);
    EXPECT_TRUE(header.autosave);
    EXPECT_FLOAT_EQ(header.reputation, world.global().authority());
    // The header holds stability as a percentage, while the world keeps a fraction: a progress of
    // 0.25 is listed as 25.
    EXPECT_FLOAT_EQ(header.stability, world.global().average_zone_stability_progress * 100.0f);
    EXPECT_EQ(header.gamedate.TotalMonths(), world.simulator->GetDate().TotalMonths());
    EXPECT_EQ(header.startdate.TotalMonths(), world.simulator->GetDate(0).TotalMonths());
    const std::shared_ptr<LaunchData> described = App::GetSavedLauncher(quicksave);
    ASSERT_NE(described, nullptr);
    EXPECT_EQ(described->operationName, "Quiet Harvest");
    // Addresses are compared here: the description read from the file has to point at the map's
    // own entry, not at a copy with equal contents.
    EXPECT_EQ(described->meta, &Launcher::FloodPlains());

    // The file holds the world itself after its header and launch description.
    PlayContestedTurns(fixture, 13, 20);
    ASSERT_NE(WorldRecords(world), saved);
    {
        auto context = std::make_shared<LoadContext>(quicksave, false);
        ASSERT_FALSE(context->LoadError().HasError()) << context->LoadError().ErrorText();
        // The context is read front to back, so the header and then the launch description must be
        // consumed before the world's records can be reached. The header object itself is not
        // needed further.
        SaveMeta read(*context);
        ASSERT_TRUE(LaunchData::Read(context, nullptr, nullptr).HasValue());
        // Complete belongs inside the pass, after the world is read, so that an error from either
        // step ends up in the result checked below.
        const auto loaded = korvun::engine::Context::RunPass([&] {
            world.Serialize(*context, context->phase);
            context->Complete();
        });
        ASSERT_FALSE(loaded.HasError()) << loaded.ErrorText();
        context->Dispose();
    }
    EXPECT_EQ(WorldRecords(world), saved);

    // Renamed to a name of its own, then deleted.
    SaveMeta meta = header;
    // The rename finds the file through this field and puts the new name into it, so after the
    // call meta.filename names the renamed file.
    meta.filename = quicksave;
    ASSERT_TRUE(App::RenameFileWithMeta(meta));
    EXPECT_FALSE(App::HasSavedGame(quicksave));
    // Filling the list again replaces the entry that header refers to. From here on only the copy
    // in meta may be used.
    listed = ListedSaves(folder.Path());
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].first, meta.filename);
    EXPECT_TRUE(meta.filename.ends_with(".quellmarksave"));
    EXPECT_EQ(listed[0].second.operationName, "Quiet Harvest");

    ASSERT_TRUE(App::DeleteSavedGameWithMeta(meta));
    EXPECT_TRUE(ListedSaves(folder.Path()).empty());
    EXPECT_FALSE(App::DeleteSavedGame(meta.filename)) << "deleting it again finds nothing";
}

// The refusal has to come before the file is opened for writing, so that not even an empty save is
// left in the folder.
TEST(WorldSave, NothingIsWrittenBeforeTheHeadquartersIsPlaced)
{
    FixtureWorld fixture;
    const test_support::TempFolder& folder = fixture.Persistent();
    EXPECT_FALSE(fixture.world->IsSavingAllowed());
    EXPECT_TRUE(SaveWorldToFile(*fixture.world, "quicksave.vesko.save").HasError());
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "quicksave.vesko.save"));
}

/// How a zone's record of an older file restores its fields: a number, a text, a field that file did not
/// hold yet, and the generic buildings' bit set.
struct ZoneVersionCase {
    SerializationVersion version;
    bool restoresText;
    bool restoresTimerOfLaterFiles;
    bool restoresBuildings;
};

TEST(WorldSave, AZoneRecordOfAnOlderFileFollowsItsVersionGates)
{
    // The rows stand on either side of each gate: the name and the timer come in between 38 and
    // 39, the buildings between 34 and 38. Stability and the supporters are expected back from
    // every version.
    const ZoneVersionCase cases[] = {
        { SerializationVersion::V47_SIMPLIFICATION, true, true, true },
        { SerializationVersion::V39, true, true, true },
        { SerializationVersion::V38, false, false, true },
        { SerializationVersion::V34, false, false, false },
    };
    FixtureWorld fixture;
    ZoneSimulate& zone = fixture.Zone("Bravo").local();
    for (const ZoneVersionCase& c : cases) {
        SCOPED_TRACE("version " + std::to_string(korvun::engine::VersionNumber(c.version)));
        zone.stability = 0.25f;
        zone.real_zone_name = "Saved Name";
        zone.soldier_not_present_timer = 7;
        zone.gov_supporter.persons = 33;
        zone.genericBuildingsPresent.Set(3, true);
        // The version given here decides which fields are written, and the load context made from
        // this one reads them back by the same version, without a file in between.
        SaveContext save(c.version, false);
        zone.Serialize(save, save.phase);

        // Each field gets a value other than the saved one. A field the version lacks keeps what
        // it has now, so a 38 record leaves the name at "Changed" and the timer at 1.
        zone.stability = 0.75f;
        zone.real_zone_name = "Changed";
        zone.soldier_not_present_timer = 1;
        zone.gov_supporter.persons = 5;
        zone.genericBuildingsPresent.Set(3, false);
        // Set only after the save, so the load has to clear it, whichever version the record has.
        zone.rebel_visual_activity = true;
        LoadContext load(save);
        ASSERT_FALSE(korvun::engine::Context::RunPass([&] { zone.Serialize(load, load.phase); }).HasError());
        EXPECT_FLOAT_EQ(zone.stability, 0.25f);
        EXPECT_EQ(zone.gov_supporter.persons, 33);
        EXPECT_EQ(zone.real_zone_name, c.restoresText ? "Saved Name" : "Changed");
        EXPECT_EQ(zone.soldier_not_present_timer, c.restoresTimerOfLaterFiles ? 7 : 1);
        EXPECT_EQ(zone.genericBuildingsPresent.Get(3), c.restoresBuildings);
        EXPECT_FALSE(zone.rebel_visual_activity);
    }
}

/// How the region's record of an older file restores its fields: a scenario field of 36, a private number the
/// old form carried, and the two values stored after the field block from 13 on.
struct RegionVersionCase {
    SerializationVersion version;
    bool restoresTunnels;
    bool restoresPrevAuthority;
    // Covers both values behind the field block, super_priority and cost_minor_increase_techs, as
    // they arrive with the same version.
    bool restoresSuperPriority;
};

TEST(WorldSave, TheRegionRecordOfAnOlderFileFollowsItsVersionGates)
{
    using Priority = com::korvunworks::foundation::TechVariables::ZoneActionPriorityType;
    // 35 and 38 enclose the gate of the tunnels; 12 lies just below the one at 13, so there only
    // the corruption checked below comes back.
    const RegionVersionCase cases[] = {
        { SerializationVersion::V47_SIMPLIFICATION, true, true, true },
        { SerializationVersion::V38, true, true, true },
        { SerializationVersion::V35, false, true, true },
        { SerializationVersion::V12, false, false, false },
    };
    FixtureWorld fixture;
    WorldSimulation& region = fixture.Region();
    for (const RegionVersionCase& c : cases) {
        SCOPED_TRACE("version " + std::to_string(korvun::engine::VersionNumber(c.version)));
        region.num_tunnels_start = 4;
        region.prevAuthority = 12.5f;
        region.super_priority = Priority::Health;
        region.corruption = 3.0f;
        region.cost_minor_increase_techs.Set(5, true);
        SaveContext save(c.version, false);
        region.Serialize(save, save.phase);

        // As with the zone, these values mark what was not restored: from a 12 record the tunnels
        // stay at 1, the authority at 2 and the priority at Water.
        region.num_tunnels_start = 1;
        region.prevAuthority = 2.0f;
        region.super_priority = Priority::Water;
        region.corruption = 9.0f;
        region.cost_minor_increase_techs.Set(5, false);
        LoadContext load(save);
        ASSERT_FALSE(korvun::engine::Context::RunPass([&] { region.Serialize(load, load.phase); }).HasError());
        EXPECT_FLOAT_EQ(region.corruption, 3.0f);
        EXPECT_EQ(region.num_tunnels_start, c.restoresTunnels ? 4 : 1);
        EXPECT_FLOAT_EQ(region.prevAuthority, c.restoresPrevAuthority ? 12.5f : 2.0f);
        EXPECT_EQ(region.super_priority, c.restoresSuperPriority ? Priority::Health : Priority::Water);
        EXPECT_EQ(region.cost_minor_increase_techs.Get(5), c.restoresSuperPriority);
    }
}

} // namespace
} // namespace korvun::game::test

namespace korvun::game::test {
namespace {

TEST(WorldSave, AChallengeRegionGoesOnDrawingFromItsOwnGeneratorAfterLoading)
{
    std::shared_ptr<LaunchData> launch = FixtureLaunch();
    // The challenge gives the region a generator of its own; the check below makes sure of it,
    // since draws from the shared default one would prove nothing about the save.
    launch->challenge = std::make_shared<Challenge>(77, 1, false);
    FixtureWorld fixture(launch);
    StartContestedGame(fixture);
    PlayContestedTurns(fixture, 1, 10);
    WorldController& world = *fixture.world;
    korvun::engine::IRand& own = *fixture.Region().rand;
    ASSERT_NE(&own, static_cast<korvun::engine::IRand*>(&korvun::engine::Rand::Default()));
    ASSERT_FALSE(SaveWorldToFile(world, "turn10.vesko.save").HasError());
    // The five numbers are drawn after saving, so the file holds the generator as it stood before
    // them, and loading has to take it back to that point.
    std::vector<int32_t> straight;
    for (int i = 0; i < 5; ++i)
        straight.push_back(own.RandomInt(0, 1000000));

    // Five more turns of play change the world and may draw further, so the loaded state cannot
    // simply be the one left in memory.
    PlayContestedTurns(fixture, 11, 15);
    ASSERT_FALSE(LoadWorldFromFile(world, "turn10.vesko.save").HasError());
    std::vector<int32_t> resumed;
    // Drawn through the reference taken before the load, so loading has to restore the state
    // inside the existing generator and may not put a new one in its place.
    for (int i = 0; i < 5; ++i)
        resumed.push_back(own.RandomInt(0, 1000000));
    EXPECT_EQ(resumed, straight);
}

} // namespace
} // namespace korvun::game::test
