// The command centre's scene as the command window's games grow it: groups of buildings raised one level per
// applied initiative in their order, the floor fading in, and the count kept in the saved game.

#include "game/map/CommandTier.h"
#include "game/map/CommandWorld2d.h"

#include "tests/support/LogCapture.h"

#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/test/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

/// A command centre of groups with the given numbers of levels and precedences, made as a scene holds it (under
/// the test's engine); the scene starts inactive, as its command window shows it.
struct CommandScene {
    // The two lists belong together by index, so there must be a precedence for each group. An
    // engine harness has to be alive before a scene is built.
    CommandScene(const std::vector<int>& levels, const std::vector<int32_t>& precedences)
    {
        eng::Entity& root = eng::CreateEntity("Command centre");
        // Kept inactive while the groups, levels and floor are put together, so that nothing
        // starts on a half-built scene.
        root.SetActive(false);
        for (size_t g = 0; g < levels.size(); ++g) {
            eng::Entity& holder = eng::CreateEntity("Group " + std::to_string(g), &root.GetTransform());
            CommandTier& group = holder.Add<CommandTier>();
            group.precedence = precedences[g];
            for (int level = 0; level < levels[g]; ++level)
                group.tiers.emplace_back(eng::CreateEntity("Level " + std::to_string(level), &holder.GetTransform()));
            groups.push_back(&group);
        }
        eng::Entity& floor = eng::CreateEntity("Concrete", &root.GetTransform());
        world = &root.Add<CommandWorld2d>();
        world->floor_end = floor.Add<eng::SpriteRenderer>();
        // Activated last, when everything the scene looks for is in place. It switches itself off
        // again during this call, as the first test checks.
        root.SetActive(true);
    }
    std::vector<int32_t> Shown() const
    {
        std::vector<int32_t> shown;
        // Gives the level index of each group in the order of construction, not of precedence; 0
        // is the lowest level.
        for (const CommandTier* group : groups)
            shown.push_back(group->tier);
        return shown;
    }
    float Floor() const { return world->floor_end.Get()->color.a; }

    std::vector<CommandTier*> groups;
    CommandWorld2d* world = nullptr;
};

TEST(CommandWorld, GroupsRiseOneLevelEachInTurnByPrecedenceAndTheFloorFadesInPastAQuarter)
{
    eng::test::Harness harness;
    CommandScene scene({ 3, 3, 2 }, { 50, 200, 100 });
    EXPECT_EQ(scene.world->maxUpgrades, 4) << "-1 + 2 + 2 + 1";
    EXPECT_FALSE(scene.world->GetEntity().ActiveSelf()) << "the command window shows it";
    // With precedences 50, 200 and 100 the order is the second group, the third, then the first.
    // The fourth improvement starts the round again.
    const std::vector<std::vector<int32_t>> after = {
        { 0, 1, 0 }, // the highest precedence first
        { 0, 1, 1 }, { 1, 1, 1 }, { 1, 2, 1 }, { 2, 2, 1 }, // the two-level group is full and skipped
    };
    for (size_t k = 0; k < after.size(); ++k) {
        SCOPED_TRACE(k);
        scene.world->Improve();
        EXPECT_EQ(scene.Shown(), after[k]);
        EXPECT_EQ(scene.world->progress, static_cast<int32_t>(k + 1));
    }
    // 4 / 4 = 1: the floor fades from the second improvement by 2.2 / 4 each.
    EXPECT_NEAR(scene.Floor(), 1.0f, 1e-6f) << "clamped once past 1";
    // The first of the five improvements leaves the floor alone and the other four add 0.55 each,
    // 2.2 in all. This running sum is not clamped; only the floor's alpha stops at 1.
    EXPECT_NEAR(scene.world->floorProgress, 4 * 0.55f, 1e-5f);
    // Five improvements stand against a maximum of four.
    EXPECT_GT(scene.world->NormalisedProgress(), 1.0f) << "the count can pass what the scene offers";
}

TEST(CommandWorld, AFullCentreWalksItsGroupsAtMostTwiceAndThenStops)
{
    eng::test::Harness harness;
    // Each group can rise only once, from level 0 to level 1, so two improvements fill the centre.
    CommandScene scene({ 2, 2 }, { 100, 100 });
    scene.world->Improve();
    scene.world->Improve();
    EXPECT_EQ(scene.Shown(), (std::vector<int32_t> { 1, 1 }));
    // No group can rise any more, so the search passes the end of the list twice, sets both flags
    // and gives up without counting an improvement.
    scene.world->Improve();
    EXPECT_TRUE(scene.world->loopedOnce);
    EXPECT_TRUE(scene.world->loopedTwice);
    EXPECT_EQ(scene.world->progress, 2) << "nothing more to raise";
    scene.world->Improve();
    EXPECT_EQ(scene.world->progress, 2);
}

TEST(CommandWorld, ASavedCountReloadsToTheLevelsItsImprovementsShowed)
{
    eng::test::Harness harness;
    // Three groups share the precedence 100, so the result depends on how ties are ordered.
    CommandScene played({ 3, 3, 2, 4 }, { 100, 100, 300, 100 });
    // The group with 300 rises first and is then full, and the three equal ones follow. The fifth
    // improvement raises one of those three again, so a different order of ties after loading
    // would show.
    for (int k = 0; k < 5; ++k)
        played.world->Improve();
    korvun::engine::SaveContext save(korvun::engine::CurrentSerializationVersion, false);
    played.world->Serialize(save, korvun::engine::Phase::Saving);
    const std::vector<int32_t> shown = played.Shown();

    CommandScene fresh({ 3, 3, 2, 4 }, { 100, 100, 300, 100 });
    korvun::engine::LoadContext load(save);
    // The new scene has had no improvement of its own, so its levels, count and floor all come
    // from the record.
    fresh.world->Serialize(load, korvun::engine::Phase::Loading);
    EXPECT_EQ(fresh.Shown(), shown) << "equal precedences fall in the same order every time";
    EXPECT_EQ(fresh.world->progress, 5);
    EXPECT_NEAR(fresh.Floor(), played.Floor(), 1e-6f);
}

TEST(CommandWorld, BadLevelsAndAnEmptySceneAreWarnedAbout)
{
    eng::test::Harness harness;
    test_support::LogCapture log;
    CommandScene empty({}, {});
    empty.world->Improve();
    // The sum of possible improvements starts at -1, and without groups nothing is added to it.
    EXPECT_EQ(empty.world->maxUpgrades, -1);
    EXPECT_TRUE(log.Contains("Warning", "No tiers are available."));
    EXPECT_TRUE(log.Contains("Info", "Discovered 0 command screen entities."));
    CommandScene one({ 2 }, { 100 });
    // The group has only levels 0 and 1. The index 5 is warned about but still becomes the current
    // one, which is why the next call names it as the old tier.
    one.groups[0]->SetTier(5);
    EXPECT_TRUE(log.Contains("Warning", "A new tier at index 5 is null, or out-of-bounds - cannot enable it."));
    one.groups[0]->SetTier(0);
    EXPECT_TRUE(log.Contains("Warning", "An old tier at index 5 is null, or out-of-bounds - cannot disable it."));
    one.world->GetEntity().SetActive(true); // as the command window shows it
    // Going back to a valid level after the bad index leaves exactly that level active.
    EXPECT_TRUE(one.groups[0]->tiers[0].Get()->ActiveSelf());
    EXPECT_FALSE(one.groups[0]->tiers[1].Get()->ActiveSelf());
}

} // namespace
} // namespace korvun::game::test
