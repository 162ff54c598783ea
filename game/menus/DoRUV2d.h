#pragma once

#include "game/menus/DoRUV.h"

#include <array>

namespace eng {
class Image;
class Transform;
} // namespace eng

namespace korvun::game {

/// The phone's menu root: every move slides the old screen off and the new one on, and a screen going back
/// returns from where it was hidden. The back key goes back one screen while there is one.
class DoRUV2d : public DoRUV {
    ENG_SCRIPT(DoRUV2d, -10)

public:
    /// The backgrounds behind the screens: the play screen's own, the campaign's, the scenarios' and the weekly
    /// challenge's.
    static constexpr size_t kBackgrounds = 4;
    enum Background : int { kPlay = 0, kCampaign = 1, kScenarios = 2, kChallenge = 3 };

    std::array<eng::Handle<eng::Image>, kBackgrounds> backgrounds {};
    int currentBackground = kPlay;

    /// Fills the canvas behind every screen with the four backgrounds, the play screen's shown.
    void BuildBackgrounds(eng::Transform& canvas);
    /// Shows the background of that index alone; an index outside the four is refused with a warning.
    void SetBackground(int index);

    void GoForward(MenuScreen& next) override;
    void GoBackward() override;
    void ComputeAnimationPositions() override;
    /// Back one screen while there is one (no sound, whatever the screen allows), else `onBackAtHome`. Always
    /// takes the key.
    bool OnBackButton(const ButtonEvents::Key& key) override;
};

} // namespace korvun::game
