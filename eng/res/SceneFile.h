#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace eng {

class EntityTree;
class Scene;
class Scenes;

/// Scene files: data/<path>.json holding { "entities": [ ... ] }, root entities in the form of
/// eng/res/EntityTree.h, in file order. Reference fields name objects by a path that starts at a root entity's
/// name ("Map/Zones#ZoneController").
///
/// Fills the scene from the file; answers an error text, empty on success (the scene loader prints it). A
/// missing or broken file adds nothing to the scene (what a broken one built is destroyed at the frame's end).
/// Each component's fields are read once, checked as they are set.
std::string LoadSceneFile(const std::string& resource_path, Scene& scene);

/// Fills the scene from the text of the scene file at resource_path, read already; answers as LoadSceneFile.
std::string LoadSceneText(const std::string& resource_path, const std::string& text, Scene& scene);

/// Makes the scenes load scene files by resource path (for loads that name no builder).
void UseSceneFiles(Scenes& scenes);
/// As UseSceneFiles, but the first load of resource_path is built from its file's text, read already (a level
/// checked before it is played); later loads of it read the file again, as a restarted game does.
void UseSceneFiles(Scenes& scenes, std::string resource_path, std::shared_ptr<const std::string> text);

/// Scene files read once: the first load of a path reads and checks its file as LoadSceneFile does and keeps
/// its entities' descriptions; every later load of that path builds them again without the file (assets and
/// references are still resolved at each build). For a program that sets one level up many times over; a
/// broken file is not kept, so each load of it reports it.
class KeptSceneFiles {
public:
    KeptSceneFiles();
    KeptSceneFiles(const KeptSceneFiles&) = delete;
    KeptSceneFiles& operator=(const KeptSceneFiles&) = delete;
    ~KeptSceneFiles();

    /// Answers as LoadSceneFile.
    std::string Load(const std::string& resource_path, Scene& scene);

private:
    std::map<std::string, std::shared_ptr<const EntityTree>, std::less<>> m_kept;
};

/// Makes the scenes load scene files through the kept files.
void UseSceneFiles(Scenes& scenes, std::shared_ptr<KeptSceneFiles> kept);

} // namespace eng
