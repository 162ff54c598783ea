#pragma once

#include "game/menus/DoRUV.h"

namespace korvun::game {

/// The phone's menu root: every move slides the old screen off and the new one on, and a screen going back
/// returns from where it was hidden. The back key goes back one screen while there is one.
class DoRUV2d : public DoRUV {
    ENG_SCRIPT(DoRUV2d, -10)

public:
    void GoForward(MenuScreen& next) override;
    void GoBackward() override;
    void ComputeAnimationPositions() override;
    /// Back one screen while there is one (no sound, whatever the screen allows), else `onBackAtHome`. Always
    /// takes the key.
    bool OnBackButton(const ButtonEvents::Key& key) override;
};

} // namespace korvun::game
