/*
 * Connects a script to its engine: enabling, destruction and routines are forwarded there once
 * m_sequence is non-zero. While it is 0, neither the entity nor the engine is touched.
 */
#include "eng/core/Script.h"

#include "eng/core/Console.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"

namespace eng {

Script::Script(const Script& other)
    : Component(other)
    , m_enabled(other.m_enabled)
{
}

Script& Script::operator=(const Script& other)
{
    // This script keeps its own enabled flag and life-cycle state.
    Component::operator=(other);
    return *this;
}

Script::~Script()
{
    if (m_sequence != 0) GetEntity().GetScene().GetEngine().ForgetScript(*this);
}

void Script::SetEnabled(bool enabled)
{
    if (m_enabled == enabled) return;
    // Stored before the refresh, so the engine reads the new value.
    m_enabled = enabled;
    if (m_sequence != 0) GetEntity().GetScene().GetEngine().RefreshScript(*this);
}

bool Script::IsActiveAndEnabled() const
{
    return m_live && !m_destroyed;
}

Coro::Id Script::StartCoro(Coro coro)
{
    // The zero test comes first because GetEntity must not be reached without a sequence. Testing
    // the flags instead of m_live keeps the answer independent of whether OnEnabled has run.
    if (m_sequence == 0 || !m_enabled || m_destroyed || IsDestroyPending() || !GetEntity().ActiveInHierarchy()) {
        Console::PrintError("Routine not started: the script on \""
            + (m_sequence != 0 ? GetEntity().name : std::string()) + "\" is not active and enabled");
        return 0;
    }
    return GetEntity().GetScene().GetEngine().Coros().Start(std::move(coro), this);
}

void Script::StopCoro(Coro::Id id)
{
    if (m_sequence != 0) GetEntity().GetScene().GetEngine().Coros().Stop(id);
}

void Script::StopAllCoros()
{
    if (m_sequence != 0) GetEntity().GetScene().GetEngine().Coros().StopAll(this);
}

} // namespace eng
