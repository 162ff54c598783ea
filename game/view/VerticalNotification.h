#pragma once

#include "foundation/geometry/Interpolator.h"
#include "foundation/view/OwnedFader.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <string>
#include <string_view>

namespace eng {
class Image;
class Label;
class PanelGroup;
} // namespace eng

namespace korvun::engine {
class StateSprite;
}

namespace korvun::ui {

/// One floating notice over the map (a number or a short text with an icon on a coloured backing): it fades
/// in, rises while the map's notification layer advances it, and once faded out removes itself.
class VerticalNotification : public eng::Script {
    ENG_SCRIPT(VerticalNotification, 0)

public:
    /// How high the notice rises above its map point, and how fast at a speed factor of 1.
    static constexpr float kRise = 25.0f;
    static constexpr float kRiseSpeed = 0.35f;
    static constexpr float kBackgroundAlpha = 0.8f;

    eng::Handle<eng::Label> label;
    eng::Handle<eng::Image> icon;
    eng::Handle<eng::PanelGroup> contentCanvas;
    float speedMultiplier = 1.0f;
    korvun::engine::OwnedFader contentFader;
    eng::Handle<eng::PanelGroup> backgroundCanvas;
    korvun::engine::OwnedFader backgroundFader;
    eng::Handle<eng::Image> background;
    eng::Handle<korvun::engine::StateSprite> backgroundState;
    korvun::engine::Interpolator<float> interpolator { 0.0f, kRise, kRiseSpeed, korvun::engine::EasingMode::Linear,
        false, 0.0f };
    eng::Vector3 spawnPosition;

    /// `icon` is a picture's resource path; a missing one keeps the template's picture, with a warning.
    void Init(std::string_view text, std::string_view iconPath, eng::Color foreground, eng::Color backgroundColor,
        eng::Vector3 at);
    /// Both faders fade out; the notice goes once its content has.
    void FadeOut();

    void Reflect(eng::Fields& f) override;

private:
    eng::Connection m_gone;
};

} // namespace korvun::ui
