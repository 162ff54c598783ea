/*
 * Checks the index through which components are found by type, including by a base class. The
 * tests build labelled components inside a harness and compare the labels found, in order, with
 * those expected. They set two views side by side: the lookup, which drops a component as soon as
 * it is switched off or its destruction is asked for, and the count, which falls once the
 * component is really freed.
 */
#include "eng/core/ComponentIndex.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/test/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

class Marker : public Component {
public:
    std::string label;
};
class Beacon final : public Marker { };
class Flare final : public Marker { };
class Unrelated final : public Component { };

template <class T> std::vector<std::string> Labels(const std::vector<T*>& found)
{
    std::vector<std::string> labels;
    for (const T* marker : found)
        labels.push_back(marker->label);
    return labels;
}

class ComponentIndexTest : public ::testing::Test {
protected:
    template <class T> T& Make(const std::string& label, Transform* parent = nullptr)
    {
        // The label names both the entity and the component, and the component's copy is what
        // Labels reads back.
        T& made = CreateEntity(label, parent).Add<T>();
        made.label = label;
        return made;
    }

    test::Harness harness;
};

TEST_F(ComponentIndexTest, FindsEveryComponentOfATypeAndItsDerivedTypesInTheOrderAdded)
{
    Beacon& a = Make<Beacon>("a");
    Make<Flare>("b", &a.GetTransform()); // under a: scene order and order added agree
    Make<Beacon>("c");
    CreateEntity("other").Add<Unrelated>();
    Make<Flare>("d");
    Scenes& scenes = harness.GetScenes();
    EXPECT_EQ(Labels(scenes.FindAllOfType<Marker>()), (std::vector<std::string> { "a", "b", "c", "d" }));
    EXPECT_EQ(Labels(scenes.FindAllOfType<Beacon>()), (std::vector<std::string> { "a", "c" }));
    EXPECT_EQ(Labels(scenes.FindAllOfType<Flare>()), (std::vector<std::string> { "b", "d" }));
    EXPECT_EQ(scenes.FindAllOfType<Unrelated>().size(), 1u);
    // Two of the four markers are beacons; the flares, though they share the base class, do not
    // add to this count.
    EXPECT_EQ(harness.GetEngine().Components().CountOf(ComponentType::Of<Beacon>()), 2u);
}

TEST_F(ComponentIndexTest, InactiveAndDestroyedComponentsAreLeftOutAndFreedOnesLeaveTheIndex)
{
    Beacon& a = Make<Beacon>("a");
    Beacon& b = Make<Beacon>("b");
    Beacon& c = Make<Beacon>("c");
    Flare& child = Make<Flare>("child", &c.GetTransform());
    Scenes& scenes = harness.GetScenes();
    const ComponentIndex& index = harness.GetEngine().Components();

    // Switching c off hides child too, because child sits under it. Passing true to the lookup
    // brings both back.
    c.GetEntity().SetActive(false);
    EXPECT_EQ(Labels(scenes.FindAllOfType<Marker>()), (std::vector<std::string> { "a", "b" }));
    EXPECT_EQ(Labels(scenes.FindAllOfType<Marker>(true)), (std::vector<std::string> { "a", "b", "c", "child" }));
    static_cast<void>(child);

    Destroy(a);
    EXPECT_EQ(Labels(scenes.FindAllOfType<Marker>(true)), (std::vector<std::string> { "b", "c", "child" }))
        << "left out as soon as its destruction is asked for";
    EXPECT_EQ(index.CountOf(ComponentType::Of<Beacon>()), 3u) << "still alive until the destruction step";
    Destroy(b.GetEntity());
    Destroy(c.GetEntity());
    // The step carries out the three pending destructions, of which the first was for a component
    // alone and the others for whole entities.
    harness.Step();
    EXPECT_EQ(index.CountOf(ComponentType::Of<Beacon>()), 0u);
    EXPECT_EQ(index.CountOf(ComponentType::Of<Flare>()), 0u) << "children go with their parent";
    EXPECT_TRUE(scenes.FindAllOfType<Marker>(true).empty());
}

TEST_F(ComponentIndexTest, ComponentsOfAnUnloadedSceneLeaveTheIndex)
{
    Scenes& scenes = harness.GetScenes();
    scenes.RegisterBuilder("Level", [](Scene& scene) { scene.CreateEntity("Flag").Add<Beacon>().label = "flag"; });
    scenes.Load("Level");
    harness.Step(3);
    ASSERT_EQ(Labels(scenes.FindAllOfType<Beacon>()), (std::vector<std::string> { "flag" }));
    // This load replaces the first level, so a count of 1 rather than 2 shows that the old flag
    // was freed and not merely hidden from lookups.
    scenes.Load("Level");
    harness.Step(3);
    EXPECT_EQ(harness.GetEngine().Components().CountOf(ComponentType::Of<Beacon>()), 1u)
        << "the old level's copy went with it";
}

} // namespace
} // namespace eng
