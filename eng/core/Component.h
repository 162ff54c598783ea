#pragma once

#include "eng/core/Object.h"

#include <cstdint>

namespace eng {

class Entity;
class Fields;
class Transform;
class ComponentIndex;
struct MethodTable;
struct ComponentType;

/// A part of an entity: data plus, for scripts, hooks the frame loop calls. Owned by its entity.
class Component : public Object {
public:
    Component() = default;
    /// A copy belongs to no entity until one takes it.
    Component(const Component& other);
    Component& operator=(const Component& other);
    /// Leaves the engine's component index.
    ~Component() override;

    Entity& GetEntity() const;
    Transform& GetTransform() const;
    /// Set from the moment Destroy asks for it until the end-of-frame destruction step frees the component.
    bool IsDestroyPending() const { return m_destroy_pending; }
    const ComponentType& Type() const;
    /// Whether the type registered itself by name (ENG_COMPONENT and ENG_SCRIPT override this).
    virtual bool EngIsRegistered() const { return false; }

    /// Lists the authored fields and references: what scene and template files, saves and the inspector read
    /// and write (eng::Fields). Overrides list their base's fields first.
    virtual void Reflect(Fields& fields);
    /// The methods files may call by name (ENG_METHODS overrides this); null when there are none.
    virtual const MethodTable* EngMethods() const { return nullptr; }

protected:
    /// What this component covers changed (a collider's shape): data derived from the engine's component
    /// index, such as the physics bounds, is worked out again.
    void NoteChanged();

private:
    friend class Entity;
    friend class Engine;
    friend class ComponentIndex;

    Entity* m_entity = nullptr;
    const ComponentType* m_type = nullptr;
    bool m_destroy_pending = false;
    ComponentIndex* m_index = nullptr; ///< Set while the engine's index holds this component.
    uint64_t m_index_sequence = 0; ///< Order of joining the index.
};

} // namespace eng
