#pragma once

#include "game/matchrecords/lobby/LobbyEvent.h"
#include "game/menus/LobbyPairStanding.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace eng {
class Button;
class Image;
class Label;
class PanelGroup;
class Transform;
} // namespace eng

namespace korvun::engine {
class StateSprite;
}

namespace korvun::game {

class CoopBar;
class DoruvMultiplayerController;
class MenuScreen;
class PacketReceivingMenuScreen;
class Staff;
class SteamLobbyManager;

/// One advisor slot of the lobby's top panel: the advisor's portrait, or, in the local player's empty slot, a
/// plus sign that leads to the advisor screen.
class LobbyStaffIcon : public eng::Script {
    ENG_SCRIPT(LobbyStaffIcon, 0)

public:
    static LobbyStaffIcon& Build(eng::Transform& parent, const std::string& name, float left, float right);

    void Init(const Staff* staff, bool isPlayer);

    eng::Handle<eng::Image> staffImage;
    eng::Handle<eng::Label> plusIcon;
    /// The advisor shown; none for an empty slot.
    const Staff* shownStaff = nullptr;
};

/// The band across the top of the lobby screens showing both players side by side: avatar animal, name, badge,
/// co-op rank or competitive skill, the chosen advisors, the operation name (one shared name in co-op, one per
/// player in a competitive game) and, in a competitive game, buttons opening a player's statistics. It reads the
/// lobby through the screen it stands on.
class LobbyTopPanel : public eng::Script {
    ENG_SCRIPT(LobbyTopPanel, 0)

public:
    static constexpr size_t kStaffSlots = 6;

    /// The panel stretched over the parent, reading the lobby through the screen; the staff screen is where the
    /// local player's empty slots lead.
    static LobbyTopPanel& Build(eng::Transform& parent, PacketReceivingMenuScreen& screen);

    void Init(bool isCoop);
    void Refresh();
    void UpdateRank();
    void UpdateLevel();
    void UpdateCoopOperationName(const std::string& left, const std::string& right);
    void UpdateVersusOperationName();
    void SetUpPlayerStaff();
    void ClearPlayerStaff();
    void SetupOpponentStaff();
    void ClearOpponentStaff();
    void GoStaff();
    void GoStatsLocal();
    void GoStatsOpponent();
    void ShowStatsPopup(const std::string& playerName, int32_t winCount, int32_t highestRank);

    eng::Handle<eng::Label> operationHeader;
    eng::Handle<eng::Label> operationTitle;
    std::vector<eng::Handle<eng::PanelGroup>> operationTextGroups;
    eng::Handle<korvun::engine::StateSprite> modeSprite;
    eng::Handle<eng::Label> modeText;
    eng::Handle<eng::Label> playerName;
    eng::Handle<eng::Image> playerAnimal;
    eng::Handle<korvun::engine::StateSprite> playerEgo;
    eng::Handle<eng::Label> playerEgoText;
    eng::Handle<eng::Label> playerRank;
    std::array<eng::Handle<LobbyStaffIcon>, kStaffSlots> playerStaffIcons;
    eng::Handle<eng::Label> opponentName;
    eng::Handle<korvun::engine::StateSprite> opponentEgo;
    eng::Handle<eng::Label> opponentEgoText;
    eng::Handle<eng::Image> opponentAnimal;
    eng::Handle<eng::Label> opponentRank;
    std::array<eng::Handle<LobbyStaffIcon>, kStaffSlots> opponentStaffIcons;
    /// The lobby phase the panel last listened to; none outside a lobby.
    DoruvMultiplayerController* doruv = nullptr;
    eng::Handle<PacketReceivingMenuScreen> screen;
    /// Where the local player's empty advisor slots lead; none leaves them still.
    eng::Handle<MenuScreen> staffScreen;
    eng::Handle<eng::PanelGroup> coopOperationParent;
    eng::Handle<eng::PanelGroup> versusOperationParent;
    eng::Handle<eng::Label> versusLocalOperationName;
    eng::Handle<eng::Label> versusOpponentOperationName;
    eng::Handle<eng::Button> localStatsButton;
    eng::Handle<eng::Button> opponentStatsButton;
    bool isCoop = true;

    /// Drops the lobby's events; the screen calls it when it hides, as the lobby may end while it is away.
    void StopListening();

protected:
    void OnDestroyed() override;

private:
    /// Listens to the lobby phase and the lobby the screen reads now, dropping earlier ones.
    void Listen();
    bool Paired() const;
    /// Both players' ranks and badges: co-op ranks and campaign badges, or competitive skills and tier badges.
    LobbyPairStanding Standing() const;

    std::vector<LobbySubscription> m_listeners;
    std::vector<eng::Connection> m_connections;
    const SteamLobbyManager* m_listenedLobby = nullptr;
};

} // namespace korvun::game
