#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

namespace eng {
class Button;
class Image;
class Label;
} // namespace eng

namespace com::korvunworks::foundation {

/// The button template of the popups: a button with its label and icon, reached through one component.
class LabelIconButton final : public eng::Script {
    ENG_SCRIPT(LabelIconButton, 0)

public:
    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::Label> label;
    eng::Handle<eng::Image> icon;
    eng::Handle<eng::Button> button;
};

/// The busy spinner: turns about the screen's normal while its object is active (clockwise for a negative rate).
class SpinningWheel final : public eng::Script {
    ENG_SCRIPT(SpinningWheel, 0)

public:
    void Show();
    void Hide();
    void Reflect(eng::Fields& fields) override;

    float rotationRate = -200.0f; ///< Degrees a second.

protected:
    void OnFrame() override;
};

} // namespace com::korvunworks::foundation
