/*
 * Tests the effects shown over zones, from the world's event or a zone's flag to the template copy
 * that appears on the map. AddMapEffects links the world to an effect system with named layers;
 * the tests invoke the effect event or raise a flag, run frames, and look for the copy by name
 * under the Middle layer. Two clocks matter: the real clock, which tests set by hand and which is
 * shared between them, and game time, which stands still until a headquarters is placed. Tests
 * that need a running game therefore call PlaceNexus first.
 */
#include "game/map/MapEffects.h"
#include "game/map/EffectFactory.h"
#include "game/map/MapGround.h"
#include "game/map/ParticleTimeScaler.h"
#include "game/map/ZoneShapes.h"
#include "game/view/EffectSystem.h"
#include "game/view/IEffect.h"
#include "game/world/WorldController.h"
#include "game/world/WorldMeta.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "game/view/ScreenSpace.h"
#include "game/view/ScreenSpaceObject.h"

#include "tests/game/world/FixtureWorld.h"
#include "tests/game/world/SimulatorClockTestAccess.h"
#include "tests/support/SourceDir.h"

#include "foundation/core/FoundationSimulator.h"

#include "eng/anim/Animator.h"
#include "eng/anim/ParticleSystem.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace korvun::game::test {
namespace {

// Gives null both when the effects have no system and when the layer is not found, so a caller can
// assert on one pointer.
eng::Transform* Layer(const MapEffects& effects, const char* name)
{
    return effects.System() != nullptr ? effects.System()->GetEntity().GetTransform().Find(name) : nullptr;
}

TEST(MapEffects, TheRulesEffectsPlayOnTheMiddleLayerOverTheirZone)
{
    FixtureWorld fixture;
    MapEffects& effects = AddMapEffects(*fixture.world);
    EXPECT_EQ(&AddMapEffects(*fixture.world), &effects) << "added once";
    ASSERT_NE(effects.System(), nullptr);
    for (const char* layer : MapEffects::kLayers)
        EXPECT_NE(Layer(effects, layer), nullptr) << layer;
    eng::Transform* middle = Layer(effects, "Middle");
    ASSERT_NE(middle, nullptr);

    struct Case {
        const char* effect;
        const char* shown; ///< the name of the template copy on the map
    };
    // The name in the event is not always the name on the map: AirstrikeExplosion shows the same
    // copy as ZoneBombing, and Intel shows IntelPlusRipple. A template path also works, and the
    // copy then bears the path's last part.
    const Case cases[] = {
        { "ZoneBombing", "ZoneBombing" },
        { "AirstrikeExplosion", "ZoneBombing" },
        { "Intel", "IntelPlusRipple" },
        { "StableRipple", "StableRipple" },
        { "ConvoyRipple", "ConvoyRipple" },
        // Named by its template's path.
        { "PC/prefabs/particles/PingRipple", "PingRipple" },
    };
    ZoneController& zone = fixture.Zone("Charlie");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        // New copies are added at the end, so the old child count is also the index of the new
        // one. No frame runs inside the loop, and the copies of earlier rows simply stay in front.
        const size_t before = middle->ChildCount();
        const size_t firedBefore = effects.System()->FiredCount();
        fixture.world->events.effect.Invoke(c.effect, zone.local());
        ASSERT_EQ(middle->ChildCount(), before + 1);
        const eng::Entity& copy = middle->GetChild(before).GetEntity();
        EXPECT_EQ(copy.name, c.shown);
        const eng::Vector3 at = copy.GetTransform().Position();
        EXPECT_NEAR(at.x, zone.position().x, 0.01f);
        EXPECT_NEAR(at.y, zone.position().y, 0.01f);
        EXPECT_EQ(effects.System()->FiredCount(), firedBefore + 1) << "fired once, then it goes by itself";
    }
}

