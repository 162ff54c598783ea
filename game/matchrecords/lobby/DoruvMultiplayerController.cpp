#include "game/matchrecords/lobby/DoruvMultiplayerController.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/settings/TrackedStats.h"
#include "game/app/shell/Analytics.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/shell/VersusDifficultyTier.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/matchrecords/lobby/Animal.h"
#include "game/matchrecords/lobby/SteamLobbyData.h"
#include "game/matchrecords/lobby/SteamLobbyManager.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/matchrecords/lobby/VersusManager.h"

#include "eng/res/Resources.h"
#include "foundation/core/Format.h"
#include "foundation/core/Log.h"
#include "foundation/core/OffsetSeed.h"
#include "foundation/core/Rand.h"
#include "foundation/core/RandomExtensions.h"
#include "foundation/data/Locale.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>
#include <utility>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using Target = KorvunPacket::Target;

namespace {

const std::string kVersusRankStat(TrackedStats::VERSUS_RANK);

/// A co-op candidate outside a campaign: the map drawn from the seed and taken out of the list. Outside a
/// campaign the pair's level is 1, which gives no start-up perks, insurgent zones or caves.
std::shared_ptr<LaunchData> CoopCandidate(int32_t seed, int32_t difficulty, std::vector<const Launcher*>& maps)
{
    MultiplayerMetadata metadata;
    metadata.map_seed = seed;
    auto launch = std::make_shared<LaunchData>(Launcher::FloodPlains(), nullptr, metadata);
    launch->difficulty = difficulty;
    korvun::engine::Rand mapRand(seed);
    if (!maps.empty()) {
        const auto index = static_cast<size_t>(mapRand.RandomInt(0, static_cast<int32_t>(maps.size())));
        launch->meta = maps[index];
        maps.erase(maps.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return launch;
}

std::string PlainName(const std::string& left, const std::string& right)
{
    return left + " " + right;
}

} // namespace

void DoruvMultiplayerController::PlayerDetails::Reset()
{
    animalIndex = -1;
    mapIndex = -1;
    governorIndex = -1;
    difficulty = Difficulty::Normal;
    isReady = false;
    operationName.clear();
    staff = korvun::engine::DynBitSet();
    tierBundle = -1;
    versusRank = -1;
}

korvun::game::PlayerDetails DoruvMultiplayerController::PlayerDetails::ForLaunch() const
{
    korvun::game::PlayerDetails details;
    details.operationName = operationName;
    details.versusRank = versusRank;
    details.tierBundle = tierBundle;
    details.animalIndex = animalIndex;
    details.governor = GovernorAt(governorIndex);
    return details;
}

DoruvMultiplayerController::DoruvMultiplayerController(
    Menu& menu, SteamLobbyManager& lobby, SteamNetworkManager& network, GameSettings& settings)
    : m_menu(menu)
    , m_lobby(lobby)
    , m_network(network)
    , m_settings(settings)
    , m_unseeded(std::random_device {}())
{
    using Fn0 = std::function<void()>;
    m_members
        .Method<int32_t>("RecieveOpponentAnimalIcon",
            std::function<void(int32_t)>([this](int32_t index) { RecieveOpponentAnimalIcon(index); }))
        .Method<int32_t, int32_t, int32_t>("RecieveOpponentDifficulty",
            std::function<void(int32_t, int32_t, int32_t)>([this](int32_t difficulty, int32_t tier, int32_t rank) {
                RecieveOpponentDifficulty(difficulty, tier, rank);
            }))
        .Method<std::string>("ValidateInitiativeSheetHash",
            std::function<void(std::string)>([this](std::string hash) { ValidateInitiativeSheetHash(hash); }))
        .Method<bool, std::string>("RecieveOpponentName",
            std::function<void(bool, std::string)>(
                [this](bool left, std::string part) { RecieveOpponentName(left, part); }))
        .Method<std::string>("RecieveOpponentNameVersus",
            std::function<void(std::string)>([this](std::string name) { RecieveOpponentNameVersus(name); }))
        .Method<std::string>("RecieveOpponentStaff",
            std::function<void(std::string)>([this](std::string bits) { RecieveOpponentStaff(bits); }))
        .Method<uint64_t, int32_t>("RequestMap",
            std::function<void(uint64_t, int32_t)>([this](uint64_t who, int32_t map) { RequestMap(who, map); }))
        .Method<uint64_t, int32_t>("RequestGovernor",
            std::function<void(uint64_t, int32_t)>(
                [this](uint64_t who, int32_t governor) { RequestGovernor(who, governor); }))
        .Method<int32_t, int32_t>("MapSelectionsUpdated",
            std::function<void(int32_t, int32_t)>([this](int32_t h, int32_t g) { MapSelectionsUpdated(h, g); }))
        .Method<int32_t, int32_t>("GovernorSelectionsUpdated",
            std::function<void(int32_t, int32_t)>([this](int32_t h, int32_t g) { GovernorSelectionsUpdated(h, g); }))
        .Method<bool>("OpponentReadyStateChange",
            std::function<void(bool)>([this](bool ready) { OpponentReadyStateChange(ready); }))
        .Method<>("BeginGameStartCountdown", Fn0([this] { BeginGameStartCountdown(); }))
        .Method<>("StopGameStartCountdown", Fn0([this] { StopGameStartCountdown(); }))
        .Method<>("StartGame", Fn0([this] { StartGame(); }));

    const int32_t onUpdate = m_lobby.onLobbyUIUpdate.Add([this] { PrepareGame(); });
    const int32_t onArrival = persistentLobby.onPersistentArrival.Add([this] { PrepareGame(); });
    const int32_t onCreated = m_lobby.onLobbyCreated.Add([this] { OnLobbyCreated(); });
    const int32_t onClosed = m_lobby.onLobbyClosed.Add([this] { ClearStoredData(); });
    const int32_t onTimeout = m_lobby.onLobbyTimeOut.Add([this] { HandleLobbyTimeout(); });
    m_unsubscribe = {
        [this, onUpdate] { m_lobby.onLobbyUIUpdate.Remove(onUpdate); },
        [this, onArrival] { persistentLobby.onPersistentArrival.Remove(onArrival); },
        [this, onCreated] { m_lobby.onLobbyCreated.Remove(onCreated); },
        [this, onClosed] { m_lobby.onLobbyClosed.Remove(onClosed); },
        [this, onTimeout] { m_lobby.onLobbyTimeOut.Remove(onTimeout); },
    };
    m_network.AddReceiver(*this);
}

DoruvMultiplayerController::~DoruvMultiplayerController()
{
    m_network.RemoveReceiver(*this);
    animalChange.Clear();
    onMapSelectionChange.Clear();
    onGovernorSelectionChange.Clear();
    for (const auto& undo : m_unsubscribe)
        undo();
}

void DoruvMultiplayerController::DrawVersusNameWords()
{
    const auto& left = m_menu.leftWords();
    const auto& right = m_menu.rightWords();
    if (left.empty() || right.empty()) return;
    m_settings.versusOpNameLeft = korvun::engine::RandomExtensions::Random(left);
    m_settings.versusOpNameRight = korvun::engine::RandomExtensions::Random(right);
    m_menu.SaveSettings();
}

void DoruvMultiplayerController::Start()
{
    if (m_settings.versusOpNameLeft.empty()) DrawVersusNameWords();
}

std::vector<const Partner*> DoruvMultiplayerController::OfferedGovernors()
{
    std::vector<const Partner*> offered;
    for (const Partner* governor : Partner::All())
        if (governor != &Partner::Billionaire()) offered.push_back(governor);
    return offered;
}

const Partner* DoruvMultiplayerController::GovernorAt(int32_t index)
{
    const auto governors = OfferedGovernors();
    if (index < 0 || index >= static_cast<int32_t>(governors.size())) return nullptr;
    return governors[static_cast<size_t>(index)];
}

std::vector<const Launcher*> DoruvMultiplayerController::AvailableMaps()
{
    std::vector<const Launcher*> maps;
    for (const Launcher* map : Launcher::All())
        if (map != &Launcher::BlackGold() && map != &Launcher::Eruption()) maps.push_back(map);
    return maps;
}

bool DoruvMultiplayerController::IsCoopLaunch() const
{
    const auto& launch = m_menu.launcher();
    return launch && launch->multiplayerMetadata && launch->multiplayerMetadata->isCoop();
}

bool DoruvMultiplayerController::IsLocalHost() const
{
    return m_lobby.isHosting();
}

std::string DoruvMultiplayerController::CoopOperationName() const
{
    return PlainName(operationLeftName, operationRightName);
}

int32_t DoruvMultiplayerController::RandomIndex(int32_t count)
{
    if (count <= 0) return 0;
    return std::uniform_int_distribution<int32_t>(0, count - 1)(m_unseeded);
}

void DoruvMultiplayerController::Send(const std::string& method, PacketValues parameters, bool toAll)
{
    m_network.SendImmediateMethod(toAll ? Target::AllPlayers : Target::Player, method, std::move(parameters));
}

bool DoruvMultiplayerController::AcceptIndex(const char* what, int32_t index, int32_t count) const
{
    if (index >= 0 && index < count) return true;
    Log::Error("The other player sent {0} {1}, which is outside 0 to {2}; it is ignored", what, index, count - 1);
    return false;
}

// ---- Host lobby set-up, preparation and the initial data ----

void DoruvMultiplayerController::OnLobbyCreated()
{
    opponentStatSyncAttempts = 0;
    if (!m_lobby.isHosting()) return;
    localPlayerDetails.Reset();
    opponentPlayerDetails.Reset();
    const auto& launch = m_menu.launcher();
    if (launch && launch->multiplayerMetadata && launch->multiplayerMetadata->isVersus()) {
        ApplyVersusDifficulty();
        if (m_settings.versusOpNameLeft.empty()) DrawVersusNameWords();
        localPlayerDetails.operationName
            = Locale::Text("{0} {1}", m_settings.versusOpNameLeft, m_settings.versusOpNameRight);
        localPlayerDetails.mapIndex = 0;
        localPlayerDetails.governorIndex = 0;
    } else {
        localPlayerDetails.mapIndex = RandomIndex(kCandidateMaps);
        localPlayerDetails.governorIndex = RandomIndex(static_cast<int32_t>(OfferedGovernors().size()));
    }
    onMapSelectionChange.Raise();
    onGovernorSelectionChange.Raise();
    onOperationNameChange.Raise();
    initialDataSent = false;
}

void DoruvMultiplayerController::PrepareGame()
{
    RefreshStats();
    // A persistent lobby's wait holds the data back: the finished match is booked in the campaign first.
    if (!persistentLobby.isPeristentWaiting()) SendInitialData();
}

void DoruvMultiplayerController::SendInitialData()
{
    RefreshStats();
    if (initialDataSent || m_network.connectedPlayers().size() != 2) return;
    const auto& launch = m_menu.launcher();
    if (!launch || !launch->multiplayerMetadata) return;
    // The co-op difficulty too: the host's lobby set-up reset it after the set-up screen had read the setting.
    ApplyStoredDifficulty();
    opponentStatSyncAttempts = 0;
    initialCommunicationTimer = INITIAL_COMMUNICATION_SECONDS;
    opponentRankRequestTimer = INITIAL_COMMUNICATION_SECONDS;
    statsUpdateTimer = OPPONENT_STATS_REQUEST_TIMEOUT;
    initialFollowUpSent = false;
    if (m_lobby.isHosting() && launch->multiplayerMetadata->isCoop()) {
        const auto governors = static_cast<int32_t>(OfferedGovernors().size());
        do {
            opponentPlayerDetails.mapIndex = RandomIndex(kCandidateMaps);
        } while (opponentPlayerDetails.mapIndex == localPlayerDetails.mapIndex);
        do {
            opponentPlayerDetails.governorIndex = RandomIndex(governors);
        } while (opponentPlayerDetails.governorIndex == localPlayerDetails.governorIndex);
    } else if (m_lobby.isHosting()) {
        opponentPlayerDetails.mapIndex = 0;
        opponentPlayerDetails.governorIndex = 0;
    }
    SendInitialMessages();
    initialDataSent = true;
}

void DoruvMultiplayerController::SendInitialMessages()
{
    SendOpponentMyAnimal();
    SendOpponentMyDifficulty();
    Send("ValidateInitiativeSheetHash", { GetLocalInitiativeSheetHash() });
    versusManager.RequestOpponentRank();
    if (IsCoopLaunch()) {
        const bool hosting = m_lobby.isHosting();
        SendOpponentMyOpName(hosting, hosting ? m_settings.multiplayerNameLeft : m_settings.multiplayerNameRight);
    } else {
        localPlayerDetails.operationName = PlainName(m_settings.versusOpNameLeft, m_settings.versusOpNameRight);
        SendOpponentMyOpName(localPlayerDetails.operationName);
    }
    SendOpponentMyStaff();
    if (m_lobby.isHosting()) SendSelections();
    // The pair's campaign is looked up with the rest, and the host's copy sent along with it.
    if (campaignManager && IsCoopLaunch()) campaignManager->LoadCampaignIfAvailable();
}

void DoruvMultiplayerController::SendSelections()
{
    Send("MapSelectionsUpdated", { localPlayerDetails.mapIndex, opponentPlayerDetails.mapIndex });
    Send("GovernorSelectionsUpdated", { localPlayerDetails.governorIndex, opponentPlayerDetails.governorIndex });
    Send("OpponentReadyStateChange", { localPlayerDetails.isReady });
}

void DoruvMultiplayerController::Update(float realSeconds)
{
    // A lobby entered or restored since, or a statistic changed since, is published at once; an unchanged one is
    // not sent again.
    PublishOwnStats();
    auto expired = [realSeconds](std::optional<float>& timer) {
        if (!timer) return false;
        *timer -= realSeconds;
        return *timer <= 0.0f;
    };
    // A message sent before the other game took this game's session is lost there: the initial data goes once
    // more after the first wait, and again at every wait while nothing of the other player has arrived.
    if (expired(initialCommunicationTimer)) {
        const bool heard = receivedData && (m_lobby.isHosting() || (receivedMap && receivedGov));
        if (initialDataSent && m_network.connectedPlayers().size() == 2 && (!initialFollowUpSent || !heard)) {
            initialFollowUpSent = true;
            SendInitialMessages();
            initialCommunicationTimer = INITIAL_COMMUNICATION_SECONDS;
        } else {
            initialCommunicationTimer.reset();
        }
    }
    persistentLobby.Update(realSeconds);
    if (campaignManager) campaignManager->Update(realSeconds);
    if (expired(opponentRankRequestTimer)) opponentRankRequestTimer.reset();
    if (expired(statsUpdateTimer)) {
        statsUpdateTimer.reset();
        ++opponentStatSyncAttempts;
        RefreshStats();
    }
}

// ---- Statistics ----

void DoruvMultiplayerController::RefreshStats()
{
    PublishOwnStats();
    const auto other = m_network.GetOtherPlayer();
    if (!other) return;
    // The store's stand-in delivers a member's statistics with the member: known or not yet.
    OnUserStatsReceived(m_lobby.GetUserStat(other->steamID, kVersusRankStat).has_value());
}

void DoruvMultiplayerController::PublishOwnStats()
{
    // Each member shows the other its own statistics as it holds them now, after the matches since its login too.
    const std::pair<std::string_view, int32_t> own[] = {
        { TrackedStats::VERSUS_RANK, m_settings.versus_rank },
        { TrackedStats::VERSUS_WIN_COUNT, m_settings.versus_win_count },
        { TrackedStats::VERSUS_BEST_RANK, m_settings.versus_best_rank },
        { TrackedStats::COOP_RANK, m_settings.coop_rank },
        { TrackedStats::COOP_LEVEL, m_settings.coop_level },
    };
    for (const auto& [name, value] : own)
        m_lobby.PublishUserStat(std::string(name), value);
}

DoruvMultiplayerController::OpponentVersusRecord DoruvMultiplayerController::ReadOpponentVersusRecord() const
{
    const auto other = m_network.GetOtherPlayer();
    const auto read = [&](std::string_view stat) {
        const std::optional<int32_t> value
            = other ? m_lobby.GetUserStat(other->steamID, std::string(stat)) : std::nullopt;
        return std::clamp(value.value_or(0), 0, VersusManager::kMaxReceivedStat);
    };
    return { read(TrackedStats::VERSUS_WIN_COUNT), read(TrackedStats::VERSUS_BEST_RANK) };
}

void DoruvMultiplayerController::OnUserStatsReceived(bool ok)
{
    if (ok) {
        if (statsUpdateTimer) {
            statsUpdateTimer.reset();
            onRankingChange.Raise();
        }
        return;
    }
    if (opponentStatSyncAttempts < MAX_OPPONENT_STAT_SYNC_ATTEMPTS) {
        if (statsUpdateTimer) statsUpdateTimer = OPPONENT_STATS_REQUEST_TIMEOUT;
        return;
    }
    Log::Error("Opponent stats not received after {0} attempts - in-game data is likely to be incorrect",
        MAX_OPPONENT_STAT_SYNC_ATTEMPTS);
    Log::Exception(std::runtime_error("Stat sync retry failed"),
        "Failed to get opponent stats. Final callback result was {0}", "Fail");
    statsUpdateTimer.reset();
}

// ---- Sending this side's choices ----

void DoruvMultiplayerController::ReadyUp()
{
    localPlayerDetails.isReady = true;
    Send("OpponentReadyStateChange", { true });
    onReadyStateChange.Raise();
}

void DoruvMultiplayerController::UnreadyUp()
{
    localPlayerDetails.isReady = false;
    Send("OpponentReadyStateChange", { false });
    onReadyStateChange.Raise();
}

void DoruvMultiplayerController::ApplyStoredDifficulty()
{
    if (IsCoopLaunch()) {
        localPlayerDetails.difficulty = m_settings.multiplayerDifficulty;
    } else {
        ApplyVersusDifficulty();
    }
}

void DoruvMultiplayerController::ApplyVersusDifficulty()
{
    // Friends choose their tier; a ranked lobby plays the tier the player's rank has earned.
    if (m_lobby.isFriendsOnly()) {
        localPlayerDetails.difficulty = m_settings.versusDifficulty;
        localPlayerDetails.tier = m_settings.versusRankedTier;
        return;
    }
    const VersusManager::TierBundle earned = versusManager.GetLocalTier();
    localPlayerDetails.difficulty = earned.difficulty;
    localPlayerDetails.tier = earned.tier;
}

void DoruvMultiplayerController::FillMissingNameWords()
{
    if (m_settings.multiplayerNameLeft.empty() && !m_menu.leftWords().empty())
        m_settings.multiplayerNameLeft = korvun::engine::RandomExtensions::Random(m_menu.leftWords());
    if (m_settings.multiplayerNameRight.empty() && !m_menu.rightWords().empty())
        m_settings.multiplayerNameRight = korvun::engine::RandomExtensions::Random(m_menu.rightWords());
}

void DoruvMultiplayerController::LockInDifficulty(int32_t difficulty, int32_t tier)
{
    localPlayerDetails.difficulty = std::clamp(difficulty, 0, static_cast<int32_t>(Difficulty::MegaBrutal));
    localPlayerDetails.tier = std::clamp(tier, 0, 5);
    if (IsCoopLaunch()) {
        m_settings.multiplayerDifficulty = localPlayerDetails.difficulty;
    } else {
        m_settings.versusDifficulty = localPlayerDetails.difficulty;
        m_settings.versusRankedTier = localPlayerDetails.tier;
    }
    m_menu.SaveSettings();
    SendOpponentMyDifficulty();
    difficultyChange.Raise();
    onRankingChange.Raise();
}

bool DoruvMultiplayerController::IsFullyLoaded() const
{
    if (m_lobby.isHosting()) return receivedData;
    return receivedData && receivedGov && receivedMap;
}

void DoruvMultiplayerController::SendOpponentMyAnimal()
{
    localPlayerDetails.animalIndex = m_settings.multiplayerAnimal;
    Send("RecieveOpponentAnimalIcon", { m_settings.multiplayerAnimal });
}

std::optional<int32_t> DoruvMultiplayerController::AnimalOutOfClash(int32_t animal) const
{
    const int32_t taken = opponentPlayerDetails.animalIndex;
    if (taken < 0 || animal != taken || m_lobby.isHosting()) return std::nullopt;
    return Animal::PreviousIdent(animal, taken);
}

void DoruvMultiplayerController::SendOpponentMyDifficulty()
{
    const std::optional<int32_t> rank = versusManager.ReadLocalRank();
    Send("RecieveOpponentDifficulty", { localPlayerDetails.difficulty, localPlayerDetails.tier, rank.value_or(0) });
}

void DoruvMultiplayerController::SendOpponentMyOpName(bool leftName, const std::optional<std::string>& part)
{
    (leftName ? operationLeftName : operationRightName) = part.value_or(std::string());
    Send("RecieveOpponentName", { leftName, part.value_or(std::string()) });
}

void DoruvMultiplayerController::SendOpponentMyOpName(const std::string& fullName)
{
    Send("RecieveOpponentNameVersus", { fullName });
}

void DoruvMultiplayerController::SendOpponentMyStaff()
{
    localPlayerDetails.staff = m_settings.multiplayerStaff;
    Send("RecieveOpponentStaff", { m_settings.multiplayerStaff.StringForSerialization() });
}

void DoruvMultiplayerController::RequestMap(int32_t mapIndex)
{
    m_network.SendImmediateMethod(Target::Host, "RequestMap", { m_lobby.localUserID(), mapIndex });
}

void DoruvMultiplayerController::RequestGovernor(int32_t governorIndex)
{
    m_network.SendImmediateMethod(Target::Host, "RequestGovernor", { m_lobby.localUserID(), governorIndex });
}

void DoruvMultiplayerController::SendStartGame()
{
    if (m_lobby.isHosting()) Send("StartGame", {}, true);
}

std::string DoruvMultiplayerController::GetLocalInitiativeSheetHash()
{
    const std::optional<std::string> sheet = eng::Resources::TryLoadText(kInitiativeSheet);
    if (!sheet) Log::Warning("The initiatives sheet '{0}' is missing; its hash is that of no bytes", kInitiativeSheet);
    const std::string bytes = sheet.value_or(std::string());
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest {};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr) != 1) {
        Log::Error("MD5 is not available; the initiatives sheet cannot be compared");
        return {};
    }
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        std::array<char, 3> pair {};
        std::snprintf(pair.data(), pair.size(), "%02X", digest[i]);
        hex += pair.data();
    }
    return hex;
}

