/*
 * Feeds the co-operative bar from two records that it only reads: the region record with its
 * stability and concern reports, and the world info with the supporter counts. Receive handles the
 * reports; it runs at the end of Build, in OnFrame and at the start of UpdateBar, and passes on
 * only what m_lastTurn and m_concernsSeen show to be new. The supporter counts reach their labels
 * through UpdateBar alone. The bar owns the three Line objects that its graph refers to, and it
 * keeps plain pointers to both records, so those records must outlive it.
 */
#include "game/multiplayer/match/ui/MultiplayerOverviewBottomBarCoop.h"

#include "game/map/multiplayer/MinimapRect.h"
#include "game/multiplayer/match/play/OpponentRegionRecord.h"
#include "game/multiplayer/match/ui/UplinkWidgets.h"
#include "game/view/CustomColors.h"
#include "game/world/OpponentWorldInfo.h"

#include "foundation/data/Locale.h"
#include "foundation/view/Line.h"
#include "foundation/view/LineGraph.h"
#include "foundation/view/SimpleLines.h"
#include "foundation/view/SimpleLinesAxis.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/res/Resources.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace korvun::ui {

namespace {

using korvun::engine::Locale;

// Works on its own copy, so the palette constant passed in keeps its alpha.
eng::Color Opaque(eng::Color colour)
{
    colour.a = 1.0f;
    return colour;
}

} // namespace

// The series exist from construction on, so points can be added whether or not a graph has been
// attached yet.
MultiplayerOverviewBottomBarCoop::MultiplayerOverviewBottomBarCoop()
    : stabilityProgressLine(std::make_unique<Line>(
        0.0f, 1.0f, 2.0f, korvun::game::CustomColors::Graphs::stabilityProgress, "Stability", 0, true))
    , stabilityLine(std::make_unique<Line>(
          0.0f, 1.0f, 2.0f, korvun::game::CustomColors::Graphs::stability, "Fully Stable Zones", 0, true))
    , supportLevelLine(std::make_unique<Line>(
          0.0f, 50.0f, 2.0f, korvun::game::CustomColors::Graphs::support, "Support Level", 0, false))
{
    // A filled series fills in its own line colour.
    for (Line* series : { stabilityProgressLine.get(), stabilityLine.get(), supportLevelLine.get() })
        series->fillColor = Opaque(series->lineColor);
}

// The graph is a separate component and may already be gone, hence the check through its handle.
// This body runs before the unique_ptr members are destroyed, so a graph that still lives drops
// the lines before they are freed.
MultiplayerOverviewBottomBarCoop::~MultiplayerOverviewBottomBarCoop()
{
    if (LineGraph* graph = stabilityGraph.Get()) graph->SetLines({});
}

void MultiplayerOverviewBottomBarCoop::UpdateMapDetails(const std::string& title, const std::string& description)
{
    ShowText(mapNameText, title);
    ShowText(mapDescription, description);
}

void MultiplayerOverviewBottomBarCoop::UpdateBar(korvun::game::WorldController&)
{
    // Comes before the null check so that the graph and the concerns stay current even without
    // world info; the supporter labels then keep their last text.
    Receive();
    if (m_other == nullptr) return;
    const int32_t gov = m_other->coop_gov_supporter;
    const int32_t hostile = m_other->coop_hostile_supporter;
    const int32_t neutral = m_other->coop_neutral_supporter;
    ShowText(govText, Locale::Number(gov, false));
    ShowText(rebelText, Locale::Number(hostile, false));
    ShowText(neutralText, Locale::Number(neutral, false));
    // The total is summed here from the three groups: 120, 30 and 50 give a population of 200.
    ShowText(populationText, Locale::Text("Population: {0}", Locale::Number(gov + hostile + neutral, false)));
}

// All three series get the same turn, which keeps their points aligned. Repeated or older turns
// are not filtered here; Receive does that before calling.
void MultiplayerOverviewBottomBarCoop::AddStabilityLinePoints(
    float turn, float progress, float stability, float support)
{
    stabilityProgressLine->AddPoint(turn, progress);
    stabilityLine->AddPoint(turn, stability);
    supportLevelLine->AddPoint(turn, support);
}

