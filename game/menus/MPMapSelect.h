#pragma once

#include "game/app/settings/ButtonEvents.h"
#include "game/matchrecords/lobby/GameStartCountdown.h"
#include "game/matchrecords/lobby/LobbyEvent.h"
#include "game/menus/PacketReceivingMenuScreen.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace eng {
class Button;
class Label;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::game {

class LaunchData;
class LobbyTopPanel;
class MultiplayerDisconnectPopup;
class MultiplayerMenuGamesInProgress;
class MultiplayerPin;
class MultiplayerSelectPanel;

/// The second screen of a two-player lobby on the desktop: each player picks a governor and one of the three
/// candidate regions (through the host), sees the other's picks and readies up; when both are ready a five-second
/// countdown runs on both screens and at zero the host starts both games.
class MPMapSelect : public PacketReceivingMenuScreen {
    ENG_SCRIPT(MPMapSelect, 0)

public:
    static MPMapSelect& Build(eng::Transform& canvas);

    void OnGovernorSelectedLocally(int32_t panelNumber);
    void OnMapSelectedLocally(int32_t panelNumber);
    void OnReadyPressed();
    void OnUnreadyPressed();
    void ReturnToMainMenu();
    bool OnBackButtonPressed(const ButtonEvents::Key& key);
    void RefreshUI() override;
    void OnGovernorSelectionChanged();
    void OnMapSelectionChanged();
    void RefreshMapPanels();
    void UpdateReadinessVisualState();
    void OnCountdownStateChange();
    /// One run of the countdown at the current real time; every frame while the screen is shown.
    void UpdateCountdown();

    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;
    void OnWillBecomeHidden(MenuScreen* next, bool forward) override;

    eng::Handle<MultiplayerMenuGamesInProgress> gamesInProgressBar;
    eng::Handle<eng::Label> instructionText;
    eng::Handle<LobbyTopPanel> topPanel;
    eng::Handle<eng::UiRect> governorSelectPanelParent;
    std::vector<eng::Handle<MultiplayerSelectPanel>> governorSelectPanels;
    eng::Handle<eng::UiRect> mapSelectPanelParent;
    std::vector<eng::Handle<MultiplayerSelectPanel>> mapSelectPanels;
    eng::Handle<eng::Button> readyButton;
    eng::Handle<eng::Button> unreadyButton;
    std::array<eng::Handle<MultiplayerPin>, 2> readyPins {};
    eng::Handle<eng::UiRect> countdownRoot;
    eng::Handle<eng::Label> countdownText;
    eng::Handle<MultiplayerDisconnectPopup> disconnectPopup;
    GameStartCountdown countdown;
    std::vector<std::shared_ptr<LaunchData>> cachedLaunchData;
    /// The beeps heard, for whoever listens without sound.
    int32_t beeps = 0;

protected:
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void RemoveHandlers();
    bool IsCoopLaunch() const;
    bool IsCoopLobby() const;
    void Pick(int32_t panelNumber, bool governor);

    std::vector<eng::Connection> m_connections;
    std::vector<LobbySubscription> m_phaseListeners;
    bool m_backRegistered = false;
};

} // namespace korvun::game
