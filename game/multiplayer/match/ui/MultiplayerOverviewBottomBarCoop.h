#pragma once

#include "game/matchrecords/seams/UplinkParts.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Entity;
class Image;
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

/// The co-operative uplink's bar about the partner's region: its stability over the match as a graph, its
/// population by leaning, the concerns most of its zones share, and its map's name and description.
class MultiplayerOverviewBottomBarCoop final : public eng::Script, public korvun::game::IMultiplayerOverviewBottomBar {
    ENG_SCRIPT(MultiplayerOverviewBottomBarCoop, 0)

public:
    static constexpr size_t kConcerns = 3;
    struct PriorityHex {
        eng::Handle<eng::Entity> root;
        eng::Handle<eng::Label> zoneCountText;
        eng::Handle<eng::Image> stateSprite;
        eng::Handle<eng::Label> tooltip;
        std::string state; ///< The concern shown, by its ident.
    };

    MultiplayerOverviewBottomBarCoop();
    ~MultiplayerOverviewBottomBarCoop() override;

    void UpdateBar(korvun::game::WorldController& world) override;
    void UpdateMapDetails(const std::string& title, const std::string& description) override;
    void AddStabilityLinePoints(float turn, float progress, float stability, float support);
    void UpdateRegionConcerns(const std::vector<std::string>& idents, const std::vector<std::string>& names,
        const std::vector<int32_t>& counts);
    void ConfigurePriorityHex(PriorityHex& hex, const std::string& ident, const std::string& name, int32_t zoneCount);
    /// Takes in the reports the match has received since the last call.
    void Receive();

    static MultiplayerOverviewBottomBarCoop& Build(eng::UiRect& frame, const korvun::game::OpponentRegionRecord& region,
        const korvun::game::OpponentWorldInfo* other);

    eng::Handle<LineGraph> stabilityGraph;
    eng::Handle<eng::Label> govText;
    eng::Handle<eng::Label> rebelText;
    eng::Handle<eng::Label> neutralText;
    eng::Handle<eng::Label> mapNameText;
    eng::Handle<eng::Label> mapDescription;
    eng::Handle<eng::Label> populationText;
    std::array<PriorityHex, kConcerns> priorityHexes;
    eng::Handle<eng::Entity> noPriority;
    std::unique_ptr<Line> stabilityProgressLine;
    std::unique_ptr<Line> stabilityLine;
    std::unique_ptr<Line> supportLevelLine;

protected:
    void OnFrame() override { Receive(); }

private:
    const korvun::game::OpponentRegionRecord* m_region = nullptr;
    const korvun::game::OpponentWorldInfo* m_other = nullptr;
    float m_lastTurn = -1.0f;
    int32_t m_concernsSeen = -1;
};

} // namespace korvun::ui
