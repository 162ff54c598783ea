/*
 * Checks what one ProjectRow shows for running projects, past ones, a local concern and news
 * lines. Each test runs once on the phone layout and once on the desktop one; the bool parameter
 * picks both the template and the branch of expectations. The fixture builds a world with two
 * projects, loads the template and hangs a copy under a fresh canvas. A test then calls a
 * Configure method on that row and reads its parts back, often several times on the same row, so
 * leftovers of earlier content show up as well.
 */
#include "game/view/ProjectRow.h"

#include "tests/game/zoneprojects/ProjectsRig.h"
#include "tests/support/ScopedPackagedData.h"

#include "game/view/CustomColors.h"
#include "game/world/NewsSystem.h"
#include "game/world/Simulator.h"

#include "foundation/core/VeskoDate.h"
#include "foundation/data/Locale.h"
#include "foundation/view/ProgressIndicator.h"
#include "foundation/view/StateSprite.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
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
using projects::LocalZoneAction;
using projects::test::ProjectsRig;
using projects::test::Sheet;

// The header's column order has to match the rows. The tests lean on these numbers: the well costs
// 10 points and takes at least 4 turns, so with all 10 points gathered after one turn it stands at
// 1/4.
const std::string kCatalogue = Sheet(
    "\"ident\",\"short_name\",\"name\",\"parent_tech\",\"cost_to_build\",\"minimum_time_to_do\",\"priority_type\"",
    {
        R"("well","Well","Village Well","water_1","10","4","Water")",
        R"("school","School","Primary School","water_1","20","2","Education")",
    });

// A missing part counts as not shown, so false doesn't tell hidden from absent;
// TheLayoutHoldsEveryPartItsVariantFills checks that the parts exist.
bool Shown(const eng::Component* part)
{
    return part != nullptr && part->GetEntity().ActiveSelf();
}

/// A row copied from the game's own layout (phone or desktop) over the fixture world with two projects.
class ProjectRowTest : public testing::TestWithParam<bool> {
protected:
    // The member initializers finish before the body, so the world and the packaged data are set
    // up when the template is loaded.
    ProjectRowTest()
        : rig(kCatalogue)
        , data(std::filesystem::path(VESKO_SOURCE_DIR) / "data")
    {
        canvas = &eng::CreateEntity("Canvas").Add<eng::Canvas>();
        const char* layout = GetParam() ? ProjectRow::kDesktopLayout : ProjectRow::kLayout;
        eng::Entity& copy = eng::Copy(*eng::Resources::LoadTemplate(layout), &canvas->GetEntity().GetTransform());
        // Left unchecked here, because gtest's ASSERT macros return from the function and can't be
        // used in a constructor. Each test therefore begins with ASSERT_NE on row.
        row = copy.Get<ProjectRow>();
    }
    bool Desktop() const { return GetParam(); }
    WorldController& World() const { return *rig.fixture.world; }

    ProjectsRig rig;
    test_support::ScopedPackagedData data;
    eng::Canvas* canvas = nullptr;
    ProjectRow* row = nullptr;
};

TEST_P(ProjectRowTest, TheLayoutHoldsEveryPartItsVariantFills)
{
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->desktop, Desktop());
    EXPECT_NE(row->progress.Get(), nullptr);
    EXPECT_NE(row->status.Get(), nullptr);
    EXPECT_NE(row->initiativeName.Get(), nullptr);
    EXPECT_NE(row->rectangle.Get(), nullptr);
    // Both layouts need all four states, though for a running project the phone sets "building"
    // and the desktop "Ongoing".
    for (const char* state : { "building", "Ongoing", "complete", "destroyed" })
        EXPECT_TRUE(row->status->HasState(state)) << state;
    if (Desktop()) {
        EXPECT_NE(row->date.Get(), nullptr);
        EXPECT_NE(row->statusText.Get(), nullptr);
        EXPECT_NE(row->hex.Get(), nullptr);
        EXPECT_NE(row->barContent.Get(), nullptr);
    } else {
        EXPECT_NE(row->destroyedLine.Get(), nullptr);
        EXPECT_NE(row->background.Get(), nullptr);
        EXPECT_NE(row->backgroundCompleted.Get(), nullptr);
    }
}

