/*
 * Checks the bottom bar of the game screen against a fixture world, once for the phone's layout
 * and once for the desktop's. Selecting a zone in the world makes the bar switch its centre card:
 * the region card with no zone, another card for a zone without full intel and a third for one
 * with it. The consoles then take their texts, icons and indicators from the zone or the region,
 * while SimulateQ0 brings the money, the authority and the stability up to date each turn. Tests
 * change the simulation first, then select, reload or simulate, and read the widgets last.
 */
#include "game/view/BottomBar.h"
#include "game/view/GameHUD3d.h"
#include "game/view/GameView.h"
#include "game/view/NewsConsole.h"
#include "game/view/NoIntelConsole.h"
#include "game/view/RegionConsole.h"
#include "game/view/YesIntelConsole.h"
#include "game/view/ZoneOverview.h"

#include "game/world/WorldSaves.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"
#include "tests/game/world/FixtureWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedPackagedData.h"

#include "foundation/data/Locale.h"
#include "foundation/view/FillImage.h"
#include "foundation/view/FlyingText.h"
#include "foundation/view/ProgressIndicator.h"
#include "foundation/view/StateSprite.h"

#include "eng/core/Entity.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/Button.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

using korvun::engine::Locale;

/// The fixture world under a game screen of the game's own layouts, for each layout, its headquarters placed.
class BottomBarTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        {
            // The packaged data is in reach only within this block, so the template has to be
            // loaded and copied before it closes. The parameter is a path prefix: "PC/" loads
            // "PC/prefabs/hud/GameView", and the empty one loads the phone's.
            test_support::ScopedPackagedData game_data { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
            canvas = &eng::CreateEntity("Canvas").Add<eng::Canvas>();
            eng::Entity& copy
                = eng::Copy(*eng::Resources::LoadTemplate(std::string(GetParam()) + "prefabs/hud/GameView"),
                    &canvas->GetEntity().GetTransform());
            view = copy.Get<GameView>();
        }
        // A fatal failure in SetUp keeps the test body from running, so the tests can use view and
        // bar without checking them again.
        ASSERT_NE(view, nullptr);
        bar = view->bottomBar.Get();
        ASSERT_NE(bar, nullptr) << "the screen's layout lists the bottom bar among its parts";
        // The view joins the world before the headquarters is placed, so the screen is already
        // attached when that happens.
        ASSERT_TRUE(view->Join(*fixture.world));
        fixture.world->PlaceNexus(fixture.Zone("Echo"));
        Settle();
    }
    /// Long enough for a console switch: a fade out and in at ten alpha units a second.
    void Settle() { fixture.harness.Step(4); }
    void Select(const std::string& zone)
    {
        // An empty name deselects, as a null zone does in the world. The wait lets the fade finish
        // before a test reads the card or its alpha.
        fixture.world->SetZoneSelected(zone.empty() ? nullptr : &fixture.Zone(zone), FailReason::None, false);
        Settle();
    }
    static std::string TextOf(const eng::Handle<eng::Label>& label) { return label.Get()->Text(); }
    static std::string StateOf(const eng::Handle<korvun::engine::StateSprite>& sprite)
    {
        return sprite.Get()->GetState();
    }
    float ShownAlpha(const std::string& card) const
    {
        // The layout holds its cards through an interface, so the cast finds the console behind
        // it. The named card must be a CenterConsole, because the result is used at once. An
        // unknown name gives -1, which no expected alpha matches.
        for (const auto& [name, entry] : bar->layout.Cards())
            if (name == card) return dynamic_cast<CenterConsole*>(entry)->Group()->alpha;
        return -1.0f;
    }
    void SetAuthority(float value)
    {
        WorldSimulation& region = fixture.Region();
        // Authority is read through a method, so its starting part is shifted by what is missing:
        // at 10, a wish for 12.5 adds 2.5. This lands on the value as long as the starting part
        // counts one for one.
        region.starting_authority += value - region.authority();
    }

    FixtureWorld fixture;
    eng::Canvas* canvas = nullptr;
    GameView* view = nullptr;
    BottomBar* bar = nullptr;
};

