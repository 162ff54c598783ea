/*
 * Runs a quick match as a loop of store searches: SendSearch turns the held record and filters
 * into one request, and OnFindLobbies takes the answer, joining the first lobby that ICanJoinLobby
 * accepts or hosting a public one when none fits. For a versus record the answer also starts the
 * widening, whose timed steps loosen distance and rank bounds and search again. The steps and the
 * answers share m_lobbyMetaData, so a bound changed there governs both the published lobby data
 * and the next choice of lobby.
 */
#include "foundation/core/Log.h"
#include "game/matchrecords/lobby/SteamLobbyManager.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "platform/LobbyClient.h"

#include <cstdlib>
#include <stdexcept>

// The quick match's search and the versus widening of the lobby manager.

namespace korvun::game {

using korvun::engine::Log;
using State = SteamNetworkManager::NetworkState;
using Comparison = platform::lobbywire::Comparison;
namespace wire = platform::lobbywire;

namespace {
/// The lobby data's own numbering of the two distances a search uses.
int32_t LobbyDataDistance(wire::Distance distance)
{
    // The order matters beyond the numbering: ICanJoinLobby compares these values with >=, so the
    // wider distance must stay the larger number.
    return distance == wire::Distance::Worldwide ? 1 : 0;
}

bool IsVersus(const SteamLobbyData& record)
{
    return record.gameMode == SteamLobbyData::NetworkGameMode::versus;
}
} // namespace

void SteamLobbyManager::FindGame(std::unique_ptr<SteamLobbyData> record, std::vector<SteamLobbyFilter> filters)
{
    // Set before the request goes out, because OnFindLobbies drops the answer to a search that is
    // not versus unless this state is still in force.
    SetState(static_cast<int32_t>(State::SearchingForLobby));
    FindLobbies(std::move(record), std::move(filters));
}

void SteamLobbyManager::RebindLobbySearchCallback()
{
    // The lambda holds this manager's address, and the assignment replaces whatever handler stood
    // there before.
    m_store->onLobbyList = [this](uint32_t count) { OnFindLobbies(count); };
    m_searchCallbackBound = true;
}

void SteamLobbyManager::FindLobbies(std::unique_ptr<SteamLobbyData> record, std::vector<SteamLobbyFilter> filters)
{
    if (!record || m_store == nullptr) return;
    m_lobbyMetaData = std::move(record);
    m_searchFilters = std::move(filters);
    SendSearch();
}

void SteamLobbyManager::SendSearch()
{
    // Filters gather on the store until RequestLobbyList sends them, so that call has to come
    // last.
    if (!m_lobbyMetaData || m_store == nullptr) return;
    RebindLobbySearchCallback();
    m_store->AddRequestLobbyListFilterSlotsAvailable(1);
    m_store->AddRequestLobbyListStringFilter(
        std::string(SteamLobbyData::GAME_VERSION_KEY), std::to_string(lobbyVersionFilter), Comparison::Equal);
    for (const SteamLobbyFilter& filter : m_searchFilters) {
        // A value that is no integer comes back empty; the numeric branches then log it and leave
        // that one filter out, while the search still goes ahead. An Equal filter is compared as
        // text and needs no number.
        const std::optional<int32_t> number = SteamLobbyData::ParseInteger(filter.value);
        // The rank key is handled first, so its comparisonType is ignored and the search asks for
        // values near the number.
        if (filter.key == SteamLobbyData::VERSUS_RANK) {
            if (number)
                m_store->AddRequestLobbyListNearValueFilter(filter.key, *number);
            else
                Log::Error("Lobby filter {0} needs an integer, not {1}", filter.key, filter.value);
        } else if (filter.comparisonType != Comparison::Equal) {
            if (number)
                m_store->AddRequestLobbyListNumericalFilter(filter.key, *number, filter.comparisonType);
            else
                Log::Error("Lobby filter {0} needs an integer, not {1}", filter.key, filter.value);
        } else {
            m_store->AddRequestLobbyListStringFilter(filter.key, filter.value, filter.comparisonType);
        }
    }
    if (IsVersus(*m_lobbyMetaData)) {
        // A widening step's Worldwide takes effect on the search that follows it; otherwise the search stays Far.
        const wire::Distance distance = m_nextSearchDistance.value_or(wire::Distance::Far);
        // Used up by this one search: the next falls back to Far unless a widening step chooses
        // again.
        m_nextSearchDistance.reset();
        m_store->AddRequestLobbyListDistanceFilter(distance);
        m_lobbyMetaData->distanceFilter = LobbyDataDistance(distance);
    }
    m_store->RequestLobbyList();
}

bool SteamLobbyManager::ICanJoinLobby(uint64_t lobby)
{
    // A player who hosts while searching can get their own lobby back in the list.
    if (lobby == m_currentLobbyID) return false;
    if (!m_lobbyMetaData || !IsVersus(*m_lobbyMetaData)) return true;
    const std::string rank = m_store->GetLobbyData(lobby, std::string(SteamLobbyData::VERSUS_RANK));
    const std::string distance = m_store->GetLobbyData(lobby, std::string(SteamLobbyData::DISTANCE_FILTER));
    if (rank.empty()) {
        Log::Error("Found a lobby with empty rank: {0}", lobby);
        return false;
    }
    const std::optional<int32_t> theirRank = SteamLobbyData::ParseInteger(rank);
    if (!theirRank) {
        Log::Error("Failed to parse their rank: {0}", rank);
        return false;
    }
    const std::optional<int32_t> theirDistance = SteamLobbyData::ParseInteger(distance);
    if (!theirDistance) {
        Log::Error("Failed to parse their distance: {0}", distance);
        return false;
    }
    // The rank bounds are inclusive and are tested here, not in the request. A Far search (0)
    // accepts lobbies marked 0 or 1, a Worldwide search (1) only those marked 1, so a distant
    // match needs both sides to have widened.
    return *theirDistance >= m_lobbyMetaData->distanceFilter && m_lobbyMetaData->minVersusRank <= *theirRank
        && *theirRank <= m_lobbyMetaData->maxVersusRank;
}

void SteamLobbyManager::OnFindLobbies(uint32_t count)
{
    if (!m_lobbyMetaData) {
        Log::Exception(std::runtime_error("Null lobby data detected"),
            "Found null lobby data on callback to OnFindLobbies. Closing and exiting.");
        CloseLobby();
        return;
    }
    // Read now, since hosting below moves the record out of m_lobbyMetaData.
    const bool versus = IsVersus(*m_lobbyMetaData);
    if (!versus && !(m_networkManager && m_networkManager->networkState() == State::SearchingForLobby)) return;
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t lobby = m_store->GetLobbyByIndex(static_cast<int32_t>(i));
        if (!ICanJoinLobby(lobby)) continue;
        // A lone member is a host still waiting; any other count is logged and passed over.
        if (m_store->GetNumLobbyMembers(lobby) == 1) {
            JoinLobby(lobby, false);
            return;
        }
        Log::Warning(
            "Lobby {0} was returned with member count that is not 1. This should not happen. Checking next lobby",
            lobby);
    }
    // A versus host keeps searching while its lobby is open, so later empty answers arrive with a
    // lobby id set and must not host a second time.
    if (!isHosting() && m_currentLobbyID == 0 && StoreInitialized()) {
        m_lobbyType = LobbyType::Public;
        HostLobby(std::move(m_lobbyMetaData));
        if (allowTimeout) m_timeoutRoutine = WaitRoutine { findGameTimeout };
    }
    // An answer during a running widening leaves it alone. Bounds of 0 to 9999999 cannot grow
    // further, so no new one starts for them.
    if (versus && !m_versusSearchExpansionRoutine && m_lobbyMetaData) {
        const bool open
            = m_lobbyMetaData->maxVersusRank == ANYONE_UPPER_RANK_BOUNDARY && m_lobbyMetaData->minVersusRank == 0;
        if (!open) StartWidening();
    }
}

