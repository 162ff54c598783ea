/*
 * Draws perks from small hand-made tables and checks which perks the selector returns, what it
 * logs and how it changes the campaign's odds. Each test first calls Build, which fills the table,
 * sizes the odds and creates the selector over both; Ids then turns idents into candidate lists.
 * The selector works on the fixture's own campaign, so odds or difficulty changed after Build
 * count in the next draw. Draws use the program-wide Rand::Default(), which tests seed where they
 * need a repeatable sequence.
 */
#include "game/app/perks/PerkSelector.h"
#include "game/app/shell/LaunchNeighbours.h"

#include "foundation/core/Rand.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

using PerkList = PerkSelector::PerkList;

// One line of a test's table in the order Build copies it. The disabled flag comes last with a
// default, so most rows can leave it out.
struct PerkRow {
    int32_t ident;
    PerkType type;
    std::string family;
    std::vector<std::string> tags;
    std::vector<std::string> blocks;
    std::vector<int32_t> difficultyBlocks;
    bool disabled = false;
};

/// A small perk table of its own, with a campaign whose odds start at each perk's own odds of 1.
class PerkSelectorTest : public ::testing::Test {
protected:
    // Appends to the table without clearing it, so a test calls it once. The raw pointers in the
    // table stay good while the owning vector grows, because growing moves the unique_ptrs and not
    // the perks they point to.
    void Build(const std::vector<PerkRow>& rows)
    {
        int32_t maxIdent = -1;
        for (const PerkRow& row : rows) {
            auto perk = std::make_unique<Perk>();
            perk->ident = row.ident;
            perk->title = "perk " + std::to_string(row.ident);
            perk->perktype = row.type;
            perk->family = row.family;
            perk->tag = row.tags;
            perk->perk_block = row.blocks;
            perk->difficulty_block = row.difficultyBlocks;
            perk->disable = row.disabled;
            perk->odds = 1.0f;
            maxIdent = std::max(maxIdent, row.ident);
            table.push_back(perk.get());
            owned.push_back(std::move(perk));
        }
        // The odds are indexed by ident, not by place in the table: idents 12, 3, 4 and 5 need 13
        // entries. An empty table leaves maxIdent at -1 and gives no entries.
        campaign.perkOdds.assign(static_cast<size_t>(maxIdent + 1), 1.0f);
        selector = std::make_unique<PerkSelector>(campaign, table);
    }
    // Gives null for an ident that is not in the table, and Ids would then put that null into its
    // list.
    const Perk* ById(int32_t ident) const
    {
        for (const Perk* perk : table)
            if (perk->ident == ident) return perk;
        return nullptr;
    }
    PerkList Ids(std::initializer_list<int32_t> idents) const
    {
        PerkList list;
        for (int32_t ident : idents)
            list.push_back(ById(ident));
        return list;
    }
    // A null perk shows as -1, so a comparison fails with a readable list instead of a crash.
    static std::vector<int32_t> IdentsOf(const PerkList& perks)
    {
        std::vector<int32_t> idents;
        for (const Perk* perk : perks)
            idents.push_back(perk ? perk->ident : -1);
        return idents;
    }

    // Owns the perks that the table points to. Members are destroyed in reverse order, so the
    // selector goes first, then the campaign and the table, and the perks last.
    std::vector<std::unique_ptr<Perk>> owned;
    std::vector<const Perk*> table;
    Campaign campaign;
    std::unique_ptr<PerkSelector> selector;
};

constexpr PerkType Minor = PerkType::PLAYER_MINOR;
constexpr PerkType Major = PerkType::PLAYER_MAJOR;
constexpr PerkType Rebel = PerkType::REBEL;