// ---- Receiving the other's choices ----

void DoruvMultiplayerController::RecieveOpponentAnimalIcon(int32_t index)
{
    receivedData = true;
    if (!AcceptIndex("the animal", index, static_cast<int32_t>(Animal::kCount))) return;
    opponentPlayerDetails.animalIndex = index;
    opponentAnimal = Animal::All()[static_cast<size_t>(index)];
    animalChange.Raise();
}

void DoruvMultiplayerController::RecieveOpponentDifficulty(int32_t difficulty, int32_t tier, int32_t versusRank)
{
    receivedData = true;
    if (!AcceptIndex("the difficulty", difficulty, Difficulty::MegaBrutal + 1)) return;
    opponentPlayerDetails.difficulty = difficulty;
    opponentPlayerDetails.tier = std::clamp(tier, 0, 5);
    opponentPlayerDetails.versusRank = std::clamp(versusRank, 0, VersusManager::kMaxReceivedStat);
    // A ranked lobby shows the tier the other's rank earns; elsewhere the tier its player chose.
    const bool ranked = !m_lobby.IsCoopLobby() && !m_lobby.isFriendsOnly();
    const VersusManager::TierBundle shown = ranked ? versusManager.GetTier(opponentPlayerDetails.versusRank, false)
                                                   : VersusManager::GetTier(difficulty, opponentPlayerDetails.tier);
    opponentPlayerDetails.tierBundle = VersusManager::RowOf(shown.difficulty, shown.tier);
    difficultyChange.Raise();
    onRankingChange.Raise();
}

