/*
 * Tests a component that shows one of several named looks on an image, a world sprite, a fill
 * image or a vector picture. Make builds the object with the display that suits the mode, lets the
 * test adjust the component and then activates it, which prepares it and shows the first look.
 * From there the tests switch looks by name, tint them or fade them, and read the result from the
 * display component itself. The colour drawn combines two parts kept separately, the look's own
 * colour and the tint, so a fade and a change of look can happen in either order.
 */
#include "foundation/view/StateSprite.h"
#include "foundation/view/FadeAdapters.h"
#include "foundation/view/Fader.h"
#include "foundation/view/FillImage.h"

#include "tests/support/LogCapture.h"
#include "tests/support/ScopedPackagedData.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/render/Material.h"
#include "eng/render/Sprite.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/render/Texture.h"
#include "eng/test/Harness.h"
#include "eng/ui/Image.h"
#include "eng/ui/UiRect.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace korvun::engine {
namespace {

using Mode = StateSprite::Mode;

// Each call makes a new sprite with a new texture, so two pictures never compare equal by pointer
// and a test can tell which one is shown.
std::shared_ptr<eng::Sprite> Picture()
{
    return eng::Sprite::Create(std::make_shared<eng::Texture>(8, 4));
}

/// State sprites with the looks "on" (a red picture at 0.8 alpha) and "off" (no picture).
class StateSprites : public testing::Test {
protected:
    /// Made on an inactive object, so the test may set it up before it prepares itself on activation.
    StateSprite& Make(Mode mode, const std::function<void(StateSprite&)>& setUp = {})
    {
        eng::Entity& entity = eng::CreateEntity("Star");
        entity.SetActive(false);
        entity.Add<eng::UiRect>();
        // The vector mode has no branch of its own and gets a plain image, which the component
        // then uses for its vector picture.
        if (mode == Mode::WorldSprite)
            entity.Add<eng::SpriteRenderer>();
        else if (mode == Mode::FillImage)
            entity.Add<FillImage>();
        else
            entity.Add<eng::Image>();
        StateSprite& state = entity.Add<StateSprite>();
        state.mode = mode;
        // The fill image is linked by hand; the image and the world sprite are left for the
        // component to find on its object.
        if (mode == Mode::FillImage) state.fillImage = entity.Get<FillImage>();
        StateSprite::Bundle on("on", on_picture);
        on.color = { 1, 0, 0, 0.8f };
        state.images = { on, StateSprite::Bundle("off", nullptr) };
        // The test's own setup runs after the defaults, so it can replace the looks or the
        // material, and before activation, so the changes count for the first look shown.
        if (setUp) setUp(state);
        entity.SetActive(true);
        return state;
    }