// With two candidates and three draws, the third draw finds nothing: it logs the error, and its
// null is reported and left out of the result.
TEST_F(PerkSelectorTest, AskingForMoreThanTheCandidatesGivesTheRestAndReportsTheShortfall)
{
    Build({ { 0, Minor, "", {}, {}, {} }, { 1, Minor, "", {}, {}, {} } });
    test_support::LogCapture captured;
    PerkList group = Ids({ 0, 1 });
    const PerkList drawn = selector->PickRandomPerks(Minor, {}, 3, group, true, false, true);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_NE(drawn[0], drawn[1]);
    EXPECT_TRUE(captured.Contains("Error",
        "No perks to be selected from. Something may be wrong in the sheet (e.g. a selected perk blocking all of "
        "the other perks)"));
    EXPECT_TRUE(captured.Contains("Warning", "Selected a null perk. Ignoring it."));
}

TEST_F(PerkSelectorTest, ZeroOddsAreNeverDrawnWhileAnotherCandidateHasWeight)
{
    Build({ { 0, Minor, "", {}, {}, {} }, { 1, Minor, "", {}, {}, {} }, { 2, Minor, "", {}, {}, {} } });
    // Set after Build, which gives each perk odds of 1.
    campaign.perkOdds[1] = 0.0f;
    korvun::engine::Rand::Default().Seed(5);
    for (int round = 0; round < 200; ++round) {
        PerkList group = Ids({ 0, 1, 2 });
        // A draw quarters the odds of the drawn perk. Without this reset the weights of perks 0
        // and 2 would shrink from round to round towards the zero of perk 1, and the test would no
        // longer compare weight with no weight.
        campaign.perkOdds[0] = campaign.perkOdds[2] = 1.0f;
        const Perk* drawn = selector->PickPerk(Minor, &group, false, true);
        ASSERT_NE(drawn, nullptr);
        EXPECT_NE(drawn->ident, 1);
    }
}

TEST_F(PerkSelectorTest, ADrawQuartersTheOddsOfThePerkAndItsWholeFamily)
{
    // Perk 1 shares the family of perk 0 but has another type and is not in the group, so a change
    // of its odds can come only from the family rule.
    Build({ { 0, Minor, "roads", {}, {}, {} }, { 1, Major, "roads", {}, {}, {} }, { 2, Minor, "", {}, {}, {} },
        { 3, Minor, "", {}, {}, {} } });
    // A single candidate makes the draw certain, so no seed is needed.
    PerkList group = Ids({ 0 });
    EXPECT_EQ(selector->PickPerk(Minor, &group, false, true), ById(0));
    EXPECT_FLOAT_EQ(campaign.perkOdds[0], 0.25f);
    EXPECT_FLOAT_EQ(campaign.perkOdds[1], 0.25f) << "a family member that was no candidate";
    EXPECT_FLOAT_EQ(campaign.perkOdds[2], 1.0f);

    // A perk without family lowers only itself; without odds nothing changes.
    PerkList lone = Ids({ 2 });
    selector->PickPerk(Minor, &lone, false, true);
    EXPECT_FLOAT_EQ(campaign.perkOdds[2], 0.25f);
    EXPECT_FLOAT_EQ(campaign.perkOdds[3], 1.0f);
    PerkList again = Ids({ 3 });
    selector->PickPerk(Minor, &again, false, false);
    EXPECT_FLOAT_EQ(campaign.perkOdds[3], 1.0f);
}

TEST_F(PerkSelectorTest, PerksOutsideTheOddsTableDrawWithWeightOneAndWarn)
{
    Build({ { 0, Minor, "", {}, {}, {} }, { 1, Minor, "", {}, {}, {} } });
    // Cuts the table down to ident 0, so perk 1 lies just past its end. It can still be drawn, but
    // its odds are not written and the table does not grow.
    campaign.perkOdds.resize(1);
    test_support::LogCapture captured;
    PerkList group = Ids({ 1 });
    EXPECT_EQ(selector->PickPerk(Minor, &group, false, true), ById(1));
    EXPECT_TRUE(captured.Contains("Warning", "Cannot update perk's odds. perkOdds doesn't contain index."));
    EXPECT_EQ(campaign.perkOdds.size(), 1u);
}

