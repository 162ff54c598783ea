/*
 * Stands up the engine, the menus and the server in one constructor, then leaves time in the
 * test's hands. The constructor sets up process-wide state first, loads the "Menus" scene through
 * a builder and then swaps the browser's client for one that talks to the rig's server. Requests
 * and screens move on only while frames are stepped, which is the work of Run, Settle and
 * RunUntil. Popups, Title, Text and Choose read and press the open dialogs, while Served and
 * Archive make scenarios for the server to hand out.
 */
#pragma once

#include "game/scenarios/MenuScenarioBrowser2d.h"
#include "game/scenarios/MenuScenarioBrowser3d.h"
#include "game/scenarios/ScenarioScreens.h"

#include "game/app/settings/ButtonEvent.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/VeskoFoundationServices.h"
#include "game/menus/DoRUV.h"
#include "game/menus/FrontEnd.h"
#include "game/windows/MenuPopup.h"

#include "foundation/data/FileStreamStrategy.h"
#include "foundation/data/ZipManager.h"

#include "eng/core/Scenes.h"
#include "eng/io/Files.h"
#include "eng/io/Folders.h"
#include "eng/io/Png.h"
#include "eng/net/CurlTransport.h"
#include "eng/test/Harness.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"
#include "platform/CloudKeyValueStore.h"
#include "tests/game/app/ScopedAppState.h"
#include "tests/game/app/platform/NativeCloudTestAccess.h"
#include "tests/game/app/shell/PopupReading.h"
#include "tests/support/PersistentTempFolder.h"
#include "tests/support/ScenarioSharingServer.h"
#include "tests/support/ScopedFoundationServices.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>

namespace korvun::game::test {

namespace fs = std::filesystem;

/// A front end of one layout with its scenario screens in a headless engine with the game's web transport,
/// its browser pointed at a local sharing server.
class ScenariosRig {
public:
    // The members are complete when this body starts, so the persistent folder and the foundation
    // services are in place before anything here uses them.
    explicit ScenariosRig(bool desktop)
    {
        // The cloud state is shared by the whole process. It is reset and then given a store kept
        // in a file under the persistent folder, so values from an earlier rig are not seen.
        NativeCloudTestAccess::Reset();
        NativeCloud::SetStore(
            std::make_shared<platform::LocalCloudKeyValueStore>(eng::PersistentFolder() / "cloud_store.json"));
        ButtonEvent::ApplyStoredBindings();
        // The transport and the builder have to be in place before the scene is loaded, since the
        // screens come to life in that load.
        harness.GetBackend().SetTransport(std::make_unique<eng::CurlTransport>());
        // The builder captures this rig and fills its two screen structs, which are of no use
        // until the load below has run.
        harness.GetScenes().RegisterBuilder("Menus", [this, desktop](eng::Scene& scene) {
            screens = BuildFrontEnd(scene, desktop, App::SharedPlayerSettings());
            scenarios = AddScenarioScreens(screens, desktop);
        });
        harness.GetScenes().Load("Menus");
        harness.Step(2);
        auto client = std::make_shared<com::korvunworks::foundation::KorvunUGC>(server.Root());
        // The client can be set only now that the screens exist. A layout need not have both
        // browsers, so each pointer is tested first.
        if (scenarios.phoneBrowser) scenarios.phoneBrowser->korvunUGC = client;
        if (scenarios.desktopBrowser) scenarios.desktopBrowser->korvunUGC = client;
    }
    // A destructor's body runs before the members are destroyed, so the settings are dropped while
    // the folder, services and engine still exist.
    ~ScenariosRig() { ForgetProgramSettings(); }