void DoruvMultiplayerController::ValidateInitiativeSheetHash(const std::string& hash)
{
    const std::string local = GetLocalInitiativeSheetHash();
    if (local == hash) return;
    m_lobby.onVersionMismatch.Raise("mismatched hash: " + local + " vs " + hash, "unused");
    if (!m_lobby.isHosting()) return;
    const auto self = m_network.GetLocalPlayer();
    const auto other = m_network.GetOtherPlayer();
    if (self && other) {
        const std::array<std::string, 4> texts { "modified_sheet", IsCoopLaunch() ? "COOP" : "VS",
            "ID: " + std::to_string(self->steamID) + " Alias: " + self->playerDisplayName + " Hash: " + local,
            "ID: " + std::to_string(other->steamID) + " Alias: " + other->playerDisplayName + " Hash: " + hash };
        Analytics::Kibana("multiplayer_cheat", texts);
    }
    m_lobby.CloseLobby();
}

void DoruvMultiplayerController::RecieveOpponentName(bool leftPart, const std::string& namePart)
{
    receivedData = true;
    (leftPart ? operationLeftName : operationRightName) = namePart;
    onOperationNameChange.Raise();
}

void DoruvMultiplayerController::RecieveOpponentNameVersus(const std::string& fullName)
{
    receivedData = true;
    opponentPlayerDetails.operationName = fullName;
    onOperationNameChange.Raise();
}

