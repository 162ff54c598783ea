#pragma once

#include "game/menus/MenuScreen3d.h"

#include "eng/core/Event.h"
#include "game/windows/MenuPopup.h"

#include "eng/core/Handle.h"

#include "eng/coro/Coro.h"

#include <functional>
#include <optional>
#include <string>

namespace eng {
class Button;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::game {

class MenuBillboardManager;
class MenuFlag;

/// The desktop's home screen at the bottom of the stack: the game's title, the way to a single-player game, the
/// load button (usable while a quick save or a campaign is kept), the settings and the way out, the billboard of
/// announcements and the news' popups, with the phone home's care for a settings file that cannot be read.
class MenuHome3d : public MenuScreen3d {
    ENG_SCRIPT(MenuHome3d, 0)

public:
    eng::Handle<eng::Button> playButton;
    eng::Handle<eng::Button> settingsButton;
    eng::Handle<eng::Button> loadGameButton;
    eng::Handle<eng::Button> exitButton;
    /// Where a single-player game is set up.
    eng::Handle<MenuScreen> playScreen;
    eng::Handle<MenuScreen> settingsScreen;
    /// Where saved games are loaded; none in a build without the load screen.
    eng::Handle<MenuScreen> loadScreen;
    eng::Handle<MenuBillboardManager> billboardManager;
    eng::Handle<eng::UiRect> flagContainer;
    eng::Handle<MenuFlag> flagTemplate;
    static constexpr int kFlags = 8;
    /// The player confirmed quitting: the window's own quit request then goes through.
    static bool& hasAcceptedQuit();
    eng::Handle<eng::Button> multiplayerButton;
    eng::Handle<MenuScreen> multiplayerScreen;

    static MenuHome3d& Build(eng::Transform& canvas);

    void GoSinglePlayer();
    void GoSettings();
    void GoLoad();
    /// "Exiting game": "No" stays, "Yes" quits.
    static void GoExit();
    /// The billboard's announcements anew: the poll for experienced players and the game service's news.
    void ReloadBillboard();
    /// Usable exactly while a quick save or a campaign save is kept.
    void RefreshLoadButton();
    /// A flag of the row whose popup the builder makes anew on each click.
    MenuFlag& AddFlag(const std::string& flagIcon, std::function<MenuPopup*()> builderGetter);
    /// The eight flags, built once.
    void LoadFlags();
    /// Multiplayer, for a player the ban list does not name: with a game service configured, the player's own
    /// store id is checked first under a waiting popup; without one there is no list to ask.
    void GoMultiplayer();
    void CancelMultiplayerBanCheck();
    void OnMultiplayerBanListResponse(bool isPlayerBanned);
    void OnMultiplayerBanListError(const std::string& error);
    bool banCheckRunning() const { return m_banCheckRoutine.has_value(); }

    eng::Handle<MenuPopup> multiplayerBanCheckPopup;

    void WillShowFirstTime() override;
    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;

private:
    eng::Connection m_play;
    eng::Connection m_settings;
    eng::Connection m_load;
    eng::Connection m_exit;
    eng::Connection m_multiplayer;
    std::optional<eng::Coro::Id> m_banCheckRoutine;
};

} // namespace korvun::game
