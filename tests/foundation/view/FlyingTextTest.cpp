/*
 * Follows the text that floats up from a display when its value changes: its sign, number and
 * colour, its rise and fade, and the base value kept in a save. SetLastValue sets the value to
 * measure from, and SetValue adds a text for the difference and makes its argument the new base.
 * Texts are kept oldest first, so tests read the newest at the back and the first to expire at the
 * front.
 */
#include "foundation/view/FlyingText.h"

#include "foundation/core/FoundationSimulator.h"
#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"
#include "tests/foundation/data/LocaleTestEnvironment.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/test/Harness.h"
#include "eng/ui/Label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using korvun::ui::FlyingText;

/// A display with its template text, at ten frames a second.
class FlyingTextTest : public testing::Test {
protected:
    FlyingTextTest()
    {
        eng::FrameSettings settings;
        settings.target_frame_rate = 10;
        harness.GetEngine().ApplyFrameSettings(settings);
        eng::Entity& display = eng::CreateEntity("Money");
        // Kept inactive until the template is in place, so that nothing that runs on activation
        // meets a missing container.
        display.SetActive(false);
        text = &display.Add<FlyingText>();
        eng::Entity& line = eng::CreateEntity("Line", &display.GetTransform());
        line.Add<eng::Label>();
        text->container = line;
        display.SetActive(true);
    }
    // The multiplier is static and would carry a pause over into later tests.
    ~FlyingTextTest() override { korvun::engine::FoundationSimulator::pauseMultiplier = 1.0f; }

    std::string LastText() const { return text->texts.back().text.Get()->Text(); }
    eng::Color LastColour() const { return text->texts.back().text.Get()->color; }

    korvun::engine::testing::LocaleTestEnvironment locale;
    eng::test::Harness harness;
    FlyingText* text = nullptr;
};

TEST_F(FlyingTextTest, AChangeShowsItsSignedDifferenceInItsColour)
{
    struct Case {
        const char* name;
        float value;
        bool otherPlayer;
        const char* shown;
        eng::Color colour;
    };
    // Belongs to no entity and serves only to read the default colours.
    const FlyingText defaults;
    const std::vector<Case> cases {
        { "a gain", 125, false, "+25", defaults.positive },
        { "a loss", 90, false, "-35", defaults.negative },
        { "the other player's gain", 100, true, "+10", defaults.otherPlayerColor },
    };
    // The cases form a chain, each measured from the value before: 100 to 125 is +25, 125 to 90 is
    // -35, 90 to 100 is +10. Reordering them changes the expected texts.
    text->SetLastValue(100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        text->SetValue(c.value, c.otherPlayer);
        EXPECT_EQ(LastText(), c.shown);
        EXPECT_EQ(LastColour(), c.colour);
        EXPECT_FLOAT_EQ(text->lastValue, c.value);
    }
    const size_t shown = text->texts.size();
    text->SetValue(100, false);
    EXPECT_EQ(text->texts.size(), shown) << "the same value shows nothing";
    EXPECT_FALSE(text->container.Get()->ActiveSelf()) << "the template itself stays hidden";
}

TEST_F(FlyingTextTest, ARightToLeftLanguageSetsTheSignApart)
{
    struct Case {
        const char* name;
        const korvun::engine::Language* language;
        const char* shown;
    };
    const std::vector<Case> cases {
        { "English", &korvun::engine::Locale::EN(), "-35" },
        { "Dari", &korvun::engine::Locale::DA(), "- 35" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        korvun::engine::Locale::SwitchLanguage(*c.language);
        // Set again for each language, so that both measure 90 - 125 = -35.
        text->SetLastValue(125);
        text->SetValue(90, false);
        EXPECT_EQ(LastText(), c.shown);
    }
    korvun::engine::Locale::SwitchLanguage(korvun::engine::Locale::EN());
}

TEST_F(FlyingTextTest, TextsRiseAndFadeOnTheirOwnAndStandStillInAPause)
{
    text->SetValue(10, false);
    harness.Step(5);
    text->SetValue(20, false);
    ASSERT_EQ(text->texts.size(), 2u);
    // Five steps of 0.1 s make half a second, which gives 50 units of rise and an alpha of 0.5.
    EXPECT_NEAR(text->texts.front().container.Get()->GetTransform().LocalPosition().y, 50.0f, 1e-3f);
    EXPECT_NEAR(text->texts.front().text.Get()->color.a, 0.5f, 1e-4f);

    korvun::engine::FoundationSimulator::pauseMultiplier = 0.0f;
    harness.Step(10);
    EXPECT_EQ(text->texts.size(), 2u) << "nothing fades while paused";
    korvun::engine::FoundationSimulator::pauseMultiplier = 1.0f;

    // Paused steps do not count, so the first text is now 11 steps or 1.1 s old, past its one
    // second, and the second is 6 steps old, at 60 units.
    harness.Step(6);
    ASSERT_EQ(text->texts.size(), 1u) << "the oldest expired";
    EXPECT_NEAR(text->texts.front().container.Get()->GetTransform().LocalPosition().y, 60.0f, 1e-3f)
        << "the other kept moving in that frame";
}

TEST_F(FlyingTextTest, ALoadedDisplayMeasuresTheNextChangeFromTheSavedValue)
{
    text->SetLastValue(640);
    korvun::engine::SaveContext save(korvun::engine::SerializationVersion::V47_SIMPLIFICATION, false);
    text->Serialize(save, korvun::engine::Phase::Saving);
    // Cleared so that only the loaded 640 can give +60; a base of 0 would show +700.
    text->SetLastValue(0);
    korvun::engine::LoadContext load(save);
    text->Serialize(load, korvun::engine::Phase::Loading);
    text->SetValue(700, false);
    EXPECT_EQ(LastText(), "+60");
}

} // namespace
