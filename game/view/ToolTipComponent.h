#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <string>

namespace eng {
class Entity;
class UiRect;
} // namespace eng

namespace korvun::engine {
class LocalizedText;
}

namespace korvun::ui {

/// The panel a tooltip shows: a backing, a text area and its localised text, under one root object. The
/// tooltip logic gives it its text and width.
class ToolTipComponent : public eng::Script {
    ENG_SCRIPT(ToolTipComponent, 0)

public:
    eng::Handle<eng::Entity> toolTipRoot;
    eng::Handle<eng::UiRect> toolTipRect;
    eng::Handle<eng::UiRect> toolTipTextRect;
    eng::Handle<korvun::engine::LocalizedText> toolTipText;

    void Show(bool enable);
    bool IsShown() const;
    /// A text with "[" carries a key hint: it is marked entirely English so a right-to-left language leaves
    /// it as it is. The mark stays for later texts.
    void SetText(std::string text);
    /// The backing and the text area become this wide (the backing as high as the text area), laid out now.
    void Resize(float fixedWidth);

    void Reflect(eng::Fields& f) override;
};

} // namespace korvun::ui
