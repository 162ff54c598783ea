/*
 * Loads the phone and desktop map camera templates, checks that their references resolve, and pans
 * each camera with a held key. A pass of the loop copies one template, sets the world size, key
 * bindings and zoom, holds the up arrow for some frames and compares the camera's height before
 * and after. It ends by releasing the key and destroying the copy, because both passes share one
 * harness and the second expects its own camera to be the main one.
 */
#include "game/app/settings/ButtonEvent.h"
#include "game/app/settings/ButtonEvents.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/VeskoFoundationServices.h"
#include "game/view/GameCamera2d.h"

#include "tests/support/PersistentTempFolder.h"
#include "tests/support/ScopedFoundationServices.h"
#include "tests/support/ScopedPackagedData.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/input/Input.h"
#include "eng/render/Camera.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/test/Harness.h"
#include "foundation/data/FileStreamStrategy.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <string>

namespace korvun::game {
namespace {

/// The map cameras of both layouts, copied from the game's own templates.
class MapCameraTemplate : public testing::Test {
protected:
    // Runs before the members are destroyed, so a settings write still going on in the background
    // lands while the temporary folder exists. The shared settings are then dropped so that they
    // do not carry over into the next test.
    void TearDown() override
    {
        dynamic_cast<korvun::engine::FileStreamStrategy&>(*App::sharedSettings().fileStrategy).WaitForBackgroundWrite();
        App::ForgetSharedSettings();
    }

    // Members are destroyed in reverse order, so the folder outlives the services, the harness and
    // the packaged data.
    test_support::PersistentTempFolder folder;
    test_support::ScopedFoundationServices services { std::make_unique<VeskoFoundationServices>() };
    eng::test::Harness harness;
    test_support::ScopedPackagedData data { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
};

TEST_F(MapCameraTemplate, EachLayoutsCameraDrivesItsOwnCameraAndPansOnItsHeldKeys)
{
    for (const char* path : { "prefabs/cameras/MapCamera", "PC/prefabs/cameras/MapCamera" }) {
        SCOPED_TRACE(path);
        const std::shared_ptr<const eng::Template> authored = eng::Resources::LoadTemplate(path);
        ASSERT_NE(authored, nullptr);
        eng::Entity& rig = eng::Copy(*authored);
        GameCamera2d* camera = rig.GetInChildren<GameCamera2d>();
        ButtonEvents* keys = rig.Get<ButtonEvents>();
        ASSERT_NE(camera, nullptr);
        ASSERT_NE(keys, nullptr);
        ASSERT_NE(camera->cam.Get(), nullptr);
        EXPECT_EQ(camera->cam.Get(), camera->GetEntity().Get<eng::Camera>()) << "the file's reference is resolved";
        EXPECT_EQ(eng::Camera::Main(), camera->cam.Get());
        EXPECT_FLOAT_EQ(camera->panSpeed, 0.9f);
        EXPECT_GT(camera->keyPanSpeed, 0.0f);

        camera->SetWorldSize({ 432, 340 });
        camera->SetupButtonEvents(*keys);
        harness.Step(1);
        camera->SetZoom(0.0f);
        const float start = camera->GetTransform().LocalPosition().y;
        // The key stays down until its release is queued further below, so it is held through all
        // ten frames.
        harness.GetBackend().QueueInput(
            [](eng::Input& input) { input.PressKey(eng::Key::UpArrow); }); // its alternative
        harness.Step(10);
        EXPECT_TRUE(keys->IsPressed(ButtonEvent::Get(ButtonEvent::Ident::camera_forward)));
        EXPECT_GT(camera->GetTransform().LocalPosition().y, start) << "forward pans up the map";
        // The arrow is still held here, so the lock alone has to keep the camera in place.
        camera->enableMapPan = false;
        const float locked = camera->GetTransform().LocalPosition().y;
        harness.Step(5);
        EXPECT_EQ(camera->GetTransform().LocalPosition().y, locked) << "a locked camera stays";
        harness.GetBackend().QueueInput([](eng::Input& input) { input.ReleaseKey(eng::Key::UpArrow); });
        eng::Destroy(rig);
        // Gives the release and the destruction a frame to take effect before the next template is
        // copied.
        harness.Step(1);
    }
}

} // namespace
} // namespace korvun::game
