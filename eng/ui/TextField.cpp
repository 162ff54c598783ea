/*
 * Edits text as an array of code points and mirrors it into a UTF-8 string for listeners and the
 * label. Typed and pasted text passes through Insert, which filters it, replaces the selection and
 * applies the limit; Changed then publishes the result. OnFrame reads the keyboard while the field
 * is focused, and the caret and selection are images placed from the label's laid-out glyphs.
 * Caret and anchor must stay within 0 and the number of code points, since the editing and display
 * code uses them as string positions.
 */
#include "eng/ui/TextField.h"

#include "eng/core/Backend.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/input/Input.h"
#include "eng/text/Utf8.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"
#include "eng/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

bool IsAsciiDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

bool IsAsciiLetter(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

/// Letters of any script: everything above ASCII that is not a space or a control.
bool IsLetter(char32_t c)
{
    // 0xA0 is the no-break space, and 0x2000 to 0x206F is Unicode's General Punctuation block of
    // spaces, dashes and quotes.
    return IsAsciiLetter(c) || (c > 0x7F && c != 0xA0 && !(c >= 0x2000 && c <= 0x206F));
}

// Besides the asterisks, this decides that copy and cut are refused and that a click puts the
// caret at the end.
bool Hidden(ContentType type)
{
    return type == ContentType::Password || type == ContentType::Pin;
}

} // namespace

// Tests each character against the text before it, including those just accepted, so one paste
// obeys the same rules as single keystrokes. From an empty decimal field, "1.2.3" gives "1.23":
// the second point finds the first in so_far and is dropped.
std::u32string TextField::Filtered(std::u32string_view typed, std::u32string_view before) const
{
    std::u32string accepted;
    std::u32string so_far(before);
    for (char32_t c : typed) {
        // Done before the newline test, so a single-line field drops both kinds of line break.
        if (c == U'\r') c = U'\n';
        if (c == U'\n' && !multiLine) continue;
        if (c < 0x20 && c != U'\n') continue; // control characters
        bool at_start = so_far.empty();
        bool keep = true;
        switch (contentType) {
        case ContentType::Standard:
        case ContentType::Password:
            break;
        case ContentType::IntegerNumber:
            keep = IsAsciiDigit(c) || (c == U'-' && at_start);
            break;
        case ContentType::DecimalNumber:
            keep = IsAsciiDigit(c) || (c == U'-' && at_start)
                || (c == U'.' && so_far.find(U'.') == std::u32string::npos);
            break;
        case ContentType::Alphanumeric:
            keep = IsAsciiDigit(c) || IsAsciiLetter(c);
            break;
        case ContentType::Name:
            keep = IsLetter(c) || c == U' ' || c == U'\'';
            // Only a to z are raised, at the start or after a space: "ann lee" becomes "Ann Lee".
            if (keep && (at_start || so_far.back() == U' ') && c >= U'a' && c <= U'z') c = c - U'a' + U'A';
            break;
        case ContentType::EmailAddress:
            keep = IsAsciiDigit(c) || IsAsciiLetter(c)
                || std::u32string_view(U"!#$%&'*+-/=?^_`{|}~.@").find(c) != std::u32string_view::npos;
            break;
        case ContentType::Pin:
            keep = IsAsciiDigit(c);
            break;
        }
        if (!keep) continue;
        accepted.push_back(c);
        so_far.push_back(c);
    }
    return accepted;
}

void TextField::SetTextWithoutNotify(std::string value)
{
    std::u32string chars = Filtered(DecodeUtf8(value), U"");
    // Cut after filtering, so rejected characters don't use up the limit: with a limit of 3, a Pin
    // given "1a2b3c4" filters to "1234" and keeps "123".
    if (characterLimit > 0 && static_cast<int32_t>(chars.size()) > characterLimit)
        chars.resize(static_cast<std::size_t>(characterLimit));
    m_chars = std::move(chars);
    m_text = EncodeUtf8(m_chars);
    // Both ends are pulled back before ShowText, which may insert the composition at the caret; a
    // position past the end would make that insert throw.
    m_caret = std::min(m_caret, static_cast<int32_t>(m_chars.size()));
    m_anchor = std::min(m_anchor, static_cast<int32_t>(m_chars.size()));
    ShowText();
}

