#pragma once

#include "game/world/AbstractOverlay.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"

#include <memory>

namespace eng {
class Animator;
}

namespace korvun::engine {
class IEffect;
class StateSprite;
} // namespace korvun::engine

namespace korvun::game {

/// What both town overlays share: the ripple up or down when the town's level changes, and the stored level.
class UrbanOverlayBase : public AbstractOverlay {
public:
    void ApplyLevel(WorldController* world, ZoneController* zone, Taxonomy subject, float level) override;

    std::shared_ptr<korvun::engine::IEffect> upgrade;
    std::shared_ptr<korvun::engine::IEffect> downgrade;
    float level = 0.0f; ///< The last level shown; starts at 0, so a first higher level ripples upward.

protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;
    /// Shows the stored level.
    virtual void Show() = 0;
};

/// A town of the phone map: its sprite state "level_{n}" shows its size (0 to 2) and damage (3 to 5 damaged,
/// 6 to 8 heavily damaged).
class UrbanOverlay : public UrbanOverlayBase {
    ENG_SCRIPT(UrbanOverlay, 0)

public:
    void Reflect(eng::Fields& f) override;

    eng::Handle<korvun::engine::StateSprite> sprite;

protected:
    void OnCreated() override;
    void Show() override;
};

/// A town of the desktop map: its animation's integer parameters "Stage" (size) and "Damage" (0 to 2).
class UrbanOverlay3d : public UrbanOverlayBase {
    ENG_SCRIPT(UrbanOverlay3d, 0)

public:
    void Reflect(eng::Fields& f) override;
    void OnRefreshState(float shown);

    eng::Handle<eng::Animator> anim;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void Show() override;
};

} // namespace korvun::game
