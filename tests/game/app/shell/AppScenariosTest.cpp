/*
 * Drives the loading and launching of scenarios from a folder on disk or from packaged data, and
 * checks what the player sees and what the launcher receives. Each test builds its folder in a
 * temporary root, hands a callback or a launcher getter to the load call, and then looks at the
 * answer, the open popups and the log. A folder refused up front answers inside the call itself,
 * while a valid custom folder answers only after frames have been pumped. Tests that expect an
 * answer at once therefore assert before stepping the harness, and the others go through
 * PumpUntil.
 */
#include "game/app/shell/App.h"
#include "game/app/shell/VeskoFoundationServices.h"
#include "game/windows/MenuPopup.h"
#include "game/windows/ScenarioLaunch.h"

#include "customscenarios/IScenarioLauncher.h"
#include "customscenarios/Scenario.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/test/Harness.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Label.h"
#include "foundation/core/RoutineRunner.h"
#include "foundation/core/Singleton.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedFoundationServices.h"
#include "tests/support/ScopedPackagedData.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace korvun::game {
namespace {

using com::korvunworks::foundation::Error;
using com::korvunworks::foundation::IScenarioLauncher;
using com::korvunworks::foundation::Scenario;

// Creates missing parent folders first, so a caller may name a nested path straight away. The
// stream is a temporary that closes at the end of its statement, so the text is on disk when this
// returns. Existing content is replaced.
void WriteText(const std::filesystem::path& file, const std::string& text)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

/// Remembers what it was asked to launch.
class RecordingLauncher : public IScenarioLauncher {
public:
    // Both lists grow together, so the same index in each belongs to the same call. The scenario
    // is copied and stays readable after the caller's own object has gone.
    void LaunchScenario(const Scenario& scenario, bool isTest) override
    {
        launched.push_back(scenario);
        tests.push_back(isTest);
    }
    std::vector<Scenario> launched;
    std::vector<bool> tests;
};

class AppScenariosTest : public ::testing::Test {
protected:
    // Runs after the members are constructed, so the harness is there to receive the canvas
    // entity. The routine runner is created up front rather than left to the first load.
    void SetUp() override
    {
        korvun::engine::Singleton<korvun::engine::RoutineRunner>::EnsureInstanceExists();
        eng::CreateEntity("Canvas").Add<eng::Canvas>();
    }

    /// A complete custom scenario folder under the root.
    std::filesystem::path ScenarioFolder(const std::string& name, const std::string& meta, const std::string& overview)
    {
        // The six other records are bare empty objects, so a test only varies meta.json and
        // overview.json. Calling this again with the same name overwrites the files in place.
        const std::filesystem::path folder = root.Path() / name;
        for (const char* file :
            { "military.json", "region.json", "civilian.json", "zones.json", "initiatives.json", "insurgent.json" })
            WriteText(folder / file, "{}");
        WriteText(folder / "meta.json", meta);
        WriteText(folder / "overview.json", overview);
        return folder;
    }

    // Asks the scenes anew on each call, so the result is a snapshot. Pointers from an earlier
    // call should not be used once frames have run, because a faded popup is removed.
    std::vector<MenuPopup*> Popups() { return harness.GetScenes().FindAllOfType<MenuPopup>(); }

    // Tests the condition before each round, so one that already holds costs no frame. Otherwise
    // it sleeps 2 ms and steps one frame, up to 1000 times, which gives a load at least two
    // seconds of real time. The condition is evaluated once more for the return value, so it
    // should have no side effects.
    bool PumpUntil(const std::function<bool()>& done)
    {
        for (int i = 0; i < 1000 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            harness.Step();
        }
        return done();
    }

