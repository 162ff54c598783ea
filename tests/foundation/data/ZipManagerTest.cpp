/*
 * Packs folders into archives, unpacks them again and compares the trees byte for byte, then
 * checks that refused archives change nothing on disk. Files and Tree turn a folder into a sorted
 * map, so two trees compare with one equality. Failures surface in two ways: packing only logs an
 * error, while unpacking throws ZipError, and the tests look in the matching place. Faulty
 * archives come either from fixture files or from StoredArchive, which builds one from a list of
 * entries. The last test saves a publish record in a scenario folder and loads it back.
 */
#include "foundation/data/ZipManager.h"

#include "foundation/data/PublishItem.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StoredArchive.h"
#include "tests/support/TempFolder.h"

#include "eng/io/Files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvun::engine {
namespace {

namespace fs = std::filesystem;
using test_support::StoredArchive;
using test_support::StoredEntry;
using ::testing::HasSubstr;

/// Every file under a folder, by its path relative to it, with its bytes.
std::map<std::string, std::string> Files(const fs::path& folder)
{
    // The map sorts by path, so the order in which the file system lists entries does not matter.
    // Folders are left out, which is why an empty one has to be checked separately.
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).generic_string()] = eng::ReadFileText(entry.path()).Value();
    return files;
}

fs::path Fixture(const std::string& name)
{
    // Only the path is built and nothing is checked, so a name without a file, such as
    // missing.zip, can be passed on to test the failure to open it.
    return fs::path(VESKO_SOURCE_DIR) / "tests/fixtures/zip" / name;
}

class ZipManagerTest : public ::testing::Test {
protected:
    /// A folder as a custom scenario keeps it: JSON files, sheets, a preview picture and an empty folder.
    fs::path ScenarioFolder()
    {
        const fs::path folder = root.Path() / "Dust Devil";
        // The picture's bytes contain zeros, so its string is given the explicit length 16;
        // without it the text would end at the first zero, after 8 bytes, and the binary case
        // would go untested.
        const std::map<std::string, std::string> files {
            { "meta.json", R"({"uniqueDir":"Dust Devil","ticksLastSaved":638712345678901234})" },
            { "overview.json", R"({"custom_map_name":"Herat – Ödland"})" },
            { "techs.csv", "\"ident\",\"cost\"\n\"police\",\"1.5\"\n" },
            { "images/preview.png", std::string("\x89PNG\r\n\x1a\n\0\0binary", 16) },
        };
        for (const auto& [name, bytes] : files) {
            // The parent has to exist before the write: images/preview.png needs the folder
            // images.
            fs::create_directories((folder / name).parent_path());
            // An EXPECT is used because the ASSERT macros return without a value, which a function
            // returning a path does not allow.
            EXPECT_FALSE(eng::WriteFileText(folder / name, bytes).HasError());
        }
        // Holds no file, so it survives a round trip only if the archive records folders too.
        fs::create_directories(folder / "notes");
        return folder;
    }

    test_support::TempFolder root { "vesko-zip" };
    test_support::LogCapture log;
};

TEST_F(ZipManagerTest, AScenarioFolderComesBackByteForByte)
{
    const fs::path folder = ScenarioFolder();
    // The flag decides whether entry names start with the folder's own name. With it, techs.csv
    // unpacks to out-with/Dust Devil/techs.csv; without it, to out-without/techs.csv.
    for (const bool include : { false, true }) {
        const fs::path archive = root.Path() / (include ? "with.zip" : "without.zip");
        ZipManager::CreateZipArchive(folder.string(), archive.string(), include);
        // Packing does not throw when it fails, so the archive's existence is asserted before
        // anything tries to unpack it.
        ASSERT_TRUE(fs::exists(archive)) << log.Lines().size();
        const fs::path out = root.Path() / (include ? "out-with" : "out-without");
        ZipManager::DecompressZipArchive(archive.string(), out.string());
        const fs::path unpacked = include ? out / "Dust Devil" : out;
        EXPECT_EQ(Files(unpacked), Files(folder)) << include;
        EXPECT_TRUE(fs::is_directory(unpacked / "notes"));
    }
    // A folder given with a trailing separator keeps its own name in the entries.
    const fs::path slashed = root.Path() / "slashed.zip";
    ZipManager::CreateZipArchive(folder.string() + "/", slashed.string(), true);
    ZipManager::DecompressZipArchive(slashed.string(), (root.Path() / "out-slashed").string());
    EXPECT_EQ(Files(root.Path() / "out-slashed" / "Dust Devil"), Files(folder));
    EXPECT_TRUE(log.At("Error").empty());
}

