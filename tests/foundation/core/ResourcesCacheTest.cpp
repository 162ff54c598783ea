/*
 * Covers the resource cache together with the size, vector, component and scrolling helpers. The
 * tests that need engine objects first create a harness, then build entities under it and compare
 * the helpers' results with geometry worked out from the same rectangles. The cache is static and
 * shared between tests, so its test empties it before counting.
 */
#include "foundation/core/ResourcesCache.h"

#include "foundation/core/Extensions.h"
#include "foundation/core/ISimulate.h"
#include "tests/foundation/core/ResourcesCacheTestAccess.h"
#include "tests/support/LogCapture.h"

#include "eng/core/Engine.h"
#include "eng/render/Material.h"
#include "eng/test/Harness.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/UiRect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace korvun::engine {
namespace {

TEST(ResourcesCache, EachNameLoadsOnceAndOtherKindsAreRefused)
{
    eng::test::Harness harness;
    ResourcesCacheTestAccess::Clear();
    test_support::LogCapture log;
    // The two results being equal would also hold for two nulls. The cached count of 1 is what
    // shows that the name has a single entry.
    const std::shared_ptr<const eng::Sprite> first = ResourcesCache::Load<eng::Sprite>("ui/no such sprite");
    const std::shared_ptr<const eng::Sprite> again = ResourcesCache::Load<eng::Sprite>("ui/no such sprite");
    EXPECT_EQ(first, again);
    EXPECT_EQ(ResourcesCache::CachedCount<eng::Sprite>(), 1u);
    // A type without a cache of its own answers null and warns instead of loading.
    EXPECT_EQ(ResourcesCache::Load<eng::Material>("materials/whatever"), nullptr);
    EXPECT_EQ(log.CountContaining("Warning", "No cache exsists for type eng::Material"), 1);
}

TEST(Size, TheAreaFollowsTheSides)
{
    Size size(3, 4);
    EXPECT_EQ(size.area(), 12);
    // The setter has no effect: the area remains the product of the sides, 3 times 4.
    size.set_area(99);
    EXPECT_EQ(size.area(), 12);
    eng::Texture texture(5, 2);
    EXPECT_EQ(Size(texture), Size(5, 2));
}

TEST(VectorExtensions, ArithmeticOnVectorsAndBooleans)
{
    // The differences are 3 and 4, so 9 + 16 = 25, with no square root taken.
    EXPECT_EQ(Extensions::SqrDistance({ 1, 2 }, { 4, 6 }), 25);
    const eng::Vector3 floor = Extensions::Floor({ -0.5f, 1.5f, 2 });
    EXPECT_EQ(floor.x, -1);
    EXPECT_EQ(floor.y, 1);
    const eng::Vector3 ceil = Extensions::Ceil({ -0.5f, 1.5f, 2 });
    EXPECT_EQ(ceil.x, 0);
    // Rounding -0.5 up gives negative zero, which compares equal to 0; only the sign bit tells
    // them apart.
    EXPECT_TRUE(std::signbit(ceil.x));
    EXPECT_EQ(ceil.y, 2);
    EXPECT_EQ(Extensions::ToInt(true), 1);
    EXPECT_EQ(Extensions::ToInt(false), 0);
}

TEST(VectorExtensions, BoundsOfARectangleInAnotherFrameAndComponentsOnce)
{
    eng::test::Harness harness;
    eng::Entity& canvas_entity = eng::CreateEntity("Canvas");
    eng::Canvas& canvas = canvas_entity.Add<eng::Canvas>();
    eng::Entity& box = eng::CreateEntity("Box", &canvas.Rect().GetTransform());
    eng::UiRect& rect = box.Add<eng::UiRect>();
    rect.SetAnchors({ 0, 0 }, { 0, 0 });
    rect.SetPivot({ 0, 0 });
    rect.SetAnchoredPosition({ 10, 5 });
    rect.SetSizeDelta({ 20, 10 });
    rect.ForceUpdate();
    // Created without a parent and never moved, so the bounds in its frame can be compared
    // directly with world corners.
    eng::Entity& frame = eng::CreateEntity("Frame");
    const Box bounds = Extensions::TransformBoundsTo(&rect, frame.GetTransform());
    const auto corners = rect.GetWorldCorners();
    // Corners 0 and 2 are diagonal opposites: half their distance is the extent and half their sum
    // is the center.
    EXPECT_FLOAT_EQ(bounds.extents.x, std::abs(corners[2].x - corners[0].x) * 0.5f);
    EXPECT_FLOAT_EQ(bounds.center.x, (corners[0].x + corners[2].x) * 0.5f);
    // A null rectangle gives a box of zero size rather than a failure.
    const Box none = Extensions::TransformBoundsTo(nullptr, frame.GetTransform());
    EXPECT_EQ(none.extents.x, 0);

    ISimulate& once = Extensions::AddComponentOnce<ISimulate>(frame);
    // The second call returns the component that is already there, so the entity still has just
    // one.
    EXPECT_EQ(&Extensions::AddComponentOnce<ISimulate>(frame), &once);
    EXPECT_EQ(frame.GetAll<ISimulate>().size(), 1u);
    // The result tells whether there was something to remove; this entity has no canvas.
    EXPECT_FALSE(Extensions::RemoveComponent<eng::Canvas>(frame));
    EXPECT_TRUE(Extensions::RemoveComponent<ISimulate>(frame));
    // The lookup is made after a full step, so the test does not require the component to be gone
    // right after the call.
    harness.Step();
    EXPECT_EQ(frame.Get<ISimulate>(), nullptr);
}

/// The members of a scroll view that ScrollTo reads.
struct FakeScrollView {
    eng::UiRect* rect = nullptr;
    eng::UiRect* content = nullptr;
    // A plain field here, but a method on the real scroll rect used further down; ScrollTo has to
    // work with both.
    float verticalNormalizedPosition = 0.5f;
    eng::UiRect* Rect() const { return rect; }
};

TEST(VectorExtensions, ScrollToBringsTheTargetsTopToThePaddingAndStaysInRange)
{
    eng::test::Harness harness;
    eng::Canvas& canvas = eng::CreateEntity("Canvas").Add<eng::Canvas>();
    // Anchors and pivot at the lower left make each position the offset between the lower-left
    // corners of child and parent, which keeps the sums below simple.
    auto box = [&](const char* name, eng::UiRect& parent, eng::Vector2 position, eng::Vector2 size) -> eng::UiRect& {
        eng::UiRect& rect = eng::CreateEntity(name, &parent.GetTransform()).Add<eng::UiRect>();
        rect.SetAnchors({ 0, 0 }, { 0, 0 });
        rect.SetPivot({ 0, 0 });
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        rect.ForceUpdate();
        return rect;
    };
    eng::UiRect& view = box("View", canvas.Rect(), { 0, 0 }, { 100, 100 });
    eng::UiRect& content = box("Content", view, { 0, -300 }, { 100, 400 });
    // Its bottom lies at -300 + 200 = -100 in the view's frame, and its height of 20 puts the top
    // at -80.
    eng::UiRect& row = box("Row", content, { 0, 200 }, { 100, 20 });
    FakeScrollView scroll { &view, &content, 0.5f };
    // The row's top lies at y -80 in the view's frame: (padding - top) / (400 - 100) moves the position.
    Extensions::ScrollTo(scroll, row, 0.75f);
    const Box row_box = Extensions::TransformBoundsTo(&row, view.GetTransform());
    const float top = row_box.center.y + row_box.extents.y;
    // With the top at -80 the step is 80.75 / 300, about 0.269, which moves the position from 0.5
    // to about 0.231.
    EXPECT_NEAR(scroll.verticalNormalizedPosition, 0.5f - (0.75f - top) / 300.0f, 1e-5f);
    // Unclamped, these paddings would move the position by more than 30 either way.
    for (const float padding : { -10000.0f, 10000.0f }) {
        Extensions::ScrollTo(scroll, row, padding);
        EXPECT_GE(scroll.verticalNormalizedPosition, 0);
        EXPECT_LE(scroll.verticalNormalizedPosition, 1);
    }
    // Content exactly as tall as the view divides by zero: a padding above the top ends at 0, below it at 1.
    // The interface's own scroll rect moves the same way.
    eng::ScrollRect& real = view.GetEntity().Add<eng::ScrollRect>();
    real.content = content;
    real.vertical = true;
    Extensions::ScrollTo(real, row, -10000.0f);
    EXPECT_GE(real.verticalNormalizedPosition(), 0);
    EXPECT_LE(real.verticalNormalizedPosition(), 1);
    // Content and view are now both 100 tall, so the divisor is 0 and the step becomes infinite.
    // Its sign decides the end: a padding of top + 1000 runs to 0, and top - 1000 runs to 1.
    content.SetSizeDelta({ 100, 100 });
    content.ForceUpdate();
    Extensions::ScrollTo(scroll, row, top + 1000);
    EXPECT_EQ(scroll.verticalNormalizedPosition, 0);
    Extensions::ScrollTo(scroll, row, top - 1000);
    EXPECT_EQ(scroll.verticalNormalizedPosition, 1);
}

} // namespace
} // namespace korvun::engine
