/*
 * Ties a component to its entity, its type and the engine's index, links that stay null until set
 * from outside; the entity and type getters throw until then, while index steps are skipped.
 */
#include "eng/core/Component.h"

#include "eng/core/ComponentIndex.h"
#include "eng/core/Entity.h"

#include <stdexcept>

namespace eng {

// Only the Object part is copied; the links keep their null defaults.
Component::Component(const Component& other)
    : Object(other)
{
}

Component::~Component()
{
    if (m_index) m_index->Remove(*this);
}

Component& Component::operator=(const Component& other)
{
    Object::operator=(other);
    return *this;
}

Entity& Component::GetEntity() const
{
    if (!m_entity) throw std::logic_error("eng::Component: not part of an entity yet");
    return *m_entity;
}

Transform& Component::GetTransform() const
{
    return GetEntity().GetTransform();
}

void Component::Reflect(Fields&) { }

void Component::NoteChanged()
{
    if (m_index) m_index->NoteChange();
}

const ComponentType& Component::Type() const
{
    if (!m_type) throw std::logic_error("eng::Component: not part of an entity yet");
    return *m_type;
}

} // namespace eng