TEST_F(ZipManagerTest, PackingAMissingFolderOrOverAnArchiveLogsAndLeavesThingsAsTheyWere)
{
    const fs::path folder = ScenarioFolder();
    ZipManager::CreateZipArchive((root.Path() / "nowhere").string(), (root.Path() / "a.zip").string(), false);
    EXPECT_FALSE(fs::exists(root.Path() / "a.zip"));
    // Plain text stands in for an older archive: finding it unchanged afterwards proves that the
    // existing file was neither replaced nor truncated.
    ASSERT_FALSE(eng::WriteFileText(root.Path() / "taken.zip", "keep me").HasError());
    ZipManager::CreateZipArchive(folder.string(), (root.Path() / "taken.zip").string(), false);
    EXPECT_EQ(eng::ReadFileText(root.Path() / "taken.zip").Value(), "keep me");
    // One error for the missing folder and one for the occupied archive name make two.
    EXPECT_EQ(log.CountContaining("Error", "Failed to create the zip archive from "), 2);
}

TEST_F(ZipManagerTest, ExtractingOverAnExistingFileFailsAndKeepsIt)
{
    const fs::path folder = ScenarioFolder();
    const fs::path archive = root.Path() / "s.zip";
    ZipManager::CreateZipArchive(folder.string(), archive.string(), false);
    const fs::path out = root.Path() / "out";
    fs::create_directories(out);
    // Only techs.csv collides; the target folder itself may exist already, as the last part of the
    // refusal test also shows.
    ASSERT_FALSE(eng::WriteFileText(out / "techs.csv", "mine").HasError());
    try {
        ZipManager::DecompressZipArchive(archive.string(), out.string());
        // Reached only if nothing was thrown. FAIL ends the test at once, so the check below runs
        // only after a refusal.
        FAIL() << "extracted over an existing file";
    } catch (const ZipError& e) {
        EXPECT_THAT(e.what(), HasSubstr("already exists"));
    }
    EXPECT_EQ(eng::ReadFileText(out / "techs.csv").Value(), "mine");
}

// The fixture name serves three purposes: it locates the archive, names the output folder, and
// must appear in the error message.
struct HostileCase {
    std::string fixture;
    std::string cause; ///< A part of the refusal.
};

TEST_F(ZipManagerTest, AHostileArchiveIsRefusedWithItsCauseAndWritesNothing)
{
    const std::vector<HostileCase> cases {
        { "hostile-dotdot.zip", "leaves the target folder" },
        { "hostile-absolute.zip", "absolute name" },
        { "hostile-drive.zip", "names a drive" },
        { "hostile-backslash.zip", "backslash" },
        { "hostile-symlink.zip", "symbolic link" },
        { "hostile-oversized.zip", "more than the cap" },
        { "missing.zip", "cannot be opened" },
    };
    const fs::path before_root = root.Path();
    for (const HostileCase& c : cases) {
        // The output lies two levels below the root, so "../escaped.txt" would land in unpacked
        // and "../../escaped.txt" in the root itself. Both places are checked after the loop.
        const fs::path out = root.Path() / "unpacked" / c.fixture;
        try {
            ZipManager::DecompressZipArchive(Fixture(c.fixture).string(), out.string());
            FAIL() << c.fixture << " was extracted";
        } catch (const ZipError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.cause)) << c.fixture;
            EXPECT_THAT(e.what(), HasSubstr(c.fixture)) << c.fixture;
        }
        // Unpacking may leave an empty output folder behind here, but no entry may be in it, not
        // even a valid one from the same archive.
        EXPECT_TRUE(!fs::exists(out) || fs::is_empty(out)) << c.fixture << ": the harmless entry was written";
    }
    EXPECT_FALSE(fs::exists(root.Path() / "escaped.txt"));
    EXPECT_FALSE(fs::exists(root.Path() / "unpacked" / "escaped.txt"));
    EXPECT_FALSE(fs::exists("/tmp/vesko-absolute-escape.txt"));
    // The in-memory form refuses alike.
    const eng::IoValue<std::vector<uint8_t>> bytes = eng::ReadFileBytes(Fixture("hostile-dotdot.zip"));
    // This overload takes the bytes themselves, a label for them and the encoding of the entry
    // names, so no archive file is involved.
    EXPECT_THROW(ZipManager::DecompressZipArchive(
                     bytes.Value(), "download", (root.Path() / "mem").string(), ZipManager::EntryNames::Utf8),
        ZipError);
    // Starts like a zip entry but stops after seven bytes, so looking at the opening signature
    // alone would not be enough to refuse it.
    const std::vector<uint8_t> garbage { 'P', 'K', 3, 4, 0, 0, 1 };
    EXPECT_THROW(ZipManager::DecompressZipArchive(
                     garbage, "garbage", (root.Path() / "mem").string(), ZipManager::EntryNames::Utf8),
        ZipError);
}

