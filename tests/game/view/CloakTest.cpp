/*
 * Checks how a cloak darkens a screen with rectangular panels while one or two rectangular holes
 * stay clear. The fixture wires a cloak to seven dark panels and a blocker and steps the engine
 * once, then a test hands it elements, corners, a map zone or a point. The outcome is read back
 * from the panels' own rectangles, either compared exactly or sampled at single points for
 * darkness. Test coordinates have their origin at the screen's centre, with x from -500 to 500 and
 * y from -300 to 300.
 */
#include "game/view/Cloak.h"

#include "foundation/geometry/SvgPolygon.h"

#include "tests/eng/ui/UiFixture.h"
#include "tests/support/LogCapture.h"

#include "eng/render/Camera.h"
#include "eng/ui/Image.h"
#include "eng/ui/PanelGroup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using korvun::engine::Cloak;

// A panel's rectangle in cloak coordinates. The size is the full extent, so an edge lies half of
// it away from the centre.
struct Panel {
    eng::Vector2 centre;
    eng::Vector2 size;
};

/// A 1000 x 600 screen wholly covered by a cloak whose origin is the screen's centre.
class CloakTest : public eng::test::UiFixture {
protected:
    CloakTest()
    {
        SetScreen(1000, 600);
        eng::UiRect& rect = MakeRect("Cloak", { 0, 0 }, { 1, 1 }, { 0, 0 }, { 0, 0 });
        eng::Entity& entity = rect.GetEntity();
        // The entity stays inactive until the group and all eight images are assigned, so that
        // activation finds a fully wired cloak.
        entity.SetActive(false);
        cloak = &entity.Add<Cloak>();
        eng::UiRect& panels = MakeRect("Panels", { 0, 0 }, { 1, 1 }, { 0, 0 }, { 0, 0 }, { 0.5f, 0.5f }, &rect);
        cloak->cloakPanelGroup = eng::Handle<eng::PanelGroup>(panels.GetEntity().Add<eng::PanelGroup>());
        const auto image = [&](const char* name) {
            // Both anchors and the pivot sit at the middle, which makes the anchored position the
            // panel's centre and the size delta its full size. Of relies on this.
            eng::UiRect& r
                = MakeRect(name, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0, 0 }, { 1, 1 }, { 0.5f, 0.5f }, &panels);
            eng::Image& made = r.GetEntity().Add<eng::Image>();
            // The alpha of 0.8 differs from the 0.5 set in the alpha test, so that test can tell a
            // changed image from a spared one.
            made.color = { 0, 0, 0.1f, 0.8f };
            return eng::Handle<eng::Image>(made);
        };
        cloak->top = image("Top");
        cloak->right = image("Right");
        cloak->bottom = image("Bottom");
        cloak->left = image("Left");
        cloak->secondTop = image("SecondTop");
        cloak->secondBottom = image("SecondBottom");
        cloak->secondRight = image("SecondRight");
        cloak->blocker = image("Blocker");
        entity.SetActive(true);
        harness.Step();
    }

    /// An element of the screen whose cloak coordinates are given.
    eng::UiRect& Element(const std::string& name, eng::Vector2 low, eng::Vector2 high)
    {
        // Adds half the screen to move the origin from the centre to the corner: low (100, 50) and
        // high (300, 150) give a box centred on (700, 400) of size (200, 100).
        eng::UiRect& made = MakeBox(
            name, { (low.x + high.x) / 2 + 500, (low.y + high.y) / 2 + 300 }, { high.x - low.x, high.y - low.y });
        Layout();
        return made;
    }
    static Panel Of(const eng::Handle<eng::Image>& image)
    {
        const eng::UiRect* rect = image.Get()->Rect();
        return { rect->AnchoredPosition(), rect->SizeDelta() };
    }
    static void ExpectPanel(const eng::Handle<eng::Image>& image, Panel expected, const char* which)
    {
        const Panel actual = Of(image);
        EXPECT_EQ(actual.centre, expected.centre) << which;
        EXPECT_EQ(actual.size, expected.size) << which;
    }

    /// Whether an active panel darkens the cloak point.
    bool Covered(eng::Vector2 at) const
    {
        // The blocker is left out because it fills the hole itself; counting it would make an open
        // hole look dark.
        for (const auto* panel : { &cloak->top, &cloak->right, &cloak->bottom, &cloak->left, &cloak->secondTop,
                 &cloak->secondBottom, &cloak->secondRight }) {
            if (!panel->Get()->GetEntity().ActiveSelf()) continue;
            const Panel p = Of(*panel);
            // Strict comparisons leave a point on an edge uncovered, and a panel of zero width
            // covers nothing. Sample points should therefore lie off the edges.
            if (std::abs(at.x - p.centre.x) < p.size.x / 2 && std::abs(at.y - p.centre.y) < p.size.y / 2) return true;
        }
        return false;
    }

    Cloak* cloak = nullptr;
};

