/*
 * Covers three small components, each on entities built for its own test. VisualProxy passes one
 * colour and alpha on to the visuals linked to it, StateSpriteCarousel keeps a row of dots in step
 * with the current slide, and AutoDebugHide switches listed objects off. Setup comes before use in
 * each case: the proxy links its visuals in Reset, the carousel needs its template before init,
 * and the hiding component needs its list before its object becomes active.
 */
#include "foundation/view/SmallViewComponents.h"
#include "foundation/view/StateSprite.h"

#include "tests/support/LogCapture.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/test/Harness.h"
#include "eng/ui/Image.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using korvun::engine::StateSprite;
using korvun::engine::StateSpriteCarousel;
using korvun::engine::VisualProxy;

TEST(VisualProxyTest, OneColourOverWhicheverVisualsArePresent)
{
    eng::test::Harness harness;
    eng::Entity& object = eng::CreateEntity("Background");
    eng::Image& image = object.Add<eng::Image>();
    image.color = { 1, 0, 0, 1 };
    eng::PanelGroup& group = object.Add<eng::PanelGroup>();
    VisualProxy& proxy = object.Add<VisualProxy>();
    // Reset links the visuals found on the proxy's own object, here the image and the panel group;
    // with no sprite renderer there, that link stays null.
    proxy.Reset();
    EXPECT_EQ(proxy.sprite.Get(), nullptr);
    // Setting the alpha keeps the image's red. The panel group has no colour of its own to set, so
    // it takes the alpha alone, here and from SetColor.
    proxy.SetAlpha(0.5f);
    EXPECT_EQ(image.color, (eng::Color { 1, 0, 0, 0.5f }));
    EXPECT_EQ(group.alpha, 0.5f);
    EXPECT_EQ(proxy.GetAlpha(), 0.5f);
    proxy.SetColor({ 0, 1, 0, 0.25f });
    EXPECT_EQ(proxy.GetColor(), (eng::Color { 0, 1, 0, 0.25f }));
    EXPECT_EQ(group.alpha, 0.25f);

    eng::Entity& token = eng::CreateEntity("Token");
    auto& drawn = token.Add<eng::SpriteRenderer>();
    VisualProxy& onSprite = token.Add<VisualProxy>();
    onSprite.Reset();
    onSprite.SetAlpha(0.3f);
    EXPECT_FLOAT_EQ(drawn.color.a, 0.3f);
    EXPECT_FLOAT_EQ(onSprite.GetColor().a, 0.3f);

    test_support::LogCapture log;
    // With nothing linked, the getters fall back to white, full alpha and no material, and log one
    // error per call in the order of the calls.
    VisualProxy& empty = eng::CreateEntity("Nothing").Add<VisualProxy>();
    EXPECT_EQ(empty.GetColor(), eng::Color::White());
    EXPECT_EQ(empty.GetAlpha(), 1.0f);
    EXPECT_EQ(empty.GetSharedMaterial(), nullptr);
    EXPECT_EQ(log.At("Error"),
        (std::vector<std::string> { "GetColor() not implemented for component, or no component is linked.",
            "GetAlpha() not implemented for component, or no component is linked.",
            "GetSharedMaterial() not implemented for component, or no component is linked." }));
}

TEST(StateSpriteCarouselTest, TheDotOfTheCurrentSlideIsOn)
{
    eng::test::Harness harness;
    eng::Entity& row = eng::CreateEntity("Dots");
    eng::Entity& dot = eng::CreateEntity("Dot", &row.GetTransform());
    dot.Add<eng::UiRect>();
    dot.Add<eng::Image>();
    StateSprite& original = dot.Add<StateSprite>();
    // Neither look has a picture; the test tells the dots apart by the name of their state.
    original.images = { StateSprite::Bundle("on", nullptr), StateSprite::Bundle("off", nullptr) };
    StateSpriteCarousel& carousel = row.Add<StateSpriteCarousel>();
    carousel.stateSpriteTemplate = original;
    // Draws the row as text, a star for a dot whose state is on and a point for the rest: four
    // dots with slide 2 current give "..*.".
    auto lit = [&] {
        std::string states;
        for (const eng::Handle<StateSprite>& each : carousel.sprites)
            states += each.Get()->GetState() == "on" ? '*' : '.';
        return states;
    };
    carousel.init(4, 2);
    EXPECT_EQ(lit(), "..*.");
    // Four slides have the indices 0 to 3, so 4 is the first one out of range. It must leave the
    // lit dot as it was, and so must -1.
    carousel.updateSprites(4);
    EXPECT_EQ(lit(), "..*.") << "past the last slide: nothing";
    carousel.updateSprites(-1);
    EXPECT_EQ(lit(), "..*.");
    carousel.updateSprites(0);
    EXPECT_EQ(lit(), "*...");
    EXPECT_EQ(carousel.currentSlide, 0);
}

TEST(AutoDebugHideTest, DebugObjectsAreSwitchedOffWhenTheGameRuns)
{
    eng::test::Harness harness;
    eng::Entity& overlay = eng::CreateEntity("FpsOverlay");
    eng::Entity& kept = eng::CreateEntity("Map");
    eng::Entity& object = eng::CreateEntity("Debug");
    object.SetActive(false);
    auto& hide = object.Add<korvun::engine::AutoDebugHide>();
    // The second entry is an empty handle, which has to be skipped without trouble. The list is
    // filled while the object is inactive, because the hiding happens when it is activated.
    hide.hideTheseObjects = { eng::Handle<eng::Entity>(overlay), eng::Handle<eng::Entity>() };
    object.SetActive(true);
    EXPECT_FALSE(overlay.ActiveSelf());
    EXPECT_TRUE(kept.ActiveSelf());
    eng::CreateEntity("Empty").Add<korvun::engine::AutoDebugHide>(); // an empty list does nothing
}

} // namespace
