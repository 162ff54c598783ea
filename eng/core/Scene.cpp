/*
 * Owns a scene's entities and keeps a separate list of its root transforms. CreateEntity hands a
 * new entity to Adopt and links it under a parent or as a root; Release takes one out again as an
 * owned pointer. Until the scene is awake, new entities are also noted by id, for Scenes to wake
 * on activation.
 */
#include "eng/core/Scene.h"

#include "eng/core/Entity.h"

#include <algorithm>
#include <stdexcept>

namespace eng {

Scene::Scene(SceneKey, Engine& engine, std::string name, std::string path)
    : m_engine(engine)
    , m_name(std::move(name))
    , m_path(std::move(path))
{
}

Scene::~Scene()
{
    // Children before their parents, so no entity outlives its parent's transform.
    m_roots.clear();
    while (!m_entities.empty())
        m_entities.pop_back();
}

Entity& Scene::CreateEntity(std::string name, Transform* parent)
{
    // The parent decides the scene, so a new child starts in the same scene as its parent.
    if (parent && &parent->GetEntity().GetScene() != this)
        return parent->GetEntity().GetScene().CreateEntity(std::move(name), parent);
    Entity& entity = Adopt(std::make_unique<Entity>(EntityKey {}, *this, std::move(name)));
    // An id, not a pointer: an entity destroyed before activation then simply looks up as null.
    if (!m_awake) m_built.push_back(entity.GetObjectId());
    Transform& transform = entity.GetTransform();
    transform.m_parent = parent;
    if (parent)
        parent->m_children.push_back(&transform);
    else
        m_roots.push_back(&transform);
    return entity;
}

std::vector<Entity*> Scene::RootEntities() const
{
    std::vector<Entity*> roots;
    roots.reserve(m_roots.size());
    for (Transform* root : m_roots)
        roots.push_back(&root->GetEntity());
    return roots;
}

Entity& Scene::Adopt(std::unique_ptr<Entity> entity)
{
    entity->m_scene = this;
    m_entities.push_back(std::move(entity));
    return *m_entities.back();
}

std::unique_ptr<Entity> Scene::Release(Entity& entity)
{
    auto found = std::find_if(m_entities.begin(), m_entities.end(),
        [&](const std::unique_ptr<Entity>& owned) { return owned.get() == &entity; });
    if (found == m_entities.end()) throw std::logic_error("eng::Scene::Release: the entity is not in this scene");
    // Moved out first, so erase removes an empty pointer and does not destroy the entity.
    std::unique_ptr<Entity> released = std::move(*found);
    m_entities.erase(found);
    std::erase(m_roots, &entity.GetTransform());
    return released;
}

} // namespace eng
