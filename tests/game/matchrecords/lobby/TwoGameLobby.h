/*
 * Provides the lobby that two transports under test share, without any lobby service. Each
 * TestLobby answers for one user but reads the member list of the same SharedLobby, so a change to
 * that list is seen by both games at once. Such a change raises no event by itself; a test has to
 * raise the lobby's events after altering the list.
 */
#pragma once

#include "game/matchrecords/lobby/ITransportLobby.h"
#include "platform/StoreIds.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vesko::test {

using korvun::game::ITransportLobby;
using platform::MakeStoreId;
using platform::StoreIdKind;

inline const uint64_t kLobby = MakeStoreId(StoreIdKind::Lobby, 77);
inline const uint64_t kHostId = MakeStoreId(StoreIdKind::User, 1001);
inline const uint64_t kGuestId = MakeStoreId(StoreIdKind::User, 1002);

/// The lobby both games are in, as the lobby service would report it to each.
struct SharedLobby {
    std::vector<uint64_t> members { kHostId, kGuestId };
};

/// One game's view of that lobby, as its lobby manager would give it to the transport.
class TestLobby final : public ITransportLobby {
public:
    TestLobby(SharedLobby& lobby, uint64_t self)
        : m_lobby(lobby)
        , m_self(self)
    {
    }
    bool StoreInitialized() const override { return true; }
    bool InitializeLobbyManager() override { return true; }
    // This and the two metadata calls below do nothing, so the members change only when a test
    // changes them.
    void ResetAndWipeLobby() override { }
    void CloseLobby() override { onLobbyClosed.Raise(); }
    void PopulateInGameLobbyData(uint64_t) override { }
    void UpdateLobbyMetaData(uint64_t, bool) override { }
    uint64_t localUserID() const override { return m_self; }
    uint64_t currentLobbyID() const override { return kLobby; }
    // The host is fixed, so whether a game hosts follows from its own id alone, even after the
    // members change.
    uint64_t hostID() const override { return kHostId; }
    bool isHosting() const override { return m_self == kHostId; }
    const std::vector<uint64_t>& connectedPlayers() const override { return m_lobby.members; }
    int32_t storeMemberCount() const override { return static_cast<int32_t>(m_lobby.members.size()); }
    bool IsUserInLobby(uint64_t user) override
    {
        return std::find(m_lobby.members.begin(), m_lobby.members.end(), user) != m_lobby.members.end();
    }
    bool IsCoopLobby() override { return true; }
    std::optional<std::string> metadataLobbyID() const override { return std::to_string(kLobby); }
    std::string PersonaName(uint64_t user) const override { return user == kHostId ? "Aino" : "Bruno"; }

private:
    // Held by reference, so the shared lobby must outlive each view of it.
    SharedLobby& m_lobby;
    uint64_t m_self;
};

} // namespace vesko::test
