/*
 * Maps versus ranks to rows of a fixed tier table and keeps the two games informed of each other's
 * rank. The local rank comes from the lobby's user stats and is sent when it is seen to change or
 * when the other game asks. A received rank is clamped, stored and passed to the controller
 * together with its tier. Reset forgets the cached tier and both ranks, so the next read is sent
 * again.
 */
#include "game/matchrecords/lobby/VersusManager.h"

#include "game/app/settings/TrackedStats.h"
#include "game/app/shell/LaunchNeighbours.h"
#include "game/matchrecords/lobby/DoruvMultiplayerController.h"
#include "game/matchrecords/lobby/SteamLobbyManager.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;

namespace {

// Equal to the lower bound of the last row, so the numbered title begins exactly where that row
// does.
constexpr int32_t kUltraRank = 3000;

const std::array<VersusManager::TierBundle, 21>& Rows()
{
    // Two rules hold for the order. Lower bounds rise, because GetTierForRank keeps the last row
    // that fits, and each row sits at difficulty * 5 + tier, because GetTier computes the index:
    // difficulty 1 with tier 0 is row 5.
    static const std::array<VersusManager::TierBundle, 21> rows { {
        { 1, 800, 0, 0, {} },
        { 1, 900, 1, 0, {} },
        { 1, 1000, 2, 0, {} },
        { 1, 1100, 3, 0, {} },
        { 2, 1200, 4, 0, {} },
        { 2, 1300, 0, 1, {} },
        { 2, 1400, 1, 1, {} },
        { 3, 1500, 2, 1, {} },
        { 3, 1600, 3, 1, {} },
        { 3, 1700, 4, 1, {} },
        { 4, 1800, 0, 2, {} },
        { 4, 1900, 1, 2, {} },
        { 4, 2000, 2, 2, {} },
        { 4, 2100, 3, 2, {} },
        { 5, 2200, 4, 2, {} },
        { 5, 2300, 0, 3, {} },
        { 5, 2400, 1, 3, {} },
        { 5, 2500, 2, 3, {} },
        { 5, 2600, 3, 3, {} },
        { 6, 2700, 4, 3, {} },
        { 6, 3000, 5, 3, {} },
    } };
    return rows;
}

const char* DifficultyName(int32_t difficulty)
{
    static constexpr std::array<const char*, 4> names { "Casual", "Normal", "Brutal", "Mega Brutal" };
    return difficulty >= 0 && difficulty < 4 ? names[static_cast<size_t>(difficulty)] : "";
}

} // namespace

std::span<const VersusManager::TierBundle> VersusManager::Table()
{
    return Rows();
}

VersusManager::TierBundle VersusManager::TierOf(const PlayerDetails& other)
{
    const auto table = Table();
    const int32_t chosen = other.tierBundle;
    // The chosen row counts only if it lies inside the table and no positive rank is known. A
    // choice of 3 with rank 1450 therefore gives the row for 1400, not row 3.
    if (chosen >= 0 && static_cast<size_t>(chosen) < table.size() && other.versusRank <= 0)
        return table[static_cast<size_t>(chosen)];
    return GetTierForRank(other.versusRank);
}

VersusManager::TierBundle VersusManager::GetTierForRank(int32_t rank)
{
    // Starting with the first row gives ranks below 800, including 0 and negative ones, the lowest
    // tier.
    TierBundle found = Rows().front();
    for (const TierBundle& row : Rows())
        if (row.lowerBound <= rank) found = row;
    // Whole hundreds above the threshold are counted, so 3000 gives 0 and 3250 gives 2.
    if (rank >= kUltraRank) found.identOverride = Locale::Text("Ultra Mega Brutal {0}", (rank - kUltraRank) / 100);
    return found;
}

const VersusManager::TierBundle& VersusManager::GetTier(int32_t difficulty, int32_t tier)
{
    // Pairs outside the table are held to its ends: difficulty 4 with tier 1 would be 21 and
    // becomes 20, the last row.
    const auto row = static_cast<size_t>(std::clamp(difficulty * 5 + tier, 0, static_cast<int32_t>(Rows().size()) - 1));
    return Rows()[row];
}

int32_t VersusManager::RowOf(int32_t difficulty, int32_t tier)
{
    const auto& rows = Rows();
    for (size_t row = 0; row < rows.size(); ++row)
        if (rows[row].difficulty == difficulty && rows[row].tier == tier) return static_cast<int32_t>(row);
    // A pair that is not in the table gives the same answer as the first row.
    return 0;
}

