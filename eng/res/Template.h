#pragma once

#include "eng/io/IoResult.h"

#include <memory>
#include <string>
#include <string_view>

namespace eng {

class Entity;
class EntityTree;
class Scene;
class Transform;

/// A description of an entity tree that can be copied into scenes ("prefabs/tokens/Headquarter"): one entity
/// in the JSON form of eng/res/EntityTree.h, with its children. Reference fields name objects of the same
/// copy: "." is the root entity, "Flag/Pole" a descendant by child names, and "#Type" after either a
/// component of that registered type on it ("#Transform" its transform), e.g. "Flag#SpriteSwap".
class Template {
public:
    /// Only Template makes templates.
    class Key {
        friend class Template;
        Key() = default;
    };

    /// Parses and checks a description: unknown component types, fields that do not fit their component and
    /// references to objects the template does not hold are errors naming the place.
    static IoValue<std::shared_ptr<const Template>> Parse(std::string_view json_text, std::string resource_path);
    /// An empty entity with this name: what a missing or broken template copies as.
    static std::shared_ptr<const Template> Placeholder(std::string resource_path, std::string root_name);

    Template(Key key, std::string resource_path, std::unique_ptr<EntityTree> tree);
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;
    ~Template();

    const std::string& Path() const { return m_path; }
    const std::string& RootName() const;
    const EntityTree& Tree() const { return *m_tree; }

private:
    std::string m_path;
    std::unique_ptr<EntityTree> m_tree;
};

/// Copies a template into the active scene (or under the parent, in the parent's scene), with every component
/// created and its fields set before any of its hooks run; then the copy's scripts run OnCreated/OnEnabled
/// (when active), OnFirstFrame at the next frame. The copy keeps the template's local position, rotation and
/// scale.
Entity& Copy(const Template& original, Transform* parent = nullptr);
/// The same as a root of the given scene.
Entity& Copy(const Template& original, Scene& scene);
/// A copy as Copy makes it, its root left inactive whatever the file says, so that no hook of the copy has run
/// yet: the caller readies it (a world, a place) and switches it on, which runs each script's OnCreated once.
Entity& CopyInactive(const Template& original, Transform* parent = nullptr);

} // namespace eng
