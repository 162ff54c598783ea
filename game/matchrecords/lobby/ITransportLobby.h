#pragma once

#include "game/matchrecords/lobby/LobbyEvent.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game {

/// What the transport asks of the lobby manager beside it and of the store behind that manager.
class ITransportLobby {
public:
    virtual ~ITransportLobby() = default;

    /// The store's service is up (logged in to the lobby service).
    virtual bool StoreInitialized() const = 0;
    virtual bool InitializeLobbyManager() = 0;
    virtual void ResetAndWipeLobby() = 0;
    virtual void CloseLobby() = 0;
    virtual void PopulateInGameLobbyData(uint64_t lobbyID) = 0;
    virtual void UpdateLobbyMetaData(uint64_t lobbyID, bool immediate) = 0;

    virtual uint64_t localUserID() const = 0;
    virtual uint64_t currentLobbyID() const = 0;
    /// The store's owner of the current lobby; nil without one.
    virtual uint64_t hostID() const = 0;
    virtual bool isHosting() const = 0;
    /// The members as the manager keeps them, the host first.
    virtual const std::vector<uint64_t>& connectedPlayers() const = 0;
    /// The store's member count of the current lobby.
    virtual int32_t storeMemberCount() const = 0;
    virtual bool IsUserInLobby(uint64_t user) = 0;
    virtual bool IsCoopLobby() = 0;
    /// The "lobbyID" text of the metadata the manager holds; none without a record.
    virtual std::optional<std::string> metadataLobbyID() const = 0;
    /// The store's persona name of a user.
    virtual std::string PersonaName(uint64_t user) const = 0;

    LobbyEvent<uint64_t, uint64_t> onLobbyMessage;
    LobbyEvent<uint64_t, uint64_t, bool> onLobbyDataUpdate;
    LobbyEvent<> onLobbyClosed;
    LobbyEvent<> onLobbyUIUpdate;
};

} // namespace korvun::game
