#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <string>

namespace eng {
class Button;
class Entity;
class Image;
class Label;
class Transform;
} // namespace eng

namespace korvun::game {
class GameView;
class MultiplayerMatchDriver;
} // namespace korvun::game

namespace korvun::ui {

/// The game screen's button over to the uplink window. It throbs when the other player pings its own zone or
/// asks for support, and when its insurgency comes; in a competitive match it fills up as the other region
/// nears its invasion-shock turn and shows whether the insurgent camp and deployment abilities hold charges.
class MultiplayerUplinkButton final : public eng::Script {
    ENG_SCRIPT(MultiplayerUplinkButton, 0)

public:
    static constexpr float kThrobSeconds = 0.6f;
    /// How much larger the button grows at the height of a throb.
    static constexpr float kThrobScale = 0.18f;

    /// The button, at the game screen's top left under the region's bars, following the match.
    static MultiplayerUplinkButton& Build(
        eng::Transform& parent, korvun::game::GameView& view, korvun::game::MultiplayerMatchDriver& match);

    /// Plays the throb once.
    void Pulse();
    void UpdateVersusAbilitySprites();
    /// The button's press: the uplink window's own key rule opens (or closes) it.
    void OpenUplink();

    eng::Handle<eng::Entity> showHideRoot;
    eng::Handle<eng::Image> fillImage; ///< Its fill amount is the shown fill.
    eng::Handle<eng::Image> rebelCampAbilityIcon;
    eng::Handle<eng::Image> rebelSpawnAbilityIcon;
    eng::Handle<eng::Label> label;
    eng::Color fadedAAIconColor { 0.35f, 0.35f, 0.38f, 0.75f };
    bool cooldownFinished = false;
    /// The animation playing: "idle" or "throb".
    std::string animatorState = "idle";
    int32_t pulses = 0; ///< Throbs begun.

    /// The fill shown: 1 outside a competitive match.
    float fill() const;

protected:
    void OnFrame() override;

private:
    eng::Handle<korvun::game::MultiplayerMatchDriver> m_match;
    eng::Handle<korvun::game::GameView> m_view;
    eng::Connection m_pulse;
    eng::Connection m_click;
    double m_throbStartedAt = -1.0; ///< Real seconds.
};

} // namespace korvun::ui
