/*
 * Checks that rain hangs over a zone from the moment a flood's or mudslide's card is announced
 * until the card's deadline, on both the phone and the desktop level. Cards go out through the
 * world's events, and the resulting sheet is looked up by entity name under the world's meta
 * entity. The tests set the game turn by hand and then step the harness, since they expect the
 * rain to change only with the frames that follow. The turn is set through a static call on
 * Simulator, so each test sets its own before sending a card.
 */
#include "game/map/ZoneRain.h"
#include "game/map/ZoneLooks.h"
#include "game/map/ZoneShapes.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldMeta.h"
#include "game/world/ZoneController.h"

#include "tests/game/world/FixtureWorld.h"
#include "tests/support/SourceDir.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/CustomRenderTexture.h"
#include "eng/render/Sprite.h"
#include "eng/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

// The layout flag has to match the level: it is copied to the world, decides whether the sheet
// must be a billboard, and names the test run.
struct RainLevel {
    const char* level;
    bool desktop;
};

// GoogleTest finds this overload through the parameter's namespace when it prints a parameter;
// without it the struct would show as raw bytes.
void PrintTo(const RainLevel& level, std::ostream* out)
{
    *out << level.level;
}

/// FloodPlains with its looks on a layout; its first zone by the river is where floods strike.
class ZoneRainTest : public ::testing::TestWithParam<RainLevel> {
protected:
    ZoneRainTest()
        : fixture(FixtureLaunch(), 10, GetParam().level, std::filesystem::path(VESKO_SOURCE_DIR) / "data")
    {
        // Set before the looks are added, so that they are built for a world whose layout is
        // already known.
        fixture.world->desktopLayout = GetParam().desktop;
        AddZoneLooks(*fixture.world);
        // Keeps the first match only. The pointer stays null on a level without a river zone,
        // which is why the tests assert it before use.
        for (ZoneController* zone : fixture.world->zones)
            if (zone->is_by_river && riverside == nullptr) riverside = zone;
    }
    /// The card of a disaster comes onto the map over the zone, as the decisions engage it.
    void Engage(const std::string& ident, ZoneController& zone, int32_t deadline)
    {
        EngagedDecision card;
        card.ident = ident;
        card.zone = &zone;
        card.engagedtime = Simulator::gameturn();
        // A count of turns from the engaged turn, not a turn of its own: engaged at 10 with 20,
        // the card ends at turn 30.
        card.deadline = deadline;
        fixture.world->events.decisionEngaged.Invoke(card);
    }
    /// The sheet of rain over the zone, none while it does not rain there.
    const eng::SpriteRenderer* Sheet(const ZoneController& zone) const
    {
        // Both names are part of the lookup, and the second uses the entity's name rather than the
        // zone's ident. Null is the normal answer for a dry zone, but a renamed entity would give
        // it as well.
        const eng::Transform* rain = fixture.world->meta->GetEntity().GetTransform().Find("Rain");
        if (rain == nullptr) return nullptr;
        const eng::Transform* sheet = rain->Find("Rain over " + zone.GetEntity().name);
        return sheet != nullptr ? sheet->GetEntity().Get<eng::SpriteRenderer>() : nullptr;
    }
    // Counts the texels that aren't fully transparent, so zero means an empty sheet.
    static int Streaks(const eng::Texture& texture)
    {
        int lit = 0;
        for (int y = 0; y < texture.Height(); ++y)
            for (int x = 0; x < texture.Width(); ++x)
                lit += texture.GetPixel32(x, y).a > 0 ? 1 : 0;
        return lit;
    }

    FixtureWorld fixture;
    ZoneController* riverside = nullptr;
};