TEST_P(BottomBarTest, TheRegionsBarsShowOnceTheDesktopsInItsTopStripThePhonesInTheBottomBar)
{
    // The layout prefix doubles as the switch for what is expected: the strip exists on the
    // desktop and is null on the phone.
    const bool desktop = std::string(GetParam()) == "PC/";
    view->ShowAuthorityBar(true);
    view->ShowStabilityBar(true);
    GameHUD3d* strip = view->gameHUD.Get();
    ASSERT_EQ(strip != nullptr, desktop) << "the desktop's strip at the top";
    // The bottom bar keeps its bars' record on both layouts (the two read each other's saves), and shows them on
    // the phone only.
    EXPECT_TRUE(bar->AuthorityBarShown());
    EXPECT_TRUE(bar->StabilityBarShown());
    for (const korvun::ui::ProgressIndicator* shown : { bar->authorityBar.Get(), bar->stabilityBar.Get() }) {
        ASSERT_NE(shown, nullptr);
        // ActiveInHierarchy also counts hidden parents, so a bar passes as hidden whether it or
        // something above it is switched off.
        EXPECT_EQ(shown->GetEntity().ActiveInHierarchy(), !desktop);
    }
    if (strip != nullptr) {
        EXPECT_TRUE(strip->authorityBar.Get()->GetEntity().ActiveInHierarchy());
        EXPECT_TRUE(strip->stabilityBar.Get()->GetEntity().ActiveInHierarchy());
    }
}

TEST_P(BottomBarTest, WithNoZoneSelectedTheCentreShowsTheNewsTickerWhileTheRegionConsoleIsFilledOutOfSight)
{
    fixture.Region().average_zone_stability_progress = 0.4f;
    // Every zone gets the same security level, so the region's average is 0.8 however the zones
    // are weighed. Red shows what is missing from it, 1 - 0.8 = 0.2, and the text shows green less
    // red, 0.4 - 0.2.
    for (ZoneController* zone : fixture.world->zones)
        zone->local().security_level = 0.8f;
    // The fields were written directly, so the bar has to be told to read them again.
    bar->ReloadGui();
    EXPECT_EQ(bar->CurrentCard(), "region");
    // The card named "region" holds the news console, so the name and the console have to be
    // checked separately.
    EXPECT_EQ(bar->layout.current, static_cast<korvun::engine::ICard<BottomBar>*>(bar->newsConsole.Get()));
    EXPECT_FLOAT_EQ(ShownAlpha("region"), 1.0f);
    RegionConsole& region = *bar->regionConsole.Get();
    EXPECT_FALSE(region.GetEntity().ActiveSelf()) << "the region console waits under the card name \"news\"";
    EXPECT_EQ(TextOf(region.textIndicator), Locale::Text("Region Stability: {0:P0}", 0.4f - 0.2f));
    EXPECT_NEAR(region.greenIndicator.Get()->fillValue, 0.4f, 1e-6f);
    EXPECT_NEAR(region.redIndicator.Get()->fillValue, 0.2f, 1e-6f);
    EXPECT_EQ(TextOf(region.leftText), Locale::Number(fixture.Region().gov_supporter, false));
    EXPECT_EQ(TextOf(region.rightText), Locale::Number(fixture.Region().hostile_supporter, false));
}