TEST_F(CloakTest, OneHoleAroundAnElementLeavesItUncovered)
{
    eng::UiRect& element = Element("Button", { 100, 50 }, { 300, 150 });
    cloak->Encase(element, true);
    // The hole spans x 100 to 300 and y 50 to 150. Left and right take the full height beside it,
    // while top and bottom are only as wide as the hole: top runs from 150 to 300, so its height
    // is 150 and its centre 225.
    ExpectPanel(cloak->top, { { 200, 225 }, { 200, 150 } }, "top");
    ExpectPanel(cloak->left, { { -200, 0 }, { 600, 600 } }, "left");
    ExpectPanel(cloak->right, { { 400, 0 }, { 200, 600 } }, "right");
    ExpectPanel(cloak->bottom, { { 200, -125 }, { 200, 350 } }, "bottom");
    ExpectPanel(cloak->blocker, { { 200, 100 }, { 200, 100 } }, "blocker");
    EXPECT_TRUE(cloak->blocker.Get()->GetEntity().ActiveSelf());
    EXPECT_FALSE(cloak->secondTop.Get()->GetEntity().ActiveSelf());

    // The same hole without a blocker must also switch off the one left by the previous call.
    cloak->Encase(element, false);
    EXPECT_FALSE(cloak->blocker.Get()->GetEntity().ActiveSelf());
}

TEST_F(CloakTest, PaddingGrowsTheHoleOutwardAndAMirroredElementGivesTheSameHole)
{
    eng::UiRect& element = Element("Button", { 100, 50 }, { 300, 150 });
    // The order is top, right, bottom, left, each pushing its edge outward: top 150 + 10 = 160,
    // right 300 + 20 = 320, bottom 50 - 30 = 20, left 100 - 40 = 60. Corners run from the bottom
    // left through top left and top right to the bottom right.
    cloak->SetPadding(std::array<float, 4> { 10, 20, 30, 40 });
    const Cloak::Corners expected { eng::Vector2 { 60, 20 }, eng::Vector2 { 60, 160 }, eng::Vector2 { 320, 160 },
        eng::Vector2 { 320, 20 } };
    EXPECT_EQ(cloak->GetWorldCorners(element), expected);
    // Mirroring swaps the element's left and right corners. The unequal paddings of 40 and 20
    // would land on the wrong sides if they followed the corners instead of the actual extents.
    element.GetTransform().SetLocalScale({ -1, 1, 1 });
    EXPECT_EQ(cloak->GetWorldCorners(element), expected);

    cloak->SetPadding(std::nullopt);
    element.GetTransform().SetLocalScale({ 1, 1, 1 });
    EXPECT_EQ(cloak->GetWorldCorners(element).front(), (eng::Vector2 { 100, 50 }));
}

TEST_F(CloakTest, APaddingOfTheWrongLengthIsRefusedAndNamed)
{
    eng::UiRect& element = Element("Button", { 100, 50 }, { 300, 150 });
    // Written straight to the field, since the array that SetPadding takes cannot hold three
    // values.
    cloak->padding = { 10, 20, 30 };
    // The capture has to exist before the corners are asked for, because that call writes the
    // warning.
    test_support::LogCapture log;
    EXPECT_EQ(cloak->GetWorldCorners(element).front(), (eng::Vector2 { 100, 50 }));
    EXPECT_TRUE(log.Contains("Warning",
        "The cloak Canvas/Cloak has 3 padding values instead of four (top, right, bottom, left); its holes get "
        "none."));
}

TEST_F(CloakTest, TwoHolesSideBySideAndBackToOne)
{
    const Cloak::Corners west { eng::Vector2 { -300, -50 }, eng::Vector2 { -300, 50 }, eng::Vector2 { -100, 50 },
        eng::Vector2 { -100, -50 } };
    const Cloak::Corners east { eng::Vector2 { 100, 0 }, eng::Vector2 { 100, 200 }, eng::Vector2 { 250, 200 },
        eng::Vector2 { 250, 0 } };
    cloak->Encase(east, west); // the leftmost hole comes first whatever the order given
    // With two holes the right panel becomes the strip between them, here x -100 to 100, and the
    // second right takes over the screen's edge from 250 to 500. Each hole has its own top and
    // bottom: the east one ends at 200, so its top is 100 high.
    ExpectPanel(cloak->left, { { -400, 0 }, { 200, 600 } }, "left");
    ExpectPanel(cloak->right, { { 0, 0 }, { 200, 600 } }, "between");
    ExpectPanel(cloak->top, { { -200, 175 }, { 200, 250 } }, "top");
    ExpectPanel(cloak->bottom, { { -200, -175 }, { 200, 250 } }, "bottom");
    ExpectPanel(cloak->secondTop, { { 175, 250 }, { 150, 100 } }, "second top");
    ExpectPanel(cloak->secondRight, { { 375, 0 }, { 250, 600 } }, "second right");
    ExpectPanel(cloak->secondBottom, { { 175, -150 }, { 150, 300 } }, "second bottom");
    EXPECT_TRUE(cloak->secondTop.Get()->GetEntity().ActiveSelf());

    // Going back to one hole must switch off the three second panels, or they would keep darkening
    // places the single hole's layout leaves open.
    cloak->Encase(west, false);
    for (const auto* panel : { &cloak->secondTop, &cloak->secondBottom, &cloak->secondRight })
        EXPECT_FALSE(panel->Get()->GetEntity().ActiveSelf());
}

