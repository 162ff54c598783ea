// The developers' screens and benches as the programs assemble them: the front end's debug screen with its dump,
// its notification buttons and its opening of an old save; the desktop map's performance toggles; the sound
// bench; the file-writing benchmark; the map builders' hex areas.
#include "game/debug/AudioTests.h"
#include "game/debug/DebugButtons.h"
#include "game/debug/DebugLog.h"
#include "game/debug/HexArea.h"
#include "game/debug/MenuDebug.h"
#include "game/debug/MenuDebug2d.h"
#include "game/debug/PerfToggles.h"
#include "game/debug/RebelDot3D.h"
#include "game/debug/WritingTests.h"

#include "game/app/platform/AppNotifications.h"
#include "game/app/settings/CloudSettings.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/settings/NativeCloud.h"
#include "game/app/shell/App.h"
#include "game/map/cameras/LerpCamera3d.h"
#include "game/world/Hex.h"
#include "game/world/ZoneController.h"
#include "tests/game/menus/MenusRig.h"
#include "tests/game/menus/SavedKhostWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PersistentTempFolder.h"

#include "foundation/core/Rand.h"
#include "foundation/data/SaveMeta.h"
#include "foundation/geometry/SoundController.h"
#include "platform/LocalNotificationService.h"

#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/input/InputScript.h"
#include "eng/io/Folders.h"
#include "eng/physics/Collider.h"
#include "eng/render/Camera.h"
#include "eng/test/Harness.h"
#include "eng/ui/Button.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace korvun::menu {
namespace {

using korvun::game::test::MenusRig;

/// The front end of a layout with its debug screen, as `vesko --debug` builds it.
struct DebugMenus {
    explicit DebugMenus(bool desktop)
        : rig(desktop)
        , screen(AddDebugScreen(rig.screens, desktop))
    {
    }
    /// The home's Debug button pressed and the move settled.
    void Open()
    {
        eng::Button* button = nullptr;
        for (eng::Button* candidate : rig.Home()->GetEntity().GetAllInChildren<eng::Button>(true))
            if (candidate->GetEntity().name == "Debug") button = candidate;
        // A fatal assertion ends only this helper and not the test that called it. The first test
        // therefore checks for itself that the debug screen is on top.
        ASSERT_NE(button, nullptr) << "the home screen has no Debug button";
        rig.Press(*button);
        rig.Settle();
    }
    std::string Dump() const { return screen.data->Text(); }
    // Reads the labels in the order of the children, leaving out those switched off. Each active
    // child must hold a label, since the one found is used without a check.
    std::vector<std::string> ButtonLabels() const
    {
        std::vector<std::string> labels;
        for (eng::Transform* child : screen.buttons->Children())
            if (child->GetEntity().ActiveSelf())
                labels.push_back(child->GetEntity().GetInChildren<eng::Label>(true)->Text());
        return labels;
    }
    // Must stay above `screen`: members are built in the order of declaration, and the constructor
    // passes `rig.screens` on when it makes the screen.
    MenusRig rig;
    MenuDebug& screen;
};

TEST(DebugMenuScreen, OpensFromTheHomeOnEachLayoutAndDumpsTheStateAndTheLogEachTimeItShows)
{
    for (const bool desktop : { false, true }) {
        SCOPED_TRACE(desktop ? "desktop" : "phone");
        // The log is shared by the whole program, so it is emptied for each layout; otherwise the
        // phone's pass would find the desktop's lines or those of another test. The call after the
        // loop does the same for the tests that follow.
        DebugLog::Clear();
        DebugMenus menus(desktop);
        // Put in before the screen opens, because the dump is a text made as the screen shows and
        // does not follow later changes.
        korvun::game::CloudSettings::Current().intDict.SetItem("debug_probe", 7);
        menus.Open();
        ASSERT_EQ(menus.rig.Root().Top(), &menus.screen);
        const std::string first = menus.Dump();
        // `rfind` with position 0 can only match at the very beginning, so this asks whether the
        // dump starts with these lines.
        EXPECT_EQ(first.rfind("<b>App.IsNewPlayer():</b> True\n<b>HasEverReceivedSocialLoginResponse:</b> ", 0), 0u)
            << first;
        EXPECT_NE(first.find("\n<b>Debug Log (0 entries):</b>\n(no debug logs yet)\n<b>Remote toggles:</b> "),
            std::string::npos)
            << first;
        EXPECT_NE(first.find("Android SafeArea\n \t top:0\n \t right:0\n \t bottom:0\n \t left:0\n"), std::string::npos)
            << first;
        EXPECT_NE(first.find("<b>challenge Notification status:</b> Unknown\n"), std::string::npos) << first;
        // The rig's cloud store holds what the front end synced to it as it started.
        const std::string entries = std::to_string(korvun::game::NativeCloud::GetCloudNumEntries());
        // Guards the next check: with an empty store the dump could show 0 without having counted
        // anything.
        EXPECT_NE(entries, "0");
        EXPECT_NE(first.find("\n<b>NumCloudEntries(): </b>" + entries + "\n"), std::string::npos) << first;
        EXPECT_NE(first.find("\n\n<b>Cloud:</b>\n<b>intDict</b>\n"), std::string::npos) << first;
        EXPECT_NE(first.find("  debug_probe: 7\n"), std::string::npos) << first;

        // A line logged meanwhile shows the next time the screen is about to show.
        DebugLog::Add("Sync", "uploaded {0} values", 3);
        menus.rig.Root().GoBackward();
        menus.rig.Settle();
        menus.Open();
        const std::string second = menus.Dump();
        // The entry is looked for in two pieces, which leaves open what stands in its first pair
        // of brackets.
        EXPECT_NE(second.find("\n<b>Debug Log (1 entries):</b>\n["), std::string::npos) << second;
        EXPECT_NE(second.find("] [Sync] uploaded 3 values\n"), std::string::npos) << second;

        // Only the phone makes its test buttons: eleven, then the 180 timed ones.
        const std::vector<std::string> labels = menus.ButtonLabels();
        if (desktop) {
            EXPECT_TRUE(labels.empty());
        } else {
            // Must stop the test on a wrong count, as the lines below index into the list. Index
            // 10 is the last of the eleven plain buttons and 11 the first of the timed ones.
            ASSERT_EQ(labels.size(), 191u);
            EXPECT_EQ(labels.front(), "Sync Data x10");
            EXPECT_EQ(labels[10], "time info");
            EXPECT_EQ(labels[11], "schedule for 10:0 utc today");
            EXPECT_EQ(labels.back(), "4x times starting 19:50 utc today");
        }
    }
    DebugLog::Clear();
}

TEST(DebugMenuScreen, TheTimedButtonsTakeTheirIdsInOrderAndScheduleAtTheirTimeOfDay)
{
    const std::vector<MenuDebug2d::TimedButton> buttons = MenuDebug2d::TimedButtons();
    ASSERT_EQ(buttons.size(), 180u);
    // Three groups of 60 buttons run from 10:00 to 19:50 in steps of ten minutes. The first two
    // groups take one id each from 13 on, so index 59 has 13 + 59 = 72 and index 119 has 132. The
    // last group takes four each from 133, so index 179 starts at 133 + 59 * 4 = 369.
    struct Case {
        size_t index;
        const char* label;
        std::vector<int32_t> ids;
    };
    const Case cases[] = { { 0, "schedule for 10:0 utc today", { 13 } }, { 59, "schedule for 19:50 utc today", { 72 } },
        { 60, "schedule at 10:0 utc tomorrow", { 73 } }, { 119, "schedule at 19:50 utc tomorrow", { 132 } },
        { 120, "4x times starting 10:0 utc today", { 133, 134, 135, 136 } },
        { 179, "4x times starting 19:50 utc today", { 369, 370, 371, 372 } } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(buttons[c.index].Label(), c.label);
        EXPECT_EQ(buttons[c.index].ids, c.ids);
    }
    // 31 December 2026, 08:15:42 UTC.
    const auto now = std::chrono::sys_days { std::chrono::year { 2026 } / 12 / 31 } + std::chrono::hours(8)
        + std::chrono::minutes(15) + std::chrono::seconds(42);
    // The button fixes hour and minute, while the seconds are those of the moment it is pressed:
    // 19:50 becomes 19:50:42.
    const MenuDebug2d::Schedule fourTimes = MenuDebug2d::ScheduleOf(buttons[179], now);
    EXPECT_EQ(MenuDebug2d::FormatUtc(fourTimes.due), "12/31/26 19:50:42");
    EXPECT_EQ(fourTimes.interval, std::chrono::minutes(4));
    EXPECT_EQ(fourTimes.title, "utc now: 12/31/26 08:15:42");
    EXPECT_EQ(fourTimes.body, "4x today: 12/31/26 19:50:42");
    // On the last day of the year "tomorrow" has to carry the day, the month and the year
    // together. A single notification has an interval of zero.
    const MenuDebug2d::Schedule tomorrow = MenuDebug2d::ScheduleOf(buttons[60], now);
    EXPECT_EQ(MenuDebug2d::FormatUtc(tomorrow.due), "01/01/27 10:00:42");
    EXPECT_EQ(tomorrow.interval, std::chrono::seconds(0));
    EXPECT_EQ(tomorrow.body, "tomorrow: 01/01/27 10:00:42");
}

TEST(DebugMenuScreen, TheFourTimesButtonSchedulesFourNotificationsFourMinutesApartWithThePlatform)
{
    DebugMenus menus(false);
    menus.Open();
    eng::Entity* button = nullptr;
    // Looked up by entity name, which for these buttons is the same text as the label.
    for (eng::Transform* child : menus.screen.buttons->Children())
        if (child->GetEntity().name == "4x times starting 19:50 utc today") button = &child->GetEntity();
    ASSERT_NE(button, nullptr);
    // The platform's schedule in this test's own data folder.
    const auto service
        = std::make_shared<platform::DesktopNotificationService>(menus.rig.folder.Path() / "notifications.json");
    // The service has to be in place before the button is pressed, since the press schedules
    // through whichever service is set.
    korvun::game::AppNotifications::SetService(service);
    menus.rig.Press(*button->Get<eng::Button>());
    std::vector<platform::ScheduledNotification> scheduled;
    // Reads the schedule back once in each round until all four entries are there, for 600 rounds
    // at most. A read that fails counts as an empty schedule and is tried again, so the wait does
    // not break off before the file can be read.
    ASSERT_TRUE(menus.rig.harness.RunUntil(
        [&] {
            auto read = service->Scheduled();
            scheduled = read.HasError() ? std::vector<platform::ScheduledNotification> {} : read.Value();
            return scheduled.size() >= 4;
        },
        600));
    // In `MM/DD/YY HH:MM:SS` the seconds begin at character 15 and the time of day at character 9.
    // Hour and minute are known from the button, so only the seconds are taken from the engine's
    // clock.
    const std::string second = MenuDebug2d::FormatUtc(menus.rig.harness.GetEngine().GetClock().NowUtc()).substr(15);
    // Steps of four minutes from 19:50; the fourth passes the full hour and comes out as 20:02.
    const std::vector<std::pair<int32_t, std::string>> expected { { 369, "19:50:" }, { 370, "19:54:" },
        { 371, "19:58:" }, { 372, "20:02:" } };
    ASSERT_EQ(scheduled.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(scheduled[i].id, expected[i].first);
        EXPECT_EQ(MenuDebug2d::FormatUtc(scheduled[i].notification.fireTime).substr(9), expected[i].second + second);
        EXPECT_EQ(scheduled[i].notification.text.rfind("4x today: ", 0), 0u) << scheduled[i].notification.text;
    }
    EXPECT_EQ(service->CheckScheduleStatus(370), platform::NotificationStatus::Scheduled);
    // No button uses 1234, as their ids end at 372, so the service has to report it as unknown.
    EXPECT_EQ(service->CheckScheduleStatus(1234), platform::NotificationStatus::Unknown);
    // The service is shared state and its file lies in this rig's folder, so it is taken off
    // before the rig goes.
    korvun::game::AppNotifications::SetService(nullptr);
}

TEST(DebugMenuScreen, AnOldSaveGivenByItsPathOpensAtThePreloaderAndADamagedOneIsRefusedNamingIt)
{
    DebugMenus menus(false);
    menus.Open();
    korvun::game::test::KhostWorld world;
    korvun::engine::SaveMeta meta;
    // Written by the program's own saving code, so the second half of the test opens a file in the
    // real format.
    ASSERT_FALSE(korvun::game::App::WriteSavedGame(world, meta, "old_game.save", false).HasError());
    const std::filesystem::path saved = eng::PersistentFolder() / "old_game.save";
    const std::filesystem::path damaged = eng::PersistentFolder() / "damaged.save";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // file is opened below.
    std::ofstream(damaged, std::ios::binary) << "not a saved game";

    const std::string refused = menus.screen.TestOldSave(damaged.string());
    EXPECT_NE(refused.find(damaged.string()), std::string::npos) << refused;
    // A refused save must not move the player anywhere: the debug screen stays on top and only a
    // popup appears.
    EXPECT_EQ(menus.rig.Root().Top(), &menus.screen);
    ASSERT_FALSE(menus.rig.Popups().empty());
    EXPECT_EQ(MenusRig::Title(*menus.rig.Popups().back()), "Loading failure");
    EXPECT_NE(MenusRig::Text(*menus.rig.Popups().back()).find("damaged.save"), std::string::npos);
    // Refusing a file must not delete it.
    EXPECT_TRUE(std::filesystem::exists(damaged));
    // The failure popup is answered before the good save is opened, so that it does not stand in
    // the way of the next screen.
    menus.rig.PressFirstOfEach();

    EXPECT_EQ(menus.screen.TestOldSave(saved.string()), "");
    menus.rig.Settle();
    ASSERT_NE(menus.rig.Root().launcher, nullptr);
    EXPECT_EQ(menus.rig.Root().launcher->operationName, "Operation 'Quiet Valley'");
    EXPECT_EQ(menus.rig.Root().Top(), menus.rig.screens.preloader);
}

TEST(DeveloperButtons, OverTheDesktopMapTheCameraPosesAreRecordedWhereTheCameraStandsAndTheDefaultsPutBack)
{
    eng::test::Harness harness;
    korvun::game::LerpCamera3d* camera = nullptr;
    korvun::game::DebugButtons* panel = nullptr;
    // The builder runs when the scene loads, and `camera` is filled in then. That is why the test
    // checks the pointer only after loading and stepping.
    harness.GetScenes().RegisterBuilder("Map", [&](eng::Scene& scene) {
        eng::Camera& eye = scene.CreateEntity("Main Camera").Add<eng::Camera>();
        camera = &eye.GetEntity().Add<korvun::game::LerpCamera3d>();
        camera->cam = eye;
    });
    harness.GetScenes().Load("Map");
    harness.Step(2);
    ASSERT_NE(camera, nullptr);
    // The panel is made over a map whose camera is there, as the debug window is.
    eng::Canvas& canvas = harness.GetScenes().ActiveScene().CreateEntity("Debug").Add<eng::Canvas>();
    panel = &korvun::game::DebugButtons::Build(canvas.GetTransform(), "Buttons", korvun::game::App::sharedSettings());
    harness.Step();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(panel, nullptr);
    // Finds a button by its entity name, passing over handles whose button is gone, and invokes it
    // directly without any pointer input. It returns false when no such button exists, so a
    // renamed one fails the `ASSERT_TRUE` around the call.
    const auto press = [&](const std::string& title) {
        for (const eng::Handle<eng::Button>& button : panel->buttons)
            if (button.Get() != nullptr && button->GetEntity().name == title) {
                button->onClick.Invoke();
                harness.Step();
                return true;
            }
        return false;
    };
    const auto stands = [&] { return camera->cam->GetEntity().GetTransform().LocalPosition(); };
    // Zoom and target are set together, so the step below has nothing left to glide towards. Half
    // way lies between the two poses, so a recording that took either of them and not the camera's
    // own place would show.
    camera->zoom = camera->zoomTarget = 0.5f;
    camera->ApplyPose();
    harness.Step();
    const eng::Vector3 halfway = stands();

    test_support::LogCapture log;
    // Recording makes the present place the detail pose and sets the zoom to 0, the detail end.
    // Both have to happen together: with the zoom left at 0.5 the camera would jump to a mix of
    // the new detail pose and the overview.
    ASSERT_TRUE(press("Record Detail"));
    EXPECT_EQ(camera->zoom, 0.0f);
    EXPECT_LT((camera->detail.position - halfway).Magnitude(), 1e-4f);
    EXPECT_LT((stands() - halfway).Magnitude(), 1e-4f) << "the camera stays where it was";
    EXPECT_TRUE(log.Contains("Editor", "RecordDetail camera position recorded"));
    // The zoom is still 0, so putting the default detail pose back moves the camera there at once.
    ASSERT_TRUE(press("Default Detail"));
    EXPECT_LT((stands() - korvun::game::LerpCamera3d::defaultDetail().position).Magnitude(), 1e-4f);
    // The camera now stands at the default detail position, so that is the place recorded as the
    // overview. The zoom goes to 1, the overview end, and so the default overview pressed next is
    // what the camera shows.
    ASSERT_TRUE(press("Record Overview"));
    EXPECT_EQ(camera->zoom, 1.0f);
    EXPECT_LT((camera->overview.position - korvun::game::LerpCamera3d::defaultDetail().position).Magnitude(), 1e-4f);
    EXPECT_TRUE(log.Contains("Editor", "RecordOverview camera position recorded"));
    ASSERT_TRUE(press("Default Overview"));
    EXPECT_LT((stands() - korvun::game::LerpCamera3d::defaultOverview().position).Magnitude(), 1e-4f);
}

// Builds a small map with the toggle panel over it. The trees are made before the panel, so they
// are there for its toggles to find. Their order matters to the tests: the first three are the
// same name in different case, and the fourth is one that the "Tree" toggle must leave alone.
struct PerfTogglesTest : ::testing::Test {
    PerfTogglesTest()
    {
        harness.GetScenes().RegisterBuilder("Map", [this](eng::Scene& scene) {
            for (const char* name : { "tree", "Tree", "TREE", "Forest" })
                trees.emplace_back(&scene.CreateEntity(name));
            toggles = &korvun::game::PerfToggles::Build(scene);
        });
        harness.GetScenes().Load("Map");
        harness.Step(2);
    }
    // Toggles are found by the label they were made with, which stays the key after the caption
    // has changed. "Tree" therefore still finds the button that reads "Tree (is off)".
    void Click(const std::string& label)
    {
        const korvun::game::PerfToggles::Bundle* toggle = toggles->Find(label);
        ASSERT_NE(toggle, nullptr) << label;
        toggle->button->onClick.Invoke();
        harness.Step();
    }
    std::string Caption(const std::string& label) const
    {
        return toggles->Find(label)->button->GetEntity().GetInChildren<eng::Label>()->Text();
    }
    // The input script names absolute frames, so the press is placed one frame after the present
    // count and the release one after that. Three steps take the engine past both.
    void PressSpace()
    {
        eng::InputScript script;
        const int64_t at = harness.GetEngine().GetTime().frame_count + 1;
        script.PressKey(at, eng::Key::Space);
        script.ReleaseKey(at + 1, eng::Key::Space);
        harness.GetBackend().SetInputScript(script);
        harness.Step(3);
    }
    eng::test::Harness harness;
    std::vector<eng::Handle<eng::Entity>> trees;
    korvun::game::PerfToggles* toggles = nullptr;
};

TEST_F(PerfTogglesTest, TheMapsThirtyOneTogglesStartOnAndANamedOneSwitchesEveryObjectOfThatNameInAnyCase)
{
    EXPECT_EQ(toggles->buttons.size(), 31u);
    for (const char* label : { "GameView", "Road3d", "Field3d", "Hinterlands3d", "ZoneRenderer3d", "WaterRenderer3d",
             "Lattice", "LerpCamera3d", "Drone Cam Test 1", "[Decal Root]", "Tree" }) {
        ASSERT_NE(toggles->Find(label), nullptr) << label;
        EXPECT_TRUE(toggles->Find(label)->isEnabled);
        // A new toggle shows its bare label. The words about on and off come with the first click,
        // so a toggle switched off and on again reads "Tree (is on)" and not "Tree".
        EXPECT_EQ(Caption(label), label);
    }
    Click("Tree");
    EXPECT_EQ(Caption("Tree"), "Tree (is off)");
    EXPECT_FALSE(toggles->Find("Tree")->isEnabled);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(trees[i]->ActiveSelf()) << trees[i]->name;
    EXPECT_TRUE(trees[3]->ActiveSelf());
    Click("Tree");
    EXPECT_EQ(Caption("Tree"), "Tree (is on)");
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(trees[i]->ActiveSelf()) << trees[i]->name;
}

TEST_F(PerfTogglesTest, SpaceHidesAndShowsThePanelWithoutChangingAToggle)
{
    // Switched off first, so that there is a state which hiding and showing the panel could
    // wrongly put back.
    Click("Tree");
    eng::Canvas& canvas = *toggles->canvas;
    ASSERT_TRUE(canvas.Enabled());
    PressSpace();
    EXPECT_FALSE(canvas.Enabled());
    PressSpace();
    EXPECT_TRUE(canvas.Enabled());
    EXPECT_FALSE(toggles->Find("Tree")->isEnabled);
    EXPECT_EQ(Caption("Tree"), "Tree (is off)");
}

TEST_F(PerfTogglesTest, ATypeToggleSwitchesOnlyTheComponentsThereWereWhenItWasMade)
{
    eng::Scene& scene = *harness.GetScenes().Loaded().front();
    eng::Entity& before = scene.CreateEntity("Picture Before");
    before.Add<eng::Image>();
    // The toggle gathers the components present at this moment and is listed under the type's
    // name, "Image". The order of the lines around it is the point of the test: one picture exists
    // before the call and one comes after.
    toggles->ToggleByType<eng::Image>();
    eng::Entity& after = scene.CreateEntity("Picture After");
    after.Add<eng::Image>();
    Click("Image");
    EXPECT_FALSE(before.ActiveSelf());
    EXPECT_TRUE(after.ActiveSelf());
}

TEST(DeveloperBenches, TheWritingBenchmarkReadsBackTheSameThirtyThousandNumbersFromBothFiles)
{
    test_support::PersistentTempFolder folder;
    eng::test::Harness harness;
    eng::Entity& object = harness.GetScenes().KeptAcrossLoads().CreateEntity("Writing");
    // The object is off when the bench is added, and no frame is stepped in this test, so the
    // passes are just those it calls itself.
    object.SetActive(false);
    auto& bench = object.Add<korvun::experimental::WritingTests>();
    // A copy and not a reference: the comparisons after each pass need the numbers as they were
    // before it, whatever the pass leaves in `dataToWrite`.
    const std::vector<int32_t> written = bench.dataToWrite.data;
    ASSERT_EQ(written.size(), 30000u);
    EXPECT_TRUE(std::all_of(written.begin(), written.end(), [](int32_t v) { return v >= 0 && v < 100; }));
    EXPECT_EQ(bench.RunPass(), "");
    EXPECT_EQ(bench.dataToWrite.data, written);
    // Four bytes for each number and nothing else, 120000 in all, so a header or a length in front
    // would fail here.
    EXPECT_EQ(std::filesystem::file_size(folder.Path() / "testbin.bin"), 4u * 30000u);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "testjson.json"));
    // A second pass over the files the first left behind reads the same numbers again.
    EXPECT_EQ(bench.RunPass(), "");
    EXPECT_EQ(bench.dataToWrite.data, written);
}

