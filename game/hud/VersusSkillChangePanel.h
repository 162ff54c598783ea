#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <string>

namespace eng {
class Image;
class Label;
} // namespace eng

namespace korvun::game {

class ScoreCard;

/// The competitive result's skill panel: what the match did to the player's rank, why (a win, its streak, a fair
/// match between near tiers), and the change with an arrow up or down.
class VersusSkillChangePanel final : public eng::Script {
    ENG_SCRIPT(VersusSkillChangePanel, 0)

public:
    /// Tiers at most this far apart make a win one of true skill.
    static constexpr int32_t kTrueSkillTierDifference = 2;

    /// The sub-header of a result: "Victory" with its reasons joined by spaces, or "Defeat".
    static std::string SubHeader(bool win, int32_t winStreak, int32_t tierDifference);

    void Show(const ScoreCard& scoreCard, int32_t winStreak, int32_t tierDifference);
    void Hide();

    eng::Handle<eng::Label> header;
    eng::Handle<eng::Label> subHeader;
    /// Drawn pointing up; turned over for a loss.
    eng::Handle<eng::Image> changeArrow;
    eng::Handle<eng::Label> changeText;

    void Reflect(eng::Fields& fields) override;
};

} // namespace korvun::game
