/*
 * Checks the zone overview card against a small fixture world, once with the phone layout and once
 * with the desktop one. The fixture copies the game's layout under a new canvas, ties the card to
 * a game view and that view to the world, and selects Alpha. Most tests then change Alpha's
 * simulated state, call ReloadGui and read the labels, bars and rows back, so the edits have to
 * come before the reload. Zone stepping and the info popup are driven through their own calls
 * instead. The zone description needs no layout and is tested once, outside the parameterised
 * suite.
 */
#include "game/view/ZoneOverview.h"

#include "game/view/GameView.h"
#include "game/view/ProjectRow.h"
#include "game/windows/MenuPopup.h"

#include "tests/game/zoneprojects/ProjectsRig.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedPackagedData.h"

#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/data/Locale.h"
#include "foundation/view/PieChart.h"
#include "foundation/view/PieSlice.h"
#include "foundation/view/ProgressIndicator.h"
#include "foundation/view/StateSprite.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/Sprite.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <string>

namespace korvun::game::test {
namespace {

using projects::HistoryEntry;
using projects::LocalActions;
using projects::LocalZoneAction;
using projects::test::ProjectsRig;
using projects::test::Sheet;

// Every row must give its seven values in the order of the header. The tests look a project up by
// its ident, while the card's rows are expected to show the third column: "well" is listed as
// "Village Well", not as "Well".
const std::string kCatalogue = Sheet(
    "\"ident\",\"short_name\",\"name\",\"parent_tech\",\"cost_to_build\",\"minimum_time_to_do\",\"priority_type\"",
    {
        R"("well","Well","Village Well","water_1","10","4","Water")",
        R"("school","School","Primary School","water_1","20","2","Education")",
        R"("clinic","Clinic","Health Clinic","water_1","20","2","Health")",
    });

// A null part counts as not shown, so one helper serves parts that only one of the layouts may
// hold. It asks for the part's own flag and says nothing about whether a parent is hidden.
bool Shown(const eng::Entity* part)
{
    return part != nullptr && part->ActiveSelf();
}

/// The zone overview copied from the game's own layout (phone or desktop) over the fixture world, Alpha
/// selected with full intel and no insurgents.
class ZoneOverviewTest : public testing::TestWithParam<bool> {
protected:
    // By the time the body runs, the rig's world and the packaged data folder are both in place;
    // the template load below needs that folder and the view needs that world.
    ZoneOverviewTest()
        : rig(kCatalogue)
        , data(std::filesystem::path(VESKO_SOURCE_DIR) / "data")
    {
        view = &eng::CreateEntity("GameView").Add<GameView>();
        view->worldController = World();
        canvas = &eng::CreateEntity("Canvas").Add<eng::Canvas>();
        const char* layout = GetParam() ? ZoneOverview::kDesktopLayout : ZoneOverview::kLayout;
        eng::Entity& copy = eng::Copy(*eng::Resources::LoadTemplate(layout), &canvas->GetEntity().GetTransform());
        overview = copy.Get<ZoneOverview>();
        // A googletest ASSERT cannot be used in a constructor, so a layout without the component
        // just leaves the pointer null here. That is why each parameterised test opens by
        // asserting that the overview is there.
        if (overview != nullptr) overview->gameView = *view;
        Select("Alpha");
        Alpha().full_intel = true;
    }
    bool Desktop() const { return GetParam(); }
    WorldController& World() const { return *rig.fixture.world; }
    ZoneSimulate& Alpha() const { return rig.Zone("Alpha").local(); }
    LocalActions& AlphaProjects() const { return rig.Local("Alpha"); }
    // Writes the world's selection directly and leaves the card as it is; the card picks the zone
    // up at its next call.
    void Select(const std::string& zone) const { World().selected = &rig.Zone(zone); }
    std::string Title() const { return overview->title->Text(); }

