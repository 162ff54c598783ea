/*
 * Gives animation tests a headless engine over a temporary data folder. Write puts a JSON asset in
 * it under its resource path, and the engine's loaders then find it by that path. Loaded clips,
 * controllers and timelines are dropped before and after each test, so a path reused by the next
 * test is read anew.
 */
#pragma once

#include "eng/anim/AnimationClip.h"
#include "eng/anim/AnimatorController.h"
#include "eng/anim/Timeline.h"
#include "eng/core/Engine.h"
#include "eng/io/Files.h"
#include "eng/test/Harness.h"
#include "tests/support/ScopedPackagedData.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string_view>

namespace test_support {

/// A headless engine with a fresh data folder that clips, controllers and timelines are written into.
class AnimFixture : public ::testing::Test {
protected:
    AnimFixture()
        : m_packaged(m_folder.Path())
    {
        ForgetAnimationAssets();
    }
    ~AnimFixture() override { ForgetAnimationAssets(); }

    void Write(std::string_view resource_path, std::string_view json)
    {
        std::filesystem::path file = m_folder.Path() / (std::string(resource_path) + ".json");
        // A failed ASSERT returns from Write only; the calling code goes on.
        ASSERT_FALSE(eng::CreateFolders(file.parent_path()).HasError());
        ASSERT_FALSE(eng::WriteFileText(file, json).HasError());
    }
    int64_t Frame() { return harness.GetEngine().GetTime().frame_count; }

    static void ForgetAnimationAssets()
    {
        eng::AnimationClip::ForgetLoaded();
        eng::AnimatorController::ForgetLoaded();
        eng::TimelineAsset::ForgetLoaded();
    }

    // The order matters: the packaged data needs the folder's path, and the harness is destroyed
    // first, the folder last.
    TempFolder m_folder { "vesko-anim" };
    ScopedPackagedData m_packaged;
    eng::test::Harness harness;
};

} // namespace test_support
