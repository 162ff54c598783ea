#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <memory>
#include <string>

namespace eng {
class Image;
class Label;
class Sprite;
class UiRect;
} // namespace eng

namespace korvun::game {
class OpponentWorldInfo;
}

namespace korvun::ui {

/// The other player's region in figures on the uplink screen: their governor, avatar and difficulty (co-op) or
/// tier (versus), and their stability, insurgents, corruption, reputation, inflation and funds as their game
/// last reported them.
class MultiplayerSituationReportPanel final : public eng::Script {
    ENG_SCRIPT(MultiplayerSituationReportPanel, 0)

public:
    /// The figures as shown, from one report of the other region.
    struct Figures {
        std::string corruption;
        std::string inflation;
        std::string dollars;
        std::string stability;
        std::string rebelCount;
        std::string authority;
        /// The reputation arrow: 1 upright, -1 flipped, 0 hidden.
        int arrow = 0;
    };
    static Figures FiguresOf(const korvun::game::OpponentWorldInfo& other, bool coop);

    /// Once the match's opening data is known: the other player's avatar, difficulty, tier name (versus) and
    /// governor's title.
    void SetInitialValues(std::shared_ptr<eng::Sprite> avatarSprite, int32_t difficulty, const std::string& tierName,
        const std::string& governorTitle);
    /// The figures from the other region's last report; logs once per call when there is none.
    void Refresh();

    /// A panel of rows under the frame, reading the other region from `other` (none until the match has it).
    static MultiplayerSituationReportPanel& Build(
        eng::UiRect& frame, const korvun::game::OpponentWorldInfo* other, bool coop);

    eng::Handle<eng::Label> governorName;
    eng::Handle<eng::Image> avatar;
    eng::Handle<eng::Label> difficultyText;
    eng::Handle<eng::Label> stabilityText;
    eng::Handle<eng::Label> rebelCountText;
    eng::Handle<eng::Label> corruptionText;
    eng::Handle<eng::Label> authorityText;
    eng::Handle<eng::Label> authorityTooltip;
    eng::Handle<eng::Label> inflationText;
    eng::Handle<eng::Label> dollarsText;
    eng::Handle<eng::Image> changeArrowImage;

protected:
    void OnLateFrame() override;

private:
    const korvun::game::OpponentWorldInfo* m_other = nullptr;
    bool m_coop = true;
    int m_arrowShown = 0;
};

} // namespace korvun::ui
