#pragma once

#include "game/menus/MenuScreen3d.h"

#include "eng/core/Event.h"
#include "game/windows/MenuPopup.h"

#include "eng/core/Handle.h"

#include "eng/coro/Coro.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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
/// announcements and the news' popups, the links to the community's pages, with the phone home's care for a
/// settings file that cannot be read.
class MenuHome3d : public MenuScreen3d {
    ENG_SCRIPT(MenuHome3d, 0)

public:
    /// A note announcing an update of the game, as a popup would show it.
    struct VersionUpdateInfo {
        std::string templatePath = "PC/popups/GenericPopup";
        std::string title;
        /// The version it announces.
        std::string ident;
        bool showLocalised = false;
        std::string description;
        std::string icon;
        std::string button1;
        std::string action1;
        std::string button2 = "See Changelog";
        /// A link: the announcements page.
        std::string action2;
    };
    /// Any update's note.
    static VersionUpdateInfo GenericUpdateInfo();
    /// The notes of every update so far, oldest first.
    static std::vector<VersionUpdateInfo> VersionUpdateHistory();
    VersionUpdateInfo genericUpdateInfo;
    std::vector<VersionUpdateInfo> versionUpdateHistory;
    /// Opens the update notes, newest first.
    eng::Handle<eng::Button> updateNotesButton;
    /// The notes of the updates in a scrolling popup, the newest first under its title; "See Changelog" opens the
    /// announcements page after the same question as the community links.
    void GoUpdateNotes();
    /// A note's title as shown: localised when the note asks for it, with the version filled in.
    static std::string NoteTitle(const VersionUpdateInfo& note);

    /// The community links, bottom right: each asks before it opens the browser.
    struct CommunityLink {
        const char* caption;
        /// Its address in the configuration.
        const char* configKey;
    };
    static constexpr std::array<CommunityLink, 4> kCommunityLinks { { { "Facebook", "Links.facebook" },
        { "Twitter", "Links.twitter" }, { "Discord", "Links.discord" },
        { "Campaign Feedback", "Links.campaignFeedback" } } };
    std::array<eng::Handle<eng::Button>, kCommunityLinks.size()> communityButtons {};
    /// Where "Play Tutorial" of the new player's question leads.
    eng::Handle<MenuScreen> tutorialScreen;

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

    /// A new player (never asked, at most two wins) is first asked once whether to play the tutorial; the
    /// single-player screen opens in every case, under the question.
    void GoSinglePlayer();
    void GoFacebook();
    void GoTwitter();
    void GoDiscord();
    void GoCampaignFeedback();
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
    /// No game service was reached this run: the billboard says the game is offline.
    bool newsOffline = false;

    void WillShowFirstTime() override;
    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;

private:
    /// "Do you want to continue?" over the home, whose "Yes" runs the link's action.
    void ConfirmLink(size_t link);
    eng::Connection m_updateNotesClick;
    /// The four links' popup actions, made once.
    std::array<MenuPopup::Action, kCommunityLinks.size()> m_linkActions {};
    std::array<eng::Connection, kCommunityLinks.size()> m_linkClicks {};
    eng::Connection m_play;
    eng::Connection m_settings;
    eng::Connection m_load;
    eng::Connection m_exit;
    eng::Connection m_multiplayer;
    std::optional<eng::Coro::Id> m_banCheckRoutine;
};

} // namespace korvun::game
