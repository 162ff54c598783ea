/*
 * Runs one player's side of a two-player lobby on top of the store client. Requests go out through
 * the store and their answers come back as callbacks, which Update pumps; the handlers then change
 * the current lobby ID, the member list and the metadata record, set the network state and raise
 * events for the listeners. Hosting fills the record and publishes it, while joining reads it back
 * from the store. The current lobby ID ties these paths together: 0 means no lobby, and it must be
 * set before metadata is read or written.
 */
#include "game/matchrecords/lobby/SteamLobbyManager.h"

#include "eng/core/Engine.h"
#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/geometry/SoundController.h"
#include "game/app/shell/GameServiceEndpoint.h"
#include "game/matchrecords/lobby/BanListRequestHandler.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "platform/LobbyClient.h"
#include "platform/StoreIds.h"

#include <algorithm>
#include <random>

namespace korvun::game {

using korvun::engine::Log;
using State = SteamNetworkManager::NetworkState;
namespace wire = platform::lobbywire;

// Either pointer may be null. Without a store, StoreInitialized is false and hosting is refused;
// without an engine, no arrival sound is played and no ban request can run.
SteamLobbyManager::SteamLobbyManager(platform::LobbyClient* store, eng::Engine* engine)
    : m_store(store)
    , m_engine(engine)
{
}

SteamLobbyManager::~SteamLobbyManager()
{
    // The ban request's callbacks capture this object, so a running one is stopped before the
    // state it would touch goes away.
    StopRoutines();
    ResetAndWipeLobby();
}

std::unique_ptr<SteamLobbyData> SteamLobbyManager::CreateEmptyLobbyMetadata() const
{
    return std::make_unique<SteamLobbyData>();
}

namespace {

/// A seed no earlier run shares: the machine's entropy beside the engine's wall clock.
int32_t FreshSeed()
{
    std::random_device entropy;
    const auto wall = static_cast<uint64_t>(eng::Engine::CurrentClock().NowUtc().time_since_epoch().count());
    // The 64-bit clock count is folded into 32 bits by XORing its halves, so that both contribute
    // to the seed.
    return static_cast<int32_t>(entropy() ^ static_cast<uint32_t>(wall) ^ static_cast<uint32_t>(wall >> 32));
}

} // namespace

VeskoLobbyManager::VeskoLobbyManager(platform::LobbyClient* store, eng::Engine* engine, std::optional<int32_t> mapSeeds)
    : SteamLobbyManager(store, engine)
    , m_mapSeeds(std::make_unique<korvun::engine::Rand>(mapSeeds.value_or(FreshSeed())))
{
}

VeskoLobbyManager::~VeskoLobbyManager() = default;

std::unique_ptr<SteamLobbyData> VeskoLobbyManager::CreateEmptyLobbyMetadata() const
{
    return std::make_unique<VeskoLobbyData>();
}

void VeskoLobbyManager::CreateNewMapSeed()
{
    // The cast fails for a null record or one without a map seed, and then nothing is drawn. When
    // hosting, this replaces the seed the record drew in its constructor with one from this
    // manager's own generator.
    if (auto* record = dynamic_cast<VeskoLobbyData*>(lobbyMetaData())) record->CreateNewMapSeed(*m_mapSeeds);
}

bool SteamLobbyManager::StoreInitialized() const
{
    return m_store != nullptr && m_store->initialized();
}

uint64_t SteamLobbyManager::localUserID() const
{
    return m_store ? m_store->GetSteamID() : 0;
}

uint64_t SteamLobbyManager::hostID() const
{
    return m_store && m_currentLobbyID != 0 ? m_store->GetLobbyOwner(m_currentLobbyID) : 0;
}

bool SteamLobbyManager::isHosting() const
{
    // Ownership is asked of the store at each call and not remembered, so the answer follows a
    // change of owner, as when the host leaves and this player inherits the lobby.
    return m_currentLobbyID != 0 && m_store != nullptr
        && m_store->GetLobbyOwner(m_currentLobbyID) == m_store->GetSteamID();
}

int32_t SteamLobbyManager::storeMemberCount() const
{
    return m_store && m_currentLobbyID != 0 ? m_store->GetNumLobbyMembers(m_currentLobbyID) : 0;
}

std::string SteamLobbyManager::PersonaName(uint64_t user) const
{
    return m_store ? m_store->GetFriendPersonaName(user) : std::string();
}

std::optional<std::string> SteamLobbyManager::metadataLobbyID() const
{
    if (!m_lobbyMetaData) return std::nullopt;
    return m_lobbyMetaData->lobbyID;
}

void SteamLobbyManager::SetState(int32_t state)
{
    // Without a network manager the state change is dropped, and the rest of the lobby logic runs
    // on.
    if (m_networkManager) m_networkManager->SetNetworkState(static_cast<State>(state));
}

void SteamLobbyManager::PlayArrivalSound()
{
    // Sounds need a running engine; a lobby stepped by hand has none.
    if (m_engine != nullptr)
        korvun::engine::SoundController::Play(
            "audio/Zone_control_change_Gov-v4", korvun::engine::SoundController::Group::ui);
}

void SteamLobbyManager::RegisterStoreCallbacks()
{
    // The handlers capture this object, so they must not be called after it is gone. The lobby
    // list handler is not among them: it is bound separately and tracked by m_searchCallbackBound.
    m_store->onLobbyCreated = [this](wire::CreateResult result, uint64_t lobby) { OnHostLobbyCreated(result, lobby); };
    m_store->onLobbyEntered = [this](uint64_t lobby, wire::EnterResponse response) { OnLobbyEntered(lobby, response); };
    m_store->onLobbyChatUpdate = [this](uint64_t lobby, uint64_t changed, wire::MemberChange change) {
        OnLobbyChatUpdate(lobby, changed, change);
    };
    m_store->onJoinRequested = [this](uint64_t lobby) { OnLobbyJoinRequest(lobby); };
    m_store->onLobbyInvite = [this](uint64_t lobby, uint64_t from) { OnLobbyInvite(lobby, from); };
    m_store->onLobbyDataUpdate = [this](uint64_t lobby, bool success) { LobbyDataUpdate(lobby, success); };
    m_store->onServiceLost = [this](const std::string& why) { OnServiceLost(why); };
    m_store->onInviteResult = [this](const wire::InviteResult& result) {
        if (!result.sent) Log::Warning("The invitation to {0} was refused: {1}", result.user, result.reason);
        onInviteResult.Raise(result);
    };
    m_store->onPresence = [this](const std::vector<wire::PresenceRow>& rows) { onPresence.Raise(rows); };
    m_store->onPlayerFound = [this](const std::string& name, uint64_t user) { onPlayerFound.Raise(name, user); };
    m_store->onServiceBack = [this] { OnServiceBack(); };
    m_store->onScores = [this](const wire::Scores& scores, const std::string& refused) {
        if (!refused.empty())
            Log::Warning("The lobby service's rows of the board {0} were not taken: {1}", scores.board, refused);
        onScores.Raise(scores);
    };
    m_store->onThrottled = [](uint8_t kind, std::chrono::milliseconds wait) {
        Log::Warning("The lobby service dropped a request (kind {0}) for coming too fast; the lobby's data goes "
                     "again in {1} ms",
            static_cast<int32_t>(kind), static_cast<int64_t>(wait.count()));
    };
    // ResetAndWipeLobby looks at this flag, so a manager that never registered leaves the store's
    // handlers alone.
    m_callbacksRegistered = true;
}

void SteamLobbyManager::OnServiceLost(const std::string& why)
{
    Log::Warning("The lobby service is gone ({0}); this game logs in again when it is back", why);
    onServiceLost.Raise(why);
}

void SteamLobbyManager::OnServiceBack()
{
    Log::Info("The lobby service is back");
    // A service that went away forgot its lobbies. One this game hosts alone is opened again, with its data, so
    // that the player it waits for can still find it; one the other player is in lives on between the two games.
    if (m_currentLobbyID != 0 && isHosting() && m_playersSteamIDs.size() <= 1) {
        const uint64_t gone = m_currentLobbyID;
        Log::Info("Opening lobby {0} again at the lobby service", gone);
        m_store->LeaveLobby(gone);
        // HostLobby does nothing while a lobby is current, so the old ID must be cleared before it
        // is called.
        m_currentLobbyID = 0;
        m_playersSteamIDs.clear();
        std::unique_ptr<SteamLobbyData> record = std::move(m_lobbyMetaData);
        // Calling HostLobby directly keeps m_lobbyType, where Host with only a record would turn a
        // public lobby into a friends-only one. The new lobby gets a new ID, and
        // OnHostLobbyCreated writes it and a fresh map seed into the kept record.
        HostLobby(std::move(record));
    }
    onServiceBack.Raise();
}

bool SteamLobbyManager::InitializeLobbyManager()
{
    // Returning before the registration leaves no handler bound, so the call can be repeated once
    // the store is ready.
    if (!StoreInitialized()) {
        Log::Warning("Steam Manager isn't Initialized. Unable to setup SteamLobbyManager");
        return false;
    }
    m_currentLobbyID = 0;
    RegisterStoreCallbacks();
    return true;
}

void SteamLobbyManager::ResetAndWipeLobby()
{
    m_currentLobbyID = 0;
    m_playersSteamIDs.clear();
    if (m_store != nullptr && m_callbacksRegistered) {
        m_store->onLobbyCreated = nullptr;
        m_store->onJoinRequested = nullptr;
        m_store->onLobbyEntered = nullptr;
        m_store->onLobbyChatUpdate = nullptr;
        m_store->onLobbyInvite = nullptr;
        m_store->onLobbyList = nullptr;
        m_store->onServiceLost = nullptr;
        m_store->onServiceBack = nullptr;
        m_store->onScores = nullptr;
        m_store->onThrottled = nullptr;
        m_store->onInviteResult = nullptr;
        m_store->onPresence = nullptr;
        m_store->onPlayerFound = nullptr;
    }
    m_searchCallbackBound = false;
    m_lobbyMetaData.reset();
    m_pendingPrivateData = false;
    m_lobbyType = LobbyType::FriendsOnly;
}

void SteamLobbyManager::Host(std::unique_ptr<SteamLobbyData> metadata)
{
    m_lobbyType = LobbyType::FriendsOnly;
    HostLobby(std::move(metadata));
}

void SteamLobbyManager::Host(LobbyType type, std::unique_ptr<SteamLobbyData> metadata)
{
    m_lobbyType = type;
    HostLobby(std::move(metadata));
}

void SteamLobbyManager::HostLobby(std::unique_ptr<SteamLobbyData> metadata)
{
    // When refused, the record passed in is destroyed with the parameter, and the state and the
    // current record stay as they were.
    if (!StoreInitialized() || m_currentLobbyID != 0) return;
    m_lobbyMetaData = std::move(metadata);
    SetState(static_cast<int32_t>(State::CreatingLobby));
    // This only sends the request. The lobby exists for this manager once OnHostLobbyCreated
    // receives its ID, and until then m_currentLobbyID stays 0.
    m_store->CreateLobby(m_lobbyType, 2);
}

void SteamLobbyManager::OnHostLobbyCreated(wire::CreateResult result, uint64_t lobby)
{
    // On failure no lobby ID is stored, so a later HostLobby call is still accepted.
    if (result != wire::CreateResult::OK || lobby == 0) {
        SetState(static_cast<int32_t>(State::CreatingFailed));
        return;
    }
    // The ID comes first because SendUpdatedLobbyMetadata writes to the lobby it names.
    m_currentLobbyID = lobby;
    m_playersSteamIDs.push_back(localUserID());
    if (!m_lobbyMetaData) m_lobbyMetaData = CreateEmptyLobbyMetadata();
    // These fields are overwritten whatever the caller put in them, as they are known only now or
    // are fixed by this manager. Mode and ranks are kept as the caller set them.
    m_lobbyMetaData->hostPlayerID = std::to_string(localUserID());
    m_lobbyMetaData->gameVersion = lobbyVersionFilter;
    m_lobbyMetaData->playerCount = 2;
    m_lobbyMetaData->lobbyID = std::to_string(lobby);
    m_lobbyMetaData->isPrivate = m_lobbyType == LobbyType::FriendsOnly;
    // The seed is drawn before the record is sent, so the published lobby carries the seed this
    // side holds.
    CreateNewMapSeed();
    SendUpdatedLobbyMetadata();
    onLobbyCreated.Raise();
}

void SteamLobbyManager::OnLobbyEntered(uint64_t lobby, wire::EnterResponse response)
{
    m_lastEnterResponse = response;
    if (response != wire::EnterResponse::Success) {
        // Refused (full, gone, not invited): nothing was entered.
        Log::Warning("Could not enter lobby {0}: the store answered {1}", lobby, static_cast<int32_t>(response));
        // SteamInviteJoin sets the current ID before the store has answered; a refusal takes it
        // back here. An ID that names another lobby, or one this player owns, is kept.
        if (m_currentLobbyID == lobby && !isHosting()) m_currentLobbyID = 0;
        SetState(static_cast<int32_t>(State::JoinFailed));
        onLobbyUIUpdate.Raise();
        return;
    }
    m_currentLobbyID = lobby;
    const int32_t n = m_store->GetNumLobbyMembers(lobby);
    Log::Info("Player count is {0}", n);
    SetState(static_cast<int32_t>(State::InLobby));
    const uint64_t self = localUserID();
    if (isHosting()) {
        // A host alone passes through InLobby and then settles in WaitingForPlayers;
        // OnLobbyChatUpdate sets InLobby again when the second player enters.
        if (n <= 1) SetState(static_cast<int32_t>(State::WaitingForPlayers));
        onLobbyDataUpdate.Raise(lobby, self, true);
        Log::Info("Lobby {0} Entered as Host", lobby);
        return;
    }
    Log::Info("Lobby {0} Entered as Guest", lobby);
    PlayArrivalSound();
    m_lobbyType = m_lobbyMetaData && m_lobbyMetaData->isPrivate ? LobbyType::FriendsOnly : LobbyType::Public;
    // A guest expects exactly two members, the other player and itself. A count of 1 means the
    // other player left before the join was completed.
    if (n != 2) {
        Log::Info("Joined an empty lobby. Closing.");
        CloseLobby();
        return;
    }
    // The list is assigned and not appended to, so entries from an earlier lobby cannot remain.
    m_playersSteamIDs = { m_store->GetLobbyMemberByIndex(lobby, 0), m_store->GetLobbyMemberByIndex(lobby, 1) };
    Log::Info("Performing ban check.");
    PerformBanCheck(m_playersSteamIDs[isHosting() ? 1 : 0]);
    onLobbyDataUpdate.Raise(lobby, self, true);
    onLobbyJoined.Raise(lobby);
}

void SteamLobbyManager::OnLobbyChatUpdate(uint64_t lobby, uint64_t changed, wire::MemberChange change)
{
    if (lobby != m_currentLobbyID)
        Log::Warning("Lobby ID on chat update {0} does not match current lobby ID {1}", lobby, m_currentLobbyID);
    if (!platform::IsValidLobbyId(lobby)) return;
    if (change != wire::MemberChange::Entered) {
        // A member who left or whose game was lost is no member any more; the lobby's owner may have changed.
        m_playersSteamIDs.erase(
            std::remove(m_playersSteamIDs.begin(), m_playersSteamIDs.end(), changed), m_playersSteamIDs.end());
        // If the host left and the store made this player the owner, the published hostPlayerID
        // still names the player who is gone; it is rewritten for later readers.
        if (lobby == m_currentLobbyID && isHosting() && m_lobbyMetaData) {
            m_lobbyMetaData->hostPlayerID = std::to_string(localUserID());
            SendUpdatedLobbyMetadata();
        }
        Log::Info("Player {0} left lobby {1}", changed, lobby);
        onLobbyMessage.Raise(lobby, changed);
        onLobbyDataUpdate.Raise(lobby, changed, true);
        onLobbyUIUpdate.Raise();
        return;
    }
    // An entry may be reported for a player already listed. Adding it twice would make a lone pair
    // look like three and miss the test for two below.
    if (std::find(m_playersSteamIDs.begin(), m_playersSteamIDs.end(), changed) == m_playersSteamIDs.end())
        m_playersSteamIDs.push_back(changed);
    PlayArrivalSound();
    PerformBanCheck(changed);
    // With both places taken, the waiting timeout and the widening of the versus search have no
    // purpose; left running, they would act on a full lobby.
    if (m_playersSteamIDs.size() == 2) {
        SetState(static_cast<int32_t>(State::InLobby));
        m_timeoutRoutine.reset();
        m_versusSearchExpansionRoutine.reset();
    }
    onLobbyMessage.Raise(lobby, changed);
    onLobbyDataUpdate.Raise(lobby, changed, false);
}

void SteamLobbyManager::PerformBanCheck(uint64_t user)
{
    // Without a configured game service there is no ban list to ask: play goes on (offline is the default).
    if (GameServiceEndpoint::BaseUrl().empty()) {
        Log::Info("No ban list is configured; the ban check of {0} is skipped", user);
        return;
    }
    // Once a ban list is configured, the check must give an answer: no engine to run it, an error
    // in the request and a positive result each close the lobby.
    if (m_engine == nullptr) {
        Log::Exception(std::runtime_error("no engine runs the request"), "The ban check of {0} could not run", user);
        CloseLobby();
        return;
    }
    // Passing this object as the coroutine's owner is what lets StopRoutines end it with
    // StopAll(this).
    m_banRoutine = m_engine->Coros().Start(BanListRequestHandler::GetBanStatus(
                                               user,
                                               [this](bool banned) {
                                                   // The handle is cleared before CloseLobby, which
                                                   // ends in StopRoutines. With the handle still set,
                                                   // that would call StopAll on the coroutine now
                                                   // running this callback.
                                                   m_banRoutine.reset();
                                                   if (banned) CloseLobby();
                                               },
                                               [this](const std::string& error) {
                                                   m_banRoutine.reset();
                                                   CloseLobby();
                                                   Log::Exception(std::runtime_error(error), "{0}", error);
                                               }),
        this);
}

void SteamLobbyManager::OnLobbyJoinRequest(uint64_t lobby)
{
    // Only a lobby this side is in is closed; closing none would leave the transport disconnected while joining.
    if (m_currentLobbyID != 0 && lobby != m_currentLobbyID) CloseLobby();
    SetState(static_cast<int32_t>(State::JoiningLobby));
    // The join takes two steps, since the version can be compared only when the lobby's data is
    // here: the target is noted now, and LobbyDataUpdate goes on with it. The flag is set after
    // CloseLobby because the cleanup there clears it.
    m_pendingPrivateData = true;
    m_pendingJoin = lobby;
    m_store->RequestLobbyData(lobby);
}

void SteamLobbyManager::OnLobbyInvite(uint64_t lobby, uint64_t from)
{
    Log::Info("Invited to lobby {0} by {1}", lobby, from);
    if (!platform::IsValidLobbyId(lobby) || !platform::IsValidUserId(from)) return;
    // One offer a lobby, the newest last; the oldest goes when too many wait.
    std::erase_if(m_offeredInvitations, [lobby](const OfferedInvitation& offer) { return offer.lobby == lobby; });
    if (m_offeredInvitations.size() >= kMaxOfferedInvitations) m_offeredInvitations.erase(m_offeredInvitations.begin());
    // The name is looked up once and kept with the offer, so the stored offer and the event show
    // the same one.
    const std::string name = m_store->GetFriendPersonaName(from);
    m_offeredInvitations.push_back(OfferedInvitation { lobby, from, name });
    onInvitationOffered.Raise(lobby, from, name);
}

bool SteamLobbyManager::AcceptInvitation(uint64_t lobby)
{
    auto offer = std::find_if(m_offeredInvitations.begin(), m_offeredInvitations.end(),
        [lobby](const OfferedInvitation& o) { return o.lobby == lobby; });
    if (offer == m_offeredInvitations.end() || m_store == nullptr) return false;
    // The offer is removed before the store is told, so accepting the same lobby a second time
    // returns false.
    m_offeredInvitations.erase(offer);
    Log::Info("Accepted the invitation to lobby {0}", lobby);
    m_store->AcceptInvite(lobby);
    return true;
}

void SteamLobbyManager::DeclineInvitation(uint64_t lobby)
{
    std::erase_if(m_offeredInvitations, [lobby](const OfferedInvitation& offer) { return offer.lobby == lobby; });
}

bool SteamLobbyManager::RequestPresence(std::vector<uint64_t> users)
{
    return m_store != nullptr && m_store->RequestPresence(std::move(users));
}

bool SteamLobbyManager::FindPlayer(const std::string& name)
{
    return m_store != nullptr && m_store->FindPlayer(name);
}

void SteamLobbyManager::LobbyDataUpdate(uint64_t lobby, bool success)
{
    // Data for the lobby this player is in refreshes the record first, whether or not a join is
    // also pending.
    if (success && m_currentLobbyID != 0 && lobby == m_currentLobbyID) UpdateLocalMetadataValues();
    if (m_pendingPrivateData && lobby == m_pendingJoin) {
        m_pendingPrivateData = false;
        // Success here means only that the data arrived; SteamInviteJoin still checks the version
        // and may refuse.
        if (success)
            SteamInviteJoin(lobby);
        else
            SetState(static_cast<int32_t>(State::JoinFailed));
        return;
    }
    m_pendingPrivateData = false;
}

bool SteamLobbyManager::VersionMatches(uint64_t lobby)
{
    const std::string theirs = m_store->GetLobbyData(lobby, std::string(SteamLobbyData::GAME_VERSION_KEY));
    const std::string ours = std::to_string(lobbyVersionFilter);
    // Versions are compared as texts and must be identical; there is no notion of a newer version
    // being acceptable. On a mismatch the listeners get both texts, this game's first.
    if (theirs == ours) return true;
    onVersionMismatch.Raise(ours, theirs);
    return false;
}

void SteamLobbyManager::SteamInviteJoin(uint64_t lobby)
{
    if (m_networkManager && m_networkManager->networkState() == State::InGame) return;
    // The version is checked before the current lobby is left, so a mismatch at this point does
    // not cost the player that lobby.
    if (!VersionMatches(lobby)) return;
    if (m_currentLobbyID != 0) CloseLobby();
    // The ID must be set before UpdateLobbyMetaData, which treats any other lobby as a mismatch
    // and closes. If the store then refuses the join, OnLobbyEntered resets it.
    m_currentLobbyID = lobby;
    UpdateLobbyMetaData(lobby, false);
    m_store->JoinLobby(lobby);
}

void SteamLobbyManager::JoinLobby(uint64_t lobby, bool fromDesktop)
{
    m_versusSearchExpansionRoutine.reset();
    if (m_networkManager && m_networkManager->networkState() == State::InGame) return;
    if (isHosting()) CloseLobbySilently();
    if (!platform::IsValidLobbyId(lobby)) return;
    // No request is sent on this path. The target is only noted, and the join goes on when
    // LobbyDataUpdate reports that lobby's data.
    if (fromDesktop) {
        m_pendingPrivateData = true;
        m_pendingJoin = lobby;
        return;
    }
    if (!VersionMatches(lobby)) return;
    m_store->JoinLobby(lobby);
}

void SteamLobbyManager::UpdateLobbyMetaData(uint64_t lobby, bool immediate)
{
    if (lobby != 0 && m_currentLobbyID != 0 && lobby == m_currentLobbyID) {
        // The immediate form copies what the store client holds now. The other asks for the data
        // again, and the record changes later, through LobbyDataUpdate.
        if (immediate)
            UpdateLocalMetadataValues();
        else
            m_store->RequestLobbyData(lobby);
    } else {
        Log::Warning("Error when updating lobby data. Lobby ID mismatch. ID {0} does not match {1}. Leaving!", lobby,
            m_currentLobbyID);
        CloseLobby();
    }
    onLobbyUIUpdate.Raise();
}

void SteamLobbyManager::SendUpdatedLobbyMetadata()
{
    if (!m_lobbyMetaData || m_store == nullptr) return;
    // The virtual call includes keys added by a derived record, such as the map seed. The full set
    // goes out each time, not only the changed fields.
    for (const auto& [key, text] : m_lobbyMetaData->GetLobbyData())
        m_store->SetLobbyData(m_currentLobbyID, key, text);
}

void SteamLobbyManager::UpdateLocalMetadataValues()
{
    if (!m_lobbyMetaData) m_lobbyMetaData = CreateEmptyLobbyMetadata();
    for (const std::string& key : m_lobbyMetaData->GetKeys()) {
        const std::string text = m_store->GetLobbyData(m_currentLobbyID, key);
        // A rejected key is logged and the loop goes on, so one bad text does not block the rest.
        // What the field then holds depends on the key: a bad gameVersion becomes 0, a bad mapSeed
        // keeps its old value.
        if (!m_lobbyMetaData->TrySetValueForKey(key, text)) Log::Multiplayer("Rejected lobby key", key, text);
    }
}

void SteamLobbyManager::StopRoutines()
{
    // StopAll is called only while a ban request is held, which is why the request's callbacks
    // clear the handle first. The two other routines are plain countdowns stepped by Update, so
    // resetting them is enough.
    if (m_banRoutine)
        if (m_engine != nullptr) m_engine->Coros().StopAll(this);
    m_banRoutine.reset();
    m_timeoutRoutine.reset();
    m_versusSearchExpansionRoutine.reset();
}

void SteamLobbyManager::CloseLobby()
{
    if (m_currentLobbyID != 0) {
        // The peer sessions are closed while the lobby and its member list still exist; the
        // cleanup below clears both.
        if (m_networkManager) m_networkManager->CloseP2PSessions();
        if (m_store) m_store->LeaveLobby(m_currentLobbyID);
    }
    // The cleanup also runs when no lobby was current, so listeners hear onLobbyClosed in that
    // case too.
    OnCloseLobbyCleanup();
}

void SteamLobbyManager::OnCloseLobbyCleanup()
{
    m_lobbyMetaData.reset();
    m_currentLobbyID = 0;
    m_playersSteamIDs.clear();
    m_pendingPrivateData = false;
    // The events come after the state is cleared, so a listener that asks finds no lobby and no
    // record. The search handler and the countdowns are dropped after them, so a search must not
    // be started from inside these events.
    onLobbyClosed.Raise();
    onLobbyUIUpdate.Raise();
    m_searchCallbackBound = false;
    if (m_store) m_store->onLobbyList = nullptr;
    StopRoutines();
}

void SteamLobbyManager::CloseLobbySilently()
{
    if (m_currentLobbyID != 0) {
        if (m_networkManager) m_networkManager->CloseP2PSessions();
        m_store->LeaveLobby(m_currentLobbyID);
    }
    // Unlike CloseLobby, this raises no event and keeps the record with its mode and ranks. Only
    // the two texts that tie it to the lobby just left are blanked.
    if (m_lobbyMetaData) {
        m_lobbyMetaData->hostPlayerID.clear();
        m_lobbyMetaData->lobbyID.clear();
    }
    m_currentLobbyID = 0;
}

void SteamLobbyManager::PopulateInGameLobbyData(uint64_t lobby)
{
    if (!platform::IsValidLobbyId(lobby)) return;
    // A fresh record is made so that no value from the lobby screens survives; the immediate
    // update below then fills it from the store.
    m_lobbyMetaData = CreateEmptyLobbyMetadata();
    m_currentLobbyID = lobby;
    UpdateLobbyMetaData(lobby, true);
    m_lobbyType = m_lobbyMetaData && m_lobbyMetaData->isPrivate ? LobbyType::FriendsOnly : LobbyType::Public;
    SetState(static_cast<int32_t>(State::InGame));
    // The state is already InGame here, so with a player missing the match still counts as
    // running, but the member list is not replaced and no data event is raised.
    if (m_store->GetNumLobbyMembers(lobby) != 2) {
        Log::Warning("Populating in game lobby {0} data but players are missing.", lobby);
        return;
    }
    // The lobby's members as the store has them now: the list from the lobby screens is replaced, or a message to
    // every player would reach each twice.
    m_playersSteamIDs = { m_store->GetLobbyMemberByIndex(lobby, 0), m_store->GetLobbyMemberByIndex(lobby, 1) };
    onLobbyDataUpdate.Raise(lobby, localUserID(), true);
}

void SteamLobbyManager::RejoinLobbyFromGameQuit(uint64_t lobby)
{
    if (!platform::IsValidLobbyId(lobby)) return;
    m_currentLobbyID = lobby;
    // The immediate form is needed because the scope below is derived from isPrivate, which must
    // be current by then.
    UpdateLobbyMetaData(lobby, true);
    if (m_store->GetNumLobbyMembers(lobby) == 2) {
        m_playersSteamIDs.push_back(m_store->GetLobbyMemberByIndex(lobby, 0));
        m_playersSteamIDs.push_back(m_store->GetLobbyMemberByIndex(lobby, 1));
    } else {
        Log::Warning("Populating in game lobby {0} data but players are missing.", lobby);
    }
    SetState(static_cast<int32_t>(State::InLobby));
    m_lobbyType = m_lobbyMetaData && m_lobbyMetaData->isPrivate ? LobbyType::FriendsOnly : LobbyType::Public;
    // The events come last, so their listeners see the InLobby state and the scope already set.
    onLobbyDataUpdate.Raise(lobby, localUserID(), true);
    onLobbyJoined.Raise(lobby);
    onLobbyUIUpdate.Raise();
}

void SteamLobbyManager::ChangeLobbyScope(LobbyType type)
{
    if (type == m_lobbyType) return;
    m_lobbyType = type;
    // Without a lobby or a record only the local scope changes. With both, members and searchers
    // learn of it through the isPrivate key.
    if (platform::IsValidLobbyId(m_currentLobbyID) && m_lobbyMetaData) {
        m_lobbyMetaData->isPrivate = type == LobbyType::FriendsOnly;
        SendUpdatedLobbyMetadata();
    }
}

bool SteamLobbyManager::InviteToLobby(uint64_t user)
{
    return m_store != nullptr && m_currentLobbyID != 0 && m_store->InviteUserToLobby(m_currentLobbyID, user);
}

bool SteamLobbyManager::IsUserInLobby(uint64_t user)
{
    bool inStore = false;
    for (int32_t i = 0; i < storeMemberCount(); ++i)
        if (m_store->GetLobbyMemberByIndex(m_currentLobbyID, i) == user) inStore = true;
    const bool listed = std::find(m_playersSteamIDs.begin(), m_playersSteamIDs.end(), user) != m_playersSteamIDs.end();
    if (inStore != listed) Log::Warning("Steam ID {0} local and steam user found mismatch", user);
    // Both lists must name the user. The two can differ for a while, because the local list
    // changes only when this manager handles an event; a difference is logged and counts as not in
    // the lobby.
    return inStore && listed;
}

std::optional<SteamLobbyData::NetworkGameMode> SteamLobbyManager::CurrentGameMode(const char* asker)
{
    if (!platform::IsValidLobbyId(m_currentLobbyID)) {
        Log::Error(std::string("No valid lobby instance when ") + asker + " called.");
        return std::nullopt;
    }
    // The mode is read from the store and not from the local record, so it does not depend on the
    // record being present or up to date.
    const auto mode = SteamLobbyData::ParseGameMode(
        m_store->GetLobbyData(m_currentLobbyID, std::string(SteamLobbyData::GAME_MODE_KEY)));
    if (!mode) Log::Error(std::string("Unable to parse NetworkGameMode enum from string in ") + asker + ".");
    return mode;
}

bool SteamLobbyManager::IsCoopLobby()
{
    // An empty optional equals no mode, so with no valid lobby or an unreadable mode both this and
    // IsVersusLobby return false; one being false does not prove the other true.
    return CurrentGameMode("IsCoopLobby") == SteamLobbyData::NetworkGameMode::coop;
}

bool SteamLobbyManager::IsVersusLobby()
{
    return CurrentGameMode("IsVersusLobby") == SteamLobbyData::NetworkGameMode::versus;
}

std::optional<int32_t> SteamLobbyManager::GetUserStat(uint64_t user, const std::string& name) const
{
    if (!m_store) return std::nullopt;
    return m_store->GetUserStat(user, name);
}

void SteamLobbyManager::PostScore(const std::string& board, int32_t score)
{
    if (m_store) m_store->PostScore(board, score);
}

bool SteamLobbyManager::RequestScores(const std::string& board, int32_t start, int32_t count)
{
    return m_store != nullptr && m_store->RequestScores(board, start, count);
}

bool SteamLobbyManager::PublishUserStat(const std::string& name, int32_t value)
{
    // The value is published as this member's data in the current lobby, so there must be one to
    // hold it.
    if (!m_store || m_currentLobbyID == 0) return false;
    return m_store->SetLobbyMemberData(m_currentLobbyID, name, std::to_string(value));
}

void SteamLobbyManager::Update(float gameSeconds, float realSeconds)
{
    // Callbacks run before the countdowns. If the second player's arrival is handled in the same
    // step in which the timeout would end, OnLobbyChatUpdate has already removed it and
    // TimeoutCheck is not called.
    if (m_store) m_store->RunCallbacks();
    if (m_timeoutRoutine) {
        // The timeout counts game time and the widening below counts real time, so the two drift
        // apart whenever the game's clock does not match the real one. With 0.5 left, a step of
        // 0.5 reaches 0 and fires at once.
        m_timeoutRoutine->left -= gameSeconds;
        if (m_timeoutRoutine->left <= 0.0f) TimeoutCheck();
    }
    if (m_versusSearchExpansionRoutine) {
        m_versusSearchExpansionRoutine->left -= realSeconds;
        if (m_versusSearchExpansionRoutine->left <= 0.0f) AdvanceWidening();
    }
}

} // namespace korvun::game