TEST_P(ProjectRowTest, ARunningProjectShowsItsProgressFromItsStartTurnAndAForcedOneAnAsterisk)
{
    ASSERT_NE(row, nullptr);
    const int32_t now = Simulator::gameturn();
    const LocalZoneAction building(
        rig.Project("well"), now - 1, LocalZoneAction::State::ForcedActive, projects::Builder::Rural, {}, 10.0f);
    row->ConfigureWithAction(building, true);
    EXPECT_EQ(row->initiativeName->Text(), "Village Well*");
    EXPECT_EQ(row->gameturn, now - 1);
    // The first check ties the bar to the project's own progress, the second to a fixed number, so
    // a changed formula can't pass by moving both sides.
    EXPECT_FLOAT_EQ(row->progress->FillValue(), building.progress(now));
    EXPECT_FLOAT_EQ(row->progress->FillValue(), 0.25f) << "one of four turns, all points gathered";
    EXPECT_TRUE(Shown(row->progress.Get()));
    if (Desktop()) {
        EXPECT_EQ(row->status->GetState(), "Ongoing");
        EXPECT_EQ(row->statusText->Text(), korvun::engine::Locale::Percent(0.25f, 0, false));
        EXPECT_FALSE(Shown(row->date.Get()));
        EXPECT_EQ(row->barContent->color, ProjectRow::DefaultBarColor());
    } else {
        EXPECT_EQ(row->status->GetState(), "building");
        EXPECT_FALSE(Shown(row->destroyedLine.Get()));
        EXPECT_TRUE(Shown(row->background.Get()));
        EXPECT_FALSE(Shown(row->backgroundCompleted.Get()));
    }

    // The same row now takes a project begun this turn with no points: the asterisk and the
    // quarter-filled bar must both go.
    const LocalZoneAction chosen(
        rig.Project("school"), now, LocalZoneAction::State::Active, projects::Builder::Urban, {}, 0.0f);
    row->ConfigureWithAction(chosen, false);
    EXPECT_EQ(row->initiativeName->Text(), "Primary School");
    EXPECT_FLOAT_EQ(row->progress->FillValue(), 0.0f);
}

TEST_P(ProjectRowTest, ACompletedProjectIsFullAndADestroyedOneFadedAndMarked)
{
    ASSERT_NE(row, nullptr);
    struct Case {
        bool completed;
        const char* state;
        float alpha;
        float fill;
    };
    for (const Case& c : { Case { true, "complete", 1.0f, 1.0f }, Case { false, "destroyed", 0.6f, 0.0f } }) {
        SCOPED_TRACE(c.state);
        // The entry holds the turn, the project, whether it was completed and whether it was
        // forced; the last is false, so the name has no asterisk.
        row->ConfigureWithAction(HistoryEntry { 7, &rig.Project("school"), c.completed, false }, World());
        EXPECT_EQ(row->gameturn, 7);
        EXPECT_EQ(row->initiativeName->Text(), "Primary School");
        EXPECT_EQ(row->status->GetState(), c.state);
        EXPECT_FLOAT_EQ(row->progress->FillValue(), c.fill);
        EXPECT_FLOAT_EQ(row->initiativeName->color.a, c.alpha);
        if (Desktop()) {
            EXPECT_TRUE(Shown(row->date.Get()));
            EXPECT_EQ(row->date->Text(), korvun::engine::Locale::Date(World().simulator->GetDate(7)));
            EXPECT_EQ(row->statusText->Text(), c.completed ? "" : "Destroyed");
            if (!c.completed) {
                EXPECT_EQ(row->statusText->color, ProjectRow::DestroyedTextColor());
            }
        } else {
            // On the phone both outcomes lie on the completed background, and destroyedLine
            // appears for the destroyed one alone.
            EXPECT_EQ(Shown(row->destroyedLine.Get()), !c.completed);
            EXPECT_TRUE(Shown(row->backgroundCompleted.Get()));
            EXPECT_FALSE(Shown(row->background.Get()));
        }
    }
}

TEST_P(ProjectRowTest, AReusedRowThatShowedADestroyedProjectShowsARunningOneCleanly)
{
    ASSERT_NE(row, nullptr);
    // Read before the first Configure call, since those below change the name's colour. The phone
    // has to come back to this template colour, the desktop to white.
    const eng::Color templateName = row->initiativeName->color;
    // A destroyed entry fades the name to 0.6, and the concern after it hides the desktop's bar
    // and swaps colours. The running project configured last has to reset all of that itself.
    row->ConfigureWithAction(HistoryEntry { 3, &rig.Project("well"), false, true }, World());
    EXPECT_EQ(row->initiativeName->Text(), "Village Well*") << "a forced project of the history";
    row->ConfigureWithConcern("Local concern reducing support by 20%", "", World());
    const LocalZoneAction building(rig.Project("school"), Simulator::gameturn(), LocalZoneAction::State::Active,
        projects::Builder::Urban, {}, 5.0f);
    row->ConfigureWithAction(building, false);
    EXPECT_FLOAT_EQ(row->initiativeName->color.a, 1.0f);
    EXPECT_TRUE(Shown(row->progress.Get()));
    if (Desktop()) {
        EXPECT_EQ(row->initiativeName->color, eng::Color::White());
        EXPECT_EQ(row->barContent->color, ProjectRow::DefaultBarColor());
        EXPECT_TRUE(Shown(row->statusText.Get()));
    } else {
        EXPECT_EQ(row->initiativeName->color, templateName);
        EXPECT_FALSE(Shown(row->destroyedLine.Get()));
        EXPECT_TRUE(Shown(row->background.Get()));
        EXPECT_FLOAT_EQ(row->status->alpha(), 1.0f);
    }
}

