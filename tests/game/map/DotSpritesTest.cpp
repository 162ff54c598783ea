/*
 * Plays a contested game forward and compares the sprite layer with the dot system it mirrors. The
 * dots are stepped and the sprites refreshed in turn, so a picture's position, scale and colour
 * can be held against its dot's current look. Then one zone's rebels are removed, and the pictures
 * have to go with them.
 */
#include "game/map/DotSprites.h"

#include "game/insurgents/Dot.h"
#include "game/insurgents/DotSystem.h"
#include "game/insurgents/Journey.h"

#include "tests/game/world/FixtureWorld.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace korvun::game::test {
namespace {

/// Every dot of the dot system, wherever it is.
std::vector<const Dot*> AllDots(const DotSystem& dots)
{
    std::vector<const Dot*> all;
    dots.ForEachDot([&all](const Dot& dot) { all.push_back(&dot); });
    return all;
}

TEST(DotSprites, EveryDotHasAPictureThatFollowsItsLookAndGoesWithIt)
{
    FixtureWorld fixture;
    StartContestedGame(fixture);
    DotSystem& dots = *fixture.world->dotsystem;
    dots.Add(fixture.Zone("Bravo").index, 3, DotSystem::army_pop);
    DotSprites& sprites = AddDotSprites(*fixture.world);
    EXPECT_EQ(&AddDotSprites(*fixture.world), &sprites) << "added once";
    for (int frame = 0; frame < 20; ++frame) {
        dots.Frame(0.1f, 0.1f);
        // Refresh comes after Frame so that the pictures carry the look of the step just taken;
        // the other way round they would lag one step behind.
        sprites.Refresh();
    }
    const std::vector<const Dot*> all = AllDots(dots);
    // An empty list would let the loop below pass without comparing anything.
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(sprites.Pictures(), all.size());
    for (const Dot* dot : all) {
        const eng::Entity* picture = sprites.PictureOf(*dot);
        ASSERT_NE(picture, nullptr);
        const eng::Vector3 at = picture->GetTransform().LocalPosition();
        EXPECT_FLOAT_EQ(at.x, dot->GetLook().position.x);
        EXPECT_FLOAT_EQ(at.y, dot->GetLook().position.y);
        // The phone draws the insurgents' diamonds larger than the dot's own size, to read at its zoom.
        const float grown = dot->poptype == 0 ? DotSprites::kPhoneRebelScale : 1.0f;
        EXPECT_FLOAT_EQ(picture->GetTransform().LocalScale().x, dot->GetLook().scale.x * grown);
        const eng::SpriteRenderer* sprite = picture->Get<eng::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        ASSERT_NE(sprite->sprite, nullptr) << "the generated dot picture is packaged";
        EXPECT_FLOAT_EQ(sprite->color.a, dot->GetLook().alpha);
        EXPECT_FLOAT_EQ(sprite->color.g, dot->GetLook().color.g);
    }

    // Killed dots vanish with their destroy animation; their pictures go once they have faded.
    const int32_t charlie = fixture.Zone("Charlie").index;
    dots.Remove(charlie, dots.Get(charlie, DotSystem::rebel_pop), DotSystem::rebel_pop);
    for (int frame = 0; frame < 5; ++frame) {
        dots.Frame(0.1f, 0.1f);
        sprites.Refresh();
    }
    // Five steps of 0.1 give the animation 0.5 to finish. With no dot still leaving, the count
    // below can't be met by pictures that are still fading.
    EXPECT_EQ(dots.LeavingCount(), 0);
    EXPECT_EQ(sprites.Pictures(), AllDots(dots).size());
}

} // namespace
} // namespace korvun::game::test
