/*
 * Checks the file helpers against a real temporary folder: whole-file reads and writes, atomic
 * replacement, rename, delete, folder creation and listing. Results come back as IoResult or
 * IoValue, so a test asks HasError first and then compares the contents or the listing left on
 * disk. Failures are provoked with real means, such as a FIFO, a link to a device, a file past its
 * cap and a process limit on file size. Several tests then list the folder, because a failed call
 * must leave nothing extra behind.
 */
#include "eng/io/Files.h"

#include "tests/support/TempFolderTest.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace {

using test_support::TempFolderTest;

class FilesTest : public TempFolderTest { };

TEST_F(FilesTest, BytesAndTextReadBackAsWritten)
{
    // The zeros, 10 and 13 would show a read that stops at a zero byte or a translation of line
    // ends.
    std::vector<uint8_t> bytes = { 0, 1, 2, 255, 0, 10, 13 };
    ASSERT_FALSE(eng::WriteFileBytes(folder / "raw.bin", bytes).HasError());
    EXPECT_EQ(eng::ReadFileBytes(folder / "raw.bin").Value(), bytes);

    ASSERT_FALSE(eng::WriteFileText(folder / "note.txt", "Zdravo, \xE2\x82\xAC\n").HasError());
    EXPECT_EQ(eng::ReadFileText(folder / "note.txt").Value(), "Zdravo, \xE2\x82\xAC\n");

    ASSERT_FALSE(eng::WriteFileText(folder / "note.txt", "short").HasError()); // truncates
    // Without truncation the tail of the longer first text would still follow "short".
    EXPECT_EQ(eng::ReadFileText(folder / "note.txt").Value(), "short");
}

TEST_F(FilesTest, EmptyFileReadsAsEmpty)
{
    ASSERT_FALSE(eng::WriteFileBytes(folder / "empty", {}).HasError());
    eng::IoValue<std::string> text = eng::ReadFileText(folder / "empty");
    // Empty content is a success, so callers have to ask HasError and not take an empty value for
    // a failure.
    EXPECT_FALSE(text.HasError());
    EXPECT_EQ(text.Value(), "");
}

TEST_F(FilesTest, MissingFileOrAFolderIsAnErrorNamingThePath)
{
    eng::IoValue<std::vector<uint8_t>> missing = eng::ReadFileBytes(folder / "nope.csv");
    ASSERT_TRUE(missing.HasError());
    EXPECT_NE(missing.ErrorText().find("nope.csv"), std::string::npos);
    EXPECT_TRUE(eng::ReadFileText(folder).HasError());
    // Writing does not create parent folders; CreateFolders has to come first.
    EXPECT_TRUE(eng::WriteFileText(folder / "no-such-folder" / "x.txt", "x").HasError());
}

// One thing that must be refused: make creates it inside the given folder and returns its path,
// and cap is the limit handed to the reader.
struct UnreadableCase {
    std::string name;
    std::function<std::filesystem::path(const std::filesystem::path& folder)> make;
    std::uintmax_t cap;
    std::string cause; ///< Part of the refusal, after the file's name.
};

TEST_F(FilesTest, WhatIsNoRegularFileOrPassesItsCapIsRefusedBeforeItIsRead)
{
    const std::vector<UnreadableCase> cases {
        { "a FIFO nobody writes to",
            [](const auto& at) {
                // A plain open of a FIFO for reading blocks until a writer comes, so the kind of
                // file has to be found out without one, or this case would hang.
                EXPECT_EQ(::mkfifo((at / "orders.fifo").c_str(), 0600), 0);
                return at / "orders.fifo";
            },
            eng::kMaxWholeFileBytes, "it is not a regular file" },
        { "a link to a device that never ends",
            [](const auto& at) {
                // The link's own name looks harmless; the check has to follow it to the device,
                // which would supply bytes without end.
                std::filesystem::create_symlink("/dev/zero", at / "zero.json");
                return at / "zero.json";
            },
            eng::kMaxWholeFileBytes, "it is not a regular file" },
        { "a file past the shared cap",
            [](const auto& at) {
                std::ofstream(at / "huge.json") << "{}";
                // Growing the file by resize avoids writing 64 MiB here. The cap is 64 * 1024 *
                // 1024 = 67108864, and one byte more is enough to be refused.
                std::filesystem::resize_file(at / "huge.json", eng::kMaxWholeFileBytes + 1);
                return at / "huge.json";
            },
            eng::kMaxWholeFileBytes, "it holds 67108865 bytes, more than the 67108864 a file read here may hold" },
        { "a file past its reader's own cap",
            [](const auto& at) {
                std::ofstream(at / "scripts.json") << "0123456789";
                return at / "scripts.json";
            },
            9, "it holds 10 bytes, more than the 9" },
    };
    for (const UnreadableCase& c : cases) {
        const std::filesystem::path file = c.make(folder);
        const eng::IoValue<std::string> read = eng::ReadFileText(file, c.cap);
        ASSERT_TRUE(read.HasError()) << c.name;
        // The refusal quotes the full path and then gives the cause, so both are matched as one
        // piece.
        EXPECT_NE(read.ErrorText().find("'" + file.string() + "': " + c.cause), std::string::npos)
            << c.name << ": " << read.ErrorText();
    }
    // Nine bytes against a cap of 9: the cap is inclusive, while the ten bytes above were refused.
    std::ofstream(folder / "exact.json") << "012345678";
    EXPECT_EQ(eng::ReadFileText(folder / "exact.json", 9).Value(), "012345678") << "a file at its cap reads whole";
}

