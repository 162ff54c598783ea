/*
 * Turns the other region's insurgency reports into graph points, figures and rows of causes.
 * Receive does this at the end of Build, in OnFrame and from UpdateBar; m_lastTurn stops a report
 * from being plotted twice, and a kept copy of the causes tells when the rows need rewriting. The
 * dates under the graph are set only in UpdateBar, because they need the world's clock. The bar
 * owns the lines its graph refers to, and both records passed to Build must outlive it.
 */
#include "game/multiplayer/match/ui/MultiplayerOverviewBottomBarVersus.h"

#include "game/multiplayer/match/ui/UplinkWidgets.h"

#include "game/multiplayer/match/play/OpponentRegionRecord.h"
#include "game/world/OpponentWorldInfo.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"

#include "foundation/core/VeskoDate.h"
#include "foundation/data/Locale.h"
#include "foundation/view/Line.h"
#include "foundation/view/LineGraph.h"
#include "foundation/view/SimpleLines.h"
#include "foundation/view/SimpleLinesAxis.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

namespace korvun::ui {

namespace {

using korvun::engine::Locale;

} // namespace

MultiplayerOverviewBottomBarVersus::MultiplayerOverviewBottomBarVersus()
    : capabilityLine(std::make_unique<Line>(0.0f, 30.0f, 2.0f, eng::Color { 0.737f, 0.737f, 0.737f, 1 },
        eng::Color { 0.737f, 0.737f, 0.737f, 0.5f }, "", 0))
    , territoryLine(std::make_unique<Line>(0.0f, 30.0f, 2.0f, eng::Color { 0.945f, 0.898f, 0.5137f, 1 }, "", 0, false))
    , fightersLine(std::make_unique<Line>(0.0f, 30.0f, 2.0f, eng::Color { 0.956f, 0.086f, 0.168f, 1 },
          eng::Color { 0.956f, 0.086f, 0.168f, 0.5f }, "", 0))
{
}

// Empties a graph that is still alive before the members are destroyed, so it never keeps
// references to freed lines.
MultiplayerOverviewBottomBarVersus::~MultiplayerOverviewBottomBarVersus()
{
    if (LineGraph* graph = insurgentsGraph.Get()) graph->SetLines({});
}

void MultiplayerOverviewBottomBarVersus::UpdateBar(korvun::game::WorldController& world)
{
    // Needs no clock, so it runs before the check that may end the call.
    Receive();
    korvun::game::Simulator* clock = world.simulator;
    if (clock == nullptr) return;
    // Without world info the turn falls back to 0, and start, middle and current date are then all
    // the same day.
    const int32_t now = m_other != nullptr ? m_other->opponentGameTurn : 0;
    const korvun::engine::VeskoDate start = clock->GetDate(0);
    const korvun::engine::VeskoDate current = clock->GetDate(now);
    // The midpoint is taken in whole days and the division drops a half: days 100 and 205 give
    // 152.
    const int32_t middle = (start.TotalDays(*clock) + current.TotalDays(*clock)) / 2;
    ShowText(graphStartDate, Locale::Date(start));
    ShowText(graphMidDate, Locale::Date(korvun::engine::VeskoDate::FromDays(middle, *clock)));
    ShowText(graphCurrentDate, Locale::Date(current));
}

// Each call overwrites the three figures, so after a backlog of reports the labels show the last
// one added. Territory arrives as a fraction: 0.25 is plotted as 25, while the label formats the
// fraction itself. The fighters' label shows the present number against present plus needed, so 12
// with 8 needed reads 12/20.
void MultiplayerOverviewBottomBarVersus::AddRebelLinePoints(
    float turn, float capability, float territory, int32_t fighters, int32_t needed)
{
    capabilityLine->AddPoint(turn, capability);
    ShowText(opponentCapabilityText, Locale::Number(capability, 0, false));
    territoryLine->AddPoint(turn, territory * 100.0f);
    ShowText(opponentTerritoryText, Locale::Percent(territory, 1, false));
    fightersLine->AddPoint(turn, static_cast<float>(fighters));
    ShowText(opponentActiveFightersText,
        Locale::Text("{0}/{1}", Locale::Number(fighters, false), Locale::Number(fighters + needed, false)));
}

void MultiplayerOverviewBottomBarVersus::ReceiveAuthorityLossReasons(
    const std::vector<korvun::game::AuthorityLossMetadata>& causes)
{
    for (size_t i = 0; i < authorityLossReasons.size(); ++i) {
        // Rows without a cause are blanked, so a shorter list leaves no text from the previous
        // one. Causes beyond kLossRows are not shown, which makes the order of the list matter.
        if (i >= causes.size()) {
            ShowText(authorityLossReasons[i], std::string {});
            continue;
        }
        // Losses are stored as negative numbers and shown as positive ones: a recentLoss of -1.5
        // and a total of -4 read "1.50 last month (4.0 total)".
        ShowText(authorityLossReasons[i],
            Locale::Text("{0} {1:F2} last month ({2:F1} total)", Locale::Text(causes[i].title), -causes[i].recentLoss,
                -causes[i].total));
    }
    // Has to follow the loop, which has just blanked row 0.
    if (causes.empty()) ShowText(authorityLossReasons[0], Locale::Text("None"));
}

void MultiplayerOverviewBottomBarVersus::Receive()
{
    if (m_region == nullptr) return;
    for (const std::vector<float>& point : m_region->rebelLinePoints) {
        // A report needs all five values read below. Turns up to m_lastTurn are already on the
        // graph and are skipped.
        if (point.size() < 5 || point[0] <= m_lastTurn) continue;
        m_lastTurn = point[0];
        AddRebelLinePoints(
            point[0], point[1], point[2], static_cast<int32_t>(point[3]), static_cast<int32_t>(point[4]));
    }
    // The flag forces the first pass: an empty list equals the initial m_shownCauses, so without
    // it "None" would never be written. After that only a changed list rewrites the rows.
    if (!m_causesShown || m_region->authorityLossReasons != m_shownCauses) {
        m_causesShown = true;
        m_shownCauses = m_region->authorityLossReasons;
        ReceiveAuthorityLossReasons(m_shownCauses);
    }
}

MultiplayerOverviewBottomBarVersus& MultiplayerOverviewBottomBarVersus::Build(
    eng::UiRect& frame, const korvun::game::OpponentRegionRecord& region, const korvun::game::OpponentWorldInfo* other)
{
    MultiplayerOverviewBottomBarVersus& bar = frame.GetEntity().Add<MultiplayerOverviewBottomBarVersus>();
    bar.m_region = &region;
    bar.m_other = other;
    eng::Transform& root = frame.GetTransform();
    const float textScale = UplinkTextScale(frame);
    const auto text = [&root, textScale](const char* name, eng::Vector2 low, eng::Vector2 high, int size,
                          eng::TextAlignment alignment) -> eng::Label& {
        return AddUplinkText(root, name, low, high, size, alignment, textScale);
    };
    // The graph on the left half, its dates below it.
    LineGraph& graph = AddUplinkGraph(root, "InsurgentsGraph", { 0.0f, 0.2f }, { 0.48f, 1.0f });
    graph.Add(*bar.capabilityLine);
    graph.Add(*bar.fightersLine);
    graph.Add(*bar.territoryLine);
    bar.insurgentsGraph = graph;
    bar.graphStartDate = text("StartDate", { 0.0f, 0.0f }, { 0.16f, 0.18f }, 10, eng::TextAlignment::MiddleLeft);
    bar.graphMidDate = text("MidDate", { 0.16f, 0.0f }, { 0.32f, 0.18f }, 10, eng::TextAlignment::MiddleCenter);
    bar.graphCurrentDate = text("CurrentDate", { 0.32f, 0.0f }, { 0.48f, 0.18f }, 10, eng::TextAlignment::MiddleRight);
    // The three figures, then the causes of lost reputation.
    const char* captions[] = { "Capability", "Territory", "Fighters" };
    eng::Handle<eng::Label>* figures[]
        = { &bar.opponentCapabilityText, &bar.opponentTerritoryText, &bar.opponentActiveFightersText };
    for (size_t i = 0; i < 3; ++i) {
        // Three columns of 0.16 start at 0.52, 0.68 and 0.84, so the last ends exactly at the
        // right edge.
        const float left = 0.52f + static_cast<float>(i) * 0.16f;
        text("Caption", { left, 0.78f }, { left + 0.16f, 1.0f }, 10, eng::TextAlignment::MiddleLeft)
            .SetText(Locale::Text(captions[i]));
        *figures[i] = text("Figure", { left, 0.54f }, { left + 0.16f, 0.78f }, 14, eng::TextAlignment::MiddleLeft);
    }
    for (size_t i = 0; i < kLossRows; ++i) {
        // Row tops lie at 0.5, 0.334 and 0.168; a larger kLossRows would need a smaller step to
        // stay inside the frame.
        const float top = 0.5f - static_cast<float>(i) * 0.166f;
        bar.authorityLossReasons[i]
            = text("LossReason", { 0.52f, top - 0.166f }, { 1.0f, top }, 10, eng::TextAlignment::MiddleLeft);
    }
    // Comes after all labels are assigned, since reports already in the record are written to them
    // at once.
    bar.Receive();
    return bar;
}

} // namespace korvun::ui
