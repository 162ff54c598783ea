/*
 * Tests the region overview and its minimap with three fixtures. WorldOverviewTest copies the
 * phone or the desktop layout and checks modes, keys, picking, hovering and the camera;
 * RegionMapTest checks shading profiles, hover lines and priority icons over the fixture world;
 * RegionMinimapLayers builds a bare minimap over the FloodPlains level and checks the drawn
 * geometry. In the first two, zone data is set, ReloadGui or Shading reads it, and texts, colours
 * or icons are compared. ReloadGui comes before modes are selected or points hovered, since the
 * minimap is generated by it.
 */
#include "game/view/WorldOverview.h"
#include "game/view/GameCamera2d.h"

#include "game/view/GameView.h"
#include "game/view/Icons.h"
#include "game/view/InteractiveZones.h"
#include "game/view/MinimapGraphic.h"
#include "game/view/MinimapKeyBundle.h"
#include "game/view/MinimapLayer.h"
#include "game/view/MinimapLayerFeatures.h"
#include "game/view/MinimapZoneButton.h"
#include "game/view/ShadingProfile.h"
#include "game/view/TabGroup.h"
#include "game/view/ZoneIdents.h"
#include "game/view/ZoneOverview.h"

#include "game/zoneprojects/LocalActions.h"

#include "tests/game/world/FixtureWorld.h"
#include "tests/game/zoneprojects/ProjectsRig.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedFoundationServices.h"
#include "tests/support/ScopedPackagedData.h"

#include "game/app/settings/ButtonEvents.h"
#include "game/app/shell/VeskoFoundationServices.h"
#include "game/view/CustomColors.h"
#include "game/world/WorldController.h"
#include "game/world/WorldMeta.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Colors.h"
#include "foundation/data/Locale.h"
#include "foundation/view/PieChart.h"
#include "foundation/view/PieSlice.h"
#include "foundation/view/ProgressIndicator.h"
#include "foundation/view/StateSprite.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <gtest/gtest.h>

#include <array>

#include "tests/support/SourceDir.h"
#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace korvun::game::test {
namespace {

using projects::test::ProjectsRig;
using projects::test::Sheet;
using Minimap = CustomColors::Minimap;

// The projects rig is built from a catalogue; a single well with the water priority is enough,
// since no test here looks at its cost or time.
const std::string kCatalogue = Sheet(
    "\"ident\",\"short_name\",\"name\",\"parent_tech\",\"cost_to_build\",\"minimum_time_to_do\",\"priority_type\"",
    { R"("well","Well","Village Well","water_1","10","4","Water")" });

bool Same(eng::Color a, eng::Color b)
{
    // Each component may differ by less than 0.0001, so that colours blended in floating point
    // still match the named ones.
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f
        && std::abs(a.a - b.a) < 1e-4f;
}

/// The fixture world's region (every zone with full intel, no insurgents) and the world overview copied from
/// the game's own layout, phone or desktop, its minimap built over the zones.
class WorldOverviewTest : public testing::TestWithParam<bool> {
protected:
    // Builds the world first, then a game view and a canvas, and copies the layout the parameter
    // asks for under that canvas. Overview and view are linked in both directions. If the layout
    // lacks the component, the constructor goes on with a null overview, and the layout test
    // reports it.
    WorldOverviewTest()
        : rig(kCatalogue)
        , data(std::filesystem::path(VESKO_SOURCE_DIR) / "data")
    {
        // Full intel everywhere keeps the colour and texts for missing intel out of the way unless
        // a test asks for them.
        for (ZoneController* zone : World().zones)
            zone->local().full_intel = true;
        view = &eng::CreateEntity("GameView").Add<GameView>();
        view->worldController = World();
        canvas = &eng::CreateEntity("Canvas").Add<eng::Canvas>();
        canvas->GetEntity().Add<eng::UiRect>().SetSizeDelta({ 1280, 960 });
        const char* layout = GetParam() ? WorldOverview::kDesktopLayout : WorldOverview::kLayout;
        eng::Entity& copy = eng::Copy(*eng::Resources::LoadTemplate(layout), &canvas->GetEntity().GetTransform());
        overview = copy.Get<WorldOverview>();
        if (overview != nullptr) {
            overview->gameView = *view;
            view->worldOverview = *overview;
        }
    }
    bool Desktop() const { return GetParam(); }
    WorldController& World() const { return *rig.fixture.world; }
    ZoneController& Zone(const std::string& ident) const { return rig.Zone(ident); }
    MinimapGraphic& Map() const { return *overview->minimap.Get(); }
    size_t IndexOf(const ZoneController& zone) const
    {
        const auto& zones = World().zones;
        return static_cast<size_t>(std::ranges::find(zones, &zone) - zones.begin());
    }
    /// The zone's colour in the zone layer's mesh as the next frame draws it.
    eng::Color ColourOf(const ZoneController& zone) const
    {
        MinimapLayer* layer = Map().GetLayerOfType<korvun::ui::Zones>();
        if (layer == nullptr) throw std::logic_error("the minimap lacks its zone layer");
        layer->GetMesh();
        return layer->renderData[IndexOf(zone)].verts->front().colour;
    }
    // Collects the texts of the active rows alone. A legend with fewer keys than rows leaves the
    // rest inactive, so the size of this list is the number of keys shown.
    std::vector<std::string> LegendTexts() const
    {
        std::vector<std::string> texts;
        for (const eng::Handle<MinimapKeyBundle>& row : Map().key)
            if (row.Get() != nullptr && row->GetEntity().ActiveSelf()) texts.push_back(row->text->Text());
        return texts;
    }

