// What a campaign answers the map select: which maps may be played next, whether it has perks to show, and the
// launch description of a chosen map.
#include "game/app/shell/LaunchData.h"

#include "game/app/perks/Perk.h"
#include "game/app/shell/LaunchNeighbours.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Launcher.h"
#include "game/campaign/ScoreCard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

// Only the type and the ident vary between tests. The caller owns the perk, while campaigns and
// maps store the raw pointer from get(), so each test declares its perks before its campaign and
// they outlive it.
std::unique_ptr<Perk> MakePerk(PerkType type, int32_t ident)
{
    return Perk::CreateGenericPerk(type, "Perk " + std::to_string(ident), "", ident, "", "", "");
}

/// A campaign of `count` maps on the first maps of the table, the first `completed` of them finished.
std::shared_ptr<Campaign> MakeCampaign(size_t count, size_t completed, bool won = true)
{
    auto campaign = std::make_shared<Campaign>();
    for (size_t i = 0; i < count; ++i) {
        auto map = std::make_shared<Gauntlet>();
        // The count may not exceed the size of the launcher table, which is indexed by map
        // position.
        map->launcher = Launcher::All()[i];
        map->gauntletName = "Map " + std::to_string(i);
        if (i < completed) {
            map->completed = true;
            // Only finished maps get a score card, and the same win or loss goes on each of them.
            map->scoreCard
                = std::make_shared<ScoreCard>(won, ScoreCard::EndValues {}, 0, ScoreCard::CustomReason::None);
        }
        campaign->gauntlets.push_back(map);
    }
    return campaign;
}

// Turns maps into indexes by comparing pointers, in the order of the answer rather than of the
// campaign. A map the campaign does not hold adds nothing, so it shows up as a missing index.
std::vector<size_t> Positions(const Campaign& campaign, const std::vector<std::shared_ptr<Gauntlet>>& maps)
{
    std::vector<size_t> at;
    for (const auto& map : maps)
        for (size_t i = 0; i < campaign.gauntlets.size(); ++i)
            if (campaign.gauntlets[i] == map) at.push_back(i);
    return at;
}

// With n maps finished, up to n + 1 of the remaining ones are open, in campaign order. Two done
// out of five gives maps 2, 3 and 4; three done would allow four choices, but just 3 and 4 are
// left.
TEST(CampaignRunTest, EachFinishedMapOpensOneMoreChoiceAmongTheMapsStillToPlay)
{
    struct Case {
        const char* name;
        size_t count, completed;
        std::vector<size_t> playable;
    };
    for (const Case& c : { Case { "a new campaign", 5, 0, { 0 } }, Case { "one done", 5, 1, { 1, 2 } },
             Case { "two done", 5, 2, { 2, 3, 4 } }, Case { "fewer left than choices", 5, 3, { 3, 4 } },
             Case { "all done", 5, 5, {} }, Case { "no maps", 0, 0, {} } }) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<Campaign> campaign = MakeCampaign(c.count, c.completed);
        EXPECT_EQ(Positions(*campaign, campaign->GetPlayableGauntlets()), c.playable);
        // The single-map question must agree with the list for finished maps and for maps not yet
        // reachable, not just for the open ones.
        for (size_t i = 0; i < c.count; ++i)
            EXPECT_EQ(campaign->IsPlayable(*campaign->gauntlets[i]),
                std::find(c.playable.begin(), c.playable.end(), i) != c.playable.end())
                << i;
    }
}

TEST(CampaignRunTest, TheMapNumberCountsOnlyWonMapsAndTheCampaignIsWonWhenEveryMapIs)
{
    const std::shared_ptr<Campaign> lost = MakeCampaign(3, 1, false);
    EXPECT_EQ(lost->GetMapNumber(), 1) << "a lost map does not advance";
    EXPECT_FALSE(lost->hasWon());
    const std::shared_ptr<Campaign> won = MakeCampaign(3, 3);
    // Three wins give 3 + 1 = 4, one past the last map, so the number is no index into the
    // campaign's maps.
    EXPECT_EQ(won->GetMapNumber(), 4);
    EXPECT_TRUE(won->hasWon());
    // A plain check that no map is unwon would hold for an empty list, so this case needs its own
    // answer.
    EXPECT_FALSE(MakeCampaign(0, 0)->hasWon()) << "a campaign without maps is not won";
}

