/*
 * Checks how a zone's state becomes the pictures and animations on the map. An overlay event or a
 * direct ApplyLevel makes an OverlaySystem compute a level for one taxonomy and hand it to its
 * overlays, which turn it into a sprite state or animator parameters. Later tests build towns,
 * bridges and the dam on a fixture world, change security, support or project health, and read the
 * shown picture back through PictureOf. Layout and terrain are set before the Add call that builds
 * on them. The last test compares the stored pictures with what their script draws.
 */
#include "game/map/overlays/AnimatedOverlays.h"
#include "game/map/overlays/BridgeOverlays.h"
#include "game/map/overlays/EruptionOverlay.h"
#include "game/map/overlays/MapOverlays.h"
#include "game/map/overlays/Overlay.h"
#include "game/map/overlays/ProjectOverlays.h"
#include "game/map/overlays/TownOverlays.h"
#include "game/map/overlays/UrbanOverlay.h"
#include "game/map/overlays/WorldOverlaySystem.h"
#include "game/view/IEffect.h"
#include "game/world/Hex.h"
#include "game/world/WorldController.h"
#include "game/world/WorldMeta.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "tests/game/map/ZoneLooksStep.h"
#include "tests/game/world/FixtureWorld.h"
#include "tests/game/world/SimulatorClockTestAccess.h"
#include "tests/support/GeneratedContent.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

#include "foundation/core/FoundationSimulator.h"
#include "foundation/view/StateSprite.h"

#include "eng/anim/Animator.h"
#include "eng/anim/AnimatorController.h"
#include "eng/audio/AudioSource.h"
#include "eng/core/Entity.h"
#include "eng/render/Sprite.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/res/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

using Taxonomy = AbstractOverlay::Taxonomy;
using korvun::engine::StateSprite;
using test_support::HasText;
using test_support::LogCapture;

/// Turns the zone's inner hexes to urban ground, so the zone gets a town.
void Urbanise(ZoneController& zone)
{
    // Border hexes keep their terrain. Call this before AddTownOverlays, as the town test does, so
    // that the ground is already urban when towns are placed.
    for (Hex* hex : zone.hexes())
        if (!hex->isBorder) hex->terrain = Hex::Terrain::Urban;
}

/// The picture an overlay shows now, as its renderer draws it.
std::string PictureOf(const eng::Component& overlay)
{
    // An empty string stands for three cases: no renderer, no sprite, or a sprite that Resources
    // has no path for. Comparing with a PictureName therefore fails in each of them instead of
    // crashing.
    const auto* picture = overlay.GetEntity().Get<eng::SpriteRenderer>();
    if (picture == nullptr || picture->sprite == nullptr) return "";
    return eng::Resources::PathOf(picture->sprite.get()).value_or("");
}

/// A sprite overlay's states as pictures of their own names.
StateSprite& StatesNamed(eng::Entity& entity, std::initializer_list<const char*> names)
{
    // Adds both the renderer and the state sprite, so call it once per entity and don't add a
    // renderer beforehand. The states follow the order of the names.
    auto& picture = entity.Add<eng::SpriteRenderer>();
    auto& states = entity.Add<StateSprite>();
    states.mode = StateSprite::Mode::WorldSprite;
    states.worldSprite = picture;
    for (const char* name : names) {
        auto sprite = std::make_shared<eng::Sprite>();
        sprite->name = name;
        states.AddState({ name, sprite });
    }
    return states;
}

/// An animator with the overlays' parameters and the volcano's states.
eng::Animator& OverlayAnimator(eng::Entity& entity)
{
    // The controller lists no transitions, so the tests read back the parameters an overlay sets
    // and not a state change that follows from them.
    auto& animator = entity.Add<eng::Animator>();
    const auto controller = eng::AnimatorController::Parse("Overlay", R"({ "parameters": [
        { "name": "Stage", "type": "int" }, { "name": "Damage", "type": "int" },
        { "name": "Eruption", "type": "bool" }, { "name": "ShouldErupt", "type": "trigger" } ],
        "layers": [ { "name": "Base Layer", "defaultState": "Idle", "states": [ { "name": "Idle", "loop": true },
          { "name": "LavaCrack", "loop": true }, { "name": "LavaCrackOff", "loop": true } ] } ] })");
    animator.SetController(controller.Value());
    return animator;
}

