/*
 * Builds a small world of zones, tells the zones or their renderers something, steps the harness
 * and reads back what would be drawn: material keywords and floats, property blocks, vertex
 * colours and the draw list. Phone zones fill with a material of their own, while desktop zones
 * share one, so what sets desktop zones apart is read from each renderer's property block. The
 * layout has to be chosen before the looks are added. Fades and shown times advance with the
 * steps, so the number of steps before a check is part of what it proves.
 */
#include "game/map/ZoneEffects3d.h"
#include "game/map/ZoneEffectsGroup3d.h"
#include "game/map/ZoneLooks.h"
#include "game/map/ZoneRenderer2d.h"
#include "game/map/ZoneRenderer3d.h"

#include "game/view/ShaderEffect.h"

#include "tests/game/world/FixtureWorld.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/render/Camera.h"
#include "eng/render/DrawList.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/PropertyBlock.h"
#include "eng/render/Shader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace korvun::game::test {
namespace {

// Reads the value set on this one renderer rather than on its material, which on the desktop is
// the same object for several zones and could not tell them apart.
float BlockValue(const eng::MeshRenderer& renderer, const char* property)
{
    eng::PropertyBlock block;
    renderer.GetPropertyBlock(block);
    return block.GetFloat(eng::Shader::PropertyToID(property));
}

/// The phone looks of the fixture world, stepped at ten frames a second.
class PhoneLooksTest : public ::testing::Test {
protected:
    // The zone must have a phone look: the result of the cast is dereferenced, and a look of
    // another type would give null.
    ZoneRenderer2d& Look(const char* zone) { return *dynamic_cast<ZoneRenderer2d*>(LookOf(fixture.Zone(zone))); }
    eng::Material& Fill(const char* zone) { return *Look(zone).fillRenderer.Get()->SharedMaterial(); }
    // Element 1 is the highlight. Both the selection pulse and the hover light show in the alpha
    // of its main colour, so one reader serves the tests of both.
    float HighlightAlpha(const char* zone)
    {
        return Look(zone).selectionMeshrenderer[1].Get()->GetMaterial().MainColor().a;
    }
    // True only with both renderers enabled; false means at least one is off.
    bool SelectionShown(const char* zone)
    {
        ZoneRenderer2d& look = Look(zone);
        return look.selectionMeshrenderer[0].Get()->enabled && look.selectionMeshrenderer[1].Get()->enabled;
    }

    // Declared before looks, whose initialiser uses the world: members are initialised in the
    // order they are declared.
    FixtureWorld fixture;
    ZoneLooks& looks = AddZoneLooks(*fixture.world);
};

// The fail reason decides about the pulse alone. The zone counts as selected and its band shows in
// all three cases.
TEST_F(PhoneLooksTest, ASelectionPulsesOnlyWithoutAFailReasonAndFadesOutWhenLeft)
{
    struct Case {
        FailReason reason;
        bool pulses;
    } cases[] = { { FailReason::None, true }, { FailReason::CantHoverZone, false }, { FailReason::UI, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.reason));
        fixture.world->SetZoneSelected(&fixture.Zone("Bravo"), c.reason, false);
        EXPECT_TRUE(Look("Bravo").isSelected);
        EXPECT_TRUE(SelectionShown("Bravo")) << "the selection band shows either way";
        // The pulse rises and falls, so a single frame could catch it dark. The brightest of ten
        // frames, one second, is what tells a pulse from none.
        float brightest = 0.0f;
        for (int frame = 0; frame < 10; ++frame) {
            fixture.harness.Step();
            brightest = std::max(brightest, HighlightAlpha("Bravo"));
        }
        if (c.pulses)
            EXPECT_GT(brightest, 0.1f) << "the highlight pulses over the selected zone";
        else
            EXPECT_EQ(brightest, 0.0f) << "no pulse, and no zone turned white";
        fixture.world->SetZoneSelected(nullptr, FailReason::None, false);
        EXPECT_FALSE(Look("Bravo").isSelected);
        EXPECT_FALSE(SelectionShown("Bravo"));
        EXPECT_EQ(Look("Bravo").selectionPulse.dir(), -1) << "the pulse runs back instead of jumping";
        // Lets the pulse run down before the next case. The first case leaves a lit highlight
        // behind, and the second expects an alpha of exactly zero from its first frame on.
        fixture.harness.Step(10);
    }
}