void DoruvMultiplayerController::RecieveOpponentStaff(const std::string& advisorBits)
{
    receivedData = true;
    opponentStaff = korvun::engine::DynBitSet();
    opponentStaff.MergeString(advisorBits);
    onStaffChange.Raise();
    opponentPlayerDetails.staff = opponentStaff;
}

void DoruvMultiplayerController::OnOpponentVersusRank(int32_t rank, const VersusManager::TierBundle& tier)
{
    opponentPlayerDetails.versusRank = rank;
    if (!m_lobby.isFriendsOnly()) opponentPlayerDetails.tierBundle = VersusManager::RowOf(tier.difficulty, tier.tier);
    onRankingChange.Raise();
}

void DoruvMultiplayerController::HostSettles(const Pick& pick, uint64_t requester, int32_t index, int32_t count)
{
    if (!m_lobby.isHosting() || !AcceptIndex(pick.what, index, count)) return;
    if (IsCoopLaunch() && (index == localPlayerDetails.*pick.field || index == opponentPlayerDetails.*pick.field))
        return;
    const auto& players = m_network.connectedPlayers();
    if (!players.empty() && players[0].steamID == requester) {
        localPlayerDetails.*pick.field = index;
    } else if (players.size() == 2 && players[1].steamID == requester) {
        opponentPlayerDetails.*pick.field = index;
    } else {
        Log::Error("Player with ID {0} requested to change their {1} but they are not listed as a connected player",
            std::to_string(requester), pick.what);
        return;
    }
    Send(pick.update, { localPlayerDetails.*pick.field, opponentPlayerDetails.*pick.field }, true);
}

