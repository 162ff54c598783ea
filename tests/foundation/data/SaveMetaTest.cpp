/*
 * Tests the header record of a saved game: how it is filled from a game's summary, which fields
 * the format versions store and in what order, how its file name carries a moment, and how it is
 * read from a whole file. The earlier tests stay in memory through RoundTrip, which writes a
 * record with a SaveContext and builds a new one from a LoadContext on it. The later ones build
 * whole files as bytes, damage them, and read them either with ReadFromFile, which needs the
 * header alone, or with Read, which also checks and loads the world chapter. The fixture's
 * environment collects the logged errors that several tests check.
 */
#include "foundation/data/SaveMeta.h"

#include "LocaleTestEnvironment.h"
#include "foundation/data/BinaryStream.h"
#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"

#include "eng/io/Files.h"
#include "eng/io/Folders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace korvun::engine {
namespace {

using testing::LocaleTestEnvironment;

/// 18 December 2026 at the given time of day, as a date-time of that kind.
DateTime December18(int hour, int minute, int second, DateTimeKind kind)
{
    // 2026-12-18 is 20805 days after 1970-01-01.
    constexpr int64_t DAYS = 20805;
    // DAYS is int64_t, so the sum is done in 64 bits; 09:05:03 gives 20805 * 86400 + 32703 =
    // 1797584703. The kind only labels the result and shifts nothing: 10:05:03 as Local is still
    // shown as 10:05:03.
    return DateTime::FromUnixSeconds(DAYS * 86400 + hour * 3600 + minute * 60 + second, kind);
}

// A summary without a scenario, which the tests take as their starting point and change where
// needed. Its values differ from empty or zero ones, so a field that is dropped on the way shows
// up in a comparison.
SaveMeta::GameSummary Herat()
{
    SaveMeta::GameSummary game;
    game.operationName = "Operation 'Dust Devil'";
    game.mapIdent = "herat";
    game.partnerIdent = "Economist";
    game.difficulty = 2;
    game.authority = 61.5f;
    // A fraction here, but a percentage in the record: 0.425 becomes a stability of 42.5.
    game.averageZoneStabilityProgress = 0.425f;
    game.negotiationPeacePercent = 0.3f;
    game.startDate = VeskoDate(2002, 3, 0);
    game.currentDate = VeskoDate(2003, 0, 10);
    game.isSpeedrun = true;
    game.gameturn = 56;
    return game;
}

// Writes the record at the given version and builds a second one from the same bytes, so whatever
// that version does not store comes back at its default. No RunPass wraps the calls, so an
// exception from either direction reaches the test and fails it.
SaveMeta RoundTrip(SaveMeta& meta, SerializationVersion version)
{
    SaveContext save(version, false);
    save.Serialize(meta);
    LoadContext load(save);
    SaveMeta loaded(load);
    return loaded;
}

class SaveMetaTest : public ::testing::Test {
protected:
    // googletest builds a new fixture object for each test, so the environment is set up and torn
    // down around every one.
    LocaleTestEnvironment env;
};

TEST_F(SaveMetaTest, RecordFromTheGameWithoutAScenario)
{
    // The second argument is the autosave flag; it sets the record's autosave field and also
    // decides whether the file name gets its prefix.
    SaveMeta meta(Herat(), false);
    EXPECT_EQ(meta.operationName, "Operation 'Dust Devil'");
    EXPECT_EQ(meta.mapIdent, "herat");
    EXPECT_EQ(meta.partnerIdent, "Economist");
    EXPECT_EQ(meta.difficulty, 2);
    EXPECT_FLOAT_EQ(meta.reputation, 61.5f);
    // The comparison allows for rounding because the percentage is computed from a float fraction.
    EXPECT_FLOAT_EQ(meta.stability, 42.5f);
    EXPECT_FLOAT_EQ(meta.peaceProgress, 0.3f);
    EXPECT_EQ(meta.startdate, VeskoDate(2002, 3, 0));
    EXPECT_EQ(meta.gamedate, VeskoDate(2003, 0, 10));
    EXPECT_TRUE(meta.isSpeedrun);
    EXPECT_EQ(meta.turn, 56);
    EXPECT_FALSE(meta.autosave);
    EXPECT_TRUE(meta.thumbnail.empty());
    EXPECT_EQ(meta.scenarioDir, "");
    EXPECT_EQ(meta.custom_region_name, "");
    EXPECT_EQ(meta.custom_partner_name, "");
    EXPECT_EQ(meta.scenarioVersion, 0);
    EXPECT_FALSE(meta.isScenario());
    // Only the ending and the prefix are checked, since the constructor is given no moment for the
    // rest of the name.
    EXPECT_THAT(meta.filename, ::testing::EndsWith(".quellmarksave"));
    EXPECT_FALSE(meta.filename.starts_with(".autosave."));
}

TEST_F(SaveMetaTest, ScenarioGamesAndWorkshopIdsMakeAScenarioRecord)
{
    SaveMeta::GameSummary game = Herat();
    // The four values are the directory, the version, the region name and the partner name. The
    // version is far beyond 32 bits, so storing it in a narrower integer would change it.
    game.scenario = SaveMeta::GameSummary::Scenario { "plague-7f3a", 638712345678901234, "Plague Valley", "Dr. Nour" };
    SaveMeta meta(game, true);
    EXPECT_TRUE(meta.autosave);
    EXPECT_EQ(meta.scenarioDir, "plague-7f3a");
    EXPECT_EQ(meta.scenarioVersion, 638712345678901234);
    EXPECT_EQ(meta.custom_region_name, "Plague Valley");
    EXPECT_EQ(meta.custom_partner_name, "Dr. Nour");
    EXPECT_TRUE(meta.isScenario());
    EXPECT_TRUE(meta.filename.starts_with(".autosave."));

    // Updating from a game without a scenario clears the texts but keeps the workshop id.
    meta.scenarioWorkshopID = 42;
    // After this the directory is empty, so the non-zero workshop id is what still makes
    // isScenario() true: either one is enough.
    meta.Update(Herat());
    EXPECT_EQ(meta.scenarioDir, "");
    EXPECT_EQ(meta.scenarioWorkshopID, 42u);
    EXPECT_TRUE(meta.isScenario());
}

TEST_F(SaveMetaTest, CurrentVersionKeepsEveryField)
{
    SaveMeta::GameSummary game = Herat();
    game.scenario = SaveMeta::GameSummary::Scenario { "dir", 99, "Region", "Governor" };
    SaveMeta meta(game, true);
    // The top bit is set, so the id is above the largest int64_t and must keep its full unsigned
    // 64 bits through the file.
    meta.scenarioWorkshopID = 0xFEDCBA9876543210ull;
    meta.thumbnail = { 1, 2, 3 };
    SaveMeta loaded = RoundTrip(meta, SerializationVersion::V47_SIMPLIFICATION);
    EXPECT_EQ(loaded.operationName, meta.operationName);
    EXPECT_EQ(loaded.mapIdent, meta.mapIdent);
    EXPECT_EQ(loaded.partnerIdent, meta.partnerIdent);
    EXPECT_EQ(loaded.difficulty, meta.difficulty);
    // Exact equality is right for the floats here: they are stored as their own bits and not
    // computed again on loading.
    EXPECT_EQ(loaded.reputation, meta.reputation);
    EXPECT_EQ(loaded.stability, meta.stability);
    EXPECT_EQ(loaded.peaceProgress, meta.peaceProgress);
    EXPECT_EQ(loaded.gamedate, meta.gamedate);
    EXPECT_EQ(loaded.startdate, meta.startdate);
    EXPECT_EQ(loaded.realdate, meta.realdate);
    EXPECT_EQ(loaded.time, meta.time);
    EXPECT_EQ(loaded.thumbnail, meta.thumbnail);
    EXPECT_EQ(loaded.filename, meta.filename);
    EXPECT_TRUE(loaded.autosave);
    EXPECT_EQ(loaded.scenarioDir, "dir");
    EXPECT_EQ(loaded.scenarioWorkshopID, 0xFEDCBA9876543210ull);
    EXPECT_EQ(loaded.scenarioVersion, 99);
    EXPECT_EQ(loaded.custom_region_name, "Region");
    EXPECT_EQ(loaded.custom_partner_name, "Governor");
    EXPECT_TRUE(loaded.isSpeedrun);
    EXPECT_EQ(loaded.turn, 56);
}

TEST_F(SaveMetaTest, ChapterHoldsTheValuesInTheirFileOrder)
{
    // Builds the same chapter twice, once through the record and once value by value, and compares
    // the whole files. Moving, adding or retyping a field in the record breaks this test, as it
    // would break reading files already saved at this version.
    SaveMeta meta(Herat(), false);
    meta.scenarioWorkshopID = 7;
    SaveContext actual(SerializationVersion::V47_SIMPLIFICATION, false);
    actual.Serialize(meta);

    SaveContext expected(SerializationVersion::V47_SIMPLIFICATION, false);
    expected.Chapter("SaveMeta");
    // The current date comes before the start date, and each is three 32-bit numbers in the order
    // year, month, day as given to VeskoDate.
    for (int32_t v : { 2003, 0, 10, 2002, 3, 0 })
        expected.Write(v);
    // The thumbnail is empty, but it still takes its place in the file as an array without
    // elements.
    expected.Write(std::span<const uint8_t> {});
    // The file name, like the real date and time below, depends on when the record was made, so it
    // is taken from the record instead of being spelled out.
    expected.Write(meta.filename);
    expected.Write("Operation 'Dust Devil'");
    expected.Write("herat");
    expected.Write("Economist");
    expected.Write(int32_t { 2 });
    expected.Write(61.5f);
    // Taken from the record because the bytes must match exactly, and 0.425f turned into a
    // percentage need not be the same float as 42.5f.
    expected.Write(meta.stability);
    expected.Write(0.3f);
    expected.Write(meta.realdate);
    expected.Write(meta.time);
    // The autosave flag, followed by the speedrun flag and the turn.
    expected.Write(false);
    expected.Write(true);
    expected.Write(int32_t { 56 });
    // The scenario fields close the chapter: directory, workshop id, version and the two custom
    // names. They are written for a game without a scenario too, so the layout does not depend on
    // the kind of game.
    expected.Write("");
    expected.Write(uint64_t { 7 });
    expected.Write(int64_t { 0 });
    expected.Write("");
    expected.Write("");
    EXPECT_EQ(actual.ToFileBytes(), expected.ToFileBytes());
}

TEST_F(SaveMetaTest, OlderVersionsLackTheLaterFields)
{
    // The record has a value in every scenario field, so an empty one after loading can only mean
    // that the version did not store it.
    SaveMeta::GameSummary game = Herat();
    game.scenario = SaveMeta::GameSummary::Scenario { "dir", 99, "Region", "Governor" };
    SaveMeta meta(game, false);
    meta.scenarioWorkshopID = 5;

    SaveMeta mobile = RoundTrip(meta, SerializationVersion::V17_MOBILE);
    EXPECT_EQ(mobile.startdate, VeskoDate(2002, 3, 0));
    EXPECT_FALSE(mobile.isSpeedrun);
    EXPECT_EQ(mobile.turn, 0);
    // Texts the version lacks come back as no value at all, which is distinct from the empty
    // string of a current record without a scenario. Numbers and flags come back as zero and
    // false.
    EXPECT_FALSE(mobile.scenarioDir.has_value());
    EXPECT_FALSE(mobile.custom_region_name.has_value());
    EXPECT_EQ(mobile.scenarioWorkshopID, 0u);
    EXPECT_FALSE(mobile.isScenario());
    EXPECT_EQ(mobile.operationName, meta.operationName);

    // V5 is older than the start date, which loads as a default VeskoDate, while the current date
    // is already there.
    SaveMeta early = RoundTrip(meta, SerializationVersion::V5);
    EXPECT_EQ(early.startdate, VeskoDate());
    EXPECT_EQ(early.gamedate, meta.gamedate);

    // V29 lies between the steps: it has the speedrun flag and the turn, but not yet the scenario
    // directory.
    SaveMeta v29 = RoundTrip(meta, SerializationVersion::V29);
    EXPECT_TRUE(v29.isSpeedrun);
    EXPECT_EQ(v29.turn, 56);
    EXPECT_FALSE(v29.scenarioDir.has_value());
}

TEST_F(SaveMetaTest, HeaderReadFromAnOldFileCanBeSavedAgain)
{
    SaveMeta meta(Herat(), false);
    // The record now has no value in its scenario texts. Serializing an absent text fails a save,
    // so these must become empty strings before they are written, as the check on scenarioDir
    // confirms.
    SaveMeta mobile = RoundTrip(meta, SerializationVersion::V17_MOBILE);
    SaveMeta current = RoundTrip(mobile, SerializationVersion::V47_SIMPLIFICATION);
    EXPECT_EQ(current.scenarioDir, "");
    EXPECT_EQ(current.operationName, meta.operationName);
}

TEST_F(SaveMetaTest, FileNamesFromTheMomentAndTheKind)
{
    SaveMeta meta;
    const DateTime utc = December18(9, 5, 3, DateTimeKind::Utc);
    const DateTime local = December18(10, 5, 3, DateTimeKind::Local);
    // The name is built from the UTC moment, while the time and date shown to the player come from
    // the local one: 09_05_03 in the name, but 10:05:03 in the record. The name uses commas and
    // underscores where the shown texts have slashes and colons.
    EXPECT_EQ(meta.GenerateNewFileName(false, utc, local), "18,12,2026 09_05_03.quellmarksave");
    EXPECT_EQ(meta.filename, "18,12,2026 09_05_03.quellmarksave");
    EXPECT_EQ(meta.time, "10:05:03");
    EXPECT_EQ(meta.realdate, "18/12/2026");
    EXPECT_EQ(meta.GenerateNewFileName(true, utc, local), ".autosave.18,12,2026 09_05_03.quellmarksave");

    // Two saves named within the same second get the same name.
    SaveMeta other;
    // A second has 10,000,000 ticks, so adding 9,999,999 to a whole second stays just inside it.
    // The name has no finer part than seconds and does not change.
    other.GenerateNewFileName(true, DateTime { utc.ticks + 9'999'999, DateTimeKind::Utc }, local);
    EXPECT_EQ(other.filename, meta.filename);

    // 946,684,800 is midnight on 1 January 2000 in UTC; the rest adds 07:08:09. The expected text
    // shows that single digits are padded with a zero.
    const DateTime early = DateTime::FromUnixSeconds(946'684'800 + 3600 * 7 + 60 * 8 + 9, DateTimeKind::Utc);
    EXPECT_EQ(SaveMeta::FormatGeneralDateTime(early), "01/01/2000 07:08:09");
}

TEST_F(SaveMetaTest, NamesReadBackAsTheirMoment)
{
    SaveMeta meta;
    meta.filename = ".autosave.18,12,2026 09_05_03.quellmarksave";
    const DateTime moment = meta.ParseFilename();
    EXPECT_EQ(moment.ticks, December18(9, 5, 3, DateTimeKind::Utc).ticks);
    // The name does not say which clock it came from, so the parsed moment has the ticks of the
    // UTC time but no kind.
    EXPECT_EQ(moment.kind, DateTimeKind::Unspecified);
    meta.filename = "18,12,2026 09_05_03.quellmarksave";
    EXPECT_EQ(meta.ParseFilename().ticks, moment.ticks);
    // The two moments differ on purpose: reading the name must give back 23:59:59, the UTC one,
    // and not the local midnight.
    meta.GenerateNewFileName(
        false, December18(23, 59, 59, DateTimeKind::Utc), December18(0, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(meta.ParseFilename().ticks, December18(23, 59, 59, DateTimeKind::Utc).ticks);
    EXPECT_TRUE(env.At("Error").empty());

    // 2024 is a leap year, so 29 February parses. The same day in 2026 is among the refused names
    // below, with a 13th month, an hour of 24, another pattern and an empty name.
    EXPECT_TRUE(SaveMeta::ParseSaveName("29,02,2024 12_00_00.quellmarksave").has_value());
    for (const char* bad : { "29,02,2026 12_00_00.quellmarksave", "18,13,2026 09_05_03.quellmarksave",
             "18,12,2026 24_00_00.quellmarksave", "18-12-2026.quellmarksave", "" })
        EXPECT_FALSE(SaveMeta::ParseSaveName(bad).has_value()) << bad;
}

TEST_F(SaveMetaTest, NameThatIsNoDateGivesTheCurrentTimeWithAnError)
{
    SaveMeta meta;
    meta.filename = "quicksave.vesko.save";
    // Taken before parsing, so the fallback time cannot be earlier than it unless the clock is set
    // back.
    const DateTime before = SaveMeta::CurrentLocalDateTime();
    const DateTime moment = meta.ParseFilename();
    // The Local kind tells the fallback apart from a parsed name, whose kind is Unspecified.
    EXPECT_EQ(moment.kind, DateTimeKind::Local);
    EXPECT_GE(moment.ticks, before.ticks);
    EXPECT_THAT(env.At("Error"), ::testing::ElementsAre("Unable to parse filename into DateTime, using current time"));
}

TEST_F(SaveMetaTest, SavesAreListedFromTheirHeadersAlone)
{
    // The hours are neither ascending nor descending, so the order 10, 9, 8 expected at the end
    // can only come from sorting.
    const std::vector<std::pair<int, std::string>> saves { { 8, "Alpha" }, { 10, "Bravo" }, { 9, "Charlie" } };
    std::vector<std::string> names;
    for (const auto& [hour, operation] : saves) {
        SaveMeta::GameSummary game = Herat();
        game.operationName = operation;
        SaveMeta meta(game, false);
        meta.GenerateNewFileName(
            false, December18(hour, 0, 0, DateTimeKind::Utc), December18(hour, 0, 0, DateTimeKind::Local));
        SaveContext save(SerializationVersion::V47_SIMPLIFICATION, false);
        save.Serialize(meta);
        // A second chapter of 1000 numbers, 4000 bytes, stands in for the game that a listing
        // skips.
        save.Chapter("World");
        for (int32_t i = 0; i < 1000; ++i)
            save.Write(i);
        ASSERT_FALSE(save.WriteToFile(meta.filename).HasError());
        save.Dispose();
        names.push_back(meta.filename);
    }
    // Drops what was logged while writing, so the last check covers the listing alone.
    env.Clear();

    std::vector<SaveMeta> listed;
    for (const std::string& name : names) {
        com::korvunworks::foundation::Error<SaveMeta> meta = SaveMeta::ReadFromFile(name);
        ASSERT_FALSE(meta.HasError()) << meta.error().value_or("");
        listed.push_back(meta.GetValue());
    }
    // Sorts newest first by the moment in the file name, without looking at the files' own times.
    std::sort(listed.begin(), listed.end(),
        [](const SaveMeta& a, const SaveMeta& b) { return a.ParseFilename().ticks > b.ParseFilename().ticks; });
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].operationName, "Bravo");
    EXPECT_EQ(listed[1].operationName, "Charlie");
    EXPECT_EQ(listed[2].operationName, "Alpha");
    EXPECT_EQ(listed[0].filename, "18,12,2026 10_00_00.quellmarksave");
    // Reading the header alone is on purpose: nothing complains about the unread world.
    EXPECT_TRUE(env.At("Error").empty());
}

TEST_F(SaveMetaTest, FileWithoutAHeaderChapterIsAnErrorNotGarbage)
{
    SaveContext save(SerializationVersion::V16, false);
    save.Chapter("World");
    save.Write("not a header");
    ASSERT_FALSE(save.WriteToFile("old.vesko.save").HasError());

    com::korvunworks::foundation::Error<SaveMeta> meta = SaveMeta::ReadFromFile("old.vesko.save");
    EXPECT_TRUE(meta.HasError());
    EXPECT_TRUE(env.Contains("Error",
        "Chapter 'SaveMeta' is not found, loading will now likely crash. These chapters are available: World"));

    // Opening the file succeeds, since its one chapter is sound; it is building the record that
    // throws, because the chapter it asks for is not there.
    LoadContext load("old.vesko.save", false);
    EXPECT_THROW(SaveMeta { load }, DataFormatError);
    load.SeekEOF();

    // A file that does not exist is answered with an error value as well, not with an exception.
    EXPECT_TRUE(SaveMeta::ReadFromFile("missing.quellmarksave").HasError());
}

} // namespace
} // namespace korvun::engine