    // Members are built in this order: the rig makes the world before the game's data folder is
    // put in place, and on the way out the folder goes before the world does.
    ProjectsRig rig;
    test_support::ScopedPackagedData data;
    GameView* view = nullptr;
    eng::Canvas* canvas = nullptr;
    WorldOverview* overview = nullptr;
};

TEST_P(WorldOverviewTest, TheLayoutHoldsTheMinimapItsFeaturesTheTabsAndTheChart)
{
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(overview->desktop, Desktop());
    ASSERT_NE(overview->minimap.Get(), nullptr);
    EXPECT_NE(overview->iconsFeature.Get(), nullptr);
    EXPECT_NE(overview->identsFeature.Get(), nullptr);
    EXPECT_NE(overview->minimapTabs.Get(), nullptr);
    EXPECT_NE(overview->stabilityBar.Get(), nullptr);
    ASSERT_NE(overview->populationChart.Get(), nullptr);
    EXPECT_EQ(overview->populationChart->Count(), 3);
    // Road, accessibility and zones are left out on the phone, which makes 7 - 3 = 4 modes there.
    EXPECT_EQ(overview->modes.size(), Desktop() ? 7u : 4u);
    EXPECT_EQ(Map().key.size(), 4u) << "room for the largest legend";
}

TEST_P(WorldOverviewTest, AReloadFillsTheTitleTheBarTheMinimapAndTheSupporters)
{
    // The numbers are chosen to be read back: 300 + 100 + 600 = 1000 people, so the hostile slice
    // fills 100 / 1000 = 0.1, and a progress of 0.25 gives a bar at 25 and the sentence that
    // starts at a tenth.
    WorldSimulation& region = World().simulation ? *World().simulation : rig.fixture.Region();
    region.average_zone_stability_progress = 0.25f;
    region.gov_supporter = 300;
    region.hostile_supporter = 100;
    region.neutral_supporter = 600;
    overview->ReloadGui();
    EXPECT_NE(overview->overviewTitle->Text().find("is making progress."), std::string::npos)
        << overview->overviewTitle->Text();
    EXPECT_FLOAT_EQ(overview->stabilityBar->fillValue, 25.0f);
    ASSERT_TRUE(Map().Generated());
    const MinimapLayer* zoneLayer = Map().GetLayerOfType<korvun::ui::Zones>();
    ASSERT_NE(zoneLayer, nullptr);
    EXPECT_EQ(zoneLayer->Count(), World().zones.size());
    EXPECT_EQ(Map().Profile(), &ShadingProfile::StabilitySupportProfile());
    EXPECT_EQ(overview->minimapTitle->Text(), Desktop() ? "Stability" : "Stability and Local Concerns");
    EXPECT_EQ(LegendTexts(), (std::vector<std::string> { "Stable", "Unstable", "Insurgent", "No Intel" }));
    EXPECT_EQ(overview->govText->Text(), "300");
    EXPECT_EQ(overview->rebelText->Text(), "100");
    EXPECT_EQ(overview->neutralText->Text(), "600");
    EXPECT_FLOAT_EQ(overview->populationChart->GetSlice("supportive")->value, 300.0f);
    EXPECT_FLOAT_EQ(overview->populationChart->GetSlice("hostile")->Fill(), 0.1f);
    EXPECT_NE(overview->populationLevelTitle->Text().find("1,000"), std::string::npos)
        << overview->populationLevelTitle->Text();
}

TEST_P(WorldOverviewTest, EachModeGivesTheMinimapItsProfileTitleLegendIconsAndNames)
{
    overview->ReloadGui();
    struct Case {
        std::string stored;
        const ShadingProfile* profile;
        std::string desktopTitle;
        // Empty for a mode the phone's layout doesn't have; SelectMode has to return false for it
        // there.
        std::string phoneTitle;
        bool icons;
        bool names;
    };
    // Stability comes last: the overview starts with it, so selecting it shows a change only after
    // another mode was set.
    const Case cases[] = {
        { "populationSupport", &ShadingProfile::populationSupport(), "Population Percentage", "Population Support",
            true, false },
        { "securityLevel", &ShadingProfile::SecurityLevelProfile(), "Insurgent Activity", "Security", true, false },
        { "terrain", &ShadingProfile::TerrainProfile(), "Terrain", "Terrain", true, false },
        { "road", &ShadingProfile::RoadProfile(), "Road Levels", "", true, false },
        { "accessibility", &ShadingProfile::AccessibilityProfile(), "Accessibility", "", false, false },
        { "zones", &ShadingProfile::PopulationLevelProfile(), "Zones", "", false, true },
        { "stability", &ShadingProfile::StabilitySupportProfile(), "Stability", "Stability and Local Concerns", true,
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const bool present = Desktop() || !c.phoneTitle.empty();
        ASSERT_EQ(overview->SelectMode(c.stored), present);
        if (!present) continue;
        EXPECT_EQ(Map().Profile(), c.profile);
        EXPECT_EQ(overview->minimapTitle->Text(), Desktop() ? c.desktopTitle : c.phoneTitle);
        // The legend has as many rows as the profile has keys, and the row for zones without intel
        // is the last in each of these profiles.
        EXPECT_EQ(LegendTexts().size(), c.profile->keys.size());
        EXPECT_EQ(LegendTexts().back(), "No Intel");
        EXPECT_EQ(overview->iconsFeature->Displayed(), c.icons);
        EXPECT_EQ(overview->identsFeature->Displayed(), c.names);
        EXPECT_EQ(overview->currentTabState, c.stored);
    }
}

TEST_P(WorldOverviewTest, TheMapModeKeysWorkOnlyWhileTheOverviewIsOpenAndTheHeadquartersStands)
{
    overview->ReloadGui();
    // Phone and desktop hold different numbers of modes, so the index is looked up by the stored
    // name. A miss would give modes.size(), which the ASSERT below catches before the index is
    // used.
    const size_t terrain
        = static_cast<size_t>(std::ranges::find(overview->modes, std::string("terrain"), &WorldOverview::Bundle::stored)
            - overview->modes.begin());
    ASSERT_LT(terrain, overview->modes.size());
    EXPECT_EQ(overview->modes[terrain].key, ButtonEvent::Ident::tab_terrain);
    const ButtonEvents::Key toggle { 0, &ButtonEvent::Get(ButtonEvent::Ident::region_window), 0.0f };
    EXPECT_FALSE(overview->CanOpenByKey()) << "before the headquarters stands";
    EXPECT_FALSE(overview->OnToggleKey(toggle));
    // From here the headquarters condition is met, and what still keeps the keys from working is
    // the state of the windows.
    World().PlaceNexus(Zone("Echo"));
    EXPECT_FALSE(overview->OnModeKey(terrain)) << "closed, the key is left to others";
    EXPECT_EQ(Map().Profile(), &ShadingProfile::StabilitySupportProfile());

    // A retain under some other name acts as another open window; it is released again so that the
    // toggle can go through.
    view->openWindows.Retain("command");
    EXPECT_FALSE(overview->OnToggleKey(toggle)) << "not over another window";
    view->openWindows.Release("command");
    ASSERT_TRUE(overview->OnToggleKey(toggle));
    // Opening takes a fade of several frames. The loop steps until the overview reports itself
    // open and gives up after 60 frames, so a window that doesn't open fails the ASSERT instead of
    // hanging the test.
    for (int frame = 0; frame < 60 && !overview->IsOpen(); ++frame)
        rig.fixture.harness.Step(1);
    ASSERT_TRUE(overview->IsOpen()) << "the region key opens the overview";
    EXPECT_TRUE(overview->OnModeKey(terrain));
    EXPECT_EQ(Map().Profile(), &ShadingProfile::TerrainProfile());
    EXPECT_EQ(overview->currentTabState, "terrain");
    ASSERT_NE(overview->minimapTabs->selected.Get(), nullptr);
    EXPECT_EQ(overview->minimapTabs->selected->GetEntity().name, "terrainTab") << "its tab shows selected";
    // The index just past the last mode is the first one out of range and has to be refused.
    EXPECT_FALSE(overview->OnModeKey(overview->modes.size())) << "no such mode";
    ASSERT_TRUE(overview->OnToggleKey(toggle));
    // While fading out, the window may already count as closed, so the loop waits for both states
    // to end before the last checks.
    for (int frame = 0; frame < 60 && (overview->IsOpen() || overview->IsFading()); ++frame)
        rig.fixture.harness.Step(1);
    EXPECT_FALSE(overview->IsOpen()) << "and closes it again";
    EXPECT_FALSE(overview->OnModeKey(terrain));
}

TEST_P(WorldOverviewTest, AZonePickedOnTheMinimapIsSelectedAndShownInItsZoneOverview)
{
    overview->ReloadGui();
    ZoneController& bravo = Zone("Bravo");
    overview->OnZoneSelected(bravo);
    EXPECT_EQ(World().selected, &bravo);
}

TEST_P(WorldOverviewTest, AClickOnTheMinimapMovesTheMapCameraToTheZone)
{
    eng::Entity& rig_entity = eng::CreateEntity("Map camera");
    eng::Camera& view_camera = rig_entity.Add<eng::Camera>();
    view_camera.orthographic = true;
    GameCamera2d& camera = rig_entity.Add<GameCamera2d>();
    camera.cam = view_camera;
    camera.SetWorldSize({ 4000.0f, 4000.0f });
    rig.fixture.harness.Step(1);
    overview->ReloadGui();
    ZoneController& bravo = Zone("Bravo");
    // A waypoint made from the camera tells where it stands now, so the lambda measures anew at
    // each call how far that is from Bravo.
    const auto distance = [&] { return eng::Vector2::Distance(camera.MakeWaypoint(1.0f).position, bravo.position()); };
    const float before = distance();
    // The camera must not stand over Bravo beforehand, or the later check would pass without a
    // move.
    ASSERT_GT(before, 1.0f);
    ASSERT_TRUE(Map().onZoneSelected);
    Map().onZoneSelected(bravo);
    EXPECT_TRUE(camera.IsAnimating());
    rig.fixture.harness.Step(30);
    EXPECT_FALSE(camera.IsAnimating());
    EXPECT_LT(distance(), 1.0f) << "the camera stands over the zone picked";
    // On the desktop a click selects the zone as well as moving the camera; for the phone nothing
    // is asserted about the selection.
    if (Desktop()) {
        EXPECT_EQ(World().selected, &bravo);
    }
}

TEST_P(WorldOverviewTest, EachZoneHasAButtonOnTheMinimapAndThePointerMovesTheLitOutlineStraightFromZoneToZone)
{
    overview->ReloadGui();
    MinimapGraphic& map = Map();
    const InteractiveZones* buttons = map.Buttons();
    ASSERT_NE(buttons, nullptr);
    ASSERT_EQ(buttons->Buttons().size(), World().zones.size());
    for (size_t i = 0; i < World().zones.size(); ++i) {
        const MinimapZoneButton* button = buttons->Buttons()[i].Get();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetEntity().name, World().zones[i]->ident());
        EXPECT_EQ(button->index, World().zones[i]->index);
    }
    const std::array<eng::Vector3, 4> corners = map.Rect()->GetWorldCorners();
    const eng::Rect own = map.Rect()->GetRect();
    // Turns a zone's centre into a screen point. ScalePosition gives it in the minimap's local
    // space, and its offset from the rect's origin is added to the first world corner: with the
    // origin at -240 and a local x of -140, the point lies 100 to the right of that corner. This
    // holds while the canvas is drawn at a scale of one.
    const auto screenOf = [&](const ZoneController& zone) {
        const eng::Vector2 local = map.ScalePosition(zone.polygon.ComputeCentroid(), {});
        return eng::Vector2 { corners[0].x + (local.x - own.x), corners[0].y + (local.y - own.y) };
    };
    struct Step {
        const char* zone; ///< none: off the map
        const char* lit;
    };
    // Alpha is followed by Bravo with no step off the map between them, so the outline has to move
    // over in one call.
    const Step steps[] = { { "Alpha", "Alpha" }, { "Bravo", "Bravo" }, { nullptr, nullptr } };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.zone != nullptr ? step.zone : "off the map");
        map.HoverAt(step.zone != nullptr ? screenOf(Zone(step.zone)) : eng::Vector2 { -1e6f, -1e6f });
        EXPECT_EQ(buttons->Hovered(), step.lit != nullptr ? &Zone(step.lit) : nullptr);
    }
    // A reload while a zone is lit lights it again.
    map.HoverAt(screenOf(Zone("Charlie")));
    map.ReloadGui();
    EXPECT_EQ(buttons->Hovered(), &Zone("Charlie"));
}