TEST_F(CloakTest, TwoHolesThatOverlapAcrossBecomeOneHoleAroundBoth)
{
    // The west hole reaches higher than the east one and past its left edge: a panel above the east hole would
    // cover the west one's top right.
    const Cloak::Corners west { eng::Vector2 { -300, -50 }, eng::Vector2 { -300, 150 }, eng::Vector2 { 0, 150 },
        eng::Vector2 { 0, -50 } };
    const Cloak::Corners east { eng::Vector2 { -100, -200 }, eng::Vector2 { -100, 50 }, eng::Vector2 { 200, 50 },
        eng::Vector2 { 200, -200 } };
    // The box around both runs from (-300, -200) to (200, 150). The points below lie in the west
    // hole, in the east one and in their overlap, then just beyond each of the box's four sides.
    cloak->Encase(east, west);
    for (const auto* panel : { &cloak->secondTop, &cloak->secondBottom, &cloak->secondRight })
        EXPECT_FALSE(panel->Get()->GetEntity().ActiveSelf());
    for (const eng::Vector2 at : { eng::Vector2 { -250, 100 }, eng::Vector2 { 150, -150 }, eng::Vector2 { -50, 0 } })
        EXPECT_FALSE(Covered(at)) << at.x << ", " << at.y << " in a hole";
    for (const eng::Vector2 at :
        { eng::Vector2 { -350, 0 }, eng::Vector2 { 250, 0 }, eng::Vector2 { 0, 200 }, eng::Vector2 { 0, -250 } })
        EXPECT_TRUE(Covered(at)) << at.x << ", " << at.y << " outside the holes";
    EXPECT_FALSE(cloak->blocker.Get()->GetEntity().ActiveSelf()) << "both zones take the finger";
}

TEST_F(CloakTest, TwoHolesThatShareColumnsLeaveBothUncoveredAndTheRestDark)
{
    // A zone above the console that shows it: the console spans the zone's columns and more.
    const Cloak::Corners zone { eng::Vector2 { -200, 0 }, eng::Vector2 { -200, 150 }, eng::Vector2 { 0, 150 },
        eng::Vector2 { 0, 0 } };
    const Cloak::Corners console { eng::Vector2 { -480, -280 }, eng::Vector2 { -480, -180 }, eng::Vector2 { 480, -180 },
        eng::Vector2 { 480, -280 } };
    // And two that overlap both ways: one hole around the two.
    const Cloak::Corners overlapping { eng::Vector2 { -100, 100 }, eng::Vector2 { -100, 250 },
        eng::Vector2 { 200, 250 }, eng::Vector2 { 200, 100 } };
    // The holes go to Encase in the order a, b; points in open must be clear and points in dark
    // covered.
    struct Case {
        const char* what;
        Cloak::Corners a, b;
        std::vector<eng::Vector2> open, dark;
    };
    // The first case probes the band between the holes, at (0, -100), and both sides of the zone,
    // at (-210, 75) and (10, 75); a single box around both would leave them clear. In the last
    // case (150, 50) lies in neither hole, yet it is open because the merged box spans (-200, 0)
    // to (200, 250).
    const std::vector<Case> cases {
        { "zone over the console", console, zone, { { -100, 75 }, { -199, 149 }, { 0, -230 }, { -470, -190 } },
            { { -100, 160 }, { -100, -10 }, { -210, 75 }, { 10, 75 }, { 0, -100 }, { 0, -290 }, { 490, -230 },
                { 0, 290 } } },
        { "console given first or last", zone, console, { { -100, 75 }, { 470, -270 } }, { { 300, 75 } } },
        { "holes that overlap", zone, overlapping, { { -100, 75 }, { 150, 200 }, { 150, 50 } },
            { { -100, 260 }, { -210, 75 }, { 210, 200 }, { 0, -10 } } },
    };
    // One cloak serves all the cases, so each also has to undo the panels of the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cloak->Encase(c.a, c.b);
        for (const eng::Vector2 at : c.open)
            EXPECT_FALSE(Covered(at)) << at.x << ", " << at.y << " in a hole";
        for (const eng::Vector2 at : c.dark)
            EXPECT_TRUE(Covered(at)) << at.x << ", " << at.y << " outside the holes";
    }
}

