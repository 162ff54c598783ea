#pragma once

#include "eng/core/ComponentType.h"
#include "eng/ui/ScrollRect.h"

namespace korvun::ui {

/// A scroll view that follows the player's inverted-scrolling setting: each frame, before the view moves, the
/// wheel's direction is set from the setting (above 0 inverted, below 0 plain, 0 as authored).
class KorvunScrollView final : public eng::ScrollRect {
    ENG_SCRIPT(KorvunScrollView, 0)

public:
    /// The wheel sensitivity for a setting: its size kept, its sign from the setting.
    static float SensitivityFor(int invertScrolling, float sensitivity);

protected:
    void OnLateFrame() override;
};

} // namespace korvun::ui
