#pragma once

#include "eng/core/Object.h"

namespace eng {

class Entity;
class Fields;
class Transform;
struct ComponentType;

/// A part of an entity: data plus, for scripts, hooks the frame loop calls. Owned by its entity.
class Component : public Object {
public:
    Component() = default;
    /// A copy belongs to no entity until one takes it.
    Component(const Component& other);
    Component& operator=(const Component& other);
    ~Component() override = default;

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

private:
    friend class Entity;
    friend class Engine;

    Entity* m_entity = nullptr;
    const ComponentType* m_type = nullptr;
    bool m_destroy_pending = false;
};

} // namespace eng