    // Members are built in this order and destroyed in reverse, so the rig is there before the
    // data folder is set and outlives it. The three pointers below are only borrowed and are never
    // deleted here.
    ProjectsRig rig;
    test_support::ScopedPackagedData data;
    GameView* view = nullptr;
    eng::Canvas* canvas = nullptr;
    ZoneOverview* overview = nullptr;
};

// Looks at the layout as loaded, with no reload before it. The row template has to be inactive,
// since a visible one would stand on the card as a project that does not exist.
TEST_P(ZoneOverviewTest, TheLayoutHoldsBothCardsTheBarsAndAHiddenRowTemplate)
{
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(overview->desktop, Desktop());
    EXPECT_NE(overview->yesintel.Get(), nullptr);
    EXPECT_NE(overview->nointel.Get(), nullptr);
    EXPECT_NE(overview->greenIndicator.Get(), nullptr);
    EXPECT_NE(overview->redIndicator.Get(), nullptr);
    EXPECT_NE(overview->title.Get(), nullptr);
    ASSERT_NE(overview->projectRow.Get(), nullptr);
    EXPECT_EQ(overview->projectRow->desktop, Desktop());
    EXPECT_FALSE(overview->projectRow->GetEntity().ActiveSelf());
    // Asked while no row is listed, so the cell height has to be available without any project
    // data.
    EXPECT_GT(overview->GetCellViewSize(0), 0.0f);
}

TEST_P(ZoneOverviewTest, WithoutASelectedZoneItWarnsAndKeepsWhatItShowed)
{
    ASSERT_NE(overview, nullptr);
    // The first reload puts Alpha's text in the title, which gives the comparison at the end
    // something real to match: the second reload must leave that text alone rather than blank it.
    overview->ReloadGui();
    const std::string shown = Title();
    World().selected = nullptr;
    test_support::LogCapture log;
    overview->ReloadGui();
    EXPECT_TRUE(log.Contains("Warning", "opening ZoneOverview without selecting a zone"));
    EXPECT_EQ(Title(), shown);
}

// Goes from no intel to full intel on the same card, so it also proves that each reload hides the
// card the other state had shown. The info button follows the intel card.
TEST_P(ZoneOverviewTest, AZoneWithoutIntelShowsOnlyTheNoIntelCard)
{
    ASSERT_NE(overview, nullptr);
    Alpha().full_intel = false;
    overview->ReloadGui();
    EXPECT_EQ(Title(), "Zone Overview: " + Alpha().real_zone_name + " Has No Intel");
    EXPECT_TRUE(Shown(overview->nointel.Get()));
    EXPECT_FALSE(Shown(overview->yesintel.Get()));
    EXPECT_FALSE(Shown(overview->infoButton.Get()));
    // The card takes note of its zone even when there is no intel to show about it.
    EXPECT_EQ(overview->currentZone, &rig.Zone("Alpha"));
    // The card's picture is the closed eye the bottom bar shows for a zone without intel, not a bare plate.
    eng::Transform* eye = overview->nointel->GetTransform().Find("Eye");
    ASSERT_NE(eye, nullptr);
    const eng::Image* picture = eye->GetEntity().Get<eng::Image>();
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->sprite, nullptr) << "the no-intel card names its picture";
    EXPECT_EQ(picture->sprite->name, eng::Resources::LoadSprite("sprites/hud/NoIntelEye")->name);

