/*
 * Drives the token collection through the rig and checks the records kept of a token: the
 * collection's list, its zone's list, the token's own fields and, for a headquarters, the world
 * and the zone state. Most cases spawn a token, change it in the same frame and look at the result
 * at once. Headquarters cases first step the harness by two frames, because the headquarters
 * registers itself with the world and its zone when it starts. Health rules are checked by calling
 * the turn step directly, so no game time has to pass.
 */
#include "game/tokens/Headquarter.h"
#include "game/tokens/Token.h"
#include "game/tokens/WorldTokens.h"

#include "tests/game/tokens/TokenWorld.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace korvun::game::test {
namespace {

TEST_F(TokenWorld, SpawnedTokensAreListedInTheWorldAndTheirZoneWithDepthSlots)
{
    Token& first = Spawn("Alpha");
    Token& second = Spawn("Alpha");
    // Comparing whole vectors also fixes the order: both lists keep tokens in the order they were
    // spawned.
    EXPECT_EQ(tokens->All(), (std::vector<Token*> { &first, &second }));
    EXPECT_EQ(fixture.Zone("Alpha").tokens, (std::vector<Token*> { &first, &second }));
    EXPECT_EQ(first.zone(), &fixture.Zone("Alpha"));
    EXPECT_EQ(first.GetEntity().name, "Marker");
    EXPECT_EQ(first.templatePath, "prefabs/tokens/Marker");
    // Slots count from 1, and each slot moves the token 0.01 along z from -5: slot 1 stands at
    // -5.01 and slot 2 at -5.02.
    EXPECT_EQ(first.zIndex, 1);
    EXPECT_EQ(second.zIndex, 2);
    EXPECT_FLOAT_EQ(first.GetEntity().GetTransform().LocalPosition().z, -5.01f);
    EXPECT_FLOAT_EQ(second.GetEntity().GetTransform().LocalPosition().z, -5.02f);
    EXPECT_EQ(first.health, 1.0f) << "a token made with no health gets full health";
}

TEST_F(TokenWorld, ASpawnedTokenWakesOnceInTheCollectionsWorldWithWhatItsKindMakesAsItIsCreated)
{
    struct Case {
        const char* path;
        size_t footprints; ///< The walking kinds make their footprints' holder as they are created.
    };
    const Case cases[] = {
        { "prefabs/tokens/Marker", 0 },
        { "prefabs/tokens/NatSoldier", 1 },
        { "prefabs/tokens/CaveToken", 0 },
    };
    // Tokens of earlier rows stay in Bravo, so the checks read the new token alone and never the
    // zone's list.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Token& token = Spawn("Bravo", c.path);
        EXPECT_TRUE(token.GetEntity().ActiveInHierarchy());
        EXPECT_EQ(token.world, fixture.world);
        EXPECT_EQ(token.zone(), &fixture.Zone("Bravo"));
        EXPECT_EQ(token.health, 1.0f) << "its creation ran";
        // The holder is found by its entity name among the token's children, so other children a
        // template may bring do not disturb the count.
        size_t holders = 0;
        for (eng::Transform* child : token.GetEntity().GetTransform().Children())
            if (child->GetEntity().name == "Footprints") ++holders;
        EXPECT_EQ(holders, c.footprints);
    }
}

TEST_F(TokenWorld, FreedSlotsAreReusedAndTheTopSlotLowersTheTop)
{
    Token& a = Spawn("Alpha");
    Token& b = Spawn("Alpha");
    Token& c = Spawn("Bravo");
    // The tokens now hold slots 1, 2 and 3 of one layer, although they stand in two zones. The
    // reference is taken once and read again after each change below.
    WorldTokens::Layer& layer = tokens->GetLayer(a);
    EXPECT_TRUE(tokens->DestroyToken(b));
    EXPECT_EQ(layer.available, (std::deque<int32_t> { 2 }));
    // The freed slot 2 is handed out before a new one is opened, even though the new token stands
    // in another zone.
    Token& d = Spawn("Bravo");
    EXPECT_EQ(d.zIndex, 2);
    // This token holds the top slot, 3, so the maximum drops to 2 and slot 3 is not put on the
    // free list.
    EXPECT_TRUE(tokens->DestroyToken(c));
    EXPECT_EQ(layer.maxima, 2);
    EXPECT_TRUE(layer.available.empty());

    tokens->MoveToTop(d); // already on top
    EXPECT_EQ(d.zIndex, 2);
    // The token leaves slot 1 for a new top slot, 3, and slot 1 becomes free for the next spawn.
    tokens->MoveToTop(a);
    EXPECT_EQ(a.zIndex, 3);
    EXPECT_EQ(layer.available, (std::deque<int32_t> { 1 }));
}

