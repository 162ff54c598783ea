/*
 * Pins down how random token picks use the shared generator and where the Triforce layout puts a
 * zone's soldiers. The pick tests compare the state of Rand::Default() before and after a call, so
 * the number of draws is part of the contract, not just the result. The layout tests fill one zone
 * after another and compare each soldier with a table of offsets from the zone's centre, while
 * other tokens must stay put.
 */
#include "game/tokens/Headquarter.h"
#include "game/tokens/Soldier.h"
#include "game/tokens/SoldierKinds.h"

#include "tests/game/tokens/TokenWorld.h"
#include "tests/support/LogCapture.h"

#include "foundation/core/Rand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

using korvun::engine::Rand;

/// The generator's state after `draws` draws from `state`.
uint32_t After(uint32_t state, int draws)
{
    // With zero draws the state comes back unchanged, which is how the cases without a match
    // demand that the generator is not touched at all.
    for (int i = 0; i < draws; ++i)
        state = Rand::Step(state);
    return state;
}

/// Alpha holds three coalition soldiers and a national one among four plain markers.
class TokenPicks : public TokenWorld {
protected:
    TokenPicks()
    {
        // Markers and soldiers alternate, so a pick that went by position in the list instead of
        // by type would come upon a marker.
        for (int i = 0; i < 3; ++i) {
            Spawn("Alpha");
            coalition.push_back(&SpawnAs<Soldier>("Alpha", IntSoldier::kTemplatePath));
        }
        Spawn("Alpha");
        national = &SpawnAs<Soldier>("Alpha", NatSoldier::kTemplatePath);
    }
    std::vector<Soldier*> coalition;
    Soldier* national = nullptr;
};

TEST_F(TokenPicks, ARandomPickDrawsOncePerMatchAndOnlyAmongMatches)
{
    const std::function<bool(const Soldier&)> isNational = [](const Soldier& s) { return s.nat_soldier; };
    const std::function<bool(const Soldier&)> nobody = [](const Soldier&) { return false; };
    struct Case {
        const char* name;
        std::function<Token*()> pick;
        int draws;
        std::vector<const Token*> allowed;
    };
    const std::vector<const Token*> soldiers { coalition[0], coalition[1], coalition[2], national };
    // Draws follow the number of matches, not of tokens: eight tokens with four soldiers cost 4,
    // the single national soldier costs 1 and no match costs 0. A pick that gathered the matches
    // and drew once would fail the first case.
    const std::vector<Case> cases {
        { "any soldier", [&] { return tokens->GetToken<Soldier>(); }, 4, soldiers },
        { "the one national", [&] { return tokens->GetToken<Soldier>(isNational); }, 1, { national } },
        { "no match", [&] { return tokens->GetToken<Soldier>(nobody); }, 0, { nullptr } },
        { "no kind of its type", [&] { return tokens->GetToken<Headquarter>(); }, 0, { nullptr } },
        { "among a zone's own list", [&] { return WorldTokens::PickToken<Soldier>(fixture.Zone("Alpha").tokens); }, 4,
            soldiers },
        { "an empty zone", [&] { return WorldTokens::PickToken<Soldier>(fixture.Zone("Bravo").tokens); }, 0,
            { nullptr } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int round = 0; round < 20; ++round) {
            // Read anew each round because the previous pick has already advanced the generator.
            const uint32_t before = Rand::Default().GetState();
            const Token* picked = c.pick();
            EXPECT_EQ(Rand::Default().GetState(), After(before, c.draws));
            // Cases without a match list nullptr as their allowed result, so one membership check
            // covers both a hit and an empty answer.
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), picked), c.allowed.end());
        }
    }
}

TEST_F(TokenPicks, TheSameSeedPicksTheSameSoldiersAndEveryOneComesUp)
{
    const auto picks = [this](int32_t seed) {
        // Seeds inside the lambda, so both calls with the same seed start from the same state
        // whatever was drawn before.
        Rand::Default().Seed(seed);
        std::vector<const Soldier*> drawn;
        for (int i = 0; i < 200; ++i)
            drawn.push_back(tokens->GetToken<Soldier>());
        return drawn;
    };
    for (int32_t seed : { 1, 77, 4096 }) {
        SCOPED_TRACE(seed);
        const std::vector<const Soldier*> first = picks(seed);
        EXPECT_EQ(picks(seed), first);
        std::map<const Soldier*, int> counts;
        for (const Soldier* soldier : first)
            ++counts[soldier];
        // 200 picks among four soldiers average 50 each, so the bound of 20 leaves wide room for
        // chance. The seeds are fixed, so the counts do not vary from run to run.
        EXPECT_EQ(counts.size(), 4u);
        for (const auto& [soldier, count] : counts)
            EXPECT_GT(count, 20) << "each of four is drawn about a quarter of the time";
    }
}

