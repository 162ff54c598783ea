#pragma once

#include "game/menus/DoRUV.h"

#include "foundation/steam/SteamWorkshop.h"

#include <functional>
#include <string>

namespace eng {
class PlayableDirector;
} // namespace eng

namespace korvun::ui {
class ChatBox;
} // namespace korvun::ui

namespace korvun::game {

class ChatWindowManager;
class DoruvMultiplayerController;

/// The desktop's menu root. A move may wait for a timeline (the camera turning to the next desk) before the new
/// screen comes in; screens that do not animate appear and vanish at once; a screen returning enters from its own
/// side. It also opens screens over the current one (overlays), moves without any animation, goes back to a named
/// screen and swaps the screen below the top. The back key is taken only by a screen fully shown and open.
class DoRUV3d : public DoRUV {
    ENG_SCRIPT(DoRUV3d, -10)

public:
    void GoForward(MenuScreen& next) override;
    void GoBackward() override;
    /// Back without any move; whatever the top screen allows.
    void GoBackwardImmediate();
    /// Back to `menu`, in one move from the top; home when `menu` is not on the stack.
    void GoBackTo(MenuScreen& menu);
    /// Shows a screen over the top one, which stays shown underneath.
    void OpenOnTop(MenuScreen& next);
    /// Closes the screen opened over the one below.
    void CloseOnTop();
    /// Puts `replacement` in the place of the screen directly below the top when that is `screenToMatch`.
    void ReplacePreviousScreenOnStack(MenuScreen& replacement, MenuScreen& screenToMatch);
    void ComputeAnimationPositions() override;
    /// The desktop asks for the advisors before the difficulty.
    std::vector<SetupStep> SetupOrder() const override;
    /// Only for a top screen fully shown, open and letting itself be left; otherwise the key goes on to others.
    bool OnBackButton(const ButtonEvents::Key& key) override;
    /// Also the desktop's own targets: the single-player screen for how to play, the scenario browser after a
    /// rating.
    bool ExecuteCommand(const ExitData& record, bool showPopups, ExitData::Command command) override;

    /// Deletes the campaign saves of an old format; when the first was there, the player is told. True when one
    /// was deleted.
    bool CheckDeprecatedCampaign();
    /// The window's request to quit: true lets the application end, once the player has confirmed on the home
    /// screen; otherwise the home's quit confirmation opens and the application stays.
    static bool TryingToExit();
    /// The two players' game data differ.
    void ShowVersionMismatchMessage(const std::string& self, const std::string& other);
    /// What is coming to the game, with a way to send feedback.
    void GoComingSoon();
    /// The scenario creator runs from the desktop edition's launcher: the popup says so, and its "Browse Local
    /// Files" opens the scenario browser on the player's own scenario folders.
    void GoScenarioCreator();
    /// Opens the scenario browser on its local tab; set by whatever builds the browser, which lies above the menus.
    std::function<void()> browseLocalFiles;

    /// "Rate {0}" for a scenario of the store's workshop that the player has not voted on, with the item's title
    /// and id as the workshop gives them; thumbs set the player's vote on the item.
    void ShowScenarioRatingPopup(const com::korvunworks::foundation::SteamWorkshop::QueryData& result);

    /// A move waits for a timeline to reach its stop marker.
    bool WaitingForTimeline() const { return static_cast<bool>(m_continuation); }

    /// The lobby phase of a two-player game while the menus hold one; owned by whoever set up the lobby.
    DoruvMultiplayerController* multiplayer = nullptr;

    /// The chat key: taken while a lobby stands and its set-up, advisors or map screen is open; the lobby's chat
    /// box answers the player with its own controls.
    bool OnChatButton(const ButtonEvents::Key& key);
    /// The lobby's chat box shown over the lobby's screens, or hidden.
    void ShowChatWindow(bool shown);
    bool ChatWindowShown() const;
    /// The lobby's chat and its box, made with the lobby by its session.
    ChatWindowManager* chatManager = nullptr;
    eng::Handle<korvun::ui::ChatBox> chatWindow;
    /// The lobby's screens on which the chat key is heard.
    eng::Handle<MenuScreen> multiGameSetup;
    eng::Handle<MenuScreen> multiMapSetup;
    eng::Handle<MenuScreen> staffSelect;

protected:
    void OnCreated() override;
    /// Also hands the desktop store's launch queries to this root, where the store runs, and names the kind of
    /// match being set up for the texts ("{gameMode}").
    void OnFirstFrame() override;
    void OnDestroyed() override;
    void OnFrame() override;
    /// Leaving a campaign's game makes every record of the visit a campaign's.
    void PrepareExitRecords(std::vector<ExitData>& records) const override;
    /// A campaign's lost game offers no tutorial.
    bool AfterLossOffersTutorial(const ExitData& record) const override { return !record.fromCampaign; }
    /// A scenario not yet configured goes on through its set-up screens.
    void ResumeLaunch(const ExitData& record) override;
    /// The perk screen while a pick is pending, else the map select.
    MenuScreen* CampaignScreen(const Campaign& campaign, bool quicksave) const override;
    bool CampaignCommandGoesOn() const override { return true; }
    /// A scenario of the store's workshop: the player's vote is asked of the workshop, and one not yet given is
    /// asked for.
    void ShowCustomScenarioRatingPopup(const std::string& title, uint64_t publishId) override;

private:
    /// Plays the timeline; the continuation runs once it reaches its stop marker (`TimelineEventStop`, whose
    /// shared handler the root installs) or its end. One move waits at a time: a later timeline move takes the
    /// place of an earlier one.
    void PlayTimeline(eng::PlayableDirector& timeline, std::function<void()> continuation);
    void RunContinuation();

    eng::Handle<eng::PlayableDirector> m_timeline;
    std::function<void()> m_continuation;
    bool m_marker_reached = false;
};

} // namespace korvun::game
