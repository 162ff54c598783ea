/*
 * Exercises the saved-game container from writing to reading. A SaveContext collects values under
 * named chapters in a body and puts a header with magic, version and chapter table in front; a
 * LoadContext takes that from memory, a file or a packaged resource and finds chapters through the
 * table. The tests pin down the byte layout, the return values and the log lines, which they read
 * through the captured log. Later tests damage file images and demand an error or correct values.
 * A LoadContext reports unread bytes when it is destroyed, so many tests call SeekEOF before that.
 */
#include "foundation/data/FileStreamStrategy.h"
#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"
#include "tests/support/Bytes.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PersistentTempFolder.h"

#include "eng/io/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace korvun::engine {
namespace {

using com::korvunworks::foundation::Error;
using enum SerializationVersion;
using test_support::Bytes;

/// A saved object with a record in two chapters, as the world's classes write theirs.
struct Squad : Serializable {
    int32_t soldiers = 0;
    std::string name;
    float morale = 0.0f;
    bool deployed = false;

    // One body serves both directions: the context either writes the fields or fills them. The
    // order of calls is the stored layout, so a change here alters how existing saves are read.
    // Results of Chapter are ignored, so a refused chapter does not stop this body by itself.
    void Serialize(Context& context, Phase) override
    {
        context.Chapter("Squad");
        context.Serialize(soldiers).Serialize(name);
        context.Chapter("SquadMorale");
        context.Serialize(morale).Serialize(deployed);
    }
};

class SaveContainerTest : public ::testing::Test {
protected:
    /// A save with chapters A (int32 7) and B (bool true).
    static std::unique_ptr<SaveContext> TwoChapterSave()
    {
        // The body comes to 9 bytes: a 2-byte marker and 4-byte integer for A, then a 2-byte
        // marker and 1-byte bool for B. Offsets 2, 6 and 9 in the tests below come from this, so
        // changing a value here changes them.
        auto save = std::make_unique<SaveContext>(V47_SIMPLIFICATION, false);
        int32_t seven = 7;
        bool yes = true;
        save->Chapter("A");
        save->Serialize(seven);
        save->Chapter("B");
        save->Serialize(yes);
        return save;
    }