void SteamLobbyManager::TimeoutCheck()
{
    m_timeoutRoutine.reset();
    // The store's own member count decides. The event goes out last, after the lobby is closed and
    // the state written.
    if (storeMemberCount() < 2) {
        CloseLobby();
        SetState(static_cast<int32_t>(State::WaitingForPlayersTimeout));
        onLobbyTimeOut.Raise();
    } else {
        SetState(static_cast<int32_t>(State::InLobby));
        onLobbyUIUpdate.Raise();
    }
}

void SteamLobbyManager::UpdateLobbyDistanceFilterDuringExpansion(Distance filter)
{
    // Kept apart from the record because SendSearch writes the record's distance anew; without
    // this the search would return to Far.
    m_nextSearchDistance = filter;
    if (!m_lobbyMetaData) return;
    m_lobbyMetaData->distanceFilter = LobbyDataDistance(filter);
    SendUpdatedLobbyMetadata();
}

void SteamLobbyManager::StartWidening()
{
    Widening widening;
    widening.topRank = m_lobbyMetaData->versusRank >= TOP_RANK_WIDENING_FROM;
    // Step 1 of the ordinary widening reckons from these starting bounds. A rank of 3000 or more
    // takes the slower path, with 15 seconds between steps instead of 10.
    widening.cachedMinRank = m_lobbyMetaData->minVersusRank;
    widening.cachedMaxRank = m_lobbyMetaData->maxVersusRank;
    widening.left
        = widening.topRank ? VERSUS_LOBBY_EXPANSION_TIMEOUT_UMB_SECONDS : VERSUS_LOBBY_EXPANSION_TIMEOUT_SECONDS;
    m_versusSearchExpansionRoutine = widening;
}

