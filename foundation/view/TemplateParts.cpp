/*
 * Registers the members of each template part with eng::Fields under their own names, and gives
 * the input field its one behaviour: when the application loses focus, text still being composed
 * is written into the field at the caret.
 */
#include "foundation/view/TemplateParts.h"

#include "foundation/data/LocalizedText.h"

#include "eng/core/Engine.h"
#include "eng/core/Fields.h"
#include "eng/input/Input.h"
#include "eng/text/Utf8.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/TextField.h"

#include <algorithm>

namespace com::korvunworks::foundation {

void IconButton::Reflect(eng::Fields& f)
{
    f.Add("icon", icon);
    f.Add("button", button);
}

void LabelButton::Reflect(eng::Fields& f)
{
    f.Add("panelGroup", panelGroup);
    f.Add("label", label);
    f.Add("button", button);
}

void LabelIcon::Reflect(eng::Fields& f)
{
    f.Add("panelGroup", panelGroup);
    f.Add("label", label);
    f.Add("icon", icon);
}

void Comment::Reflect(eng::Fields& f)
{
    f.Add("comment", comment);
}

void KorvunInputField::OnAppFocus(bool focused)
{
    if (focused) return;
    eng::TextField* input = field.Get();
    if (!input) return;
    const std::string& composing = eng::Engine::Current().GetInput().Composition().text;
    // With nothing being composed the field is left alone, so SetText runs only when there are
    // characters to keep.
    if (composing.empty()) return;
    // What the display shows, built from the text itself: a hidden field's display holds only asterisks.
    std::u32string chars = eng::DecodeUtf8(input->text());
    // Clamped to 0..chars.size(), since insert throws past the end: with 3 characters, a caret of
    // 5 becomes 3 and one of -1 becomes 0.
    const size_t caret = std::min(chars.size(), static_cast<size_t>(std::max(0, input->caretPosition())));
    chars.insert(caret, eng::DecodeUtf8(composing));
    input->SetText(eng::EncodeUtf8(chars));
}

void KorvunInputField::Reflect(eng::Fields& f)
{
    f.Add("field", field);
}

} // namespace com::korvunworks::foundation