    eng::test::Harness harness;
    test_support::ScopedPackagedData data { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
    std::shared_ptr<eng::Sprite> on_picture = Picture();
};

TEST_F(StateSprites, TheFirstLookShowsAtPreparationAndTheTintsAlphaMultipliesTheLooks)
{
    StateSprite& star = Make(Mode::UIImage);
    eng::Image& image = *star.image;
    EXPECT_TRUE(star.isPrepared);
    EXPECT_EQ(star.GetState(), "on");
    EXPECT_EQ(image.sprite, on_picture);
    // The drawn alpha is the tint times the look, 0.5 * 0.8 = 0.4, while alpha() gives back the
    // tint alone.
    star.SetAlpha(0.5f);
    EXPECT_EQ(image.color, (eng::Color { 1, 0, 0, 0.4f }));
    EXPECT_FLOAT_EQ(star.alpha(), 0.5f);
}

TEST_F(StateSprites, AFaderFadesTheShownLookThroughTheTintAndSwitchesTheObject)
{
    eng::FrameSettings tenth_of_a_second;
    tenth_of_a_second.target_frame_rate = 10;
    harness.GetEngine().ApplyFrameSettings(tenth_of_a_second);
    harness.Step(1);
    StateSprite& star = Make(Mode::UIImage);
    eng::Image& image = *star.image;
    // The fader takes the sprite as its target and starts it at alpha 0, which also turns the
    // object off. Its debug name comes from the object.
    Fader fader(star, 0.0f);
    EXPECT_EQ(fader.debugName, "Star");
    EXPECT_FALSE(star.GetEntity().ActiveSelf()) << "built hidden, the object is off";
    EXPECT_EQ(image.color.a, 0.0f);

    fader.FadeIn();
    EXPECT_TRUE(star.GetEntity().ActiveSelf());
    // At ten frames a second one step is a tenth of a second and moves the tint by 0.4, so the
    // image shows 0.4 * 0.8 = 0.32. The tint is full by the third step, and the image then stops
    // at the look's own 0.8.
    harness.Step(1);
    EXPECT_NEAR(star.alpha(), 0.4f, 1e-5f);
    EXPECT_NEAR(image.color.a, 0.32f, 1e-5f) << "the look's own alpha is multiplied in";
    EXPECT_EQ(image.color.r, 1.0f);
    harness.Step(3);
    EXPECT_FLOAT_EQ(image.color.a, 0.8f);

    // Leaving the look and coming back draws it anew, which would show a wrong alpha if the tint
    // were not multiplied in again.
    star.SwitchState("off");
    star.SwitchState("on");
    EXPECT_FLOAT_EQ(image.color.a, 0.8f) << "a look switched in later keeps the faded tint";
    star.SetAlpha(0.5f);
    // The fade starts from the current tint, not from where the fader last left it: 0.5 - 0.4 =
    // 0.1 after one step. The next step ends at 0 rather than below it and turns the object off.
    fader.FadeOut();
    harness.Step(1);
    EXPECT_NEAR(star.alpha(), 0.1f, 1e-5f) << "the fade goes on from an alpha set by someone else";
    harness.Step(1);
    EXPECT_EQ(star.alpha(), 0.0f);
    EXPECT_FALSE(star.GetEntity().ActiveSelf());
}

TEST_F(StateSprites, TheSameLookAgainDoesNothingUnlessForced)
{
    StateSprite& star = Make(Mode::UIImage);
    eng::Image& image = *star.image;
    // The image is changed behind the component's back, so a redraw can be told from a call that
    // does nothing. Without force the switch still reports success but leaves the image as it is.
    image.sprite = nullptr; // something else drew over it
    image.color = eng::Color::White();
    EXPECT_TRUE(star.SwitchState("on"));
    EXPECT_EQ(image.sprite, nullptr);
    EXPECT_TRUE(star.SwitchState("on", true));
    EXPECT_EQ(image.sprite, on_picture);
    EXPECT_EQ(image.color, (eng::Color { 1, 0, 0, 0.8f }));
}

TEST_F(StateSprites, ALookWithoutAPictureHidesTheDisplayButNotTheObject)
{
    struct Case {
        const char* name;
        Mode mode;
        std::function<bool(StateSprite&)> shown;
    };
    // The visible flag sits in a different place for each display, so each row brings its own way
    // to read it. A look without a picture must turn off that display while the object stays
    // active, and the next look with a picture must turn it on again.
    const std::vector<Case> cases {
        { "interface image", Mode::UIImage, [](StateSprite& s) { return s.image->Enabled(); } },
        { "2D sprite", Mode::WorldSprite, [](StateSprite& s) { return s.worldSprite->enabled; } },
        { "fill image", Mode::FillImage, [](StateSprite& s) { return s.fillImage->Enabled(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StateSprite& star = Make(c.mode);
        EXPECT_TRUE(c.shown(star));
        star.SwitchState("off");
        EXPECT_FALSE(c.shown(star));
        EXPECT_TRUE(star.GetEntity().ActiveSelf());
        star.SwitchState("on");
        EXPECT_TRUE(c.shown(star));
    }
}

TEST_F(StateSprites, ALookChosenBeforePreparationIsTheOneShownAtIt)
{
    StateSprite* chosen = nullptr;
    StateSprite& star = Make(Mode::UIImage, [&chosen](StateSprite& s) {
        // Index 0 would start with "on"; the look chosen by name before preparation has to win
        // over it. The switch succeeds at that point but is just remembered, so there is no
        // current state yet.
        s.initialStateIndex = 0;
        EXPECT_TRUE(s.SwitchState("off"));
        EXPECT_FALSE(s.currentState.has_value()) << "nothing is shown before preparation";
        chosen = &s;
    });
    EXPECT_EQ(&star, chosen);
    EXPECT_EQ(star.GetState(), "off");
    EXPECT_FALSE(star.image->Enabled());
}

TEST_F(StateSprites, AMissingLookIsLoggedWithTheLooksThereAreAndNothingChanges)
{
    StateSprite& star = Make(Mode::UIImage);
    test_support::LogCapture log;
    // The warning lists the known names in the order of the looks, and the look shown before stays
    // current.
    EXPECT_FALSE(star.SwitchState("half"));
    EXPECT_TRUE(log.Contains("Warning",
        "StateSprite 'Star' has no preset state for statename 'half'. Try one of "
        "these: 'on, off'"));
    EXPECT_EQ(star.GetState(), "on");
}

TEST_F(StateSprites, CopiesOfOneDesignShareItsMaterialsOnlyWhenTheyShareMaterials)
{
    for (const bool share : { true, false }) {
        SCOPED_TRACE(share ? "shared" : "own copies");
        auto design = std::make_shared<eng::Material>(nullptr, "Star look");
        // With sharing on, both images use the design itself, so their materials are the same
        // pointer. With sharing off, each has a copy, so they differ from each other and
        // material() differs from the design.
        const auto setUp = [&](StateSprite& s) {
            s.defaultMaterial = design;
            s.shareMaterials = share;
        };
        StateSprite& first = Make(Mode::UIImage, setUp);
        StateSprite& second = Make(Mode::UIImage, setUp);
        EXPECT_EQ(first.image->material == second.image->material, share);
        EXPECT_EQ(first.material() == design.get(), share);
    }
}

TEST_F(StateSprites, TheTintDoesNotReachAVectorPicture)
{
    StateSprite& star = Make(Mode::VectorImage, [](StateSprite& s) {
        s.images = { StateSprite::Bundle::WithSvg("on", Picture()), StateSprite::Bundle::WithSvg("off", nullptr) };
    });
    ASSERT_NE(star.svgImage.Get(), nullptr) << "the object's own image shows the vector picture";
    // A green tint at 0.2 alpha would be plain to see on the image, yet the vector picture stays
    // white. Looks without a vector picture still hide it.
    star.SetColor({ 0, 1, 0, 0.2f });
    EXPECT_EQ(star.svgImage->color, eng::Color::White());
    EXPECT_TRUE(star.svgImage->Enabled());
    star.SwitchState("off");
    EXPECT_FALSE(star.svgImage->Enabled());
}

TEST_F(StateSprites, AddingALookReplacesTheOneOfItsNameAndALooklessSpriteDrawsNone)
{
    StateSprite& star = Make(Mode::UIImage);
    const std::shared_ptr<eng::Sprite> other = Picture();
    // "on" is already known, so it is overwritten at index 0; "half" is new and goes to the end,
    // which turns two looks into three.
    star.AddState(StateSprite::Bundle("on", other));
    star.AddState(StateSprite::Bundle("half", other));
    ASSERT_EQ(star.images.size(), 3u);
    EXPECT_EQ(star.images[0].sprite, other) << "replaced in place";
    EXPECT_EQ(star.images[2].ident, "half");
    // The new picture goes to the looks that already have one. "off" must stay empty, since giving
    // it a picture would make the hidden look visible.
    star.SetSpriteForAllStates(on_picture);
    EXPECT_EQ(star.images[1].sprite, nullptr) << "a look without a picture keeps none";
    EXPECT_EQ(star.image->sprite, on_picture) << "the current look is shown again";

    // With no looks at all, preparation leaves the current state unset, and the random choice
    // returns an empty name instead of picking from an empty list.
    StateSprite& empty = Make(Mode::UIImage, [](StateSprite& s) { s.images.clear(); });
    EXPECT_EQ(empty.GetRandomState(), "");
    EXPECT_EQ(empty.SetRandomState(), "");
    EXPECT_FALSE(empty.currentState.has_value());
}

} // namespace
} // namespace korvun::engine
