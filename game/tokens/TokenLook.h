#pragma once

#include <cstdint>
#include <string>

namespace korvun::game {

/// What a standing map piece shows besides its alpha, kept with its rules so that views and tests read one
/// truth: a fill with its images, a status mark, a marker and the attention bounces asked for.
struct TokenLook {
    bool spriteShown = true;
    bool animationOn = true;
    float fill = 0.0f; ///< The fill's amount, 0..1.
    std::string fillTo; ///< The fill's "to" image (a sprite resource path); empty keeps the template's.
    std::string fillFrom; ///< The fill's "from" image.
    std::string fillFilled; ///< The filled image swapped in by the zone's look; empty keeps the template's.
    std::string status = "none"; ///< The status mark's state ("none", "pulse").
    bool statusShown = true; ///< The status mark's object is active.
    std::string animationState; ///< The animation state last asked for.
    int32_t attentionBounces = 0;
    float markerAlpha = 0.0f; ///< The rumour or discovery marker's opacity.
    bool markerActive = false;
    bool pulsing = false; ///< The colour pulse bounces.
};

} // namespace korvun::game
