// A campaign made from the presets sheet, the set-up of its maps, and its own file: written whole, read back
// equal, and a damaged or foreign file refused with its cause and left where it was.
#include "game/app/perks/Perk.h"
#include "game/app/shell/Campaign.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Constants.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/campaign/ScoreCard.h"

#include "eng/io/Folders.h"
#include "eng/res/Resources.h"
#include "foundation/core/Rand.h"
#include "tests/game/app/ScopedAppState.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PersistentTempFolder.h"
#include "tests/support/SourceDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>

namespace korvun::game {
namespace {

// Reads in binary, so no byte is translated on the way. A file that cannot be opened gives an
// empty list rather than an error. The braces select the iterator range constructor, since stream
// iterators are not byte values.
std::vector<uint8_t> Bytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// Replaces the whole file, so a shorter image leaves no tail of the former content behind.
void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes)
{
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Reduces perks to an ordered set of idents, so two lists compare equal whatever their order. A
// perk listed twice would not show up in it.
std::set<int32_t> Idents(const std::vector<const Perk*>& perks)
{
    std::set<int32_t> idents;
    for (const Perk* perk : perks)
        idents.insert(perk->ident);
    return idents;
}

class CampaignFileTest : public test::AppStateTest {
protected:
    // Runs once for the suite. The folder is set before the resources are reset, so that nothing
    // cached from another data folder is used afterwards.
    static void SetUpTestSuite()
    {
        eng::SetPackagedDataFolder(std::filesystem::path(VESKO_SOURCE_DIR) / "data");
        eng::Resources::Reset();
    }
    // Seeds the shared generator before the campaign is even constructed, so a given difficulty
    // and seed repeat the same draws. The result is checked with EXPECT because a fatal ASSERT
    // cannot be used in a function that returns a value; the caller gets the campaign even when
    // generation has failed, and so asserts on its contents.
    std::shared_ptr<Campaign> Generated(int32_t difficulty, int32_t seed)
    {
        korvun::engine::Rand::Default().Seed(seed);
        auto campaign = std::make_shared<Campaign>(std::string(Constants::CampaignFilename), difficulty);
        EXPECT_FALSE(campaign->GenerateGauntlets().HasError());
        return campaign;
    }
    // The campaign's file lies in the temporary persistent folder, so each test starts without
    // one.
    std::filesystem::path File() const { return persistent.Path() / Constants::CampaignFilename; }

    test_support::PersistentTempFolder persistent;
};

TEST_F(CampaignFileTest, ANewCampaignPlaysEveryPresetOnADifferentMapWithItsOwnMapPerks)
{
    struct Case {
        int32_t difficulty;
        size_t minors;
    };
    // Difficulty 0 expects two minor perks per map and the others three. The seeds follow from the
    // difficulty: 11, 12 and 14.
    for (const Case& c : { Case { 0, 2 }, Case { 1, 3 }, Case { 3, 3 } }) {
        SCOPED_TRACE(c.difficulty);
        const std::shared_ptr<Campaign> campaign = Generated(c.difficulty, 11 + c.difficulty);
        ASSERT_EQ(campaign->gauntlets.size(), 5u) << "one map per row of the presets sheet";
        ASSERT_EQ(campaign->presets.size(), 5u);
        // Holds launcher addresses, so five entries in the set mean that no two maps share a
        // launcher.
        std::set<const Launcher*> maps;
        for (const auto& map : campaign->gauntlets) {
            maps.insert(map->launcher);
            size_t majors = 0, minors = 0;
            std::set<int32_t> seen;
            for (const Perk* perk : map->perks) {
                // The comparison adds 0 or 1, so perks of other types pass through without being
                // counted.
                majors += perk->perktype == PerkType::MAP_MAJOR;
                minors += perk->perktype == PerkType::MAP_MINOR;
                // The insertion reports false for an ident already present, which is how a
                // repeated perk is caught.
                EXPECT_TRUE(seen.insert(perk->ident).second) << "perk " << perk->ident << " twice on one map";
            }
            EXPECT_EQ(majors, 1u);
            EXPECT_EQ(minors, c.minors);
            // The variation lies in a half-open range: 0.8 may occur and 1.2 may not.
            EXPECT_GE(map->random_variation, 0.8f);
            EXPECT_LT(map->random_variation, 1.2f);
            EXPECT_FALSE(map->gauntletName.empty());
        }
        EXPECT_EQ(maps.size(), 5u);
        EXPECT_EQ(campaign->gauntlet(), campaign->gauntlets.front());
        EXPECT_TRUE(std::filesystem::exists(File())) << "generation writes the file";
    }
    test_support::LogCapture log;
    // Generated has already filled the campaign once, so the call after it is the second one. It
    // must warn and replace the maps; adding to them would leave ten.
    const std::shared_ptr<Campaign> again = Generated(1, 4);
    ASSERT_FALSE(again->GenerateGauntlets().HasError());
    EXPECT_EQ(again->gauntlets.size(), 5u) << "a second generation starts afresh";
    EXPECT_TRUE(log.Contains(
        "Warning", "Calling GenerateGauntlets when they are already generated. Removing existing gauntlets."));
}

TEST_F(CampaignFileTest, NoMapPerkIsOnTwoMapsOfOneCampaignNorBlocksOneUsedBeforeOnAnySeed)
{
    // The packaged perk sheet must hold enough map perks for five maps of one major and three minor perks each,
    // whatever the shared generator draws.
    for (int32_t difficulty = Difficulty::Casual; difficulty <= Difficulty::MegaBrutal; ++difficulty)
        for (int32_t seed = 0; seed < 150; ++seed) {
            SCOPED_TRACE("difficulty " + std::to_string(difficulty) + " seed " + std::to_string(seed));
            const std::shared_ptr<Campaign> campaign = Generated(difficulty, seed);
            ASSERT_EQ(campaign->gauntlets.size(), 5u);
            // Gathers the perks of the maps already checked. A map's own perks are added only
            // after its loop, so they are compared with earlier maps and not with each other.
            std::vector<const Perk*> used;
            for (const auto& map : campaign->gauntlets) {
                size_t majors = 0, minors = 0;
                for (const Perk* perk : map->perks) {
                    // Only map perks are checked as the later perk, but the list of used ones
                    // takes in every perk of a map. A map perk that blocks some other kind of perk
                    // from an earlier map fails too.
                    if (perk->perktype != PerkType::MAP_MAJOR && perk->perktype != PerkType::MAP_MINOR) continue;
                    majors += perk->perktype == PerkType::MAP_MAJOR;
                    minors += perk->perktype == PerkType::MAP_MINOR;
                    for (const Perk* earlier : used) {
                        ASSERT_NE(earlier, perk) << perk->title << " on two maps";
                        // Blocked perks are stored as text, so the ident is converted before it is
                        // counted. The check runs one way: the later perk must not block the
                        // earlier one.
                        EXPECT_EQ(std::ranges::count(perk->perk_block, std::to_string(earlier->ident)), 0)
                            << perk->title << " blocks " << earlier->title << ", used on an earlier map";
                    }
                }
                EXPECT_EQ(majors, 1u);
                EXPECT_EQ(minors, difficulty == Difficulty::Casual ? 2u : 3u);
                used.insert(used.end(), map->perks.begin(), map->perks.end());
            }
        }
}

TEST_F(CampaignFileTest, AMapsRegionLosesIntelZonesAndGainsControlByItsPresetAndTheGovernorsWearingOut)
{
    struct Case {
        int32_t wonWithGovernor;
        int32_t intelLost;
        float incomeLost, insurgentMultiplier, moneyLost;
    };
    // (2c)^1.5 rounded, 4c / 72, (1 + 0.15c)^1.5 and (5c)^1.5 for c won maps, at most 3.
    for (const Case& c : { Case { 0, 0, 0.0f, 1.0f, 0.0f }, Case { 1, 3, 0.0556f, 1.2332f, 11.18f },
             Case { 2, 8, 0.1111f, 1.4822f, 31.62f }, Case { 3, 15, 0.1667f, 1.7460f, 58.09f },
             Case { 4, 15, 0.1667f, 1.7460f, 58.09f } }) {
        SCOPED_TRACE(c.wonWithGovernor);
        Campaign campaign;
        auto preset = std::make_shared<Gauntlet::Preset>();
        preset->map_number = 2;
        preset->gov_precontrol = 0.1f;
        preset->rebel_precontrol = 0.25f;
        campaign.presets.push_back(preset);
        auto map = std::make_shared<Gauntlet>();
        // Set by hand instead of drawn, so the zone counts below can be worked out exactly.
        map->random_variation = 1.2f;
        campaign.gauntlets.push_back(map);
        campaign.SelectGauntlet(map);
        // Wins are counted per governor, under the partner's ident, so the same partner must be
        // passed to Setup for the wearing out to apply.
        campaign.partnersPlayed.SetItem(Partner::Economist().ident, c.wonWithGovernor);
        RegionStartValues region;
        region.starting_intel_zones = 30;
        region.base_pot_turn_increase = 1.0f;
        region.dollar_currency = 100.0f;
        region.zoneCount = 20;
        // The whole generator state is compared, since one extra draw here would shift the later
        // random results of a seeded campaign.
        const uint32_t before = korvun::engine::Rand::Default().GetState();
        campaign.Setup(region, &Partner::Economist());
        EXPECT_EQ(korvun::engine::Rand::Default().GetState(), before) << "no depot or cave chances, no draws";
        // The 4 comes off even when no map has been won, and the wearing out comes on top: 30 - 4
        // - 0 = 26 for the first row and 30 - 4 - 8 = 18 for two won maps.
        EXPECT_EQ(region.starting_intel_zones, 30 - 4 - c.intelLost);
        EXPECT_EQ(region.initial_rebel_zones, 6) << "0.25 x 1.2 x 20";
        // 0.1 x 1.2 x 20 is 2.4, and the fraction is dropped.
        EXPECT_EQ(region.initial_gov_zones, 2) << "0.1 x 1.2 x 20, cut";
        EXPECT_EQ(region.num_caves_start + region.num_tank_depos + region.num_specialist_depos, 0);
        EXPECT_NEAR(region.base_pot_turn_increase, 1.0f - c.incomeLost, 1e-4f);
        EXPECT_NEAR(region.starting_rebel_mod, c.insurgentMultiplier, 1e-4f);
        EXPECT_NEAR(region.dollar_currency, 100.0f - c.moneyLost, 1e-2f);
        // Works on a copy of the region with the switch set. The count left by Setup must go back
        // to 0, so a stale value from the earlier call cannot remain.
        RegionStartValues rested = region;
        rested.disable_exhaustion = true;
        campaign.UpdateGovernorExhaustion(rested, &Partner::Economist());
        EXPECT_EQ(campaign.exhaustionCount, 0) << "perks may switch the wearing out off";
    }
}

TEST_F(CampaignFileTest, ACampaignReadBackFromItsFileEqualsTheOneWritten)
{
    const std::shared_ptr<Campaign> campaign = Generated(2, 5);
    // The steps from here to the save move the campaign away from its freshly generated state, so
    // a field that is not written or not read back shows up as a difference.
    campaign->campaignName = "Quiet Harvest";
    campaign->minimapPreset = "Minimap Five";
    campaign->needPlayerPerkMajor = true;
    const std::vector<const Perk*> offer = campaign->OfferPlayerPerks(PerkType::PLAYER_MINOR, 3);
    // The first perk on offer is taken next, so an empty offer has to stop the test here.
    ASSERT_FALSE(offer.empty());
    campaign->TakePlayerPerk(*offer.front(), false);
    ASSERT_NE(campaign->AddRebelPerk(), nullptr);
    ScoreCard::EndValues end;
    end.authority = 55.0f;
    end.gameturn = 140.0f;
    end.difficulty = 2;
    // The score card is put on the current map before incrementMap is called, since gauntlet() is
    // asked for the current map at the moment of the call.
    campaign->gauntlet()->scoreCard = std::make_shared<const ScoreCard>(true, end, 5, ScoreCard::CustomReason::None);
    campaign->incrementMap();
    // Enters one map played with this governor, which is the 1 expected from the copy read back.
    campaign->PostGameExhaustionUpdate(&Partner::General(), korvun::engine::DynBitSet());
    campaign->staffSelected.Add(3);
    // Chooses a map other than the first, so a reader that fell back to the front of the list
    // would be noticed.
    campaign->SelectGauntlet(campaign->gauntlets[1]);
    ASSERT_TRUE(campaign->Save());

    const auto read = Campaign::Read(File().string());
    ASSERT_FALSE(read.HasError()) << read.ErrorText();
    // A reference into the campaign held by the result, which therefore has to stay alive for the
    // rest of the test.
    const Campaign& back = *read.GetValue();
    EXPECT_EQ(back.guid, campaign->guid);
    EXPECT_EQ(back.campaignName, "Quiet Harvest");
    EXPECT_EQ(back.difficulty, 2);
    EXPECT_EQ(back.minimapPreset, std::optional<std::string>("Minimap Five"));
    EXPECT_EQ(back.perkOdds, campaign->perkOdds);
    EXPECT_EQ(back.needPlayerPerkMajor, campaign->needPlayerPerkMajor);
    EXPECT_EQ(back.needRebelPerk, campaign->needRebelPerk);
    EXPECT_EQ(back.d_narrative_enabled, campaign->d_narrative_enabled);
    EXPECT_EQ(back.e_narrative_map, campaign->e_narrative_map);
    // The sizes are asserted before the loop, because the index runs over the copy and is used on
    // the original as well.
    ASSERT_EQ(back.presets.size(), campaign->presets.size());
    for (size_t i = 0; i < back.presets.size(); ++i)
        EXPECT_TRUE(*back.presets[i] == *campaign->presets[i]) << i;
    ASSERT_EQ(back.gauntlets.size(), campaign->gauntlets.size());
    for (size_t i = 0; i < back.gauntlets.size(); ++i) {
        const Gauntlet& was = *campaign->gauntlets[i];
        const Gauntlet& is = *back.gauntlets[i];
        EXPECT_EQ(is.guid, was.guid);
        // Launchers and perks are compared as pointers: reading must resolve them to the same
        // shared table entries and not create new ones.
        EXPECT_EQ(is.launcher, was.launcher);
        EXPECT_EQ(is.gauntletName, was.gauntletName);
        EXPECT_EQ(is.perks, was.perks);
        EXPECT_EQ(is.flip_map, was.flip_map);
        EXPECT_EQ(is.random_variation, was.random_variation);
        EXPECT_EQ(is.completed, was.completed);
        // Whether both sides have a card is checked first, and the score only where there is one,
        // since unplayed maps have none.
        EXPECT_EQ(is.scoreCard != nullptr, was.scoreCard != nullptr);
        if (is.scoreCard) {
            EXPECT_EQ(is.scoreCard->score, was.scoreCard->score);
        }
        EXPECT_EQ(is.presetUsed != nullptr, was.presetUsed != nullptr);
        if (is.presetUsed) {
            EXPECT_EQ(is.presetUsed->guid, was.presetUsed->guid);
        }
    }
    // The two campaigns own separate map objects, so the current map is matched by its guid and
    // not by its address.
    EXPECT_EQ(back.gauntlet()->guid, campaign->gauntlets[1]->guid);
    EXPECT_EQ(Idents(back.playerUnlockedPerks), Idents(campaign->playerUnlockedPerks));
    EXPECT_EQ(Idents(back.rebelUnlockedPerks), Idents(campaign->rebelUnlockedPerks));
    EXPECT_EQ(back.partnersPlayed[Partner::General().ident], 1);
    EXPECT_EQ(back.staffSelected.Members(), std::vector<int32_t> { 3 });
    EXPECT_EQ(back.GetNumWon(), 1);
}

TEST_F(CampaignFileTest, ADamagedOrForeignFileIsRefusedWithItsCauseAndKept)
{
    const std::shared_ptr<Campaign> campaign = Generated(1, 8);
    ASSERT_TRUE(campaign->Save());
    // The intact image is kept in memory, and the damaged variants are made from it while the file
    // on disk is overwritten in each round.
    const std::vector<uint8_t> good = Bytes(File());
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* cause;
    };
    std::vector<uint8_t> flipped = good;
    // Changes exactly one bit two thirds of the way in; for a file of 900 bytes that is the byte
    // at index 600. The exclusive or guarantees that the byte really differs, whatever it held.
    flipped[flipped.size() * 2 / 3] ^= 0x10;
    std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    const std::string text = "{\"not\": \"a campaign\"}";
    for (const Case& c : { Case { "a flipped byte", flipped, "damaged" }, Case { "cut short", cut, "" },
             Case { "another kind of file", std::vector<uint8_t>(text.begin(), text.end()), "" } }) {
        SCOPED_TRACE(c.name);
        WriteBytes(File(), c.bytes);
        test_support::LogCapture log;
        // Read hands back the cause as an error, while LoadFromSave gives null for the same file.
        // The log is looked at after both calls, so the test does not say which of them writes the
        // entry.
        const auto read = Campaign::Read(File().string());
        ASSERT_TRUE(read.HasError());
        EXPECT_NE(read.ErrorText().find(File().string()), std::string::npos) << read.ErrorText();
        EXPECT_NE(read.ErrorText().find(c.cause), std::string::npos) << read.ErrorText();
        EXPECT_EQ(Campaign::LoadFromSave(File().string()), nullptr);
        EXPECT_FALSE(log.At("Error").empty()) << "the refusal is logged";
        // Compared after both attempts, so neither may delete, rename or repair the refused file.
        EXPECT_EQ(Bytes(File()), c.bytes) << "the file is kept as it was";
    }
    std::filesystem::remove(File());
    // A fresh capture, opened after the loop, so the refusals logged above do not count against
    // the missing file.
    test_support::LogCapture log;
    EXPECT_EQ(Campaign::LoadFromSave(std::string(Constants::CampaignFilename)), nullptr);
    EXPECT_TRUE(log.At("Error").empty()) << "a missing file is no fault";
}

TEST_F(CampaignFileTest, DeletingACampaignTakesItsQuickSaveAlong)
{
    const std::filesystem::path quicksave = persistent.Path() / Constants::QuickSaveCampaignFilename;
    // The three bytes are no real save; what counts here is that the file exists.
    WriteBytes(quicksave, { 1, 2, 3 });
    const std::shared_ptr<Campaign> campaign = Generated(1, 2);
    // No map has been played yet, so it is the quick save that makes this true. It also shows that
    // generating a campaign leaves an existing quick save alone.
    EXPECT_TRUE(campaign->CampaignHasSaveOrCompletedGauntlet());
    EXPECT_TRUE(campaign->Delete());
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_FALSE(std::filesystem::exists(quicksave));
    WriteBytes(quicksave, { 1 });
    // The return value speaks for the campaign file, which is already gone, so it is false even
    // though the quick save is removed by the same call.
    EXPECT_FALSE(Campaign::DeleteSave(std::string(Constants::CampaignFilename))) << "only the quick save was there";
    EXPECT_FALSE(std::filesystem::exists(quicksave));
}

} // namespace
} // namespace korvun::game
