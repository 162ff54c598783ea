/*
 * Checks how the folder for saved data and the folder for packaged data are chosen. The Resolve
 * functions are given their candidates as arguments, so precedence can be tested without touching
 * the process. The Configure and Set functions change a choice shared by the whole process, so the
 * tests that call them put it back afterwards. Environment variables are likewise changed through
 * a guard that restores them.
 */
#include "eng/io/Folders.h"

#include "eng/io/Files.h"

#include "tests/support/TempFolderTest.h"

#include "tests/support/SourceDir.h"
#include <cstdlib>

namespace {

using eng::PersistentFolderSources;
using std::filesystem::path;

struct PrecedenceCase {
    const char* name;
    PersistentFolderSources sources;
    path expected;
};

TEST(PersistentFolderTest, CommandLineBeatsEnvironmentBeatsXdgBeatsHome)
{
    // Each set of sources is listed as command line, environment, XDG, home. The first two are
    // used as they stand, XDG gets "vesko" appended, and home gets ".local/share/vesko".
    const PrecedenceCase cases[] = {
        { "all given", { "/flag", "/env", "/xdg", "/home/u" }, "/flag" },
        { "no flag", { std::nullopt, "/env", "/xdg", "/home/u" }, "/env" },
        { "xdg", { std::nullopt, std::nullopt, "/xdg", "/home/u" }, "/xdg/vesko" },
        { "home only", { std::nullopt, std::nullopt, std::nullopt, "/home/u" }, "/home/u/.local/share/vesko" },
        { "empty values count as absent", { "", "", "", "/home/u" }, "/home/u/.local/share/vesko" },
        { "relative xdg is ignored", { std::nullopt, std::nullopt, "rel/xdg", "/home/u" },
            "/home/u/.local/share/vesko" },
        { "nothing at all", {}, "vesko-data" },
    };
    for (const PrecedenceCase& c : cases)
        EXPECT_EQ(eng::ResolvePersistentFolder(c.sources), c.expected) << c.name;
}

/// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value)
        : m_name(name)
    {
        // The value is copied into a string before the variable changes, because the pointer from
        // getenv may not stay valid after setenv. A null value argument removes the variable.
        if (const char* old = std::getenv(name)) m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironment()
    {
        // An empty m_old means the variable did not exist, which is different from existing with
        // empty text, so it is removed again.
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // Only the pointer is kept, so the name has to outlive the guard; the string literals passed
    // here do.
    const char* m_name;
    std::optional<std::string> m_old;
};

class ConfiguredFoldersTest : public test_support::TempFolderTest {
protected:
    void TearDown() override
    {
        // Resets the shared choice before the base class cleans up, so later tests do not inherit
        // a folder belonging to this one. Guards inside the test body are destroyed by then, so
        // the old environment is back.
        eng::ConfigureFolders(std::nullopt);
        TempFolderTest::TearDown();
    }
};

TEST_F(ConfiguredFoldersTest, EnvironmentFolderIsUsedAndCreatedOnFirstUse)
{
    ScopedEnvironment env("VESKO_DATA_DIR", (folder / "from-env").c_str());
    eng::ConfigureFolders(std::nullopt);
    EXPECT_EQ(eng::PersistentFolder(), folder / "from-env");
    // Asking for the folder is what creates it; the test itself makes no folder.
    EXPECT_TRUE(eng::FolderExists(folder / "from-env"));
}

TEST_F(ConfiguredFoldersTest, CommandLineFolderWinsOverTheEnvironment)
{
    ScopedEnvironment env("VESKO_DATA_DIR", (folder / "from-env").c_str());
    eng::ConfigureFolders((folder / "from-flag").string());
    EXPECT_EQ(eng::PersistentFolder(), folder / "from-flag");
    EXPECT_TRUE(eng::FolderExists(folder / "from-flag"));
    // The folder that lost must not be created either, or stray folders would appear next to the
    // chosen one.
    EXPECT_FALSE(eng::FolderExists(folder / "from-env"));
}

TEST_F(ConfiguredFoldersTest, ExplicitFolderReplacesTheResolvedOne)
{
    eng::SetPersistentFolder(folder / "test-saves");
    EXPECT_EQ(eng::PersistentFolder(), folder / "test-saves");
    EXPECT_TRUE(eng::FolderExists(folder / "test-saves"));
}

TEST_F(ConfiguredFoldersTest, PackagedDataComesFromTheEnvironmentThenBesideTheProgramThenTheSourceTree)
{
    path program = folder / "game";
    path source = folder / "source" / "data";
    EXPECT_EQ(eng::ResolvePackagedDataFolder("/opt/vesko/data", program, source), path("/opt/vesko/data"));
    EXPECT_EQ(eng::ResolvePackagedDataFolder(std::nullopt, program, source), source) << "no data beside the program";
    // Until here there is no data folder beside the program, so the same call fell through to the
    // source tree. Now it finds this one.
    ASSERT_FALSE(eng::CreateFolders(program / "data").HasError());
    EXPECT_EQ(eng::ResolvePackagedDataFolder(std::nullopt, program, source), program / "data");
    EXPECT_EQ(eng::ResolvePackagedDataFolder("", program, source), program / "data");
    // Joined with "data", an empty program path would name a folder relative to the working
    // directory; the source tree has to be returned instead.
    EXPECT_EQ(eng::ResolvePackagedDataFolder(std::nullopt, path {}, source), source);
}

TEST(PackagedDataFolderTest, ExplicitFolderReplacesTheFoundOne)
{
    // Kept so that it can be put back at the end, since the next test expects the folder found
    // without an override.
    path found = eng::PackagedDataFolder();
    EXPECT_FALSE(found.empty());
    eng::SetPackagedDataFolder("/somewhere/data");
    EXPECT_EQ(eng::PackagedDataFolder(), path("/somewhere/data"));
    eng::SetPackagedDataFolder(found);
}

TEST(PackagedDataFolderTest, WithoutOverridesItIsTheSourceTreesDataFolder)
{
    // The test program has no data folder beside it and the test runner sets no VESKO_DATA_ROOT.
    if (std::getenv("VESKO_DATA_ROOT")) GTEST_SKIP() << "VESKO_DATA_ROOT is set";
    // Both sides are made canonical, so links or ".." in either spelling do not make the same
    // folder look different.
    EXPECT_EQ(std::filesystem::weakly_canonical(eng::PackagedDataFolder()),
        std::filesystem::weakly_canonical(path(VESKO_SOURCE_DIR) / "data"));
}

} // namespace