void MultiplayerOverviewBottomBarCoop::ConfigurePriorityHex(
    PriorityHex& hex, const std::string& ident, const std::string& name, int32_t zoneCount)
{
    // Only exactly 1 takes the singular, so a count of 0 reads "0 zones".
    ShowText(hex.zoneCountText, zoneCount == 1 ? Locale::Text("1 zone") : Locale::Text("{0} zones", zoneCount));
    hex.state = ident;
    // The ident doubles as the sprite's file name under techicons, so a new concern needs an icon
    // of the same name there.
    if (eng::Image* icon = hex.stateSprite.Get())
        icon->sprite = eng::Resources::Load<eng::Sprite>("techicons/" + ident);
    ShowText(hex.tooltip, Locale::Text("Concern over lack of {0}", Locale::Text(name)));
    if (eng::Entity* root = hex.root.Get()) root->SetActive(true);
}

// The idents decide how many hexes show; the other two lists are matched to them by index. A
// missing name falls back to the ident and a missing count to 0. With two idents, hexes 0 and 1
// are filled and hex 2 is hidden; idents beyond kConcerns are ignored.
void MultiplayerOverviewBottomBarCoop::UpdateRegionConcerns(
    const std::vector<std::string>& idents, const std::vector<std::string>& names, const std::vector<int32_t>& counts)
{
    for (size_t i = 0; i < priorityHexes.size(); ++i) {
        if (i < idents.size()) {
            ConfigurePriorityHex(priorityHexes[i], idents[i], i < names.size() ? names[i] : idents[i],
                i < counts.size() ? counts[i] : 0);
        } else if (eng::Entity* root = priorityHexes[i].root.Get()) {
            root->SetActive(false);
            priorityHexes[i].state.clear();
        }
    }
    if (eng::Entity* none = noPriority.Get()) none->SetActive(idents.empty());
}

void MultiplayerOverviewBottomBarCoop::Receive()
{
    if (m_region == nullptr) return;
    for (const std::vector<float>& point : m_region->stabilityLinePoints) {
        // The size test must come first, as it guards the reads of point[0] to point[3]. The list
        // is walked from its start on each call, so the turn test skips what is already plotted:
        // with m_lastTurn at 12, turns 11 and 12 are passed over and 13 is added. The initial -1
        // lets turn 0 through.
        if (point.size() < 4 || point[0] <= m_lastTurn) continue;
        m_lastTurn = point[0];
        AddStabilityLinePoints(point[0], point[1], point[2], point[3]);
    }
    // Comparing a report counter avoids comparing three lists on each frame. As m_concernsSeen
    // starts at -1, a counter of 0 also differs, so the first call sets up the hexes or the "No
    // concerns" text.
    if (m_region->concernReports != m_concernsSeen) {
        m_concernsSeen = m_region->concernReports;
        UpdateRegionConcerns(m_region->concernIdents, m_region->concernNames, m_region->concernZoneCounts);
    }
}