TEST_P(WorldOverviewTest, TheHoverBoxTellsOnlyOfAZoneSeenOnceAndNeverInARightToLeftInterface)
{
    overview->ReloadGui();
    MinimapGraphic& map = Map();
    ZoneController& alpha = Zone("Alpha");
    const eng::Vector2 local = map.ScalePosition(alpha.polygon.ComputeCentroid(), {});
    const std::array<eng::Vector3, 4> corners = map.Rect()->GetWorldCorners();
    const eng::Rect own = map.Rect()->GetRect();
    const eng::Vector2 screen { corners[0].x + (local.x - own.x), corners[0].y + (local.y - own.y) };
    // Makes sure the computed point really hits Alpha; without that, the empty hover texts below
    // would prove nothing.
    ASSERT_EQ(map.ZoneAt(screen), &alpha);
    eng::Entity* box = map.hoverBox.Get();
    const auto shown = [&] { return box != nullptr && box->ActiveSelf(); };

    // ever_intel is the condition here, not full_intel: the fixture gave the zone full intel, and
    // the box still stays empty until the zone has been seen once.
    alpha.local().ever_intel = false;
    map.HoverAt(screen);
    EXPECT_EQ(map.HoverText(), "") << "a zone never seen tells nothing";
    EXPECT_FALSE(shown());

    alpha.local().ever_intel = true;
    map.HoverAt(screen);
    if (!Desktop()) {
        EXPECT_EQ(map.HoverText(), "") << "the phone's minimap has no hover box";
        return;
    }
    ASSERT_NE(box, nullptr);
    EXPECT_NE(map.HoverText().find(alpha.local().real_zone_name), std::string::npos) << map.HoverText();
    EXPECT_TRUE(shown());
    const eng::Label& label = *map.hoverLabel.Get();
    const eng::UiRect* boxRect = box->Get<eng::UiRect>();
    ASSERT_NE(boxRect, nullptr);
    EXPECT_FLOAT_EQ(
        boxRect->SizeDelta().x, static_cast<float>(InteractiveZones::CalculateTextWidth(label, map.HoverText())));

    using korvun::engine::Locale;
    // The player's language choice is kept by the game's services.
    test_support::ScopedFoundationServices services { std::make_unique<VeskoFoundationServices>() };
    // The language is a setting outside this fixture. It takes effect on the hover box with the
    // ReloadGui that follows, and English is set back before the services go out of scope.
    Locale::SwitchLanguage(Locale::DA());
    ASSERT_TRUE(Locale::CurrentLanguage().rightToLeft);
    map.ReloadGui();
    EXPECT_EQ(map.HoverText(), "") << "read right to left, the box stays hidden";
    EXPECT_FALSE(shown());
    Locale::SwitchLanguage(Locale::EN());
    map.ReloadGui();
    EXPECT_TRUE(shown()) << "a reload lights the zone under the pointer again";
}

TEST_P(WorldOverviewTest, TheHoverBoxIsAsWideAsItsWidestLineWithoutBoldTags)
{
    if (Map().hoverLabel.Get() == nullptr) {
        EXPECT_FALSE(Desktop()) << "the desktop minimap has its hover label";
        return;
    }
    const eng::Label& label = *Map().hoverLabel.Get();
    const auto width = [&](const std::string& text) { return InteractiveZones::CalculateTextWidth(label, text); };
    const int one = width("Alpine Fields");
    EXPECT_GT(one, 20);
    // An empty text gives 20, which is why the check above asks for more than that.
    EXPECT_EQ(width(""), 20);
    EXPECT_EQ(width("<b>Alpine Fields</b>"), one) << "tags take no room";
    // A break followed by a space is the separator the hover texts are built with, so the parts
    // around it are measured apart and the widest counts. With a bare break the text is measured
    // as one line and comes out wider.
    EXPECT_EQ(width("Alpine Fields\n Rural"), one) << "a line break and a space start a line";
    EXPECT_EQ(width("Rural\n Alpine Fields"), one) << "the widest line counts";
    EXPECT_GT(width("Alpine Fields\nRural"), one) << "a bare line break does not split";
}