namespace korvun::engine {
namespace {

/// A save of a header and a world chapter of `values` numbers, in bytes: as the game writes it when `checked`,
/// else as it wrote it before saves ended with their check value.
std::vector<uint8_t> HeaderAndWorld(SaveMeta& meta, int32_t values = 200, bool checked = false)
{
    // The check value goes in last, after both chapters, because a file with bytes after it is
    // refused. The bytes are copied out before the context is disposed.
    SaveContext save(SerializationVersion::V47_SIMPLIFICATION, false);
    save.Serialize(meta);
    save.Chapter("World");
    for (int32_t i = 0; i < values; ++i)
        save.Write(i);
    if (checked) SaveMeta::WriteCheck(save);
    std::vector<uint8_t> bytes = save.ToFileBytes();
    save.Dispose();
    return bytes;
}

// Writes the bytes as they are, past SaveContext, so a test can store damaged files. It returns
// void because the ASSERT macros can only be used in such a function.
void WriteRaw(const std::string& name, const std::vector<uint8_t>& bytes)
{
    ASSERT_FALSE(eng::WriteFileBytes(eng::PersistentFolder() / name, bytes).HasError());
}

TEST_F(SaveMetaTest, ASaveCutShortAfterItsHeaderStillListsButDoesNotLoad)
{
    SaveMeta meta(Herat(), false);
    std::vector<uint8_t> bytes = HeaderAndWorld(meta);
    // The world chapter is 200 numbers of 4 bytes, 800 in all, so losing the last 300 cuts into it
    // and leaves the header whole.
    bytes.resize(bytes.size() - 300);
    WriteRaw("cut.quellmarksave", bytes);

    com::korvunworks::foundation::Error<SaveMeta> listed = SaveMeta::ReadFromFile("cut.quellmarksave");
    ASSERT_FALSE(listed.HasError()) << listed.ErrorText();
    EXPECT_EQ(listed.GetValue().operationName, "Operation 'Dust Devil'");
    EXPECT_EQ(listed.GetValue().turn, 56);

    // By default the chapters are checked on opening, so the context ends up without a source and
    // keeps the reason in LoadError(). With ChaptersAsOpened, below, the fault stays hidden until
    // the damaged chapter is asked for.
    LoadContext whole("cut.quellmarksave", false);
    EXPECT_FALSE(whole.HasSource());
    EXPECT_THAT(whole.LoadError().ErrorText(), ::testing::HasSubstr("Chapter 'World' claims bytes"));

    // Opening the cut chapter of a header-only reader fails with the same reason.
    LoadContext header_only("cut.quellmarksave", false, LoadContext::ChapterCheck::ChaptersAsOpened);
    const com::korvunworks::foundation::Error<> world = Context::RunPass([&] { header_only.Chapter("World"); });
    EXPECT_THAT(world.ErrorText(), ::testing::HasSubstr("Chapter 'World' claims bytes"));
    header_only.SeekEOF();
}

// The record's serialized form, without the rest of the file. Comparing these bytes compares every
// stored field at once.
std::vector<uint8_t> RecordBytes(SaveMeta& meta)
{
    SaveContext save(SerializationVersion::V47_SIMPLIFICATION, false);
    save.Serialize(meta);
    std::vector<uint8_t> bytes = save.Body().Bytes();
    save.Dispose();
    return bytes;
}

/// The file read as the game reads a saved game: refused (with the reason), or its records.
struct ReadSave {
    // Empty when the file was accepted. After a failure part way through the records, the other
    // two fields may hold what was read until then.
    std::string refusal;
    std::vector<uint8_t> header;
    std::vector<int32_t> world;
};

// Goes through the gates in order: the file must open, its check value must verify, and only then
// are records read, inside RunPass so that an exception becomes a refusal text. A failure at any
// step returns with the reason.
ReadSave Read(const std::string& name)
{
    ReadSave read;
    LoadContext context(name, false);
    if (!context.HasSource()) {
        read.refusal = context.LoadError().ErrorText();
        return read;
    }
    context.RequireEveryChapter();
    if (const com::korvunworks::foundation::Error<> checked = SaveMeta::VerifyCheck(context); checked.HasError()) {
        read.refusal = checked.ErrorText();
        context.SeekEOF();
        return read;
    }
    const com::korvunworks::foundation::Error<> pass = Context::RunPass([&] {
        SaveMeta meta(context);
        read.header = RecordBytes(meta);
        context.Chapter("World");
        // Reads exactly 60 numbers, so a file must hold at least that many; one with the default
        // 200 also passes, with the rest left unread.
        for (int32_t i = 0; i < 60; ++i)
            read.world.push_back(context.ReadInt());
    });
    if (pass.HasError()) read.refusal = pass.ErrorText();
    context.SeekEOF();
    return read;
}

TEST_F(SaveMetaTest, EveryByteChangedOrAddedInASaveWithItsCheckValueIsRefusedOrReadsBackEqual)
{
    SaveMeta meta(Herat(), false);
    const std::vector<uint8_t> good = HeaderAndWorld(meta, 60, true);
    WriteRaw("checked.quellmarksave", good);
    const ReadSave intact = Read("checked.quellmarksave");
    ASSERT_EQ(intact.refusal, "");
    ASSERT_EQ(intact.header, RecordBytes(meta));
    ASSERT_EQ(intact.world.size(), 60u);
    int refused = 0;
    for (size_t at = 0; at < good.size(); ++at) {
        // Flips the lowest and the highest bit in turn, which gives two damaged files per byte.
        for (const uint8_t flip : { uint8_t { 0x01 }, uint8_t { 0x80 } }) {
            SCOPED_TRACE(::testing::Message() << "byte " << at << " ^ " << int { flip });
            // Starts again from the intact bytes, so each file differs from it in a single bit.
            std::vector<uint8_t> bytes = good;
            bytes[at] ^= flip;
            WriteRaw("changed.quellmarksave", bytes);
            const ReadSave read = Read("changed.quellmarksave");
            if (!read.refusal.empty()) {
                ++refused;
                continue;
            }
            // Only a change to the check chapter's own name in the table hides it: the file then reads as one
            // saved before saves had a check value, every record as it was.
            EXPECT_EQ(read.header, intact.header);
            EXPECT_EQ(read.world, intact.world);
        }
    }
    // Allows at most 18 accepted files: two flips for each of the 9 bytes of that name. With 2 *
    // size - 19 on the right and a strict comparison, at least 2 * size - 18 must be refused.
    EXPECT_GT(refused, static_cast<int>(2 * good.size()) - 2 * 9 - 1) << "all but the check chapter's name";
    std::vector<uint8_t> longer = good;
    longer.insert(longer.end(), 100, 0);
    WriteRaw("longer.quellmarksave", longer);
    EXPECT_EQ(Read("longer.quellmarksave").refusal,
        "it holds 100 bytes after its check value, where the game's saves end: the file is damaged");
    // A save written before saves ended with a check value reads as it always did.
    WriteRaw("old.quellmarksave", HeaderAndWorld(meta));
    const ReadSave old = Read("old.quellmarksave");
    EXPECT_EQ(old.refusal, "");
    EXPECT_EQ(old.header, intact.header);
}

struct UnreadableSaveCase {
    std::string name;
    // Creates the case at the given path; it is a function because one case is a folder and not a
    // file.
    std::function<void(const std::filesystem::path&)> make;
    // May be empty where the wording does not matter, since every text contains the empty string.
    std::string reason; ///< A part of the error the listing must answer.
};

TEST_F(SaveMetaTest, AnUnreadableSaveIsListedWithTheReaderReason)
{
    SaveMeta meta(Herat(), false);
    const std::vector<uint8_t> good = HeaderAndWorld(meta);
    // A copy of the intact save with another version number, lowest byte first: 48 is stored as
    // 0x30, 0, 0, 0. The rest keeps the layout it was written with.
    auto bytes_with_version = [&](int32_t version) {
        std::vector<uint8_t> bytes = good;
        // The version follows the magic string: its length byte and its 17 characters.
        for (int i = 0; i < 4; ++i)
            bytes[18 + static_cast<size_t>(i)] = static_cast<uint8_t>(version >> (8 * i));
        return bytes;
    };
    const std::vector<UnreadableSaveCase> cases {
        { "empty.quellmarksave", [](const auto& path) { ASSERT_FALSE(eng::WriteFileBytes(path, {}).HasError()); }, "" },
        { "folder.quellmarksave", [](const auto& path) { std::filesystem::create_directories(path); }, "is a folder" },
        { "newer.quellmarksave",
            [&](const auto& path) { ASSERT_FALSE(eng::WriteFileBytes(path, bytes_with_version(48)).HasError()); },
            "made by a newer version (48)" },
        // A header read at a version it was not written at ends before its chapter does.
        { "misread.quellmarksave",
            [&](const auto& path) { ASSERT_FALSE(eng::WriteFileBytes(path, bytes_with_version(16)).HasError()); },
            "'misread.quellmarksave': the saved game's chapter 'SaveMeta' ends at offset" },
        { "table.quellmarksave",
            [&](const auto& path) {
                // The magic string and the version take 22 bytes, so only 8 bytes are left of what
                // follows them.
                std::vector<uint8_t> bytes(good.begin(), good.begin() + 30);
                ASSERT_FALSE(eng::WriteFileBytes(path, bytes).HasError());
            },
            "" },
    };
    for (const UnreadableSaveCase& c : cases) {
        env.Clear();
        c.make(eng::PersistentFolder() / c.name);
        com::korvunworks::foundation::Error<SaveMeta> listed = SaveMeta::ReadFromFile(c.name);
        ASSERT_TRUE(listed.HasError()) << c.name;
        // The listing must pass on what the reader found, and not fall back to saying that the
        // file has no header.
        EXPECT_THAT(listed.ErrorText(), ::testing::Not(::testing::HasSubstr("no saved-game header"))) << c.name;
        EXPECT_THAT(listed.ErrorText(), ::testing::HasSubstr(c.reason)) << c.name;
        // Needed for the cases with an empty reason, which the check above would let through even
        // without any text.
        EXPECT_FALSE(listed.ErrorText().empty()) << c.name;
        for (const std::string& line : env.At("Error"))
            EXPECT_THAT(line, ::testing::Not(::testing::HasSubstr("loading will now likely crash"))) << c.name;
    }
}

} // namespace
} // namespace korvun::engine