std::string VersusManager::TierBundle::GetIdent() const
{
    if (identOverride) return *identOverride;
    static constexpr std::array<const char*, 6> letters { "E", "D", "C", "B", "A", "ULTRA" };
    const std::string letter
        = tier >= 0 && tier < 6 ? Locale::Text(letters[static_cast<size_t>(tier)]) : Locale::Text("unknown-{0}", tier);
    return Locale::Text("{0} - {1}", Locale::Text(DifficultyName(difficulty)), letter);
}

int32_t VersusManager::TierBundle::GetTierDifference(const TierBundle& tierA, const TierBundle& tierB)
{
    // The distance in table rows: difficulty 1, tier 0 against difficulty 0, tier 3 is |-3 + 5| =
    // 2, matching rows 5 and 3.
    return std::abs((tierA.tier - tierB.tier) + 5 * (tierA.difficulty - tierB.difficulty));
}

bool VersusManager::TierBundle::IsLowestPrivateTier() const
{
    return difficulty == 0 && tier == VersusTier::E;
}

bool VersusManager::TierBundle::IsHighestPrivateTier() const
{
    return difficulty == 3 && tier == VersusTier::A;
}

VersusManager::VersusManager(DoruvMultiplayerController& controller)
    : m_controller(controller)
{
    // These names must match the strings sent below, since the other game finds the member by its
    // name.
    m_members.Method<>("ReturnOpponentRank", std::function<void()>([this] { ReturnOpponentRank(); }))
        .Method<int32_t>("ReceiveOpponentVersusRank",
            std::function<void(int32_t)>([this](int32_t newRank) { ReceiveOpponentVersusRank(newRank); }));
}

std::optional<int32_t> VersusManager::ReadLocalRank() const
{
    const SteamLobbyManager& lobby = m_controller.lobby();
    return lobby.GetUserStat(lobby.localUserID(), std::string(TrackedStats::VERSUS_RANK));
}

// Reading has a side effect: a value that differs from the last one read is sent to the other
// player. A missing stat counts as 0, and the first read after Reset sends even that.
int32_t VersusManager::rank()
{
    const int32_t read = ReadLocalRank().value_or(0);
    if (m_lastReadRank != read) {
        m_lastReadRank = read;
        m_controller.network().SendImmediateMethod(KorvunPacket::Target::Player, "ReceiveOpponentVersusRank", { read });
    }
    return read;
}

VersusManager::TierBundle VersusManager::GetTier(int32_t rank, bool cache)
{
    // The cache holds a single rank. Without the cache flag it is neither read nor changed.
    if (cache && cachedTier && cachedRank == rank) return *cachedTier;
    TierBundle tier = GetTierForRank(rank);
    if (cache) {
        cachedRank = rank;
        cachedTier = tier;
    }
    return tier;
}

void VersusManager::RequestOpponentRank()
{
    m_controller.network().SendImmediateMethod(KorvunPacket::Target::Player, "ReturnOpponentRank", {});
}

void VersusManager::Reset()
{
    cachedTier.reset();
    cachedRank = -1;
    opponentVersusRank = 0;
    m_lastReadRank.reset();
}

void VersusManager::ReturnOpponentRank()
{
    const int32_t read = ReadLocalRank().value_or(0);
    // Noted here so that the next call of rank() does not send the same value again. The answer
    // itself goes out even if nothing changed.
    m_lastReadRank = read;
    m_controller.network().SendImmediateMethod(KorvunPacket::Target::Player, "ReceiveOpponentVersusRank", { read });
}

void VersusManager::ReceiveOpponentVersusRank(int32_t newRank)
{
    // Another game's number: a rank outside what any player can hold is held to the bounds, not believed.
    if (newRank < 0 || newRank > kMaxReceivedStat)
        Log::Warning(
            "The other player sent the rank {0}, outside 0 to {1}; it is held to them", newRank, kMaxReceivedStat);
    // A received -5 is stored as 0, and the controller is told the clamped value, not the one
    // sent.
    opponentVersusRank = std::clamp(newRank, 0, kMaxReceivedStat);
    m_controller.OnOpponentVersusRank(opponentVersusRank, GetOpponentTier());
}

} // namespace korvun::game
