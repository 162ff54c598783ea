#pragma once

#include "game/menus/MenuScreen.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {
class Button;
class Label;
class Transform;
} // namespace eng

namespace korvun::game {
class DoRUV;
struct FrontEndScreens;
} // namespace korvun::game

namespace korvun::menu {

/// The front end's developer screen: a dump of the application's state, rebuilt each time it is about to show,
/// and the opening of an old saved game from a file path. The phone variant adds buttons that try the cloud sync,
/// the sign-in, the local notifications and the clock.
class MenuDebug : public korvun::game::MenuScreen {
    ENG_SCRIPT(MenuDebug, 0)

public:
    eng::Handle<korvun::game::DoRUV> mainMenu;
    eng::Handle<eng::Label> data;
    eng::Handle<eng::Button> templateButton;
    eng::Handle<eng::Transform> buttons;

    void OnWillBecomeVisible(korvun::game::MenuScreen* previous, bool forward) override;
    void WillShowFirstTime() override { }

    void RefreshData();
    static std::string LogNativecloud();
    static std::string LogLaunchers();
    static std::string LogPartners();
    static std::string LogCheats();
    /// A button made from the template under `buttons`, labelled with the title, running the action.
    eng::Button* AddButton(const std::string& title, std::function<void()> action);
    void SimulateVersusOutcome(bool wasWin, int32_t opponentRank)
    {
        static_cast<void>(wasWin), static_cast<void>(opponentRank);
    }
    /// Opens the saved game at that full path and goes on to the root's preloader; a file that is no readable
    /// saved game is refused in a popup naming it and the reason. Answers the refusal, empty when it opened.
    virtual std::string TestOldSave(const std::string& rpath);

    /// The text field the path is typed into.
    eng::Handle<eng::Transform> pathField;

protected:
    /// The parts shared by both layouts: the frame, the dump, the path row and the button list.
    static MenuDebug& BuildInto(MenuDebug& screen, bool desktop);

private:
    friend MenuDebug& AddDebugScreen(korvun::game::FrontEndScreens& screens, bool desktop);
    std::vector<eng::Connection> m_clicks;
};

/// The developer screen of the front end, reached from the home screen's "Debug" button when the game runs with
/// its debug tools; the layout's variant joins the front end's screens.
MenuDebug& AddDebugScreen(korvun::game::FrontEndScreens& screens, bool desktop);

} // namespace korvun::menu