/// Every path under a folder (folders end in '/'), with the bytes of each file.
std::map<std::string, std::string> Tree(const fs::path& folder)
{
    // Unlike Files, this also lists folders, so a stray empty folder left by a failed extraction
    // makes two trees differ.
    std::map<std::string, std::string> tree;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).generic_string();
        // The trailing slash keeps a folder apart from a file of the same name; a folder's value
        // is always the empty string.
        tree[entry.is_directory() ? name + "/" : name]
            = entry.is_regular_file() ? eng::ReadFileText(entry.path()).Value() : std::string();
    }
    return tree;
}

TEST_F(ZipManagerTest, ARefusedArchiveLeavesTheTargetExactlyAsItWas)
{
    // The valid entries come before the faulty one on purpose: an extractor that wrote straight
    // into the target would already have left good.txt there when it reached the fault.
    const StoredEntry good { "good.txt", "a good entry that comes first", std::nullopt, std::nullopt };
    const StoredEntry inFolder { "maps/region.json", "{}", std::nullopt, std::nullopt };
    struct Case {
        const char* name;
        std::vector<StoredEntry> entries;
        std::string reason;
    };
    // The faults differ in where they show. "ten bytes!" holds 10 bytes but declares 3,
    // "maps//region.json" and "maps/region.json" are two spellings of one path, and maps/notes is
    // first a file and then a folder. The keep.txt case depends on the target, not on the archive
    // alone.
    const std::vector<Case> cases {
        { "a damaged entry",
            { good, inFolder, { "damaged.txt", "bytes that do not match", 0x12345678u, std::nullopt } },
            "damaged.txt' is damaged" },
        { "a size that lies", { good, inFolder, { "liar.txt", "ten bytes!", std::nullopt, 3u } },
            "liar.txt' unpacks to more than it declares" },
        { "a file the target holds", { good, inFolder, { "keep.txt", "theirs", std::nullopt, std::nullopt } },
            "already exists" },
        { "two names for one file", { good, inFolder, { "maps//region.json", "[]", std::nullopt, std::nullopt } },
            "are duplicates" },
        { "a file then a folder of its name",
            { good, { "maps/notes", "a file", std::nullopt, std::nullopt },
                { "maps/notes/", "", std::nullopt, std::nullopt } },
            "is a file where entry 'maps/notes/' needs the folder" },
    };
    // All five cases run against an existing target and four against a new one, since keep.txt has
    // nothing to collide with there.
    for (const bool existing : { true, false }) {
        for (const Case& c : cases) {
            if (!existing && c.reason == "already exists") continue; // a new folder holds nothing to meet
            SCOPED_TRACE(std::string(c.name) + (existing ? " into a folder with a file" : " into a new folder"));
            const fs::path parent = root.Path() / "downloads";
            // Each round starts from an empty parent, so whatever is counted in it afterwards
            // comes from that round alone.
            fs::remove_all(parent);
            const fs::path target = parent / "scenario";
            if (existing) {
                fs::create_directories(target / "maps");
                ASSERT_FALSE(eng::WriteFileText(target / "keep.txt", "mine").HasError());
            } else {
                fs::create_directories(parent);
            }
            // Taken before the extraction; for an existing target it holds two paths, keep.txt and
            // maps/.
            const std::map<std::string, std::string> before
                = existing ? Tree(target) : std::map<std::string, std::string> {};
            // Kept in the root, outside downloads, so that the archive is not counted among the
            // leftovers in the parent.
            const fs::path archive = root.Path() / "built.zip";
            ASSERT_FALSE(eng::WriteFileText(archive, StoredArchive(c.entries)).HasError());
            try {
                ZipManager::DecompressZipArchive(archive.string(), target.string());
                // ADD_FAILURE lets the test go on, so the state of the target is still checked and
                // the remaining cases still run.
                ADD_FAILURE() << "extracted";
            } catch (const ZipError& e) {
                EXPECT_THAT(e.what(), HasSubstr(c.reason));
            }
            // A target that was not there must not appear. Below, an existing one adds itself to
            // the count: scenario/, scenario/keep.txt and scenario/maps/ make 2 + 1 = 3 paths,
            // while a new one leaves 0.
            EXPECT_EQ(fs::exists(target), existing);
            if (existing) {
                EXPECT_EQ(Tree(target), before);
            }
            // Nothing is left beside it either: the folder the archive was unpacked into first is gone.
            EXPECT_EQ(Tree(parent).size(), existing ? before.size() + 1 : 0U);
        }
    }
    // The same entries without their fault unpack whole.
    const fs::path target = root.Path() / "clean";
    fs::create_directories(target);
    ASSERT_FALSE(eng::WriteFileText(root.Path() / "clean.zip", StoredArchive({ good, inFolder })).HasError());
    ZipManager::DecompressZipArchive((root.Path() / "clean.zip").string(), target.string());
    // No entry names maps/ itself; the folder comes from the path of maps/region.json.
    EXPECT_EQ(Tree(target),
        (std::map<std::string, std::string> {
            { "good.txt", good.bytes }, { "maps/", "" }, { "maps/region.json", "{}" } }));
}