    // Members are built in this order and destroyed in reverse: the services are in place before
    // the harness starts and remain until it has been torn down.
    test_support::ScopedFoundationServices services { std::make_unique<VeskoFoundationServices>() };
    eng::test::Harness harness;
    test_support::TempFolder root { "app-scenarios" };
};

TEST_F(AppScenariosTest, AFolderThatCannotHoldAScenarioIsRefusedAtOnceNamingWhyWithoutAPopup)
{
    std::filesystem::create_directories(root.Path() / "Empty");
    WriteText(root.Path() / "Plain.txt", "not a folder");
    // Makes a directory that bears the name meta.json, to tell "exists" apart from "is a file".
    std::filesystem::create_directories(root.Path() / "MetaFolder" / "meta.json");
    struct Case {
        std::string path;
        std::string reason;
    };
    const std::vector<Case> cases {
        { (root.Path() / "Empty").string(), "has no meta.json" },
        { (root.Path() / "Nowhere").string(), "does not exist" },
        { (root.Path() / "Plain.txt").string(), "is a file, not a scenario folder" },
        { (root.Path() / "MetaFolder").string(), "is not a file" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Stays empty until the callback runs, so finding it filled before any frame is stepped
        // shows that the refusal came from within the call.
        std::optional<Error<Scenario>> answer;
        ScenarioLaunch::LoadScenario(c.path, [&](Error<Scenario> result) { answer = std::move(result); });
        ASSERT_TRUE(answer) << "the answer comes at once";
        ASSERT_TRUE(answer->HasError());
        EXPECT_NE(answer->ErrorText().find("\"" + c.path + "\""), std::string::npos) << answer->ErrorText();
        EXPECT_NE(answer->ErrorText().find(c.reason), std::string::npos) << answer->ErrorText();
        // The message has to be worded by the game; the operating system's own text for a missing
        // path must not leak into it.
        EXPECT_EQ(answer->ErrorText().find("No such file or directory"), std::string::npos) << answer->ErrorText();
        // A popup opened late would need a frame to appear, so one is run before looking.
        harness.Step();
        EXPECT_TRUE(Popups().empty());
    }
}

TEST_F(AppScenariosTest, AMetaRecordThatCannotBeReadIsRefusedNamingTheFile)
{
    // One text is not JSON at all; the other parses but holds a number where the title belongs.
    // Both rounds reuse the folder "Broken", whose meta.json is rewritten each time.
    for (const char* meta : { "{not json", R"({"title":12})" }) {
        SCOPED_TRACE(meta);
        const std::filesystem::path folder = ScenarioFolder("Broken", meta, "{}");
        std::optional<Error<Scenario>> answer;
        ScenarioLaunch::LoadScenario(folder.string(), [&](Error<Scenario> result) { answer = std::move(result); });
        ASSERT_TRUE(answer) << "the answer comes at once";
        ASSERT_TRUE(answer->HasError());
        EXPECT_NE(answer->ErrorText().find((folder / "meta.json").string()), std::string::npos) << answer->ErrorText();
        EXPECT_TRUE(Popups().empty());
    }
}

TEST_F(AppScenariosTest, ACustomScenarioLoadsBehindABusyPopupThatClosesWhenItArrives)
{
    const std::filesystem::path folder = ScenarioFolder("Delta", R"({"title":"River Delta"})", "{}");
    std::optional<Error<Scenario>> answer;
    bool busyPopupClosedFirst = false;
    // The popups are sampled inside the callback, since a look taken afterwards could not tell
    // which came first. An empty list also passes, so a popup that is already gone counts as
    // closed.
    ScenarioLaunch::LoadScenario(folder.string(), [&](Error<Scenario> result) {
        const std::vector<MenuPopup*> open = Popups();
        busyPopupClosedFirst = std::ranges::all_of(open, [](MenuPopup* popup) { return popup->IsClosed(); });
        answer = std::move(result);
    });
    // No frame has run yet, so a valid folder must still be unanswered here, unlike the refused
    // folders above.
    EXPECT_FALSE(answer);
    const std::vector<MenuPopup*> shown = Popups();
    ASSERT_EQ(shown.size(), 1U);
    ASSERT_TRUE(shown[0]->description);
    EXPECT_EQ(shown[0]->description->Text(), "Loading scenario \"River Delta\"...");
    ASSERT_TRUE(PumpUntil([&] { return answer.has_value(); }));
    ASSERT_FALSE(answer->HasError()) << answer->ErrorText();
    // The metadata holds only a title, so this value has to come from the name of the folder.
    EXPECT_EQ(answer->GetValue().meta.uniqueDir, "Delta");
    EXPECT_EQ(answer->GetValue().meta.title, "River Delta");
    EXPECT_TRUE(busyPopupClosedFirst) << "the busy popup closes before the callback";
    // How far it had faded in depends on how long the load took; it fades out within a second of frames.
    EXPECT_TRUE(harness.RunUntil([&] { return Popups().empty(); }, 60)) << "the closed popup fades out and is gone";
}

TEST_F(AppScenariosTest, ALauncherThatHasGoneStartsNothingAndShowsNothing)
{
    const std::filesystem::path folder = ScenarioFolder("Gone", R"({"title":"Gone"})", "{}");
    bool asked = false;
    // The launcher is passed as a function that is asked when the load has ended, so it may answer
    // null if its owner has gone in the meantime.
    ScenarioLaunch::LaunchScenario(
        folder.string(),
        [&]() -> IScenarioLauncher* {
            asked = true;
            return nullptr;
        },
        "pub-1", true);
    ASSERT_TRUE(PumpUntil([&] { return asked; }));
    harness.Step(2);
    EXPECT_TRUE(Popups().empty());

    // A broken folder with no launcher left: still silent.
    test_support::LogCapture log;
    // Cleared because the first launch set it. The missing folder is refused within the call, so
    // no pumping is needed before the flag is checked.
    asked = false;
    ScenarioLaunch::LaunchScenario((root.Path() / "Nowhere").string(),
        [&]() -> IScenarioLauncher* {
            asked = true;
            return nullptr;
        },
        "", false);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(log.CountContaining("Error", "Failed to load scenario"), 0);
}

TEST_F(AppScenariosTest, ALoadedScenarioIsLaunchedWithItsPublishIdAndTheTestFlag)
{
    const std::filesystem::path folder = ScenarioFolder("Ready", R"({"title":"Ready"})", "{}");
    RecordingLauncher launcher;
    // The getter holds a reference to the local launcher, which therefore has to outlive the
    // pumping below.
    ScenarioLaunch::LaunchScenario(
        folder.string(), [&]() -> IScenarioLauncher* { return &launcher; }, "pub-7", true);
    ASSERT_TRUE(PumpUntil([&] { return !launcher.launched.empty(); }));
    EXPECT_EQ(launcher.launched[0].ingamePublishId, "pub-7");
    EXPECT_TRUE(launcher.tests[0]);
}

TEST_F(AppScenariosTest, ALoadErrorShowsTheErrorPopupAndLogsThePath)
{
    const std::filesystem::path folder = root.Path() / "NoMeta";
    std::filesystem::create_directories(folder);
    RecordingLauncher launcher;
    test_support::LogCapture log;
    ScenarioLaunch::LaunchScenario(
        folder.string(), [&]() -> IScenarioLauncher* { return &launcher; }, "", false);
    EXPECT_TRUE(launcher.launched.empty());
    const std::vector<MenuPopup*> shown = Popups();
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0]->title->Text(), "Error");
    // The same reason is expected twice: after a line break in the popup and after the quoted path
    // in the log.
    const std::string error = "The scenario folder \"" + folder.string() + "\" has no meta.json.";
    EXPECT_EQ(shown[0]->description->Text(), "Failed to load scenario:\n" + error);
    EXPECT_EQ(shown[0]->button1Text->Text(), "Okay");
    EXPECT_TRUE(log.Contains("Error", "Failed to load scenario at path \"" + folder.string() + "\"! " + error));
}