void DoruvMultiplayerController::RequestMap(uint64_t requester, int32_t mapIndex)
{
    HostSettles({ "map", &PlayerDetails::mapIndex, "MapSelectionsUpdated" }, requester, mapIndex, kCandidateMaps);
}

void DoruvMultiplayerController::RequestGovernor(uint64_t requester, int32_t governorIndex)
{
    HostSettles({ "governor", &PlayerDetails::governorIndex, "GovernorSelectionsUpdated" }, requester, governorIndex,
        static_cast<int32_t>(OfferedGovernors().size()));
}

void DoruvMultiplayerController::MapSelectionsUpdated(int32_t hostMap, int32_t guestMap)
{
    if (!AcceptIndex("a map", hostMap, kCandidateMaps) || !AcceptIndex("a map", guestMap, kCandidateMaps)) return;
    const bool hosting = m_lobby.isHosting();
    localPlayerDetails.mapIndex = hosting ? hostMap : guestMap;
    opponentPlayerDetails.mapIndex = hosting ? guestMap : hostMap;
    receivedMap = true;
    onMapSelectionChange.Raise();
}

void DoruvMultiplayerController::GovernorSelectionsUpdated(int32_t hostGovernor, int32_t guestGovernor)
{
    const auto governors = static_cast<int32_t>(OfferedGovernors().size());
    if (!AcceptIndex("a governor", hostGovernor, governors) || !AcceptIndex("a governor", guestGovernor, governors))
        return;
    const bool hosting = m_lobby.isHosting();
    localPlayerDetails.governorIndex = hosting ? hostGovernor : guestGovernor;
    opponentPlayerDetails.governorIndex = hosting ? guestGovernor : hostGovernor;
    receivedGov = true;
    onGovernorSelectionChange.Raise();
}

