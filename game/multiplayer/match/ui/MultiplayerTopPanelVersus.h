#pragma once

#include "game/multiplayer/match/ui/MultiplayerTopPanel.h"

#include <string>
#include <vector>

namespace eng {
class UiRect;
}

namespace korvun::ui {

class FlyingText;

/// The competitive match's top panel: both operations' names, a tug-of-war bar of the two regions' stability
/// progress, reputation bars scaled against each other, and a floating text when the other player loses
/// reputation.
class MultiplayerTopPanelVersus final : public MultiplayerTopPanel {
    ENG_SCRIPT(MultiplayerTopPanelVersus, 0)

public:
    /// The own share of the tug-of-war bar, from both regions' stability progress.
    static float StabilityFill(float ownProgress, float otherProgress);
    /// The fill of a reputation bar: the ratio to the other's reputation, the higher one full.
    static float AuthorityFill(float otherAuthority, float currentAuthority);

    void SetOperationNames(const std::string& local, const std::string& opponent);
    void UpdateStability(
        const korvun::game::WorldController& world, const korvun::game::OpponentWorldInfo& other) override;
    void UpdateLocalValues(
        const korvun::game::WorldController& world, const korvun::game::OpponentWorldInfo& other) override;
    void UpdateOpponentValues(
        const korvun::game::WorldController& world, const korvun::game::OpponentWorldInfo& other) override;
    void SetAuthorityBarHeight(
        const std::vector<eng::Handle<eng::Image>>& fillImages, float otherAuthority, float currentAuthority);

    static MultiplayerTopPanelVersus& Build(eng::UiRect& frame);

    eng::Handle<eng::Label> localOperationName;
    eng::Handle<eng::Label> opponentOperationName;
    eng::Handle<eng::Label> localStabilityText;
    eng::Handle<eng::Label> opponentStabilityText;
    eng::Handle<eng::Image> localStabilityFillImage;
    eng::Handle<eng::Image> opponentStabilityFillImage;
    std::vector<eng::Handle<eng::Image>> localReputationFillImages;
    std::vector<eng::Handle<eng::Image>> opponentReputationFillImages;
    eng::Handle<eng::Transform> splitter;
    eng::Handle<FlyingText> opponentRepLossText;
    float previousStabilityFill = 0.0f;
    /// Far below any reputation, so the first update shows no loss.
    float previousOpponentReputation = -1000.0f;

protected:
    void OnCreated() override;
};

} // namespace korvun::ui