TEST_F(AppScenariosTest, AnOfficialScenarioLoadsFromTheResourcesAndAnEmptyNameNeverAnswers)
{
    const test_support::TempFolder data("official-data");
    WriteText(data.Path() / "officialscenarios" / "Tide" / "meta.json",
        R"({"officialScenario":3,"title":"Tide","preview":"wave.png"})");
    WriteText(data.Path() / "officialscenarios" / "Tide" / "overview.json", R"({"opname":"High Water"})");
    // The popup layout still comes from the game's data.
    const test_support::ScopedPackagedData packaged(data.Path());
    bool called = false;
    // Checked directly after the call, with no frame in between: an empty name must not reach the
    // callback.
    App::LoadOfficialScenario("", [&](Error<Scenario>) { called = true; });
    EXPECT_FALSE(called);

    RecordingLauncher launcher;
    ScenarioLaunch::LaunchOfficialScenario("officialscenarios/Tide", [&]() -> IScenarioLauncher* { return &launcher; });
    ASSERT_EQ(launcher.launched.size(), 1U) << "an official scenario is read at once";
    EXPECT_FALSE(launcher.tests[0]);
    const Scenario& tide = launcher.launched[0];
    EXPECT_EQ(tide.overview.opname, "High Water");
    // The preview is turned into a resource path: "wave.png" loses its extension and gains the
    // scenario's directory and "images", giving officialscenarios/Tide/images/wave.
    EXPECT_EQ(tide.meta.preview, "officialscenarios/Tide/images/wave");
    EXPECT_EQ(tide.GetDirectory(), "officialscenarios/Tide");
}

} // namespace
} // namespace korvun::game
