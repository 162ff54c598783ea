/*
 * Tests the resource index from two sides. One test scans the real data folder and compares the
 * generated header with the committed one, so a resource change without a regenerated header fails
 * here. The others run the scan, the header generator and the identifier rule on a fixture tree or
 * an index built by hand, which pins down naming, ordering and the exact text of the output.
 */
#include "tools/resgen/ResourceIndex.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace resgen {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

const fs::path SOURCE = VESKO_SOURCE_DIR;

std::string ReadText(const fs::path& path)
{
    // Binary mode keeps line endings as they are on disk, so the comparison with the generated
    // text is byte for byte.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ResourceIndex, TheCommittedIndexMatchesTheResources)
{
    const std::string fresh = GenerateHeader(
        ScanResources(SOURCE / "data", ReadNamedResources(SOURCE / "tools/resgen/named-resources.txt")));
    // Comparing inside EXPECT_TRUE keeps both whole headers out of the failure output, leaving the
    // hint readable.
    EXPECT_TRUE(fresh == ReadText(SOURCE / "foundation/data/R.h"))
        << "foundation/data/R.h is out of date with data/ or tools/resgen/named-resources.txt: run scripts/resgen "
           "and commit the header";
}

TEST(ResourceIndex, NamesAndPathsOfFilesAndFolders)
{
    const fs::path fixture = SOURCE / "tests/fixtures/resources";
    const IndexFolder root = ScanResources(fixture / "tree", ReadNamedResources(fixture / "named.txt"));
    EXPECT_THAT(root.files, ElementsAre("staff_attorney-general"));
    // ASSERT ends the test here if the folder is absent; the at() calls below would throw instead.
    ASSERT_TRUE(root.folders.contains("PC"));
    // Ordinal order: upper case first; a named file without one on disk is listed too; one entry per name.
    EXPECT_THAT(root.folders.at("PC").files, ElementsAre("Banana", "Zebra", "apple"));
    EXPECT_TRUE(root.folders.at("empty folder").files.empty());
    EXPECT_EQ(root.folders.at("officialscenarios").folders.at("Only Experts").path, "officialscenarios/Only Experts");

    const std::string header = GenerateHeader(root);
    EXPECT_THAT(
        header, HasSubstr("static constexpr std::string_view Field_Operative = \"prefabs/tokens/Field Operative\";"));
    // The identifier changes but the string value keeps the hyphen, since the value is the path
    // used for loading.
    EXPECT_THAT(
        header, HasSubstr("static constexpr std::string_view staff_attorney_general = \"staff_attorney-general\";"));
    EXPECT_THAT(
        header, HasSubstr("static constexpr std::string_view folder_notification_icons = \"notification icons\";"));
    EXPECT_THAT(header, HasSubstr("struct notification_icons {"));
    EXPECT_THAT(header, HasSubstr("struct Only_Experts {"));
    EXPECT_THAT(header, HasSubstr("\"generated/Perks - perks\""));
    EXPECT_THAT(header, ::testing::Not(HasSubstr("hidden")));
    EXPECT_THAT(header,
        HasSubstr("struct empty_folder {\n"
                  "        static inline const std::vector<std::string> array_representation {};\n"
                  "        static inline const std::vector<std::string> folder_array_representation {};"));
}

TEST(ResourceIndex, IdentifiersReplaceEveryOtherCharacter)
{
    EXPECT_EQ(Identifier("multiplayer tiers"), "multiplayer_tiers");
    EXPECT_EQ(Identifier("scenario-icons"), "scenario_icons");
    EXPECT_EQ(Identifier("Perks - perks"), "Perks___perks");
    // In UTF-8 the first letter is two bytes, and each byte becomes its own underscore.
    EXPECT_EQ(Identifier("Ödland"), "__dland");
}

TEST(ResourceIndex, AMemberNamedLikeItsClassOrAKeywordIsRenamed)
{
    IndexFolder root;
    IndexFolder staff;
    staff.path = "staff";
    staff.files = { "default", "staff" };
    root.folders["staff"] = staff;
    const std::string header = GenerateHeader(root);
    EXPECT_THAT(header, HasSubstr("std::string_view _default = \"staff/default\";"));
    // C++ forbids a static data member with the name of its class, hence the trailing underscore;
    // the path stays unchanged.
    EXPECT_THAT(header, HasSubstr("std::string_view staff_ = \"staff/staff\";"));
}

} // namespace
} // namespace resgen