TEST(OverlayLevels, ZoneLevelsFollowTheZonesState)
{
    // The urban levels fit a grid of three: security picks the row (0, 3 or 6) and support adds 0,
    // 1 or 2. Security 0.5 is the middle row and support 0.2501 the lowest column, which gives 3;
    // security 0.6999 with support 0.9 gives 3 + 2 = 5.
    const struct {
        float security, support;
        float urban, fields, bridges;
    } cases[] = {
        { 0.9f, 0.9f, 2, 2, 2 },
        { 0.8f, 0.8f, 4, 2, 2 }, // both urban tests are strict
        { 0.81f, 0.41f, 1, 1, 1 },
        { 0.7f, 0.5f, 4, 1, 1 }, // security 0.7 is secure enough for bridges and widgets
        { 0.6999f, 0.9f, 5, 2, 0 },
        { 0.4f, 0.25f, 6, 0, 0 },
        { 0.0f, 0.0f, 6, 0, 0 },
        { 0.5f, 0.2501f, 3, 1, 0 },
    };
    for (const auto& c : cases) {
        // The trace names the pair of inputs, since three expectations share each row and their
        // own messages show only the levels.
        SCOPED_TRACE(std::to_string(c.security) + " " + std::to_string(c.support));
        EXPECT_EQ(OverlaySystem::UrbanLevel(c.security, c.support), c.urban);
        EXPECT_EQ(OverlaySystem::FieldsLevel(c.support), c.fields);
        EXPECT_EQ(OverlaySystem::BridgesLevel(c.security, c.support), c.bridges);
    }
    // Health falls into bands, and a higher level is a worse state. Exactly 0.7 still counts as
    // level 1 while 0.7001 reaches 0; zero and below give 3. With no project there is no health,
    // and the level is 1 as for a half-healthy one.
    const struct {
        std::optional<float> health;
        float level;
    } projects[] = { { std::nullopt, 1 }, { 0.0f, 3 }, { -0.2f, 3 }, { 0.1f, 2 }, { 0.18f, 1 }, { 0.7f, 1 },
        { 0.7001f, 0 }, { 1.0f, 0 } };
    // The -1 is only printed when a row without health fails; the function itself gets the empty
    // optional.
    for (const auto& c : projects)
        EXPECT_EQ(OverlaySystem::InfrastructureLevel(c.health), c.level) << c.health.value_or(-1);
}

// Follows a level from the zone's state through its system to two overlays with different
// subjects, by event, by a full refresh and by a direct call.
TEST(OverlayLevels, AZoneSystemHandsEveryOverlayItsSubjectsLevel)
{
    FixtureWorld fixture;
    ZoneController& alpha = fixture.Zone("Alpha");
    // The lambda holds a reference to this variable, so assigning to it later changes the health
    // that the next LIP level is computed from.
    float health = 0.5f;
    MapOverlays& map = AddMapOverlays(*fixture.world, [&health]() -> std::optional<float> { return health; });
    OverlaySystem* system = MapOverlays::SystemOf(alpha);
    ASSERT_NE(system, nullptr);
    EXPECT_NE(dynamic_cast<OverlaySystem2d*>(system), nullptr) << "the phone map's zones get the phone system";
    ASSERT_NE(map.WorldSystem(), nullptr);

    eng::Entity& roads = eng::CreateEntity("roads sign");
    auto& sign = roads.Add<Overlay>();
    // A plain Overlay has to be told its subject, whereas the DamOverlay below answers to LIP
    // without being told.
    sign.taxonomy = Taxonomy::Roads;
    sign.sprite = StatesNamed(roads, { "level_0", "level_1" });
    eng::Entity& dam = eng::CreateEntity("dam");
    auto& project = dam.Add<DamOverlay>();
    project.sprite = StatesNamed(dam, { "level_0", "level_1", "level_2", "level_3" });
    // The order matters further down: the sign is entry 0, and the warning about the destroyed
    // overlay names that index.
    system->overlays = { sign, project };

    // An assessment of 1.4 shows level_1 and 0.3 shows level_0, which fits a level cut down to its
    // whole part.
    alpha.local().road_assessment = 1.4f;
    fixture.world->events.overlay.Invoke(alpha.local(), "Roads");
    EXPECT_EQ(sign.sprite->GetState(), "level_1");
    // Health 0.05 lies above zero but in the band of 0.1, so the dam goes to level_2.
    health = 0.05f;
    fixture.world->events.overlay.Invoke(alpha.local(), "LIP");
    EXPECT_EQ(project.sprite->GetState(), "level_2");
    alpha.local().road_assessment = 0.3f;
    // No subject is named here: the refresh has to reach Roads by itself for the sign to drop back
    // to level_0.
    alpha.local().ApplyAllOverlays();
    EXPECT_EQ(sign.sprite->GetState(), "level_0");
    // GetLevel picks overlays by their class. The sign is a plain Overlay and is not counted as a
    // dam, and a class without an overlay gives an empty list.
    EXPECT_EQ(system->GetLevel<DamOverlay>().size(), 1u);
    EXPECT_TRUE(system->GetLevel<Bridge>().empty());

    // A destroyed overlay is skipped with its warning; the others still get their level.
    LogCapture log;
    // The system's list still holds the sign after this. The step below gives the destruction a
    // frame to take effect before the next level goes out.
    eng::Destroy(roads);
    fixture.harness.Step(1);
    // The dam still shows level_2 from health 0.05, so level_0 afterwards proves that the entry
    // behind the null one was reached.
    health = 1.0f;
    system->ApplyLevel(Taxonomy::LIP);
    EXPECT_EQ(project.sprite->GetState(), "level_0");
    EXPECT_TRUE(HasText(log.Lines(), "Warning", "OverlaySystem has a null entry at index 0 for zone Alpha"));
}