/// A flood's or a mudslide's card brings falling rain over its zone, under the clouds, until the card's deadline;
/// other disasters bring none.
TEST_P(ZoneRainTest, AFloodsCardBringsFallingRainOverItsZoneUntilItsDeadline)
{
    ASSERT_NE(riverside, nullptr);
    ZoneController& other = *fixture.world->zones.back();
    ASSERT_NE(&other, riverside);
    Simulator::SetGameturn(10);
    Engage("earthquake", other, 20);
    fixture.harness.Step();
    EXPECT_EQ(Sheet(other), nullptr) << "an earthquake brings no rain";

    Engage("flood", *riverside, 20);
    fixture.harness.Step(2);
    const eng::SpriteRenderer* sheet = Sheet(*riverside);
    ASSERT_NE(sheet, nullptr) << "the flood's rain over " << riverside->GetEntity().name;
    ASSERT_TRUE(sheet->sprite);
    const auto* texture = dynamic_cast<const eng::CustomRenderTexture*>(sheet->sprite->texture.get());
    ASSERT_NE(texture, nullptr) << "the sheet shows the falling rain's texture";
    EXPECT_EQ(sheet->sortingOrder, ZoneRain::kSortingOrder);
    EXPECT_EQ(sheet->billboard, GetParam().desktop) << "the desktop's sheet faces its tilted camera";
    const eng::Vector3 at = sheet->GetTransform().Position();
    EXPECT_NEAR(at.x, riverside->position().x, 1e-3f);
    EXPECT_NEAR(at.y, riverside->position().y, 1e-3f);
    if (GetParam().desktop) {
        // Smaller z is higher here, so hanging over the ground means a z below the terrain's.
        // Where the terrain gives no height, zero stands in.
        const TerrainHeights terrain(*TerrainMeshOf(*fixture.world));
        EXPECT_LT(at.z, terrain.At(riverside->position()).value_or(0.0f)) << "it hangs over the ground";
    }
    EXPECT_NEAR(sheet->sprite->Size().x, ZoneRain::kSheetSize, 0.5f);

    // The rain falls: every frame the texture runs its passes and its streaks move.
    const int64_t passes = texture->PassCount();
    // Compares whole pictures because a count of lit texels could stay the same while the streaks
    // move.
    const auto picture = [&] {
        std::vector<uint8_t> alphas;
        for (int y = 0; y < texture->Height(); ++y)
            for (int x = 0; x < texture->Width(); ++x)
                alphas.push_back(texture->GetPixel32(x, y).a);
        return alphas;
    };
    const std::vector<uint8_t> earlier = picture();
    fixture.harness.Step(3);
    // Three frames at four passes each must add exactly twelve.
    EXPECT_EQ(texture->PassCount(), passes + 3 * 4) << "four passes a frame";
    EXPECT_GT(Streaks(*texture), 0) << "streaks fall";
    EXPECT_NE(picture(), earlier) << "the streaks fall down the texture";
    EXPECT_EQ(fixture.world->meta->GetEntity().GetInChildren<ZoneRain>()->RainingOn(),
        std::vector<const ZoneController*> { riverside });

    // The flood came at turn 10 with 20 turns to run, so 29 is its last wet turn and 30 the first
    // dry one.
    Simulator::SetGameturn(29);
    fixture.harness.Step();
    EXPECT_NE(Sheet(*riverside), nullptr) << "it rains on while the card stands";
    Simulator::SetGameturn(30);
    fixture.harness.Step(2);
    EXPECT_EQ(Sheet(*riverside), nullptr) << "the storm passes at the card's deadline";
    const int64_t stopped = texture->PassCount();
    // A texture still running would add eight passes over these two frames.
    fixture.harness.Step(2);
    EXPECT_EQ(texture->PassCount(), stopped) << "no texture falls while it rains nowhere";

    // This is the zone that stayed dry under the earthquake, so the kind of card makes the
    // difference.
    Engage("mudslide", other, 5);
    fixture.harness.Step();
    EXPECT_NE(Sheet(other), nullptr) << "a mudslide's rain";
}

/// A game loaded with a flood's card on the map rains over its zone again, until the card's own deadline.
TEST_P(ZoneRainTest, ALoadedGamesFloodRainsAgainUntilItsCardsDeadline)
{
    ASSERT_NE(riverside, nullptr);
    Simulator::SetGameturn(12);
    EngagedDecision card;
    card.ident = "flood";
    card.zone = riverside;
    // Engage can't be used here, as it stamps the current turn. This card came at turn 5 and ends
    // at 25; counted from the load at turn 12 it would last until 32, and the check at 25 would
    // still find rain.
    card.engagedtime = 5;
    card.deadline = 20;
    fixture.world->events.decisionRestored.Invoke(card);
    fixture.harness.Step(2);
    EXPECT_NE(Sheet(*riverside), nullptr) << "the restored flood's rain";
    Simulator::SetGameturn(25);
    fixture.harness.Step(2);
    EXPECT_EQ(Sheet(*riverside), nullptr) << "it stops at the deadline the card was given when it came";
}

// The suffix is spelled out because GoogleTest accepts only letters, digits and underscores in
// test names, and the level paths contain a slash.
INSTANTIATE_TEST_SUITE_P(Layouts, ZoneRainTest,
    testing::Values(RainLevel { "levels/FloodPlains2d", false }, RainLevel { "levels/FloodPlains3d", true }),
    [](const testing::TestParamInfo<RainLevel>& param) {
        return std::string(param.param.desktop ? "Desktop" : "Phone");
    });

} // namespace
} // namespace korvun::game::test