TEST(CampaignRunTest, PerksCountForThePerkButtonOnlyWhenUnlockedOrWhenTheCurrentMapsAreAskedFor)
{
    const std::unique_ptr<Perk> mapPerk = MakePerk(PerkType::MAP_MINOR, 9001);
    const std::unique_ptr<Perk> playerPerk = MakePerk(PerkType::PLAYER_MINOR, 9002);
    const std::unique_ptr<Perk> rebelPerk = MakePerk(PerkType::REBEL, 9003);
    const std::shared_ptr<Campaign> campaign = MakeCampaign(2, 0);
    EXPECT_FALSE(campaign->CampaignHasPerks(true)) << "no current map yet";
    campaign->gauntlets[0]->perks = { mapPerk.get() };
    campaign->SelectGauntlet(campaign->gauntlets[0]);
    EXPECT_EQ(campaign->gauntlet(), campaign->gauntlets[0]);
    EXPECT_FALSE(campaign->CampaignHasPerks(false)) << "the map's own perks are not the run's";
    EXPECT_TRUE(campaign->CampaignHasPerks(true));
    // Each list is emptied before the next is filled, so a true answer can come from one source
    // alone.
    campaign->gauntlets[0]->perks.clear();
    campaign->rebelUnlockedPerks = { rebelPerk.get() };
    EXPECT_TRUE(campaign->CampaignHasPerks(false));
    campaign->rebelUnlockedPerks.clear();
    campaign->playerUnlockedPerks = { playerPerk.get() };
    EXPECT_TRUE(campaign->CampaignHasPerks(false));
}

TEST(CampaignRunTest, AMapsLaunchCarriesTheCampaignItsNameAndDifficultyAndThePerksInOrder)
{
    const std::unique_ptr<Perk> mapPerk = MakePerk(PerkType::MAP_MAJOR, 9011);
    const std::unique_ptr<Perk> playerPerk = MakePerk(PerkType::PLAYER_MAJOR, 9012);
    const std::unique_ptr<Perk> rebelPerk = MakePerk(PerkType::REBEL, 9013);
    const std::shared_ptr<Campaign> campaign = MakeCampaign(3, 1);
    campaign->campaignName = "Amber Gorge";
    campaign->difficulty = Difficulty::Brutal;
    campaign->playerUnlockedPerks = { playerPerk.get() };
    campaign->rebelUnlockedPerks = { rebelPerk.get() };
    // Refers to the element inside the campaign's vector, so the vector must not grow or shrink
    // while this name is in use.
    const std::shared_ptr<Gauntlet>& chosen = campaign->gauntlets[2];
    chosen->perks = { mapPerk.get() };
    const std::shared_ptr<LaunchData> launch = campaign->CreateLaunchData(chosen);
    ASSERT_NE(launch, nullptr);
    EXPECT_EQ(launch->meta, Launcher::All()[2]);
    EXPECT_EQ(launch->campaign, campaign);
    EXPECT_EQ(launch->gauntlet, chosen);
    EXPECT_EQ(launch->operationName, "Amber Gorge");
    EXPECT_EQ(launch->difficulty, Difficulty::Brutal);
    // The order is map, then player, then rebel. The pointers themselves are compared: the launch
    // refers to the same perks and not to copies.
    EXPECT_EQ(launch->startupPerks, (std::vector<const Perk*> { mapPerk.get(), playerPerk.get(), rebelPerk.get() }));
    EXPECT_TRUE(launch->isCampaign());
}

} // namespace
} // namespace korvun::game