TEST_F(PerkSelectorTest, OnlyTheCandidatesOwnBlockListRemovesIt)
{
    // Block lists hold idents as text. Perk 12 names 3 and perk 4 names 12; perks 3 and 5 name
    // nobody.
    Build({ { 12, Minor, "", {}, { "3" }, {} }, { 3, Minor, "", {}, {}, {} }, { 4, Minor, "", {}, { "12" }, {} },
        { 5, Minor, "", {}, {}, {} } });
    struct Case {
        std::vector<int32_t> held;
        std::vector<int32_t> left;
    };
    const std::vector<Case> cases {
        { { 12 }, { 12, 3, 5 } }, // 4 names 12; 12 naming 3 does not remove 3
        { { 3 }, { 3, 4, 5 } },
        { {}, { 12, 3, 4, 5 } },
        { { 3, 12 }, { 3, 5 } },
    };
    // What is left keeps the order of the candidates, and a held perk is not removed for being
    // held. In the last case 12 goes because it names the held 3, and 4 goes because it names the
    // held 12, which leaves 3 and 5.
    for (const Case& c : cases) {
        PerkList candidates = Ids({ 12, 3, 4, 5 });
        PerkList held;
        for (int32_t ident : c.held)
            held.push_back(ById(ident));
        EXPECT_EQ(IdentsOf(selector->RemoveClashingPerks(candidates, held)), c.left);
    }
}

TEST_F(PerkSelectorTest, EachFamilyKeepsOneCandidateOfTheTypeAppendedInFamilyOrder)
{
    // Family "b" appears first, at ident 0, and "a" second, so an alphabetical order would fail
    // the checks below.
    Build({ { 0, Minor, "b", {}, {}, {} }, { 1, Minor, "a", {}, {}, {} }, { 2, Minor, "b", {}, {}, {} },
        { 3, Minor, "b", {}, {}, {} }, { 4, Minor, "", {}, {}, {} }, { 5, Rebel, "a", {}, {}, {} },
        { 6, Minor, "a", {}, {}, {} } });
    std::map<int32_t, int> fromFamilyB;
    korvun::engine::Rand::Default().Seed(11);
    for (int round = 0; round < 60; ++round) {
        PerkList candidates = Ids({ 0, 1, 2, 3, 4, 5, 6 });
        selector->IsolateFamilyPerks(candidates, Minor);
        // Seven candidates become four: perk 4 has no family and perk 5 has another type, so both
        // stay, while the three minors of "b" and the two of "a" shrink to one each.
        ASSERT_EQ(candidates.size(), 4u);
        EXPECT_EQ(candidates[0]->ident, 4);
        EXPECT_EQ(candidates[1]->ident, 5) << "another type keeps its place";
        EXPECT_EQ(candidates[2]->family, "b") << "families in table order";
        EXPECT_EQ(candidates[3]->family, "a");
        ++fromFamilyB[candidates[2]->ident];
    }
    // Three keys mean that 0, 2 and 3 each came up at least once in the 60 rounds.
    EXPECT_EQ(fromFamilyB.size(), 3u) << "every member of the family can represent it";
}

TEST_F(PerkSelectorTest, DifficultyBlocksAndDisabledPerksAreNeverDrawn)
{
    // At difficulty 2, perk 0 is blocked and perk 2 is disabled. Perk 1 blocks 0 and 3, which does
    // not matter here, so 1 and 3 remain.
    Build({ { 0, Minor, "", {}, {}, { 2 } }, { 1, Minor, "", {}, {}, { 0, 3 } }, { 2, Minor, "", {}, {}, {}, true },
        { 3, Minor, "", {}, {}, {} } });
    campaign.difficulty = 2;
    // Asking for more than remain draws from an empty picker, which says so each time.
    test_support::LogCapture log;
    for (int round = 0; round < 30; ++round) {
        PerkList group = Ids({ 0, 1, 2, 3 });
        const PerkList drawn = selector->PickRandomPerks(Minor, {}, 4, group, true, false, false);
        EXPECT_EQ(drawn.size(), 2u);
        for (const Perk* perk : drawn)
            EXPECT_TRUE(perk->ident == 1 || perk->ident == 3) << perk->ident;
    }
    PerkList single = Ids({ 0, 2 });
    EXPECT_EQ(selector->PickRandomPerk(Minor, {}, &single, false, false), nullptr);
    // Each of the 30 rounds asks for four perks and has two, which makes two empty draws; the
    // single pick above adds one more, 61 in all.
    EXPECT_EQ(log.CountContaining("Error", "Cannot pick random entry from empty RandomPicker"), 30 * 2 + 1);
}

