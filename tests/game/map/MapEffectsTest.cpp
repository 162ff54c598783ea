#include "game/map/MapEffects.h"
#include "game/map/EffectFactory.h"
#include "game/map/ParticleTimeScaler.h"
#include "game/view/EffectSystem.h"
#include "game/view/IEffect.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "tests/game/world/FixtureWorld.h"

#include "foundation/core/FoundationSimulator.h"

#include "eng/anim/ParticleSystem.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"

#include <gtest/gtest.h>

#include <string>

namespace korvun::game::test {
namespace {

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
    const Case cases[] = {
        { "ZoneBombing", "AirstrikeExplosion" },
        { "AirstrikeExplosion", "AirstrikeExplosion" },
        { "Intel", "IntelPlusRipple" },
        { "StableRipple", "StableRipple" },
        { "ConvoyRipple", "ConvoyRipple" },
    };
    ZoneController& zone = fixture.Zone("Charlie");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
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

TEST(MapEffects, AFiredBombingGoesOnceItsParticlesHaveDied)
{
    FixtureWorld fixture;
    MapEffects& effects = AddMapEffects(*fixture.world);
    korvun::engine::EffectSystem& system = *effects.System();
    EffectFactory::ZoneBombing(system, { 10.0f, 20.0f, 0.0f }, Layer(effects, "Middle"));
    EXPECT_EQ(system.FiredCount(), 1u);
    fixture.harness.Step(60);
    EXPECT_EQ(system.FiredCount(), 0u);
    EXPECT_EQ(Layer(effects, "Middle")->ChildCount(), 0u);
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
        EXPECT_EQ(area.GetTransform().GetChild(area.GetTransform().ChildCount() - 1).GetEntity().name, expected);
        effect->Destroy();
    }
}

TEST(MapEffects, AfterTheWorldIsGoneNoEffectIsShown)
{
    FixtureWorld fixture;
    MapEffects& effects = AddMapEffects(*fixture.world);
    eng::Transform* middle = Layer(effects, "Middle");
    eng::Destroy(static_cast<eng::Component&>(effects));
    fixture.harness.Step(1);
    fixture.world->events.effect.Invoke("ZoneBombing", fixture.Zone("Alpha").local());
    EXPECT_EQ(middle->ChildCount(), 0u) << "a removed bridge hears no more effects";
}

TEST(ParticleTimeScaler, SceneParticlesRunAtTheirOwnSpeedTimesTheGamesAnimationSpeed)
{
    FixtureWorld fixture;
    eng::ParticleSystem& slow = eng::CreateEntity("slow").Add<eng::ParticleSystem>();
    eng::ParticleSystem& fast = eng::CreateEntity("fast").Add<eng::ParticleSystem>();
    slow.simulationSpeed = 0.5f;
    fast.simulationSpeed = 2.0f;
    eng::Entity& holder = eng::CreateEntity("scaler");
    holder.SetActive(false);
    ParticleTimeScaler& scaler = holder.Add<ParticleTimeScaler>();
    scaler.particleSystems = { slow, fast };
    holder.SetActive(true);
    const float before = korvun::engine::FoundationSimulator::deltaTimeAnimationMultiplier;
    for (const float multiplier : { 1.0f, 3.0f, 0.0f }) {
        SCOPED_TRACE(multiplier);
        korvun::engine::FoundationSimulator::deltaTimeAnimationMultiplier = multiplier;
        fixture.harness.Step(1);
        const float speed = korvun::engine::FoundationSimulator::animationSpeed();
        EXPECT_FLOAT_EQ(slow.simulationSpeed, 0.5f * speed);
        EXPECT_FLOAT_EQ(fast.simulationSpeed, 2.0f * speed);
    }
    korvun::engine::FoundationSimulator::deltaTimeAnimationMultiplier = before;
    EXPECT_EQ(scaler.world, fixture.world) << "it finds the world on its first frame";
}

} // namespace
} // namespace korvun::game::test
