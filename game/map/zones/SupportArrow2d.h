#pragma once

#include "game/map/zones/SupportArrows.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"

namespace korvun::engine {
class AnimatedLine2d;
}

namespace korvun::game {

/// A support arrow of the map drawn as two dashed lines in the map itself (the offsets are not used).
class SupportArrow2d : public SupportArrow {
    ENG_SCRIPT(SupportArrow2d, 0)

public:
    void Reflect(eng::Fields& f) override;
    void Show(eng::Color color, eng::Color pulseColor, eng::Vector3 from, eng::Vector3 to,
        std::optional<eng::Vector2> fromOffset, std::optional<eng::Vector2> toOffset) override;
    void UpdatePosition() override { }
    /// Both lines' alpha now.
    float Alpha() const;

    eng::Handle<korvun::engine::AnimatedLine2d> gradient;
    eng::Handle<korvun::engine::AnimatedLine2d> background;

protected:
    void OnCreated() override;
};

} // namespace korvun::game