void SteamLobbyManager::AdvanceWidening()
{
    // Refers into the optional, so w must not be touched after a reset below; step is copied out
    // for that reason.
    Widening& w = *m_versusSearchExpansionRoutine;
    SteamLobbyData& record = *m_lobbyMetaData;
    const float wait = w.topRank ? VERSUS_LOBBY_EXPANSION_TIMEOUT_UMB_SECONDS : VERSUS_LOBBY_EXPANSION_TIMEOUT_SECONDS;
    const int32_t step = w.step++;
    w.left = wait;
    auto searchAgain = [this] { SendSearch(); };
    if (!w.topRank) {
        if (step == 0) {
            UpdateLobbyDistanceFilterDuringExpansion(Distance::Worldwide);
            searchAgain();
        } else if (step == 1) {
            UpdateLobbyDistanceFilterDuringExpansion(Distance::Far);
            // With rank 1500 and a cached minimum of 900 the gap is 600, so the bounds open fully;
            // with a minimum of 1000 it is 500, and each bound moves outward by the variance.
            if (std::abs(w.cachedMinRank - record.versusRank) >= ANYONE_RANK_BOUNDARY_DIFFERENCE_LIMIT) {
                record.minVersusRank = 0;
                record.maxVersusRank = ANYONE_UPPER_RANK_BOUNDARY;
            } else {
                record.minVersusRank = w.cachedMinRank - SteamLobbyData::RANK_SEARCH_EXPANSION_VARIANCE;
                record.maxVersusRank = w.cachedMaxRank + SteamLobbyData::RANK_SEARCH_EXPANSION_VARIANCE;
            }
            SendUpdatedLobbyMetadata();
            const bool open = record.minVersusRank == 0 && record.maxVersusRank == ANYONE_UPPER_RANK_BOUNDARY;
            // With the routine gone, OnFindLobbies may start a new one that caches the widened
            // bounds, so the range grows round by round. Once open, the routine stays for its last
            // step, Worldwide.
            if (!open) m_versusSearchExpansionRoutine.reset(); // the answer starts the next, wider one
            searchAgain();
        } else {
            UpdateLobbyDistanceFilterDuringExpansion(Distance::Worldwide);
            m_versusSearchExpansionRoutine.reset();
            searchAgain();
        }
        return;
    }
    // Distance and minimum rank take turns: Worldwide, then Far with a lower minimum, twice over,
    // then Worldwide with the minimum at 0. The maximum is left as it was.
    switch (step) {
    case 0:
    case 2:
        UpdateLobbyDistanceFilterDuringExpansion(Distance::Worldwide);
        searchAgain();
        return;
    case 1:
        UpdateLobbyDistanceFilterDuringExpansion(Distance::Far);
        record.minVersusRank = 1800; // the first rank of the tier of difficulty 2, tier 0
        SendUpdatedLobbyMetadata();
        searchAgain();
        return;
    case 3:
        record.minVersusRank = 0;
        SendUpdatedLobbyMetadata();
        UpdateLobbyDistanceFilterDuringExpansion(Distance::Far);
        searchAgain();
        return;
    default:
        UpdateLobbyDistanceFilterDuringExpansion(Distance::Worldwide);
        m_versusSearchExpansionRoutine.reset();
        searchAgain();
        return;
    }
}

} // namespace korvun::game
