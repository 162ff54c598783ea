#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Fields.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/ui/Selectable.h"

#include <cstdint>
#include <string>

namespace eng {

class Image;
class Label;
class UiRect;

/// What a text field accepts, and how it shows it.
enum class ContentType : int32_t {
    Standard, ///< Anything.
    IntegerNumber, ///< Digits, and a minus sign in front.
    DecimalNumber, ///< Digits, one decimal point, and a minus sign in front.
    Alphanumeric, ///< ASCII letters and digits.
    Name, ///< Letters, spaces and apostrophes; each word starts with a capital.
    EmailAddress, ///< The characters of an e-mail address.
    Password, ///< Anything, shown as asterisks.
    Pin, ///< Digits, shown as asterisks.
};
ENG_ENUM(ContentType, "ContentType", { "Standard", 0 }, { "IntegerNumber", 1 }, { "DecimalNumber", 2 },
    { "Alphanumeric", 3 }, { "Name", 4 }, { "EmailAddress", 5 }, { "Password", 6 }, { "Pin", 7 })

/// An editable line (or block) of text. A click focuses it and puts the caret where it was clicked; typed text
/// (and an input method's composition, shown at the caret until it is typed) goes in at the caret, within the
/// character limit and what the content type accepts. Arrows move the caret (with Shift, the selection), Home
/// and End jump, Backspace and Delete remove, Ctrl+A/C/X/V select all, copy, cut and paste. Return ends the edit
/// (or breaks the line in a multi-line field); Escape puts back the text the edit started with; a click
/// elsewhere ends the edit.
class TextField final : public Selectable, public IPointerClickHandler {
    ENG_SCRIPT(TextField, 0)

public:
    Handle<Label> textComponent; ///< Shows the text (its rich text is turned off).
    Handle<Label> placeholder; ///< Shown while the text is empty.
    int32_t characterLimit = 0; ///< Code points; 0 for no limit.
    ContentType contentType = ContentType::Standard;
    bool multiLine = false;
    bool readOnly = false;
    Color caretColor { 0.2f, 0.2f, 0.2f, 1.0f };
    Color selectionColor { 0.66f, 0.81f, 1.0f, 0.75f };

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return m_text; }
    /// Replaces the text (filtered and cut to the limit); raises onValueChanged when it changed.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);

    bool isFocused() const { return m_focused; }
    void ActivateInputField();
    void DeactivateInputField();
    /// Code-point positions: the caret and the other end of the selection (equal when nothing is selected).
    int32_t caretPosition() const { return m_caret; }
    int32_t selectionAnchorPosition() const { return m_anchor; }
    void SetCaretPosition(int32_t position);
    void SelectAll();
    std::string SelectedText() const;
    /// What the text component shows now (asterisks for hidden content, the composition at the caret).
    std::string DisplayedText() const;

    void OnPointerClick(PointerEvent& event) override;
    void Reflect(Fields& fields) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    std::u32string Filtered(std::u32string_view typed, std::u32string_view before) const;
    void Insert(std::u32string_view typed);
    void DeleteSelection();
    void Changed();
    void ShowText();
    void ShowCaret();
    /// The caret's place for a code-point index in the text component's local space: x, top y, height.
    Vector3 CaretPlace(int32_t index);
    int32_t IndexAt(Vector2 screen_point);
    Image& Marker(Handle<Image>& marker, const char* name);

    std::string m_text;
    std::u32string m_chars; ///< m_text as code points.
    std::string m_text_at_focus;
    int32_t m_caret = 0;
    int32_t m_anchor = 0;
    bool m_focused = false;
    int64_t m_focused_frame = -1;
    std::u32string m_composition;
    Handle<Image> m_caret_marker;
    Handle<Image> m_selection_marker;
};

} // namespace eng