    Alpha().full_intel = true;
    overview->ReloadGui();
    EXPECT_TRUE(Shown(overview->yesintel.Get()));
    EXPECT_FALSE(Shown(overview->nointel.Get()));
    EXPECT_TRUE(Shown(overview->infoButton.Get()));
    EXPECT_EQ(Title(), "Zone Overview: " + Alpha().real_zone_name + " is " + Alpha().GetZoneStatus());
}

TEST_P(ZoneOverviewTest, TheBarsShowStabilityAndInsecurityAndTheRedLabelTheLesserOfTheTwo)
{
    ASSERT_NE(overview, nullptr);
    // Three different values show which field feeds which part. The second line prints
    // security_level, 55%. The green bar is the stability, 0.4. The red bar is what
    // security_level_perc lacks, 1 - 0.7 = 0.3, yet its label carries 0.4, the lower of stability
    // and security, and not its own fill.
    Alpha().stability = 0.4f;
    Alpha().security_level_perc = 0.7f;
    Alpha().security_level = 0.55f;
    overview->ReloadGui();
    EXPECT_NE(overview->line2->Text().find("security: 55%"), std::string::npos) << overview->line2->Text();
    EXPECT_FALSE(overview->line3->GetEntity().ActiveSelf()) << "no combat, no third line";
    EXPECT_FLOAT_EQ(overview->greenIndicator->FillValue(), 0.4f);
    EXPECT_NEAR(overview->redIndicator->FillValue(), 0.3f, 1e-6f);
    ASSERT_NE(overview->redIndicator->valueLabel.Get(), nullptr);
    // The expected text is built with the indicator's own format, so the check holds whatever
    // wording the layout gives the label.
    EXPECT_EQ(
        overview->redIndicator->valueLabel->Text(), korvun::engine::Locale::Text(overview->redIndicator->format, 0.4f));
    EXPECT_EQ(overview->textIndicator->Text(), Alpha().GetZoneStatus());
}

TEST_P(ZoneOverviewTest, ThePieChartAndCountsShowTheZonesSupporters)
{
    ASSERT_NE(overview, nullptr);
    korvun::ui::PieChart* chart = overview->populationChart.Get();
    ASSERT_NE(chart, nullptr);
    // Checked before the first reload: the three slices belong to the layout, and the reload only
    // has to fill them.
    ASSERT_EQ(chart->Count(), 3) << "supportive, neutral and hostile";
    // The total is 150 + 200 + 50 = 400, so the slices fill 150/400 = 0.375, 200/400 = 0.5 and
    // 50/400 = 0.125.
    Alpha().gov_supporter.Set(150);
    Alpha().neutral_supporter.Set(200);
    Alpha().hostile_supporter.Set(50);
    overview->ReloadGui();
    EXPECT_EQ(overview->govText->Text(), "150");
    EXPECT_EQ(overview->neutralText->Text(), "200");
    EXPECT_EQ(overview->rebelText->Text(), "50");
    EXPECT_FLOAT_EQ(chart->totalValue, 400.0f);
    EXPECT_FLOAT_EQ(chart->GetSlice("supportive")->Fill(), 0.375f);
    EXPECT_FLOAT_EQ(chart->GetSlice("neutral")->Fill(), 0.5f);
    EXPECT_FLOAT_EQ(chart->GetSlice("hostile")->Fill(), 0.125f);
}

TEST_P(ZoneOverviewTest, TheThreatLinesFollowTheZonesDetailedStatus)
{
    ASSERT_NE(overview, nullptr);
    // The strength is printed as a whole number, 12.4 as "12". It is set once and stays the same
    // through all three reloads; only the hidden flag and the fight change what the lines say.
    Alpha().rebel_strength = 12.4f;
    Alpha().total_soldier_strength = 30.0f;
    Alpha().rebel_rebel = 2;
    World().simulation->rebel_hidden = false;
    overview->ReloadGui();
    EXPECT_EQ(overview->line1->Text(), "Insurgents: 12 strength");
    EXPECT_NE(overview->line2->Text().find("security: "), std::string::npos) << overview->line2->Text();
    EXPECT_FALSE(overview->line3->GetEntity().ActiveSelf());
    World().simulation->rebel_hidden = true;
    overview->ReloadGui();
    EXPECT_EQ(overview->line1->Text(), "Insurgents: ??");

    // A fight moves the lines down by one: the zone's status takes the first, the insurgents the
    // second and the soldiers the third, which is hidden otherwise. The insurgents' strength is
    // readable again although rebel_hidden is still true.
    Alpha().fight_active = true;
    overview->ReloadGui();
    EXPECT_EQ(overview->line1->Text(), Alpha().GetDetailedZoneStatus().text);
    EXPECT_EQ(overview->line2->Text(), "Insurgents: 12 strength");
    EXPECT_TRUE(overview->line3->GetEntity().ActiveSelf());
    EXPECT_NE(overview->line3->Text().find(": 30 strength"), std::string::npos) << overview->line3->Text();
}

TEST_P(ZoneOverviewTest, TheStabilisationNeedFollowsInsurgentsAndTheSupportersStillMissing)
{
    ASSERT_NE(overview, nullptr);
    struct Case {
        float security;
        int32_t insurgents;
        int32_t needed;
        const char* expected;
    };
    // Insurgents call for a push only while security is below full: with 3 of them, 0.5 gives the
    // first text but 1.0 goes on to the supporters. The last case has the same 0.5 and no
    // insurgents, and with nothing more needed the zone counts as stable. The trailing spaces are
    // part of the expected texts.
    const Case cases[] = {
        { 0.5f, 3, 10, "To stabilise the zone - you need to push the Insurgents out!" },
        { 1.0f, 3, 10, "To stabilise the zone - you need 42 Supporters " },
        { 0.5f, 0, 0, "The zone is Stable. You need to maintain at least 42 Supporters " },
    };
    // The texts print this target rounded up, 41.2 as 42. The needed count of 10 or 0 only chooses
    // between the sentences and is not printed.
    Alpha().net_population_target = 41.2f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        Alpha().security_level_perc = c.security;
        Alpha().rebel_rebel = c.insurgents;
        Alpha().net_population_needed = c.needed;
        overview->ReloadGui();
        EXPECT_EQ(overview->stabalizeNeeded->Text(), c.expected);
    }
}