TEST_P(BottomBarTest, AZoneWithoutIntelShowsItsNameTerrainRoadAndHowMuchIntelIsGathered)
{
    // Both sides of the boundary: exactly 0 means no intel at all, while any gathered share
    // changes the text and swaps the eye icons.
    for (const float intel : { 0.0f, 0.4f }) {
        SCOPED_TRACE(intel);
        ZoneSimulate& alpha = fixture.Zone("Alpha").local();
        alpha.full_intel = false;
        alpha.intel = intel;
        // Alpha is still selected when the second value comes round. Deselecting first makes the
        // next selection a real change, so the console is filled again.
        Select("");
        Select("Alpha");
        EXPECT_EQ(bar->CurrentCard(), "nointel");
        EXPECT_FLOAT_EQ(ShownAlpha("nointel"), 1.0f) << "faded in";
        NoIntelConsole& console = *bar->noIntelConsole.Get();
        EXPECT_EQ(TextOf(console.zoneName), alpha.real_zone_name);
        EXPECT_EQ(StateOf(console.consoleBackground), "solid");
        EXPECT_EQ(TextOf(console.centerText), intel > 0 ? "- Gathering Intel -" : "- No Intel Available -");
        EXPECT_EQ(console.intelEye.Get()->GetEntity().ActiveSelf(), intel > 0);
        EXPECT_EQ(console.noIntelEye.Get()->GetEntity().ActiveSelf(), intel == 0);
        const std::string type = CoreTypeName(alpha);
        // The icon's state is the type name in lower case and the title is the same name in upper
        // case. The casts to unsigned char are needed because tolower and toupper are undefined
        // for negative char values.
        std::string lower = type, upper = type;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(StateOf(console.terrain), lower);
        EXPECT_EQ(TextOf(console.terrainTitle), upper);
        EXPECT_EQ(StateOf(console.road), RoadIconOf(alpha));
    }
}

TEST_P(BottomBarTest, AZoneWithFullIntelShowsItsStatusSupportersBarsTerrainAndRoad)
{
    ZoneSimulate& bravo = fixture.Zone("Bravo").local();
    // The zone is prepared before it is selected, because the selection picks the card by
    // full_intel and fills it.
    bravo.full_intel = true;
    bravo.stability = 0.3f;
    bravo.security_level = 0.75f;
    Select("Bravo");
    EXPECT_EQ(bar->CurrentCard(), "yesintel");
    YesIntelConsole& console = *bar->yesIntelConsole.Get();
    EXPECT_EQ(TextOf(console.textIndicator), bravo.real_zone_name + ": " + bravo.GetZoneStatus());
    // The counts are cut to whole numbers, not rounded, before they are formatted.
    EXPECT_EQ(TextOf(console.leftText), Locale::Number(static_cast<int32_t>(bravo.gov_supporter), false));
    EXPECT_EQ(TextOf(console.centerText), Locale::Number(static_cast<int32_t>(bravo.neutral_supporter), false));
    EXPECT_EQ(TextOf(console.rightText), Locale::Number(static_cast<int32_t>(bravo.hostile_supporter), false));
    // Green is the stability itself; red is the security that is missing, 1 - 0.75 = 0.25.
    EXPECT_NEAR(console.greenIndicator.Get()->fillValue, 0.3f, 1e-6f);
    EXPECT_NEAR(console.redIndicator.Get()->fillValue, 0.25f, 1e-6f);
    EXPECT_TRUE(console.greenIndicator.Get()->GetEntity().ActiveSelf());
    EXPECT_EQ(StateOf(console.zoneStatus), bravo.GetDetailedZoneStatus().icon);
    EXPECT_EQ(StateOf(console.consoleBackground), "hollow");
    EXPECT_EQ(StateOf(console.road), RoadIconOf(bravo));

    Select("");
    EXPECT_EQ(bar->CurrentCard(), "region") << "deselecting returns to the region";
}

TEST_P(BottomBarTest, AZonesRoadTagChoosesItsIconAndAZoneWithoutOneIsWarnedAboutAndShownAPath)
{
    struct Case {
        std::vector<std::string> tags;
        const char* icon;
        bool warned;
    };
    // In the first two cases the road tag listed earlier wins, trail over tarmac and tarmac over
    // road; "rural" is no road tag. The first and the last case both end in "Path", and the
    // warning alone tells a match from the fallback.
    const std::vector<Case> cases = {
        { { "rural", "trail", "tarmac" }, "Path", false },
        { { "tarmac", "road" }, "Highways", false },
        { { "road" }, "Road", false },
        { { "rural" }, "Path", true },
    };
    ZoneController& zone = fixture.Zone("Delta");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon);
        zone.tags = c.tags;
        // A new capture for each case keeps the warnings of earlier cases out of the count.
        test_support::LogCapture log;
        EXPECT_EQ(RoadIconOf(zone.local()), c.icon);
        EXPECT_EQ(log.At("Warning").size(), c.warned ? 1u : 0u);
    }
}

