#pragma once

#include "game/matchrecords/lobby/PacketRecords.h"
#include "game/matchrecords/seams/UplinkParts.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Label;
class UiRect;
} // namespace eng

namespace korvun::game {
class OpponentRegionRecord;
class OpponentWorldInfo;
} // namespace korvun::game

namespace korvun::ui {

class Line;
class LineGraph;

/// The competitive uplink's bar about the other region: its insurgency over the match as a graph with dates
/// (capability, territory held, fighters), the latest figures, and the main causes of its reputation loss.
class MultiplayerOverviewBottomBarVersus final : public eng::Script,
                                                 public korvun::game::IMultiplayerOverviewBottomBar {
    ENG_SCRIPT(MultiplayerOverviewBottomBarVersus, 0)

public:
    static constexpr size_t kLossRows = 3;

    MultiplayerOverviewBottomBarVersus();
    ~MultiplayerOverviewBottomBarVersus() override;

    void UpdateBar(korvun::game::WorldController& world) override;
    void UpdateMapDetails(const std::string&, const std::string&) override { }
    /// One report of the other region's insurgency: a point on each series and the three figures.
    void AddRebelLinePoints(float turn, float capability, float territory, int32_t fighters, int32_t needed);
    /// The causes' rows, most first; "None" when there is none.
    void ReceiveAuthorityLossReasons(const std::vector<korvun::game::AuthorityLossMetadata>& causes);
    /// Takes in the reports the match has received since the last call.
    void Receive();

    /// The bar in its frame, reading the other region from what the match receives.
    static MultiplayerOverviewBottomBarVersus& Build(eng::UiRect& frame,
        const korvun::game::OpponentRegionRecord& region, const korvun::game::OpponentWorldInfo* other);

    eng::Handle<LineGraph> insurgentsGraph;
    eng::Handle<eng::Label> graphStartDate;
    eng::Handle<eng::Label> graphMidDate;
    eng::Handle<eng::Label> graphCurrentDate;
    eng::Handle<eng::Label> opponentCapabilityText;
    eng::Handle<eng::Label> opponentTerritoryText;
    eng::Handle<eng::Label> opponentActiveFightersText;
    std::array<eng::Handle<eng::Label>, kLossRows> authorityLossReasons;
    std::unique_ptr<Line> capabilityLine;
    std::unique_ptr<Line> territoryLine;
    std::unique_ptr<Line> fightersLine;

protected:
    void OnFrame() override { Receive(); }

private:
    const korvun::game::OpponentRegionRecord* m_region = nullptr;
    const korvun::game::OpponentWorldInfo* m_other = nullptr;
    float m_lastTurn = -1.0f;
    std::vector<korvun::game::AuthorityLossMetadata> m_shownCauses;
    bool m_causesShown = false;
};

} // namespace korvun::ui
