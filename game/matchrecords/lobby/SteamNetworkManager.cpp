/*
 * Moves packets between the two members of a lobby and turns lobby events into the list of
 * connected players. An outgoing call builds a packet, encrypts it with the lobby's cipher and
 * hands it to the peer-to-peer layer. Incoming bytes are read once a frame, checked for their
 * sender, decrypted, queued, and then delivered in a batch to the registered receivers.
 * Initialization must succeed before frames are polled, because it hooks the lobby events and
 * picks the channel. The order of the player list, host first, decides which entry is local and
 * which is the other player.
 */
#include "game/matchrecords/lobby/SteamNetworkManager.h"

#include "foundation/core/Format.h"
#include "foundation/core/Log.h"
#include "game/app/shell/Analytics.h"
#include "game/matchrecords/lobby/ITransportLobby.h"
#include "platform/PeerNetworking.h"

#include <algorithm>

namespace korvun::game {

using korvun::engine::Log;
using platform::P2PSend;
using Target = KorvunPacket::Target;

// Leaves the lobby and networking pointers null, so sends return early, Update does nothing and
// polling reports false.
SteamNetworkManager::SteamNetworkManager() = default;

SteamNetworkManager::SteamNetworkManager(ITransportLobby& lobbyManager, platform::PeerNetworking& networking,
    std::vector<IKorvunPacketReceiver*> receivers, KorvunPacketManager packetManager)
    : m_lobbyManager(&lobbyManager)
    , m_networking(&networking)
    , m_packetManager(std::move(packetManager))
{
    // Null entries are reported by index. The loop has to run before the move below, which hands
    // the vector away.
    for (size_t i = 0; i < receivers.size(); ++i)
        if (receivers[i] == nullptr)
            Log::Error(
                "Packet receiver {0} does not provide IKorvunPacketReceiver and is skipped", static_cast<int64_t>(i));
    m_dispatch.SetReceivers(std::move(receivers));
}

void SteamNetworkManager::AddReceiver(IKorvunPacketReceiver& receiver)
{
    // The dispatcher takes only a whole list, so a copy is edited and handed back.
    std::vector<IKorvunPacketReceiver*> receivers = m_dispatch.receivers();
    // A receiver that is already listed keeps its place in the search order and the caches stay as
    // they are.
    if (std::find(receivers.begin(), receivers.end(), &receiver) != receivers.end()) return;
    receivers.push_back(&receiver);
    m_dispatch.SetReceivers(std::move(receivers));
    // Names were resolved against the old list, so the next packet must search again with the new
    // receiver in it.
    m_dispatch.ClearCaches();
}

void SteamNetworkManager::RemoveReceiver(IKorvunPacketReceiver& receiver)
{
    std::vector<IKorvunPacketReceiver*> receivers = m_dispatch.receivers();
    std::erase(receivers, &receiver);
    m_dispatch.SetReceivers(std::move(receivers));
    // A name resolved to the removed receiver must be forgotten, or a later packet could still be
    // sent to an object its owner is about to destroy.
    m_dispatch.ClearCaches();
}

SteamNetworkManager::~SteamNetworkManager()
{
    // The hooked callbacks capture this, so they must be removed before the object goes. The lobby
    // manager and networking object given to the constructor therefore have to outlive it.
    CleanUp();
}

// May run again on a live transport: the players are forgotten and the old subscriptions replaced.
// Both checks return before any of that, and m_initialized is set only as the last step.
void SteamNetworkManager::InitializeNetworkManager()
{
    if (m_lobbyManager == nullptr || !m_lobbyManager->StoreInitialized()) {
        Log::Warning("Steam Manager isn't Initialized. Unable to setup SteamNetworkManager");
        return;
    }
    if (!m_lobbyManager->InitializeLobbyManager()) {
        Log::Warning("Steam Lobby Manager failed to Initialize. Steam networking failed");
        return;
    }
    m_dispatch.ClearCaches();
    m_connectedPlayers.clear();
    m_otherPlayer = 0;
    // Either list is enough. m_connectedPlayers is rebuilt only by lobby events and can lag
    // behind, so a member who has just joined is found through the lobby itself.
    m_networking->onSessionRequest = [this](const platform::PeerNetworking::SessionRequest& request) {
        // Only a player of this lobby opens a session with us.
        if (IsUserConnected(request.remoteId) || m_lobbyManager->IsUserInLobby(request.remoteId))
            m_networking->AcceptP2PSessionWithUser(request.remoteId);
    };
    m_networking->onSessionFail = [](const platform::PeerNetworking::SessionFail& failure) {
        Log::Exception(KorvunNetworkException(korvun::engine::Format("Failed P2P request: {0}", failure.error)),
            "Failed P2P request: {0}", failure.error);
    };
    // Without this, a second initialization would leave the old handlers in place and each lobby
    // event would be handled twice.
    for (int32_t id : m_subscriptions) {
        m_lobbyManager->onLobbyMessage.Remove(id);
        m_lobbyManager->onLobbyDataUpdate.Remove(id);
        m_lobbyManager->onLobbyClosed.Remove(id);
    }
    m_subscriptions = {
        m_lobbyManager->onLobbyMessage.Add([this](uint64_t lobby, uint64_t user) { OnLobbyMessage(lobby, user); }),
        m_lobbyManager->onLobbyDataUpdate.Add(
            [this](uint64_t lobby, uint64_t user, bool recount) { OnLobbyData(lobby, user, recount); }),
        m_lobbyManager->onLobbyClosed.Add([this] { OnLobbyClosed(); }),
    };
    m_channel = 1;
    // Initialization ends in a suspended state: nothing is sent or delivered until SetNetworkState
    // moves on to a state such as InLobby.
    m_networkState = NetworkState::Disconnected;
    m_networking->AllowP2PPacketRelay(true);
    m_initialized = true;
}

void SteamNetworkManager::PopulateInGameNetworkData(uint64_t lobbyID)
{
    // Id 0 means no lobby and leaves the transport untouched.
    if (lobbyID == 0) return;
    InitializeNetworkManager();
    if (m_initialized) m_lobbyManager->PopulateInGameLobbyData(lobbyID);
}

void SteamNetworkManager::ResetAndWipeNetwork(bool reinitialize)
{
    // The lobby closes while the handlers are still subscribed, so an event raised by it still
    // reaches this object. The sessions must then be closed before CleanUp, which empties the list
    // that the loop walks.
    if (m_lobbyManager != nullptr) m_lobbyManager->CloseLobby();
    if (m_networking != nullptr)
        for (const SteamPlayerData& player : m_connectedPlayers)
            m_networking->CloseP2PSessionWithUser(player.steamID);
    CleanUp();
    if (m_lobbyManager != nullptr) m_lobbyManager->ResetAndWipeLobby();
    // Cleared before the optional restart, so a failed initialization leaves the transport off and
    // Update stops polling.
    m_initialized = false;
    if (reinitialize) InitializeNetworkManager();
}

// Undoes the hooks of InitializeNetworkManager. It also runs for a transport that never joined,
// hence the null checks. Resetting m_otherPlayer directly means onDisconnect is not raised.
void SteamNetworkManager::CleanUp()
{
    m_connectedPlayers.clear();
    m_otherPlayer = 0;
    if (m_networking != nullptr) {
        m_networking->onSessionRequest = nullptr;
        m_networking->onSessionFail = nullptr;
    }
    if (m_lobbyManager != nullptr)
        for (int32_t id : m_subscriptions) {
            m_lobbyManager->onLobbyMessage.Remove(id);
            m_lobbyManager->onLobbyDataUpdate.Remove(id);
            m_lobbyManager->onLobbyClosed.Remove(id);
        }
    // With the ids forgotten, a second run, such as the destructor's after a wipe, removes
    // nothing.
    m_subscriptions.clear();
}

void SteamNetworkManager::CloseP2PSessions()
{
    if (m_networking == nullptr) return;
    const bool storeUp = m_lobbyManager != nullptr && m_lobbyManager->StoreInitialized();
    // While the store is up, the local player's own entry is passed over. Without it the local id
    // is not asked for and each entry is closed.
    for (const SteamPlayerData& player : m_connectedPlayers)
        if (!storeUp || player.steamID != m_networking->localUser())
            m_networking->CloseP2PSessionWithUser(player.steamID);
}

bool SteamNetworkManager::isHosting() const
{
    return m_lobbyManager != nullptr && m_lobbyManager->isHosting();
}

// Relies on the host being entry 0. With one entry, a host gets itself, while a guest gets none
// because that entry is the host. With two, a guest is entry 1.
std::optional<SteamPlayerData> SteamNetworkManager::GetLocalPlayer() const
{
    if (m_connectedPlayers.empty()) return std::nullopt;
    if (isHosting()) return m_connectedPlayers[0];
    if (m_connectedPlayers.size() >= 2) return m_connectedPlayers[1];
    return std::nullopt;
}

std::optional<SteamPlayerData> SteamNetworkManager::GetOtherPlayer() const
{
    if (m_connectedPlayers.size() < 2) return std::nullopt;
    return m_connectedPlayers[isHosting() ? 1 : 0];
}

bool SteamNetworkManager::IsUserConnected(uint64_t id) const
{
    return std::any_of(m_connectedPlayers.begin(), m_connectedPlayers.end(),
        [id](const SteamPlayerData& player) { return player.steamID == id; });
}

// Rebuilds the list in the lobby's order, which the host-first rule depends on. Entries are new,
// so measured pings go back to 0. A lobby manager must be set.
void SteamNetworkManager::RecountLocalPlayers()
{
    m_connectedPlayers.clear();
    for (uint64_t id : m_lobbyManager->connectedPlayers())
        m_connectedPlayers.push_back(SteamPlayerData { m_lobbyManager->PersonaName(id), id, 0.0f });
    NoteOtherPlayer();
}

// Reports a loss when a known other player disappears or is replaced. Going from 0 to 42 is a join
// and raises nothing; 42 to 0 and 42 to 77 both raise onDisconnect.
void SteamNetworkManager::NoteOtherPlayer()
{
    const std::optional<SteamPlayerData> other = GetOtherPlayer();
    const uint64_t now = other ? other->steamID : 0;
    const bool lost = m_otherPlayer != 0 && now != m_otherPlayer;
    // Stored before the event is raised, so a handler that causes another recount does not report
    // the same loss again.
    m_otherPlayer = now;
    if (lost) onDisconnect.Raise();
}

void SteamNetworkManager::OnLobbyData(uint64_t lobbyID, uint64_t, bool recountPlayers)
{
    // The key depends on the host's id, so it is rebuilt with each data update. Both games must
    // hold the same pair of ids to read each other's packets.
    m_encryptor = SteamNetworkEncryptor(lobbyID, m_lobbyManager->hostID());
    if (recountPlayers) RecountLocalPlayers();
    m_lobbyManager->UpdateLobbyMetaData(lobbyID, false);
    const std::optional<std::string> recorded = m_lobbyManager->metadataLobbyID();
    // Only the host compares, and a missing id is not a mismatch. The result is a log line and
    // nothing else.
    if (isHosting() && recorded && *recorded != std::to_string(lobbyID))
        Log::Warning("Meta data lobby ID does not match");
}

void SteamNetworkManager::OnLobbyMessage(uint64_t lobbyID, uint64_t userID)
{
    if (lobbyID != m_lobbyManager->currentLobbyID()) {
        Log::Warning(
            "Lobby message from user {0} in lobby {1} not valid. Either user isn't in the lobby or lobby doesn't match",
            userID, lobbyID);
        return;
    }
    // A negative count is raised to 0 first, since the cast would turn it into a huge number.
    const auto members = static_cast<size_t>(std::max(0, m_lobbyManager->storeMemberCount()));
    // Equal counts are taken to mean that nobody joined or left.
    if (members == m_connectedPlayers.size()) return;
    const bool member = m_lobbyManager->IsUserInLobby(userID);
    // A higher count means a join, which must come from a real member. A lower count means someone
    // left, and the sender may be the one who is gone, so the recount goes ahead: 2 known and 1
    // member left leads to onDisconnect.
    if (members > m_connectedPlayers.size() && !member) {
        Log::Warning("Illegal user lobby join attempt by {0}. User is not in lobby so cannot be added as a network "
                     "connection despite lobby message.",
            userID);
        return;
    }
    RecountLocalPlayers();
    // The empty packet makes contact with the players just counted; Deliver returns on its type,
    // so no receiver sees it.
    if (member) SendEmpty(Target::AllPlayers);
}

void SteamNetworkManager::OnLobbyClosed()
{
    m_networkState = NetworkState::Disconnected;
    // Must come before the list is cleared, because closing the sessions walks that list.
    CloseP2PSessions();
    m_connectedPlayers.clear();
    m_otherPlayer = 0; // this side closed it: nobody was lost
    // Packets still waiting belong to the closed lobby and must not be delivered in the next one.
    m_packetManager.Clear();
}

// Stops sending and delivery, but not reading. SearchingForLobby and the failed states do not
// count as suspended.
bool SteamNetworkManager::Suspended() const
{
    return m_networkState == NetworkState::Disconnected || m_networkState == NetworkState::CreatingLobby
        || m_networkState == NetworkState::JoiningLobby;
}

// Differs from SendImmediateMethod only in the send mode, which is the buffered one here.
void SteamNetworkManager::SendMethod(Target target, const std::string& method, PacketValues parameters)
{
    Send(KorvunPacket::Method(target, method, std::move(parameters)), P2PSend::ReliableWithBuffering);
}

void SteamNetworkManager::SendImmediateMethod(Target target, const std::string& method, PacketValues parameters)
{
    Send(KorvunPacket::Method(target, method, std::move(parameters)), P2PSend::Reliable);
}

void SteamNetworkManager::SendProperty(Target target, const std::string& variableName, PacketValue variableValue)
{
    Send(KorvunPacket::Property(target, variableName, std::move(variableValue)), P2PSend::Reliable);
}

void SteamNetworkManager::SendImmediateProperty(
    Target target, const std::string& variableName, PacketValue variableValue)
{
    Send(KorvunPacket::Property(target, variableName, std::move(variableValue)), P2PSend::Reliable);
}

void SteamNetworkManager::SendEmpty(Target target)
{
    Send(KorvunPacket::Empty(target), P2PSend::ReliableWithBuffering);
}

void SteamNetworkManager::SendImmediateEmpty(Target target)
{
    Send(KorvunPacket::Empty(target), P2PSend::Reliable);
}

void SteamNetworkManager::SendReceipt(Target target, ReceiptName receipt)
{
    // A receipt travels as an ordinary method call, so the other game needs a receiver with a
    // member of exactly this name.
    Send(KorvunPacket::Method(target, "ReceiveReceipt", { receipt }), P2PSend::Reliable);
}

void SteamNetworkManager::Send(const std::optional<KorvunPacket>& packet, P2PSend mode)
{
    // A packet that could not be built was logged by the packet and is not sent.
    if (packet) SendP2PPacket(*packet, mode);
}

void SteamNetworkManager::SendP2PPacket(const KorvunPacket& packet, P2PSend mode)
{
    if (Suspended() || m_networking == nullptr) return;
    switch (packet.target()) {
    case Target::Host:
        SendTo(m_lobbyManager->hostID(), m_encryptor.Encrypt(packet.contents()), mode, packet);
        return;
    case Target::Player:
        // With fewer than two entries there is no other player, and the packet is dropped without
        // a log line.
        if (m_connectedPlayers.size() < 2) return;
        SendTo(m_connectedPlayers[isHosting() ? 1 : 0].steamID, m_encryptor.Encrypt(packet.contents()), mode, packet);
        return;
    case Target::AllPlayers: {
        const std::vector<uint8_t> enciphered = m_encryptor.Encrypt(packet.contents());
        // Walks a copy, so a change to the player list during a send cannot invalidate the loop.
        // The local player is in the list too, so this game also gets the packet.
        for (const SteamPlayerData& player : std::vector<SteamPlayerData>(m_connectedPlayers))
            SendTo(player.steamID, enciphered, mode, packet);
        return;
    }
    }
}

void SteamNetworkManager::SendTo(
    uint64_t user, const std::vector<uint8_t>& enciphered, P2PSend mode, const KorvunPacket& packet)
{
    // An empty result from the cipher counts as a failed send and never reaches the network. A
    // failure is logged and not retried here.
    if (!enciphered.empty() && m_networking->SendP2PPacket(user, enciphered, mode, m_channel)) return;
    Log::Exception(
        KorvunNetworkException(korvun::engine::Format("Failed to send P2P message of type {0}", packet.receiverName())),
        "Failed to send P2P message of type {0}", packet.receiverName());
}

bool SteamNetworkManager::PollSteamNetwork()
{
    if (m_networking == nullptr) return false;
    bool fromOther = false;
    uint32_t size = 0;
    const uint64_t local = m_networking->localUser();
    while (m_networking->IsP2PPacketAvailable(size, m_channel)) {
        std::vector<uint8_t> bytes;
        uint64_t from = 0;
        if (!m_networking->ReadP2PPacket(bytes, from, m_channel)) continue;
        // Counted before the checks, so the samples include packets that are dropped below.
        m_bytesThisFrame += static_cast<int64_t>(bytes.size());
        // The local player is let through without a lookup, since a packet for all players also
        // comes back to its sender.
        if (from != local && !IsUserConnected(from)) {
            ++m_dropped.strangers;
            if (m_strangerWarning.Dropped())
                Log::Warning("Dropped a packet from {0}, who is not a player of this lobby", from);
            continue;
        }
        // An empty packet is read and dropped: left waiting it would hold up everything behind it.
        if (bytes.empty()) {
            if (m_dropped.empty++ == 0)
                Log::Warning("Dropped an empty packet from {0}; further ones are counted only", from);
            continue;
        }
        // Tested before decryption, so a full queue costs no cipher work.
        if (m_packetManager.receiveFull()) {
            if (m_dropped.overflow++ == 0)
                Log::Warning("The other game sends faster than this one takes its messages: {0} wait, and what comes "
                             "on top of them is dropped",
                    static_cast<int64_t>(m_packetManager.receiveWaiting()));
            // The packet is lost, but it still proves that the other player is there, so the
            // silence timer restarts. Empty and undecipherable packets do not count as such a
            // sign.
            if (from != local) fromOther = true;
            continue;
        }
        const std::optional<std::vector<uint8_t>> plain = m_encryptor.Decrypt(bytes);
        if (!plain) {
            ++m_dropped.undecipherable;
            if (m_undecipherableWarning.Dropped())
                Log::Warning("Dropped a packet of {0} bytes from {1} that does not decipher",
                    static_cast<int64_t>(bytes.size()), from);
            continue;
        }
        const bool valid = m_packetManager.ReceiveAndValidatePacket(*plain);
        // The flag is set before anything is reported, so the report goes out once however many
        // altered packets follow. If the local player is unknown, the analytics entry is left out
        // but the other game is still told.
        if (!valid && !m_hasDetectedModifiedPacket) {
            m_hasDetectedModifiedPacket = true;
            if (const std::optional<SteamPlayerData> me = GetLocalPlayer()) {
                const std::string texts[] = { "modified_packet", m_lobbyManager->IsCoopLobby() ? "COOP" : "VS",
                    std::to_string(me->steamID), me->playerDisplayName };
                Analytics::Kibana("multiplayer_cheat", texts);
            }
            SendImmediateMethod(Target::Player, "OtherPlayerDetectedModifiedPacket", {});
        }
        if (from != local) fromOther = true;
    }
    // While suspended, what was read stays in the queue until the state changes.
    if (Suspended()) return fromOther;
    // At most one batch is delivered per call. The loop owns the batch, so a receiver that closes
    // the lobby midway does not invalidate it.
    if (std::optional<std::vector<KorvunPacket>> batch = m_packetManager.GetUnprocessedReceives())
        for (const KorvunPacket& packet : *batch)
            Deliver(packet);
    return fromOther;
}

void SteamNetworkManager::Deliver(const KorvunPacket& packet)
{
    // Nothing half-read or altered reaches a receiver.
    if (packet.decodeFailed()) {
        ++m_dropped.malformed;
        return;
    }
    if (!packet.isValid()) {
        // Its name failed the check with the rest: it is not shown.
        ++m_dropped.modified;
        if (m_modifiedWarning.Dropped())
            Log::Warning("Dropped a modified packet of {0} bytes", static_cast<int64_t>(packet.contents().size()));
        return;
    }
    // Arriving was the whole purpose of an empty packet, so it is not counted as dropped.
    if (packet.type() == KorvunPacket::PacketType::EMPTY) return;
    if (packet.receiverName().empty()) {
        ++m_dropped.unaddressed;
        if (m_unaddressedWarning.Dropped()) Log::Warning("Dropped a packet that names no receiver");
        return;
    }
    // EMPTY has already returned above, so whatever is not a method is handled as a property.
    const bool taken = packet.type() == KorvunPacket::PacketType::METHOD ? m_dispatch.HandleMethodPacket(packet)
                                                                         : m_dispatch.HandlePropertyPacket(packet);
    if (!taken) {
        ++m_dropped.unaddressed;
        if (m_unaddressedWarning.Dropped())
            Log::Warning("Packet {0} wasn't processed by anything.", ReceiverNameForLog(packet.receiverName()));
    }
}

void SteamNetworkManager::Update(float deltaSeconds)
{
    if (m_networking == nullptr) return;
    // Runs even before initialization, so callbacks are serviced while polling is still off.
    m_networking->RunCallbacks();
    // Must be reset before polling, which adds to it.
    m_bytesThisFrame = 0;
    for (DroppedPacketWarning* warning :
        { &m_strangerWarning, &m_undecipherableWarning, &m_modifiedWarning, &m_unaddressedWarning })
        warning->Advance(deltaSeconds);
    if (!m_initialized) return;
    if (PollSteamNetwork())
        m_messageLastReceivedTime = 0.0f;
    else
        m_messageLastReceivedTime += deltaSeconds;
    m_bytesReceived.push_back(static_cast<float>(m_bytesThisFrame));
    // Keeps the newest 30 samples: the 31st pushes out the oldest. At 60 frames a second that
    // covers half a second.
    while (m_bytesReceived.size() > kByteSamples)
        m_bytesReceived.pop_front();
}

std::string ReceiverNameForLog(std::string_view name)
{
    constexpr size_t kShown = 64;
    std::string shown;
    // Works byte by byte, so a line break becomes one '?' and a two-byte UTF-8 letter becomes two.
    // A name of 70 bytes ends up as 64 characters plus the dots.
    for (const char c : name.substr(0, kShown))
        shown.push_back(c >= 0x20 && c <= 0x7e ? c : '?');
    if (name.size() > kShown) shown += "...";
    return shown;
}

} // namespace korvun::game
