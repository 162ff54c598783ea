// The seeded building blocks of generated launches and the challenge perk draw, from the outside: what a seed
// gives, and what a draw lets in or shuts out.
#include "game/app/perks/Perk.h"
#include "game/app/tables/Staff.h"
#include "game/campaign/launch/AbstractLaunchDataGenerator.h"
#include "game/campaign/launch/ChallengePerkSelector.h"

#include "foundation/core/Rand.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptedRand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

namespace korvun::game {
namespace {

using Calculator = AbstractLaunchDataGenerator::PerkGenerationCalculator;
using Properties = AbstractLaunchDataGenerator::RandomGenerationProperties;

// Takes a calculator through its full order of calls: construct, `PickMore` for as long as it asks
// for more, then `FinalizeCalculations`. One generator feeds every step, so seed and difficulty
// alone decide the counts. The repeat check below rests on that, so a step given a generator of
// its own would have to be seeded from `seed` too.
Calculator Finished(int32_t seed, int32_t difficulty)
{
    korvun::engine::Rand rand(seed);
    Calculator counts(difficulty, rand);
    while (counts.shouldGenerateMore())
        counts.PickMore(rand);
    counts.FinalizeCalculations(rand, difficulty);
    return counts;
}

TEST(LaunchGeneratorsTest, TheWeightedDieCountsSuccessesAndDrawsEveryChance)
{
    // Against a chance of 0.3 the draws 0.1 and 0.2 succeed while 0.9 and 0.5 fail, which gives 2.
    // The first draw is a success on purpose: a roll that stopped there would return 1 after a
    // single draw.
    test_support::ScriptedRand rand({ 0.1f, 0.9f, 0.2f, 0.5f });
    EXPECT_EQ(AbstractLaunchDataGenerator::RollWeightedDie(rand, 4, 0.3f), 2);
    EXPECT_EQ(rand.float_draws, 4) << "a success does not end the rolls";
}

TEST(LaunchGeneratorsTest, ThePerkCountsOfASeedStayWithinTheirCapsAndRepeat)
{
    // What a difficulty allows: the cap on rebel perks is fixed, while the total cap varies with
    // the seed and is only held between a lowest and a highest value.
    struct Case {
        int32_t difficulty;
        int32_t rebelCap;
        int32_t lowestTotal, highestTotal;
    };
    for (const Case& c : { Case { 0, 3, 3, 8 }, Case { 1, 2, 3, 8 }, Case { 2, 3, 4, 9 }, Case { 3, 3, 3, 8 } }) {
        SCOPED_TRACE(c.difficulty);
        for (int32_t seed = 0; seed < 300; ++seed) {
            const Calculator counts = Finished(seed, c.difficulty);
            EXPECT_EQ(counts.MAX_REBEL_PERKS, c.rebelCap);
            EXPECT_GE(counts.MAX_PERKS, c.lowestTotal);
            EXPECT_LE(counts.MAX_PERKS, c.highestTotal);
            EXPECT_LE(counts.rebelPerksSelected, c.rebelCap);
            EXPECT_LE(counts.mapPerksSelected, Calculator::MAX_MAP_PERKS);
            // Majors and minors are counted apart from their total, so a pick that raised one and
            // not the other would show here.
            EXPECT_EQ(counts.playerMajorPerksSelected + counts.playerMinorPerksSelected, counts.playerPerksSelected);
            EXPECT_EQ(counts.mapMajorPerksSelected + counts.mapMinorPerksSelected, counts.mapPerksSelected);
            EXPECT_LE(counts.mapMajorPerksSelected, 1);
            // The difference is signed and limited one way only. Three rebel perks against one
            // player perk give 2 and pass, three against none fail, and a surplus of player perks
            // is negative and passes.
            EXPECT_LE(counts.rebelPerksSelected - counts.playerPerksSelected, 2) << "one player perk more evens it out";
            if (counts.mapPerksSelected == Calculator::MAX_MAP_PERKS) {
                EXPECT_GE(counts.playerPerksSelected, 1);
            }
            // A second run with a fresh generator on the same seed must land on the same counts,
            // field by field.
            const Calculator again = Finished(seed, c.difficulty);
            EXPECT_EQ(again.rebelPerksSelected, counts.rebelPerksSelected);
            EXPECT_EQ(again.playerMajorPerksSelected, counts.playerMajorPerksSelected);
            EXPECT_EQ(again.playerMinorPerksSelected, counts.playerMinorPerksSelected);
            EXPECT_EQ(again.mapMajorPerksSelected, counts.mapMajorPerksSelected);
            EXPECT_EQ(again.mapMinorPerksSelected, counts.mapMinorPerksSelected);
        }
    }
}

TEST(LaunchGeneratorsTest, TheItemCountSkipsOrDrawsInARangeWhoseLowEndMovesOnlyOnBrutal)
{
    // A chance outside 0 to 1 is brought back to the nearer end: 1.5 becomes 1 and -1 becomes 0.
    EXPECT_EQ(Properties(0, 6, 0, 1.5f).skipChance, 1.0f);
    EXPECT_EQ(Properties(0, 6, 0, -1.0f).skipChance, 0.0f);
    for (int32_t seed = 0; seed < 50; ++seed) {
        // With the skip chance at 1 the answer is 0 for each seed, although the range itself
        // reaches up to 6.
        korvun::engine::Rand rand(seed);
        EXPECT_EQ(Properties(0, 6, 0, 1.5f).NumToGenerate(rand, false), 0);
    }
    test_support::ScriptedRand never_skipped({ 0.99f });
    // Only the number of draws matters here, so the result is thrown away. Because the draw is
    // taken even at a chance of 0, changing the chance does not shift the random numbers that
    // follow it.
    static_cast<void>(Properties(1, 3, 0, -1.0f).NumToGenerate(never_skipped, false));
    EXPECT_EQ(never_skipped.float_draws, 1) << "the skip chance is drawn even when it cannot succeed";

    struct Case {
        bool brutal;
        int32_t low, high;
    };
    // The range -5 to 5 is given with a shift of -2. The high end becomes 5 - 2 = 3 in both cases,
    // while the low end stays at -5 normally and becomes -5 - 2 = -7 on brutal.
    for (const Case& c : { Case { false, -5, 3 }, Case { true, -7, 3 } }) {
        std::set<int32_t> seen;
        // Three thousand seeds for about ten possible values make both ends of the range turn up.
        // The set is sorted, so its first and last entries are the lowest and highest counts seen.
        for (int32_t seed = 0; seed < 3000; ++seed) {
            korvun::engine::Rand rand(seed);
            seen.insert(Properties(-5, 5, -2, 0.0f).NumToGenerate(rand, c.brutal));
        }
        EXPECT_EQ(*seen.begin(), c.low) << c.brutal;
        EXPECT_EQ(*seen.rbegin(), c.high) << c.brutal;
    }
}

/// A perk table of its own, so that families, block groups, tags and advisor clashes can be set at will.
class ChallengePerkSelectorTest : public ::testing::Test {
protected:
    // Adds a minor player perk and returns it, so that a test can set further fields afterwards.
    // The reference stays good when the vectors grow, because the perk lives on the heap and only
    // the pointers to it move.
    Perk& Add(int32_t ident, std::string family = {}, std::vector<std::string> blocks = {},
        std::vector<std::string> tags = {}, std::vector<std::string> needs = {})
    {
        auto perk
            = Perk::CreateGenericPerk(PerkType::PLAYER_MINOR, "perk " + std::to_string(ident), "", ident, "", "", "");
        perk->odds = 1.0f;
        perk->family = std::move(family);
        perk->perk_block_challenge = std::move(blocks);
        perk->tag = std::move(tags);
        perk->challenge_tag_requirements = std::move(needs);
        Perk& added = *perk;
        // The plain pointer has to be taken before the move on the next line leaves `perk` empty.
        table.push_back(perk.get());
        owned.push_back(std::move(perk));
        return added;
    }
    // Repeats collapse in the set, so comparing its size with the list's shows whether a perk was
    // drawn twice.
    static std::set<int32_t> Idents(const std::vector<const Perk*>& perks)
    {
        std::set<int32_t> idents;
        for (const Perk* perk : perks)
            idents.insert(perk->ident);
        return idents;
    }