// Eight frames are 0.8 seconds, long enough for the light to arrive at 0.3 and, after the hover
// ends, to return to zero.
TEST_F(PhoneLooksTest, HoverLightsTheHighlightUpToItsAlphaAndBack)
{
    fixture.Zone("Delta").OnHoverBegin(nullptr, FailReason::None);
    fixture.harness.Step(8);
    EXPECT_TRUE(Look("Delta").hovered);
    EXPECT_NEAR(HighlightAlpha("Delta"), 0.3f, 0.02f);
    fixture.Zone("Delta").OnHoverEnd(nullptr);
    fixture.harness.Step(8);
    EXPECT_FALSE(Look("Delta").hovered);
    EXPECT_NEAR(HighlightAlpha("Delta"), 0.0f, 1e-4f);
}

// A phone effect has two parts on the fill material: a keyword that switches it into the shader
// and an alpha that fades. Showing sets the keyword at once, while after hiding it is checked only
// when the fade has had time to end.
TEST_F(PhoneLooksTest, BarsAndScannerSwitchTheirKeywordOnTheFillAndFade)
{
    ZoneRenderer2d& alpha = Look("Alpha");
    alpha.ShowBars();
    alpha.ShowScanner();
    EXPECT_TRUE(Fill("Alpha").IsKeywordEnabled("SHOWBARS"));
    EXPECT_TRUE(Fill("Alpha").IsKeywordEnabled("SHOWSCANNER"));
    EXPECT_FALSE(Fill("Bravo").IsKeywordEnabled("SHOWBARS")) << "each zone fills with its own material";
    // Two seconds, after which the exact comparisons hold because the fades have stopped at their
    // end values.
    fixture.harness.Step(20);
    EXPECT_FLOAT_EQ(Fill("Alpha").GetFloat("_AlphaBars"), 1.0f);
    EXPECT_FLOAT_EQ(Fill("Alpha").GetFloat("_AlphaGrid"), 1.0f);
    alpha.HideBars();
    alpha.HideScanner();
    fixture.harness.Step(20);
    EXPECT_FLOAT_EQ(Fill("Alpha").GetFloat("_AlphaBars"), 0.0f);
    EXPECT_FALSE(Fill("Alpha").IsKeywordEnabled("SHOWBARS")) << "faded out, the effect leaves the shader";
    EXPECT_FALSE(Fill("Alpha").IsKeywordEnabled("SHOWSCANNER"));
}

TEST_F(PhoneLooksTest, AScannerShownForSecondsHidesItselfUnlessAskedAgain)
{
    // A shown time counts down in game time, which runs once the headquarters stands.
    fixture.world->PlaceNexus(fixture.Zone("Bravo"));
    // Echo is asked this once. Its 0.8 seconds last about eight of the forty frames below, which
    // leaves more than three seconds for the fade out.
    Look("Echo").ShowScanner(0.8f);
    Look("Charlie").ShowScanner(0.8f);
    for (int frame = 0; frame < 40; ++frame) {
        // Asking again before each step renews the time, so it never gets from 0.8 seconds down to
        // zero, although the loop runs for four seconds.
        Look("Charlie").ShowScanner(0.8f);
        fixture.harness.Step();
    }
    EXPECT_FALSE(Fill("Echo").IsKeywordEnabled("SHOWSCANNER")) << "its time ran out";
    EXPECT_TRUE(Fill("Charlie").IsKeywordEnabled("SHOWSCANNER")) << "a drone over it keeps asking";
    EXPECT_FLOAT_EQ(Fill("Charlie").GetFloat("_AlphaGrid"), 1.0f);
}