    test_support::LogCapture log;
    test_support::PersistentTempFolder folder { "vesko-fdata" };
};

TEST_F(SaveContainerTest, TwoChaptersGiveTheDocumentedHeaderAndBody)
{
    const auto save = TwoChapterSave();
    // Chapter names are stored as a length byte and the letters, integers with the low byte first:
    // 01 41 is 'A', 07 00 00 00 is 7.
    EXPECT_EQ(save->Body().Bytes(), Bytes({ 0x01, 0x41, 0x07, 0x00, 0x00, 0x00, 0x01, 0x42, 0x01 }));
    std::vector<uint8_t> header = Bytes({ 0x11 });
    for (char c : std::string("KORVUN_VESKO_SAVE"))
        header.push_back(static_cast<uint8_t>(c));
    // 0x2F is version 47 and the 2 counts the chapters. Each entry holds name, start and end
    // within the body: A runs from 0 to 6 and B from 6 to 9. The last number is an end and not a
    // length, as B is 3 bytes long.
    const std::vector<uint8_t> rest = Bytes({ 0x2F, 0, 0, 0, 0x02, 0, 0, 0, 0x01, 0x41, 0, 0, 0, 0, 0x06, 0, 0, 0, 0x01,
        0x42, 0x06, 0, 0, 0, 0x09, 0, 0, 0 });
    header.insert(header.end(), rest.begin(), rest.end());
    EXPECT_EQ(save->GetMetaData().Bytes(), header);
    EXPECT_TRUE(log.Contains("Info", "Beginning chapter 'A'"));
}

TEST_F(SaveContainerTest, ASaveWithoutChaptersHasAnEmptyTableAndItsValuesAtTheHeadOfTheBody)
{
    SaveContext save(V47_SIMPLIFICATION, false);
    int32_t value = 0x01020304;
    save.Serialize(value);
    LoadContext load(save);
    EXPECT_TRUE(load.chapters.empty());
    EXPECT_EQ(load.ReadInt(), 0x01020304);
    EXPECT_TRUE(log.At("Error").empty());
}

TEST_F(SaveContainerTest, ChaptersReadInAnyOrderWithANoteWhenOutOfOrder)
{
    const auto save = TwoChapterSave();
    LoadContext load(*save);
    ASSERT_TRUE(load.Chapter("B"));
    EXPECT_TRUE(load.ReadBool());
    EXPECT_TRUE(log.Contains("Info",
        "Reading chapters out-of-order. This is unexpected, but supported. Requested to read 'B' but "
        "chronologically encountered 'A'."));
    // Drops the note above and the lines logged while saving, so the empty Info list shows that
    // going back to A is not noted again.
    log.Clear();
    ASSERT_TRUE(load.Chapter("A"));
    EXPECT_EQ(load.ReadInt(), 7);
    EXPECT_TRUE(log.At("Info").empty());
    EXPECT_TRUE(log.At("Error").empty());
}

TEST_F(SaveContainerTest, LeavingAChapterEarlyIsReportedAndRecorded)
{
    const auto save = TwoChapterSave();
    LoadContext load(*save);
    ASSERT_TRUE(load.Chapter("A"));
    // Taken just after the marker of A, at offset 2; the chapter ends at 6 because its 4-byte
    // integer is left unread. Opening B is what notices this.
    const int64_t stopped = load.Stream().Position();
    ASSERT_TRUE(load.Chapter("B"));
    EXPECT_EQ(load.chapters[0].lastReadEarlyTerminatedOffset, stopped);
    EXPECT_EQ(load.chapters[1].lastReadEarlyTerminatedOffset, -1);
    EXPECT_TRUE(log.Contains("Error",
        "Error reading chapter: 'A', finished reading at offset 2 when 6 is expected. Next chapter requested for "
        "reading: 'B'"));
    EXPECT_TRUE(load.ReadBool());
}

TEST_F(SaveContainerTest, AMissingChapterIsRefusedNamingTheAvailableOnes)
{
    const auto save = TwoChapterSave();
    LoadContext load(*save);
    const int64_t before = load.Stream().Position();
    EXPECT_FALSE(load.Chapter("C"));
    // A failed request must not move the stream or make a chapter current, so a caller can go on
    // with another chapter.
    EXPECT_EQ(load.Stream().Position(), before);
    EXPECT_EQ(load.currentChapter, nullptr);
    EXPECT_TRUE(log.Contains(
        "Error", "Chapter 'C' is not found, loading will now likely crash. These chapters are available: A,B"));
    load.SeekEOF();
}

TEST_F(SaveContainerTest, ADuplicateChapterIsBegunAnywayAndReadersFindTheFirst)
{
    SaveContext save(V47_SIMPLIFICATION, false);
    int32_t first = 1;
    int32_t second = 2;
    EXPECT_TRUE(save.Chapter("Zone"));
    save.Serialize(first);
    // False tells of the repeated name, yet the chapter is begun and the value 2 is written after
    // it. A lookup by name then settles on the first entry, which is why the reader gets 1.
    EXPECT_FALSE(save.Chapter("Zone"));
    save.Serialize(second);
    EXPECT_TRUE(log.Contains("Error",
        "Saving chapter 'Zone' is not unique. Another chapter has the same name. Saving anyway, but loading will "
        "probably break."));
    LoadContext load(save);
    ASSERT_TRUE(load.Chapter("Zone"));
    EXPECT_EQ(load.ReadInt(), 1);
    load.SeekEOF();
}

TEST_F(SaveContainerTest, AMarkerThatDiffersFromTheTableIsReportedAndReadingGoesOn)
{
    SaveContext save(V47_SIMPLIFICATION, false);
    save.Chapter("Real");
    int32_t value = 9;
    save.Serialize(value);
    // Only the table is changed; the marker in the body still says Real. The names differ in
    // length, 4 letters against 7, so reading 9 afterwards shows that the marker was passed by its
    // stored length and not by that of the requested name.
    save.chapters[0].name = "Renamed";
    LoadContext load(save);
    EXPECT_TRUE(load.Chapter("Renamed"));
    EXPECT_TRUE(log.Contains("Error", "Expected serialisation chapter 'Renamed', but encountered 'Real'."));
    EXPECT_EQ(load.ReadInt(), 9);
}

TEST_F(SaveContainerTest, AReaderOfAWholeGameRefusesAMissingOrMislabelledChapterByName)
{
    struct Case {
        const char* what;
        std::string tableName; ///< What the table calls the chapter the reader asks for as "A".
        std::string marker; ///< The chapter's mark in the body.
        const char* refused;
    };
    const Case cases[] = {
        { "missing from the table", "Z", "A", "the saved game has no chapter 'A'" },
        { "mislabelled in the body", "A", "Q", "the saved game's chapter 'A' begins with 'Q'" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveContext save(V47_SIMPLIFICATION, false);
        // Marker and table get the same name at first; overwriting the table entry afterwards
        // makes them disagree in a chosen way. In the first case the body does say A, which does
        // not help, because the lookup goes through the table.
        save.Chapter(c.marker);
        int32_t seven = 7;
        save.Serialize(seven);
        save.chapters[0].name = c.tableName;
        LoadContext load(save);
        // Turns a failed chapter request from a log line into an error that ends the pass, so it
        // has to be set before the chapter is asked for.
        load.RequireEveryChapter();
        const Error<> pass = Context::RunPass([&] { load.Chapter("A"); });
        ASSERT_TRUE(pass.HasError());
        EXPECT_NE(pass.ErrorText().find(c.refused), std::string::npos) << pass.ErrorText();
        load.SeekEOF();
    }
}

TEST_F(SaveContainerTest, TheChaptersNoReaderOpenedAreKnownAndARestCanBeSkipped)
{
    const auto save = TwoChapterSave();
    LoadContext load(*save);
    EXPECT_TRUE(load.HasChapter("B"));
    EXPECT_FALSE(load.HasChapter("C"));
    EXPECT_EQ(load.UnreadChapters(), (std::vector<std::string> { "A", "B" }));
    ASSERT_TRUE(load.Chapter("A"));
    // Moves to the end of A without reading its integer, so opening B finds nothing left early. A
    // still counts as read, since it was opened.
    load.SkipRestOfChapter();
    ASSERT_TRUE(load.Chapter("B"));
    EXPECT_EQ(log.CountContaining("Error", "Error reading chapter"), 0) << "the rest of A was skipped, not left";
    EXPECT_TRUE(load.ReadBool());
    EXPECT_TRUE(load.UnreadChapters().empty());
}

TEST_F(SaveContainerTest, AnObjectWritesAndReadsItsChaptersThroughOneSymmetricBody)
{
    Squad squad;
    squad.soldiers = 12;
    squad.name = "Ørsted's 3rd";
    squad.morale = 0.75f;
    squad.deployed = true;
    SaveContext save(V47_SIMPLIFICATION, false);
    save.Serialize(squad);

    LoadContext load(save);
    Squad loaded;
    ASSERT_FALSE(Context::RunPass([&] { load.Serialize(loaded); }).HasError());
    EXPECT_EQ(loaded.soldiers, 12);
    EXPECT_EQ(loaded.name, "Ørsted's 3rd");
    EXPECT_EQ(loaded.morale, 0.75f);
    EXPECT_TRUE(loaded.deployed);
    EXPECT_TRUE(log.At("Error").empty());
}

TEST_F(SaveContainerTest, SavedFilesRoundTripThroughTheDataFolderAndAFileStrategy)
{
    const auto save = TwoChapterSave();
    ASSERT_FALSE(save->WriteToFile("slot.vesko.save").HasError());
    FileStreamStrategy file("other.vesko.save", folder.Path().string());
    ASSERT_FALSE(save->WriteToFile(file).HasError());

    LoadContext by_name("slot.vesko.save", false);
    LoadContext by_strategy(file);
    // The full path names the file that the bare name wrote, which shows that bare names are
    // placed in the test's folder.
    LoadContext by_path((folder.Path() / "slot.vesko.save").string(), true);
    for (LoadContext* load : { &by_name, &by_strategy, &by_path }) {
        ASSERT_TRUE(load->HasSource()) << *load->LoadError().error();
        EXPECT_TRUE(load->LoadError().IsSameResult(Error<>::none()));
        EXPECT_EQ(load->version, V47_SIMPLIFICATION);
        ASSERT_TRUE(load->Chapter("B"));
        EXPECT_TRUE(load->ReadBool());
        ASSERT_TRUE(load->Chapter("A"));
        EXPECT_EQ(load->ReadInt(), 7);
        load->SeekEOF();
    }
}

TEST_F(SaveContainerTest, ARootedFileNameIsOpenedUnchanged)
{
    const auto save = TwoChapterSave();
    const std::string rooted = (folder.Path() / "sub" / "rooted.save").string();
    ASSERT_FALSE(eng::CreateFolders(folder.Path() / "sub").HasError());
    ASSERT_FALSE(save->WriteToFile(rooted).HasError());
    LoadContext load(rooted, false);
    ASSERT_TRUE(load.HasSource());
    EXPECT_TRUE(load.Chapter("A"));
    load.SeekEOF();
}

TEST_F(SaveContainerTest, ASaveIntoAMissingFolderMakesItAndAnUnusableFolderIsNamedWithItsReason)
{
    const auto save = TwoChapterSave();
    const std::filesystem::path deep = folder.Path() / "campaign" / "slot 2" / "deep.save";
    ASSERT_FALSE(save->WriteToFile(deep.string()).HasError());
    LoadContext load(deep.string(), false);
    ASSERT_TRUE(load.HasSource());
    EXPECT_TRUE(load.Chapter("A"));
    load.SeekEOF();

    // A file where the folder should be: the folder is named, with what stands in the way.
    ASSERT_FALSE(eng::WriteFileText(folder.Path() / "blocker", "not a folder").HasError());
    // No folder can be made where a file stands. The error must name that path rather than speak
    // of a temporary file, and the blocking file must keep its contents.
    const Error<> blocked = save->WriteToFile((folder.Path() / "blocker" / "slot.save").string());
    ASSERT_TRUE(blocked.HasError());
    EXPECT_NE(blocked.ErrorText().find((folder.Path() / "blocker").string()), std::string::npos) << blocked.ErrorText();
    EXPECT_EQ(blocked.ErrorText().find("temporary"), std::string::npos) << blocked.ErrorText();
    EXPECT_EQ(eng::ReadFileText(folder.Path() / "blocker").Value(), "not a folder");
}

TEST_F(SaveContainerTest, AFileThatIsNotOnDiskIsReadFromThePackagedResourceOfThatPath)
{
    const auto save = TwoChapterSave();
    // The packaged folder is a setting that outlives this test, so the old value is kept and put
    // back at the end for the tests that follow.
    const std::filesystem::path previous = eng::PackagedDataFolder();
    eng::SetPackagedDataFolder(folder.Path() / "data");
    ASSERT_FALSE(eng::CreateFolders(folder.Path() / "data" / "saves").HasError());
    ASSERT_FALSE(
        eng::WriteFileBytes(folder.Path() / "data" / "saves" / "tutorial.bytes", save->ToFileBytes()).HasError());
    {
        // The request has no extension: the path is looked up under the packaged folder with
        // .bytes added.
        LoadContext packaged("saves/tutorial", true);
        ASSERT_TRUE(packaged.HasSource());
        EXPECT_TRUE(packaged.Chapter("B"));
        EXPECT_TRUE(packaged.ReadBool());
        packaged.SeekEOF();
        LoadContext outside("../saves/tutorial", true);
        EXPECT_FALSE(outside.HasSource());
    }
    eng::SetPackagedDataFolder(previous);
}

TEST_F(SaveContainerTest, SeekStaysInsideTheStreamAndCountsFromTheFileStart)
{
    const auto save = TwoChapterSave();
    ASSERT_FALSE(save->WriteToFile("seek.save").HasError());
    LoadContext load("seek.save", false);
    const int64_t length = load.Stream().Length();
    // The body is 9 bytes and closes the file, so it starts at length - 9; everything before it is
    // header.
    EXPECT_EQ(load.chapterOffset, length - 9);
    ASSERT_TRUE(load.Chapter("A"));
    const int64_t inside = load.Stream().Position();
    // Seek refuses the end position itself as well as a negative one, and a refused call leaves
    // the position alone.
    EXPECT_FALSE(load.Seek(length));
    EXPECT_FALSE(load.Seek(-1));
    EXPECT_EQ(load.Stream().Position(), inside);
    EXPECT_FALSE(load.Seek(nullptr));
    // The typed zero is needed: a bare 0 would fit the pointer overload as well as the integer
    // one.
    ASSERT_TRUE(load.Seek(int64_t { 0 }));
    EXPECT_EQ(load.ReadString(), "KORVUN_VESKO_SAVE");
    // Seeking to a table entry lands on the chapter's marker, not behind it, so the next text read
    // is its name.
    ASSERT_TRUE(load.Seek(&load.chapters[1]));
    EXPECT_EQ(load.ReadString(), "B");
    load.SeekEOF();
}

TEST_F(SaveContainerTest, UnreadBytesAreReportedAtDisposeUnlessTheReaderSkipsToTheEnd)
{
    const auto save = TwoChapterSave();
    {
        LoadContext load(*save);
        ASSERT_TRUE(load.Chapter("A"));
        load.ReadInt();
        load.SeekEOF();
    }
    EXPECT_TRUE(log.At("Error").empty());
    {
        LoadContext load(*save);
        ASSERT_TRUE(load.Chapter("A"));
        load.ReadInt();
    }
    // A takes 2 bytes of marker and 4 of integer, which makes 6 read; the 3 left are B. The line
    // appears only once the context is destroyed, hence the inner block.
    EXPECT_TRUE(
        log.Contains("Error", "Read 6 bytes from load context. There are 3 byte(s) left. LoadContext is now closed."));
}

TEST_F(SaveContainerTest, WrongDirectionCallsAreRefusedWithAWarning)
{
    SaveContext save(V47_SIMPLIFICATION, false);
    int32_t value = 5;
    // Each kind of refused read leaves its own result: the integer is set to 0, the list keeps its
    // element and the text comes back empty.
    save.Read(value);
    EXPECT_EQ(value, 0);
    std::vector<float> list = { 1.0f };
    save.ReadList(list);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(save.ReadString(), "");
    EXPECT_EQ(log.CountContaining("Warning", "Can't read on on a saving context"), 3);
    EXPECT_EQ(save.BodyLength(), 0);

    LoadContext load(save);
    load.Write(int32_t { 3 });
    load.Write("text");
    EXPECT_EQ(log.CountContaining("Warning", "Can't write on a loading context"), 2);
    EXPECT_EQ(load.Stream().Length(), 0);
}

// Counts completion calls and can register a second probe during its own call. It stores no data,
// because only the registration is being tested.
struct CompletionProbe : Serializable, ISerializeCompleted {
    int completed = 0;
    Context* registrar = nullptr;
    CompletionProbe* late = nullptr;
    void Serialize(Context&, Phase) override { }
    void SerializeComplete(Context& context, Phase) override
    {
        ++completed;
        if (late) context.callOnComplete.push_back(late);
    }
};

TEST_F(SaveContainerTest, CompleteCallsEachRegistrationOnceAndNotThoseMadeDuringIt)
{
    SaveContext save(V47_SIMPLIFICATION, false);
    CompletionProbe twice;
    CompletionProbe late;
    twice.late = &late;
    // Serializing the same object in two ways registers it twice, so one Complete calls it twice.
    // Each call adds late once; those two wait for the next Complete, which brings late from 0 to
    // 2.
    save.Serialize(twice);
    save.SerializeNullable(&twice);
    save.Complete();
    EXPECT_EQ(twice.completed, 2);
    EXPECT_EQ(late.completed, 0);
    save.Complete();
    EXPECT_EQ(late.completed, 2);
}

// ---- Damaged and foreign sources -------------------------------------------------------------------

TEST_F(SaveContainerTest, AWrongMagicWithAValidLayoutStillLoadsWithOneWarning)
{
    auto save = TwoChapterSave();
    std::vector<uint8_t> file = save->ToFileBytes();
    // Byte 0 is the magic's length, so this changes its first letter and leaves the layout intact.
    file[1] = 'X';
    ASSERT_FALSE(eng::WriteFileBytes(folder.Path() / "magic.save", file).HasError());
    LoadContext load("magic.save", false);
    ASSERT_TRUE(load.HasSource());
    EXPECT_EQ(log.CountContaining("Warning", "which does not match expected value 'KORVUN_VESKO_SAVE'"), 1);
    EXPECT_TRUE(load.Chapter("A"));
    load.SeekEOF();
}

TEST_F(SaveContainerTest, MissingSourcesAreRefusedAndEveryReadFailsThePass)
{
    LoadContext by_name("nowhere.save", false);
    FileStreamStrategy missing("nowhere.save", folder.Path().string());
    LoadContext by_strategy(missing);
    EXPECT_EQ(log.CountContaining("Error", "Could not open '"), 1);
    EXPECT_EQ(log.CountContaining("Error", "Created Load context from empty file: "), 1);
    for (LoadContext* load : { &by_name, &by_strategy }) {
        EXPECT_FALSE(load->HasSource());
        EXPECT_TRUE(load->LoadError().HasError());
        EXPECT_FALSE(load->Chapter("SaveMeta"));
        EXPECT_TRUE(Context::RunPass([&] { load->ReadInt(); }).HasError());
    }
}

TEST_F(SaveContainerTest, AnUnknownVersionIsRefusedNamingIt)
{
    // The save is written as version 47, so 48 is the next one up; the negative number checks that
    // the field is read as signed.
    for (int32_t number : { 48, 37, -3, 1000 }) {
        auto save = TwoChapterSave();
        std::vector<uint8_t> file = save->ToFileBytes();
        // One length byte and 17 letters of magic come before the version.
        const size_t version_at = 18;
        // Stores the number low byte first: 1000 is 0x3E8 and becomes E8 03 00 00. Going through
        // unsigned gives -3 a plain bit pattern to shift, which becomes FD FF FF FF.
        for (int i = 0; i < 4; ++i)
            file[version_at + static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(number) >> (8 * i));
        ASSERT_FALSE(eng::WriteFileBytes(folder.Path() / "future.save", file).HasError());
        LoadContext load("future.save", false);
        EXPECT_FALSE(load.HasSource());
        ASSERT_TRUE(load.LoadError().HasError());
        EXPECT_NE(load.LoadError().error()->find("version " + std::to_string(number)), std::string::npos)
            << *load.LoadError().error();
    }
}

TEST_F(SaveContainerTest, AForeignFileIsRefused)
{
    // Where the length of the magic is expected, this text has 'n', which is 0x6E or 110, more
    // than its 32 bytes can hold.
    const std::string text = "name,population\n\"Khost\",\"12000\"\n";
    ASSERT_FALSE(eng::WriteFileText(folder.Path() / "sheet.csv", text).HasError());
    LoadContext load("sheet.csv", false);
    EXPECT_FALSE(load.HasSource());
    EXPECT_TRUE(load.LoadError().HasError());
    EXPECT_FALSE(load.Chapter("SaveMeta"));
}

/// Loads a file image and reads Squad from it; answers whether the load failed cleanly.
bool LoadSquadFrom(const std::vector<uint8_t>& file, const std::filesystem::path& path, Squad& squad)
{
    // An image that cannot be written answers false, like a successful load, so the truncation
    // test fails on it; the whole-file check relies on the name compared afterwards.
    if (eng::WriteFileBytes(path, file).HasError()) return false;
    FileStreamStrategy strategy(path.filename().string(), path.parent_path().string());
    LoadContext load(strategy);
    if (!load.HasSource()) return true;
    const Error<> read = Context::RunPass([&] { load.Serialize(squad); });
    load.SeekEOF();
    return read.HasError();
}

TEST_F(SaveContainerTest, EveryTruncationIsRefusedOrFailsThePassWithoutCrashing)
{
    Squad squad;
    squad.soldiers = 40;
    squad.name = "Reserve";
    squad.morale = 0.5f;
    squad.deployed = true;
    SaveContext save(V47_SIMPLIFICATION, false);
    save.Serialize(squad);
    const std::vector<uint8_t> whole = save.ToFileBytes();
    for (size_t length = 0; length < whole.size(); ++length) {
        const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        Squad loaded;
        EXPECT_TRUE(LoadSquadFrom(cut, folder.Path() / "cut.save", loaded)) << "length " << length;
    }
    Squad loaded;
    EXPECT_FALSE(LoadSquadFrom(whole, folder.Path() / "whole.save", loaded));
    EXPECT_EQ(loaded.name, "Reserve");
}

TEST_F(SaveContainerTest, CorruptedBytesAreRefusedWithAReasonOrReadBackEqual)
{
    Squad squad;
    squad.soldiers = 0x01020304;
    squad.name = "Scouts";
    squad.morale = 0.75f;
    squad.deployed = true;
    SaveContext save(V47_SIMPLIFICATION, false);
    // Where each value lies in the file, so a damaged byte is known to reach one value or none.
    struct Span {
        const char* field;
        int64_t begin, end;
    };
    std::vector<Span> spans;
    // Notes the stream's length before and after a write; the span between them is the value's
    // place, with the length byte of a text included.
    auto mark = [&](const char* field, const std::function<void()>& write) {
        const int64_t begin = save.Stream().Length();
        write();
        spans.push_back({ field, begin, save.Stream().Length() });
    };
    // Written by hand instead of through Squad, so each value can be marked. Chapters and order
    // must match Squad's Serialize, which reads the file back.
    save.Chapter("Squad");
    mark("soldiers", [&] { save.Serialize(squad.soldiers); });
    mark("name", [&] { save.Serialize(squad.name); });
    save.Chapter("SquadMorale");
    mark("morale", [&] { save.Serialize(squad.morale); });
    mark("deployed", [&] { save.Serialize(squad.deployed); });
    // The chapter table grows with each chapter, so the body's place in the file is known only now.
    const int64_t header = save.GetMetaData().Length();
    // With a 34-byte body behind a 60-byte header, soldiers moves from 6-10 to 66-70.
    for (Span& span : spans) {
        span.begin += header;
        span.end += header;
    }
    const std::vector<uint8_t> whole = save.ToFileBytes();
    // The last value must end the file, at 94 bytes here; otherwise the ranges are shifted wrongly
    // and the checks below would tie damage to the wrong value.
    ASSERT_EQ(static_cast<int64_t>(whole.size()), spans.back().end);

    for (size_t at = 0; at < whole.size(); ++at) {
        for (uint8_t value : { uint8_t { 0x00 }, uint8_t { 0x7F }, uint8_t { 0xFF } }) {
            std::vector<uint8_t> damaged = whole;
            damaged[at] = value;
            // The search for chapter errors below covers the whole log, so lines from an earlier
            // round would make this one be skipped.
            log.Clear();
            ASSERT_FALSE(eng::WriteFileBytes(folder.Path() / "damaged.save", damaged).HasError());
            FileStreamStrategy file("damaged.save", folder.Path().string());
            LoadContext load(file);
            const std::string where = "byte " + std::to_string(at) + " set to " + std::to_string(value);
            if (!load.HasSource()) {
                EXPECT_FALSE(load.LoadError().ErrorText().empty()) << where;
                continue;
            }
            Squad loaded;
            const Error<> read = Context::RunPass([&] { load.Serialize(loaded); });
            load.SeekEOF();
            if (read.HasError()) {
                EXPECT_FALSE(read.ErrorText().empty()) << where;
                continue;
            }
            // A damaged chapter table (a name that is not found, an entry that points at the wrong bytes) is
            // reported at Error where it is met, and reading goes on as the save format has it.
            if (log.CountContaining("Error", "Expected serialisation chapter '") > 0
                || log.CountContaining("Error", "is not found, loading will now likely crash") > 0)
                continue;
            // Read: every value the damage did not reach is the one saved...
            auto reached = [&](const char* field) {
                // The field names are compared as text; comparing the two char pointers would rest
                // on where the literals are stored. A range includes its begin and leaves out its
                // end.
                return std::ranges::any_of(spans, [&](const Span& span) {
                    return span.field == std::string_view(field) && static_cast<int64_t>(at) >= span.begin
                        && static_cast<int64_t>(at) < span.end;
                });
            };
            if (!reached("soldiers")) {
                EXPECT_EQ(loaded.soldiers, squad.soldiers) << where;
            }
            if (!reached("name")) {
                EXPECT_EQ(loaded.name, squad.name) << where;
            }
            // Damage to the name, even to its length byte, must not reach this value: the second
            // chapter is found through the table and not by where the first one stopped.
            if (!reached("morale")) {
                EXPECT_EQ(loaded.morale, squad.morale) << where;
            }
            if (!reached("deployed")) {
                EXPECT_EQ(loaded.deployed, squad.deployed) << where;
            }
            // ...and what was read saves and reads back equal.
            SaveContext again(V47_SIMPLIFICATION, false);
            again.Serialize(loaded);
            LoadContext reload(again);
            Squad reloaded;
            ASSERT_FALSE(Context::RunPass([&] { reload.Serialize(reloaded); }).HasError()) << where;
            EXPECT_EQ(reloaded.soldiers, loaded.soldiers) << where;
            EXPECT_EQ(reloaded.name, loaded.name) << where;
            // NaN is unequal to itself, so the second half accepts it where EXPECT_EQ would fail.
            EXPECT_TRUE(reloaded.morale == loaded.morale || (loaded.morale != loaded.morale)) << where;
            EXPECT_EQ(reloaded.deployed, loaded.deployed) << where;
        }
    }
}

} // namespace
} // namespace korvun::engine
