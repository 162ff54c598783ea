/*
 * Checks how a settings record merges values that arrive from the cloud and what it sends there.
 * Sync takes one key and value; the key picks the field or dictionary entry, and the kind of field
 * picks the rule: the larger number, the smaller positive time, the union of bits or plain
 * replacement. SaveToCloud goes the other way and fills NativeCloud's static maps, one for each
 * value type, which the tests read or deliver back. Deliveries reach the record built last, so the
 * order in which records are constructed matters.
 */
#include "game/app/settings/CloudSettings.h"

#include "game/app/progress/Unlockable.h"
#include "game/app/settings/NativeCloud.h"

#include "eng/core/Fields.h"
#include "eng/io/Json.h"
#include "foundation/core/Rand.h"

#include "tests/game/app/ScopedAppState.h"

#include <gtest/gtest.h>

#include <string>

namespace korvun::game {
namespace {

class CloudSettingsTest : public test::AppStateTest { };

TEST_F(CloudSettingsTest, MakingAndSendingTheRecordLeavesTheGamesDrawsAsTheyWere)
{
    // The player's id and the two values every upload carries come from the record's own generator, so a
    // settings save during play (an achievement, a warning, an autosave) never moves a later draw of the game.
    korvun::engine::Rand::Default().Seed(4242);
    // A second generator with the same seed gives the expected sequence. A single extra draw from
    // the default one, in the constructor or in either save, would shift its sequence and break
    // the comparison.
    korvun::engine::Rand untouched(4242);
    CloudSettings cloud;
    cloud.SaveToCloud();
    cloud.SaveToCloud();
    for (int draw = 0; draw < 4; ++draw)
        EXPECT_EQ(korvun::engine::Rand::Default().RandomInt(0, 1000000), untouched.RandomInt(0, 1000000)) << draw;
}

TEST_F(CloudSettingsTest, CountersMergeByTheLargerValue)
{
    // The local value is 32 bits wide and the cloud value 64, as in the record and the store.
    struct Case {
        const char* key;
        int32_t local;
        int64_t cloud;
        int32_t expected;
    };
    const Case cases[] = {
        { "games_won", 12, 10, 12 },
        { "games_won", 5, 10, 10 },
        { "turns_played", 0, 4000, 4000 },
        { "insurgents_bribed", 7, 3, 7 },
        // A 32-bit record takes the low 32 bits of the cloud value.
        { "zones_stabilised", 1, (int64_t { 1 } << 32) + 9, 9 },
    };
    for (const Case& c : cases) {
        // A fresh record for each case, so that no merged value is left over for the next one.
        CloudSettings cloud;
        eng::Fields fields;
        // Binds the fields by name to this record, so writing through Find changes the record
        // itself. The field's name is also its cloud key.
        cloud.Reflect(fields);
        fields.Find(c.key)->Value<int32_t>() = c.local;
        cloud.Sync(c.key, c.cloud);
        EXPECT_EQ(fields.Find(c.key)->Value<int32_t>(), c.expected) << c.key << " " << c.local << " " << c.cloud;
    }
}

TEST_F(CloudSettingsTest, BestCampaignTimeTakesTheSmallerPositiveValue)
{
    struct Case {
        int32_t local;
        int64_t cloud;
        int32_t expected;
    };
    // Zero stands for no finished campaign: a local 0 takes the cloud's 40, while a cloud value of
    // 0 or -3 is ignored instead of winning as the smallest.
    for (const Case& c :
        { Case { 0, 40, 40 }, Case { 30, 40, 30 }, Case { 30, 25, 25 }, Case { 30, 0, 30 }, Case { 0, -3, 0 } }) {
        CloudSettings cloud;
        cloud.best_campaign_time = c.local;
        cloud.Sync("best_campaign_time", c.cloud);
        EXPECT_EQ(cloud.best_campaign_time, c.expected) << c.local << " " << c.cloud;
    }
}

TEST_F(CloudSettingsTest, SpecialKeys)
{
    CloudSettings cloud;
    cloud.askedToPlayTutorialAfterLoss = true;
    // The flag only goes from false to true: a 0 from a device that has not asked yet does not
    // clear it.
    cloud.Sync("tutorial_nagged_popup", int64_t { 0 });
    EXPECT_TRUE(cloud.askedToPlayTutorialAfterLoss);
    CloudSettings other;
    other.Sync("tutorial_nagged_popup", int64_t { 1 });
    EXPECT_TRUE(other.askedToPlayTutorialAfterLoss);

    other.uniqueid = 5;
    // The id is replaced by the cloud's and kept at full width; this value does not fit in 32
    // bits.
    other.Sync("uniqueid", int64_t { 987654321987 });
    EXPECT_EQ(other.uniqueid, 987654321987);

    // A key that matches no field and has no dictionary prefix is dropped, and so is the device
    // name that each upload carries.
    other.Sync("no_such_counter", int64_t { 99 });
    other.Sync("deviceName", std::string("phone"));
    EXPECT_EQ(other.intDict.Count(), 0);
    EXPECT_EQ(other.stringDict.Count(), 0);
}

TEST_F(CloudSettingsTest, DictionaryPrefixesMatchInAnyCaseAndMergePerKey)
{
    CloudSettings cloud;
    cloud.intDict.SetItem("map_KHOST_won", 4);
    cloud.intDict.SetItem("map_KHOST_speedrun", -1);
    // Only the prefix ignores case. It is cut off, and the rest is the dictionary key exactly as
    // written.
    cloud.Sync("id.map_KHOST_won", int64_t { 2 });
    cloud.Sync("ID.map_KHOST_speedrun", int64_t { 120 }); // a best run of -1 still merges by the larger value
    cloud.Sync("iD.new_key", int64_t { 3 });
    EXPECT_EQ(cloud.GetInt("map_KHOST_won", 0), 4);
    EXPECT_EQ(cloud.GetInt("map_KHOST_speedrun", 0), 120);
    EXPECT_EQ(cloud.GetInt("new_key", 0), 3);

    cloud.floatDict.SetItem("x", 2.5f);
    // The store carries doubles and the dictionary floats. The local 2.5 beats 1.0, while the
    // missing y simply takes 0.25.
    cloud.Sync("FD.x", 1.0);
    cloud.Sync("fd.y", 0.25);
    EXPECT_FLOAT_EQ(cloud.floatDict["x"], 2.5f);
    EXPECT_FLOAT_EQ(cloud.floatDict["y"], 0.25f);

    cloud.stringDict.SetItem("motto", "old");
    // Texts have no larger value, so the incoming one replaces the old.
    cloud.Sync("Sd.motto", std::string("new"));
    EXPECT_EQ(cloud.stringDict["motto"], "new");

    cloud.total_money_spent = 10;
    cloud.Sync("total_money_spent", 25.5);
    // Money fields also keep the larger value, so -1 loses to the initial 0.
    cloud.Sync("money_lost_to_accountants", -1.0);
    EXPECT_FLOAT_EQ(cloud.total_money_spent, 25.5f);
    EXPECT_FLOAT_EQ(cloud.money_lost_to_accountants, 0.0f);
}

TEST_F(CloudSettingsTest, BitSetsMergeByUnion)
{
    CloudSettings cloud;
    cloud.perks_played.Add(0);
    // Character i of the text is bit i, counted from the left: "0101" holds bits 1 and 3, which
    // join the local bit 0.
    cloud.Sync("perks_played", std::string("0101"));
    EXPECT_EQ(cloud.perks_played.Enumerate(true), (std::vector<int32_t> { 0, 1, 3 }));
    cloud.unlockables.Add(Unlockable::Khost);
    cloud.Sync("unlockables", std::string("00000000000000000000000000000000000000000000000000000000001"));
    EXPECT_TRUE(cloud.unlockables.Contains(Unlockable::Khost));
    EXPECT_TRUE(cloud.unlockables.Contains(58));
    // This is one past the highest bit set, so bit 58 gives 59.
    EXPECT_EQ(cloud.unlockables.HighestBitEverTouched(), 59);
}

TEST_F(CloudSettingsTest, BoolAndIntRecords)
{
    CloudSettings cloud;
    EXPECT_TRUE(cloud.GetBool("missing", true));
    EXPECT_FALSE(cloud.GetBool("missing", false));
    // A stored 0 is a real answer of false; the default applies only to a key that is missing.
    // Flags share the integer dictionary, as 0 and 1.
    cloud.SetInt("zero", 0);
    EXPECT_FALSE(cloud.GetBool("zero", true));
    cloud.SetBool("flag", true);
    EXPECT_EQ(cloud.GetInt("flag", 0), 1);
    EXPECT_EQ(cloud.GetInt("absent", -1), -1);
}

TEST_F(CloudSettingsTest, SendPutsEveryValueUnderItsCloudKey)
{
    CloudSettings cloud;
    cloud.uniqueid = 77;
    cloud.games_won = 3;
    cloud.best_campaign_time = 41;
    cloud.insurgents_bribed = 8;
    cloud.askedToPlayTutorialAfterLoss = true;
    cloud.total_campaign_money_spent = 12.5f;
    cloud.unlockables.Add(2);
    cloud.perks_played.Add(1);
    cloud.SetInt("map_HERAT_won", 6);
    cloud.floatDict.SetItem("ratio", 0.5f);
    cloud.stringDict.SetItem("name", "Ada");
    cloud.SaveToCloud();

    // Reading with at() throws when a key was not sent, so a forgotten value fails the test
    // instead of reading as 0.
    const auto& longs = NativeCloud::cloudLong();
    EXPECT_EQ(longs.at("uniqueid"), 77);
    EXPECT_EQ(longs.at("games_won"), 3);
    EXPECT_EQ(longs.at("best_campaign_time"), 41);
    EXPECT_EQ(longs.at("insurgents_bribed"), 8);
    EXPECT_EQ(longs.at("tutorial_nagged_popup"), 1);
    EXPECT_EQ(longs.at("id.map_HERAT_won"), 6);
    // This number and floatNumber are drawn at random for each upload, so only their ranges can be
    // checked.
    EXPECT_GE(longs.at("intNumber"), 0);
    EXPECT_LT(longs.at("intNumber"), 100);
    const auto& doubles = NativeCloud::cloudDouble();
    // 12.5 and 0.5 are exact in binary, so widening from float to double changes nothing.
    EXPECT_DOUBLE_EQ(doubles.at("total_campaign_money_spent"), 12.5);
    EXPECT_DOUBLE_EQ(doubles.at("fd.ratio"), 0.5);
    EXPECT_GE(doubles.at("floatNumber"), 0.0);
    EXPECT_LT(doubles.at("floatNumber"), 1.0);
    const auto& strings = NativeCloud::cloudString();
    // The text ends at the highest bit set: bit 2 alone gives three characters, bit 1 alone gives
    // two.
    EXPECT_EQ(strings.at("unlockables"), "001");
    EXPECT_EQ(strings.at("perks_played"), "01");
    EXPECT_EQ(strings.at("sd.name"), "Ada");
    EXPECT_FALSE(strings.at("deviceName").empty());
}

TEST_F(CloudSettingsTest, TwoDevicesAgreeAfterExchangingCopies)
{
    // The tablet is built second and is therefore the receiver of the deliveries below.
    CloudSettings phone, tablet;
    phone.games_won = 4;
    phone.unlockables.Add(3);
    phone.SetInt("map_KHOST_difficulty", 2);
    tablet.games_won = 9;
    tablet.unlockables.Add(5);
    tablet.SetInt("map_KHOST_difficulty", 1);
    // Receivers reach the record built last.
    phone.SaveToCloud();
    // Only the phone's copy travels. Delivering must not add or remove keys in the map being
    // walked here.
    for (const auto& [key, value] : NativeCloud::cloudLong())
        NativeCloud::DeliverLong(key, value);
    for (const auto& [key, value] : NativeCloud::cloudString())
        NativeCloud::DeliverString(key, value);
    // The tablet keeps its 9 wins over 4, takes difficulty 2 over its own 1, holds both
    // unlockables and adopts the phone's id.
    EXPECT_EQ(tablet.games_won, 9);
    EXPECT_EQ(tablet.GetInt("map_KHOST_difficulty", -1), 2);
    EXPECT_EQ(tablet.unlockables.Enumerate(true), (std::vector<int32_t> { 3, 5 }));
    EXPECT_EQ(tablet.uniqueid, phone.uniqueid);
}

TEST_F(CloudSettingsTest, DeliveryEndSavesAndTheJsonFormRoundTrips)
{
    CloudSettings cloud;
    int saves = 0;
    cloud.saveSettings = [&] { ++saves; };
    // The end of a delivery calls the save hook once, after the single values have come in.
    NativeCloud::DeliverDone(true);
    EXPECT_EQ(saves, 1);

    cloud.SetInt("staff_4_started", 2);
    cloud.perks_played.Add(9);
    cloud.games_lost = 3;
    const std::string json = eng::ToJsonText(cloud);
    // Found at position 0, so the unlockables come first in the text, with an empty storage list.
    EXPECT_EQ(json.find("{\"unlockables\":{\"storage\":[],"), 0U) << json;
    CloudSettings back;
    eng::Fields fields;
    back.Reflect(fields);
    ASSERT_FALSE(eng::FieldsFromJsonText(fields, json).HasError());
    // Comparing the texts covers every written field at once, without naming them.
    EXPECT_EQ(eng::ToJsonText(back), json);
}

} // namespace
} // namespace korvun::game
