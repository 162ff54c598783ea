/*
 * Converts a lobby's fields to and from the texts the store keeps. Outgoing, GetLobbyData pairs
 * each key with its field's text; incoming, TrySetValueForKey finds the field by key and parses
 * the text under that key's own rule. The derived record extends both directions with the map seed
 * by calling the base first and adding its own key. The order of keys and texts must agree,
 * because they are paired by position.
 */
#include "game/matchrecords/lobby/SteamLobbyData.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"

#include <cctype>
#include <charconv>
#include <limits>

namespace korvun::game {

using korvun::engine::Log;

namespace {
std::string_view Trimmed(std::string_view text)
{
    // The cast matters: std::isspace is undefined for a negative char, which a byte above 127 can
    // be.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

/// A key whose text must parse: a bad text leaves the field at 0 and rejects the key, logged.
bool SetStrict(int32_t& field, std::string_view key, std::string_view text)
{
    // Strict keys report failure to the caller, so a bad text can be told from a real 0.
    if (const std::optional<int32_t> value = SteamLobbyData::ParseInteger(text)) {
        field = *value;
        return true;
    }
    field = 0;
    Log::Error("Unable to set " + std::string(key) + " from value {0}", std::string(text));
    return false;
}

/// A key whose bad text reads as 0 and still counts as set.
bool SetLenient(int32_t& field, std::string_view text)
{
    field = SteamLobbyData::ParseInteger(text).value_or(0);
    return true;
}
} // namespace

std::optional<int32_t> SteamLobbyData::ParseInteger(std::string_view text)
{
    text = Trimmed(text);
    // One sign at most: the reader below takes a minus itself, so a plus is dropped only before a digit.
    if (!text.empty() && text.front() == '+') {
        // Since std::from_chars accepts no plus, "+12" is read as "12", while "+-5" is refused
        // here instead of being read as -5.
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty() || (text.front() == '-' && text.size() == 1)) return std::nullopt;
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed and fit 32 bits: "12a" stops early and "2147483648" is out
    // of range, so both give no value.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<bool> SteamLobbyData::ParseBool(std::string_view text)
{
    text = Trimmed(text);
    if (EqualIgnoringCase(text, "true")) return true;
    if (EqualIgnoringCase(text, "false")) return false;
    return std::nullopt;
}

std::string_view SteamLobbyData::GameModeName(NetworkGameMode mode)
{
    return mode == NetworkGameMode::versus ? "versus" : "coop";
}

std::optional<SteamLobbyData::NetworkGameMode> SteamLobbyData::ParseGameMode(std::string_view text)
{
    // Unlike the booleans, mode names are matched exactly, without trimming or folding case:
    // "Versus" names no mode.
    if (text == "coop") return NetworkGameMode::coop;
    if (text == "versus") return NetworkGameMode::versus;
    return std::nullopt;
}

bool SteamLobbyData::TrySetValueForKey(std::string_view key, std::string_view text)
{
    if (key == HOST_PLAYER_ID_KEY) {
        hostPlayerID = std::string(text);
        return true;
    }
    if (key == GAME_VERSION_KEY) return SetStrict(gameVersion, key, text);
    if (key == PLAYER_COUNT_KEY) return SetStrict(playerCount, key, text);
    if (key == LOBBY_ID_KEY) {
        lobbyID = std::string(text);
        return true;
    }
    if (key == IS_PRIVATE_KEY) {
        const std::optional<bool> value = ParseBool(text);
        // A bad text makes the lobby public in this record, and the key is still reported as
        // rejected.
        isPrivate = value.value_or(false);
        if (!value) Log::Error("Unable to set isPrivate from value {0}", std::string(text));
        return value.has_value();
    }
    if (key == GAME_MODE_KEY) {
        // A mode that names no game mode is rejected like the other strict keys, and the reading goes on.
        const std::optional<NetworkGameMode> mode = ParseGameMode(text);
        if (!mode) {
            Log::Error("Unable to set gameMode from value {0}", std::string(text));
            return false;
        }
        gameMode = *mode;
        return true;
    }
    if (key == VERSUS_RANK) return SetLenient(versusRank, text);
    if (key == MIN_VERSUS_RANK) return SetLenient(minVersusRank, text);
    if (key == MAX_VERSUS_RANK) return SetLenient(maxVersusRank, text);
    if (key == DISTANCE_FILTER) return SetLenient(distanceFilter, text);
    return false;
}

std::vector<std::string> SteamLobbyData::GetKeys() const
{
    return { std::string(HOST_PLAYER_ID_KEY), std::string(GAME_VERSION_KEY), std::string(PLAYER_COUNT_KEY),
        std::string(LOBBY_ID_KEY), std::string(IS_PRIVATE_KEY), std::string(GAME_MODE_KEY), std::string(VERSUS_RANK),
        std::string(MIN_VERSUS_RANK), std::string(MAX_VERSUS_RANK), std::string(DISTANCE_FILTER) };
}

std::vector<std::pair<std::string, std::string>> SteamLobbyData::GetLobbyData() const
{
    // The qualified call bypasses the override on purpose. A virtual call on a VeskoLobbyData
    // would return eleven keys, and the loop below would read past the ten texts.
    const std::vector<std::string> keys = SteamLobbyData::GetKeys();
    // The texts stand in the order of GetKeys; a new key must be added at the same position in
    // both lists.
    const std::string texts[] = { hostPlayerID, std::to_string(gameVersion), std::to_string(playerCount), lobbyID,
        isPrivate ? "True" : "False", std::string(GameModeName(gameMode)), std::to_string(versusRank),
        std::to_string(minVersusRank), std::to_string(maxVersusRank), std::to_string(distanceFilter) };
    std::vector<std::pair<std::string, std::string>> data;
    for (size_t i = 0; i < keys.size(); ++i)
        data.emplace_back(keys[i], texts[i]);
    return data;
}

VeskoLobbyData::VeskoLobbyData()
{
    CreateNewMapSeed();
}

void VeskoLobbyData::CreateNewMapSeed()
{
    CreateNewMapSeed(korvun::engine::Rand::Default());
}

void VeskoLobbyData::CreateNewMapSeed(korvun::engine::IRand& rand)
{
    mapSeed = rand.RandomInt(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

bool VeskoLobbyData::TrySetValueForKey(std::string_view key, std::string_view text)
{
    // The base answers false both for an unknown key and for a known key with a bad text. Either
    // way the test below ends the call unless the key is the map seed.
    if (SteamLobbyData::TrySetValueForKey(key, text)) return true;
    if (key != MAP_SEED_KEY) return false;
    // A seed that is no integer is rejected and the seed kept: both players must hold the same one.
    const std::optional<int32_t> seed = ParseInteger(text);
    if (!seed) {
        Log::Error("Unable to set mapSeed from value {0}", std::string(text));
        return false;
    }
    mapSeed = *seed;
    return true;
}

std::vector<std::string> VeskoLobbyData::GetKeys() const
{
    // Adding the seed key here is what makes a reader that walks GetKeys also fetch the seed;
    // GetLobbyData must add its text to match.
    std::vector<std::string> keys = SteamLobbyData::GetKeys();
    keys.emplace_back(MAP_SEED_KEY);
    return keys;
}

std::vector<std::pair<std::string, std::string>> VeskoLobbyData::GetLobbyData() const
{
    std::vector<std::pair<std::string, std::string>> data = SteamLobbyData::GetLobbyData();
    data.emplace_back(std::string(MAP_SEED_KEY), std::to_string(mapSeed));
    return data;
}

} // namespace korvun::game