TEST_F(PhoneLooksTest, AZoneWithoutIntelIsGreyFromTheStartAndFadesToColourWithIt)
{
    // A single step is enough to tell a zone that starts grey from one that fades in: at the speed
    // checked below, a fade would have reached only about 0.05 by now.
    fixture.harness.Step();
    for (const ZoneController* zone : fixture.world->zones) {
        SCOPED_TRACE(zone->ident());
        ASSERT_TRUE(zone->grayScale());
        const auto& look = *dynamic_cast<const ZoneRenderer2d*>(LookOf(*zone));
        EXPECT_TRUE(look.fillRenderer.Get()->SharedMaterial()->IsKeywordEnabled("GRAYSCALE"));
        EXPECT_FLOAT_EQ(look.fillRenderer.Get()->SharedMaterial()->GetFloat("_GrayIntensity"), 1.0f) << "no fade in";
        EXPECT_FLOAT_EQ(look.grayscaleMaterial->GetFloat("_GrayIntensity"), 1.0f) << "its sprites grey with it";
    }
    // The fade takes about two seconds, or 0.05 a frame: ten frames bring it to 0.5, and the
    // tolerance of 0.06 allows for one frame more or less. The twelve frames after that make 22,
    // past the 20 it needs.
    fixture.Zone("Alpha").SetGrayScale(false);
    fixture.harness.Step(10);
    EXPECT_NEAR(Fill("Alpha").GetFloat("_GrayIntensity"), 0.5f, 0.06f) << "half way after a second";
    fixture.harness.Step(12);
    EXPECT_FLOAT_EQ(Fill("Alpha").GetFloat("_GrayIntensity"), 0.0f);
    // Bravo was told nothing, so its material has to stay fully grey while Alpha's fades.
    EXPECT_FLOAT_EQ(Fill("Bravo").GetFloat("_GrayIntensity"), 1.0f);
}

TEST_F(PhoneLooksTest, AZoneIsFilledByWhoHoldsIt)
{
    // The holder's colour is written into the vertices of the fill mesh, not into the material.
    // The first vertex stands for the whole mesh, which must not be empty.
    auto fill_colour = [&](const char* zone) { return Look(zone).fillFilter.Get()->mesh->Colors().front(); };
    const eng::Color land = ZonePalette::LandOf(fixture.Zone("Charlie").tags, fixture.Zone("Charlie").core_zone_type);
    // Checked before any step and before anyone holds the zone: the fill starts as the bare colour
    // of the land.
    EXPECT_EQ(fill_colour("Charlie"), land);
    const struct {
        bool government;
        bool insurgents;
        ZoneStanding standing;
    } cases[] = {
        { true, false, ZoneStanding::Government },
        { false, true, ZoneStanding::Insurgent },
        { true, true, ZoneStanding::Insurgent },
        { false, false, ZoneStanding::Neutral },
    };
    // The cases run on one zone without a reset, so the last one also proves that a held zone goes
    // back to neutral. One step is enough, as the colour changes without a fade.
    for (const auto& c : cases) {
        fixture.Zone("Charlie").local().zone_gov_control = c.government;
        fixture.Zone("Charlie").local().zone_rebel_control = c.insurgents;
        fixture.harness.Step();
        // The shown standings are indexed by the zone's own index, so the two must keep the same
        // order.
        EXPECT_EQ(looks.ShownStandings()[static_cast<size_t>(fixture.Zone("Charlie").index)], c.standing);
        EXPECT_EQ(fill_colour("Charlie"), ZonePalette::FillOf(land, c.standing));
    }
    // The loop takes its expected colours from the palette itself and would still pass if both
    // sides had the same one. This check rules that out.
    EXPECT_NE(ZonePalette::FillOf(land, ZoneStanding::Government), ZonePalette::FillOf(land, ZoneStanding::Insurgent));
}