    DoRUV& Root() const { return *screens.root; }
    void Settle() { Run(30); }
    /// Frames with a short pause each, so the local server's answers arrive.
    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            harness.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // The condition is tested before each frame, so one that already holds costs no frame, and
    // once more at the end, so a change in the last frame still counts. It can therefore be called
    // again after it has held and should have no side effects. The default of 3000 frames pauses
    // for at least three seconds before giving up.
    bool RunUntil(const std::function<bool()>& condition, int frames = 3000)
    {
        for (int i = 0; i < frames && !condition(); ++i) {
            harness.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }
    std::vector<MenuPopup*> Popups()
    {
        std::vector<MenuPopup*> open;
        // A closed popup can still be found in the scenes, so it is filtered out here. Callers
        // take the last entry as the newest.
        for (MenuPopup* popup : harness.GetScenes().FindAllOfType<MenuPopup>())
            if (!popup->IsClosed()) open.push_back(popup);
        return open;
    }
    static std::string Text(const MenuPopup& popup) { return popup.description ? popup.description->Text() : ""; }
    static std::string Title(const MenuPopup& popup) { return popup.title ? popup.title->Text() : ""; }
    /// The newest open popup's button of that label, pressed.
    bool Choose(const std::string& label)
    {
        auto open = Popups();
        // Gives false without pressing anything when no popup is open or the newest has no such
        // button; older popups are not searched.
        if (open.empty()) return false;
        eng::Button* button = ButtonReading(*open.back(), label);
        if (!button) return false;
        button->onClick.Invoke();
        // A few frames let the effects of the press appear before the caller looks.
        Run(3);
        return true;
    }

    /// A server scenario with a real, playable scenario folder as its archive and a picture as its icon.
    test_support::ScenarioSharingServer::Scenario Served(
        int64_t id, const std::string& title, float score = 0.8f, uint32_t ups = 9)
    {
        // The parameters set what tests vary; the author, tags and archive are the same for each
        // scenario, and several tests expect these very values.
        test_support::ScenarioSharingServer::Scenario s;
        s.uniqId = id;
        s.title = title;
        s.author = "Mara";
        s.description = "Storms over " + title;
        s.score = score;
        s.voteUps = ups;
        s.tags = { "Real World", "English" };
        s.archive = Archive();
        // Eight by eight pixels of four bytes are 256 bytes, the size the encoder is told to
        // expect.
        const std::vector<uint8_t> rgba(8 * 8 * 4, 180);
        auto png = eng::EncodePng(8, 8, rgba);
        s.icon.assign(png.Value().begin(), png.Value().end());
        return s;
    }
    /// The archive of the Coastline test scenario under its top folder "scenario".
    std::string Archive()
    {
        // Packed once per rig and then reused. Besides saving time this keeps the copy below from
        // running twice, as fs::copy without an overwrite option reports an error for files that
        // already exist.
        if (!m_archive.empty()) return m_archive;
        // The folder's name matters: it becomes the top folder inside the archive.
        const fs::path packed = scratch.Path() / "scenario";
        fs::copy(
            fs::path(VESKO_SOURCE_DIR) / "tests/fixtures/scenarios/Coastline", packed, fs::copy_options::recursive);
        fs::create_directories(packed / "images");
        const std::vector<uint8_t> rgba(16 * 16 * 4, 120);
        static_cast<void>(eng::WritePng(packed / "images" / "preview.png", 16, 16, rgba));
        korvun::engine::ZipManager::CreateZipArchive(packed.string(), (scratch.Path() / "s.zip").string(), true);
        m_archive = eng::ReadFileText(scratch.Path() / "s.zip").Value();
        return m_archive;
    }

    // The order of the members matters. They are destroyed in reverse, so the engine goes before
    // the server it talks to, and the persistent folder goes last.
    test_support::PersistentTempFolder folder;
    test_support::TempFolder scratch { "vesko-scenarios-scratch" };
    test_support::ScopedFoundationServices services { std::make_unique<VeskoFoundationServices>() };
    test_support::ScenarioSharingServer server;
    eng::test::Harness harness;
    FrontEndScreens screens;
    ScenarioScreens scenarios;

private:
    // Empty until Archive is first called, which is also how Archive knows that it has to pack.
    std::string m_archive;
};

} // namespace korvun::game::test