// Fires the bombing straight through the factory, with no zone or event, to check its lifetime
// alone.
TEST(MapEffects, AFiredBombingGoesWithItsRootOnceItsTimeIsUp)
{
    FixtureWorld fixture;
    MapEffects& effects = AddMapEffects(*fixture.world);
    korvun::engine::EffectSystem& system = *effects.System();
    // The clock is set before firing because the effect measures its 5.6 seconds from the moment
    // it starts.
    SimulatorClockTestAccess::SetRealTime(10.0f);
    EffectFactory::ZoneBombing(system, { 10.0f, 20.0f, 0.0f }, Layer(effects, "Middle"));
    EXPECT_EQ(system.FiredCount(), 1u);
    fixture.harness.Step(2);
    EXPECT_EQ(system.FiredCount(), 1u) << "still within its 5.6 s";
    // 15.7 is 5.7 seconds after the start at 10.0, just past the bombing's length.
    SimulatorClockTestAccess::SetRealTime(15.7f);
    fixture.harness.Step(2);
    EXPECT_EQ(system.FiredCount(), 0u);
    EXPECT_EQ(Layer(effects, "Middle")->ChildCount(), 0u);
}

/// The parts of the bombing over the zone of that index, as the map shows them.
struct BombingSeen {
    // A part that was not found stays null. These are plain pointers, so they must not be followed
    // once a frame has removed the bombing.
    eng::Entity* root = nullptr;
    eng::Entity* explosion = nullptr;
    eng::Entity* smoke = nullptr;
};

// Looks the bombing up by its name under the Middle layer, not by zone, so it suits tests that
// have a single bombing on the map. With no root the result is empty.
BombingSeen SeenOver(const MapEffects& effects)
{
    BombingSeen seen;
    eng::Transform* middle = Layer(effects, "Middle");
    eng::Transform* root = middle != nullptr ? middle->Find("ZoneBombing") : nullptr;
    if (root == nullptr) return seen;
    seen.root = &root->GetEntity();
    if (eng::Transform* part = root->Find("Explosion")) seen.explosion = &part->GetEntity();
    if (eng::Transform* part = root->Find("SmokePlume")) seen.smoke = &part->GetEntity();
    return seen;
}

// Returns -1 when there is no plume to read. That value can't be a real alpha, so a failure
// message tells a missing plume from a transparent one.
float PlumeAlpha(const BombingSeen& seen)
{
    const eng::SpriteRenderer* plume = seen.smoke != nullptr ? seen.smoke->Get<eng::SpriteRenderer>() : nullptr;
    return plume != nullptr ? plume->color.a : -1.0f;
}