TEST_F(ZipManagerTest, APublishRecordReadsBackEqualAndAFolderWithoutOneHasNone)
{
    const fs::path folder = root.Path() / "scenarios" / "Dust Devil";
    // Nothing has created the folder yet: loading from it answers with no record instead of
    // failing, and the save below has to make the folder.
    EXPECT_EQ(PublishItem::LoadLocalItem(folder.string()), std::nullopt);
    const PublishItem item("2901", "k-77", true, PublishItem::Visibility::FriendsOnly, 638712345678901234);
    PublishItem::SaveLocalItem(folder.string(), item);
    const std::optional<PublishItem> loaded = PublishItem::LoadLocalItem(folder.string());
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, item);
    EXPECT_EQ(loaded->visibility(), PublishItem::Visibility::FriendsOnly);
    // A path naming the record itself reads the same record.
    EXPECT_EQ(PublishItem::LoadLocalItem((folder / "publish.json").string()), item);
    const std::string json = eng::ReadFileText(folder / "publish.json").Value();
    // The text is checked as well as the loaded record, because a round trip alone would not
    // notice a change in the stored form: visibility is a number, and _publishId precedes
    // _korvunPublishId.
    EXPECT_THAT(json, HasSubstr("\"_visibility\": 1"));
    EXPECT_LT(json.find("_publishId"), json.find("_korvunPublishId"));

    // Overwrites the record with a single field. The absent ones must fall back to false and 0
    // without making the whole record unreadable.
    ASSERT_FALSE(eng::WriteFileText(folder / "publish.json", R"({"_publishId":"9"})").HasError());
    const std::optional<PublishItem> partial = PublishItem::LoadLocalItem(folder.string());
    ASSERT_TRUE(partial.has_value());
    EXPECT_EQ(partial->publishId(), "9");
    EXPECT_FALSE(partial->hasPublished());
    EXPECT_EQ(partial->localTicksLastPublished(), 0);
}

} // namespace
} // namespace korvun::engine