TEST(DeveloperBenches, AHexAreaHoldsAHexExactlyItsRadiusAwayAndNotOneJustBeyond)
{
    eng::test::Harness harness;
    eng::Entity& object = harness.GetScenes().KeptAcrossLoads().CreateEntity("Area");
    // With the offset the centre is (10 + 1, 20 + 0) = (11, 20). The depths 3 and 5 play no part,
    // as a hex has only a flat position.
    object.GetTransform().SetPosition({ 10.0f, 20.0f, 3.0f });
    auto& area = object.Add<korvun::engine::editor::HexArea>();
    area.localOffset = { 1.0f, 0.0f, 5.0f };
    area.radius = 4.0f;
    struct Case {
        eng::Vector2 at;
        bool inside;
    };
    // Distances from the centre are 0, 4, 4, 4.01 and about 4.24 against a radius of 4. The last
    // point is only 3 away along each axis, so it tells a circle from a square.
    const Case cases[] = { { { 11.0f, 20.0f }, true }, { { 15.0f, 20.0f }, true }, { { 11.0f, 16.0f }, true },
        { { 15.01f, 20.0f }, false }, { { 14.0f, 23.0f }, false } };
    for (const Case& c : cases) {
        korvun::game::Hex hex;
        hex._position = c.at;
        EXPECT_EQ(area.CheckHex(hex, 100.0f), c.inside) << c.at.x << ", " << c.at.y;
    }
}

