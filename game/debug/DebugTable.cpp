/*
 * Shows keys and values as rows drawn from a pool that is refilled on each pass. A pass starts
 * with Reset, which hides the used rows and forgets which key had which row; the Log overloads
 * then turn their values into text and end in the one that takes optional text. That one gives a
 * new key the next pooled row, or rewrites the row the key already has in this pass. Marks are
 * stored by key apart from the rows, so they follow a key to whatever row it gets next.
 */
#include "game/debug/DebugTable.h"

#include "game/menus/MenuWidgets.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/RectMask2D.h"
#include "eng/ui/UiRect.h"
#include "foundation/core/Format.h"

#include <cmath>

namespace korvun::game {

using korvun::engine::Format;

namespace {

// Compares the squared distance over all four channels, so the colours count as equal when they
// lie less than about 0.00001 apart and float rounding does not matter.
bool SameColour(eng::Color a, eng::Color b)
{
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 9.9999994e-11f;
}

/// The key's and the value's texts of a row.
std::pair<eng::Label*, eng::Label*> TextsOf(const eng::Button& row)
{
    // BuildRow adds the key label before the value label, and this lookup depends on that order.
    std::vector<eng::Label*> labels = row.GetEntity().GetAllInChildren<eng::Label>(true);
    return { labels.size() > 0 ? labels[0] : nullptr, labels.size() > 1 ? labels[1] : nullptr };
}

eng::Button& BuildRow(eng::Transform& parent)
{
    eng::UiRect& rect = AddRect(parent, "Row", { 0, 1 }, { 1, 1 }, { 0, DebugTable::kRowHeight });
    rect.SetPivot({ 0.5f, 1.0f });
    eng::Image& face = rect.GetEntity().Add<eng::Image>();
    face.color = DebugTable::kColorDefault;
    eng::Button& button = rect.GetEntity().Add<eng::Button>();
    button.targetGraphic = &face;
    eng::Label& key = AddLabel(rect.GetTransform(), "Key", "", 15, { 0.02f, 0 }, { 0.6f, 1 }, eng::Color::White());
    key.alignment = eng::TextAlignment::MiddleLeft;
    key.richText = false;
    eng::Label& value = AddLabel(rect.GetTransform(), "Value", "", 15, { 0.6f, 0 }, { 0.98f, 1 }, eng::Color::White());
    value.alignment = eng::TextAlignment::MiddleRight;
    value.richText = false;
    return button;
}

} // namespace

std::string DebugTableNumber(double value)
{
    const std::string fixed = Format("{0:0.000}", value);
    // For example, 0.0004 would read 0.000 and is written with an exponent instead, while a true
    // zero stays 0.000.
    if (value != 0.0 && fixed == "0.000") return Format("{0:0.0E0}", value);
    return fixed;
}

DebugTable& DebugTable::Build(eng::Transform& parent, const std::string& name)
{
    eng::UiRect& rect = AddRect(parent, name, { 0, 0 }, { 1, 1 });
    // Rows past the card's foot are cut off rather than drawn over the screen below.
    rect.GetEntity().Add<eng::RectMask2D>();
    eng::UiRect& content = AddRect(rect.GetTransform(), "Content", { 0, 1 }, { 1, 1 });
    content.SetPivot({ 0.5f, 1.0f });
    eng::Button& pattern = BuildRow(content.GetTransform());
    pattern.GetEntity().SetActive(false);
    DebugTable& table = rect.GetEntity().Add<DebugTable>();
    table.content = &content;
    table.contentrect = &content;
    table.rowTemplate = &pattern;
    // Creation gives up while the template and content are unset, so it is run here once both are
    // in place; m_made keeps it from running twice.
    if (!table.m_made) table.OnCreated();
    return table;
}

void DebugTable::OnCreated()
{
    if (m_made || !rowTemplate || !content) return;
    m_made = true;
    // The pattern row's own height: its anchors meet vertically, so its size is its height.
    if (const eng::UiRect* pattern = rowTemplate->GetEntity().Get<eng::UiRect>())
        height = static_cast<int32_t>(std::trunc(pattern->SizeDelta().y));
    if (height <= 0) height = static_cast<int32_t>(kRowHeight);
    // One row waits in the pool from the start.
    Log(std::string_view(), std::optional<std::string_view>(std::string_view()));
    // Puts index back to 0, so the first real key takes the row just made.
    Reset();
}

eng::Button& DebugTable::NewRow()
{
    eng::Button& row = BuildRow(content->GetTransform());
    rows.emplace_back(&row);
    // Grows together with rows, since both are indexed by the same slot.
    m_clicks.emplace_back();
    return row;
}

void DebugTable::Log(std::string_view key, std::optional<std::string_view> value)
{
    if (!content) return;
    // Room for the rows in use, one new row and one spare: with a height of 22 and three rows in
    // use, 22 * 5 = 110.
    const float needed = static_cast<float>(height) * static_cast<float>(index + 2);
    if (needed > maxHeight) {
        // The content only grows within a pass. Reset clears maxHeight, so the first write of the
        // next pass sets the size afresh and a shorter table can shrink.
        content->SetSizeDelta({ 0, needed });
        maxHeight = needed;
    }
    auto found = lookup.find(key);
    if (found == lookup.end()) {
        // A row is built only when this pass has more keys than the pool has rows; otherwise the
        // row at that position is taken over with its old texts, which are replaced below.
        if (static_cast<size_t>(index) >= rows.size()) NewRow();
        eng::Button* pooled = rows[static_cast<size_t>(index)].Get();
        found = lookup.emplace(std::string(key), eng::Handle<eng::Button>(pooled)).first;
        pooled->GetEntity().Get<eng::UiRect>()->SetAnchoredPosition(
            { 0, -static_cast<float>(height) * static_cast<float>(index) });
        ++index;
    }
    eng::Button* row = found->second.Get();
    if (row == nullptr) return;
    // The colour is set on every write because the row may have shown another key, marked or not,
    // in the previous pass.
    const auto marked = selectedLookup.find(key);
    const bool selected = marked != selectedLookup.end() && marked->second;
    if (auto* face = row->GetEntity().Get<eng::Image>()) face->color = selected ? colorSelected : colorDefault;
    row->GetEntity().SetActive(true);
    size_t slot = 0;
    for (; slot < rows.size(); ++slot)
        if (rows[slot].Get() == row) break;
    // The click handler outlives this call, so it needs its own copy of the key and not the view.
    const std::string keyText(key);
    // Replaces the binding left from the row's earlier key, so a click marks the key now shown.
    if (slot < m_clicks.size())
        m_clicks[slot] = row->onClick.Connect([this, row, keyText] { ToggleMark(*row, keyText); });
    auto [keyLabel, valueLabel] = TextsOf(*row);
    if (keyLabel != nullptr) keyLabel->SetText(keyText);
    if (valueLabel != nullptr) valueLabel->SetText(value ? std::string(*value) : std::string("null"));
}

void DebugTable::Log(std::string_view key, double value)
{
    const std::string text = DebugTableNumber(value);
    Log(key, std::optional<std::string_view>(text));
}

void DebugTable::Log(std::string_view key, int64_t value)
{
    const std::string text = Format("{0:n0}", value);
    Log(key, std::optional<std::string_view>(text));
}

void DebugTable::Log(std::string_view key, bool value)
{
    // The explicit optional matters: a bare literal would convert to bool first and call this same
    // overload without end.
    Log(key, std::optional<std::string_view>(value ? "true" : "false"));
}

void DebugTable::Log(std::string_view key, const korvun::engine::FormatArg* value)
{
    if (value == nullptr) {
        Log(key, std::optional<std::string_view>());
        return;
    }
    const std::string text = Format("{0}", *value);
    Log(key, std::optional<std::string_view>(text));
}

void DebugTable::ToggleMark(eng::Button& row, const std::string& key)
{
    auto* face = row.GetEntity().Get<eng::Image>();
    if (face == nullptr) return;
    // The face colour decides the direction of the toggle, and the map records the result for
    // later writes of the key.
    if (SameColour(face->color, colorSelected)) {
        face->color = colorDefault;
        selectedLookup[key] = false;
    } else {
        face->color = colorSelected;
        selectedLookup[key] = true;
    }
}

void DebugTable::Reset()
{
    // Only the first index rows were used in this pass; the rest of the pool is already hidden.
    for (int32_t i = 0; i < index && static_cast<size_t>(i) < rows.size(); ++i)
        if (eng::Button* row = rows[static_cast<size_t>(i)].Get()) row->GetEntity().SetActive(false);
    index = 0;
    maxHeight = 0.0f;
    lookup.clear();
}

std::vector<std::pair<std::string, std::string>> DebugTable::Shown() const
{
    std::vector<std::pair<std::string, std::string>> shown;
    for (int32_t i = 0; i < index && static_cast<size_t>(i) < rows.size(); ++i) {
        const eng::Button* row = rows[static_cast<size_t>(i)].Get();
        if (row == nullptr) continue;
        auto [keyLabel, valueLabel] = TextsOf(*row);
        shown.emplace_back(keyLabel ? keyLabel->Text() : "", valueLabel ? valueLabel->Text() : "");
    }
    return shown;
}

eng::Button* DebugTable::RowOf(std::string_view key) const
{
    const auto found = lookup.find(key);
    return found != lookup.end() ? found->second.Get() : nullptr;
}

} // namespace korvun::game
