#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvun::engine {
class IRand;
}

namespace korvun::game {

/// The text key/value pairs a lobby carries in the store, written by its host and read by every searcher and
/// member, and the record that mirrors them.
class SteamLobbyData {
public:
    enum class NetworkGameMode : int32_t { coop = 0, versus = 1 };

    static constexpr int32_t RANK_SEARCH_EXPANSION_VARIANCE = 200;
    static constexpr std::string_view HOST_PLAYER_ID_KEY = "hostPlayerID";
    static constexpr std::string_view GAME_VERSION_KEY = "gameVersion";
    static constexpr std::string_view PLAYER_COUNT_KEY = "playerCount";
    static constexpr std::string_view LOBBY_ID_KEY = "lobbyID";
    static constexpr std::string_view IS_PRIVATE_KEY = "isPrivate";
    static constexpr std::string_view GAME_MODE_KEY = "gameMode";
    static constexpr std::string_view VERSUS_RANK = "versusRank";
    static constexpr std::string_view MIN_VERSUS_RANK = "minVersusRank";
    static constexpr std::string_view MAX_VERSUS_RANK = "maxVersusRank";
    static constexpr std::string_view DISTANCE_FILTER = "distanceFilter";

    virtual ~SteamLobbyData() = default;

    /// Sets a known key's field from its text; false for an unknown key or a text the key's rule rejects.
    virtual bool TrySetValueForKey(std::string_view key, std::string_view text);
    virtual std::vector<std::string> GetKeys() const;
    /// The keys with their texts, in key order.
    virtual std::vector<std::pair<std::string, std::string>> GetLobbyData() const;

    static std::string_view GameModeName(NetworkGameMode mode);
    static std::optional<NetworkGameMode> ParseGameMode(std::string_view text);
    /// An integer as the store's texts hold one: optional white space around an optional sign and digits.
    static std::optional<int32_t> ParseInteger(std::string_view text);
    /// "True" or "False" in any letter case, white space around.
    static std::optional<bool> ParseBool(std::string_view text);

    std::string hostPlayerID;
    int32_t gameVersion = 0;
    int32_t playerCount = 2;
    std::string lobbyID;
    bool isPrivate = false;
    NetworkGameMode gameMode = NetworkGameMode::coop;
    int32_t versusRank = 0;
    int32_t minVersusRank = 0;
    int32_t maxVersusRank = 0;
    int32_t distanceFilter = 0;
};

/// The game's lobby record: the common keys and the map seed from which the co-operative map choices come.
class VeskoLobbyData : public SteamLobbyData {
public:
    static constexpr std::string_view MAP_SEED_KEY = "mapSeed";

    /// Draws a fresh map seed.
    VeskoLobbyData();

    bool TrySetValueForKey(std::string_view key, std::string_view text) override;
    std::vector<std::string> GetKeys() const override;
    std::vector<std::pair<std::string, std::string>> GetLobbyData() const override;
    /// A new seed from the shared generator, over the whole 32-bit range.
    void CreateNewMapSeed();
    /// A new seed from that generator, over the whole 32-bit range.
    void CreateNewMapSeed(korvun::engine::IRand& rand);

    int32_t mapSeed = 0;
};

} // namespace korvun::game