TEST_F(TokenWorld, TheTriforceLayoutGathersAZonesSoldiersAroundItsCentre)
{
    struct Case {
        int soldiers;
        float scale;
        // Offsets from the zone's centre in spawn order. With h = 30, three soldiers stand at a
        // height of 0.87 h = 26.1 to either side; with six, the first four move out to 1.2 h = 36
        // and the other two share the centre.
        std::vector<eng::Vector2> offsets;
    };
    // r = 80 x scale and h = r / 2: 40 for one soldier, 30 for more.
    const std::vector<Case> cases {
        { 1, 1.0f, { { 0, 0 } } },
        { 2, 0.75f, { { -30, 0 }, { 30, 0 } } },
        { 3, 0.75f, { { -30, -26.1f }, { 30, -26.1f }, { 0, 26.1f } } },
        { 4, 0.75f, { { -30, -30 }, { 30, -30 }, { 30, 30 }, { -30, 30 } } },
        { 6, 0.75f, { { -36, -36 }, { 36, -36 }, { 36, 36 }, { -36, 36 }, { 0, 0 }, { 0, 0 } } },
    };
    // A zone of its own for each case, so soldiers from one case do not count in the next. There
    // must be at least as many names here as cases.
    const std::vector<std::string> zones { "Alpha", "Bravo", "Charlie", "Delta", "Echo" };
    for (size_t z = 0; z < cases.size(); ++z) {
        const Case& c = cases[z];
        SCOPED_TRACE(c.soldiers);
        ZoneController& zone = fixture.Zone(zones[z]);
        const Token& marker = Spawn(zones[z]); // not a soldier: left where it stands
        const eng::Vector2 markerAt = marker.position();
        std::vector<Soldier*> soldiers;
        for (int i = 0; i < c.soldiers; ++i)
            soldiers.push_back(&SpawnAs<Soldier>(zones[z], IntSoldier::kTemplatePath));
        WorldTokens::ApplyTriforceLayout(zone);
        for (size_t i = 0; i < soldiers.size(); ++i) {
            SCOPED_TRACE(i);
            // Index i pairs the i-th spawned soldier with the i-th offset, so the order in which
            // the layout hands out places is checked too.
            const eng::Vector2 expected = zone.position() + c.offsets[i];
            EXPECT_NEAR(soldiers[i]->position().x, expected.x, 1e-3f);
            EXPECT_NEAR(soldiers[i]->position().y, expected.y, 1e-3f);
            EXPECT_FLOAT_EQ(soldiers[i]->scale, c.scale);
        }
        EXPECT_EQ(marker.position(), markerAt);
    }
}

TEST_F(TokenWorld, TheWorldsCollectionRefusesTheTriforceLayout)
{
    Token& soldier = SpawnAs<Soldier>("Alpha", IntSoldier::kTemplatePath);
    const eng::Vector2 before = soldier.position();
    test_support::LogCapture log;
    // The member form covers the whole world's tokens and has no zone to gather them around. It
    // must report the error and change neither position nor scale.
    tokens->ApplyTriforceLayout();
    EXPECT_TRUE(log.Contains("Error",
        "Not allowed to apply Triforce Layout to tokens in the WorldController. Only works for ZoneControllers"));
    EXPECT_EQ(soldier.position(), before);
    EXPECT_FLOAT_EQ(soldier.scale, 1.0f);
}

TEST_F(TokenWorld, AZoneWithoutSoldiersIsLeftAsItIs)
{
    Token& marker = Spawn("Foxtrot");
    const eng::Vector2 before = marker.position();
    // With no soldier to arrange, the call has to return without touching the marker that is in
    // the zone.
    WorldTokens::ApplyTriforceLayout(fixture.Zone("Foxtrot"));
    EXPECT_EQ(marker.position(), before);
}

} // namespace
} // namespace korvun::game::test
