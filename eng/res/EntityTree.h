#pragma once

#include "eng/io/IoResult.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace eng {

class Entity;
class Scene;
class Transform;

/// Entity descriptions as template and scene files hold them, and their copies into scenes. One entity:
///
///     { "name": "Flag", "active": true, "layer": 0, "tag": "Untagged",
///       "position": { "x": 0, "y": 0, "z": 0 }, "rotation": { "x": 0, "y": 0, "z": 0, "w": 1 },
///       "scale": { "x": 1, "y": 1, "z": 1 },
///       "components": [ { "type": "SpriteSwap", "fields": { ... } } ],
///       "children": [ ... ] }
///
/// Every member is optional. Components are named by their registered type name ("eng.Camera",
/// "korvun.game.Token": see ENG_COMPONENT); "fields" are their reflected fields (eng::Fields, the JSON rules of
/// eng/io/Json.h), each set through the component's setter (its OnWrite action). An asset field (a sprite,
/// texture, material, mesh...) holds a resource path loaded through eng::Resources. A reference field names an object
/// of the same file by an entity path, optionally followed by "#Type" for a component of that registered type on it
/// ("#Transform" for its transform). How paths start depends on the file (see Naming).
class EntityTree {
public:
    enum class Naming {
        FromRoot, ///< Templates: "." is the root entity, "Flag/Pole" a descendant of it.
        FromSceneRoots, ///< Scene files: "Map" is a root entity by name, "Map/Zones" a descendant of it.
    };

    explicit EntityTree(Naming naming);
    EntityTree(const EntityTree&) = delete;
    EntityTree& operator=(const EntityTree&) = delete;
    ~EntityTree();

    /// Reads one root entity with its children; the error names the place ("entity 'Map/Zones': ...").
    IoResult AddRoot(const nlohmann::ordered_json& json);
    /// An empty root entity with this name.
    void AddEmptyRoot(std::string name);
    /// Tries every component's fields on a scratch component and checks every reference, so that a broken
    /// file is found when it is loaded rather than at each copy.
    IoResult Check() const;
    /// Check, also keeping where each component's fields sit in its type's listing, so that every later Build reads
    /// them without looking their names up (a template, built at every copy).
    IoResult CheckAndPlan();

    std::size_t RootCount() const { return m_roots.size(); }
    const std::string& RootName(std::size_t index) const;
    bool RootActive(std::size_t index) const;

    /// Builds every root (in the scene, or under the parent when one is given). All components are made and
    /// all fields set before any root is activated, so no hook sees a field unset. Problems left for copy time
    /// (a reference inside a nested record) are printed, naming the file.
    std::vector<Entity*> Build(Scene& scene, Transform* parent, const std::string& file_path) const;
    /// Build with the problems printed and every root left inactive, none of its hooks run: the caller switches
    /// the roots on once it has readied them.
    std::vector<Entity*> BuildInactive(Scene& scene, Transform* parent, const std::string& file_path) const;
    /// Check and Build in one: each component's fields are read once, into the component built. A file Check
    /// refuses answers Check's error, and what was built for it is destroyed.
    IoValue<std::vector<Entity*>> BuildChecked(Scene& scene, Transform* parent, const std::string& file_path) const;

    struct Node;

private:
    /// Every entity made and every field read, the roots still inactive; the read problems are collected, and
    /// `unchecked` (when given) is set once a component shows something only Check refuses.
    std::vector<Entity*> BuildInactive(Scene& scene, Transform* parent, const std::string& file_path,
        std::vector<std::string>& problems, bool* unchecked) const;
    /// Prints the problems, naming the file, and activates the roots the file has active.
    void Activate(const std::vector<Entity*>& built, const std::vector<std::string>& problems) const;

    Naming m_naming;
    std::vector<std::unique_ptr<Node>> m_roots;
    std::size_t m_part_count = 0; ///< Components over every root, so a build makes room for them at once.
};

} // namespace eng
