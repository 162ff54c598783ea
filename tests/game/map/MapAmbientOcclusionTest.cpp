#include "tests/game/map/DesktopLevelTest.h"

#include "game/app/settings/FieldBundle.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/settings/SettingsCard.h"
#include "game/app/shell/App.h"
#include "game/app/shell/VeskoFoundationServices.h"
#include "game/world/WorldController.h"
#include "game/world/WorldMeta.h"

#include "tests/game/app/ScopedAppState.h"
#include "tests/support/PersistentTempFolder.h"
#include "tests/support/ScopedFoundationServices.h"

#include "eng/core/Entity.h"
#include "eng/core/Object.h"
#include "eng/io/Files.h"
#include "eng/render/Camera.h"
#include "eng/render/DrawList.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

constexpr const char* kOcclusionMaterial = "Ambient Occlusion";

/// What the map's occlusion profile file asks for, read apart from the game's own loader.
struct AuthoredOcclusion {
    float intensity = 0.0f;
    float radius = 0.0f;
};

AuthoredOcclusion ReadAuthoredOcclusion(const std::string& map)
{
    const std::filesystem::path file
        = std::filesystem::path(VESKO_SOURCE_DIR) / "data" / "postprocessing" / "levels" / (map + ".json");
    eng::IoValue<std::string> text = eng::ReadFileText(file);
    EXPECT_FALSE(text.HasError()) << file << ": every desktop map has a profile of its own";
    if (text.HasError()) return {};
    const nlohmann::json occlusion = nlohmann::json::parse(text.Value()).at("ambientOcclusion");
    return { occlusion.at("intensity").get<float>(), occlusion.at("radius").get<float>() };
}

/// The darkening drawn in a frame: the camera whose view it covers and its mesh.
struct DrawnOcclusion {
    const eng::Camera* camera = nullptr;
    const eng::Mesh* mesh = nullptr;
};

/// A desktop level with the player's settings in a folder of the test's own.
class MapAmbientOcclusionTest : public DesktopLevelTest {
protected:
    std::vector<DrawnOcclusion> NextFrame()
    {
        harness.Step();
        std::vector<DrawnOcclusion> drawn;
        for (const eng::CameraPass& pass : harness.GetBackend().GetRender().LastDrawList().passes)
            for (const eng::DrawItem& item : pass.items)
                if (item.material && item.material->name == kOcclusionMaterial)
                    drawn.push_back(
                        { dynamic_cast<const eng::Camera*>(eng::FindObject(pass.camera)), item.mesh.get() });
        return drawn;
    }

    test_support::PersistentTempFolder folder;
    test_support::ScopedFoundationServices services { std::make_unique<VeskoFoundationServices>() };
    ScopedAppState state;
};

/// Each desktop map darkens the rim of the player's view by its own authored depth and width, once, over the
/// map camera's view.
TEST_P(MapAmbientOcclusionTest, TheLoadedLevelDarkensTheViewsRimAsItsMapsProfileSays)
{
    harness.GetBackend().KeepDrawList(true);
    WorldController* world = LoadWithLooks();
    ASSERT_NE(world, nullptr);
    ASSERT_NE(world->meta, nullptr);
    const AuthoredOcclusion authored = ReadAuthoredOcclusion(world->meta->GetEntity().name);

    const std::vector<DrawnOcclusion> drawn = NextFrame();
    ASSERT_EQ(drawn.size(), 1u) << GetParam().scene << ": one darkening, over the map's own camera";
    ASSERT_NE(drawn[0].camera, nullptr);
    EXPECT_EQ(drawn[0].camera->GetEntity().tag, "MainCamera") << GetParam().scene;
    ASSERT_NE(drawn[0].mesh, nullptr);
    const std::vector<eng::Color>& colours = drawn[0].mesh->Colors();
    const std::vector<eng::Vector3>& corners = drawn[0].mesh->Vertices();
    ASSERT_EQ(colours.size(), 8u);
    ASSERT_EQ(corners.size(), 8u);
    // The outer corners are the view's, as dark as the map asks; the inner ones clear, the rim's width in.
    EXPECT_NEAR(colours[0].a, authored.intensity, 1e-4f) << GetParam().scene;
    EXPECT_NEAR(colours[4].a, 0.0f, 1e-4f) << GetParam().scene;
    const eng::Vector3 outer = drawn[0].camera->WorldToViewportPoint(corners[0]);
    const eng::Vector3 inner = drawn[0].camera->WorldToViewportPoint(corners[4]);
    EXPECT_NEAR(outer.x, 0.0f, 1e-3f);
    EXPECT_NEAR(outer.y, 0.0f, 1e-3f);
    const eng::Rect pixels = drawn[0].camera->PixelRect();
    const float rim_pixels = authored.radius * std::min(pixels.width, pixels.height);
    EXPECT_NEAR(inner.x * pixels.width, rim_pixels, 0.5f) << GetParam().scene;
    EXPECT_NEAR(inner.y * pixels.height, rim_pixels, 0.5f) << GetParam().scene;
}

INSTANTIATE_TEST_SUITE_P(DesktopLevels, MapAmbientOcclusionTest, EveryDesktopLevel(), DesktopLevelName);

/// The same, switched by the player: a game started with the setting off draws none, the video card's row turns
/// it on in the running game at once, and the settings file keeps the choice for the next start.
class MapAmbientOcclusionSettingTest : public MapAmbientOcclusionTest { };

TEST_P(MapAmbientOcclusionSettingTest, TheVideoRowSwitchesTheMapsOcclusionAndTheSettingsFileKeepsIt)
{
    harness.GetBackend().KeepDrawList(true);
    App::sharedSettings().video.ambientOcculsion = 0;
    ASSERT_FALSE(App::sharedSettings().Flush().HasError());
    ForgetProgramSettings();
    ASSERT_EQ(App::sharedSettings().video.ambientOcculsion, 0) << "the file read back";

    ASSERT_NE(LoadWithLooks(), nullptr);
    EXPECT_TRUE(NextFrame().empty()) << "a game started with the setting off draws no darkening";

    auto& row = dynamic_cast<ToggleBundle&>(*SettingsCard::video().Find("ambient_occlusion"));
    row.OnChange(true);
    row.onApply(row);
    EXPECT_EQ(NextFrame().size(), 1u) << "on in the running game at once";
    ASSERT_FALSE(App::sharedSettings().Flush().HasError());
    ForgetProgramSettings();
    EXPECT_EQ(App::sharedSettings().video.ambientOcculsion, 1) << "the file read back";

    row.OnChange(false);
    row.onApply(row);
    EXPECT_TRUE(NextFrame().empty()) << "and off again";
}

INSTANTIATE_TEST_SUITE_P(DesktopLevel, MapAmbientOcclusionSettingTest,
    testing::Values(DesktopLevelCase { "FloodPlains3d", &Launcher::FloodPlains }), DesktopLevelName);

} // namespace
} // namespace korvun::game::test