// ComputeLevel is not a plain query for eruptions: a result of 1 clears one zone's request, so
// calling it once more than needed would swallow an eruption.
TEST(OverlayLevels, TheWorldsVolcanoConsumesEachEruptionOnce)
{
    FixtureWorld fixture;
    MapOverlays& map = AddMapOverlays(*fixture.world);
    WorldOverlaySystem& world = *map.WorldSystem();
    ZoneController& alpha = fixture.Zone("Alpha");
    ZoneController& bravo = fixture.Zone("Bravo");
    alpha.local().showMainEruptionAnimation = true;
    // Without overlays the system computes nothing, so the zone's request waits.
    world.ApplyLevel(Taxonomy::Eruption);
    EXPECT_TRUE(alpha.local().showMainEruptionAnimation);

    eng::Entity& entity = eng::CreateEntity("volcano");
    OverlayAnimator(entity);
    auto& volcano = entity.Add<EruptionOverlay>();
    world.overlays = { volcano };
    // Two requests are now waiting, Alpha's and Bravo's. The three calls below answer 1, 1 and 0:
    // one request is taken per call, and then none is left.
    bravo.local().showMainEruptionAnimation = true;
    EXPECT_EQ(world.ComputeLevel(Taxonomy::Eruption, fixture.world, nullptr), 1.0f);
    EXPECT_FALSE(alpha.local().showMainEruptionAnimation) << "the first zone in map order is consumed first";
    EXPECT_EQ(world.ComputeLevel(Taxonomy::Eruption, fixture.world, nullptr), 1.0f);
    EXPECT_EQ(world.ComputeLevel(Taxonomy::Eruption, fixture.world, nullptr), 0.0f);
    // The world's system answers 0 for Urban.
    EXPECT_EQ(world.ComputeLevel(Taxonomy::Urban, fixture.world, nullptr), 0.0f);

    // A zone's eruption reaches the zone's system, then the world's: the world volcano's lava fades in.
    alpha.local().eruption_zone_active = true;
    // The request has to be raised again, because the first ComputeLevel call cleared it.
    alpha.local().showMainEruptionAnimation = true;
    fixture.world->events.overlay.Invoke(alpha.local(), "Eruption");
    // The entity has no lava renderer, so the test looks at the target alone; the fade itself is
    // covered by a test of its own.
    EXPECT_EQ(volcano.targetLavaAlpha, 1.0f);
    EXPECT_FALSE(alpha.local().showMainEruptionAnimation);
}

