#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <functional>
#include <string>

namespace eng {
class Button;
class Image;
class Label;
class PanelGroup;
class TextField;
} // namespace eng

namespace korvun::engine {
class LocalizedText;
}

namespace com::korvunworks::foundation {

// Reference holders of interface templates: they bundle a button with its label, icon and panel group so that
// code reaches them through one component; they do nothing of their own.

class IconButton final : public eng::Script {
    ENG_SCRIPT(IconButton, 0)

public:
    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::Image> icon;
    eng::Handle<eng::Button> button;
};

class LabelButton final : public eng::Script {
    ENG_SCRIPT(LabelButton, 0)

public:
    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::PanelGroup> panelGroup;
    eng::Handle<korvun::engine::LocalizedText> label;
    eng::Handle<eng::Button> button;
};

class LabelIcon final : public eng::Script {
    ENG_SCRIPT(LabelIcon, 0)

public:
    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::PanelGroup> panelGroup;
    eng::Handle<eng::Label> label;
    eng::Handle<eng::Image> icon;
};

/// A designers' note on an object.
class Comment final : public eng::Script {
    ENG_SCRIPT(Comment, 0)

public:
    void Reflect(eng::Fields& fields) override;

    std::string comment;
};

/// The text input field's rule for losing focus mid-composition: when the application loses focus while the
/// input method still composes (phonetic or East Asian input), the field keeps the text its display shows, so
/// the characters being composed are not dropped.
class KorvunInputField final : public eng::Script {
    ENG_SCRIPT(KorvunInputField, 0)

public:
    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::TextField> field;

protected:
    void OnAppFocus(bool focused) override;
};

/// A scope guard: runs its constructor action at once and its destructor action on each Dispose.
class RAAI {
public:
    RAAI(const std::function<void()>& constructor, std::function<void()> onDispose)
        : destructor(std::move(onDispose))
    {
        if (constructor) constructor();
    }
    void Dispose() const
    {
        if (destructor) destructor();
    }

    std::function<void()> destructor;
};

} // namespace com::korvunworks::foundation
