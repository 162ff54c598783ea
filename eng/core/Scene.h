#pragma once

#include "eng/core/Object.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Engine;
class Entity;
class Transform;

/// Only Scenes makes scenes.
class SceneKey {
    friend class Scenes;
    SceneKey() = default;
};

/// A loaded set of entities. Scenes are made and unloaded by Scenes; a Scene& stays valid until its unload.
class Scene {
public:
    Scene(SceneKey key, Engine& engine, std::string name, std::string path);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return m_name; }
    /// What was asked to load: the builder's name or the scene file's path.
    const std::string& Path() const { return m_path; }
    Engine& GetEngine() const { return m_engine; }

    /// A new active entity, as the last root of this scene or the last child of the parent. While the scene is
    /// being built, the scripts' hooks wait until the whole scene is built.
    Entity& CreateEntity(std::string name, Transform* parent = nullptr);
    std::vector<Entity*> RootEntities() const;
    size_t EntityCount() const { return m_entities.size(); }
    const std::vector<std::unique_ptr<Entity>>& Entities() const { return m_entities; }

private:
    friend class Scenes;
    friend class Engine;
    friend class Entity;
    friend class Transform;

    Entity& Adopt(std::unique_ptr<Entity> entity);
    std::unique_ptr<Entity> Release(Entity& entity);

    Engine& m_engine;
    std::string m_name;
    std::string m_path;
    std::vector<std::unique_ptr<Entity>> m_entities; ///< In the order they joined this scene.
    std::vector<Transform*> m_roots;
    bool m_awake = false; ///< Hooks run; false while the scene is being built.
    std::vector<ObjectId> m_built; ///< Entities made while the scene was being built, woken by its activation.
};

} // namespace eng
