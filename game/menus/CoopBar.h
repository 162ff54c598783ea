#pragma once

#include "game/app/settings/GameSettings.h"
#include "game/world/Timer.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace eng {
class PanelGroup;
class Transform;
} // namespace eng

namespace korvun::engine {
class StateSprite;
}

namespace korvun::ui {
class ToolTip;
}

namespace korvun::game {

/// One stage of a co-op pair's campaign: the gem of the difficulty it was won at, or, for the stage the pair
/// plays next, a blinking marker (or its blinking gem on the last stage when that was won before).
class CoopDiamond : public eng::Script {
    ENG_SCRIPT(CoopDiamond, 0)

public:
    static constexpr float kFlashSeconds = 1.0f;

    static CoopDiamond& Build(eng::Transform& parent, int32_t stage, int32_t stages);

    void SetDifficulty(int32_t difficulty);
    void MakeCurrentLevel();
    void MakeCurrentLevelWithDifficulty(int32_t difficulty);
    /// Whether the gem is drawn now (it blinks on a current stage won before).
    bool GemShown() const;
    /// The marker's opacity now (it blinks on a plain current stage).
    float MarkerAlpha() const;

    eng::Handle<korvun::engine::StateSprite> diamondState;
    eng::Handle<korvun::ui::ToolTip> tooltip;
    eng::Handle<eng::PanelGroup> currentCanvas;
    bool isCurrent = false;
    bool isCurrentDifficulty = false;
    /// The next blink, on the interface clock; none while not blinking.
    std::optional<Timer> flashTimer;

protected:
    void OnFrame() override;

private:
    void ShowGem(bool shown);
};

/// The row of diamonds, one per stage of a co-op pair's campaign, on the lobby screens.
class CoopBar : public eng::Script {
    ENG_SCRIPT(CoopBar, 0)

public:
    static constexpr int32_t kStages = 9;

    /// The bar stretched over the parent, hidden.
    static CoopBar& Build(eng::Transform& parent);

    void PopulateAndShow(const GameSettings::CoopProgress& progress, int32_t wins);
    /// The same from the difficulty each stage was won at (-1 where none).
    void PopulateAndShow(const std::vector<int32_t>& difficulties, int32_t wins);
    /// Leaves the bar as it was unless the record holds one difficulty per diamond.
    void ChangePopulatedData(const GameSettings::CoopProgress& progress, int32_t wins);
    void ChangePopulatedData(const std::vector<int32_t>& difficulties, int32_t wins);
    void Hide();

    std::vector<eng::Handle<CoopDiamond>> diamonds;
};

} // namespace korvun::game
