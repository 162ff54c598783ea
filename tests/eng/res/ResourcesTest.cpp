/*
 * Checks the lookup rules of Resources over a data folder made anew for the fixture's tests: which
 * path shapes are allowed, how text and JSON records are found, and what is logged when they are
 * not. SetUp installs the folder as packaged data and Write fills it, while the captured console
 * shows the log lines. Failed lookups are repeated in several tests, as one path is to be logged
 * once. Files outside the data folder must stay out of reach, even by symbolic link, and a change
 * of folder must take effect at once.
 */
#include "eng/res/Resources.h"

#include "eng/core/Console.h"
#include "eng/io/Files.h"
#include "eng/io/Folders.h"
#include "eng/res/Template.h"
#include "tests/support/ScopedPackagedData.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

namespace fs = std::filesystem;

/// A fresh packaged data folder per test, with the console captured.
class ResourcesTest : public ::testing::Test {
protected:
    // The folder is created before the scope is built on it, which is why m_packaged is an
    // optional filled here rather than a plain member.
    void SetUp() override
    {
        fs::create_directories(data);
        m_packaged.emplace(data);
    }
    void TearDown() override { m_packaged.reset(); }
    void Write(const fs::path& relative, std::string_view text)
    {
        fs::create_directories((data / relative).parent_path());
        ASSERT_FALSE(eng::WriteFileText(data / relative, text).HasError());
    }

    test_support::TempFolder temp { "vesko-res-tests" };
    fs::path root = temp.Path();
    // A subfolder of the temporary root, so that tests can place files in root that lie outside
    // the data.
    fs::path data = root / "data";
    eng::ConsoleCapture console;

private:
    std::optional<test_support::ScopedPackagedData> m_packaged;
};

TEST(ResourcePathTest, PathsMustStayInsideTheDataFolder)
{
    for (const char* good : { "generated/Perks - perks", "prefabs/tokens/Headquarter", "PC/prefabs/handles/Unit",
             "levels/Khost2d", "a..b/c" })
        EXPECT_TRUE(eng::Resources::IsSafePath(good)) << good;
    // Covers empty text, absolute paths, backslashes, a drive letter, and empty, "." or ".."
    // segments. "x/.." is refused though it would not leave the folder, while "a..b/c" above
    // passes because its dots are part of a name.
    for (const char* bad : { "", "/etc/passwd", "../secret", "prefabs/../../secret", "..", "a//b", "a/", "./a", "a/./b",
             "prefabs\\tokens", "C:/Windows", "x/.." })
        EXPECT_FALSE(eng::Resources::IsSafePath(bad)) << bad;
}

TEST_F(ResourcesTest, TextIsFoundByPathWithoutItsExtension)
{
    Write("generated/Perks - perks.csv", "\"name\",\"cost\"\n\"Scout\",\"3\"\n");
    Write("texts/credits.txt", "Thanks");
    EXPECT_EQ(eng::Resources::LoadText("generated/Perks - perks"), "\"name\",\"cost\"\n\"Scout\",\"3\"\n");
    EXPECT_EQ(eng::Resources::LoadText("texts/credits"), "Thanks");
    EXPECT_EQ(eng::Resources::FindFile("texts/credits", eng::Resources::kTextExtensions), data / "texts/credits.txt");
    EXPECT_TRUE(console.Texts().empty());
}

TEST_F(ResourcesTest, MissingTextGivesEmptyTextAndOneLogLinePerPath)
{
    // Three loads of one path and one of another make four misses but two lines.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(eng::Resources::LoadText("generated/Nothing - here"), "");
    eng::Resources::LoadText("generated/Other");
    EXPECT_EQ(console.Texts(),
        (std::vector<std::string> {
            "Missing resource 'generated/Nothing - here'", "Missing resource 'generated/Other'" }));
}

TEST_F(ResourcesTest, TryLoadTextAnswersNothingWithoutALogLine)
{
    EXPECT_FALSE(eng::Resources::TryLoadText("generated/Nothing").has_value());
    EXPECT_TRUE(console.Texts().empty());
}