TEST_F(PhoneLooksTest, AZoneThatChangesHandsAndGreyscaleAtOnceShowsBothAndTheOthersStay)
{
    auto fill_colour = [&](const char* zone) { return Look(zone).fillFilter.Get()->mesh->Colors().front(); };
    // Past the two seconds of a grey fade, so the values kept for Bravo are at rest and a later
    // difference can only be a change made to it.
    fixture.harness.Step(25);
    const eng::Color bravo = fill_colour("Bravo");
    const float bravo_grey = Fill("Bravo").GetFloat("_GrayIntensity");
    const eng::Color land = ZonePalette::LandOf(fixture.Zone("Charlie").tags, fixture.Zone("Charlie").core_zone_type);
    const struct {
        bool grey;
        bool government;
        ZoneStanding standing;
        float intensity;
    } cases[] = {
        { false, true, ZoneStanding::Government, 0.0f },
        { true, false, ZoneStanding::Neutral, 1.0f },
        { false, false, ZoneStanding::Neutral, 0.0f },
    };
    // Each case starts from where the one before ended. The first two change the holder and the
    // greyscale in the same frame; the third changes the greyscale alone and must leave the
    // neutral colour as it is.
    for (const auto& c : cases) {
        fixture.Zone("Charlie").SetGrayScale(c.grey);
        fixture.Zone("Charlie").local().zone_gov_control = c.government;
        fixture.harness.Step(25);
        EXPECT_EQ(looks.ShownStandings()[static_cast<size_t>(fixture.Zone("Charlie").index)], c.standing);
        EXPECT_EQ(fill_colour("Charlie"), ZonePalette::FillOf(land, c.standing));
        EXPECT_FLOAT_EQ(Fill("Charlie").GetFloat("_GrayIntensity"), c.intensity);
        EXPECT_EQ(fill_colour("Bravo"), bravo);
        EXPECT_FLOAT_EQ(Fill("Bravo").GetFloat("_GrayIntensity"), bravo_grey);
    }
}