TEST_P(ZoneOverviewTest, AZoneWithNoProjectsSaysSo)
{
    ASSERT_NE(overview, nullptr);
    overview->ReloadGui();
    EXPECT_EQ(overview->GetNumberOfCells(), 0);
    EXPECT_TRUE(overview->Rows().empty());
    // The desktop layout swaps two parts, one for news and one for none, while the phone layout
    // has a single text to show or hide.
    if (Desktop()) {
        EXPECT_TRUE(Shown(overview->noNews.Get()));
        EXPECT_FALSE(Shown(overview->yesNews.Get()));
    } else {
        EXPECT_TRUE(Shown(overview->nothingToShowText.Get()));
    }
}

TEST_P(ZoneOverviewTest, RunningProjectsComeFirstThenTheHistoryEachNewestFirst)
{
    ASSERT_NE(overview, nullptr);
    const int32_t now = Simulator::gameturn();
    LocalActions& alpha = AlphaProjects();
    // Both lists are filled oldest first, so showing them as stored would fail. The projects begun
    // at now - 2 and now - 1 must come out as clinic, well; the history of turns 3 and 5 as well,
    // school. The star in the expected name belongs to the ForcedActive state.
    alpha.active.emplace_back(rig.Project("well"), now - 2, LocalZoneAction::State::Active, projects::Builder::Rural,
        ZoneController::Hammer {}, 10.0f);
    alpha.active.emplace_back(rig.Project("clinic"), now - 1, LocalZoneAction::State::ForcedActive,
        projects::Builder::Rural, ZoneController::Hammer {}, 0.0f);
    alpha.history.push_back(HistoryEntry { 3, &rig.Project("school"), true, false });
    alpha.history.push_back(HistoryEntry { 5, &rig.Project("well"), false, false });
    overview->ReloadGui();

    ASSERT_EQ(overview->GetNumberOfCells(), 4);
    ASSERT_EQ(overview->Rows().size(), 4u);
    const std::vector<std::string> expected { "Health Clinic*", "Village Well", "Village Well", "Primary School" };
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(overview->Rows()[i]->initiativeName->Text(), expected[i]) << "row " << i;
        EXPECT_TRUE(overview->Rows()[i]->GetEntity().ActiveSelf());
    }
    // The bundles run parallel to the rows: index 0 is the newest running project and index 2 the
    // newest history entry, whose turn of 5 is kept as given.
    EXPECT_EQ(overview->bundles[0].gameturn(), now - 1);
    EXPECT_EQ(overview->bundles[2].gameturn(), 5);
    EXPECT_FLOAT_EQ(overview->Rows()[2]->initiativeName->color.a, ProjectRow::kHistoryDestroyedAlpha);
    EXPECT_FLOAT_EQ(overview->Rows()[3]->progress->FillValue(), 1.0f);
    EXPECT_NE(overview->Rows()[0]->GetEntity().GetTransform().Parent(), nullptr);
    if (Desktop()) {
        EXPECT_TRUE(Shown(overview->yesNews.Get()));
    } else {
        EXPECT_FALSE(Shown(overview->nothingToShowText.Get()));
    }

    // A zone with fewer rows hides the cells it no longer needs.
    alpha.active.clear();
    // Keeps the first entry stored, the school of turn 3, so one row is left out of four.
    alpha.history.resize(1);
    overview->ReloadGui();
    ASSERT_EQ(overview->Rows().size(), 1u);
    EXPECT_EQ(overview->Rows()[0]->initiativeName->Text(), "Primary School");
    int shownRows = 0;
    // Rows() lists only the cells in use, so a leftover cell would not appear in it. Counting the
    // active rows under the root finds such a cell, and would find a visible template there too.
    for (eng::Transform* child : overview->projectsroot->GetTransform().Children())
        if (ProjectRow* row = child->GetEntity().Get<ProjectRow>(); row != nullptr && row->GetEntity().ActiveSelf())
            ++shownRows;
    EXPECT_EQ(shownRows, 1);
}