// Levels are handed straight to the overlays with null for world and zone, so what is shown
// depends on nothing but the taxonomy and the number.
TEST(OverlayKinds, SpriteKindsShowTheirStateOrKeepTheirLast)
{
    eng::test::Harness harness;
    LogCapture log;
    eng::Entity& holder = eng::CreateEntity("overlays");
    auto& urban = holder.Add<Overlay>();
    urban.taxonomy = Taxonomy::Urban;
    urban.sprite = StatesNamed(holder, { "level_0", "level_1", "level_2" });
    // The fraction is dropped, not rounded: 2.7 selects level_2. Rounding would ask for level_3,
    // which this overlay lacks.
    urban.ApplyLevel(nullptr, nullptr, Taxonomy::Urban, 2.7f);
    EXPECT_EQ(urban.sprite->GetState(), "level_2");
    urban.ApplyLevel(nullptr, nullptr, Taxonomy::Urban, 3.0f);
    EXPECT_EQ(urban.sprite->GetState(), "level_2") << "a missing state keeps the one shown";
    // The overlay does have a level_0 state, so only the check of the subject can keep level_2 on
    // show.
    urban.ApplyLevel(nullptr, nullptr, Taxonomy::Fields, 0.0f);
    EXPECT_EQ(urban.sprite->GetState(), "level_2") << "another subject leaves it be";

    eng::Entity& bridge_entity = eng::CreateEntity("bridge");
    StatesNamed(bridge_entity, { "basic", "standard", "advanced" });
    auto& bridge = bridge_entity.Add<Bridge>(); // takes its own state sprite
    // Bridges use named states in order: level 0 is basic, 1 is standard and 2 is advanced.
    bridge.ApplyLevel(nullptr, nullptr, Taxonomy::Bridges, 1.0f);
    EXPECT_EQ(bridge.sprite->GetState(), "standard");
    bridge.ApplyLevel(nullptr, nullptr, Taxonomy::Bridges, 3.0f);
    EXPECT_EQ(bridge.sprite->GetState(), "standard");
    // The maximum in the message equals the number of states. With three of them, level 3 is
    // already one past the last usable level, 2.
    EXPECT_TRUE(HasText(log.Lines(), "Warning", "Bridges does not have a state ident for 3. Max level is 3"));

    eng::Entity& dam_entity = eng::CreateEntity("dam");
    StatesNamed(dam_entity, { "level_0", "level_1", "level_2", "level_3" });
    auto& dam = dam_entity.Add<DamOverlay>();
    dam.ApplyLevel(nullptr, nullptr, Taxonomy::LIP, 3.0f);
    // Level 3 is the dam's last state, so 4 must leave level_3 in place and log the warning, with
    // 4 as the number of states.
    dam.ApplyLevel(nullptr, nullptr, Taxonomy::LIP, 4.0f);
    EXPECT_EQ(dam.sprite->GetState(), "level_3");
    EXPECT_TRUE(HasText(log.Lines(), "Warning", "LIP does not have a state ident for 4. Max level is 4"));
}

// The desktop kinds write integers to an Animator instead of choosing a sprite, and each kind maps
// the level in its own way.
TEST(OverlayKinds, DesktopKindsSetTheirAnimationsParameters)
{
    eng::test::Harness harness;
    eng::Entity& widget_entity = eng::CreateEntity("widget");
    eng::Animator& widget_anim = OverlayAnimator(widget_entity);
    // The animator is added to the entity before the overlay, in this block and the two below it.
    auto& widget = widget_entity.Add<Widget3d>();
    EXPECT_EQ(widget.taxonomy, Taxonomy::Widgets);
    // A widget's stage is its level less one, so level 0 gives -1, a stage below the first.
    for (const auto& [level, stage] : { std::pair { 0.0f, -1 }, { 1.0f, 0 }, { 2.0f, 1 } }) {
        widget.ApplyLevel(nullptr, nullptr, Taxonomy::Widgets, level);
        EXPECT_EQ(widget_anim.GetInteger("Stage"), stage) << level;
    }

    eng::Entity& town_entity = eng::CreateEntity("town");
    eng::Animator& town_anim = OverlayAnimator(town_entity);
    auto& town = town_entity.Add<UrbanOverlay3d>();
    // The urban level is split back into its two parts: stage is the remainder by three and damage
    // the quotient. Level 4 gives stage 1 and damage 1; level 6 gives stage 0 and damage 2.
    for (const auto& [level, stage, damage] : { std::tuple { 2.0f, 2, 0 }, { 4.0f, 1, 1 }, { 6.0f, 0, 2 } }) {
        town.ApplyLevel(nullptr, nullptr, Taxonomy::Urban, level);
        EXPECT_EQ(town_anim.GetInteger("Stage"), stage) << level;
        EXPECT_EQ(town_anim.GetInteger("Damage"), damage) << level;
    }

    eng::Entity& dam_entity = eng::CreateEntity("dam");
    eng::Animator& dam_anim = OverlayAnimator(dam_entity);
    auto& dam = dam_entity.Add<DamOverlay3d>();
    dam.ApplyLevel(nullptr, nullptr, Taxonomy::LIP, 2.0f);
    dam.ApplyLevel(nullptr, nullptr, Taxonomy::LIP, 4.0f);
    EXPECT_EQ(dam_anim.GetInteger("Stage"), 2) << "a level past the states keeps the stage";
    // The parameter is overwritten by hand so that the 2 seen after the entity is switched off and
    // on can only come from the overlay. It also shows that the refused level 4 was not stored.
    dam_anim.SetInteger("Stage", 0);
    dam_entity.SetActive(false);
    dam_entity.SetActive(true);
    EXPECT_EQ(dam_anim.GetInteger("Stage"), 2) << "enabled again, it shows its stored level";
}