void TextField::SetText(std::string value)
{
    std::string before = m_text;
    SetTextWithoutNotify(std::move(value));
    // Compares the stored results, so input that filters down to the current text raises nothing:
    // a Pin holding "12" stays silent when given "12a".
    if (m_text != before) onValueChanged.Invoke(m_text);
}

// Follows a direct edit of m_chars. The string and label are brought up to date before the event,
// so a listener reads the new text.
void TextField::Changed()
{
    m_text = EncodeUtf8(m_chars);
    ShowText();
    onValueChanged.Invoke(m_text);
}

void TextField::ActivateInputField()
{
    if (m_focused || !IsActiveAndEnabled() || !IsInteractable()) return;
    m_focused = true;
    // Remembered so that a press in this same frame isn't taken by OnFrame as a press elsewhere.
    m_focused_frame = Time::frameCount();
    // Escape restores this copy.
    m_text_at_focus = m_text;
    m_composition.clear();
    ShowText();
}

void TextField::DeactivateInputField()
{
    if (!m_focused) return;
    // Cleared before onEndEdit is raised, so a listener that calls this method again returns at
    // once and the event isn't repeated.
    m_focused = false;
    m_composition.clear();
    m_anchor = m_caret;
    ShowText();
    onEndEdit.Invoke(m_text);
}

void TextField::SetCaretPosition(int32_t position)
{
    // The position after the last character is valid: "abc" accepts 0 to 3.
    m_caret = m_anchor = std::clamp(position, 0, static_cast<int32_t>(m_chars.size()));
    ShowCaret();
}

void TextField::SelectAll()
{
    m_anchor = 0;
    m_caret = static_cast<int32_t>(m_chars.size());
    ShowCaret();
}

