/*
 * Checks how a local cloud store merges an upload with what it already holds, and how it keeps the
 * result in a JSON file. Merging is tested on plain values without a file, with the rule depending
 * on the key. The file tests go through Upload and Download and cover a missing file, a round trip
 * and damaged contents.
 */
#include "platform/CloudKeyValueStore.h"

#include "eng/io/Files.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace platform {
namespace {

std::string ReadText(const std::filesystem::path& file)
{
    return eng::ReadFileText(file).Value();
}

TEST(CloudKeyValueStore, UploadsMergePerKeyAndNeverLowerACounter)
{
    struct Case {
        const char* key;
        int64_t stored;
        int64_t uploaded;
        int64_t expected;
    };
    // For games_won the larger number wins, so 12 against an upload of 10 stays 12. For
    // best_campaign_time the smaller wins, but 0 counts as no time yet: 30 against 25 gives 25, 0
    // against 40 gives 40, and 30 against 0 stays 30.
    for (const Case& c : { Case { "games_won", 12, 10, 12 }, Case { "games_won", 5, 10, 10 },
             Case { "id.map_KHOST_speedrun", -1, 90, 90 }, Case { "uniqueid", 111, 222, 222 },
             Case { "best_campaign_time", 30, 25, 25 }, Case { "best_campaign_time", 30, 40, 30 },
             Case { "best_campaign_time", 0, 40, 40 }, Case { "best_campaign_time", 30, 0, 30 } }) {
        CloudValues stored, uploaded;
        stored.longs[c.key] = c.stored;
        uploaded.longs[c.key] = c.uploaded;
        EXPECT_EQ(LocalCloudKeyValueStore::Merge(stored, uploaded).longs.at(c.key), c.expected)
            << c.key << " " << c.stored << " " << c.uploaded;
    }
    CloudValues stored, uploaded;
    stored.doubles["total_money_spent"] = 50;
    uploaded.doubles["total_money_spent"] = 20;
    // Unlockables merge position by position from the left, a 1 on either side winning, and the
    // longer text sets the length: 0101 with 110 gives 1101.
    stored.strings["unlockables"] = "0101";
    uploaded.strings["unlockables"] = "110";
    stored.strings["sd.motto"] = "old";
    uploaded.strings["sd.motto"] = "new";
    // A free text record that happens to read as bits is still one device's text: the upload replaces it.
    stored.strings["sd.pattern"] = "10";
    uploaded.strings["sd.pattern"] = "01";
    // A key that the upload does not mention must survive the merge.
    stored.longs["only_here"] = 4;
    const CloudValues merged = LocalCloudKeyValueStore::Merge(stored, uploaded);
    EXPECT_DOUBLE_EQ(merged.doubles.at("total_money_spent"), 50);
    EXPECT_EQ(merged.strings.at("unlockables"), "1101");
    EXPECT_EQ(merged.strings.at("sd.motto"), "new");
    EXPECT_EQ(merged.strings.at("sd.pattern"), "01");
    EXPECT_EQ(merged.longs.at("only_here"), 4);
}

TEST(CloudKeyValueStore, FileRoundTripsAndStartsEmpty)
{
    test_support::TempFolder folder;
    // The nested folder does not exist yet. Downloading then has to give empty values rather than
    // an error, and the later upload has to create the folder.
    LocalCloudKeyValueStore store(folder.Path() / "nested" / "cloud_store.json");
    ASSERT_FALSE(store.Download().HasError());
    EXPECT_EQ(store.Download().Value(), CloudValues {});
    CloudValues values;
    values.longs["games_won"] = 3;
    values.doubles["fd.ratio"] = 0.25;
    values.strings["perks_played"] = "0011";
    ASSERT_FALSE(store.Upload(values).HasError());
    const auto back = store.Download();
    ASSERT_FALSE(back.HasError());
    EXPECT_EQ(back.Value(), values);
}

TEST(CloudKeyValueStore, DamagedFileIsRefusedAndKept)
{
    test_support::TempFolder folder;
    const auto file = folder.Path() / "cloud_store.json";
    // In order: JSON cut short, a list instead of an object, text where a number belongs, and a
    // number where an object belongs.
    const char* damaged[]
        = { "{\"long\":{\"games_won\":", "[1,2]", "{\"long\":{\"games_won\":\"many\"}}", "{\"string\":7}" };
    for (const char* text : damaged) {
        {
            // The inner block closes the stream, so the text has reached the file before the store
            // reads it.
            std::ofstream out(file, std::ios::binary);
            out << text;
        }
        LocalCloudKeyValueStore store(file);
        const auto download = store.Download();
        ASSERT_TRUE(download.HasError()) << text;
        EXPECT_NE(download.ErrorText().find(file.string()), std::string::npos);
        CloudValues values;
        values.longs["games_won"] = 1;
        // The upload must fail too: writing the new values over a file that cannot be read would
        // lose what it still holds.
        EXPECT_TRUE(store.Upload(values).HasError()) << text;
        EXPECT_EQ(ReadText(file), text);
    }
}

} // namespace
} // namespace platform