TEST_F(PerkSelectorTest, WithoutToSelectLaterDrawsNeverClashWithEarlierOnes)
{
    // The two perks block each other, so whichever is drawn first rules out the other.
    Build({ { 0, Minor, "", {}, { "1" }, {} }, { 1, Minor, "", {}, { "0" }, {} } });
    test_support::LogCapture log;
    // Several seeds are tried so that the result does not hang on one order of drawing.
    for (int seed = 1; seed < 20; ++seed) {
        korvun::engine::Rand::Default().Seed(seed);
        PerkList group = Ids({ 0, 1 });
        EXPECT_EQ(selector->PickRandomPerks(Minor, {}, 2, group, false, false, false).size(), 1u);
        PerkList offered = Ids({ 0, 1 });
        // With the flag set, clashing perks may be offered side by side.
        EXPECT_EQ(selector->PickRandomPerks(Minor, {}, 2, offered, true, false, false).size(), 2u);
    }
}

TEST_F(PerkSelectorTest, ChosenTagsRaisePlayerPerksOncePerSharedTag)
{
    // Perk 0 brings "army" and "roads". Each matching tag entry of a player perk doubles its odds:
    // perk 1 matches once and gets 2, perk 3 matches both and gets 1 * 2 * 2 = 4, and perk 2 also
    // gets 4 because it lists "army" twice. The rebel perk, the map perk, the perk without a
    // shared tag and the chosen perk itself stay at 1.
    Build({ { 0, Minor, "", { "army", "roads" }, {}, {} }, { 1, Minor, "", { "army" }, {}, {} },
        { 2, Major, "", { "army", "army" }, {}, {} }, { 3, Minor, "", { "roads", "army" }, {}, {} },
        { 4, Rebel, "", { "army" }, {}, {} }, { 5, PerkType::MAP_MINOR, "", { "army" }, {}, {} },
        { 6, Minor, "", { "farms" }, {}, {} } });
    selector->UpdatePerkTags(*ById(0));
    const std::vector<float> expected { 1.0f, 2.0f, 4.0f, 4.0f, 1.0f, 1.0f, 1.0f };
    EXPECT_EQ(campaign.perkOdds, expected);
}

TEST_F(PerkSelectorTest, TheSameSeedDrawsTheSamePerksByTypeAndOdds)
{
    std::vector<PerkRow> rows;
    // Every third ident is a rebel, which leaves 20 minors; some of them share the families "fam0"
    // and "fam1".
    for (int32_t i = 0; i < 30; ++i)
        rows.push_back({ i, i % 3 == 0 ? Rebel : Minor, i % 5 == 0 ? "fam" + std::to_string(i % 2) : "", {}, {}, {} });
    Build(rows);
    const std::vector<float> startOdds = campaign.perkOdds;
    // Puts back both inputs of a draw, the odds and the seed. Within one call the odds carry over
    // from pick to pick, so the four picks of three depend on each other.
    auto draw = [&] {
        campaign.perkOdds = startOdds;
        korvun::engine::Rand::Default().Seed(1234);
        std::vector<int32_t> idents;
        for (int pick = 0; pick < 4; ++pick)
            for (const Perk* perk : selector->PickRandomPerks(Minor, {}, 3, true, true))
                idents.push_back(perk->ident);
        return idents;
    };
    const std::vector<int32_t> first = draw();
    EXPECT_EQ(first.size(), 12u);
    for (int32_t ident : first)
        EXPECT_NE(ident % 3, 0) << "only the asked type";
    EXPECT_EQ(draw(), first);
    // The draws did change the odds, so the repeat above relied on draw() restoring them.
    EXPECT_NE(campaign.perkOdds, startOdds);
}

} // namespace
} // namespace korvun::game