TEST(DeveloperBenches, TheExperimentalDotWalksOverItsOwnZoneAndBacksOffAnotherZonesGroundOrNone)
{
    eng::test::Harness harness;
    eng::Scene& scene = harness.GetScenes().KeptAcrossLoads();
    // Two zones' ground side by side along x, their faces at depth 4.5; nothing beyond x = 20.
    const auto ground = [&scene](const char* name, float centreX) -> korvun::game::ZoneController& {
        eng::Entity& zone = scene.CreateEntity(name);
        auto& controller = zone.Add<korvun::game::ZoneController>();
        // The collider sits on a child of the zone's entity, so the zone belonging to a piece of
        // ground has to be reached through its parent.
        eng::Entity& face = scene.CreateEntity(std::string(name) + " Ground", &zone.GetTransform());
        face.GetTransform().SetPosition({ centreX, 0.0f, 5.0f });
        face.Add<eng::BoxCollider>().size = { 10.0f, 10.0f, 1.0f };
        return controller;
    };
    korvun::game::ZoneController& own = ground("Own", 5.0f);
    ground("Other", 15.0f);
    eng::Entity& object = scene.CreateEntity("Dot");
    // Seeded before the dot is added, so that the random size it takes is the same in each run.
    korvun::engine::Rand::Default().Seed(3);
    auto& dot = object.Add<korvun::experimental::RebelDot3D>();
    const float scale = object.GetTransform().LocalScale().z;
    EXPECT_GE(scale, 0.4f);
    EXPECT_LT(scale, 1.3f);
    dot.zone = &own;
    // The goal lies on the other zone's ground, so a dot on its own zone keeps heading for a
    // border it may not cross.
    dot.goal = { 15.0f, 0.0f };
    struct Case {
        float startX;
        float expectedX;
        float expectedZ;
    };
    // One second of walking covers 0.5. From 5 the dot reaches 5.5, still on its own ground. From
    // 9.8 it would reach 10.3, past the border at 10, so it goes back. From 30 there is no ground
    // at all, so place and depth both stay. On ground it rests half its size in front of the face
    // at 4.5.
    const Case cases[] = { { 5.0f, 5.5f, 4.5f - scale / 2 }, { 9.8f, 9.8f, 4.5f - scale / 2 }, { 30.0f, 30.0f, 0.0f } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startX);
        // The depth starts at 0 each time, so the depth checked below was set by this walk and not
        // left over from the case before.
        object.GetTransform().SetPosition({ c.startX, 0.0f, 0.0f });
        dot.Walk(1.0f);
        EXPECT_NEAR(object.GetTransform().Position().x, c.expectedX, 1e-4f);
        EXPECT_NEAR(object.GetTransform().Position().z, c.expectedZ, 1e-4f);
    }
}