// The TEST_P cases run twice, with false as the phone's layout and true as the desktop's, and the
// suffix in the test's name tells which.
INSTANTIATE_TEST_SUITE_P(Layouts, WorldOverviewTest, testing::Values(false, true),
    [](const testing::TestParamInfo<bool>& param) { return param.param ? "Desktop" : "Phone"; });

TEST(WorldOverviewTitle, TheSentenceFollowsTheStabilisationProgress)
{
    // Several cases sit on the edges of the steps: 0.0099 still counts as no progress, 0.01 is
    // already a tiny amount, 0.99 isn't done yet and 1 is. A value past 1 reads like a finished
    // region.
    const struct {
        float p;
        const char* ending;
    } cases[] = {
        { 0.0f, "has not made any progress" },
        { 0.0099f, "has not made any progress" },
        { 0.01f, "has made a tiny amount of progress." },
        { 0.05f, "is making some progress." },
        { 0.1f, "is making progress." },
        { 0.4f, "is making significant progress." },
        { 0.99f, "is making significant progress." },
        { 1.0f, "has stabilised the region" },
        { 1.3f, "has stabilised the region" },
    };
    for (const auto& c : cases) {
        const std::string title = WorldOverview::StabilityTitle(c.p);
        EXPECT_TRUE(title.ends_with(c.ending)) << c.p << ": " << title;
        EXPECT_TRUE(title.starts_with("Stability ")) << title;
    }
    EXPECT_TRUE(WorldOverview::StabilityTitle(0.4f).starts_with("Stability 40%:"));
}

/// The fixture world alone, for the profiles, the hover texts and the icons.
class RegionMapTest : public testing::Test {
protected:
    // Puts each zone into the same middle state: seen, held by nobody, half stable and with no
    // takeovers. A test then changes just the fields its rule reads, and zones it leaves alone act
    // as the plain case.
    RegionMapTest()
        : rig(kCatalogue)
        , data(std::filesystem::path(VESKO_SOURCE_DIR) / "data")
    {
        for (ZoneController* zone : World().zones) {
            ZoneSimulate& z = zone->local();
            z.full_intel = true;
            z.zone_rebel_control = false;
            z.zone_gov_control = false;
            z.stability = 0.5f;
            z.times_overrun_by_rebels = 0;
        }
    }
    WorldController& World() const { return *rig.fixture.world; }
    ZoneController& Zone(const std::string& ident) const { return rig.Zone(ident); }
    ZoneSimulate& Local(const std::string& ident) const { return Zone(ident).local(); }
    // Shades all zones and picks one by its position, because a profile may scale a zone against
    // the others, as the insurgent counts and takeovers do. The colours come back in the order of
    // the zones passed in.
    eng::Color Colour(const ShadingProfile& profile, const std::string& ident) const
    {
        const auto& zones = World().zones;
        const size_t at = static_cast<size_t>(std::ranges::find(zones, &Zone(ident)) - zones.begin());
        return profile.Shading(zones)[at];
    }

    ProjectsRig rig;
    test_support::ScopedPackagedData data;
};

TEST_F(RegionMapTest, TheStabilityProfileOrdersInsurgentsStabilityIntelAndBlends)
{
    const ShadingProfile& p = ShadingProfile::StabilitySupportProfile();
    // Alpha and Bravo meet two rules at once. Alpha is fully stable yet insurgent held and shows
    // as insurgent; Bravo is stable without intel and shows as stable. Charlie, half stable and
    // without intel, falls through to no intel.
    Local("Alpha").zone_rebel_control = true;
    Local("Alpha").stability = 1.0f;
    Local("Bravo").stability = 1.0f;
    Local("Bravo").full_intel = false;
    Local("Charlie").full_intel = false;
    Local("Delta").stability = 0.0f;
    Local("Echo").stability = 0.5f;
    EXPECT_TRUE(Same(Colour(p, "Alpha"), Minimap::negativeZone)) << "insurgent control comes first";
    EXPECT_TRUE(Same(Colour(p, "Bravo"), Minimap::positiveZone)) << "a stable zone shows without intel";
    EXPECT_TRUE(Same(Colour(p, "Charlie"), Minimap::noIntel));
    EXPECT_TRUE(Same(Colour(p, "Delta"), Minimap::neutralZone));
    const eng::Color echo = Colour(p, "Echo");
    // Half stability doesn't land halfway: at 0.5 the blend stands at 0.4 of the way from the
    // neutral to the positive colour. The green channel alone is compared.
    const float t = 0.4f;
    EXPECT_NEAR(echo.g, Minimap::neutralZone.g + (Minimap::positiveZone.g - Minimap::neutralZone.g) * t, 1e-4f);
}

TEST_F(RegionMapTest, TheTakeoverScaleGrowsFromTheFirstZoneOverThreeOn)
{
    const ShadingProfile& p = ShadingProfile::SecurityLevelProfile();
    const std::vector<ZoneController*>& zones = World().zones;
    ASSERT_GE(zones.size(), 3u);
    // The scale starts at 3 and zones are shaded in order. Zone 0 with 2 takeovers gives 2 / 3.
    // Zone 1 with 6 exceeds the scale, which becomes 6 with the stronger colour: 6 / 6 = 1. Zone 2
    // with 3 is then measured against 6 and gives 0.5. The same counts in another order would give
    // other colours.
    zones[0]->local().times_overrun_by_rebels = 2;
    zones[1]->local().times_overrun_by_rebels = 6;
    zones[2]->local().times_overrun_by_rebels = 3;
    const std::vector<eng::Color> colours = p.Shading(zones);
    const auto blend
        = [](eng::Color to, float t) { return Minimap::neutralZone.r + (to.r - Minimap::neutralZone.r) * t; };
    EXPECT_NEAR(colours[0].r, blend(Minimap::insurgentTakeover, 2.0f / 3.0f), 1e-4f) << "before: scale 3";
    EXPECT_NEAR(colours[1].r, blend(Minimap::insurgentTakeoverHigh, 1.0f), 1e-4f) << "from it: scale 6";
    EXPECT_NEAR(colours[2].r, blend(Minimap::insurgentTakeoverHigh, 0.5f), 1e-4f);
    for (size_t i = 3; i < zones.size(); ++i)
        EXPECT_TRUE(Same(colours[i], Minimap::neutralZone)) << "no takeovers";
}