std::string TextField::SelectedText() const
{
    int32_t from = std::min(m_caret, m_anchor);
    int32_t to = std::max(m_caret, m_anchor);
    return EncodeUtf8(
        std::u32string_view(m_chars).substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
}

std::string TextField::DisplayedText() const
{
    // One asterisk per code point keeps the displayed positions equal to those in m_chars, which
    // the caret placement relies on.
    std::u32string shown = Hidden(contentType) ? std::u32string(m_chars.size(), U'*') : m_chars;
    if (!m_composition.empty()) shown.insert(static_cast<std::size_t>(m_caret), m_composition);
    return EncodeUtf8(shown);
}

// Erases the span between the two ends, whichever comes first, and leaves both at its start: in
// "abcdef", caret 4 and anchor 1 leave "aef" with the caret at 1. It neither updates m_text nor
// raises an event, so callers follow it with Changed.
void TextField::DeleteSelection()
{
    int32_t from = std::min(m_caret, m_anchor);
    int32_t to = std::max(m_caret, m_anchor);
    m_chars.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    m_caret = m_anchor = from;
}

void TextField::Insert(std::u32string_view typed)
{
    // The filter sees only what will stand before the new text, as the selection is about to go:
    // with all of "-5" selected in an integer field, a typed "-" is accepted.
    std::u32string before = m_chars.substr(0, static_cast<std::size_t>(std::min(m_caret, m_anchor)));
    std::u32string accepted = Filtered(typed, before);
    // Returning before the deletion means a rejected character doesn't wipe the selection.
    if (accepted.empty()) return;
    bool had_selection = m_caret != m_anchor;
    if (had_selection) DeleteSelection();
    if (characterLimit > 0) {
        int32_t room = characterLimit - static_cast<int32_t>(m_chars.size());
        if (room <= 0) {
            // The text can still be at or over the limit, for instance after the limit was
            // lowered. The selection is gone by now, so that change must be published even though
            // nothing is inserted.
            if (had_selection) Changed();
            return;
        }
        // Keeps the part that fits: with a limit of 5 and 3 characters present, inserting "wxyz"
        // adds "wx".
        if (static_cast<int32_t>(accepted.size()) > room) accepted.resize(static_cast<std::size_t>(room));
    }
    m_chars.insert(static_cast<std::size_t>(m_caret), accepted);
    m_caret = m_anchor = m_caret + static_cast<int32_t>(accepted.size());
    Changed();
}

void TextField::OnFrame()
{
    if (!m_focused) return;
    Engine& engine = Engine::Current();
    const Input& input = engine.GetInput();
    // A press anywhere but on this field (after the frame that focused it) ends the edit.
    if (input.MouseButtonDown(0) && Time::frameCount() != m_focused_frame) {
        ScreenPoint mouse = input.MousePosition();
        Entity* hit = UiSystem::Of(engine).Raycast({ mouse.x, mouse.y });
        if (!hit || !hit->GetTransform().IsChildOf(GetTransform())) {
            DeactivateInputField();
            return;
        }
    }
    bool shift = input.KeyHeld(Key::LeftShift) || input.KeyHeld(Key::RightShift);
    bool control = input.KeyHeld(Key::LeftControl) || input.KeyHeld(Key::RightControl);
    auto length = static_cast<int32_t>(m_chars.size());
    auto move = [&](int32_t to) {
        m_caret = std::clamp(to, 0, length);
        // Without Shift the anchor follows the caret and the selection collapses; with Shift it
        // stays put and the selection grows or shrinks.
        if (!shift) m_anchor = m_caret;
        ShowCaret();
    };
    if (input.KeyDown(Key::Escape)) {
        // Goes through the silent setter and raises onValueChanged by hand once the caret is at
        // the end. DeactivateInputField then raises onEndEdit, so listeners get both, in that
        // order, with the restored text.
        SetTextWithoutNotify(m_text_at_focus);
        m_caret = m_anchor = static_cast<int32_t>(m_chars.size());
        onValueChanged.Invoke(m_text);
        DeactivateInputField();
        return;
    }
    if ((input.KeyDown(Key::Return) || input.KeyDown(Key::KeypadEnter)) && !multiLine) {
        DeactivateInputField();
        return;
    }
    if (control && input.KeyDown(Key::A)) SelectAll();
    if (control && input.KeyDown(static_cast<Key>('c')) && !Hidden(contentType))
        engine.GetBackend().SetClipboardText(SelectedText());
    if (control && input.KeyDown(static_cast<Key>('x')) && !Hidden(contentType) && !readOnly && m_caret != m_anchor) {
        // Must be read before DeleteSelection, which collapses the two ends.
        engine.GetBackend().SetClipboardText(SelectedText());
        DeleteSelection();
        Changed();
    }
    if (control && input.KeyDown(static_cast<Key>('v')) && !readOnly)
        Insert(DecodeUtf8(engine.GetBackend().GetClipboardText()));
    // With a selection and no Shift, an arrow goes to the selection's near end instead of
    // stepping: caret 5 and anchor 2 go to 2 with Left and to 5 with Right.
    if (input.KeyDown(Key::LeftArrow)) move(m_caret != m_anchor && !shift ? std::min(m_caret, m_anchor) : m_caret - 1);
    if (input.KeyDown(Key::RightArrow)) move(m_caret != m_anchor && !shift ? std::max(m_caret, m_anchor) : m_caret + 1);
    if (input.KeyDown(Key::Home)) move(0);
    if (input.KeyDown(Key::End)) move(length);
    if (!readOnly) {
        if (input.KeyDown(Key::Backspace) && (m_caret != m_anchor || m_caret > 0)) {
            // With nothing selected, the character before the caret is made the selection, so one
            // deletion path serves both cases. Delete does the same with the character after it.
            if (m_caret == m_anchor) m_anchor = m_caret - 1;
            DeleteSelection();
            Changed();
        }
        if (input.KeyDown(Key::Delete) && (m_caret != m_anchor || m_caret < static_cast<int32_t>(m_chars.size()))) {
            if (m_caret == m_anchor) m_anchor = m_caret + 1;
            DeleteSelection();
            Changed();
        }
        if ((input.KeyDown(Key::Return) || input.KeyDown(Key::KeypadEnter)) && multiLine) Insert(U"\n");
        // Skipped while Control is held, so a shortcut's letter isn't typed as well.
        if (!input.TypedText().empty() && !control) Insert(DecodeUtf8(input.TypedText()));
        std::u32string composing = DecodeUtf8(input.Composition().text);
        // The label is laid out again only when the composition differs, including when it becomes
        // empty.
        if (composing != m_composition) {
            m_composition = std::move(composing);
            ShowText();
        }
    }
    // Called each frame while focused, because the blink depends on the time and not on an edit.
    ShowCaret();
}

void TextField::ShowText()
{
    if (Label* label = textComponent.Get()) {
        // Typed markup must appear as plain characters, or the label's glyphs would no longer
        // match the code points being edited.
        label->richText = false;
        label->SetText(DisplayedText());
    }
    // The hint also hides during a composition, which is visible in the label before it reaches
    // m_chars.
    if (Label* hint = placeholder.Get()) hint->GetEntity().SetActive(m_chars.empty() && m_composition.empty());
    ShowCaret();
}

// Returns the image behind the handle, building it as a child of the label the first time and
// storing it in the caller's handle. The text component must be set; ShowCaret checks that before
// calling.
Image& TextField::Marker(Handle<Image>& marker, const char* name)
{
    if (Image* existing = marker.Get()) return *existing;
    Entity& entity = CreateEntity(name, &textComponent.Get()->GetTransform());
    UiRect& rect = entity.Add<UiRect>();
    // Anchored and pivoted at the label's top left corner, so positions are offsets from there.
    // CaretPlace counts y downwards, hence the minus sign where ShowCaret sets them.
    rect.SetAnchors({ 0.0f, 1.0f }, { 0.0f, 1.0f });
    rect.SetPivot({ 0.0f, 1.0f });
    Image& image = entity.Add<Image>();
    // Keeps the marker from catching the pointer in front of the field.
    image.raycastTarget = false;
    marker = image;
    return image;
}

// Finds the line holding the index, then takes the left edge of that character's glyph. Where
// there is no such glyph, as at the end of the text, the right edge of the previous one serves.
// Callers must have checked that the text component is set.
Vector3 TextField::CaretPlace(int32_t index)
{
    Label* label = textComponent.Get();
    const LaidOutText& laid = label->Laid();
    float line_height = static_cast<float>(label->fontSize) * 1.2f;
    if (laid.lines.empty()) {
        float x = 0.0f;
        if (auto* rect = label->GetEntity().Get<UiRect>()) {
            // With no lines to measure, the caret follows the alignment: in a label 200 wide,
            // column 0 gives x 0, column 1 gives 100 and column 2 gives 200.
            int column = static_cast<int>(label->alignment) % 3;
            x = rect->Size().x * 0.5f * static_cast<float>(column);
        }
        return { x, 0.0f, line_height };
    }
    // The last line is the default, as the index after the final character falls in no line's
    // half-open range.
    const TextLine* line = &laid.lines.back();
    for (const TextLine& candidate : laid.lines)
        if (index >= candidate.begin && index < candidate.end) {
            line = &candidate;
            break;
        }
    float x = line->box.x + (index >= line->end ? line->box.width : 0.0f);
    bool found = false;
    for (const GlyphQuad& glyph : laid.glyphs)
        if (glyph.source_index == index) {
            x = glyph.screen.x;
            found = true;
            break;
        }
    // The test against the line's start keeps a caret at the beginning of a line from jumping to
    // the end of the line above.
    if (!found && index > line->begin)
        for (const GlyphQuad& glyph : laid.glyphs)
            if (glyph.source_index == index - 1) x = glyph.screen.x + glyph.screen.width;
    return { x, line->box.y, line->box.height > 0.0f ? line->box.height : line_height };
}

void TextField::ShowCaret()
{
    Label* label = textComponent.Get();
    if (!label) return;
    bool show = m_focused && !readOnly;
    // The caret blinks half a second on, half off; the selection shows whenever there is one.
    bool blink_on = std::fmod(Time::timeSinceStart(), 1.0) < 0.5;
    // An existing marker is visited even when it shouldn't show, since that is how it gets hidden
    // after the focus is lost. A field that was never focused gets no marker.
    if (show || m_caret_marker.Get()) {
        Image& caret = Marker(m_caret_marker, "Caret");
        auto* rect = caret.GetEntity().Get<UiRect>();
        // The composition sits at m_caret in the label, so the visible caret is moved past it:
        // caret 3 with two composing characters is drawn at 5.
        Vector3 place = CaretPlace(m_caret + (m_composition.empty() ? 0 : static_cast<int32_t>(m_composition.size())));
        rect->SetAnchoredPosition({ place.x, -place.y });
        rect->SetSizeDelta({ 2.0f, place.z });
        caret.color = caretColor;
        caret.SetEnabled(show && m_caret == m_anchor && blink_on);
    }
    if (m_focused && m_caret != m_anchor) {
        Image& selection = Marker(m_selection_marker, "Selection");
        auto* rect = selection.GetEntity().Get<UiRect>();
        // Taking the smaller index first lets a selection made leftwards give the same rectangle.
        // On one line, ends at x 30 and 75 give a width of 45.
        Vector3 from = CaretPlace(std::min(m_caret, m_anchor));
        Vector3 to = CaretPlace(std::max(m_caret, m_anchor));
        float right = to.y == from.y ? to.x
                                     : from.x
                + std::max(label->Laid().lines.empty() ? 0.0f : label->Laid().lines.front().box.width - from.x, 0.0f);
        rect->SetAnchoredPosition({ std::min(from.x, right), -from.y });
        rect->SetSizeDelta({ std::abs(right - from.x), from.z });
        selection.color = selectionColor;
        selection.SetEnabled(true);
    } else if (Image* selection = m_selection_marker.Get()) {
        selection->SetEnabled(false);
    }
}

// Tries each caret position, the end included, and returns the one nearest the pointer: at x 34,
// carets at 30 and 40 are 4 and 6 away, so the first wins. Without a text component or its
// rectangle the answer is the end of the text.
int32_t TextField::IndexAt(Vector2 screen_point)
{
    Label* label = textComponent.Get();
    auto* rect = label ? label->GetEntity().Get<UiRect>() : nullptr;
    if (!rect) return static_cast<int32_t>(m_chars.size());
    Vector2 local = rect->WorldToLocal(screen_point);
    Rect bounds = rect->GetRect();
    Vector2 frame { local.x - bounds.x, bounds.y + bounds.height - local.y }; // top-left origin, y down
    const LaidOutText& laid = label->Laid();
    int32_t best = static_cast<int32_t>(m_chars.size());
    float best_distance = 1e30f;
    for (int32_t index = 0; index <= static_cast<int32_t>(m_chars.size()); ++index) {
        Vector3 place = CaretPlace(index);
        // Positions on lines that start below the pointer are passed over, with one unit of slack.
        // Index 0 stays in the running, so a click above the text still has a candidate.
        if (frame.y < place.y - 1.0f && index > 0 && !laid.lines.empty()) continue;
        // The large penalty makes a line ending above the pointer lose to the line under it,
        // however close its x is.
        float distance = std::abs(place.x - frame.x) + (frame.y > place.y + place.z ? 1e6f : 0.0f);
        if (distance < best_distance) {
            best_distance = distance;
            best = index;
        }
    }
    return best;
}

void TextField::OnPointerClick(PointerEvent& event)
{
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    // Does nothing when the field is already focused, so a further click just moves the caret and
    // m_text_at_focus survives for Escape.
    ActivateInputField();
    SetCaretPosition(Hidden(contentType) ? static_cast<int32_t>(m_chars.size()) : IndexAt(event.position));
}

void TextField::OnEnabled()
{
    Selectable::OnEnabled();
    ShowText();
}

void TextField::OnDisabled()
{
    // The edit ends first, so onEndEdit is raised before the base class takes the field out of the
    // UiSystem.
    DeactivateInputField();
    Selectable::OnDisabled();
}

void TextField::Reflect(Fields& fields)
{
    Selectable::Reflect(fields);
    fields.Add("textComponent", textComponent);
    fields.Add("placeholder", placeholder);
    fields.Add("characterLimit", characterLimit).Min(0);
    fields.Add("contentType", contentType);
    fields.Add("multiLine", multiLine);
    fields.Add("readOnly", readOnly);
    fields.Add("caretColor", caretColor);
    fields.Add("selectionColor", selectionColor);
    // A loaded string lands in m_text alone; the hook filters and cuts it and rebuilds m_chars,
    // without raising onValueChanged. The setter takes its argument by value, so it can overwrite
    // m_text while working from the copy.
    fields.Add("text", m_text).OnWrite([this] { SetTextWithoutNotify(m_text); });
}

} // namespace eng