// The fade needs a running game clock, so this test uses the whole fixture world and steps it
// frame by frame.
TEST(OverlayKinds, TheWorldsVolcanoFadesItsLavaWithTheGame)
{
    FixtureWorld fixture;
    fixture.world->PlaceNexus(fixture.Zone("Echo")); // game time runs once the headquarters stands
    eng::Entity& entity = eng::CreateEntity("volcano");
    eng::Animator& anim = OverlayAnimator(entity);
    eng::Entity& lava_entity = eng::CreateEntity("lava", &entity.GetTransform());
    auto& lava = lava_entity.Add<eng::SpriteRenderer>();
    lava.color.a = 0.0f; // as the scene leaves a volcano at rest
    auto& volcano = entity.Add<EruptionOverlay>();
    // The lava sits on a child entity with its own renderer, and the overlay is given it before
    // the first level arrives.
    volcano.volcanoLava = lava;
    volcano.ApplyLevel(fixture.world, nullptr, Taxonomy::Eruption, 1.0f);
    EXPECT_TRUE(anim.GetBool("Eruption"));
    // The eruption's sound plays from the volcano (the fixture's data has no clip for it: it plays silence).
    const auto* sound = entity.Get<eng::AudioSource>();
    ASSERT_NE(sound, nullptr);
    // Playing can only be expected when a clip was found, while the AudioSource itself must exist
    // either way.
    if (sound->clip != nullptr) {
        EXPECT_TRUE(sound->isPlaying());
    }
    // The lava rises by the game's speed over its fade time of 2 s, and not at all while the game is paused.
    fixture.Clock().SetSpeedInterval(Simulator::GameSpeed::Pause);
    // The target is already 1 here, so an alpha still at 0 after five frames shows that the pause
    // holds the fade back.
    fixture.harness.Step(5);
    EXPECT_FLOAT_EQ(volcano.LavaAlpha(), 0.0f);
    fixture.Clock().SetSpeedInterval(Simulator::GameSpeed::Play);
    fixture.harness.Step(1);
    // Read after a frame has run at the new speed. The value must be positive, since the frame
    // limit further down divides by it.
    const float speed = korvun::engine::FoundationSimulator::speed();
    ASSERT_GT(speed, 0.0f);
    fixture.harness.Step(2);
    // Three frames have run since the pause, each of 0.1 s times the speed, over a fade of 2 s. At
    // a speed of 1 that would be 3 * 0.1 / 2 = 0.15.
    EXPECT_NEAR(volcano.LavaAlpha(), 3 * 0.1f * speed / 2.0f, 1e-4f);
    volcano.ApplyLevel(fixture.world, nullptr, Taxonomy::Eruption, 0.0f);
    EXPECT_EQ(volcano.targetLavaAlpha, 0.0f);
    // Fading out takes 4 s, twice as long as fading in. From full alpha that is 4 / (0.1 * speed)
    // = 40 / speed frames; the loop allows four more and stops as soon as the alpha is down.
    EXPECT_EQ(volcano.fadeTime, 4.0f);
    // The unclamped step ends within one step of the target; the first frame at or below 0 ends the eruption.
    for (int frame = 0; frame < static_cast<int>(40.0f / speed) + 4 && volcano.LavaAlpha() > 0.0f; ++frame)
        fixture.harness.Step(1);
    // The loop can also end by running out of frames, so this tells a finished fade from one that
    // was too slow.
    EXPECT_LE(volcano.LavaAlpha(), 0.0f);
    EXPECT_FALSE(anim.GetBool("Eruption")) << "the faded lava turns the eruption off";
}