TEST_F(RegionMapTest, TheRoadAndTerrainProfilesReadTagsAndTypes)
{
    ZoneController& alpha = Zone("Alpha");
    // With both tags set, the zone shows as a highway. A zone with an empty roads list shows as no
    // intel whatever these tags say, so the expectation depends on what the fixture has for Alpha.
    alpha.tags = { "tarmac", "road" };
    const bool roads = !alpha.roads.empty();
    EXPECT_TRUE(Same(Colour(ShadingProfile::RoadProfile(), "Alpha"), roads ? Minimap::highway : Minimap::noIntel));
    EXPECT_TRUE(Same(Colour(ShadingProfile::TerrainProfile(), "Bravo"), Minimap::urban));
    EXPECT_TRUE(Same(Colour(ShadingProfile::TerrainProfile(), "Charlie"), Minimap::remote));
    // Intel is checked before terrain and population: Charlie was remote just above and now shows
    // no intel in both profiles.
    Local("Charlie").full_intel = false;
    EXPECT_TRUE(Same(Colour(ShadingProfile::TerrainProfile(), "Charlie"), Minimap::noIntel));
    EXPECT_TRUE(Same(Colour(ShadingProfile::PopulationLevelProfile(), "Charlie"), Minimap::noIntel));
    EXPECT_TRUE(Same(Colour(ShadingProfile::PopulationLevelProfile(), "Alpha"), Minimap::neutralZone));
}

