#pragma once

#include <string>

namespace eng {

class Scene;
class Scenes;

/// Scene files: data/<path>.json holding { "entities": [ ... ] }, root entities in the form of
/// eng/res/EntityTree.h, in file order. Reference fields name objects by a path that starts at a root entity's
/// name ("Map/Zones#ZoneController").
///
/// Fills the scene from the file; answers an error text, empty on success (the scene loader prints it). A
/// missing or broken file adds nothing to the scene.
std::string LoadSceneFile(const std::string& resource_path, Scene& scene);

/// Makes the scenes load scene files by resource path (for loads that name no builder).
void UseSceneFiles(Scenes& scenes);

} // namespace eng
