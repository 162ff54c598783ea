/*
 * Builds a debug overlay from rectangles and labels and updates it when asked. Build makes the
 * frame and a hidden pattern row, and Add stacks visible rows in the content area. Row texts are
 * pulled from callbacks by UpdateValues, while the bars and the ping are pushed in by the caller.
 * Handles are tested before use in the updates, so a missing widget is skipped.
 */
#include "game/matchrecords/lobby/MultiplayerDebugValues.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"
#include "foundation/data/Locale.h"
#include "foundation/view/SimpleBars.h"

namespace korvun::game {

namespace {

constexpr float kRowHeight = 22.0f;

// The zero size delta leaves the box's size to its anchors; BuildRow then sets a fixed height over
// it.
eng::UiRect& AddBox(eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin, eng::Vector2 anchorMax)
{
    eng::UiRect& rect = eng::CreateEntity(name, &parent).Add<eng::UiRect>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSizeDelta({ 0, 0 });
    return rect;
}

eng::Label& AddText(eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin, eng::Vector2 anchorMax)
{
    eng::Label& label = AddBox(parent, name, anchorMin, anchorMax).GetEntity().Add<eng::Label>();
    label.fontSize = 16;
    return label;
}

/// A row as the pattern lays it out: the title on the left half, the value on the right.
MultiplayerDebugRowValue& BuildRow(eng::Transform& parent, size_t index)
{
    eng::UiRect& rect = AddBox(parent, "Row", { 0, 1 }, { 1, 1 });
    rect.SetPivot({ 0.5f, 1.0f });
    rect.SetSizeDelta({ 0, kRowHeight });
    // Rows hang from the parent's top edge, so a larger index means a more negative offset: index
    // 0 sits at 0, index 1 at -22 and index 3 at -66.
    rect.SetAnchoredPosition({ 0, -kRowHeight * static_cast<float>(index) });
    MultiplayerDebugRowValue& row = rect.GetEntity().Add<MultiplayerDebugRowValue>();
    row.header = &AddText(rect.GetTransform(), "Header", { 0, 0 }, { 0.5f, 1 });
    row.valueText = &AddText(rect.GetTransform(), "Value", { 0.5f, 0 }, { 1, 1 });
    return row;
}

} // namespace

void MultiplayerDebugRowValue::Refresh()
{
    if (valueText && readValue) valueText->SetText(readValue());
}

MultiplayerDebugValues& MultiplayerDebugValues::Build(eng::Transform& parent)
{
    // The overlay covers the right 30 percent and upper 60 percent of the parent. Inside it, the
    // rows take the top, the bars a band below them and the ping the bottom tenth.
    eng::UiRect& rect = AddBox(parent, "Multiplayer Debug", { 0.7f, 0.4f }, { 1, 1 });
    eng::UiRect& rows = AddBox(rect.GetTransform(), "Rows", { 0, 0.35f }, { 1, 1 });
    eng::UiRect& bars = AddBox(rect.GetTransform(), "Bytes Received", { 0, 0.1f }, { 1, 0.33f });
    // The overlay's own fields are set before it is created, so the pattern row is hidden at creation.
    MultiplayerDebugRowValue& pattern = BuildRow(rows.GetTransform(), 0);
    eng::Label& ping = AddText(rect.GetTransform(), "Ping", { 0, 0 }, { 1, 0.1f });
    eng::Entity& entity = rect.GetEntity();
    MultiplayerDebugValues& overlay = entity.Add<MultiplayerDebugValues>();
    overlay.rowTemplate = &pattern;
    overlay.content = &rows;
    overlay.bytesReceivedBars = &bars.GetEntity().Add<korvun::engine::SimpleBars>();
    overlay.pingText = &ping;
    // OnCreated skips an unset rowTemplate, so hiding the row here makes the result independent of
    // when OnCreated runs.
    overlay.rowTemplate->GetEntity().SetActive(false);
    return overlay;
}

void MultiplayerDebugValues::OnCreated()
{
    if (rowTemplate) rowTemplate->GetEntity().SetActive(false);
}

MultiplayerDebugRowValue& MultiplayerDebugValues::Add(
    const std::string& title, MultiplayerDebugRowValue::DebugValue value)
{
    // The index is the number of rows added so far. The first row therefore takes slot 0, the same
    // place as the hidden pattern, which is not itself in the list.
    MultiplayerDebugRowValue& row = BuildRow(content ? content->GetTransform() : GetTransform(), rows.size());
    if (row.header) row.header->SetText(title);
    row.readValue = std::move(value);
    row.GetEntity().SetActive(true);
    rows.emplace_back(&row);
    return row;
}

void MultiplayerDebugValues::UpdateValues()
{
    // A row whose handle has gone empty is skipped but stays in the list, so its slot is not given
    // to a later row.
    for (const auto& row : rows)
        if (row) row->Refresh();
}

void MultiplayerDebugValues::UpdateDataBar(const std::deque<float>& byteCounter)
{
    if (byteCounter.empty() || !bytesReceivedBars) return;
    bytesReceivedBars->SetNumbers(std::vector<float>(byteCounter.begin(), byteCounter.end()));
}

void MultiplayerDebugValues::NewPing(int32_t ping)
{
    if (pingText) pingText->SetText(korvun::engine::Locale::Text("{0}ms", ping));
}

} // namespace korvun::game
