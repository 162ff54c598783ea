/*
 * Checks that the ambient occlusion setting reaches a post-processing volume when the settings
 * component is created and again at each ApplySettings. MakeSettings builds a volume and an
 * inactive component that points at it; the test stores a setting and then activates the entity,
 * which creates the component. The outcome is read from the effect's flags and from the number of
 * items drawn in a frame. Where the effect or the volume is missing, the logged path is checked
 * instead.
 */
#include "game/app/settings/PostProcessingProfileSettings.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/VeskoFoundationServices.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/render/Camera.h"
#include "eng/render/DrawList.h"
#include "eng/render/PostProcessing.h"
#include "eng/render/RenderState.h"
#include "eng/test/Harness.h"
#include "tests/game/app/ScopedAppState.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PersistentTempFolder.h"
#include "tests/support/ScopedFoundationServices.h"

#include <gtest/gtest.h>

namespace korvun::engine {
namespace {

using korvun::game::App;

class PostProcessingProfileSettingsTest : public ::testing::Test {
protected:
    // Draw lists have to be kept from the start, because ScreenItems reads the last one after its
    // frame is over.
    PostProcessingProfileSettingsTest() { harness.GetBackend().KeepDrawList(true); }

    /// A volume on its own object and the settings component on "Scene/Post", created inactive so a test sets
    /// the setting before the component's creation.
    PostProcessingProfileSettings& MakeSettings(bool with_occlusion)
    {
        eng::Entity& volumeObject = eng::CreateEntity("Volume");
        volume = &volumeObject.Add<eng::PostProcessVolume>();
        // Without the effect, occlusion stays null, so a test that passes false must not use it.
        if (with_occlusion) occlusion = &volume->profile->AddSettings<eng::AmbientOcclusion>();
        eng::Entity& parent = eng::CreateEntity("Scene");
        eng::Entity& post = eng::CreateEntity("Post", &parent.GetTransform());
        // Switched off before the component is added; otherwise creation would run at once, ahead
        // of the volume being set below.
        post.SetActive(false);
        auto& settings = post.Add<PostProcessingProfileSettings>();
        settings.volume = *volume;
        return settings;
    }
    // Runs a frame first, so the count reflects the latest change. A list without passes counts as
    // 0, which also keeps front() off an empty list.
    size_t ScreenItems()
    {
        harness.Step();
        const eng::DrawList& list = harness.GetBackend().GetRender().LastDrawList();
        return list.passes.empty() ? 0 : list.passes.front().items.size();
    }

    test_support::PersistentTempFolder folder;
    test_support::ScopedFoundationServices services { std::make_unique<korvun::game::VeskoFoundationServices>() };
    korvun::game::test::ScopedAppState state;
    eng::test::Harness harness;
    eng::PostProcessVolume* volume = nullptr;
    eng::AmbientOcclusion* occlusion = nullptr;
};

TEST_F(PostProcessingProfileSettingsTest, TheVideoSettingSwitchesTheEffectAtCreationAndAtEveryApply)
{
    eng::CreateEntity("Camera").Add<eng::Camera>();
    App::sharedSettings().video.ambientOcculsion = 0;
    PostProcessingProfileSettings& settings = MakeSettings(true);
    // The effect starts switched on, so finding it off after creation proves that the stored 0 was
    // applied. The override flag stays set: the value is forced to off, not left to a default.
    occlusion->active = true;
    occlusion->enabled = { true, true };
    settings.GetEntity().SetActive(true); // created now
    EXPECT_FALSE(occlusion->active);
    EXPECT_FALSE(occlusion->enabled.value);
    EXPECT_TRUE(occlusion->enabled.overrideState);
    EXPECT_EQ(ScreenItems(), 0u) << "nothing drawn for a switched-off effect";

    App::sharedSettings().video.ambientOcculsion = 1;
    settings.ApplySettings();
    EXPECT_TRUE(occlusion->active);
    EXPECT_TRUE(occlusion->enabled.value);
    EXPECT_EQ(ScreenItems(), 1u) << "the darkening is drawn over the scene";

    App::sharedSettings().video.ambientOcculsion = 2;
    settings.ApplySettings();
    EXPECT_FALSE(occlusion->IsDrawn()) << "only 1 means on";
}

TEST_F(PostProcessingProfileSettingsTest, AVolumeWithoutTheEffectIsLoggedWithThePathAndLeftAlone)
{
    // Capturing starts before the entity is activated, because the first message is logged during
    // creation.
    test_support::LogCapture log;
    PostProcessingProfileSettings& settings = MakeSettings(false);
    settings.GetEntity().SetActive(true);
    EXPECT_TRUE(log.Contains("Debug", "Unable to locate ambient occlussion on Scene/Post"));
    EXPECT_TRUE(volume->profile->settings.empty()) << "no effect is added to the profile";

    // Cleared so that the earlier message, which has the same text, cannot satisfy the check for
    // an empty volume handle.
    log.Clear();
    settings.volume = eng::Handle<eng::PostProcessVolume>();
    settings.ApplySettings();
    EXPECT_TRUE(log.Contains("Debug", "Unable to locate ambient occlussion on Scene/Post")) << "no volume at all";
}

} // namespace
} // namespace korvun::engine