// The parameter is the world's desktopLayout: false runs the phone layout and true the desktop
// one.
class TownsOnBothLayouts : public ::testing::TestWithParam<bool> { };

TEST_P(TownsOnBothLayouts, ATownsPictureFollowsItsZonesSecurityAndSupport)
{
    FixtureWorld fixture;
    // Set before the towns are added, so that they are built for the layout under test.
    fixture.world->desktopLayout = GetParam();
    ZoneController& alpha = fixture.Zone("Alpha");
    Urbanise(alpha);
    // Full security with no support is urban level 0, and the town must show that picture as soon
    // as it is built, without a step.
    alpha.local().security_level_perc = 1.0f;
    alpha.local().population_support_percentage = 0.0f;
    TownOverlays& towns = AddTownOverlays(*fixture.world);
    EXPECT_EQ(towns.TownOf(fixture.Zone("Bravo")), nullptr) << "a zone without urban ground has no town";
    UrbanOverlay* town = towns.TownOf(alpha);
    ASSERT_NE(town, nullptr);
    EXPECT_EQ(PictureOf(*town), TownOverlays::PictureName(0));

    // The rows run in order, because a ripple depends on the level before it. The level goes 0, 2,
    // 5, 7, 1: a higher number runs the upgrade ripple, even when security has dropped, and the
    // last step down to 1 runs the downgrade.
    const struct {
        float security, support;
        int level;
        bool ripples_up;
    } cases[] = { { 1.0f, 0.9f, 2, true }, { 0.5f, 0.9f, 5, true }, { 0.1f, 0.5f, 7, true }, { 0.9f, 0.5f, 1, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level));
        alpha.local().security_level_perc = c.security;
        alpha.local().population_support_percentage = c.support;
        StepLooks(fixture, alpha);
        EXPECT_EQ(PictureOf(*town), TownOverlays::PictureName(c.level));
        EXPECT_EQ(town->upgrade->running, c.ripples_up);
        EXPECT_EQ(town->downgrade->running, !c.ripples_up);
        // The ripple ends by its own time on the real clock, which stands still here until it is moved.
        SimulatorClockTestAccess::SetRealTime(Simulator::realtimeSinceStartup() + 2.0f);
        fixture.harness.Step(2);
        EXPECT_FALSE(town->upgrade->running || town->downgrade->running) << "the ripple has ended";
    }
    // The same level again plays no ripple.
    fixture.harness.Step(40);
    // Security and support are still those of the last row, so the refresh computes level 1 again.
    alpha.local().ApplyAllOverlays();
    EXPECT_FALSE(town->upgrade->running || town->downgrade->running);
}

INSTANTIATE_TEST_SUITE_P(Layouts, TownsOnBothLayouts, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& layout) { return layout.param ? "Desktop" : "Phone"; });

// Works on bare points without a world: a road's line and the outlines of the waters go in, and
// the crossings come out in the order the road meets them.
TEST(BridgeOverlays, ARoadCrossesTheWaterFromWhereItEntersToWhereItLeavesIt)
{
    using Crossing = BridgeOverlays::Crossing;
    // Two squares of side 10 with a gap of 10 between them. The first point is not repeated at the
    // end, so the closing edge is implied.
    const std::vector<eng::Vector2> lake { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } };
    const std::vector<eng::Vector2> pond { { 20, 0 }, { 30, 0 }, { 30, 10 }, { 20, 10 } };
    // A full crossing runs from the entry to the exit: the line from x -5 to 15 gives (0,5) to
    // (10,5). A half-way one begins at the shore and ends at the road's end in the water, even for
    // a road that starts there: from (10,5) to (5,5). A turn inside the water is left out, so
    // (0,5) joins straight to (5,10).
    const struct {
        const char* road;
        std::vector<eng::Vector2> line;
        std::vector<std::vector<eng::Vector2>> water;
        std::vector<Crossing> crossings;
    } cases[] = {
        { "straight across", { { -5, 5 }, { 15, 5 } }, { lake }, { { { 0, 5 }, { 10, 5 } } } },
        { "ending in the water", { { -5, 5 }, { 5, 5 } }, { lake }, { { { 0, 5 }, { 5, 5 }, true } } },
        { "starting in the water", { { 5, 5 }, { 15, 5 } }, { lake }, { { { 10, 5 }, { 5, 5 }, true } } },
        { "lying in the water", { { 2, 5 }, { 8, 5 } }, { lake }, {} },
        { "passing by", { { -5, -5 }, { -5, 15 } }, { lake }, {} },
        { "turning in the water", { { -5, 5 }, { 5, 5 }, { 5, 15 } }, { lake }, { { { 0, 5 }, { 5, 10 } } } },
        { "over two waters", { { -5, 5 }, { 35, 5 } }, { lake, pond },
            { { { 0, 5 }, { 10, 5 } }, { { 20, 5 }, { 30, 5 } } } },
        { "with no water", { { -5, 5 }, { 15, 5 } }, {}, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.road);
        const std::vector<Crossing> found = BridgeOverlays::CrossingsOf(c.line, c.water);
        // Stops the test on a different count, since the loop below indexes both lists by the same
        // number.
        ASSERT_EQ(found.size(), c.crossings.size());
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_NEAR(found[i].from.x, c.crossings[i].from.x, 1e-4f);
            EXPECT_NEAR(found[i].from.y, c.crossings[i].from.y, 1e-4f);
            EXPECT_NEAR(found[i].to.x, c.crossings[i].to.x, 1e-4f);
            EXPECT_NEAR(found[i].to.y, c.crossings[i].to.y, 1e-4f);
            EXPECT_EQ(found[i].halfWay, c.crossings[i].halfWay);
        }
    }
}

