#pragma once

// Scene files parsed already, apart from eng/res/SceneFile.h so that the many programs that load scene files by
// path do not read the JSON library's declarations.

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace eng {

class Scene;
class Scenes;

/// As UseSceneFiles with a file's text (eng/res/SceneFile.h), for a scene file parsed already (a level its check
/// read): the first load of resource_path is built from the document, so the file is parsed once; later loads of
/// it read the file again.
void UseSceneFiles(Scenes& scenes, std::string resource_path, std::shared_ptr<const nlohmann::ordered_json> document);
/// Fills the scene from the parsed document of the scene file at resource_path; answers as LoadSceneFile.
std::string LoadSceneDocument(const std::string& resource_path, const nlohmann::ordered_json& document, Scene& scene);

} // namespace eng