TEST_P(ZoneOverviewTest, AConcernRowLeadsOnlyAboveOnePercentAndWithoutInsurgents)
{
    ASSERT_NE(overview, nullptr);
    LocalActions& alpha = AlphaProjects();
    alpha.active_priority = &alpha.priority_water;
    struct Case {
        float modifier;
        int32_t insurgents;
        bool listed;
    };
    // The limit is strict: 0.2 is listed and 0.01 itself is not. Four insurgents keep the concern
    // off the list even at 0.2. Alpha has no projects here, so the concern is the only row there
    // can be.
    for (const Case& c : { Case { 0.2f, 0, true }, Case { 0.01f, 0, false }, Case { 0.2f, 4, false } }) {
        SCOPED_TRACE(testing::Message() << c.modifier << " " << c.insurgents);
        Alpha().priority_modifer = c.modifier;
        Alpha().rebel_rebel = c.insurgents;
        overview->ReloadGui();
        EXPECT_EQ(ZoneOverview::ConcernNewsCondition(rig.Zone("Alpha")), c.listed);
        ASSERT_EQ(overview->GetNumberOfCells(), c.listed ? 1 : 0);
        if (c.listed) {
            EXPECT_EQ(overview->Rows()[0]->initiativeName->Text(), "Local concern reducing support by 20%");
            EXPECT_EQ(overview->bundles[0].priority, &alpha.priority_water);
        }
    }
}

TEST_P(ZoneOverviewTest, NextAndPreviousWalkTheZonesByNameAndWrap)
{
    ASSERT_NE(overview, nullptr);
    // A copy is sorted, so the world's own zone order stays as it was.
    std::vector<ZoneController*> sorted = World().zones;
    std::sort(sorted.begin(), sorted.end(),
        [](ZoneController* a, ZoneController* b) { return a->local().real_zone_name < b->local().real_zone_name; });
    // Starting from the last name, +1 has to wrap to the first, and -1 from there has to wrap
    // back. No reload is called: ChangeZone itself updates both the world's selection and the
    // card's zone.
    World().selected = sorted.back();
    overview->ChangeZone(+1);
    EXPECT_EQ(World().selected, sorted.front());
    EXPECT_EQ(overview->currentZone, sorted.front());
    overview->ChangeZone(-1);
    EXPECT_EQ(World().selected, sorted.back());
    // With nothing selected, the step counts from index 0, so +1 lands on index 1. The fixture
    // world therefore needs at least two zones.
    World().selected = nullptr;
    overview->ChangeZone(+1);
    EXPECT_EQ(World().selected, sorted[1]) << "an unknown selection starts from the first zone";
}