TEST_F(RegionMapTest, EveryProfileListsItsKeysInTheOrderItsRuleReadsThem)
{
    using Keys = std::vector<std::pair<std::string, eng::Color>>;
    // Text and colour of the legend keys in order. The order matters beyond looks, because the
    // legend's rows are filled from the keys by index.
    const struct {
        const ShadingProfile* profile;
        Keys keys;
    } cases[] = {
        { &ShadingProfile::PopulationLevelProfile(),
            { { "Intel", Minimap::neutralZone }, { "No Intel", Minimap::noIntel } } },
        { &ShadingProfile::RoadProfile(),
            { { "Highway", Minimap::highway }, { "Road", Minimap::road }, { "Trail", Minimap::trail },
                { "No Intel", Minimap::noIntel } } },
        { &ShadingProfile::StabilitySupportProfile(),
            { { "Stable", Minimap::positiveZone }, { "Unstable", Minimap::neutralZone },
                { "Insurgent", Minimap::negativeZone }, { "No Intel", Minimap::noIntel } } },
        { &ShadingProfile::populationSupport(),
            { { "Population", Minimap::populationLevel }, { "No Intel", Minimap::noIntel } } },
        { &ShadingProfile::TerrainProfile(),
            { { "Urban", Minimap::urban }, { "Rural", Minimap::rural }, { "Remote", Minimap::remote },
                { "No Intel", Minimap::noIntel } } },
        { &ShadingProfile::AccessibilityProfile(),
            { { "Accessibility", Minimap::highTravel }, { "No Intel", Minimap::noIntel } } },
        { &ShadingProfile::RebelProfile(),
            { { "Neutral", Minimap::neutralZone }, { "No Intel", korvun::engine::Colors::Grey } } },
        { &ShadingProfile::SecurityLevelProfile(),
            { { "Insurgent Takeovers", Minimap::insurgentTakeover }, { "No Intel", Minimap::noIntel } } },
        { &ShadingProfile::BlitProfile(), { { "Neutral", Minimap::neutralZone } } },
        { &ShadingProfile::RandomBordersProfile(),
            { { "Neutral", korvun::engine::Colors::Red }, { "Neutral", korvun::engine::Colors::Green },
                { "Neutral", korvun::engine::Colors::Hotpink } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile->name);
        // The sizes have to match first, or the loop below would index past the end of the
        // profile's keys.
        ASSERT_EQ(c.profile->keys.size(), c.keys.size());
        for (size_t i = 0; i < c.keys.size(); ++i) {
            EXPECT_EQ(c.profile->keys[i].text, c.keys[i].first);
            EXPECT_TRUE(Same(c.profile->keys[i].colour, c.keys[i].second)) << i;
        }
    }
}

TEST_F(RegionMapTest, InsurgentCountsShadeRedByShareAndTheBackgroundAndBorderProfilesIgnoreTheZones)
{
    // Counts are cleared first, so that the largest one is known: Alpha with 6 + 2 = 8, travelling
    // ones included. Bravo's 2 then gives an alpha of 2 / 8 = 0.25, and a count of zero is drawn
    // neutral instead of fully clear.
    for (ZoneController* zone : World().zones) {
        zone->local().rebel_rebel = 0;
        zone->local().rebel_rebel_traveling = 0;
    }
    Local("Alpha").rebel_rebel = 6;
    Local("Alpha").rebel_rebel_traveling = 2;
    Local("Bravo").rebel_rebel = 2;
    Local("Delta").full_intel = false;
    const ShadingProfile& rebels = ShadingProfile::RebelProfile();
    EXPECT_TRUE(Same(Colour(rebels, "Alpha"), { 1, 0, 0, 1 })) << "the largest count is opaque";
    EXPECT_TRUE(Same(Colour(rebels, "Bravo"), { 1, 0, 0, 0.25f }));
    EXPECT_TRUE(Same(Colour(rebels, "Charlie"), Minimap::neutralZone));
    EXPECT_TRUE(Same(Colour(rebels, "Delta"), korvun::engine::Colors::Grey));

    for (ZoneController* zone : World().zones)
        EXPECT_TRUE(Same(Colour(ShadingProfile::BlitProfile(), zone->ident()), Minimap::neutralZone));
    const std::vector<ShadingProfile::Key>& loud = ShadingProfile::RandomBordersProfile().keys;
    // The border colours vary between fills, so no single one can be expected. Four fills are
    // made, and each colour has to be one of the profile's keys.
    for (int fill = 0; fill < 4; ++fill)
        for (const eng::Color& colour : ShadingProfile::RandomBordersProfile().Shading(World().zones))
            EXPECT_TRUE(
                std::ranges::any_of(loud, [&](const ShadingProfile::Key& key) { return Same(key.colour, colour); }));
}

TEST_F(RegionMapTest, EdgesOfTheRoadPopulationAndTakeoverProfiles)
{
    // Any zone with roads will do; one without would show as no intel and not reach the rule for
    // unknown tags.
    const auto with_roads
        = std::ranges::find_if(World().zones, [](const ZoneController* zone) { return !zone->roads.empty(); });
    ASSERT_NE(with_roads, World().zones.end()) << "the fixture has a zone with roads";
    (*with_roads)->tags = { "asphalt" };
    EXPECT_TRUE(Same(Colour(ShadingProfile::RoadProfile(), (*with_roads)->ident()), { 0, 0, 0, 0 }))
        << "roads of no known kind stay transparent";
    // With no population anywhere the largest share is zero, and the profile has to give the
    // neutral colour instead of a share of nothing.
    for (ZoneController* zone : World().zones)
        zone->local().zone_pop_perc = 0.0f;
    for (ZoneController* zone : World().zones)
        EXPECT_TRUE(Same(Colour(ShadingProfile::populationSupport(), zone->ident()), Minimap::neutralZone));

    const std::vector<ZoneController*>& zones = World().zones;
    const auto blend
        = [](eng::Color to, float t) { return Minimap::neutralZone.g + (to.g - Minimap::neutralZone.g) * t; };
    // Equal counts of 2 on both sides of a 5 show that the scale depends on the order: zone 0 is
    // measured against the starting 3 and gives 2 / 3, zone 2 against the 5 found before it and
    // gives 2 / 5 of the stronger colour.
    zones[0]->local().times_overrun_by_rebels = 2;
    zones[1]->local().times_overrun_by_rebels = 5;
    zones[2]->local().times_overrun_by_rebels = 2;
    const std::vector<eng::Color> colours = ShadingProfile::SecurityLevelProfile().Shading(zones);
    EXPECT_NEAR(colours[0].g, blend(Minimap::insurgentTakeover, 2.0f / 3.0f), 1e-4f) << "before the zone of five";
    EXPECT_NEAR(colours[2].g, blend(Minimap::insurgentTakeoverHigh, 2.0f / 5.0f), 1e-4f) << "after it";
}

TEST_F(RegionMapTest, HoverLinesTellStatusRoadAndType)
{
    ZoneController& alpha = Zone("Alpha");
    ZoneSimulate& z = alpha.local();
    // From full intel on, the fields are left set as others are added, so each new answer shows
    // that its rule outranks the earlier ones: government control beats unstable, insurgents in
    // the zone beat government control, and insurgent control beats both.
    z.full_intel = false;
    EXPECT_EQ(WorldOverview::StatusLine(alpha), "No Intel");
    z.full_intel = true;
    EXPECT_EQ(WorldOverview::StatusLine(alpha), "Unstable");
    z.zone_gov_control = true;
    EXPECT_EQ(WorldOverview::StatusLine(alpha), "Stable");
    z.rebel_rebel = 2;
    EXPECT_EQ(WorldOverview::StatusLine(alpha), "Under Attack");
    z.zone_rebel_control = true;
    EXPECT_EQ(WorldOverview::StatusLine(alpha), "Insurgent Controlled");
    z.rebel_rebel = 0;

    alpha.tags = { "tarmac", "road" };
    EXPECT_EQ(WorldOverview::RoadLine(alpha), "Highways");
    alpha.tags = { "road" };
    EXPECT_EQ(WorldOverview::RoadLine(alpha), "Main Roads");
    alpha.tags = { "trail" };
    EXPECT_EQ(WorldOverview::RoadLine(alpha), "Minor Roads");
    EXPECT_EQ(WorldOverview::TypeLine(Zone("Bravo")), "Urban");
}

/// The desktop overview's hover box over a zone, in the insurgent mode.
TEST_F(RegionMapTest, TheInsurgentHoverHidesCountsWhileInsurgentsAreHiddenAndCapsSecurity)
{
    eng::Canvas& canvas = eng::CreateEntity("Canvas").Add<eng::Canvas>();
    canvas.GetEntity().Add<eng::UiRect>().SetSizeDelta({ 1280, 720 });
    eng::Entity& copy
        = eng::Copy(*eng::Resources::LoadTemplate(WorldOverview::kDesktopLayout), &canvas.GetEntity().GetTransform());
    WorldOverview* overview = copy.Get<WorldOverview>();
    ASSERT_NE(overview, nullptr);
    GameView& view = eng::CreateEntity("GameView").Add<GameView>();
    view.worldController = World();
    overview->gameView = view;
    overview->ReloadGui();
    // The selected mode decides which lines the hover callback returns, so it has to be set before
    // the callback is asked.
    ASSERT_TRUE(overview->SelectMode("securityLevel"));
    MinimapGraphic& map = *overview->minimap.Get();
    ASSERT_TRUE(map.onZoneHover);
    ZoneController& alpha = Zone("Alpha");
    ZoneSimulate& z = alpha.local();
    z.real_zone_name = "Alpha";
    z.times_overrun_by_rebels = 4;
    z.rebel_strength = 12.0f;
    // The level of 0.9 lies above its maximum of 0.5, and the hover line shows the lower of the
    // two as 50%.
    z.security_level = 0.9f;
    z.security_level_max = 0.5f;
    World().simulation->rebel_hidden = false;
    EXPECT_EQ(map.onZoneHover(alpha),
        "<b>Alpha</b>\n Unstable\n Insurgent Takeovers: 4\n Insurgent Strength: 12\n Security: 50%");
    // rebel_hidden masks the takeovers and the strength with question marks, while status and
    // security stay readable. The flag is read at the call, so no reload is needed between the two
    // checks.
    World().simulation->rebel_hidden = true;
    EXPECT_EQ(map.onZoneHover(alpha),
        "<b>Alpha</b>\n Unstable\n Insurgent Takeovers: ??\n Insurgent Strength: ??\n Security: 50%");
    ASSERT_TRUE(overview->SelectMode("stability"));
    // The stability mode shows the zone's stability of 0.5 as 50.00% and doesn't mask it, though
    // the insurgents are still hidden here.
    const std::string stability = map.onZoneHover(alpha);
    EXPECT_TRUE(stability.starts_with("<b>Alpha</b>\n Unstable\n Stability: 50.00%\n Local Support level: "))
        << stability;
}

TEST_F(RegionMapTest, PriorityIconsShowConcernsAtTheirModifiersAlphaOncePerReload)
{
    eng::Canvas& canvas = eng::CreateEntity("Canvas").Add<eng::Canvas>();
    canvas.GetEntity().Add<eng::UiRect>().SetSizeDelta({ 540, 960 });
    eng::Entity& copy
        = eng::Copy(*eng::Resources::LoadTemplate(WorldOverview::kLayout), &canvas.GetEntity().GetTransform());
    WorldOverview* overview = copy.Get<WorldOverview>();
    ASSERT_NE(overview, nullptr);
    GameView& view = eng::CreateEntity("GameView").Add<GameView>();
    view.worldController = World();
    overview->gameView = view;
    projects::LocalActions& alpha = rig.Local("Alpha");
    // The active priority points at a member of the same object, so it lives as long as Alpha's
    // actions do. The modifier of 0.3 comes out below as an icon drawn at half alpha.
    alpha.active_priority = &alpha.priority_water;
    Local("Alpha").priority_modifer = 0.3f;
    overview->ReloadGui();
    Icons& icons = *overview->iconsFeature.Get();
    ASSERT_TRUE(icons.Displayed());
    ASSERT_EQ(icons.minimapIcons.size(), 1u) << "only Alpha shows a concern";
    korvun::engine::StateSprite* icon = icons.minimapIcons.front().Get();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetState(), "civilian_water_off");
    EXPECT_FLOAT_EQ(icon->alpha(), 0.5f);
    // Icons are placed from the middle of the minimap, so the zone's centre goes through
    // FromMiddle and not through ScalePosition.
    const eng::Vector2 expected = overview->minimap->FromMiddle(Zone("Alpha").polygon.ComputeCentroid());
    const eng::UiRect* place = icon->GetEntity().Get<eng::UiRect>();
    ASSERT_NE(place, nullptr);
    EXPECT_NEAR(place->AnchoredPosition().x, expected.x, 1e-3f);

    icons.ReloadFeature();
    EXPECT_EQ(icons.minimapIcons.size(), 1u) << "a reload replaces the icons";
    // Bravo gets a concern while the icons are hidden. A rebuild would make two icons, so the
    // count of one and the same pointer show that the reload left them alone.
    icons.Display(false);
    Local("Bravo").priority_modifer = 0.3f;
    rig.Local("Bravo").active_priority = &rig.Local("Bravo").priority_health;
    const korvun::engine::StateSprite* kept = icons.minimapIcons.front().Get();
    icons.ReloadFeature();
    ASSERT_EQ(icons.minimapIcons.size(), 1u) << "hidden icons are not rebuilt";
    EXPECT_EQ(icons.minimapIcons.front().Get(), kept);
}

