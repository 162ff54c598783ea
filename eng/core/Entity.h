#pragma once

#include "eng/core/Component.h"
#include "eng/core/ComponentType.h"
#include "eng/core/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

class Scene;

/// Only a scene makes entities.
class EntityKey {
    friend class Scene;
    EntityKey() = default;
};

/// A thing in a scene: a name, an active flag, a layer and tag, a Transform and further components.
/// Entities are made by their scene (Scene::CreateEntity, CreateEntity, Instantiate), owned by it, and freed by
/// the end-of-frame destruction step after Destroy.
class Entity final : public Object {
public:
    Entity(EntityKey key, Scene& scene, std::string entity_name);
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    ~Entity() override;

    std::string name;
    int layer = 0;
    std::string tag = "Untagged";

    Transform& GetTransform() const { return *m_transform; }
    Scene& GetScene() const { return *m_scene; }

    bool ActiveSelf() const { return m_active_self; }
    /// Active itself and every ancestor is active.
    bool ActiveInHierarchy() const;
    /// Runs OnEnabled/OnDisabled (and a first OnCreated) for the scripts whose activity this changes.
    void SetActive(bool active);
    bool IsDestroyPending() const { return m_destroy_pending; }

    /// Moves this entity's root, with its hierarchy, out of its scene into the one that outlives single loads.
    void KeepAcrossLoads();

    /// Adds a component; a script runs OnCreated (and OnEnabled) at once when the entity is active.
    template <class T, class... A> T& Add(A&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>, "components derive from eng::Component");
        static_assert(!std::is_same_v<T, Transform>, "every entity already has its Transform");
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T& added = *component;
        Attach(std::move(component), ComponentType::Of<T>());
        return added;
    }
    /// Adds a component made elsewhere (scene files, copies); its type must be the one given.
    Component& Attach(std::unique_ptr<Component> component, const ComponentType& type);

    /// The first component of this type (or derived from it), skipping ones pending destruction.
    template <class T> T* Get() const
    {
        for (const auto& component : m_components)
            if (auto* found = Match<T>(*component)) return found;
        return nullptr;
    }
    template <class T> std::vector<T*> GetAll() const
    {
        std::vector<T*> found;
        for (const auto& component : m_components)
            if (auto* match = Match<T>(*component)) found.push_back(match);
        return found;
    }
    /// This entity first, then its descendants depth first; inactive entities only when asked.
    template <class T> T* GetInChildren(bool include_inactive = false) const
    {
        T* found = nullptr;
        VisitHierarchy(include_inactive, [&](const Entity& entity) {
            found = entity.Get<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T> std::vector<T*> GetAllInChildren(bool include_inactive = false) const
    {
        std::vector<T*> found;
        VisitHierarchy(include_inactive, [&](const Entity& entity) {
            for (T* match : entity.GetAll<T>())
                found.push_back(match);
            return true;
        });
        return found;
    }
    /// This entity first, then its ancestors upwards; inactive entities only when asked.
    template <class T> T* GetInParents(bool include_inactive = false) const
    {
        for (const Entity* entity = this; entity; entity = entity->ParentEntity())
            if (include_inactive || entity->ActiveInHierarchy())
                if (T* found = entity->Get<T>()) return found;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }
    Entity* ParentEntity() const;

private:
    friend class Scene;
    friend class Engine;
    friend class Transform;

    template <class T> static T* Match(Component& component)
    {
        if (component.IsDestroyPending()) return nullptr;
        if constexpr (std::is_same_v<T, Component>)
            return &component;
        else
            return dynamic_cast<T*>(&component);
    }
    template <class Visitor> bool VisitHierarchy(bool include_inactive, Visitor&& visit) const
    {
        if (!include_inactive && !ActiveInHierarchy()) return true;
        if (!visit(*this)) return false;
        for (Transform* child : m_transform->Children())
            if (!child->GetEntity().VisitHierarchy(include_inactive, visit)) return false;
        return true;
    }

    Scene* m_scene;
    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components; ///< The Transform first.
    bool m_active_self = true;
    bool m_destroy_pending = false;
};

} // namespace eng