TEST_P(ZoneOverviewTest, TheConcernIsWordedByItsModifier)
{
    ASSERT_NE(overview, nullptr);
    LocalActions& alpha = AlphaProjects();
    alpha.active_priority = &alpha.priority_water;
    struct Case {
        float modifier;
        const char* phoneTitle;
        const char* desktopText;
    };
    // The two layouts treat a modifier of zero or less differently. The phone still picks a title
    // but its text falls back to "None Currently", while the desktop goes on naming the concern
    // and words the loss as less than 1%. Above zero the modifier is printed as a percentage, 0.15
    // as 15%.
    for (const Case& c :
        { Case { 0.0f, "Reported Concerns", "Concern over lack of Water\nLocal Support reduced by less than 1%" },
            Case { -0.1f, "Minor Concern", "Concern over lack of Water\nLocal Support reduced by less than 1%" },
            Case { 0.15f, "Concern", "Concern over lack of Water\nLocal Support reduced by 15%" },
            Case { 0.5f, "Major Concern", "Concern over lack of Water\nLocal Support reduced by 50%" } }) {
        SCOPED_TRACE(c.modifier);
        Alpha().priority_modifer = c.modifier;
        overview->ReloadGui();
        if (Desktop()) {
            EXPECT_EQ(overview->priorityText->Text(), c.desktopText);
            EXPECT_TRUE(Shown(overview->yesPriority.Get()));
        } else {
            EXPECT_EQ(overview->priorityTitle->Text(), c.phoneTitle);
            EXPECT_EQ(overview->priorityText->Text(), c.modifier > 0.0f ? "Lack of Water" : "None Currently");
        }
    }
}

TEST_P(ZoneOverviewTest, TheInfoButtonDescribesTheSelectedZoneInAPopup)
{
    ASSERT_NE(overview, nullptr);
    World().selected = nullptr;
    {
        test_support::LogCapture log;
        // No reload runs in this test, so the button has to read the world's selection itself.
        // Without one it must only warn, and the search below confirms that no popup was made
        // under the card.
        overview->GoInfoButton();
        EXPECT_TRUE(log.Contains("Warning", "Can't show zone info popup. No zone is selected."));
    }
    EXPECT_EQ(overview->GetEntity().GetInChildren<MenuPopup>(true), nullptr);
    Select("Alpha");
    overview->GoInfoButton();
    const MenuPopup* popup = overview->GetEntity().GetInChildren<MenuPopup>(true);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->title->Text(), Alpha().real_zone_name + " info");
    EXPECT_EQ(popup->description->Text(), ZoneOverview::DescribeZone(rig.Zone("Alpha")));
    EXPECT_EQ(popup->button1Text->Text(), "Close");
}

TEST(ZoneDescription, RoadAndTerrainTagsChooseTheWordsFirstMatchFirst)
{
    ProjectsRig rig(kCatalogue);
    ZoneController& alpha = rig.Zone("Alpha");
    const std::string name = alpha.local().real_zone_name;
    alpha.local().zone_pop_perc = 0.25f;
    // The order of the checks decides, not the order of the tags: "trail" comes second here and
    // still wins over "tarmac". With no terrain tag the text falls back to desert, and a share of
    // 0.25 reads as 25%.
    alpha.tags = { "tarmac", "trail" };
    const std::string minor = ZoneOverview::DescribeZone(alpha);
    // Searching backwards from position 0 can only match at the very start, so this checks how the
    // text begins.
    EXPECT_EQ(minor.rfind(name + " is rural and accessed by minor roads. ", 0), 0u) << minor;
    EXPECT_NE(minor.find("It's predominantly desert and 25% of the region's overall population lives here."),
        std::string::npos)
        << minor;
    // "forest" wins over "mountain" in the same way, and "tarmac" alone gives highways.
    alpha.tags = { "tarmac", "mountain", "forest" };
    const std::string forest = ZoneOverview::DescribeZone(alpha);
    EXPECT_NE(forest.find("accessed by highways."), std::string::npos) << forest;
    EXPECT_NE(forest.find("It's predominantly forest"), std::string::npos) << forest;
    EXPECT_EQ(forest.find("key local concern"), std::string::npos);
    // The sentence on the concern appears only once a priority is active, and it starts on a line
    // of its own.
    rig.Local("Alpha").active_priority = &rig.Local("Alpha").priority_health;
    EXPECT_NE(ZoneOverview::DescribeZone(alpha).find("\nThe key local concern here is: Health."), std::string::npos);
}

// False runs the phone layout and true the desktop one; the last argument puts that word into the
// test's name, so a failure tells which layout broke.
INSTANTIATE_TEST_SUITE_P(Layouts, ZoneOverviewTest, testing::Values(false, true),
    [](const testing::TestParamInfo<bool>& layout) { return layout.param ? "Desktop" : "Phone"; });

} // namespace
} // namespace korvun::game::test
