#pragma once

#include "tools/mapgen/GeneratedMap.h"

#include <nlohmann/json.hpp>

#include <string>

// The level scenes as JSON documents, for the writers of both layouts (only their sources include this).

namespace korvun::mapgen {

using SceneJson = nlohmann::ordered_json;

/// A number as the scenes write it: the shortest text that reads back as the same float.
SceneJson JsonNumber(float value);
SceneJson JsonPoint(eng::Vector2 p);

/// The phone layout's level scene (LevelSceneJson writes it); the desktop scene starts from it.
SceneJson LevelSceneDocument(const GeneratedMap& map);

/// Indented JSON whose small objects and lists stay on one line, with a final line feed.
std::string SceneText(const SceneJson& json);

} // namespace korvun::mapgen