/// Azure Dam on either layout: its river, the roads over it and the dam across it.
class AzureDamOnBothLayouts : public ::testing::TestWithParam<bool> {
protected:
    // Each layout loads its own level file, and the data comes from the source tree because the
    // pictures and water outlines of the real map are needed. The overlays are left to each test,
    // which adds them after the layout is set.
    AzureDamOnBothLayouts()
        : fixture(FixtureLaunch(1, nullptr, Launcher::AzureDam()), 10,
            GetParam() ? "levels/AzureDam3d" : "levels/AzureDam2d", std::filesystem::path(VESKO_SOURCE_DIR) / "data")
    {
        fixture.world->desktopLayout = GetParam();
    }
    void Secure(ZoneController& zone, float security, float support)
    {
        // Both values are written before the looks are stepped, so no level is computed from one
        // new and one old value.
        zone.local().security_level_perc = security;
        zone.local().population_support_percentage = support;
        StepLooks(fixture, zone);
    }
    FixtureWorld fixture;
};

TEST_P(AzureDamOnBothLayouts, EveryRoadOverTheRiverHasOneBridgeWhoseLookFollowsItsZone)
{
    BridgeOverlays& bridges = AddBridgeOverlays(*fixture.world);
    ASSERT_NE(fixture.world->meta, nullptr);
    const std::vector<WaterOutline>& water = fixture.world->meta->water;
    ASSERT_FALSE(water.empty());
    size_t count = 0;
    for (ZoneController* zone : fixture.world->zones) {
        const std::vector<Bridge*> built = bridges.BridgesOf(*zone);
        count += built.size();
        for (Bridge* bridge : built) {
            SCOPED_TRACE(bridge->GetEntity().name);
            // The bridge's local x and y are compared directly with the river's outline, so both
            // must be in the same map coordinates; z plays no part.
            const eng::Vector3 at = bridge->GetEntity().GetTransform().LocalPosition();
            EXPECT_TRUE(std::ranges::any_of(water, [at](const WaterOutline& river) {
                return river.polygon.Contains({ at.x, at.y });
            })) << "a bridge spans the water";
            // Security below 0.7 gives basic however high the support is; above it, support
            // decides between standard and advanced. The last row goes back to basic, so the look
            // must also be able to fall.
            const struct {
                float security, support;
                const char* look;
            } cases[] = { { 0.5f, 0.9f, "basic" }, { 0.9f, 0.3f, "standard" }, { 0.9f, 0.9f, "advanced" },
                { 0.2f, 0.2f, "basic" } };
            for (const auto& c : cases) {
                Secure(*zone, c.security, c.support);
                EXPECT_EQ(PictureOf(*bridge), BridgeOverlays::PictureName(c.look)) << c.look;
            }
        }
    }
    EXPECT_EQ(count, 2u) << "the river is bridged where each of its two roads crosses it";
    // A second call on the same world must not add another set. The counts are read through the
    // reference from the first call.
    AddBridgeOverlays(*fixture.world);
    size_t again = 0;
    for (ZoneController* zone : fixture.world->zones)
        again += bridges.BridgesOf(*zone).size();
    EXPECT_EQ(again, count) << "the bridges are built once";
}

