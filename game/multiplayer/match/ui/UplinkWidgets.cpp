/*
 * Builds the labels and line graphs of the uplink panels, each on a rect of its own made by
 * AddMinimapRect. UplinkTextScale turns a frame's width into the factor that AddUplinkText applies
 * to its font sizes, and ShowText later refreshes such labels through their handles.
 */
#include "game/multiplayer/match/ui/UplinkWidgets.h"

#include "game/map/multiplayer/MinimapRect.h"

#include "foundation/view/LineGraph.h"
#include "foundation/view/SimpleLines.h"
#include "foundation/view/SimpleLinesAxis.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace korvun::ui {

namespace {

/// The desktop frames' width, at which the panels' text has its own size.
constexpr float kDesktopFrameWidth = 515.0f;

} // namespace

eng::Label& AddUplinkText(eng::Transform& parent, const char* name, eng::Vector2 anchorMin, eng::Vector2 anchorMax,
    int size, eng::TextAlignment alignment, float textScale, eng::Color colour)
{
    eng::Label& made = AddMinimapRect(parent, name, anchorMin, anchorMax).GetEntity().Add<eng::Label>();
    // Rounded to the nearest whole size: 13 at scale 1.25 is 16.25 and becomes 16.
    made.fontSize = static_cast<int32_t>(std::lround(static_cast<float>(size) * textScale));
    made.color = colour;
    made.alignment = alignment;
    // The text takes no taps or clicks, so it does not block what lies under it.
    made.raycastTarget = false;
    return made;
}

LineGraph& AddUplinkGraph(eng::Transform& parent, const char* name, eng::Vector2 anchorMin, eng::Vector2 anchorMax)
{
    eng::UiRect& area = AddMinimapRect(parent, name, anchorMin, anchorMax);
    LineGraph& graph = area.GetEntity().Add<LineGraph>();
    graph.fillGraphic
        = AddMinimapRect(area.GetTransform(), "Fill", { 0, 0 }, { 1, 1 }).GetEntity().Add<SimpleLinesFill>();
    SimpleLinesAxis& axis
        = AddMinimapRect(area.GetTransform(), "Axis", { 0, 0 }, { 1, 1 }).GetEntity().Add<SimpleLinesAxis>();
    axis.color = { 0.45f, 0.47f, 0.52f, 1 };
    axis.encase = true;
    graph.axisGraphic = axis;
    graph.lineGraphic = AddMinimapRect(area.GetTransform(), "Lines", { 0, 0 }, { 1, 1 }).GetEntity().Add<SimpleLines>();
    graph.FillDirection(-1.0f);
    return graph;
}

float UplinkTextScale(const eng::UiRect& frame)
{
    // Text grows but does not shrink: a width of 772.5 gives 1.5, while 400 gives 1.
    return std::max(1.0f, frame.SizeDelta().x / kDesktopFrameWidth);
}

void ShowText(eng::Handle<eng::Label>& label, const std::string& text)
{
    // An empty handle is passed over, so callers need not check it.
    if (eng::Label* shown = label.Get(); shown != nullptr && shown->Text() != text) shown->SetText(text);
}

} // namespace korvun::ui