MultiplayerOverviewBottomBarCoop& MultiplayerOverviewBottomBarCoop::Build(
    eng::UiRect& frame, const korvun::game::OpponentRegionRecord& region, const korvun::game::OpponentWorldInfo* other)
{
    MultiplayerOverviewBottomBarCoop& bar = frame.GetEntity().Add<MultiplayerOverviewBottomBarCoop>();
    bar.m_region = &region;
    bar.m_other = other;
    eng::Transform& root = frame.GetTransform();
    const float textScale = UplinkTextScale(frame);
    const auto text = [textScale](eng::Transform& parent, const char* name, eng::Vector2 low, eng::Vector2 high,
                          int size, eng::TextAlignment alignment) -> eng::Label& {
        return AddUplinkText(parent, name, low, high, size, alignment, textScale);
    };
    LineGraph& graph = AddUplinkGraph(root, "StabilityGraph", { 0.0f, 0.0f }, { 0.4f, 1.0f });
    graph.Add(*bar.stabilityProgressLine);
    graph.Add(*bar.stabilityLine);
    graph.Add(*bar.supportLevelLine);
    bar.stabilityGraph = graph;
    // The population by leaning.
    bar.populationText = text(root, "Population", { 0.43f, 0.75f }, { 0.7f, 1.0f }, 11, eng::TextAlignment::MiddleLeft);
    const char* leanings[] = { "Supportive", "Hostile", "Neutral" };
    eng::Handle<eng::Label>* figures[] = { &bar.govText, &bar.rebelText, &bar.neutralText };
    const eng::Color colours[]
        = { korvun::game::CustomColors::Graphs::support, { 0.86f, 0.19f, 0.17f, 1.0f }, { 0.72f, 0.72f, 0.68f, 1.0f } };
    // The three arrays are parallel, so their order must match. Each row is a quarter of the frame
    // high: row 0 spans 0.75 to 0.5 and row 2 ends at 0.
    for (size_t i = 0; i < 3; ++i) {
        const float top = 0.75f - static_cast<float>(i) * 0.25f;
        text(root, "Leaning", { 0.43f, top - 0.25f }, { 0.58f, top }, 10, eng::TextAlignment::MiddleLeft)
            .SetText(Locale::Text(leanings[i]));
        eng::Label& figure
            = text(root, "Figure", { 0.58f, top - 0.25f }, { 0.7f, top }, 11, eng::TextAlignment::MiddleRight);
        figure.color = Opaque(colours[i]);
        *figures[i] = figure;
    }
    // The concerns, each an icon with its zones, and the map beside them.
    for (size_t i = 0; i < kConcerns; ++i) {
        // Steps of 0.093 with a width of 0.09 leave a narrow gap; the third hex spans 0.906 to
        // 0.996 and stays inside the frame.
        const float left = 0.72f + static_cast<float>(i) * 0.093f;
        eng::UiRect& hex = AddMinimapRect(root, "Concern", { left, 0.45f }, { left + 0.09f, 1.0f });
        PriorityHex& slot = bar.priorityHexes[i];
        slot.root = hex.GetEntity();
        eng::Image& icon
            = AddMinimapRect(hex.GetTransform(), "Icon", { 0.1f, 0.35f }, { 0.9f, 1.0f }).GetEntity().Add<eng::Image>();
        icon.preserveAspect = true;
        icon.raycastTarget = false;
        slot.stateSprite = icon;
        slot.zoneCountText
            = text(hex.GetTransform(), "Zones", { 0.0f, 0.0f }, { 1.0f, 0.35f }, 9, eng::TextAlignment::MiddleCenter);
        slot.tooltip = text(hex.GetTransform(), "Tooltip", { 0, 0 }, { 1, 1 }, 9, eng::TextAlignment::MiddleCenter);
        slot.tooltip->GetEntity().SetActive(false);
        // Hexes start hidden; ConfigurePriorityHex activates the root once there is something to
        // show, but leaves the tooltip's own entity as it is.
        hex.GetEntity().SetActive(false);
    }
    // Occupies the same area as the hexes, so UpdateRegionConcerns shows it only when the ident
    // list is empty.
    eng::Label& none = text(root, "NoConcern", { 0.72f, 0.45f }, { 1.0f, 1.0f }, 10, eng::TextAlignment::MiddleCenter);
    none.SetText(Locale::Text("No concerns"));
    bar.noPriority = none.GetEntity();
    bar.mapNameText = text(root, "MapName", { 0.72f, 0.25f }, { 1.0f, 0.45f }, 11, eng::TextAlignment::MiddleLeft);
    bar.mapDescription
        = text(root, "MapDescription", { 0.72f, 0.0f }, { 1.0f, 0.25f }, 8, eng::TextAlignment::UpperLeft);
    // Must stay last: it writes to the labels, hexes and placeholder assigned above, and shows
    // reports the record already holds without waiting for a frame.
    bar.Receive();
    return bar;
}

} // namespace korvun::ui