TEST_F(RegionMapTest, AnIconStateTheTemplateLacksIsWarnedAndTheIconStillPlaced)
{
    eng::Canvas& canvas = eng::CreateEntity("Canvas").Add<eng::Canvas>();
    eng::Entity& copy
        = eng::Copy(*eng::Resources::LoadTemplate(WorldOverview::kLayout), &canvas.GetEntity().GetTransform());
    WorldOverview* overview = copy.Get<WorldOverview>();
    ASSERT_NE(overview, nullptr);
    overview->ReloadGui();
    Icons& icons = *overview->iconsFeature.Get();
    test_support::LogCapture log;
    // The icon is made directly, with a state name the template doesn't have. The failed switch is
    // logged and the icon is still returned active, so one bad name doesn't leave a gap on the
    // map.
    korvun::engine::StateSprite* icon = Icons::createIcon(*icons.iconTemplate.Get(), icons.iconsRoot->GetTransform(),
        *overview->minimap.Get(), Zone("Alpha").position(), "no_such_state");
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->GetEntity().ActiveSelf());
    EXPECT_TRUE(log.Contains("Warning", "State no_such_state was not found on template StateSprite"));
}

/// FloodPlains' zones on a bare minimap whose features are made the way a scene lists them, in drawing order.
class RegionMinimapLayers : public testing::Test {
protected:
    // The data folder is declared before the world and so is in place while the level loads. The
    // minimap starts without layers; tests add the ones they need and then call Generate.
    RegionMinimapLayers()
        : data(std::filesystem::path(VESKO_SOURCE_DIR) / "data")
        , fixture(FixtureLaunch(), 10, "levels/FloodPlains2d", std::filesystem::path(VESKO_SOURCE_DIR) / "data")
    {
        canvas = &eng::CreateEntity("Canvas").Add<eng::Canvas>();
        canvas->GetEntity().Add<eng::UiRect>().SetSizeDelta({ 540, 960 });
        eng::Entity& holder = eng::CreateEntity("Minimap", &canvas->GetEntity().GetTransform());
        area = &holder.Add<eng::UiRect>();
        area->SetSizeDelta({ 480, 370 });
        map = &holder.Add<MinimapGraphic>();
    }
    // Throws where the layer is missing, so callers get a plain reference and a wrong setup ends
    // the test with a message.
    template <class T> MinimapLayer& LayerOf() const
    {
        MinimapLayer* layer = map->GetLayerOfType<T>();
        if (layer == nullptr) throw std::logic_error("the minimap lacks that layer");
        return *layer;
    }
    template <class T> T& Add(const std::string& name)
    {
        return eng::CreateEntity(name, &map->GetEntity().GetTransform()).Add<T>();
    }
    // The sequence of these calls is also the stacking: backdrop first, zones over their
    // background, water and roads above them, zone borders and the region's edge on top.
    void AddEveryLayer()
    {
        Add<korvun::ui::Hinterlands>("Hinterlands");
        Add<korvun::ui::ZonesBackground>("ZonesBackground");
        Add<korvun::ui::Zones>("Zones");
        Add<korvun::ui::Water>("Water");
        Add<korvun::ui::ExtraWaterBorders>("ExtraWaterBorders");
        Add<korvun::ui::Roads>("Roads");
        Add<korvun::ui::Borders>("Borders");
        Add<korvun::ui::ExtraBorders>("ExtraBorders");
    }
    void Generate()
    {
        // The frame before GenerateMesh lets the layers just added start up before the minimap
        // fills them.
        fixture.harness.Step(1);
        map->GenerateMesh(fixture.world->zones);
    }
    /// Every vertex of the layer's mesh as drawn.
    static std::vector<eng::Vector3> Drawn(MinimapLayer& layer) { return layer.GetMesh()->Vertices(); }
    // Allows 0.01 beyond each side, since corners on the edge may land just outside through
    // rounding. An empty list passes too, so a caller has to check apart that something is drawn.
    bool Inside(const std::vector<eng::Vector3>& vertices) const
    {
        const eng::Rect box = area->GetRect();
        return std::ranges::all_of(vertices, [&](const eng::Vector3& v) {
            return v.x >= box.xMin() - 0.01f && v.x <= box.xMax() + 0.01f && v.y >= box.yMin() - 0.01f
                && v.y <= box.yMax() + 0.01f;
        });
    }

    test_support::ScopedPackagedData data;
    FixtureWorld fixture;
    eng::Canvas* canvas = nullptr;
    eng::UiRect* area = nullptr;
    MinimapGraphic* map = nullptr;
};

TEST_F(RegionMinimapLayers, TheRegionsWaterIsDrawnOnceWithItsRoadsItsOuterBorderAndABackdropRoundIt)
{
    WorldMeta& meta = *fixture.world->meta;
    ASSERT_EQ(meta.water.size(), 1u) << "FloodPlains has its river";
    // The river listed again, and a flood plain and a hinterland lake: none of them adds to the water drawn.
    meta.water.push_back(meta.water.front());
    // First a flood plain, then a hinterland lake, both copied from the river, with one flag set
    // and the other cleared so that either flag alone has to keep the water out.
    for (const bool plain : { true, false }) {
        WaterOutline& extra = meta.water.emplace_back(meta.water.front());
        extra.ident = plain ? "Plain" : "Hinterland lake";
        extra.floodland = plain;
        extra.hinterland = !plain;
    }
    AddEveryLayer();
    test_support::LogCapture log;
    Generate();

    // Water is drawn once per name: the second entry of the river is skipped and logged, and one
    // bundle is left.
    EXPECT_EQ(map->GetFeatureOfType<korvun::ui::Water>()->renderedWater, std::vector<std::string> { "SaffronRiver" });
    EXPECT_TRUE(log.Contains("Brisel", "skipping water: SaffronRiver"));
    EXPECT_EQ(LayerOf<korvun::ui::Water>().Count(), 1u);
    for (MinimapLayer* layer :
        { &LayerOf<korvun::ui::Water>(), &LayerOf<korvun::ui::Roads>(), &LayerOf<korvun::ui::ExtraBorders>(),
            &LayerOf<korvun::ui::ExtraWaterBorders>(), &LayerOf<korvun::ui::Borders>() }) {
        SCOPED_TRACE(layer->GetEntity().name);
        EXPECT_FALSE(layer->GetMesh()->Triangles().empty());
        EXPECT_TRUE(Inside(Drawn(*layer))) << "drawn over the map inside the minimap";
    }
    // The merged borders are one bundle each: the region's edge, and the river's shore alone.
    EXPECT_EQ(LayerOf<korvun::ui::ExtraBorders>().Count(), 1u);
    EXPECT_EQ(LayerOf<korvun::ui::ExtraWaterBorders>().Count(), 1u);
    EXPECT_EQ(LayerOf<korvun::ui::Borders>().Count(), fixture.world->zones.size());
    // The extent of the drawn zones is measured by hand here, to hold the backdrop and the
    // minimap's own limits against it.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const eng::Vector3& v : Drawn(LayerOf<korvun::ui::Zones>())) {
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }
    MinimapLayer& backdrop = LayerOf<korvun::ui::Hinterlands>();
    const std::vector<eng::Vector3> quad = Drawn(backdrop);
    ASSERT_EQ(quad.size(), 4u);
    // The quad grows by the padding on each side. Corner 0 has the smallest x and y and corner 1
    // the largest, and the two triangles share the diagonal between them. With zones from 10 to 50
    // and a padding of 5, x would run from 5 to 55.
    const float grown = map->GetFeatureOfType<korvun::ui::Hinterlands>()->padding;
    EXPECT_NEAR(quad[0].x, x0 - grown, 1e-3f);
    EXPECT_NEAR(quad[0].y, y0 - grown, 1e-3f);
    EXPECT_NEAR(quad[1].x, x1 + grown, 1e-3f);
    EXPECT_NEAR(quad[1].y, y1 + grown, 1e-3f);
    EXPECT_EQ(backdrop.GetMesh()->Triangles(), (std::vector<int32_t> { 0, 1, 2, 0, 3, 1 }));
    EXPECT_NEAR(map->minX, x0 - grown, 1e-3f) << "the minimap keeps the grown extent";
    EXPECT_NEAR(map->maxY, y1 + grown, 1e-3f);
}

