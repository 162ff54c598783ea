#pragma once

#include "game/world/GlobalState.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"

#include <memory>

namespace korvun::game::dialog_parts {

/// A dialog's hold of the dialog switch: taken once per opening and given back exactly once, by the answer or,
/// failing that, when the dialog goes.
class DialogHold {
public:
    explicit DialogHold(const char* name)
        : m_name(name)
    {
    }
    DialogHold(const DialogHold&) = delete;
    DialogHold& operator=(const DialogHold&) = delete;
    ~DialogHold() { Drop(); }

    void Take()
    {
        if (!m_held) GlobalState::IsDialogShown().Retain(m_name);
        m_held = true;
    }
    /// Whether the hold was there to give back.
    bool Drop()
    {
        if (!m_held) return false;
        GlobalState::IsDialogShown().Release(m_name);
        m_held = false;
        return true;
    }

private:
    const char* m_name;
    bool m_held = false;
};

/// A copy of the dialog's layout under the parent, and its dialog component (null when the layout has none).
template <class Dialog> Dialog* CopyLayout(const char* layout, eng::Transform& root)
{
    eng::Entity& copy = eng::Copy(*eng::Resources::LoadTemplate(layout), &root);
    return copy.Get<Dialog>();
}

} // namespace korvun::game::dialog_parts