// A renderer whose effects and fades all came to rest steps nothing more until it is told something: each of
// these, told to a zone of its own long after the map settled, shows as it would have at once.
TEST_F(PhoneLooksTest, ALookAtRestFollowsWhatItIsToldLater)
{
    // The tell function gets both the zone and its look, so a case can go through the game state
    // or straight to the renderer. The shown function is asked before the telling and after each
    // frame that follows.
    struct Case {
        const char* zone;
        std::function<void(ZoneController&, ZoneRenderer2d&)> tell;
        std::function<bool(ZoneRenderer2d&, eng::Material&)> shown;
    };
    // The effects are not undone between cases, so each case needs a zone that no earlier one has
    // touched.
    const std::vector<Case> cases {
        { "Alpha", [](ZoneController&, ZoneRenderer2d& look) { look.ShowBars(); },
            [](ZoneRenderer2d&, eng::Material& fill) { return fill.GetFloat("_AlphaBars") == 1.0f; } },
        { "Bravo", [](ZoneController&, ZoneRenderer2d& look) { look.ShowScanner(); },
            [](ZoneRenderer2d&, eng::Material& fill) { return fill.GetFloat("_AlphaGrid") == 1.0f; } },
        { "Charlie",
            [this](ZoneController& zone, ZoneRenderer2d&) {
                fixture.world->SetZoneSelected(&zone, FailReason::None, false);
            },
            [](ZoneRenderer2d& look, eng::Material&) {
                return look.selectionMeshrenderer[1].Get()->GetMaterial().MainColor().a > 0.1f;
            } },
        { "Delta", [](ZoneController& zone, ZoneRenderer2d&) { zone.SetGrayScale(false); },
            [](ZoneRenderer2d&, eng::Material& fill) { return fill.GetFloat("_GrayIntensity") == 0.0f; } },
        { "Echo", [](ZoneController&, ZoneRenderer2d& look) { look.ForceGrayscale(false); },
            [](ZoneRenderer2d&, eng::Material& fill) { return fill.GetFloat("_GrayIntensity") == 0.0f; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        // Four seconds without news, so that the fades have ended and the renderer is at rest
        // before it is told.
        fixture.harness.Step(40);
        // If the condition already held, the loop below would pass whatever the telling did.
        ASSERT_FALSE(c.shown(Look(c.zone), Fill(c.zone))) << "shown before it was told";
        c.tell(fixture.Zone(c.zone), Look(c.zone));
        bool shown = false;
        // Stops at the first frame that shows the effect. This matters for the selection pulse,
        // which may be dark again by the last frame.
        for (int frame = 0; frame < 25 && !shown; ++frame) {
            fixture.harness.Step();
            shown = c.shown(Look(c.zone), Fill(c.zone));
        }
        EXPECT_TRUE(shown);
    }
}

// A lit outline is drawn; an unlit one, whose every pixel its program would discard, is not drawn at all.
TEST_F(PhoneLooksTest, ADragLightsTheOutlineOfTheZonesItMayEndIn)
{
    // Must be on before the step, because the counts below are taken from the draw list that the
    // step leaves behind.
    fixture.harness.GetBackend().KeepDrawList(true);
    eng::Entity& camera = eng::CreateEntity("Map camera");
    const eng::Vector2 middle = fixture.Zone("Alpha").position();
    // Centred on Alpha and set back along z, with a view wide enough to hold Bravo too. Bravo's
    // missing outline is then not a matter of being out of sight.
    camera.GetTransform().SetPosition({ middle.x, middle.y, -100.0f });
    camera.Add<eng::Camera>().orthographicSize = 5000.0f; // the whole fixture map
    Look("Alpha").ShowOutline(true);
    Look("Bravo").ShowOutline(false);
    fixture.harness.Step();
    auto outline = [&](const char* zone) { return Look(zone).outlineRenderer.Get()->SharedMaterial().get(); };
    EXPECT_TRUE(outline("Alpha")->IsKeywordEnabled("ZONESELECTED"));
    EXPECT_FALSE(outline("Bravo")->IsKeywordEnabled("ZONESELECTED"));
    // The counting below finds an outline by its material, which works only while the zones do not
    // share one.
    EXPECT_NE(outline("Alpha"), outline("Bravo"));
    // Adds up the items of every camera pass, so an outline drawn by a second pass would count as
    // 2.
    auto drawn = [&](const char* zone) {
        int items = 0;
        for (const eng::CameraPass& pass : fixture.harness.GetBackend().GetRender().LastDrawList().passes)
            items += static_cast<int>(std::ranges::count_if(
                pass.items, [&](const eng::DrawItem& item) { return item.material.get() == outline(zone); }));
        return items;
    };
    EXPECT_EQ(drawn("Alpha"), 1);
    EXPECT_EQ(drawn("Bravo"), 0);
    Look("Alpha").ShowOutline(false);
    // The draw list is that of the last frame, so the change cannot be seen in it before another
    // step.
    fixture.harness.Step();
    EXPECT_EQ(drawn("Alpha"), 0) << "the drag ended";
}

/// The desktop looks of the fixture world: the same zones, laid out for the desktop.
class DesktopLooksTest : public ::testing::Test {
protected:
    // The flag is set in the body, ahead of AddZoneLooks, because the tests need looks of the
    // desktop type; an initialiser like the phone fixture's would run too early.
    DesktopLooksTest()
    {
        fixture.world->desktopLayout = true;
        AddZoneLooks(*fixture.world);
    }
    ZoneRenderer3d& Look(const char* zone) { return *dynamic_cast<ZoneRenderer3d*>(LookOf(fixture.Zone(zone))); }
    eng::MeshRenderer& FillOf(const char* zone) { return *Look(zone).fillRenderer.Get(); }
    // The desktop outline is switched by its entity being active, unlike the phone's selection
    // band, which is switched by its renderers being enabled.
    bool OutlineShown(const char* zone)
    {
        return Look(zone).selectionOutlineMeshFilter.Get()->GetEntity().ActiveSelf();
    }

    FixtureWorld fixture;
};

TEST_F(DesktopLooksTest, OnlyASelectionWithoutAFailReasonShowsAndPulses)
{
    // Selected with a fail reason, the zone remembers the selection but shows none of it, not even
    // the band a phone zone would show.
    fixture.world->SetZoneSelected(&fixture.Zone("Bravo"), FailReason::Hinterlands, false);
    fixture.harness.Step(3);
    EXPECT_TRUE(Look("Bravo").isSelected);
    EXPECT_EQ(BlockValue(FillOf("Bravo"), "_Selected"), 0.0f);
    EXPECT_FALSE(OutlineShown("Bravo"));
    // Bravo is not deselected by hand: selecting Charlie has to do it.
    fixture.world->SetZoneSelected(&fixture.Zone("Charlie"), FailReason::None, false);
    fixture.harness.Step(3);
    EXPECT_FALSE(Look("Bravo").isSelected);
    EXPECT_EQ(BlockValue(FillOf("Charlie"), "_Selected"), 1.0f);
    EXPECT_GT(BlockValue(FillOf("Charlie"), "_SelectionValue"), 0.0f);
    EXPECT_TRUE(OutlineShown("Charlie"));
    EXPECT_EQ(FillOf("Bravo").SharedMaterial(), FillOf("Charlie").SharedMaterial()) << "one material for every zone";
    // No step follows, so the selection must go at the call itself and not in a later frame.
    fixture.world->SetZoneSelected(nullptr, FailReason::None, false);
    EXPECT_EQ(BlockValue(FillOf("Charlie"), "_Selected"), 0.0f);
    EXPECT_FALSE(OutlineShown("Charlie"));
}

TEST_F(DesktopLooksTest, AScreenGrabHidesTheLooksAndLeavingItRestoresTheSelectedZoneOnly)
{
    fixture.world->SetZoneSelected(&fixture.Zone("Delta"), FailReason::None, false);
    // Delta's fill material is every zone's, so this one pointer shows what the calls on all the
    // zones add up to.
    const std::shared_ptr<eng::Material> shared = FillOf("Delta").SharedMaterial();
    for (ZoneController* zone : fixture.world->zones)
        LookOf(*zone)->EngageScreenGrabMode(true);
    EXPECT_FALSE(shared->IsKeywordEnabled("_SHOWSCANNER_ON"));
    EXPECT_FALSE(shared->IsKeywordEnabled("_SHOWBARS_ON"));
    EXPECT_EQ(shared->GetFloat("_HexBlend"), 0.0f);
    EXPECT_FALSE(shared->IsKeywordEnabled(ZoneRenderer3d::kHexLattice)) << "no lattice, no lattice program";
    EXPECT_FALSE(OutlineShown("Delta"));
    for (ZoneController* zone : fixture.world->zones)
        LookOf(*zone)->EngageScreenGrabMode(false);
    EXPECT_TRUE(shared->IsKeywordEnabled("_SHOWSCANNER_ON"));
    EXPECT_TRUE(shared->IsKeywordEnabled("_SHOWBARS_ON"));
    EXPECT_FLOAT_EQ(shared->GetFloat("_HexBlend"), ZoneRenderer3d::kRestingHexBlend);
    EXPECT_TRUE(shared->IsKeywordEnabled(ZoneRenderer3d::kHexLattice));
    // The selection has to outlast the capture, since it decides which zone gets its outline and
    // its _Selected value back.
    EXPECT_TRUE(Look("Delta").isSelected) << "the capture did not take the selection away";
    EXPECT_TRUE(OutlineShown("Delta"));
    EXPECT_EQ(BlockValue(FillOf("Delta"), "_Selected"), 1.0f);
    EXPECT_FALSE(OutlineShown("Alpha")) << "a zone not selected shows no selection";
}

// Every zone draws its fill with one material: a zone's look going while the others stay leaves their scanner and
// bars switched on; the last look to go leaves the material at rest.
TEST_F(DesktopLooksTest, OneZoneLookGoingLeavesTheOthersTheirScannerAndBars)
{
    // Held by the test so that it can still be read after the last look is destroyed.
    const std::shared_ptr<eng::Material> shared = FillOf("Alpha").SharedMaterial();
    std::vector<ZoneRenderer3d*> looks;
    for (ZoneController* zone : fixture.world->zones)
        looks.push_back(dynamic_cast<ZoneRenderer3d*>(LookOf(*zone)));
    // With a single look, the case of others staying behind would never be tested.
    ASSERT_GE(looks.size(), 2u);
    // Set through one look, the first to be destroyed, yet it has to stay until the last one goes.
    looks.front()->SetHexBlend(0.6f); // a debug view's lattice, which the zones share
    for (size_t gone = 0; gone < looks.size(); ++gone) {
        SCOPED_TRACE(gone);
        fixture.harness.GetEngine().Destroy(*looks[gone]);
        fixture.harness.Step();
        // With five looks, for example, gone runs from 0 to 4: the keywords and the 0.6 must hold
        // for 0 to 3, and only at 4 does the material return to rest.
        const bool last = gone + 1 == looks.size();
        EXPECT_EQ(shared->IsKeywordEnabled("_SHOWSCANNER_ON"), !last);
        EXPECT_EQ(shared->IsKeywordEnabled("_SHOWBARS_ON"), !last);
        EXPECT_FLOAT_EQ(shared->GetFloat("_HexBlend"), last ? ZoneRenderer3d::kRestingHexBlend : 0.6f);
    }
}

TEST_F(DesktopLooksTest, BarsScannerAndGreyscaleGoToTheDecorationsBelowTheZone)
{
    ZoneRenderer3d& look = Look("Echo");
    ASSERT_EQ(look.zoneEffects.size(), 1u);
    auto* effects = dynamic_cast<ZoneEffects3d*>(look.zoneEffects.front().Get());
    ASSERT_NE(effects, nullptr);
    eng::MeshRenderer& decoration = *effects->meshRenderer.Get();
    // Here the keyword is on even at rest and the alpha alone hides the bars, so the checks that
    // follow read the alpha from the property block.
    EXPECT_TRUE(decoration.SharedMaterial()->IsKeywordEnabled("_SHOWBARS_ON"));
    EXPECT_EQ(decoration.SharedMaterial()->GetFloat("_AlphaBars"), 0.0f) << "at rest no zone shows bars";
    // Starts game time, without which the scanner's half second would not count down.
    fixture.world->PlaceNexus(fixture.Zone("Bravo"));
    look.ShowBars();
    look.ShowScanner(0.5f);
    // At 0.3 seconds the scanner still has time left; after the twenty steps further down, 2.3
    // seconds have passed and it must be gone.
    fixture.harness.Step(3);
    EXPECT_FLOAT_EQ(BlockValue(decoration, "_AlphaBars"), 1.0f);
    EXPECT_GT(BlockValue(decoration, "_AlphaGrid"), 0.0f);
    fixture.harness.Step(20);
    EXPECT_EQ(BlockValue(decoration, "_AlphaGrid"), 0.0f) << "its half second is over";
    EXPECT_FLOAT_EQ(BlockValue(decoration, "_AlphaBars"), 1.0f) << "the bars stay until hidden";
    look.HideBars();
    look.ForceGrayscale(true);
    fixture.harness.Step(3);
    EXPECT_EQ(BlockValue(decoration, "_AlphaBars"), 0.0f);
    EXPECT_EQ(BlockValue(decoration, "_Desaturate"), 1.0f) << "at once";
}

TEST_F(DesktopLooksTest, AStandingTintsTheDesktopTerrainAndANeutralZoneLeavesItBare)
{
    // Follows the zone's first decoration to the first vertex colour of its mesh. A missing
    // filter, mesh or colour gives a default colour, which the insurgent check below would not
    // accept.
    auto tint = [&](const char* zone) {
        auto* effects = dynamic_cast<ZoneEffects3d*>(Look(zone).zoneEffects.front().Get());
        const eng::MeshFilter* filter
            = effects != nullptr ? effects->meshRenderer.Get()->GetEntity().Get<eng::MeshFilter>() : nullptr;
        const std::shared_ptr<eng::Mesh> mesh = filter != nullptr ? filter->mesh : nullptr;
        return mesh != nullptr && !mesh->Colors().empty() ? mesh->Colors().front() : eng::Color {};
    };
    EXPECT_EQ(tint("Alpha").a, 0.0f);
    fixture.Zone("Alpha").local().zone_rebel_control = true;
    fixture.harness.Step();
    EXPECT_EQ(tint("Alpha"), ZonePalette::TintOf(ZoneStanding::Insurgent));
    // Without this check, a fully transparent insurgent tint in the palette would pass the
    // comparison above and still show nothing.
    EXPECT_GT(tint("Alpha").a, 0.0f);
}

TEST(ZoneEffectsTest, ADecorationWithoutAMeshGetsNoEffects)
{
    FixtureWorld fixture;
    eng::Entity& entity = eng::CreateEntity("Bare decoration");
    ZoneEffects3d& effects = entity.Add<ZoneEffects3d>();
    // With no mesh there is nothing to draw an effect on, so both effects stay null.
    effects.Create();
    EXPECT_EQ(effects.scanner, nullptr);
    EXPECT_EQ(effects.bars, nullptr);
    // Calls and frame steps must cope with the null effects; the test passes if they simply run
    // through.
    effects.ShowBars(true);
    effects.ShowScanner(2.0f);
    fixture.harness.Step(2);
}

TEST(ZoneEffectsTest, AGroupCopiesEachSharedMaterialOnceAndShowsNothingUntilAsked)
{
    FixtureWorld fixture;
    eng::Entity& group = eng::CreateEntity("Houses");
    auto brick = std::make_shared<eng::Material>(nullptr, "Brick");
    auto roof = std::make_shared<eng::Material>(nullptr, "Roof");
    std::vector<eng::MeshRenderer*> houses;
    // Three houses with two slots each make six slots but only two different materials, so two
    // copies are expected, not six.
    for (const char* name : { "House", "Barn", "Shed" }) {
        eng::Entity& house = eng::CreateEntity(name, &group.GetTransform());
        house.Add<eng::MeshFilter>();
        eng::MeshRenderer& renderer = house.Add<eng::MeshRenderer>();
        renderer.SetSharedMaterials({ brick, roof });
        houses.push_back(&renderer);
    }
    // Switched off before Create, which must still find it; otherwise the house would keep the
    // source materials and miss the effects once switched on.
    houses.back()->GetEntity().SetActive(false);
    ZoneEffectsGroup3d& effects = group.Add<ZoneEffectsGroup3d>();
    effects.Create();
    ASSERT_EQ(effects.materials.size(), 2u);
    EXPECT_EQ(effects.materials[0]->name, "Brick-ZoneEffectsGroup3d");
    EXPECT_EQ(effects.materials[1]->name, "Roof-ZoneEffectsGroup3d");
    for (eng::MeshRenderer* house : houses) {
        EXPECT_EQ(house->SharedMaterials()[0], effects.materials[0]) << "inactive ones included";
        EXPECT_EQ(house->SharedMaterials()[1], effects.materials[1]);
    }
    EXPECT_EQ(brick->name, "Brick") << "the source is left as it was";
    // A second without being asked, in which an effect that started by itself would show.
    fixture.harness.Step(10);
    EXPECT_FALSE(effects.materials[0]->IsKeywordEnabled("_SHOWSCANNER_ON")) << "no zone is pointed out by itself";
    effects.ShowScanner(true);
    effects.ShowGrayscale(true);
    // Time for the fades to end. Reading both copies shows that the effects reach each material of
    // the group.
    fixture.harness.Step(20);
    EXPECT_TRUE(effects.materials[0]->IsKeywordEnabled("_SHOWSCANNER_ON"));
    EXPECT_FLOAT_EQ(effects.materials[1]->GetFloat("_AlphaGrid"), 1.0f);
    EXPECT_FLOAT_EQ(effects.materials[1]->GetFloat("_Desaturate"), 1.0f);
}

} // namespace
} // namespace korvun::game::test
