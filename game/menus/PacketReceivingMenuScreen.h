#pragma once

#include "game/matchrecords/lobby/KorvunPacket.h"
#include "game/matchrecords/lobby/NetworkReceiver.h"
#include "game/menus/MenuScreen3d.h"

#include "eng/core/ComponentType.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game {

class DoruvMultiplayerController;
class SteamLobbyManager;
class SteamNetworkManager;
struct SteamPlayerData;

/// A desktop screen of the lobby phase: it reaches the lobby-phase controller, its transport and its lobby through
/// the menu root, is refreshed at every lobby interface update while it is shown (never while hidden), receives
/// the messages named in its members and sends through the transport.
class PacketReceivingMenuScreen : public MenuScreen3d, public IKorvunPacketReceiver {
    ENG_SCRIPT(PacketReceivingMenuScreen, 0)

public:
    /// None while the menus hold no lobby phase.
    DoruvMultiplayerController* multiplayer() const;
    SteamNetworkManager* network() const;
    SteamLobbyManager* lobby() const;
    const std::vector<SteamPlayerData>& players() const;

    void SendImmediateEmpty(KorvunPacket::Target target);
    void SendEmpty(KorvunPacket::Target target);
    void SendImmediateMethod(KorvunPacket::Target target, const std::string& method, PacketValues parameters);
    void SendMethod(KorvunPacket::Target target, const std::string& method, PacketValues parameters);
    void SendImmediateProperty(KorvunPacket::Target target, const std::string& name, PacketValue value);
    void SendProperty(KorvunPacket::Target target, const std::string& name, PacketValue value);

    /// The concrete screen's refresh; nothing here.
    virtual void RefreshUI() { }
    virtual void FollowUp(const KorvunPacket& packet) { static_cast<void>(packet); }
    std::vector<IKorvunSubPacketReceiver*> NonMonoReceivers() override { return {}; }
    const ReceiverMembers& NetworkMembers() const override { return *m_members; }

    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;
    void OnWillBecomeHidden(MenuScreen* next, bool forward) override;
    /// Whether the screen follows the lobby's interface updates now.
    bool refreshSubscribed() const { return m_refresh.has_value(); }

protected:
    void OnDestroyed() override;
    /// The messages the concrete screen receives (held apart: components are copyable, the table is not).
    std::shared_ptr<ReceiverMembers> m_members = std::make_shared<ReceiverMembers>();

private:
    void Unsubscribe();
    std::optional<int32_t> m_refresh;
    SteamLobbyManager* m_subscribedLobby = nullptr;
};

} // namespace korvun::game
