/*
 * Drives the seed override from a prefab copy through its text field to the log. SeedOf turns a
 * typed whole number into a seed, which leads to one "Info" message, while other text gives no
 * seed and no message. The log is how the test sees that a seed was passed on.
 */
#include "game/hud/ChallengeSeedOverrideInput.h"

#include "tests/support/LogCapture.h"

#include "foundation/core/Format.h"

#include "eng/core/Entity.h"
#include "eng/res/Template.h"
#include "eng/test/Harness.h"
#include "eng/ui/TextField.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

/// The developer's field as the front end authors it: the override on the menu root's object, its text field
/// below.
constexpr const char* kLayout = R"({
 "name": "SeedOverride",
 "components": [
  { "type": "eng.UiRect" },
  { "type": "korvun.game.ChallengeSeedOverrideInput", "fields": { "inputField": "Field#eng.TextField" } }
 ],
 "children": [
  { "name": "Field", "components": [ { "type": "eng.UiRect" }, { "type": "eng.TextField" } ] }
 ]
})";

// Compared for equality with the logged line, so the wording must match it to the letter; {0}
// becomes the seed, such as -12.
constexpr const char* kReseeded = "Challenge seed override {0} ignored: the week's challenges keep the service's seed.";

TEST(ChallengeSeedOverrideInputTest, TheFieldIsHiddenAtCreationAndHandsOnlyWholeNumbersToTheReseed)
{
    eng::test::Harness harness;
    auto parsed = eng::Template::Parse(kLayout, "prefabs/test/SeedOverride");
    if (parsed.HasError()) throw std::runtime_error(parsed.ErrorText());
    eng::Entity& root = eng::Copy(*parsed.Value());
    ChallengeSeedOverrideInput* input = root.Get<ChallengeSeedOverrideInput>();
    ASSERT_NE(input, nullptr);
    EXPECT_FALSE(root.ActiveSelf()) << "hidden until a developer shows it";
    eng::TextField* field = input->inputField.Get();
    ASSERT_NE(field, nullptr);
    root.SetActive(true);

    // Surrounding spaces and a single sign are accepted. 99999999999 has only digits but exceeds
    // 2147483647, the largest int32_t, so it gives no seed.
    const struct {
        const char* typed;
        std::optional<int32_t> seed;
    } cases[] = {
        { "4711", 4711 }, { "-12", -12 }, { " 305 ", 305 }, { "+8", 8 }, { "12a", std::nullopt },
        { "3.5", std::nullopt }, { "", std::nullopt }, { "-", std::nullopt }, { "+-4", std::nullopt },
        { "99999999999", std::nullopt }, // beyond a seed's range
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(ChallengeSeedOverrideInput::SeedOf(c.typed), c.seed);
        test_support::LogCapture log;
        // Makes the typed text a real change even when it is empty. The log is cleared afterwards,
        // so that only messages caused by the case itself are counted.
        field->SetText("x");
        log.Clear();
        field->SetText(c.typed);
        const std::vector<std::string> reseeds = log.At("Info");
        if (c.seed) {
            // ASSERT rather than EXPECT, because front() on an empty vector is undefined.
            ASSERT_EQ(reseeds.size(), 1u) << "the typed number reaches the challenge manager once";
            EXPECT_EQ(reseeds.front(), korvun::engine::Format(kReseeded, *c.seed));
        } else {
            EXPECT_TRUE(reseeds.empty()) << "any other text is ignored";
        }
    }
}

} // namespace
} // namespace korvun::game::test