TEST_P(AzureDamOnBothLayouts, TheDamStandsInItsZoneAndShowsTheProjectsHealth)
{
    // Empty at first, which stands for a map with no project yet; the provider passes the current
    // value on each time it is asked.
    std::optional<float> health;
    AddMapOverlays(*fixture.world, [&health] { return health; });
    ProjectOverlays& projects = AddProjectOverlays(*fixture.world);
    DamOverlay* dam = nullptr;
    for (ZoneController* zone : fixture.world->zones) {
        DamOverlay* found = projects.ProjectOf(*zone);
        // The lip tag and a project must go together in both directions: a tagged zone without one
        // fails, and so does an untagged zone with one.
        EXPECT_EQ(found != nullptr, zone->HasTag("lip")) << zone->ident();
        if (found != nullptr) dam = found;
    }
    ASSERT_NE(dam, nullptr);
    OverlaySystem* system = MapOverlays::SystemOf(fixture.Zone("Hotel"));
    ASSERT_NE(system, nullptr);
    // Without health the level is 1, so the dam already has a picture before the project exists.
    EXPECT_EQ(PictureOf(*dam), ProjectOverlays::PictureName(true, 1)) << "no project on the map yet";
    // The last row climbs from level 3 back to 1, so the picture must follow a recovering project
    // as well as a failing one.
    const struct {
        float health;
        int level;
    } cases[] = { { 0.8f, 0 }, { 0.5f, 1 }, { 0.1f, 2 }, { 0.0f, 3 }, { 0.21f, 1 } };
    for (const auto& c : cases) {
        health = c.health;
        // A changed health sends no event here, so the zone's system is told to compute the LIP
        // level anew.
        system->ApplyLevel(Taxonomy::LIP);
        EXPECT_EQ(PictureOf(*dam), ProjectOverlays::PictureName(true, c.level)) << c.health;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, AzureDamOnBothLayouts, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& layout) { return layout.param ? "Desktop" : "Phone"; });

// Adding project overlays to a level without a project must work and answer null for each of its
// zones.
TEST(ProjectOverlays, AMapWithoutAProjectShowsNone)
{
    FixtureWorld fixture(FixtureLaunch(), 10, "levels/FloodPlains2d", std::filesystem::path(VESKO_SOURCE_DIR) / "data");
    ProjectOverlays& projects = AddProjectOverlays(*fixture.world);
    for (ZoneController* zone : fixture.world->zones)
        EXPECT_EQ(projects.ProjectOf(*zone), nullptr) << zone->ident();
}

/// The overlays' pictures are drawn by tools/sprites/overlay_sprites.py: each picture is what it draws, and every
/// look the towns, bridges and projects name has its picture.
TEST(OverlayPictures, EveryLookHasThePictureItsScriptDraws)
{
    const std::filesystem::path root(VESKO_SOURCE_DIR);
    test_support::TempFolder folder;
    const std::filesystem::path out = folder.Path() / "data";
    // The script draws into a temporary folder, so the stored pictures are only read, never
    // overwritten.
    const test_support::ProgramRun run = test_support::RunProgram(
        { "/usr/bin/python3", (root / "tools/sprites/overlay_sprites.py").string(), out.string() },
        folder.Path() / "output.txt");
    // Nothing below means anything if the script failed, so its own output is shown and the test
    // stops.
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const std::set<std::string> drawn
        = test_support::ExpectFolderIsWhatTheScriptDrew(out / "sprites/overlays", root / "data/sprites/overlays");
    // The names come from the functions the overlays' own tests use, so raising a kLevels without
    // drawing the new picture fails here.
    std::vector<std::string> named;
    for (int level = 0; level < TownOverlays::kLevels; ++level)
        named.push_back(TownOverlays::PictureName(level));
    for (const char* look : { "basic", "standard", "advanced" })
        named.push_back(BridgeOverlays::PictureName(look));
    for (int level = 0; level < ProjectOverlays::kLevels; ++level)
        for (const bool dam : { true, false })
            named.push_back(ProjectOverlays::PictureName(dam, level));
    for (const std::string& picture : named) {
        // A picture name is a resource path without its extension, while the drawn set holds bare
        // file names.
        const std::string file = std::filesystem::path(picture).filename().string() + ".png";
        EXPECT_TRUE(drawn.contains(file)) << picture;
    }
}

} // namespace
} // namespace korvun::game::test