// Two clocks are kept apart here. The blast and the whole bombing are timed on the real clock, so
// the bombing ends even in a standing game, while the plume's fade follows game time and stays at
// zero there.
TEST(MapEffects, AZoneUnderAttackShowsOneBombingThatEndsOnTheRealClockAndFadesInOnlyWhileTheGameRuns)
{
    struct Case {
        const char* name;
        bool running; ///< the headquarters is placed, so game time goes on
        bool plumeFadesIn;
    };
    const Case cases[] = {
        { "before the headquarters stands the game stands still", false, false },
        { "a running game", true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureWorld fixture;
        // The headquarters goes into Echo, away from the attacked zone Charlie, and is there
        // before the effects are added.
        if (c.running) fixture.world->PlaceNexus(fixture.Zone("Echo"));
        MapEffects& effects = AddMapEffects(*fixture.world);
        ZoneController& zone = fixture.Zone("Charlie");
        const auto index = static_cast<size_t>(zone.index);
        SimulatorClockTestAccess::SetRealTime(100.0f);
        zone.local().rebel_visual_activity = true;
        fixture.harness.Step(1);

        korvun::engine::IEffect* bombing = effects.BombingOver(index);
        ASSERT_NE(bombing, nullptr);
        EXPECT_TRUE(bombing->running);
        EXPECT_FALSE(zone.local().rebel_visual_activity) << "the zone's flag is taken";
        BombingSeen seen = SeenOver(effects);
        ASSERT_NE(seen.root, nullptr);
        ASSERT_NE(seen.explosion, nullptr);
        ASSERT_NE(seen.smoke, nullptr);
        EXPECT_TRUE(seen.root->ActiveInHierarchy());
        EXPECT_TRUE(seen.explosion->ActiveSelf()) << "the blast goes off first";
        EXPECT_TRUE(seen.smoke->ActiveSelf()) << "the plume rises with it";
        const eng::Vector3 at = seen.root->GetTransform().Position();
        // The bombing may fall anywhere in the zone, so the test asks for containment and not for
        // the centre.
        EXPECT_TRUE(zone.Contains(eng::Vector2 { at.x, at.y })) << "it falls inside the zone";

        // A second attack is raised while the first bombing is still running. Its flag is taken as
        // well, but the same effect object remains and no other copy joins it, so the attack is
        // not saved up for later.
        zone.local().rebel_visual_activity = true;
        fixture.harness.Step(8);
        EXPECT_EQ(effects.BombingOver(index), bombing) << "an attack during a bombing shows no second one";
        EXPECT_FALSE(zone.local().rebel_visual_activity);
        size_t bombings = 0;
        for (size_t child = 0; child < Layer(effects, "Middle")->ChildCount(); ++child)
            bombings += Layer(effects, "Middle")->GetChild(child).GetEntity().name == "ZoneBombing" ? 1 : 0;
        EXPECT_EQ(bombings, 1u);
        EXPECT_EQ(PlumeAlpha(seen) > 0.0f, c.plumeFadesIn) << PlumeAlpha(seen);

        // 0.7 seconds after the start: past the blast's 0.6 but well within the bombing's 5.6, so
        // the smoke must still be there.
        SimulatorClockTestAccess::SetRealTime(100.7f);
        fixture.harness.Step(2);
        // A blast held by a paused game is put away once the game moves on.
        if (c.running) {
            EXPECT_FALSE(seen.explosion->ActiveSelf()) << "the blast is over after 0.6 s";
        }
        EXPECT_TRUE(seen.smoke->ActiveSelf());

        SimulatorClockTestAccess::SetRealTime(105.7f);
        fixture.harness.Step(2);
        EXPECT_EQ(effects.BombingOver(index), nullptr);
        // The layer is searched again because the pointers in seen belong to objects that have
        // just been removed.
        EXPECT_EQ(SeenOver(effects).root, nullptr) << "the bombing's objects are gone after 5.6 s";
        // The clock outlives the fixture, so it is put back before the next row or test uses it.
        SimulatorClockTestAccess::SetRealTime(0.0f);
    }
}

TEST(MapEffects, TheInsurgentMarkerShowsOverAFullyKnownZoneOutsideTheMilitaryTutorial)
{
    struct Case {
        const char* name;
        bool fullIntel;
        bool militaryTutorial;
        bool desktop; ///< an interface service keeps map points' objects
        bool shown;
    };
    // The marker needs full intel and no military tutorial. Where it shows, the layout decides
    // which object carries it: a copy on the Middle layer for the phone, a screen-space object for
    // the desktop.
    const Case cases[] = {
        { "a known zone on the phone", true, false, false, true },
        { "a known zone on the desktop", true, false, true, true },
        { "a zone not fully known", false, false, false, false },
        { "the military tutorial", true, true, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureWorld fixture;
        MapEffects& effects = AddMapEffects(*fixture.world);
        eng::Entity& interfaceRoot = eng::CreateEntity("Interface");
        // The screen space has to exist before the frame that shows the marker, as its presence is
        // what makes the row a desktop one.
        if (c.desktop) korvun::engine::ScreenSpace::Create(interfaceRoot.GetTransform(), nullptr);
        // The lambda refers to the current row. That holds because the world it is given to
        // belongs to this pass of the loop and ends before the row does.
        fixture.world->events.tutorialMilitary = [&c] { return c.militaryTutorial; };
        ZoneController& zone = fixture.Zone("Bravo");
        zone.local().full_intel = c.fullIntel;
        zone.local().rebel_visual_spawn_activity = true;
        SimulatorClockTestAccess::SetRealTime(50.0f);
        fixture.harness.Step(1);
        EXPECT_FALSE(zone.local().rebel_visual_spawn_activity) << "the flag is taken in every case";

        eng::Transform* phoneMarker = Layer(effects, "Middle")->Find("RebelVisualActivity");
        korvun::engine::ScreenSpaceObject* desktopMarker = nullptr;
        for (korvun::engine::ScreenSpaceObject* object :
            interfaceRoot.GetAllInChildren<korvun::engine::ScreenSpaceObject>(true))
            if (object->GetEntity().name == "RebelVisualActivity3d") desktopMarker = object;
        // Both kinds are checked in every row, so a marker of the wrong kind fails just as a
        // missing one does.
        EXPECT_EQ(phoneMarker != nullptr, c.shown && !c.desktop);
        EXPECT_EQ(desktopMarker != nullptr, c.shown && c.desktop);
        if (!c.shown) continue;
        eng::Entity& marker = c.desktop ? desktopMarker->GetEntity() : phoneMarker->GetEntity();
        const eng::Animator* animator = marker.GetInChildren<eng::Animator>(true);
        ASSERT_NE(animator, nullptr);
        if (c.desktop) {
            // A screen-space object keeps the map point it stands for in worldposition, so that is
            // compared with the zone and not its transform.
            EXPECT_NEAR(desktopMarker->worldposition.x, zone.position().x, 0.01f);
            EXPECT_NEAR(desktopMarker->worldposition.y, zone.position().y, 0.01f);
        }
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "spawn");
        // Unlike an attack during a bombing, a request made while a marker shows is kept: the flag
        // stays raised until the marker has ended and is then taken for the next one.
        zone.local().rebel_visual_spawn_activity = true;
        fixture.harness.Step(1);
        EXPECT_TRUE(zone.local().rebel_visual_spawn_activity) << "it waits while a marker shows";
        // 0.8 seconds after the marker appeared its animation has moved from spawn to success.
        SimulatorClockTestAccess::SetRealTime(50.8f);
        fixture.harness.Step(2);
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "success");
        // Three seconds later still, the marker has ended. Two frames are run, within which the
        // waiting flag is taken.
        SimulatorClockTestAccess::SetRealTime(53.8f);
        fixture.harness.Step(2);
        EXPECT_FALSE(zone.local().rebel_visual_spawn_activity) << "the next marker came once the last had ended";
        SimulatorClockTestAccess::SetRealTime(0.0f);
    }
}

