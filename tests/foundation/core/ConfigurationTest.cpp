/*
 * Tests how settings are gathered from three layers: a defaults file, an overrides file and
 * environment variables, each winning over the one before. A test writes the files it needs, may
 * set a function that stands in for the environment, and loads a new configuration from these
 * sources. Besides the resulting values the tests check the log, because a bad override must leave
 * the default in force and say so without stopping the load. Some of them read the defaults file
 * in the source tree instead of a made-up one, so editing that file can break them.
 */
#include "foundation/core/Configuration.h"

#include "tests/support/LogCapture.h"
#include "tests/support/PersistentTempFolder.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace korvun::engine {
namespace {

namespace fs = std::filesystem;
using test_support::LogCapture;

/// A fresh folder for a defaults file and an overrides file.
class ConfigurationTest : public ::testing::Test {
protected:
    // Only the paths are set. Neither file exists until a test writes it, which lets a test leave
    // one out.
    ConfigurationTest()
    {
        sources.defaults = folder.Path() / "default.json";
        sources.overrides = folder.Path() / "config.json";
    }

    // Opening the stream replaces any earlier content, and the temporary closes it at the end of
    // the statement, so the file is complete before the next Load. Binary mode keeps the bytes as
    // given.
    void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    test_support::PersistentTempFolder folder { "vesko-fdata" };
    Configuration::Sources sources;
};

TEST_F(ConfigurationTest, LaterLayersWin)
{
    WriteFile(sources.defaults, R"({"CryptFile": {"defaultKey": "aa"}, "Server": {"url": "http://a", "port": 80}})");
    WriteFile(sources.overrides, R"({"Server": {"url": "http://b"}})");
    std::map<std::string, std::string> environment { { "VESKO_SERVER_PORT", "8080" }, { "VESKO_UNKNOWN", "x" } };
    // Answers from the map, with no value for an absent name. The map is captured by reference, so
    // this is for loads inside the test body.
    sources.environment = [&](const std::string& name) -> std::optional<std::string> {
        const auto found = environment.find(name);
        if (found == environment.end()) return std::nullopt;
        return found->second;
    };
    const Configuration configuration = Configuration::Load(sources);
    // Each key gets its value from a different layer: this one from the defaults, the address from
    // the overrides and the port from the environment. A variable whose key is in neither file
    // adds nothing.
    EXPECT_EQ(configuration.GetString("CryptFile.defaultKey"), "aa");
    EXPECT_EQ(configuration.GetString("Server.url"), "http://b");
    EXPECT_EQ(configuration.GetString("Server.port"), "8080");
    EXPECT_EQ(configuration.GetString("Unknown"), std::nullopt);
}

TEST_F(ConfigurationTest, MalformedOverrideKeepsTheDefaultsAndNeverLogsItsContent)
{
    WriteFile(sources.defaults, R"({"CryptFile": {"defaultKey": "00112233445566778899aabbccddeeff"}})");
    // The closing braces are missing, so the file cannot be parsed. The value in it could still be
    // made out, but the whole layer is dropped rather than used in part.
    WriteFile(sources.overrides, R"({"CryptFile": {"defaultKey": "ffeeddccbbaa99887766554433221100")");
    LogCapture log;
    const Configuration configuration = Configuration::Load(sources);
    EXPECT_EQ(configuration.GetString("CryptFile.defaultKey"), "00112233445566778899aabbccddeeff");
    ASSERT_EQ(log.At("Error").size(), 1u);
    EXPECT_NE(log.At("Error")[0].find("config.json"), std::string::npos);
    // Looks through the lines of every level for the first characters of the rejected value,
    // because a parser message that quotes its input would put a key into the log.
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.text.find("ffeedd"), std::string::npos) << line.text;
}

// Neither file is written here. The one warning is for the defaults; overrides are optional, so
// their absence is silent.
TEST_F(ConfigurationTest, MissingDefaultsAreReportedAndMissingOverridesAreNot)
{
    LogCapture log;
    const Configuration configuration = Configuration::Load(sources);
    EXPECT_EQ(configuration.GetString("CryptFile.defaultKey"), std::nullopt);
    EXPECT_EQ(log.At("Warning").size(), 1u);
    EXPECT_TRUE(log.At("Error").empty());
}

// The name is the prefix, then the key in upper case with the dot turned into an underscore.
// Capitals inside a word leave no mark, so keys that differ only in case would share one variable.
TEST(Configuration, EnvironmentVariableNames)
{
    EXPECT_EQ(Configuration::EnvironmentVariableName("CryptFile.defaultKey"), "VESKO_CRYPTFILE_DEFAULTKEY");
    EXPECT_EQ(Configuration::EnvironmentVariableName("news.url"), "VESKO_NEWS_URL");
}

TEST(Configuration, ShippedDefaultsNameTheSettingsKey)
{
    Configuration::Sources shipped;
    shipped.defaults = fs::path(VESKO_SOURCE_DIR) / "config" / "default.json";
    const Configuration configuration = Configuration::Load(shipped);
    const std::optional<std::string> key = configuration.GetString("CryptFile.defaultKey");
    // Stops here if the key is missing, since the next line dereferences it.
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->size(), 32u);
}

} // namespace
} // namespace korvun::engine