TEST_F(RegionMinimapLayers, TheZonesTakeTheProfileAndTheirBackgroundStaysPlainThoughTheyShareTheirVertices)
{
    AddEveryLayer();
    for (ZoneController* zone : fixture.world->zones)
        zone->local().full_intel = false;
    Generate();
    MinimapLayer& zones = LayerOf<korvun::ui::Zones>();
    MinimapLayer& background = LayerOf<korvun::ui::ZonesBackground>();
    ASSERT_EQ(zones.Count(), fixture.world->zones.size());
    // With one vertex list for both, one layer's colours can overwrite the other's. Each mesh
    // therefore has to take its colours in while its own layer fills it, which the checks after
    // the frame confirm.
    EXPECT_EQ(zones.renderData.front().verts, background.renderData.front().verts) << "shared, not copied";
    EXPECT_EQ(background.shadingProfile, &ShadingProfile::BlitProfile());
    map->SetShadingProfile(ShadingProfile::TerrainProfile());
    // A frame: every layer feature's per-frame update, then the layers fill in drawing order.
    fixture.harness.Step(1);
    const auto colours = [](MinimapLayer& layer) {
        layer.GetMesh();
        std::vector<eng::Color32> seen;
        for (const eng::Color& c : layer.GetMesh()->Colors())
            seen.push_back(eng::Color32::From(c));
        return seen;
    };
    const std::vector<eng::Color32> plain = colours(background);
    const std::vector<eng::Color32> shaded = colours(zones);
    ASSERT_FALSE(plain.empty());
    EXPECT_TRUE(
        std::ranges::all_of(plain, [](eng::Color32 c) { return c == eng::Color32::From(Minimap::neutralZone); }));
    EXPECT_TRUE(std::ranges::all_of(shaded, [](eng::Color32 c) { return c == eng::Color32::From(Minimap::noIntel); }))
        << "no intel anywhere";
}

TEST_F(RegionMinimapLayers, ASecondGenerationWithOtherZonesLeavesTheMinimapAsItWas)
{
    AddEveryLayer();
    Generate();
    const std::vector<eng::Vector3> before = Drawn(LayerOf<korvun::ui::Zones>());
    // A list with the first zone alone: had the second call rebuilt the layers, the zone count
    // would be one.
    std::vector<ZoneController*> fewer(fixture.world->zones.begin(), fixture.world->zones.begin() + 1);
    map->GenerateMesh(fewer);
    EXPECT_EQ(LayerOf<korvun::ui::Zones>().Count(), fixture.world->zones.size());
    EXPECT_EQ(Drawn(LayerOf<korvun::ui::Zones>()), before);
}

TEST_F(RegionMinimapLayers, NoZonesLeaveEveryLayerEmptyAndTheMergedBorderOneEmptyBundle)
{
    AddEveryLayer();
    fixture.harness.Step(1);
    map->GenerateMesh({});
    // No vertex came in to narrow the extent, so it's left at its infinite starting value.
    EXPECT_TRUE(std::isinf(map->minX)) << "the extent stays unset";
    MinimapLayer& merged = LayerOf<korvun::ui::ExtraBorders>();
    ASSERT_EQ(merged.Count(), 1u);
    // Merging makes one bundle even from nothing. Its vertex list has to exist and be empty,
    // because a null list is what a layer logs a message about.
    ASSERT_NE(merged.renderData.front().verts, nullptr);
    EXPECT_TRUE(merged.renderData.front().verts->empty());
    EXPECT_TRUE(merged.GetMesh()->Vertices().empty());
    EXPECT_EQ(LayerOf<korvun::ui::Zones>().Count(), 0u);
}

TEST_F(RegionMinimapLayers, ALayerWithMoreRoomThanBundlesSaysSoOnceAndDrawsTheRest)
{
    MinimapLayer& layer = Add<MinimapLayer>("Layer");
    // Room for three bundles but one added, so two places stay unfilled. They're skipped, the
    // triangle's three indices are drawn, and after further draws the message has still been
    // logged just once.
    layer.Init(3);
    korvun::engine::MutableMesh triangle;
    triangle.vertices = { { 0, 0, 0 }, { 10, 0, 0 }, { 0, 10, 0 } };
    triangle.triangles = { 0, 1, 2 };
    layer.Add(MinimapBundle::FromMesh(triangle, nullptr, korvun::engine::Colors::Yellow));
    test_support::LogCapture log;
    EXPECT_EQ(layer.GetMesh()->Triangles().size(), 3u);
    layer.Draw();
    layer.GetMesh();
    EXPECT_EQ(log.CountContaining("Once", "MinimapBundle is null, or has null vertices."), 1);
}

TEST_F(RegionMinimapLayers, TheLegendShowsAsManyRowsAsTheProfileHasKeys)
{
    AddEveryLayer();
    // Three rows, one fewer than the road profile has keys: its fourth key, "No Intel", finds no
    // row and is left out.
    for (int i = 0; i < 3; ++i) {
        eng::Entity& row = eng::CreateEntity("Key" + std::to_string(i), &canvas->GetEntity().GetTransform());
        MinimapKeyBundle& bundle = row.Add<MinimapKeyBundle>();
        bundle.image = row.Add<eng::Image>();
        bundle.text = eng::CreateEntity("Text", &row.GetTransform()).Add<eng::Label>();
        map->key.emplace_back(bundle);
    }
    Generate();
    struct Case {
        const ShadingProfile* profile;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        { &ShadingProfile::RoadProfile(), { "Highway", "Road", "Trail" } },
        { &ShadingProfile::populationSupport(), { "Population", "No Intel" } },
        { &ShadingProfile::BlitProfile(), { "Neutral" } },
    };
    for (const Case& c : cases) {
        map->SetShadingProfile(*c.profile);
        std::vector<std::string> shown;
        // Row i shows key i, so inactive rows are passed over without shifting the index used for
        // the colour.
        for (size_t i = 0; i < map->key.size(); ++i) {
            MinimapKeyBundle& row = *map->key[i].Get();
            if (!row.GetEntity().ActiveSelf()) continue;
            shown.push_back(row.text->Text());
            EXPECT_TRUE(Same(row.image->color, c.profile->keys[i].colour));
        }
        EXPECT_EQ(shown, c.shown);
    }
}

} // namespace
} // namespace korvun::game::test