TEST_F(FilesTest, TextDropsAUtf8ByteOrderMarkAndConvertsUtf16)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // Three encodings of the same two characters, so a single expected UTF-8 text serves them all.
    const Case cases[] = {
        { "utf8 with mark", { 0xEF, 0xBB, 0xBF, 'a', 0xC3, 0xA9 } },
        { "utf16 little-endian", { 0xFF, 0xFE, 'a', 0, 0xE9, 0 } },
        { "utf16 big-endian", { 0xFE, 0xFF, 0, 'a', 0, 0xE9 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(eng::WriteFileBytes(folder / "sheet.csv", c.bytes).HasError());
        EXPECT_EQ(eng::ReadFileText(folder / "sheet.csv").Value(), "a\xC3\xA9");
    }
    // A pair of surrogates is one code point (U+1F600); a lone one becomes U+FFFD.
    ASSERT_FALSE(eng::WriteFileBytes(
        folder / "emoji.csv", std::vector<uint8_t> { 0xFF, 0xFE, 0x3D, 0xD8, 0x00, 0xDE, 0x3D, 0xD8 })
                     .HasError());
    // The little-endian units are D83D, DE00 and D83D. The first two give 0x10000 + (0x3D << 10) +
    // 0x200 = 0x1F600, four bytes in UTF-8. The last has no partner and becomes the three bytes EF
    // BF BD.
    EXPECT_EQ(eng::ReadFileText(folder / "emoji.csv").Value(), "\xF0\x9F\x98\x80\xEF\xBF\xBD");
}

TEST_F(FilesTest, AtomicWriteReplacesTheFileAndLeavesNoTemporaryBehind)
{
    ASSERT_FALSE(eng::WriteFileTextAtomic(folder / "gamesettings.bin", "old settings").HasError());
    ASSERT_FALSE(eng::WriteFileTextAtomic(folder / "gamesettings.bin", "new settings").HasError());
    EXPECT_EQ(eng::ReadFileText(folder / "gamesettings.bin").Value(), "new settings");
    // The whole listing is compared, so a leftover temporary would fail this under whatever name
    // it had.
    EXPECT_EQ(eng::ListFolder(folder).Value(), (std::vector<eng::FolderEntry> { { "gamesettings.bin", false } }));
}

/// Limits the size of files this process may write, so that a write fails part-way as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // Writing past the limit raises SIGXFSZ, whose default action ends the process. With the
        // signal ignored, the write returns an error that the code under test can handle.
        m_old_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the
        // soft one again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit goes back before the handler, so there is no moment when the low limit is
        // paired with the default action.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_old_handler);
    }
    // A copy would restore the limit and the handler a second time, possibly in the middle of
    // another test.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved {};
    void (*m_old_handler)(int) = nullptr;
};

TEST_F(FilesTest, FailedAtomicWriteLeavesTheOldFileIntact)
{
    const std::string old_save = "KORVUN_VESKO_SAVE old but good";
    ASSERT_FALSE(eng::WriteFileTextAtomic(folder / "quicksave.vesko.save", old_save).HasError());

    // 64 KiB against a limit of 1024 bytes, so the write starts well and fails on the way.
    std::string big(64 * 1024, 'x');
    eng::IoResult result = eng::IoResult::Success();
    {
        // The inner scope lifts the limit before the checks, so reading back and reporting run
        // under normal conditions. The result is declared outside to outlive it.
        FileSizeLimit limit(1024);
        result = eng::WriteFileTextAtomic(folder / "quicksave.vesko.save", big);
    }
    ASSERT_TRUE(result.HasError());
    EXPECT_NE(result.ErrorText().find("quicksave.vesko.save"), std::string::npos);
    // The old save has to survive byte for byte, which rules out writing the new contents straight
    // over it.
    EXPECT_EQ(eng::ReadFileText(folder / "quicksave.vesko.save").Value(), old_save);
    EXPECT_EQ(eng::ListFolder(folder).Value().size(), 1u) << "the temporary file was not removed";
}

