#pragma once

#include "game/multiplayer/match/ui/MultiplayerTopPanel.h"

#include <array>
#include <cstdint>

namespace eng {
class UiRect;
}

namespace korvun::ui {

/// The co-operative match's top panel: each partner's reputation change, insurgents, funds and corruption, the
/// zone bars with their tooltip, and the pair's combined stability.
class MultiplayerTopPanelCoop final : public MultiplayerTopPanel {
    ENG_SCRIPT(MultiplayerTopPanelCoop, 0)

public:
    void SetInitialValues(bool coop, const std::string& localPlayerName, const std::string& opponentName,
        std::shared_ptr<eng::Sprite> localAnimal, std::shared_ptr<eng::Sprite> opponentAnimal) override;
    void UpdateStability(
        const korvun::game::WorldController& world, const korvun::game::OpponentWorldInfo& other) override;
    void UpdateOpponentValues(
        const korvun::game::WorldController& world, const korvun::game::OpponentWorldInfo& other) override;
    void UpdateLocalValues(
        const korvun::game::WorldController& world, const korvun::game::OpponentWorldInfo& other) override;
    void UpdateValueText(
        size_t index, float authChange, float corruption, float money, float rebels, float authority) override;
    /// The bars of that player: the zones not held by insurgents and the stable zones, each out of 100.
    void UpdateBars(size_t index, int32_t numZones, int32_t numGov, int32_t numRebel);
    void UpdateZoneTooltip(size_t index, int32_t numZones, int32_t numGov, int32_t numRebel);

    /// The panel across the top of the game screen.
    static MultiplayerTopPanelCoop& Build(eng::UiRect& frame);

    std::array<eng::Handle<eng::Label>, 2> rebelText;
    std::array<eng::Handle<eng::Label>, 2> moneyText;
    std::array<eng::Handle<eng::Label>, 2> corruptionText;
    eng::Handle<eng::Label> stabilityText;
    std::array<eng::Handle<eng::Image>, 2> neutralBars; ///< Filled to the share out of 100.
    std::array<eng::Handle<eng::Image>, 2> stableBars;
    std::array<eng::Handle<eng::Label>, 2> reputationTooltip;
};

} // namespace korvun::ui