// Drives one ripple by hand with Play and Run, without the effect system, so the test decides when
// it looks at the clock.
TEST(MapEffects, AnUrbanRippleIsNotRestartedWhileItRunsAndPlaysAgainOnceItEnded)
{
    FixtureWorld fixture;
    fixture.world->PlaceNexus(fixture.Zone("Echo"));
    eng::Entity& area = eng::CreateEntity("Area");
    const auto ripple = EffectFactory::UrbanProgress(area.GetTransform(), 1);
    SimulatorClockTestAccess::SetRealTime(20.0f);
    ripple->Play({ 5.0f, 5.0f, 0.0f }, true);
    ASSERT_TRUE(ripple->running);
    const eng::ParticleSystem* particles = area.GetInChildren<eng::ParticleSystem>(true);
    ASSERT_NE(particles, nullptr);
    EXPECT_TRUE(particles->isPlaying());
    ripple->Run();
    // Only 0.05 seconds have passed, so the ripple is still running and the second Play must not
    // move it from x = 5 to x = 50.
    SimulatorClockTestAccess::SetRealTime(20.05f);
    ripple->Play({ 50.0f, 50.0f, 0.0f }, true);
    EXPECT_NEAR(particles->GetEntity().GetTransform().Position().x, 5.0f, 0.01f) << "a running ripple ignores a replay";
    // The end is worked out from the particle system's own duration, with 0.01 added to be past
    // it. The ripple notices this in Run, so Run has to be called before running is read.
    SimulatorClockTestAccess::SetRealTime(20.0f + particles->duration + 0.01f);
    ripple->Run();
    EXPECT_FALSE(ripple->running) << "its time is the burst's own duration";
    // The particles are switched off rather than removed, which is what lets the same ripple play
    // again below at its new place.
    EXPECT_FALSE(particles->GetEntity().ActiveSelf());
    ripple->Play({ 50.0f, 50.0f, 0.0f }, true);
    EXPECT_TRUE(ripple->running);
    EXPECT_NEAR(particles->GetEntity().GetTransform().Position().x, 50.0f, 0.01f);
    ripple->Destroy();
    SimulatorClockTestAccess::SetRealTime(0.0f);
}

