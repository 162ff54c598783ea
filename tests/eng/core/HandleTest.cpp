/*
 * Runs handles and the current engine through their lifetimes on a headless harness. Entities are
 * created and destroyed through free functions that act on the current engine, so a harness has to
 * exist before the first CreateEntity. Destroy only requests the end of an object; the following
 * Step carries it out, and only then do handles read empty.
 */
#include "Probe.h"

#include "eng/core/Handle.h"
#include "eng/core/Scenes.h"
#include "eng/core/Time.h"
#include "eng/test/Harness.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(HandleTest, HandleReadsEmptyOnceItsObjectIsDestroyed)
{
    test::Harness harness;
    probe::Journal journal;
    Entity& entity = CreateEntity("Token");
    probe::Probe& script = entity.Add<probe::Probe>(journal, "token");
    // Handles are built here from a reference, a pointer and a handle to a derived type, and must
    // all follow the same object.
    Handle<Entity> entity_handle = entity;
    Handle<probe::Probe> script_handle = &script;
    Handle<Script> base_handle = script_handle;
    Handle<Component> component_handle = base_handle;
    EXPECT_EQ(entity_handle.Get(), &entity);
    EXPECT_EQ(&*script_handle, &script);
    EXPECT_EQ(base_handle.Get(), &script);
    EXPECT_TRUE(component_handle == script_handle);

    Destroy(entity);
    EXPECT_TRUE(entity_handle) << "until the destruction step";
    harness.Step();
    EXPECT_FALSE(entity_handle);
    EXPECT_FALSE(script_handle);
    EXPECT_FALSE(base_handle);
    EXPECT_EQ(component_handle.Get(), nullptr);
    EXPECT_THROW(static_cast<void>(entity_handle->name), std::logic_error);
}

TEST(HandleTest, NewObjectInAFreedSlotIsNotReachedThroughAnOldHandle)
{
    test::Harness harness;
    Handle<Entity> old_handle = CreateEntity("Old");
    Destroy(*old_handle);
    harness.Step();
    Entity& reused = CreateEntity("New"); // takes the freed slot
    // The slot index alone matches, so a handle must tell apart two objects that used one slot in
    // turn.
    EXPECT_EQ(reused.GetObjectId().index, old_handle.Id().index);
    EXPECT_FALSE(old_handle);
    EXPECT_TRUE(Handle<Entity>(reused));
}

TEST(EngineTest, EachEngineIsCurrentWhileItTicks)
{
    EXPECT_EQ(Engine::TryCurrent(), nullptr);
    // Held by pointer so it can be destroyed before the test ends, which leaves no engine current.
    auto first = std::make_unique<test::Harness>();
    {
        test::Harness second;
        EXPECT_EQ(&Engine::Current(), &second.GetEngine()) << "the newest engine";
        // Starts at a value no frame count has, so a step that never ran would show.
        int64_t seen_frames = -1;
        Connection step
            = first->GetEngine().AddFrameStep(FrameStage::Services, [&] { seen_frames = Time::frameCount(); });
        first->Step(3);
        EXPECT_EQ(seen_frames, 3) << "time read during the first engine's frame is its own";
        EXPECT_EQ(Time::frameCount(), 0) << "the second engine is current again";
    }
    EXPECT_EQ(&Engine::Current(), &first->GetEngine());
    first.reset();
    EXPECT_EQ(Engine::TryCurrent(), nullptr);
    EXPECT_THROW(Engine::Current(), std::logic_error);
}

TEST(HandleTest, EmptyHandlesCompareEqualAndReadEmpty)
{
    Handle<Entity> none;
    Handle<Entity> from_null = nullptr;
    Handle<Entity> from_null_pointer = static_cast<Entity*>(nullptr);
    EXPECT_FALSE(none);
    EXPECT_TRUE(none == from_null);
    EXPECT_TRUE(none == from_null_pointer);
    EXPECT_THROW(*none, std::logic_error);
}

} // namespace
} // namespace eng
