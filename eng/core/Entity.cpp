/*
 * Keeps an entity's components, active flag and place among its scene's roots consistent.
 * Construction puts the Transform in slot zero, and later components go through Attach, which
 * records owner and type before telling the engine. Changes of activity go to the engine only when
 * the state seen through the ancestors changes.
 */
#include "eng/core/Entity.h"

#include "eng/core/Engine.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"

#include <stdexcept>

namespace eng {

Entity::Entity(EntityKey, Scene& scene, std::string entity_name)
    : name(std::move(entity_name))
    , m_scene(&scene)
{
    // The Transform is wired by hand instead of through Attach, so the engine gets no
    // OnComponentAttached call for it.
    auto transform = std::make_unique<Transform>();
    transform->m_entity = this;
    transform->m_type = &ComponentType::Of<Transform>();
    m_transform = transform.get();
    m_components.push_back(std::move(transform));
}

Entity::~Entity()
{
    // Scripts first, the Transform last, so a script's destructor still finds its place.
    while (!m_components.empty())
        m_components.pop_back();
}

bool Entity::ActiveInHierarchy() const
{
    for (const Entity* entity = this; entity; entity = entity->ParentEntity())
        if (!entity->m_active_self) return false;
    return true;
}

void Entity::SetActive(bool active)
{
    if (m_active_self == active) return;
    // Read before the flag changes: under an inactive parent both readings are false, so toggling
    // the child refreshes nothing.
    bool was_active = ActiveInHierarchy();
    m_active_self = active;
    if (was_active != ActiveInHierarchy()) m_scene->GetEngine().RefreshHierarchy(*this);
}

void Entity::KeepAcrossLoads()
{
    Transform& root = m_transform->Root();
    Entity& root_entity = root.GetEntity();
    Scene& from = root_entity.GetScene();
    Scene& kept = from.GetEngine().GetScenes().KeptAcrossLoads();
    if (&from == &kept) return;
    std::erase(from.m_roots, &root);
    // The list grows while it is walked, so the hierarchy is gathered level by level. Gathering
    // ends before the first entity changes scene.
    std::vector<Entity*> moving { &root_entity };
    for (size_t i = 0; i < moving.size(); ++i)
        for (Transform* child : moving[i]->GetTransform().Children())
            moving.push_back(&child->GetEntity());
    for (Entity* moved : moving)
        kept.Adopt(from.Release(*moved));
    kept.m_roots.push_back(&root);
}

Component& Entity::Attach(std::unique_ptr<Component> component, const ComponentType& type)
{
    if (!component) throw std::invalid_argument("eng::Entity::Attach: no component");
    if (component->m_entity) throw std::logic_error("eng::Entity::Attach: the component belongs to an entity already");
    component->m_entity = this;
    component->m_type = &type;
    // Taken before the move empties the pointer; the component stays at its address when the
    // vector grows.
    Component& attached = *component;
    m_components.push_back(std::move(component));
    m_scene->GetEngine().OnComponentAttached(attached);
    return attached;
}

Entity* Entity::ParentEntity() const
{
    Transform* parent = m_transform->Parent();
    return parent ? &parent->GetEntity() : nullptr;
}

} // namespace eng
