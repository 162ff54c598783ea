#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Entity.h"

#include <type_traits>

namespace eng {

/// The first component of exactly this final type on an entity (skipping ones pending destruction). It compares
/// type records instead of casting: the interface looks up rectangles and groups of every element every frame,
/// and the game's systems on the world's entity, which holds many components. `type` is `ComponentType::Of<T>()`.
template <class T> T* FindExact(const Entity& entity, const ComponentType& type)
{
    static_assert(std::is_final_v<T>, "only a final type is found by its exact type");
    for (const auto& component : entity.Components())
        if (&component->Type() == &type && !component->IsDestroyPending()) return static_cast<T*>(component.get());
    return nullptr;
}

/// The same, its type record looked up here; a walk over many entities looks it up once and passes it.
template <class T> T* FindExact(const Entity& entity)
{
    return FindExact<T>(entity, ComponentType::Of<T>());
}

/// The same on the entity or its nearest ancestor that has one.
template <class T> T* FindExactInParents(const Entity& entity)
{
    for (const Entity* at = &entity; at; at = at->ParentEntity())
        if (T* found = FindExact<T>(*at)) return found;
    return nullptr;
}

} // namespace eng
