#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <memory>
#include <optional>
#include <string>

namespace eng {
class Image;
class Label;
class Scene;
class SceneLoad;
class Scenes;
} // namespace eng

namespace korvun::engine {
class Benchmark;
}

namespace korvun::game {

class LaunchData;

/// The loader scene's script: brings up the map's level scene and the in-game interface scene side by side,
/// holds both at the point where they wait for activation, releases both in the same frame so the map and its
/// interface appear together, and then removes its own scene.
class LevelLoader : public eng::Script {
    ENG_SCRIPT(LevelLoader, 0)

public:
    static constexpr const char* kScene = "LevelLoader";
    static constexpr const char* kInterfaceScene = "Game2d";
    /// Where a load waits for its activation.
    static constexpr float kReadyProgress = 0.9f;

    /// Registers the loader scene and the in-game interface scene in the layout, and lets level files load.
    static void RegisterScenes(eng::Scenes& scenes, bool desktop);
    /// The level scene a launch plays: "levels/" and the map's phone level scene, or its desktop one on the
    /// desktop, whose camera and map looks are made for it.
    static std::string LevelSceneOf(const LaunchData& launch, bool desktop);
    /// The loading caption of a launch: its operation and region.
    static std::string TitleOf(const LaunchData& launch);

    std::string title;
    bool desktop = false; ///< The desktop layout loads the maps' desktop scenes.
    eng::Handle<eng::Label> caption;
    eng::Handle<eng::Image> icon; ///< Its width shows the progress.
    std::shared_ptr<eng::SceneLoad> uiLoader;
    std::shared_ptr<eng::SceneLoad> levelLoader;
    std::shared_ptr<LaunchData> launchdata;
    bool wasLevelLoaded = false;
    bool wasUILoaded = false;
    /// Why the level could not be loaded; the load screen stays.
    std::optional<std::string> failure;

    float Progress() const;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    std::shared_ptr<korvun::engine::Benchmark> m_benchmark;
    bool m_removed = false;
};

} // namespace korvun::game