TEST_P(BottomBarTest, NoObjectOfInterestFallsBackToTheSelectedZoneThenToTheRegion)
{
    fixture.Zone("Alpha").local().full_intel = false;
    {
        test_support::LogCapture log;
        // No zone is selected yet, so the fallback goes all the way to the region, which is what
        // the message calls the world.
        bar->SetHudSelected(std::nullopt);
        EXPECT_EQ(log.At("Warning"),
            (std::vector<std::string> { "Object of interest to be shown in HUD was null. Using world instead." }));
        ASSERT_TRUE(bar->hudSelectable);
        EXPECT_EQ(bar->hudSelectable->region(), &fixture.Region());
    }
    Select("Alpha");
    // The capture starts after the selection, so that it holds nothing but what the second
    // fallback logs.
    test_support::LogCapture log;
    bar->SetHudSelected(std::nullopt);
    EXPECT_EQ(log.At("Warning"),
        (std::vector<std::string> { "Object of interest to be shown in HUD was null. Using selected zone instead." }));
    EXPECT_TRUE(bar->IsSelected(HudSelectable::Zone(fixture.Zone("Alpha").local())));
}

TEST_P(BottomBarTest, EachTurnTheMoneyTheBarsAndTheirChangeTextsFollowTheRegionRoundingHalvesToEven)
{
    struct Case {
        float authority;
        float shown; ///< the whole number the change text counts from
    };
    WorldSimulation& region = fixture.Region();
    region.dollar_currency = 42.7f;
    region.average_zone_stability_progress = 0.35f;
    // The two halves are needed together: rounding halves up would turn 12.5 into 13, and cutting
    // off would turn 13.5 into 13. Only rounding to even gives 12 and 14.
    for (const Case& c : { Case { 12.5f, 12.0f }, Case { 13.5f, 14.0f } }) {
        SCOPED_TRACE(c.authority);
        SetAuthority(c.authority);
        bar->SimulateQ0(region, *fixture.world);
        // The bar keeps the exact authority; the rounded number is for the change text alone.
        EXPECT_NEAR(bar->authorityBar.Get()->fillValue, c.authority, 1e-4f);
        EXPECT_FLOAT_EQ(bar->flyingtextAuthority.Get()->lastValue, c.shown);
    }
    // Money is cut, not rounded: 42.7 shows as 42.
    EXPECT_EQ(TextOf(bar->team_capacity), Locale::Money(42));
    EXPECT_FLOAT_EQ(bar->flyingtext.Get()->lastValue, 42.0f);
    // This bar runs in percent, 0.35 * 100 = 35, while the region console's indicators run from 0
    // to 1.
    EXPECT_NEAR(bar->stabilityBar.Get()->fillValue, 35.0f, 1e-4f);
}

TEST_P(BottomBarTest, TheFirstTurnShowsNoChangeFromNothing)
{
    WorldSimulation& region = fixture.Region();
    region.dollar_currency = 30.0f;
    SetAuthority(64.0f);
    // SetUp joined before these values were set. Joining again makes 30 and 64 the values that
    // later changes are counted from.
    ASSERT_TRUE(view->Join(*fixture.world));
    // Texts may already be there from the setup, so the counts are compared with these and not
    // with zero.
    const size_t money_shown = bar->flyingtext.Get()->texts.size();
    const size_t reputation_shown = bar->flyingtextAuthority.Get()->texts.size();
    bar->SimulateQ0(region, *fixture.world);
    EXPECT_EQ(bar->flyingtext.Get()->texts.size(), money_shown) << "the money did not change";
    EXPECT_EQ(bar->flyingtextAuthority.Get()->texts.size(), reputation_shown) << "the reputation did not change";
    // A drop from 30 to 27 is a real change and adds exactly one text.
    region.dollar_currency = 27.0f;
    bar->SimulateQ0(region, *fixture.world);
    EXPECT_EQ(bar->flyingtext.Get()->texts.size(), money_shown + 1);
}

