// The lobby data another player's game publishes, as a searcher or a guest reads it: the first byte picks the
// common record or the game's own (with the map seed), the rest holds the texts of its keys in key order, each
// ended by a zero byte (a key without a text reads as the store answers an unset key, empty). Every key reads
// by its own rule (an integer key takes optional white space and one sign before its digits; a strict key that
// does not parse is rejected and reads 0, a lenient one reads 0 and is kept; a bad mode or map seed is rejected
// and leaves the field as it was); the record then publishes texts that read back into a fresh record of its
// kind, every key accepted, to the very same texts.

#include "fuzz/FuzzSupport.h"

#include "game/matchrecords/lobby/SteamLobbyData.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using korvun::game::SteamLobbyData;
using korvun::game::VeskoLobbyData;

/// The text without the white space around it.
std::string_view Trimmed(std::string_view text)
{
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

/// An integer as the key table describes one, worked out on its own: white space around, at most one sign,
/// decimal digits, within 32 bits.
std::optional<int32_t> IntegerByTheTable(std::string_view text)
{
    return vesko_fuzz::DecimalInteger(Trimmed(text), true);
}

std::optional<bool> BoolByTheTable(std::string_view text)
{
    std::string lower(Trimmed(text));
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

/// The field of an integer key, read back from what the record publishes.
std::optional<int32_t> Published(const SteamLobbyData& record, std::string_view key)
{
    for (const auto& [name, text] : record.GetLobbyData())
        if (name == key) return IntegerByTheTable(text);
    return std::nullopt;
}

/// Reads one key's text and checks it read by the key's rule.
void ReadKey(SteamLobbyData& record, const std::string& key, std::string_view text)
{
    const SteamLobbyData::NetworkGameMode modeBefore = record.gameMode;
    const auto* vesko = dynamic_cast<const VeskoLobbyData*>(&record);
    const int32_t seedBefore = vesko != nullptr ? vesko->mapSeed : 0;
    const bool accepted = record.TrySetValueForKey(key, text);
    const std::optional<int32_t> integer = IntegerByTheTable(text);
    if (key == SteamLobbyData::HOST_PLAYER_ID_KEY || key == SteamLobbyData::LOBBY_ID_KEY) {
        const std::string& kept = key == SteamLobbyData::LOBBY_ID_KEY ? record.lobbyID : record.hostPlayerID;
        if (!accepted || kept != text) vesko_fuzz::Broken("a text key was not stored as it came");
    } else if (key == SteamLobbyData::GAME_VERSION_KEY || key == SteamLobbyData::PLAYER_COUNT_KEY) {
        if (accepted != integer.has_value()) vesko_fuzz::Broken("a strict integer key read against its rule");
        if (Published(record, key) != integer.value_or(0))
            vesko_fuzz::Broken("a strict integer key holds another value");
    } else if (key == SteamLobbyData::IS_PRIVATE_KEY) {
        const std::optional<bool> flag = BoolByTheTable(text);
        if (accepted != flag.has_value() || record.isPrivate != flag.value_or(false))
            vesko_fuzz::Broken("the private flag read against its rule");
    } else if (key == SteamLobbyData::GAME_MODE_KEY) {
        const std::optional<SteamLobbyData::NetworkGameMode> mode = SteamLobbyData::ParseGameMode(text);
        if (accepted != (text == "coop" || text == "versus")) vesko_fuzz::Broken("a game mode read against its name");
        if (record.gameMode != mode.value_or(modeBefore)) vesko_fuzz::Broken("a rejected game mode changed the mode");
    } else if (key == VeskoLobbyData::MAP_SEED_KEY) {
        if (vesko == nullptr) {
            if (accepted) vesko_fuzz::Broken("the common record took a map seed");
        } else if (accepted != integer.has_value() || vesko->mapSeed != integer.value_or(seedBefore)) {
            vesko_fuzz::Broken("a map seed read against its rule, or a rejected one changed the seed");
        }
    } else {
        if (!accepted) vesko_fuzz::Broken("a lenient integer key was rejected");
        if (Published(record, key) != integer.value_or(0))
            vesko_fuzz::Broken("a lenient integer key holds another value");
    }
}

std::unique_ptr<SteamLobbyData> Record(bool game)
{
    if (game) return std::make_unique<VeskoLobbyData>();
    return std::make_unique<SteamLobbyData>();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vesko_fuzz::Environment::Get();
    if (size == 0) return 0;
    const bool game = (data[0] & 1) != 0;
    std::string_view rest = vesko_fuzz::Text(data + 1, size - 1);
    std::vector<std::string_view> texts;
    while (!rest.empty()) {
        const size_t end = rest.find('\0');
        texts.push_back(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }

    const std::unique_ptr<SteamLobbyData> read = Record(game);
    const std::vector<std::string> keys = read->GetKeys();
    for (size_t i = 0; i < keys.size(); ++i)
        ReadKey(*read, keys[i], i < texts.size() ? texts[i] : std::string_view());
    // A key the record does not know, named by the text after the record's own.
    if (texts.size() > keys.size()) {
        const std::string stray(texts[keys.size()]);
        bool known = false;
        for (const std::string& key : keys)
            known = known || key == stray;
        if (!known && read->TrySetValueForKey(stray, "1")) vesko_fuzz::Broken("an unknown key was accepted");
    }

    const std::vector<std::pair<std::string, std::string>> published = read->GetLobbyData();
    if (published.size() != keys.size()) vesko_fuzz::Broken("the record publishes another set of keys");
    const std::unique_ptr<SteamLobbyData> again = Record(game);
    for (const auto& [key, text] : published)
        if (!again->TrySetValueForKey(key, text)) vesko_fuzz::Broken("a published text was rejected");
    if (again->GetLobbyData() != published) vesko_fuzz::Broken("a published record did not read back the same");
    return 0;
}