TEST_F(TokenWorld, DestroyingTwiceDoesNothingTheSecondTime)
{
    Token& token = Spawn("Charlie");
    EXPECT_TRUE(tokens->DestroyToken(token));
    // The second call comes in the same frame, while the token object still exists. It must report
    // false and leave both lists alone.
    EXPECT_FALSE(tokens->DestroyToken(token));
    EXPECT_TRUE(fixture.Zone("Charlie").tokens.empty());
    EXPECT_EQ(tokens->Count(), 0);
}

TEST_F(TokenWorld, ATokenAtZeroHealthIsRemovedByItsTurnStepUnlessItsKindKeepsIt)
{
    Token& doomed = Spawn("Alpha");
    Token& kept = Spawn("Alpha");
    kept.autoDestroyOnZeroHealth = false;
    // Both tokens reach zero health, so the flag is the one difference that decides which is
    // removed.
    doomed.health = 0.0f;
    kept.health = 0.0f;
    tokens->SimulateQ0(fixture.Region(), *fixture.world);
    EXPECT_EQ(tokens->All(), (std::vector<Token*> { &kept }));
}

TEST_F(TokenWorld, APositionOutsideTheZoneLandsOnItsDrawnInOutline)
{
    ZoneController& alpha = fixture.Zone("Alpha");
    // The point lies 5000 units to the left of the zone's own point, at the same height, which
    // puts it outside Alpha.
    const eng::Vector2 far { alpha.position().x - 5000.0f, alpha.position().y };
    Token* token = tokens->SpawnToken(alpha, far, "prefabs/tokens/Marker", true);
    ASSERT_NE(token, nullptr);
    const eng::Vector3 p = token->GetEntity().GetTransform().LocalPosition();
    // The exact landing point is left open. What counts is that the world's lookup finds Alpha
    // there, so a token pushed back to the border must not end up in a neighbour or in none.
    EXPECT_EQ(fixture.world->GetZoneAt({ p.x, p.y }, false), &alpha);
}

TEST_F(TokenWorld, AMissingTemplateSpawnsNothing)
{
    // A failed load must return null before anything is registered, so both the collection and the
    // zone stay empty.
    EXPECT_EQ(tokens->SpawnToken(fixture.Zone("Alpha"), {}, "prefabs/tokens/NoSuchToken", true), nullptr);
    EXPECT_EQ(tokens->Count(), 0);
    EXPECT_TRUE(fixture.Zone("Alpha").tokens.empty());
}

TEST_F(TokenWorld, PlacingTheHeadquartersStartsGameTime)
{
    ZoneController& zone = fixture.Zone("Delta");
    // The fast speed is set before the first wait, so that the turn count stands still for lack of
    // a headquarters and not because twenty frames were too few.
    fixture.Clock().SetSpeedInterval(Simulator::GameSpeed::Uber);
    const int32_t turn_before = Simulator::gameturn();
    fixture.harness.Step(20);
    ASSERT_EQ(Simulator::gameturn(), turn_before) << "no time passes before the headquarters stands";
    ASSERT_FALSE(fixture.Clock().nexusSpawned);
    auto* hq = tokens->SpawnToken<Headquarter>(zone, zone.position(), Headquarter::kTemplatePath, true);
    ASSERT_NE(hq, nullptr);
    // The headquarters needs these frames to start; the world's reference, the zone's flags and
    // the clock's flag are checked after that.
    fixture.harness.Step(2);
    EXPECT_EQ(fixture.world->nexus, hq);
    EXPECT_TRUE(hq->discovered());
    EXPECT_TRUE(hq->hasStarted);
    EXPECT_TRUE(fixture.world->AreAllHQsPlaced());
    EXPECT_EQ(fixture.world->nexusZone, &zone);
    EXPECT_TRUE(zone.local().has_militairy_hq);
    EXPECT_TRUE(zone.local().full_intel);
    EXPECT_FLOAT_EQ(zone.local().security_level_perc, 1.0f);
    EXPECT_TRUE(fixture.Clock().nexusSpawned);
    fixture.harness.Step(20);
    EXPECT_GT(Simulator::gameturn(), turn_before);
}