TEST(DeveloperBenches, TheEffectsBurstCanPickEachOfItsSixSounds)
{
    test_support::PersistentTempFolder folder;
    eng::test::Harness harness;
    eng::Entity& object = harness.GetScenes().KeptAcrossLoads().CreateEntity("Audio Tests");
    auto& bench = object.Add<korvun::tests::AudioTests>();
    korvun::engine::Rand::Default().Seed(5);
    std::set<std::string> heard;
    // One burst need not play all the sounds, so the names are gathered over up to six bursts,
    // stopping early once as many different ones are heard as the list holds.
    for (int burst = 0; burst < 6 && heard.size() < korvun::tests::AudioTests::kEffects.size(); ++burst)
        for (const std::string& clip : bench.TestMultipleSFX())
            heard.insert(clip);
    // Equal sets check both directions: no sound is left out, and none is played that is not in
    // the list.
    EXPECT_EQ(heard,
        std::set<std::string>(korvun::tests::AudioTests::kEffects.begin(), korvun::tests::AudioTests::kEffects.end()));
    // The level is read from the shared sound controller, so this is the volume that the burst
    // leaves behind for effects.
    EXPECT_FLOAT_EQ(
        korvun::engine::SoundController::sharedInstance().SFXChannel.level, korvun::tests::AudioTests::kQuietEffects);
}

} // namespace
} // namespace korvun::menu
