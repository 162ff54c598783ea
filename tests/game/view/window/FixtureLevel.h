#pragma once

#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/map/ZoneLooks.h"
#include "game/world/WorldController.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "eng/res/SceneFile.h"

#include <gtest/gtest.h>

#include <memory>

namespace korvun::game::test {

/// The fixture level (from the packaged data folder in use) loaded in the engine, its zones drawn with their looks
/// under a still orthographic camera that shows the whole map; the world, or none with the failure reported.
inline WorldController* OpenFixtureLevelUnderCamera(eng::Engine& engine)
{
    eng::UseSceneFiles(engine.GetScenes());
    LaunchData::Setup() = std::make_shared<LaunchData>(Launcher::FloodPlains());
    std::shared_ptr<eng::SceneLoad> load = engine.GetScenes().Load("levels/Fixture2d");
    for (int i = 0; i < 4 && !load->IsDone(); ++i)
        engine.Tick();
    if (!load->IsDone() || !load->Error().empty()) {
        ADD_FAILURE() << "the fixture level: " << load->Error();
        return nullptr;
    }
    engine.Tick();
    WorldController* world = engine.GetScenes().FindOfType<WorldController>();
    if (world == nullptr) {
        ADD_FAILURE() << "the fixture level holds no world";
        return nullptr;
    }
    eng::Entity& camera_entity = eng::CreateEntity("Main Camera");
    camera_entity.tag = "MainCamera";
    camera_entity.GetTransform().SetLocalPosition({ 0, 13, -100 });
    auto& camera = camera_entity.Add<eng::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 180.0f;
    camera.backgroundColor = { 0.16f, 0.2f, 0.18f, 1.0f };
    AddZoneLooks(*world);
    return world;
}

} // namespace korvun::game::test