TEST_F(CloakTest, OneHoleAroundTwoElementsSpansBoth)
{
    eng::UiRect& a = Element("A", { -200, -100 }, { -50, 20 });
    eng::UiRect& b = Element("B", { 30, -10 }, { 120, 90 });
    // The joint box spans x -200 to 120 and y -100 to 90, so its width is 320 and its centre -40.
    // Top fills 90 to 300, which is 210 high around 195.
    cloak->EncaseFully(cloak->GetWorldCorners(a), cloak->GetWorldCorners(b), false);
    ExpectPanel(cloak->top, { { -40, 195 }, { 320, 210 } }, "top");
    ExpectPanel(cloak->bottom, { { -40, -200 }, { 320, 200 } }, "bottom");
}

TEST_F(CloakTest, AZoneIsSeenThroughTheMainCamera)
{
    eng::Entity& camera_entity = eng::CreateEntity("Main Camera");
    camera_entity.tag = "MainCamera";
    camera_entity.GetTransform().SetLocalPosition({ 0, 0, -10 });
    // The orthographic size is half the view's height, so 300 matches the 600 pixel screen and a
    // map point keeps its numbers as a cloak point.
    camera_entity.Add<eng::Camera>().orthographicSize = 300.0f; // one map unit a pixel
    // The first pair shifts the outline: (0, 0) lands on (10, 20) and (100, 50) on (110, 70).
    const korvun::engine::SvgPolygon zone({ 10, 20 }, { { 0, 0 }, { 100, 0 }, { 100, 50 }, { 0, 50 } });
    const Cloak::Corners corners = cloak->GetWorldCorners(zone);
    EXPECT_NEAR(corners[0].x, 10.0f, 1e-3f);
    EXPECT_NEAR(corners[0].y, 20.0f, 1e-3f);
    EXPECT_NEAR(corners[2].x, 110.0f, 1e-3f);
    EXPECT_NEAR(corners[2].y, 70.0f, 1e-3f);
}

TEST_F(CloakTest, FillCoversTheScreenAndAPointHoleNeverBlocks)
{
    cloak->Fill();
    // Left and right meet at x = 0, which leaves a hole of no width and so a top panel of no
    // width.
    ExpectPanel(cloak->left, { { -250, 0 }, { 500, 600 } }, "left");
    ExpectPanel(cloak->right, { { 250, 0 }, { 500, 600 } }, "right");
    EXPECT_EQ(Of(cloak->top).size.x, 0.0f);

    // The 40 is the hole's full side: around (10, 20) it spans y 0 to 40, and top fills 40 to 300.
    // The blocker is asked for with true and still stays off.
    cloak->Encase(eng::Vector3 { 10, 20, 0 }, 40.0f, true);
    EXPECT_FALSE(cloak->blocker.Get()->GetEntity().ActiveSelf());
    ExpectPanel(cloak->top, { { 10, 170 }, { 40, 260 } }, "top");
}

TEST_F(CloakTest, AlphaTakesTheTopPanelsColourButSparesTheBlocker)
{
    cloak->SetAlpha(0.5f);
    for (const auto* panel : { &cloak->top, &cloak->right, &cloak->secondBottom })
        EXPECT_EQ(panel->Get()->color, (eng::Color { 0, 0, 0.1f, 0.5f }));
    EXPECT_EQ(cloak->blocker.Get()->color.a, 0.8f);
}

TEST_F(CloakTest, ItStartsHiddenAndFadesInAQuarterOfASecond)
{
    const eng::PanelGroup& group = *cloak->cloakPanelGroup.Get();
    EXPECT_FALSE(group.GetEntity().ActiveSelf());
    EXPECT_EQ(group.alpha, 0.0f);
    cloak->Show();
    harness.Step(30);
    EXPECT_TRUE(group.GetEntity().ActiveSelf());
    EXPECT_EQ(group.alpha, 1.0f);
    cloak->Hide();
    // Thirty steps outlast the fade, so the end state can be compared exactly. Hiding ends by
    // deactivating the group, not just by making it transparent.
    harness.Step(30);
    EXPECT_FALSE(group.GetEntity().ActiveSelf());
}

TEST_F(CloakTest, AClickOnAPanelIsPassedOn)
{
    int clicks = 0;
    // The counter is declared before the connection, so it outlives the handler that refers to it.
    eng::Connection connection = cloak->OnPanelClick.Connect([&] { ++clicks; });
    cloak->OnClick();
    EXPECT_EQ(clicks, 1);
}

} // namespace
