/*
 * Checks how a lobby record becomes key and text pairs and how such text is read back into a
 * record. GetLobbyData gives the pairs in a fixed order, and TrySetValueForKey takes one pair and
 * returns whether it was accepted. The round trip at the end joins the two: what one record
 * publishes, a second must accept and publish again unchanged. No network runs here; refusals are
 * seen through the return value and the captured log.
 */
#include "game/matchrecords/lobby/SteamLobbyData.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace korvun::game {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

TEST(SteamLobbyData, ANewRecordPublishesItsDefaultsInKeyOrder)
{
    const SteamLobbyData record;
    EXPECT_EQ(record.GetLobbyData(),
        (Pairs { { "hostPlayerID", "" }, { "gameVersion", "0" }, { "playerCount", "2" }, { "lobbyID", "" },
            { "isPrivate", "False" }, { "gameMode", "coop" }, { "versusRank", "0" }, { "minVersusRank", "0" },
            { "maxVersusRank", "0" }, { "distanceFilter", "0" } }));
    // The derived record puts its key after the ten of the base, so there are 11, and gameMode
    // keeps index 5 in both.
    VeskoLobbyData vesko;
    vesko.gameMode = SteamLobbyData::NetworkGameMode::versus;
    const std::vector<std::string> keys = vesko.GetKeys();
    ASSERT_EQ(keys.size(), 11u);
    EXPECT_EQ(keys.back(), "mapSeed");
    EXPECT_EQ(vesko.GetLobbyData().back(),
        (std::pair<std::string, std::string> { "mapSeed", std::to_string(vesko.mapSeed) }));
    EXPECT_EQ(vesko.GetLobbyData()[5].second, "versus");
}

TEST(SteamLobbyData, EachKeyReadsItsTextByItsOwnRule)
{
    test_support::LogCapture log;
    struct Case {
        const char* key;
        const char* text;
        bool accepted;
        const char* field; ///< The field's text afterwards, as published.
        const char* error;
    };
    // A text that is no number is treated by key: versusRank takes "abc" and turns to 0 without an
    // error, while gameVersion refuses "7x" and logs it. An empty playerCount is refused too, yet
    // the field then reads 0, not its default 2.
    const std::vector<Case> cases {
        { "isPrivate", "true", true, "True", nullptr },
        { "isPrivate", "yes", false, "False", "Unable to set isPrivate from value yes" },
        { "versusRank", "abc", true, "0", nullptr },
        { "gameVersion", " 7 ", true, "7", nullptr },
        { "gameVersion", "-3", true, "-3", nullptr },
        { "gameVersion", "+7", true, "7", nullptr },
        { "gameVersion", "+-5", false, "0", "Unable to set gameVersion from value +-5" },
        { "versusRank", "+-5", true, "0", nullptr },
        { "mapSeed", "+-5", false, nullptr, "Unable to set mapSeed from value +-5" },
        { "gameVersion", "7x", false, "0", "Unable to set gameVersion from value 7x" },
        { "playerCount", "", false, "0", "Unable to set playerCount from value " },
        { "maxVersusRank", "9999999", true, "9999999", nullptr },
        { "distanceFilter", "1", true, "1", nullptr },
        { "gameMode", "versus", true, "versus", nullptr },
        { "gameMode", "chess", false, "coop", "Unable to set gameMode from value chess" },
        { "hostPlayerID", "anything at all", true, "anything at all", nullptr },
        { "mapSeed", "12", true, "12", nullptr },
        { "mapSeed", "twelve", false, nullptr, "Unable to set mapSeed from value twelve" },
        { "unknownKey", "1", false, nullptr, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = '" + c.text + "'");
        log.Clear();
        VeskoLobbyData record;
        // Taken before the set, because a null `field` in the table means that the record must
        // still publish the seed it started with.
        const int32_t seed = record.mapSeed;
        EXPECT_EQ(record.TrySetValueForKey(c.key, c.text), c.accepted);
        for (const auto& [key, text] : record.GetLobbyData()) {
            if (key == c.key) {
                EXPECT_EQ(text, c.field ? std::string(c.field) : std::to_string(seed));
            }
        }
        if (c.error) {
            EXPECT_EQ(log.At("Error"), std::vector<std::string> { c.error });
        } else {
            EXPECT_TRUE(log.At("Error").empty());
        }
    }
    // A record of the base kind knows no map seed.
    SteamLobbyData base;
    EXPECT_FALSE(base.TrySetValueForKey("mapSeed", "5"));
}

TEST(SteamLobbyData, ARecordReadsBackWhatItPublished)
{
    VeskoLobbyData sent;
    sent.hostPlayerID = "72057594037928937";
    sent.gameVersion = 1;
    sent.isPrivate = true;
    sent.gameMode = SteamLobbyData::NetworkGameMode::versus;
    sent.versusRank = 1400;
    sent.minVersusRank = 1200;
    sent.maxVersusRank = 1600;
    VeskoLobbyData read;
    // The lobbyID was left unset in `sent`, so this loop also proves that an empty text is
    // accepted for it.
    for (const auto& [key, text] : sent.GetLobbyData())
        EXPECT_TRUE(read.TrySetValueForKey(key, text)) << key;
    EXPECT_EQ(read.GetLobbyData(), sent.GetLobbyData());
}

} // namespace
} // namespace korvun::game
