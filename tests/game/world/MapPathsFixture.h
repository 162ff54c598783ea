#pragma once

#include "game/world/PathController.h"
#include "game/world/Paths.h"
#include "game/world/WorldMeta.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace korvun::game::test {

/// Lays one path object under the scene description's path list, as a map scene holds it (the list is made on
/// first use), and has the list collect its paths again. The path's control points are its smoothed points.
inline PathController& LayMapPath(WorldMeta& meta, const std::string& ident, std::initializer_list<PathingItems> items,
    std::vector<eng::Vector2> path)
{
    if (meta.paths.Get() == nullptr) {
        eng::Entity& list = eng::CreateEntity("Paths", &meta.GetEntity().GetTransform());
        meta.paths = eng::Handle<Paths>(&list.Add<Paths>());
    }
    eng::Entity& object = eng::CreateEntity(ident, &meta.paths->GetEntity().GetTransform());
    PathController& laid = object.Add<PathController>();
    for (PathingItems item : items)
        laid.associatedItems.Add(item);
    laid._coordinates = path;
    laid._path = std::move(path);
    meta.paths->Collect();
    return laid;
}

} // namespace korvun::game::test
