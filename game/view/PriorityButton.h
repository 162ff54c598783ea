#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

namespace eng {
class Label;
}

namespace korvun::engine {
class StateSprite;
}

namespace korvun::ui {

/// The parts of one priority entry of the interface: its arrow, title, button label, icon, and a gradient whose
/// shader fill shows how far the priority has come.
class PriorityButton final : public eng::Script {
    ENG_SCRIPT(PriorityButton, 0)

public:
    /// The gradient's material takes `level` as its "_Fill"; without a gradient or a material nothing changes.
    void SetProgress(float level);

    void Reflect(eng::Fields& fields) override;

    eng::Handle<korvun::engine::StateSprite> arrow;
    eng::Handle<eng::Label> title;
    eng::Handle<eng::Label> buttonLabel;
    eng::Handle<korvun::engine::StateSprite> gradientFill;
    eng::Handle<korvun::engine::StateSprite> icon;
};

} // namespace korvun::ui