void DoruvMultiplayerController::OpponentReadyStateChange(bool ready)
{
    const bool wereBothReady = BothReady();
    opponentPlayerDetails.isReady = ready;
    onReadyStateChange.Raise();
    if (localPlayerDetails.isReady) {
        if (wereBothReady != ready) Send(ready ? "BeginGameStartCountdown" : "StopGameStartCountdown", {}, true);
    } else if (wereBothReady) {
        Send("StopGameStartCountdown", {}, true);
    }
}

void DoruvMultiplayerController::BeginGameStartCountdown()
{
    onCountdownStateChange.Raise();
}

void DoruvMultiplayerController::StopGameStartCountdown()
{
    onCountdownStateChange.Raise();
}

// ---- Candidates and the start ----

std::vector<std::shared_ptr<LaunchData>> DoruvMultiplayerController::CreateLaunchData()
{
    const auto* metadata = dynamic_cast<const VeskoLobbyData*>(m_lobby.lobbyMetaData());
    const int32_t seed = metadata ? metadata->mapSeed : 0;
    std::vector<const Launcher*> maps = AvailableMaps();
    const int32_t difficulty = std::max(localPlayerDetails.difficulty, opponentPlayerDetails.difficulty);
    const bool coopLobby = m_lobby.IsCoopLobby();
    // A campaign's offer comes from its stage, lowered once for this offer.
    if (campaignManager && coopLobby) campaignManager->LowerLevelFromMapSelect();
    std::vector<std::shared_ptr<LaunchData>> candidates;
    for (int32_t i = 0; i < kCandidateMaps; ++i) {
        std::shared_ptr<LaunchData> candidate = campaignManager
            ? campaignManager->GenerateCandidate(korvun::engine::OffsetSeed(seed, i), difficulty, maps)
            : CoopCandidate(korvun::engine::OffsetSeed(seed, i), difficulty, maps);
        candidate->challenge.reset();
        candidate->multiplayerMetadata->versus = !coopLobby;
        candidates.push_back(std::move(candidate));
    }
    return candidates;
}