// The zone state and health going into one turn step, and the health that must come out of it.
struct HealthCase {
    const char* name;
    bool rebel_control, fight_active, rebels_present;
    float fight_progress;
    float health_before;
    float health_after;
};

TEST_F(TokenWorld, HeadquartersHealthFollowsItsZone)
{
    // One step adds 0.01 in a calm zone or a fight going well, takes 0.05 in a fight at progress
    // 0, and takes 0.1 when insurgents hold the zone without a fight. Results are held between 0
    // and 1, so 0.05 less 0.1 gives 0. Zero is final: the calm zone does not lift it to 0.01.
    const HealthCase cases[] = {
        { "calm zone recovers", false, false, false, 0.5f, 0.5f, 0.51f },
        { "full health stays at the ceiling", false, false, false, 0.5f, 1.0f, 1.0f },
        { "destroyed does not recover", false, false, false, 0.5f, 0.0f, 0.0f },
        { "fight going badly", true, true, true, 0.0f, 1.0f, 0.95f },
        { "fight going well recovers", true, true, true, 0.3f, 0.5f, 0.51f },
        { "held with insurgents present", true, false, true, 0.5f, 0.5f, 0.4f },
        { "held without insurgents", true, false, false, 0.5f, 0.5f, 0.5f },
        { "never below zero", true, false, true, 0.5f, 0.05f, 0.0f },
    };
    ZoneController& zone = fixture.Zone("Echo");
    auto* hq = tokens->SpawnToken<Headquarter>(zone, zone.position(), Headquarter::kTemplatePath, true);
    ASSERT_NE(hq, nullptr);
    fixture.harness.Step(2);
    for (const HealthCase& c : cases) {
        SCOPED_TRACE(c.name);
        ZoneSimulate& s = zone.local();
        // All four zone fields and the health are written for each row, so one headquarters serves
        // the whole table and no row depends on the one before.
        s.zone_rebel_control = c.rebel_control;
        s.fight_active = c.fight_active;
        s.rebels_present = c.rebels_present;
        s.fight_progress = c.fight_progress;
        hq->health = c.health_before;
        hq->OnSimulate(fixture.Region(), *fixture.world, zone);
        EXPECT_NEAR(hq->health, c.health_after, 1e-5f);
        EXPECT_EQ(hq->healthLook, c.health_after > 0.0f ? "fine" : "destroyed");
        EXPECT_EQ(tokens->Count(), 1) << "the headquarters stays on the map";
    }
    // The zone still has the last row's state, held with insurgents present, which would cost 0.1.
    // The invincible setting overrides that and lifts 0.2 straight to the region's maximum.
    fixture.Region().invincible_fort_hq = true;
    hq->health = 0.2f;
    hq->OnSimulate(fixture.Region(), *fixture.world, zone);
    EXPECT_FLOAT_EQ(hq->health, fixture.Region().fort_hq_max_health);
}

TEST_F(TokenWorld, RemovingTheHeadquartersClearsTheWorldsReference)
{
    ZoneController& zone = fixture.Zone("Foxtrot");
    auto* hq = tokens->SpawnToken<Headquarter>(zone, zone.position(), Headquarter::kTemplatePath, true);
    ASSERT_NE(hq, nullptr);
    fixture.harness.Step(2);
    ASSERT_EQ(fixture.world->nexus, hq);
    EXPECT_TRUE(tokens->DestroyToken(*hq));
    // No frame is stepped after the removal: the world's reference and the zone's flag must be
    // cleared within the destroying call, or other code could follow a dangling pointer in the
    // same frame.
    EXPECT_EQ(fixture.world->nexus, nullptr);
    EXPECT_FALSE(zone.local().has_militairy_hq);
}

} // namespace
} // namespace korvun::game::test
