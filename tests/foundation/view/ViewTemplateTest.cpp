/*
 * Parses a layout written as JSON into a template, copies it, and checks the copy's fill image and
 * the state sprite that changes its looks. It covers plain fields, a reference between two
 * components of one entity, and the material settings that follow from them. Packaged data has to
 * be in place before the template is parsed and copied, as the layout names a sprite by its id.
 */
#include "foundation/view/FillImage.h"
#include "foundation/view/StateSprite.h"

#include "tests/support/ScopedPackagedData.h"

#include "eng/core/Entity.h"
#include "eng/render/Material.h"
#include "eng/render/Sprite.h"
#include "eng/res/Template.h"
#include "eng/test/Harness.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>

namespace korvun::engine {
namespace {

/// A deadline mark as a layout file writes it: a fill image whose looks a state sprite switches.
constexpr const char* kDeadline = R"({
  "name": "Deadline",
  "components": [
    { "type": "eng.UiRect", "fields": {} },
    { "type": "korvun.engine.FillImage", "fields": {
        "minFill": 0.2, "maxFill": 0.8, "fillType": "Radial", "grayscale": true,
        "fromColor": { "r": 1, "g": 0, "b": 0, "a": 1 },
        "fromSprite": "floodplains_preview" } },
    { "type": "korvun.engine.StateSprite", "fields": {
        "mode": "FillImage", "fillImage": ".#korvun.engine.FillImage", "initialStateIndex": 1,
        "changeToSprite": true,
        "images": [ { "ident": "calm", "sprite": "floodplains_preview" },
                    { "ident": "urgent", "sprite": "floodplains_preview",
                      "color": { "r": 1, "g": 0.5, "b": 0, "a": 1 } } ] } }
  ]
})";

TEST(ViewTemplates, ALayoutFileAuthorsAFillAndTheLooksThatSwitchIt)
{
    eng::test::Harness harness;
    test_support::ScopedPackagedData data { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
    auto parsed = eng::Template::Parse(kDeadline, "prefabs/test/Deadline");
    // Fatal, since the copy below dereferences the parsed value.
    ASSERT_FALSE(parsed.HasError()) << parsed.ErrorText();
    eng::Entity& copy = eng::Copy(*parsed.Value());
    const FillImage* fill = copy.Get<FillImage>();
    const StateSprite* looks = copy.Get<StateSprite>();
    ASSERT_NE(fill, nullptr);
    ASSERT_NE(looks, nullptr);

    // A full value maps to the authored maxFill of 0.8, not to 1.
    EXPECT_FLOAT_EQ(fill->CalculateFill(1.0f), 0.8f);
    ASSERT_NE(fill->material, nullptr);
    EXPECT_TRUE(fill->material->IsKeywordEnabled("_FILLMODE_RADIAL")) << "the authored looks reach the shader";
    EXPECT_TRUE(fill->material->IsKeywordEnabled("GRAYSCALE"));
    EXPECT_EQ(fill->material->GetColor("_From"), (eng::Color { 1, 0, 0, 1 }));
    ASSERT_NE(fill->fromSprite(), nullptr);

    // The ".#" reference in the layout leads to the fill image on the copy itself.
    EXPECT_EQ(looks->fillImage.Get(), fill);
    // Index 1 counts from zero and so picks "urgent"; nothing here switches the state by hand.
    EXPECT_EQ(looks->GetState(), "urgent");
    EXPECT_EQ(fill->color, (eng::Color { 1, 0.5f, 0, 1 }));
    // With changeToSprite set, the state's picture goes into the fill's second sprite and leaves
    // the first as authored.
    EXPECT_EQ(fill->toSprite(), looks->images[1].sprite);
    EXPECT_FALSE(fill->material->IsKeywordEnabled("USE_SECOND_TEXTURE"))
        << "one picture for both looks needs no second texture";
}

} // namespace
} // namespace korvun::engine