void DoruvMultiplayerController::StartGame()
{
    const auto candidates = CreateLaunchData();
    if (!AcceptIndex("its map", localPlayerDetails.mapIndex, kCandidateMaps)) return;
    const Partner* localGovernor = GovernorAt(localPlayerDetails.governorIndex);
    if (!localGovernor) {
        Log::Error("The game cannot start without a governor of this player");
        return;
    }
    std::shared_ptr<LaunchData> launch = candidates[static_cast<size_t>(localPlayerDetails.mapIndex)];
    launch->difficulty = localPlayerDetails.difficulty;
    launch->partner = localGovernor;
    launch->lobbyID = m_lobby.currentLobbyID();
    m_menu.HideChatWindow();
    const bool coopLobby = m_lobby.IsCoopLobby();
    const bool campaign = coopLobby && campaignManager && campaignManager->isCampaign();
    // Outside a co-op campaign the generated start-up perks are not played.
    if (!campaign) launch->RemoveAllStartupPerks();
    launch->multiplayerMetadata->isCampaign = campaign;
    launch->multiplayerMetadata->campaignStage = campaign ? std::clamp(campaignManager->winCount() + 1, 1, 9) : 0;
    if (campaignManager && coopLobby) campaignManager->IncrementPlayCount();
    if (!coopLobby) {
        if (const auto other = m_network.GetOtherPlayer())
            opponentPlayerDetails.versusRank = m_lobby.GetUserStat(other->steamID, kVersusRankStat).value_or(0);
        Log::Multiplayer("Opponent rank set to {0}", opponentPlayerDetails.versusRank);
    }
    launch->opponentData = opponentPlayerDetails.ForLaunch();
    launch->staff = m_settings.multiplayerStaff;
    const auto* metadata = dynamic_cast<const VeskoLobbyData*>(m_lobby.lobbyMetaData());
    launch->multiplayerSeed = metadata ? metadata->mapSeed : 0;
    launch->multiplayerMetadata->versus = !coopLobby;
    // Each game plays its own player's handicap: the tier locked in on the set-up screen, or a ranked match's
    // skill tier.
    if (!coopLobby)
        launch->multiplayerMetadata->difficultyTier
            = VersusDifficultyTier::CreateDifficultyTier(localPlayerDetails.difficulty, localPlayerDetails.tier);
    launch->SetupInitiatives();
    launch->muteChatOnStart = m_menu.ChatMuted();
    launch->operationName = coopLobby ? CoopOperationName() : localPlayerDetails.operationName;

    const std::string mode = coopLobby ? "COOP" : "VS";
    const Partner* otherGovernor = GovernorAt(opponentPlayerDetails.governorIndex);
    if (m_lobby.isHosting()) {
        Analytics::KibanaString("multiplayer_mode", std::array<std::string, 1> { mode });
        if (otherGovernor) {
            const bool localFirst = localPlayerDetails.governorIndex < opponentPlayerDetails.governorIndex;
            const std::array<std::string, 2> pair { localFirst ? launch->partner->ident : otherGovernor->ident,
                localFirst ? otherGovernor->ident : launch->partner->ident };
            Analytics::KibanaString(coopLobby ? "coop_governors" : "versus_governors", pair);
        }
    }
    Analytics::KibanaString("multiplayer_maps",
        std::array<std::string, 3> { coopLobby ? "COOP_Balance_1" : "VS_Balance_2", launch->meta->ident, "Picked" });
    Analytics::KibanaString("multiplayer_governors",
        std::array<std::string, 3> { coopLobby ? "COOP_Balance_1" : "VS_Balance_1", launch->partner->ident, "Picked" });

    m_menu.launcher() = launch;
    onGameStarted.Raise(launch);
    Log::Info("The two-player game {0} starts on {1}", launch->operationName, launch->meta->ident);
    m_menu.GoToLoadingScreen(launch);
}

// ---- Lobby end ----

void DoruvMultiplayerController::ClearStoredData()
{
    localPlayerDetails.Reset();
    opponentPlayerDetails.Reset();
    initialDataSent = false;
    receivedData = false;
    receivedMap = false;
    receivedGov = false;
    opponentStaff = korvun::engine::DynBitSet();
    persistentLobby.Clear();
    versusManager.Reset();
    if (campaignManager) campaignManager->Clear();
    opponentStatSyncAttempts = 0;
    initialCommunicationTimer.reset();
    opponentRankRequestTimer.reset();
    statsUpdateTimer.reset();
}

void DoruvMultiplayerController::HandleLobbyTimeout()
{
    m_menu.OnLobbyTimeout();
    ClearStoredData();
}

void DoruvMultiplayerController::PersistentLobbyUpdate(bool won, int32_t difficulty)
{
    // Only a co-operative match moves the pair's campaign; a competitive pair meets again without one.
    if (campaignManager && m_lobby.IsCoopLobby()) campaignManager->PersistentLobbyUpdate(won, difficulty);
}

} // namespace korvun::game