TEST_P(BottomBarTest, ASavedGameRestoresWhichBarsAreShownAndTheirValues)
{
    // One bar is shown and the other hidden, with different values, so a load that mixed the two
    // up would be noticed.
    bar->ShowStabilityBar(true);
    bar->ShowAuthorityBar(false);
    bar->stabilityBar.Get()->SetValue(61.0f);
    bar->authorityBar.Get()->SetValue(23.0f);
    ASSERT_FALSE(SaveWorldToFile(*fixture.world, "bars.vesko.save").HasError());
    // Everything saved is now turned to its opposite or to another number, so that the checks can
    // pass only if the load brings it back.
    bar->ShowStabilityBar(false);
    bar->ShowAuthorityBar(true);
    bar->stabilityBar.Get()->SetValue(5.0f);
    bar->authorityBar.Get()->SetValue(80.0f);
    const auto loaded = LoadWorldFromFile(*fixture.world, "bars.vesko.save");
    ASSERT_FALSE(loaded.HasError()) << loaded.ErrorText();
    EXPECT_TRUE(bar->StabilityBarShown());
    EXPECT_FALSE(bar->AuthorityBarShown());
    EXPECT_FLOAT_EQ(bar->stabilityBar.Get()->fillValue, 61.0f);
    EXPECT_FLOAT_EQ(bar->authorityBar.Get()->fillValue, 23.0f);
}

TEST_P(BottomBarTest, TheZoneConsolesButtonOpensTheZoneOverviewOfTheSelectedZone)
{
    auto* overview = dynamic_cast<ZoneOverview*>(view->zoneOverview.Get());
    ASSERT_NE(overview, nullptr) << "the screen's layout lists the zone overview among its parts";
    EXPECT_EQ(overview->desktop, std::string(GetParam()) == "PC/");
    struct Case {
        const char* zone;
        bool intel;
        const char* console;
    };
    for (const Case& c : { Case { "Alpha", false, "nointel" }, Case { "Bravo", true, "yesintel" } }) {
        SCOPED_TRACE(c.zone);
        // The first pass leaves the overview open, so it is closed here; otherwise the second pass
        // could pass without its click.
        overview->Close();
        Settle();
        ASSERT_FALSE(overview->IsOpen());
        ZoneSimulate& zone = fixture.Zone(c.zone).local();
        zone.full_intel = c.intel;
        Select(c.zone);
        ASSERT_EQ(bar->CurrentCard(), c.console);
        // The two consoles have different types, so both are cast to their common base to let the
        // conditional pick one.
        CenterConsole* console = c.intel ? static_cast<CenterConsole*>(bar->yesIntelConsole.Get())
                                         : static_cast<CenterConsole*>(bar->noIntelConsole.Get());
        eng::Button* button = console->GetEntity().Get<eng::Button>();
        ASSERT_NE(button, nullptr) << "the console is a button";
        eng::PointerEvent click;
        // The click goes straight to the button's handler, so the test does not depend on where
        // the console lies on the screen.
        button->OnPointerClick(click);
        Settle();
        EXPECT_TRUE(overview->IsOpen());
        EXPECT_EQ(overview->currentZone, &fixture.Zone(c.zone)) << "the overview shows the zone the bar shows";
        EXPECT_NE(overview->title.Get()->Text().find(zone.real_zone_name), std::string::npos)
            << overview->title.Get()->Text();
        // The overview has two bodies, and exactly one of them is active, chosen by the same
        // full_intel that chose the console.
        EXPECT_EQ(overview->yesintel.Get()->ActiveSelf(), c.intel);
        EXPECT_EQ(overview->nointel.Get()->ActiveSelf(), !c.intel);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, BottomBarTest, testing::Values("", "PC/"), [](const testing::TestParamInfo<const char*>& screen) {
        // The parameters cannot serve as test names, since one is empty and the other holds a
        // slash, so each gets a word of its own.
        return std::string(screen.param).empty() ? "phone" : "desktop";
    });

} // namespace
} // namespace korvun::game::test