TEST_P(ProjectRowTest, TheConcernIsAHighPriorityLineWithoutDateOrBarOnTheDesktop)
{
    ASSERT_NE(row, nullptr);
    row->ConfigureWithConcern("Local concern reducing support by 20%", "", World());
    EXPECT_EQ(row->initiativeName->Text(), "Local concern reducing support by 20%");
    // A concern belongs to no turn, so the row holds -1 where the other kinds keep their start or
    // event turn.
    EXPECT_EQ(row->gameturn, -1);
    if (Desktop()) {
        EXPECT_FALSE(Shown(row->date.Get()));
        EXPECT_FALSE(Shown(row->progress.Get()));
        EXPECT_EQ(row->barContent->color, ProjectRow::ConcernBarColor());
    } else {
        EXPECT_EQ(row->initiativeName->color, CustomColors::NewsTextHighPriority);
        EXPECT_EQ(row->backgroundCompleted->color, CustomColors::NewsBackgroundHighPriority);
        EXPECT_FLOAT_EQ(row->status->alpha(), 1.0f);
    }
}

TEST_P(ProjectRowTest, ANewsLineTakesItsTurnAndHidesTheStatusMark)
{
    ASSERT_NE(row, nullptr);
    // The arguments are text, priority and turn: gameturn and the desktop date follow from the 5,
    // and priority 1 gives the medium colours.
    row->ConfigureWithNewsItem(NewsEntry("Road cut near Bravo", 1, 5), World());
    EXPECT_EQ(row->gameturn, 5);
    EXPECT_EQ(row->initiativeName->Text(), "Road cut near Bravo");
    // News has no progress to tell, so the mark turns fully transparent and the bar is filled to
    // its end, where it can serve as the coloured ground on the desktop.
    EXPECT_FLOAT_EQ(row->status->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(row->progress->FillValue(), 1.0f);
    if (Desktop()) {
        EXPECT_FALSE(Shown(row->hex.Get()));
        EXPECT_EQ(row->date->Text(), korvun::engine::Locale::Date(World().simulator->GetDate(5)));
    } else {
        EXPECT_EQ(row->initiativeName->color, CustomColors::NewsTextMediumPriority);
    }
}

TEST_P(ProjectRowTest, ANewsRowIsColouredLikeTheNewsPageByItsPriorityAnUnknownOneAsLow)
{
    ASSERT_NE(row, nullptr);
    struct Case {
        int32_t priority;
        eng::Color text;
        eng::Color background;
    };
    // After the four known priorities comes 7, which matches none of them and must take the low
    // colours, not keep those of the row configured just before.
    const Case cases[] = {
        { NewsEntry::Low, CustomColors::NewsTextLowPriority, CustomColors::NewsBackgroundLowPriority },
        { NewsEntry::Medium, CustomColors::NewsTextMediumPriority, CustomColors::NewsBackroundMediumPriority },
        { NewsEntry::High, CustomColors::NewsTextHighPriority, CustomColors::NewsBackgroundHighPriority },
        { NewsEntry::Real, CustomColors::NewsTextRealPriority, CustomColors::NewsBackgroundRealPriority },
        { 7, CustomColors::NewsTextLowPriority, CustomColors::NewsBackgroundLowPriority },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.priority);
        row->ConfigureWithNewsItem(NewsEntry("Road cut near Bravo", c.priority, 5), World());
        if (Desktop()) {
            // White words over a bar of the priority's colour.
            EXPECT_EQ(row->initiativeName->color, eng::Color::White());
            const eng::Color fill = row->progress->progress.Get()->color;
            // Only red, green and blue are compared: the expected alpha is put in place of the
            // bar's own, so the bar may have another opacity.
            EXPECT_EQ((eng::Color { fill.r, fill.g, fill.b, c.background.a }), c.background);
        } else {
            EXPECT_EQ(row->initiativeName->color, c.text);
            EXPECT_EQ(row->backgroundCompleted->color, c.background);
        }
    }
}

// Without this the TEST_P bodies have no parameter to run with. gtest wants the suffixes unique
// and without spaces or punctuation; false gives "Phone", true "Desktop".
INSTANTIATE_TEST_SUITE_P(Layouts, ProjectRowTest, testing::Values(false, true),
    [](const testing::TestParamInfo<bool>& layout) { return layout.param ? "Desktop" : "Phone"; });

} // namespace
} // namespace korvun::game::test