TEST(MapEffects, AFiredBurstHoldsStillWhileTheGameStandsStill)
{
    struct Case {
        const char* name;
        bool running;
    };
    const Case cases[] = { { "standing still", false }, { "running", true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureWorld fixture;
        if (c.running) fixture.world->PlaceNexus(fixture.Zone("Echo"));
        MapEffects& effects = AddMapEffects(*fixture.world);
        fixture.world->events.effect.Invoke("Intel", fixture.Zone("Alpha").local());
        fixture.harness.Step(1);
        // The burst is looked up while it still exists; in the running row it is gone after the 40
        // frames below, so it is not read again.
        const eng::ParticleSystem* burst
            = Layer(effects, "Middle")->GetEntity().GetInChildren<eng::ParticleSystem>(true);
        ASSERT_NE(burst, nullptr);
        // With no headquarters the burst is paused from its first frame. It therefore never
        // reaches its end and stays counted as fired, whereas in a running game the 40 frames are
        // enough for it to finish and be dropped.
        EXPECT_EQ(burst->isPaused(), !c.running);
        fixture.harness.Step(40);
        EXPECT_EQ(effects.System()->FiredCount(), c.running ? 0u : 1u) << "a held burst never ends";
    }
}

TEST(MapEffects, UrbanProgressShowsWhichWayTheAreaGoes)
{
    FixtureWorld fixture;
    eng::Entity& area = eng::CreateEntity("Area");
    for (const int direction : { 1, -1 }) {
        const auto effect = EffectFactory::UrbanProgress(area.GetTransform(), direction);
        ASSERT_NE(effect, nullptr);
        const std::string expected = direction > 0 ? "ImproveRipple" : "WorsenRipple";
        ASSERT_GE(area.GetTransform().ChildCount(), 1u);
        // The newest child is read, not the first, so a ripple from the previous direction that is
        // still attached would not be mistaken for this one.
        EXPECT_EQ(area.GetTransform().GetChild(area.GetTransform().ChildCount() - 1).GetEntity().name, expected);
        effect->Destroy();
    }
}

TEST(MapEffects, AfterTheWorldIsGoneNoEffectIsShown)
{
    FixtureWorld fixture;
    MapEffects& effects = AddMapEffects(*fixture.world);
    // The layer is fetched first because effects can't be asked for it once the component is
    // destroyed.
    eng::Transform* middle = Layer(effects, "Middle");
    // The bridge component is what gets destroyed here, and the frame after it lets the removal
    // take effect before the event is sent. The world and its event remain, so the call itself is
    // still valid.
    eng::Destroy(static_cast<eng::Component&>(effects));
    fixture.harness.Step(1);
    fixture.world->events.effect.Invoke("ZoneBombing", fixture.Zone("Alpha").local());
    EXPECT_EQ(middle->ChildCount(), 0u) << "a removed bridge hears no more effects";
}

TEST(MapEffects, OnTheDesktopTheZonesEffectsStandOnTheGroundOverItsLooks)
{
    const Launcher& map = Launcher::FloodPlains();
    FixtureWorld fixture(FixtureLaunch(1, nullptr, map), 10, "levels/" + std::string(LevelSceneName(map.level_scene3d)),
        std::filesystem::path(VESKO_SOURCE_DIR) / "data");
    // The layout is chosen before AddMapEffects, so the effects are set up for a desktop map from
    // the start.
    fixture.world->desktopLayout = true;
    const TerrainHeights* ground = MapGround::Of(*fixture.world);
    ASSERT_NE(ground, nullptr) << "a desktop scene has its terrain";
    MapEffects& effects = AddMapEffects(*fixture.world);
    ZoneController& zone = *fixture.world->zones[4];
    struct Case {
        const char* effect;
        const char* shown;
    };
    const Case cases[] = { { "Intel", "IntelPlusRipple" }, { "ZoneBombing", "ZoneBombing" } };
    eng::Transform* middle = Layer(effects, "Middle");
    ASSERT_NE(middle, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        fixture.world->events.effect.Invoke(c.effect, zone.local());
        eng::Transform* shown = middle->Find(c.shown);
        ASSERT_NE(shown, nullptr);
        const eng::Vector3 at = shown->Position();
        // The ground is read under the effect's own x and y, since the height varies across the
        // terrain and a bombing need not stand at the zone's centre.
        const std::optional<float> height = ground->At({ at.x, at.y });
        ASSERT_TRUE(height.has_value());
        EXPECT_NEAR(at.z, *height + MapGround::kAboveLooks, 0.01f) << "before the hills, not under them";
    }
}

TEST(ParticleTimeScaler, SceneParticlesRunAtTheirOwnSpeedTimesTheGamesAnimationSpeed)
{
    FixtureWorld fixture;
    eng::ParticleSystem& slow = eng::CreateEntity("slow").Add<eng::ParticleSystem>();
    eng::ParticleSystem& fast = eng::CreateEntity("fast").Add<eng::ParticleSystem>();
    slow.simulationSpeed = 0.5f;
    fast.simulationSpeed = 2.0f;
    eng::Entity& holder = eng::CreateEntity("scaler");
    // The holder is kept inactive while the scaler is added and its list is filled, so the scaler
    // first wakes with both particle systems in place.
    holder.SetActive(false);
    ParticleTimeScaler& scaler = holder.Add<ParticleTimeScaler>();
    scaler.particleSystems = { slow, fast };
    holder.SetActive(true);
    // The multiplier is static and shared with other tests, so its value is saved here and put
    // back after the loop.
    const float before = korvun::engine::FoundationSimulator::deltaTimeAnimationMultiplier;
    for (const float multiplier : { 1.0f, 3.0f, 0.0f }) {
        SCOPED_TRACE(multiplier);
        korvun::engine::FoundationSimulator::deltaTimeAnimationMultiplier = multiplier;
        fixture.harness.Step(1);
        // The speed is asked of the simulator instead of being taken as equal to the multiplier.
        // The expected values start from the systems' own speeds: an animation speed of 3 would
        // give 1.5 for slow and 6 for fast, and 0 would stop both.
        const float speed = korvun::engine::FoundationSimulator::animationSpeed();
        EXPECT_FLOAT_EQ(slow.simulationSpeed, 0.5f * speed);
        EXPECT_FLOAT_EQ(fast.simulationSpeed, 2.0f * speed);
    }
    korvun::engine::FoundationSimulator::deltaTimeAnimationMultiplier = before;
    EXPECT_EQ(scaler.world, fixture.world) << "it finds the world on its first frame";
}

} // namespace
} // namespace korvun::game::test
