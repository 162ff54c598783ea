/*
 * Pins down the scenario object itself: how its folder is resolved, the order of its variable
 * groups, its meta record, its image names and the checksums of its script files. Most tests build
 * a scenario from a meta record and a root and need no disk. The checksum tests write real files
 * under a temporary folder and compare a digest of the text with the one in a script entry. Log
 * capture is used where a failure is reported by message as well as by return value.
 */
#include "customscenarios/Scenario.h"
#include "customscenarios/ScenarioChecksum.h"
#include "eng/io/Json.h"

#include "tests/support/LogCapture.h"
#include "tests/support/PersistentTempFolder.h"
#include "tests/support/TempFolderTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

using com::korvunworks::foundation::LanguageOverrides;
using com::korvunworks::foundation::MetaVariables;
using com::korvunworks::foundation::Scenario;
using com::korvunworks::foundation::ScenarioChecksum;
using com::korvunworks::foundation::ScenarioChecksumKey;
using com::korvunworks::foundation::ScenarioVariables;
using com::korvunworks::foundation::SCPath;
namespace fs = std::filesystem;

// Makes the parent folders first, since an output stream does not create them. Binary mode keeps
// the bytes exact, which matters when they are being checksummed.
void WriteFile(const fs::path& file, const std::string& bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

// ---- Where a scenario's folder is ----

TEST(ScenarioFolder, CustomScenarioLiesUnderItsRoot)
{
    const Scenario scenario(MetaVariables("my_scenario"), "/games/roots");
    EXPECT_EQ(scenario.GetDirectory(), "/games/roots/my_scenario");
    EXPECT_EQ(scenario.GetImagesDirectory(), "/games/roots/my_scenario/images");
}

TEST(ScenarioFolder, EmptyRootMeansTheCustomScenarioSaveRoot)
{
    // Declared first so that it stands in for the persistent folder while the scenario is built
    // and outlives it.
    test_support::PersistentTempFolder persistent;
    const Scenario scenario(MetaVariables("my_scenario"), "");
    EXPECT_EQ(fs::path(scenario.GetDirectory()), persistent.Path() / "custom_scenarios" / "my_scenario");
}

TEST(ScenarioFolder, FullPathFolderStaysFull)
{
    // A unique folder that is already an absolute path wins over the root, which is then ignored.
    const Scenario scenario(MetaVariables("/downloads/scenario_42"), "/games/roots");
    EXPECT_EQ(scenario.GetDirectory(), "/downloads/scenario_42");
}

TEST(ScenarioFolder, OfficialScenarioFolderIsItsResourceFolder)
{
    MetaVariables meta("officialscenarios/Plague");
    // With the official value set, the unique folder is taken as a resource path and the root
    // plays no part. Without it, the same name would be placed under "/games/roots".
    meta.officialScenario = MetaVariables::OfficialScenario::Plague;
    const Scenario scenario(meta, "/games/roots");
    EXPECT_EQ(scenario.GetDirectory(), "officialscenarios/Plague");
}

TEST(ScenarioFolder, PhoneTemporaryFolderFallsBackWhenThePlatformAnswersNothing)
{
    test_support::LogCapture log;
    EXPECT_EQ(
        Scenario::GetTemporarySaveDirectoryAndroid("abc"), "/data/data/*** YOUR PACKAGE NAME ***/files/scenarios/abc");
    EXPECT_TRUE(log.Contains("Info", "Using fallback path"));
}

// ---- The groups ----

TEST(ScenarioGroups, AllVariablesComeInTheFixedOrderWithMetaLast)
{
    Scenario scenario(MetaVariables("x"), "/r");
    // The addresses are compared, not the contents: the list has to point at this scenario's own
    // members, so that work done through it reaches the scenario.
    const std::vector<ScenarioVariables*> expected { &scenario.overview, &scenario.military, &scenario.region,
        &scenario.civilian, &scenario.zone, &scenario.initiative, &scenario.insurgent };
    EXPECT_EQ(scenario.GetAllVariables(false), expected);
    std::vector<ScenarioVariables*> withMeta = expected;
    withMeta.push_back(&scenario.meta);
    EXPECT_EQ(scenario.GetAllVariables(true), withMeta);
}

TEST(ScenarioGroups, NewScenarioStartsEveryGroupAtItsInitialValues)
{
    const Scenario scenario = Scenario::CreateNew("fresh", "/games/roots");
    EXPECT_EQ(scenario.GetDirectory(), "/games/roots/fresh");
    EXPECT_EQ(scenario.meta.uniqueDir, "fresh");
    EXPECT_EQ(scenario.meta.title, "Untitled Scenario");
    EXPECT_EQ(scenario.meta.preview, "events/unflag");
    EXPECT_EQ(scenario.meta.versionID, 1);
    // The braces are stored as written; the region name is not filled in when the scenario is
    // created.
    EXPECT_EQ(scenario.overview.first_popup_title, "Welcome to {region}");
    EXPECT_EQ(static_cast<int32_t>(scenario.overview.start_month), 3);
    EXPECT_EQ(scenario.region.starting_intel_zones, 6);
    EXPECT_TRUE(scenario.HasNeverBeenSaved());
}

TEST(ScenarioGroups, PublishedOnlyWithAServerIdAndSavedOnlyWithASaveTime)
{
    // Both answers are derived from data rather than kept as separate flags: a non-empty publish
    // id means published, and a non-zero save time means saved. A single tick is enough.
    Scenario scenario(MetaVariables("x"), "/r");
    EXPECT_FALSE(scenario.ingameIsPublished());
    EXPECT_TRUE(scenario.HasNeverBeenSaved());
    scenario.ingamePublishId = "77";
    scenario.meta.ticksLastSaved = 1;
    EXPECT_TRUE(scenario.ingameIsPublished());
    EXPECT_FALSE(scenario.HasNeverBeenSaved());
}

// ---- Meta records ----

TEST(ScenarioMeta, NewRecordsAreOfTheFirstGenerationAndCreatedNow)
{
    // The creation time cannot be known exactly, so it is bracketed by two clock readings. The
    // limits are inclusive because the readings may fall on the same tick.
    const int64_t before = MetaVariables::UtcTicksNow();
    const MetaVariables named("folder");
    const MetaVariables unnamed;
    const int64_t after = MetaVariables::UtcTicksNow();
    for (const MetaVariables* meta : { &named, &unnamed }) {
        EXPECT_EQ(meta->versionID, 1);
        EXPECT_GE(meta->ticksCreated, before);
        EXPECT_LE(meta->ticksCreated, after);
        EXPECT_EQ(meta->ticksLastSaved, 0);
    }
    EXPECT_EQ(named.uniqueDir, "folder");
    EXPECT_EQ(unnamed.uniqueDir, "");
}

TEST(ScenarioMeta, TicksCountFromYearOne)
{
    // 2001-01-01 is 730 486 days after 0001-01-01; the clock's now is well past it.
    constexpr int64_t kTicksPerDay = 864'000'000'000;
    EXPECT_GT(MetaVariables::UtcTicksNow(), 730'486 * kTicksPerDay);
    const auto unixNow
        = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // A tick is 100 nanoseconds, so dividing by 10,000,000 gives whole seconds since year one.
    // Subtracting the 719,162 days up to 1970, times 86,400 seconds, leaves Unix time. The
    // two-second tolerance covers the division's truncation and the gap between the two clock
    // readings.
    EXPECT_NEAR(static_cast<double>(MetaVariables::UtcTicksNow() / 10'000'000 - 62'135'596'800),
        static_cast<double>(unixNow), 2.0);
}

TEST(ScenarioMeta, CopyForANewFolderKeepsEverythingElse)
{
    MetaVariables original("old");
    original.title = "Dust";
    // Version 7 and the small tick values differ from what a new record gets, so the test fails if
    // the copy starts afresh with version 1 and the current time.
    original.versionID = 7;
    original.ticksCreated = 123;
    original.ticksLastSaved = 456;
    original.hasZoneLab = true;
    const MetaVariables copy(original, "new");
    EXPECT_EQ(copy.uniqueDir, "new");
    EXPECT_EQ(copy.title, "Dust");
    EXPECT_EQ(copy.versionID, 7);
    EXPECT_EQ(copy.ticksCreated, 123);
    EXPECT_EQ(copy.ticksLastSaved, 456);
    EXPECT_TRUE(copy.hasZoneLab);
}

TEST(ScenarioMeta, OfficialScenariosKeepTheirStoredNumbers)
{
    using Official = MetaVariables::OfficialScenario;
    EXPECT_EQ(static_cast<int32_t>(Official::None), 0);
    EXPECT_EQ(static_cast<int32_t>(Official::UltraMegaBrutal), 1);
    EXPECT_EQ(static_cast<int32_t>(Official::OilControl), 23);
    EXPECT_EQ(static_cast<int32_t>(Official::InsurgentTide), 34);
    const eng::EnumInfo& names = EngEnumInfo(eng::EnumTag<Official> {});
    // 35 names with values 0 to 34, without gaps. The loop compares each value with its position,
    // so a member inserted in the middle shifts the later ones and fails here, where stored
    // numbers would change meaning.
    EXPECT_EQ(names.values.size(), 35u);
    for (size_t i = 0; i < names.values.size(); ++i)
        EXPECT_EQ(names.values[i].value, static_cast<int64_t>(i)) << names.values[i].name;
    EXPECT_EQ(names.ValueOf("WingCommander", false), 30);
}

// ---- Lab flags ----

struct LabCase {
    // The flags stand in the order of the letters in the encoded text: C, M, T, Z, I, R. Insurgent
    // is the T.
    bool civilian, military, insurgent, zone, initiative, region;
    std::string expected;
};

// Each lab has a fixed position, so blanks must not be trimmed. With only zone and initiative on,
// the text is three blanks, "Z", "I" and one blank, still six characters.
TEST(ScenarioLabs, SixCharactersOneBlankPerLabThatIsOff)
{
    const std::vector<LabCase> cases {
        { false, false, false, false, false, false, "      " },
        { true, true, true, true, true, true, "CMTZIR" },
        { false, false, false, true, true, false, "   ZI " },
        { true, false, false, false, false, true, "C    R" },
        { false, true, true, false, false, false, " MT   " },
    };
    for (const LabCase& lab : cases) {
        Scenario scenario(MetaVariables("x"), "/r");
        scenario.meta.hasCivilianLab = lab.civilian;
        scenario.meta.hasMilitaryLab = lab.military;
        scenario.meta.hasInsurgentLab = lab.insurgent;
        scenario.meta.hasZoneLab = lab.zone;
        scenario.meta.hasInitiativeLab = lab.initiative;
        scenario.meta.hasRegionLab = lab.region;
        EXPECT_EQ(scenario.GetLabsEnabledEncodedAsString(), lab.expected);
    }
}

// ---- Image names ----

TEST(ScenarioImages, CustomImagesArePngOrJpegInAnyCase)
{
    // The extension decides, whatever its case, and the dot is part of it: plain "png" is not a
    // custom image. Built-in names such as "icons/flag" have no extension.
    const std::vector<std::pair<std::string, bool>> cases { { "images/Flag.PNG", true }, { "a.jpg", true },
        { "b.JpEg", true }, { "icons/flag", false }, { "", false }, { "photo.gif", false }, { "png", false } };
    for (const auto& [name, custom] : cases)
        EXPECT_EQ(Scenario::IsCustomImage(name), custom) << name;
}

TEST(ScenarioImages, SuffixGoesBeforeTheExtensionOfCustomImagesOnly)
{
    // Custom images lose their folder and keep their extension, while built-in names keep their
    // folder and get the suffix at the end. Only the last dot separates the extension, so
    // "my.flag.png" becomes "my.flag_off.png".
    const std::vector<std::pair<std::string, std::string>> cases {
        { "icons/flag", "icons/flag_off" },
        { "images/Flag.PNG", "Flag_off.PNG" },
        { "deep/er/photo.jpeg", "photo_off.jpeg" },
        { "my.flag.png", "my.flag_off.png" },
        { "", "_off" },
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(Scenario::AddSuffix(name, "_off"), expected) << name;
}

TEST(ScenarioImages, OfficialResourcePaths)
{
    EXPECT_EQ(Scenario::GetOfficialScenarioMetaFilepath("officialscenarios/Plague"), "officialscenarios/Plague/meta");
    EXPECT_EQ(Scenario::GetOfficialScenarioTechsFilepath("officialscenarios/Plague"), "officialscenarios/Plague/techs");
    EXPECT_EQ(
        Scenario::GetOfficialScenarioActionsFilepath("officialscenarios/Plague"), "officialscenarios/Plague/actions");
    // The preview's extension is dropped: "preview.png" in the record becomes the resource
    // "images/preview".
    EXPECT_EQ(Scenario::GetOfficialScenarioPreviewFilepath("officialscenarios/Plague", "preview.png"),
        "officialscenarios/Plague/images/preview");
    EXPECT_EQ(Scenario::GetOfficialScenarioResourceLocation({ "a", "b", "c" }), "a/b/c");
}

// ---- Script file checksums ----

TEST(ScenarioChecksumDigest, IsLowerCaseHexHmacMd5)
{
    // The published HMAC-MD5 test vector with a four-character key.
    EXPECT_EQ(ScenarioChecksum("what do ya want for nothing?", "Jefe"), "750c783e6ab0b503eaa86e310a5db738");
}

TEST(ScenarioChecksumDigest, KeyIsFourCharacters)
{
    EXPECT_EQ(ScenarioChecksumKey().size(), 4u);
}

class ScenarioScriptChecksum : public test_support::TempFolderTest {
protected:
    // The temporary folder comes from the base class, which is constructed before this member and
    // can therefore serve as its root.
    Scenario scenario { MetaVariables("s"), folder.string() };
    std::string text = "{\"version\":1,\"events\":[]}";

    // The name starts with a slash but is still looked up inside the scenario's folder, not at the
    // root of the file system.
    SCPath Entry(const std::string& hash) const { return SCPath { "/events.json", hash }; }
};

TEST_F(ScenarioScriptChecksum, MatchesTheFileUnderTheScenarioFolder)
{
    WriteFile(scenario.path + "/events.json", text);
    // An empty second argument means the scenario's own folder.
    EXPECT_TRUE(scenario.ValidateChecksum(Entry(ScenarioChecksum(text, ScenarioChecksumKey())), ""));
}

TEST_F(ScenarioScriptChecksum, AnotherFolderWhenNamed)
{
    // The file exists only in the other folder, so a match proves that the named folder was used.
    WriteFile(folder / "elsewhere" / "events.json", text);
    EXPECT_TRUE(scenario.ValidateChecksum(
        Entry(ScenarioChecksum(text, ScenarioChecksumKey())), (folder / "elsewhere").string()));
}

TEST_F(ScenarioScriptChecksum, ByteOrderMarkIsNotPartOfTheText)
{
    // The file is three bytes longer than the text that was hashed. The mark has to be skipped
    // before the digest is taken, or a file saved with it would fail to match.
    WriteFile(scenario.path + "/events.json", "\xEF\xBB\xBF" + text);
    EXPECT_TRUE(scenario.ValidateChecksum(Entry(ScenarioChecksum(text, ScenarioChecksumKey())), ""));
}

TEST_F(ScenarioScriptChecksum, UpperCaseOrOtherTextNeverMatches)
{
    WriteFile(scenario.path + "/events.json", text);
    std::string upper = ScenarioChecksum(text, ScenarioChecksumKey());
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_FALSE(scenario.ValidateChecksum(Entry(upper), ""));
    EXPECT_FALSE(scenario.ValidateChecksum(Entry(ScenarioChecksum(text + " ", ScenarioChecksumKey())), ""));
    // An empty hash counts as a mismatch, not as "nothing to check", even though the file is
    // there.
    EXPECT_FALSE(scenario.ValidateChecksum(Entry(""), ""));
}

TEST_F(ScenarioScriptChecksum, MissingFileOrFolderAnswersFalseAndLogs)
{
    test_support::LogCapture log;
    EXPECT_FALSE(scenario.ValidateChecksum(Entry("00"), ""));
    EXPECT_FALSE(scenario.ValidateChecksum(Entry("00"), (folder / "no_such_folder").string()));
    // One message for each of the two calls: a missing file and a missing folder are reported
    // alike.
    EXPECT_EQ(log.CountContaining("Error", "File not found: "), 2);
}

// Opening a FIFO for reading normally waits for a writer, so the kind of file has to be found out
// before a plain open, or this test would hang.
TEST_F(ScenarioScriptChecksum, APipeOrAFolderInTheFilesPlaceIsRefusedWithThatReasonNotAsMissing)
{
    const std::filesystem::path place = std::filesystem::path(scenario.path) / "events.json";
    // The scenario's folder does not exist yet, and mkfifo does not create parent folders.
    std::filesystem::create_directories(place.parent_path());
    struct Case {
        const char* name;
        bool fifo;
        const char* reason;
    };
    for (const Case& c :
        { Case { "a FIFO", true, "it is not a regular file" }, Case { "a folder", false, "it is a folder" } }) {
        SCOPED_TRACE(c.name);
        // Clears what the previous round left, since the FIFO and the folder use the same path.
        std::filesystem::remove_all(place);
        if (c.fifo)
            ASSERT_EQ(::mkfifo(place.c_str(), 0600), 0);
        else
            std::filesystem::create_directories(place);
        // A new capture in each round, so that the count of one holds for this case only.
        test_support::LogCapture log;
        EXPECT_FALSE(scenario.ValidateChecksum(Entry(ScenarioChecksum(text, ScenarioChecksumKey())), ""));
        EXPECT_EQ(log.CountContaining("Error", "File not found"), 0);
        EXPECT_EQ(log.CountContaining("Error", "Cannot read '" + place.string() + "': " + c.reason), 1);
    }
    std::filesystem::remove_all(place);
}

TEST_F(ScenarioScriptChecksum, BlankNameAnswersFalse)
{
    Scenario unnamed { MetaVariables(""), "" };
    // An empty root stands for the save root, so the path has to be cleared by hand to leave no
    // folder at all. The file name is two spaces, which checks that blank is treated like empty.
    unnamed.path = "";
    EXPECT_FALSE(unnamed.ValidateChecksum(SCPath { "  ", "" }, ""));
}

TEST(ScenarioRecords, ScriptAndSheetEntriesHaveTheirKeys)
{
    SCPath entry { "events.json", "ab" };
    LanguageOverrides sheet { "de.csv", "Main" };
    // The text is compared whole, so both the key names and their order are fixed.
    EXPECT_EQ(eng::ToJsonText(entry), R"({"filename":"events.json","hash":"ab"})");
    EXPECT_EQ(eng::ToJsonText(sheet), R"({"filename":"de.csv","tab":"Main"})");
}

} // namespace
