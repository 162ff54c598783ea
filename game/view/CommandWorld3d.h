#pragma once

#include "game/view/CommandWorld.h"

#include "eng/core/Handle.h"
#include "eng/core/Math.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace eng {
class Entity;
class MeshRenderer;
} // namespace eng

namespace korvun::engine {
class MiniCamera3d;
} // namespace korvun::engine

namespace korvun::game {

/// The desktop's command centre: the ground of its map's kind under the buildings, the concrete that spreads over
/// it as the centre grows, and the drone and overview cameras, which pull back as the centre grows and keep the
/// orbit they had turned.
class CommandWorld3d : public CommandWorld {
    ENG_SCRIPT(CommandWorld3d, 0)

public:
    void Reflect(eng::Fields& f) override;
    void Improve() override;
    void FadeFloor(float percent) override;
    /// Keeps the map's floor kind and shows its floor.
    void PassMeta(int32_t floorType);
    /// Kind 0 shows the grass alone, 1 the sand, 2 the stone; other kinds change nothing.
    void ReloadFloor();
    /// Places the drone and the overview camera for the progress made, turned by the orbit they have made.
    void UpdateCamera();
    korvun::engine::MiniCamera3d* camera3d() const;

    // Scene-authoring tools: the camera's present position becomes that end of its pull-back.
    void RecordDroneZoomIn();
    void RecordDroneZoomOut();
    void RecordOverviewZoomIn();
    void RecordOverviewZoomOut();

    eng::Handle<eng::MeshRenderer> floorGrass;
    eng::Handle<eng::MeshRenderer> floorSand;
    eng::Handle<eng::MeshRenderer> floorStone;
    eng::Handle<eng::MeshRenderer> floorConcrete;
    std::vector<float> tierZoomLevels;
    eng::Vector3 droneZoomIn;
    eng::Vector3 droneZoomOut;
    eng::Vector3 overviewZoomIn;
    eng::Vector3 overviewZoomOut;
    float droneZoomModifier = 0.1f;
    float overviewZoomModifier = 1.0f;
    std::optional<int32_t> worldMeta; ///< The floor kind of the map the scene was given.
    /// The buildings' shadows on the ground, cast only above the lowest video quality.
    eng::Handle<eng::Entity> shadows;

protected:
    void OnCreated() override;
    void OnEnabled() override;
};

} // namespace korvun::game