    // Owns the perks that `table` and the drawn lists merely point at; they last as long as the
    // fixture does.
    std::vector<std::unique_ptr<Perk>> owned;
    std::vector<const Perk*> table;
};

TEST_F(ChallengePerkSelectorTest, AskingForNoPerksDrawsNothingAndSaysNothing)
{
    Add(1);
    ChallengePerkSelector selector({}, table);
    test_support::ScriptedRand rand;
    test_support::LogCapture log;
    EXPECT_TRUE(selector.SelectPerks(table, 0, rand, false, -1).empty());
    // A request for nothing must leave the random sequence where it was, so that draws made after
    // it do not change.
    EXPECT_EQ(rand.float_draws, 0);
    EXPECT_TRUE(log.At("Error").empty());
}

TEST_F(ChallengePerkSelectorTest, AChosenPerksFamilyAndBlockGroupsNeverComeAgain)
{
    Add(1, "funds");
    Add(2, "funds");
    Add(3, "", { "north" });
    Add(4, "", { "north" });
    Add(5);
    // The five perks fall into three groups: 1 or 2, 3 or 4, and 5 alone. Three is therefore the
    // most that one selector can give, and it must reach three whichever perk comes first.
    for (int32_t seed = 0; seed < 40; ++seed) {
        ChallengePerkSelector selector({}, table);
        korvun::engine::Rand rand(seed);
        std::vector<const Perk*> chosen = selector.SelectPerks(table, 3, rand, false, -1);
        // The same selector is asked again, because exclusions last from one call to the next. A
        // new selector over the same table would start with none.
        EXPECT_TRUE(selector.SelectPerks(table, 1, rand, false, -1).empty()) << "a later draw finds all shut out";
        const std::set<int32_t> idents = Idents(chosen);
        EXPECT_EQ(idents.size(), chosen.size()) << "no perk twice";
        EXPECT_LE(idents.count(1) + idents.count(2), 1u) << "one perk of a family";
        EXPECT_LE(idents.count(3) + idents.count(4), 1u) << "two perks of one block group exclude each other";
        EXPECT_EQ(chosen.size(), 3u) << "one of each group and the loner";
    }
}

TEST_F(ChallengePerkSelectorTest, AClashingAdvisorDropsAPerkForTheDrawOnly)
{
    const Staff* advisor = Staff::All().front();
    // The perk and the selector are given the same `Staff` pointer, which is what makes them
    // clash; which advisor it is does not matter.
    Add(1).staff_conflict_idents = { advisor };
    test_support::LogCapture log;
    ChallengePerkSelector selector({ advisor }, table);
    korvun::engine::Rand rand(7);
    EXPECT_TRUE(selector.SelectPerks(table, 1, rand, false, -1).empty());
    EXPECT_TRUE(log.Contains("Info", "Excluding perk 'perk 1' because there is a conflicting staff member"));
    EXPECT_FALSE(selector.identExclusionList().contains(1)) << "dropped, not excluded";
    // A selector without the advisor draws the perk from the same table, so the clash left no mark
    // on the perk itself.
    ChallengePerkSelector without({}, table);
    EXPECT_EQ(Idents(without.SelectPerks(table, 1, rand, false, -1)), std::set<int32_t> { 1 });
}

TEST_F(ChallengePerkSelectorTest, APerkWaitsForTheTagItNeedsAndAnUnmetNeedEndsTheDrawShort)
{
    Add(1, "", {}, {}, { "tanks" });
    Add(2, "", {}, { "tanks" });
    {
        ChallengePerkSelector selector({}, table);
        korvun::engine::Rand rand(3);
        // Perk 2 has to be drawn first, since its tag is what lets perk 1 in. Both arriving shows
        // that needs are looked at again after each choice.
        EXPECT_EQ(Idents(selector.SelectPerks(table, 2, rand, false, -1)), (std::set<int32_t> { 1, 2 }))
            << "once the tank perk is in, the one that needs tanks may come";
        // Only perk 2 carries the tag; that perk 1 needs it adds nothing to the count.
        EXPECT_EQ(selector.TagCount("tanks"), 1);
    }
    test_support::LogCapture log;
    ChallengePerkSelector selector({}, table);
    test_support::ScriptedRand rand;
    // The selector knows the whole table, but the draw is offered perk 1 alone, so nothing can
    // bring in the tag it needs.
    const std::vector<const Perk*> only_needy { table[0] };
    EXPECT_TRUE(selector.SelectPerks(only_needy, 1, rand, false, -1).empty());
    // With a single candidate each pass costs one draw, so the selector gives up after 101 passes
    // instead of looping for good.
    EXPECT_EQ(rand.float_draws, 101) << "every pass draws again";
    EXPECT_TRUE(log.Contains("Error",
        "Unable to select enoughs perks. Halting at 0 of 1 perks selected. Likely requirements are causing a "
        "dependency or conflict."));
}

TEST_F(ChallengePerkSelectorTest, CoOperativeBlocksCountOnlyInCoOperativeDraws)
{
    Add(1).coop_blocked = true;
    Add(2).difficulty_block = { 2 };
    // Both draws pass 2 as the last argument, the very value in perk 2's block list. Outside
    // co-operative play that list is ignored just as `coop_blocked` is, so both perks come; in it,
    // neither does.
    for (const bool coop : { false, true }) {
        ChallengePerkSelector selector({}, table);
        korvun::engine::Rand rand(1);
        const std::set<int32_t> drawn = Idents(selector.SelectPerks(table, 2, rand, coop, 2));
        EXPECT_EQ(drawn, coop ? std::set<int32_t> {} : (std::set<int32_t> { 1, 2 })) << coop;
    }
}

} // namespace
} // namespace korvun::game
