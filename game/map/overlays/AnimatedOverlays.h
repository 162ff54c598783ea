#pragma once

#include "game/world/AbstractOverlay.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class Animator;
}

namespace korvun::engine {
class AnimatorHelper;
}

namespace korvun::game {

/// A small prop of the desktop map (a market, a well, a mast): its animation's "Stage" is the level less one,
/// so it is -1 (nothing) at level 0.
class Widget3d : public AbstractOverlay {
    ENG_SCRIPT(Widget3d, 0)

public:
    Widget3d();
    ~Widget3d() override;
    void Reflect(eng::Fields& f) override;
    void ApplyLevel(WorldController* world, ZoneController* zone, Taxonomy subject, float level) override;

    Taxonomy taxonomy = Taxonomy::Widgets;
    eng::Handle<eng::Animator> anim;
    std::unique_ptr<korvun::engine::AnimatorHelper> animHelper;

protected:
    void OnCreated() override;
};

/// The desktop map's dam or other large project: its animation's "Stage" follows the project's health; a level
/// past its states keeps the stage it has.
class DamOverlay3d : public AbstractOverlay {
    ENG_SCRIPT(DamOverlay3d, 0)

public:
    void Reflect(eng::Fields& f) override;
    void ApplyLevel(WorldController* world, ZoneController* zone, Taxonomy subject, float level) override;
    void SetLevel(int32_t index);
    void OnRefreshState(float shown);

    float level = 0.0f;
    eng::Handle<eng::Animator> anim;
    std::vector<std::string> states { "level_0", "level_1", "level_2", "level_3" };

protected:
    void OnCreated() override;
    void OnEnabled() override;
};

} // namespace korvun::game