TEST_F(FilesTest, AtomicWriteOntoAFolderOrIntoAMissingFolderFailsAndCreatesNothing)
{
    ASSERT_FALSE(eng::CreateFolders(folder / "logs").HasError());
    EXPECT_TRUE(eng::WriteFileTextAtomic(folder / "logs", "x").HasError());
    EXPECT_TRUE(eng::FolderExists(folder / "logs"));
    EXPECT_TRUE(eng::WriteFileTextAtomic(folder / "missing" / "x.txt", "x").HasError());
    // The folder has to hold logs alone: neither failed attempt may leave a temporary or create
    // the parent it lacked.
    EXPECT_EQ(eng::ListFolder(folder).Value(), (std::vector<eng::FolderEntry> { { "logs", true } }));
}

TEST_F(FilesTest, DeleteRenameAndExistence)
{
    ASSERT_FALSE(eng::WriteFileText(folder / "a.txt", "a").HasError());
    ASSERT_FALSE(eng::WriteFileText(folder / "b.txt", "b").HasError());
    EXPECT_TRUE(eng::FileExists(folder / "a.txt"));
    EXPECT_FALSE(eng::FolderExists(folder / "a.txt"));

    ASSERT_FALSE(eng::RenameFile(folder / "a.txt", folder / "b.txt").HasError()); // replaces b
    EXPECT_FALSE(eng::FileExists(folder / "a.txt"));
    EXPECT_EQ(eng::ReadFileText(folder / "b.txt").Value(), "a");
    // The first rename used up a.txt, so a source that is not there is an error, and so is the
    // second delete below.
    EXPECT_TRUE(eng::RenameFile(folder / "a.txt", folder / "c.txt").HasError());

    ASSERT_FALSE(eng::DeleteFile(folder / "b.txt").HasError());
    EXPECT_FALSE(eng::FileExists(folder / "b.txt"));
    EXPECT_TRUE(eng::DeleteFile(folder / "b.txt").HasError());
}

TEST_F(FilesTest, DeleteFileRefusesFoldersAndDeleteFolderRemovesTheTree)
{
    ASSERT_FALSE(eng::CreateFolders(folder / "scenario" / "images").HasError());
    ASSERT_FALSE(eng::WriteFileText(folder / "scenario" / "images" / "icon.png", "x").HasError());
    EXPECT_TRUE(eng::DeleteFile(folder / "scenario").HasError());
    EXPECT_TRUE(eng::FolderExists(folder / "scenario"));
    // The two deleters do not stand in for each other: DeleteFolder refuses a file just as
    // DeleteFile refuses a folder.
    EXPECT_TRUE(eng::DeleteFolder(folder / "scenario" / "images" / "icon.png").HasError());

    ASSERT_FALSE(eng::DeleteFolder(folder / "scenario").HasError());
    EXPECT_FALSE(eng::FolderExists(folder / "scenario"));
    EXPECT_TRUE(eng::DeleteFolder(folder / "scenario").HasError());
}

TEST_F(FilesTest, CreateFoldersMakesParentsAndRefusesAFileInTheWay)
{
    EXPECT_FALSE(eng::CreateFolders(folder / "a" / "b" / "c").HasError());
    EXPECT_FALSE(eng::CreateFolders(folder / "a" / "b").HasError()); // already there
    ASSERT_FALSE(eng::WriteFileText(folder / "file", "x").HasError());
    EXPECT_TRUE(eng::CreateFolders(folder / "file").HasError());
}

TEST_F(FilesTest, ListFolderIsSortedByNameAndMarksFolders)
{
    for (const char* name : { "zones.json", "meta.json", "Region.json" })
        ASSERT_FALSE(eng::WriteFileText(folder / name, "{}").HasError());
    ASSERT_FALSE(eng::CreateFolders(folder / "images").HasError());

    // Names compare by byte value, so 'R' (82) comes before 'i' (105), and folders are mixed in
    // with files instead of being grouped. The files are created in another order to make the
    // sorting show.
    std::vector<eng::FolderEntry> expected
        = { { "Region.json", false }, { "images", true }, { "meta.json", false }, { "zones.json", false } };
    EXPECT_EQ(eng::ListFolder(folder).Value(), expected);
    EXPECT_TRUE(eng::ListFolder(folder / "nothing-here").HasError());
}

} // namespace