namespace korvun::engine {
namespace {

struct OverrideCase {
    std::string overrides; ///< The text of config.json.
    std::string key; ///< The key the one warning names.
};

TEST_F(ConfigurationTest, EachOverrideOfAnUnknownKeyOrTheWrongKindWarnsOnceAndKeepsTheDefault)
{
    WriteFile(sources.defaults, R"({"CryptFile": {"defaultKey": "aa"}, "Server": {"url": "http://a", "port": 80}})");
    // The cases in turn: a number for a text, a word for a number, a text for a whole section, a
    // misspelt section, a section for a text, and an unknown key beside a valid one. The warning
    // names the outermost part that does not fit, so a misspelt section is reported as "Sever" and
    // not with the key inside it.
    const std::vector<OverrideCase> cases {
        { R"({"Server": {"url": 5}})", "Server.url" },
        { R"({"Server": {"port": "eighty"}})", "Server.port" },
        { R"({"Server": "http://b"})", "Server" },
        { R"({"Sever": {"url": "http://b"}})", "Sever" },
        { R"({"Server": {"url": {"host": "b"}}})", "Server.url" },
        { R"({"CryptFile": {"defaultKey": "bb", "extra": true}})", "CryptFile.extra" },
    };
    for (const OverrideCase& c : cases) {
        WriteFile(sources.overrides, c.overrides);
        // A new capture for each case, so the count of one warning starts from zero.
        LogCapture log;
        const Configuration configuration = Configuration::Load(sources);
        EXPECT_EQ(configuration.GetString("Server.url"), "http://a") << c.overrides;
        EXPECT_EQ(configuration.GetString("Server.port"), "80") << c.overrides;
        const std::vector<std::string> warnings = log.At("Warning");
        ASSERT_EQ(warnings.size(), 1u) << c.overrides;
        EXPECT_NE(warnings[0].find("config.json"), std::string::npos) << warnings[0];
        // The quotes are part of the search, so a warning about 'Server.url' does not pass for one
        // about 'Server'.
        EXPECT_NE(warnings[0].find("'" + c.key + "'"), std::string::npos) << warnings[0];
        EXPECT_TRUE(log.At("Error").empty());
    }
    // A valid key beside a bad one still applies.
    WriteFile(sources.overrides, R"({"CryptFile": {"defaultKey": "bb", "extra": true}})");
    EXPECT_EQ(Configuration::Load(sources).GetString("CryptFile.defaultKey"), "bb");
}

TEST_F(ConfigurationTest, TheShippedDefaultsTakeTheSettingsTheGuidesAndTheServiceNameFromEveryLayer)
{
    sources.defaults = fs::path(VESKO_SOURCE_DIR) / "config" / "default.json";
    struct Case {
        std::string key;
        std::string value;
    };
    const std::vector<Case> cases {
        { "ScenarioServer.baseUrl", "http://127.0.0.1:8088/quellmark" },
        { "ScenarioServer.timeoutSeconds", "30" },
        { "GameService.baseUrl", "http://127.0.0.1:8088" },
        { "MultiplayerStats.baseUrl", "http://127.0.0.1:8088" },
        { "Support.endpoint", "http://127.0.0.1:8088/quellmark/support/contact" },
        { "Links.poll", "http://127.0.0.1:8088/quellmark/poll" },
        { "Services.challengeSeedOffset", "37" },
        { "Services.requestsPerSecond", "5" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Each key has one dot, which splits it into section and name:
        // "Services.requestsPerSecond" becomes an object "Services" holding "requestsPerSecond".
        // The value is written as a JSON string, numbers included.
        const size_t dot = c.key.find('.');
        WriteFile(sources.overrides,
            "{\"" + c.key.substr(0, dot) + "\": {\"" + c.key.substr(dot + 1) + "\": \"" + c.value + "\"}}");
        // Clears the function left by the previous case, so that this load can take the value only
        // from the overrides file.
        sources.environment = nullptr;
        LogCapture log;
        EXPECT_EQ(Configuration::Load(sources).GetString(c.key), c.value) << "from config.json";
        EXPECT_TRUE(log.At("Warning").empty()) << "a known setting, not one that is ignored";
        // Removed so that the second load has to take the value from the environment.
        fs::remove(sources.overrides);
        sources.environment = [&](const std::string& name) -> std::optional<std::string> {
            // Answers for this one key's variable. It holds the loop's case by reference, which is
            // why it is replaced before the next case loads.
            if (name == Configuration::EnvironmentVariableName(c.key)) return c.value;
            return std::nullopt;
        };
        EXPECT_EQ(Configuration::Load(sources).GetString(c.key), c.value) << "from the environment";
    }
}

// A folder at the overrides path is treated differently from a missing file: it earns a warning
// that gives both the name and the reason, and the defaults stay in force.
TEST_F(ConfigurationTest, AFolderNamedConfigJsonIsNamedInOneWarning)
{
    WriteFile(sources.defaults, R"({"Server": {"url": "http://a"}})");
    fs::create_directories(sources.overrides);
    LogCapture log;
    const Configuration configuration = Configuration::Load(sources);
    EXPECT_EQ(configuration.GetString("Server.url"), "http://a");
    const std::vector<std::string> warnings = log.At("Warning");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("config.json"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("folder"), std::string::npos) << warnings[0];
}

} // namespace
} // namespace korvun::engine
