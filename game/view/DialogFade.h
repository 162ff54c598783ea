#pragma once

#include "foundation/view/Fader.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Event.h"
#include "eng/core/Transform.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/PanelGroup.h"

#include <memory>

namespace korvun::game::dialog_fade {

/// A fader over the dialog's panel group, from hidden, that destroys the dialog's object once it has hidden it.
inline std::unique_ptr<korvun::engine::Fader> MakeFader(
    eng::Script& dialog, eng::PanelGroup* group, eng::Connection& hidden)
{
    if (group == nullptr) return nullptr;
    auto fader = std::make_unique<korvun::engine::Fader>(*group, 0.0f);
    eng::Handle<eng::Entity> object(dialog.GetEntity());
    hidden = fader->OnDidHide.Connect([object](korvun::engine::Fader&) {
        if (eng::Entity* gone = object.Get()) eng::Engine::Current().Destroy(*gone);
    });
    return fader;
}

/// A copy of the dialog's layout under the parent, and its dialog component (null when the layout has none).
template <class Dialog> Dialog* CopyLayout(const char* layout, eng::Transform& root)
{
    eng::Entity& copy = eng::Copy(*eng::Resources::LoadTemplate(layout), &root);
    return copy.Get<Dialog>();
}

} // namespace korvun::game::dialog_fade