TEST_F(ResourcesTest, PathsOutsideTheDataFolderAreRefusedEvenThroughLinks)
{
    ASSERT_FALSE(eng::WriteFileText(root / "secret.txt", "private").HasError());
    fs::create_symlink(root / "secret.txt", data / "leak.txt");

    EXPECT_EQ(eng::Resources::LoadText("../secret"), "");
    EXPECT_EQ(eng::Resources::LoadText("leak"), "");
    EXPECT_EQ(eng::Resources::LoadText("../secret"), "");
    ASSERT_EQ(console.Texts().size(), 2u);
    EXPECT_NE(console.Texts()[0].find("Refused resource path '../secret'"), std::string::npos);
    // "leak" has an allowed shape and fails because its link leads outside, so it is logged as
    // missing rather than refused.
    EXPECT_EQ(console.Texts()[1], "Missing resource 'leak'");
}

TEST_F(ResourcesTest, AnotherDataFolderIsResolvedAnewAndItsLinkedFilesStayOutside)
{
    struct Case {
        const char* name;
        bool through_link; ///< The new folder is named by a link to where it lies.
    };
    const Case cases[] = { { "a plain folder", false }, { "a folder reached through a link", true } };
    Write("texts/first.txt", "first");
    ASSERT_EQ(eng::Resources::FindFile("texts/first", eng::Resources::kTextExtensions), data / "texts/first.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // substr(2) drops the leading "a ", so the first case gives "plain folder real".
        const fs::path lies = root / (std::string(c.name).substr(2) + " real");
        fs::create_directories(lies / "texts");
        ASSERT_FALSE(eng::WriteFileText(lies / "texts/second.txt", "second").HasError());
        // A file of the new folder that links back into the first one leads outside it.
        fs::create_symlink(data / "texts/first.txt", lies / "texts/back.txt");
        fs::path named = lies;
        if (c.through_link) {
            named = root / (std::string(c.name).substr(2) + " link");
            fs::create_directory_symlink(lies, named);
        }
        // Set without emptying the kept lookups: only the folder changes.
        eng::SetPackagedDataFolder(named);
        // The answer keeps the folder name as it was set, so in the second case it goes through
        // the link and does not show the real location.
        EXPECT_EQ(
            eng::Resources::FindFile("texts/second", eng::Resources::kTextExtensions), named / "texts/second.txt");
        // This path was found in the first folder just before, so a lookup kept from there would
        // give a wrong answer.
        EXPECT_FALSE(eng::Resources::FindFile("texts/first", eng::Resources::kTextExtensions).has_value());
        EXPECT_FALSE(eng::Resources::FindFile("texts/back", eng::Resources::kTextExtensions).has_value());
        // Goes back to the fixture's folder for the next round, and the check after it shows that
        // the miss just seen is not kept either.
        eng::SetPackagedDataFolder(data);
        EXPECT_EQ(eng::Resources::FindFile("texts/first", eng::Resources::kTextExtensions), data / "texts/first.txt");
    }
}

struct Preset {
    std::string title;
    int32_t turns = 0;
    void Reflect(eng::Fields& f)
    {
        f.Add("title", title);
        f.Add("turns", turns);
    }
};

TEST_F(ResourcesTest, JsonRecordsAreReadThroughTheirFields)
{
    Write("campaign/presets/Easy.json", R"({"title":"Easy","turns":120})");
    Preset preset;
    ASSERT_FALSE(eng::Resources::LoadRecord("campaign/presets/Easy", preset).HasError());
    EXPECT_EQ(preset.title, "Easy");
    EXPECT_EQ(preset.turns, 120);
}

TEST_F(ResourcesTest, MissingOrBrokenRecordsLeaveTheRecordAndLogOnce)
{
    Write("campaign/presets/Broken.json", R"({"title":"Broken","turns":"many"})");
    // "title" in the broken file is valid and "turns" is not, so keeping "Default" shows that no
    // part of a failed read reaches the record.
    Preset preset { "Default", 60 };
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(eng::Resources::LoadRecord("campaign/presets/Broken", preset).HasError());
        EXPECT_TRUE(eng::Resources::LoadRecord("campaign/presets/Gone", preset).HasError());
    }
    EXPECT_EQ(preset.title, "Default");
    EXPECT_EQ(preset.turns, 60);
    ASSERT_EQ(console.Texts().size(), 2u);
    EXPECT_NE(console.Texts()[0].find("Broken resource 'campaign/presets/Broken'"), std::string::npos);
    EXPECT_NE(console.Texts()[0].find("'turns'"), std::string::npos);
    EXPECT_EQ(console.Texts()[1], "Missing resource 'campaign/presets/Gone'");
}

} // namespace
