#pragma once

#include "game/menus/DoRUV.h"
#include "game/menus/FrontEnd.h"
#include "game/menus/MenuHome.h"
#include "game/menus/MenuHome3d.h"
#include "game/menus/MenuMapSelect.h"
#include "game/menus/MenuPlay.h"
#include "game/menus/MenuPreloader.h"
#include "game/menus/MenuSettings3d.h"

#include "game/app/settings/ButtonEvent.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/settings/PlayerSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/VeskoFoundationServices.h"
#include "game/windows/MenuPopup.h"
#include "tests/game/app/ScopedAppState.h"
#include "tests/game/app/shell/PopupReading.h"
#include "tests/support/FolderWrites.h"

#include "eng/core/Scenes.h"
#include "eng/input/InputScript.h"
#include "eng/io/Folders.h"
#include "eng/test/Harness.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"
#include "foundation/data/FileStreamStrategy.h"
#include "platform/CloudKeyValueStore.h"
#include "tests/game/app/platform/NativeCloudTestAccess.h"
#include "tests/support/PersistentTempFolder.h"
#include "tests/support/ScopedFoundationServices.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game::test {

/// The phone (or desktop) front end in a headless engine, on its first frames, with a fresh data folder.
class MenusRig {
public:
    explicit MenusRig(bool desktop = false)
        : MenusRig(desktop, false, nullptr)
    {
    }
    /// A rig whose data folder counts the files written into it from before the front end starts.
    struct CountingWrites { };
    MenusRig(bool desktop, CountingWrites)
        : MenusRig(desktop, true, nullptr)
    {
    }
    /// Menus handed a settings record of the test's own instead of the program's settings file.
    MenusRig(bool desktop, PlayerSettings& given)
        : MenusRig(desktop, false, &given)
    {
    }
    MenusRig(const MenusRig&) = delete;
    MenusRig& operator=(const MenusRig&) = delete;
    ~MenusRig() { ForgetProgramSettings(); }

    DoRUV& Root() const { return *screens.root; }
    MenuScreen* Home() const { return screens.home; }
    /// The layout's home screen's Play.
    eng::Button& HomePlayButton() const
    {
        return screens.desktopHome != nullptr ? *screens.desktopHome->playButton : *screens.phoneHome->playButton;
    }
    /// Frames enough for every screen move to end.
    void Settle() { harness.Step(30); }
    void PressBack()
    {
        eng::InputScript script;
        const int64_t at = harness.GetEngine().GetTime().frame_count + 1;
        script.PressKey(at, eng::Key::Escape);
        script.ReleaseKey(at + 1, eng::Key::Escape);
        harness.GetBackend().SetInputScript(script);
        harness.Step(3);
    }

    /// The popups open over the menus, newest last.
    std::vector<MenuPopup*> Popups()
    {
        std::vector<MenuPopup*> open;
        for (MenuPopup* popup : harness.GetScenes().FindAllOfType<MenuPopup>())
            if (!popup->IsClosed()) open.push_back(popup);
        return open;
    }
    static std::string Title(const MenuPopup& popup) { return popup.title ? popup.title->Text() : ""; }
    static std::string Text(const MenuPopup& popup) { return popup.description ? popup.description->Text() : ""; }
    /// A player's press of the button, and the frame it takes.
    void Press(eng::Button& button)
    {
        button.onClick.Invoke();
        harness.Step();
    }
    /// Home, then play, settled; a new player's first visit is offered the tutorial, which the player declines.
    void OpenPlay()
    {
        Press(HomePlayButton());
        Settle();
        for (MenuPopup* popup : Popups())
            if (Title(*popup) == "First time playing?")
                if (eng::Button* no = ButtonReading(*popup, "No")) Press(*no);
    }
    /// Closes every open popup with the button the player reads first.
    void PressFirstOfEach()
    {
        for (MenuPopup* popup : Popups()) {
            const std::vector<eng::Button*> shown = ShownButtonsFromTheLeft(*popup);
            if (!shown.empty()) Press(*shown.front());
        }
    }

    test_support::PersistentTempFolder folder;
    /// What was written into the data folder, when the rig counts it.
    std::optional<test_support::FolderWrites> dataWrites;
    test_support::ScopedFoundationServices services { std::make_unique<VeskoFoundationServices>() };
    eng::test::Harness harness;
    FrontEndScreens screens;

private:
    MenusRig(bool desktop, bool countWrites, PlayerSettings* given)
    {
        if (countWrites) dataWrites.emplace(folder.Path());
        // The cloud of this rig's own data folder: unlocks and wins synced to it must not reach the next test.
        NativeCloudTestAccess::Reset();
        NativeCloud::SetStore(
            std::make_shared<platform::LocalCloudKeyValueStore>(eng::PersistentFolder() / "cloud_store.json"));
        ButtonEvent::ApplyStoredBindings();
        harness.GetScenes().RegisterBuilder("Menus", [this, desktop, given](eng::Scene& scene) {
            screens = BuildFrontEnd(scene, desktop, given != nullptr ? *given : App::SharedPlayerSettings());
        });
        harness.GetScenes().Load("Menus");
        harness.Step(2);
    }
};

} // namespace korvun::game::test
