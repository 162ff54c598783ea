#pragma once

#include <memory>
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

/// Fills the scene from the text of the scene file at resource_path, read already; answers as LoadSceneFile.
std::string LoadSceneText(const std::string& resource_path, const std::string& text, Scene& scene);

/// Makes the scenes load scene files by resource path (for loads that name no builder).
void UseSceneFiles(Scenes& scenes);
/// As UseSceneFiles, but the first load of resource_path is built from its file's text, read already (a level
/// checked before it is played); later loads of it read the file again, as a restarted game does.
void UseSceneFiles(Scenes& scenes, std::string resource_path, std::shared_ptr<const std::string> text);

} // namespace eng
