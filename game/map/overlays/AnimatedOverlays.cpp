/*
 * Drives animator stages on the desktop map's overlays from the levels pushed to them. Both
 * classes take their animator from their own entity when none is set, ignore subjects that aren't
 * theirs, and write the floored level to the animator's "Stage" integer. The dam also stores its
 * level, so it can send the stage again when enabled.
 */
#include "game/map/overlays/AnimatedOverlays.h"

#include "foundation/view/AnimatorHelper.h"

#include "eng/anim/Animator.h"
#include "eng/core/Entity.h"

#include <cmath>

namespace korvun::game {

Widget3d::Widget3d() = default;
Widget3d::~Widget3d() = default;

void Widget3d::Reflect(eng::Fields& f)
{
    f.Add("taxonomy", taxonomy);
    f.Add("anim", anim);
}

void Widget3d::OnCreated()
{
    AbstractOverlay::OnCreated();
    if (anim.Get() != nullptr) return;
    eng::Animator* own = GetEntity().Get<eng::Animator>();
    anim = own;
    animHelper = std::make_unique<korvun::engine::AnimatorHelper>(own, "", false, true);
}

void Widget3d::ApplyLevel(WorldController*, ZoneController*, Taxonomy subject, float level)
{
    if (subject != taxonomy) return;
    // Rounds down after taking one off: level 2.5 gives stage 1, and level 0.4 gives -1, the same
    // as level 0.
    if (eng::Animator* animator = anim.Get())
        animator->SetInteger("Stage", static_cast<int32_t>(std::floor(level - 1.0f)));
}

void DamOverlay3d::Reflect(eng::Fields& f)
{
    f.Add("level", level);
    f.Add("anim", anim);
    f.Add("states", states);
}

void DamOverlay3d::OnCreated()
{
    AbstractOverlay::OnCreated();
    if (anim.Get() == nullptr) anim = GetEntity().Get<eng::Animator>();
}

void DamOverlay3d::OnEnabled()
{
    AbstractOverlay::OnEnabled();
    SetLevel(static_cast<int32_t>(std::floor(level)));
}

void DamOverlay3d::ApplyLevel(WorldController*, ZoneController*, Taxonomy subject, float shown)
{
    if (subject == Taxonomy::LIP) SetLevel(static_cast<int32_t>(std::floor(shown)));
}

void DamOverlay3d::SetLevel(int32_t index)
{
    // An index outside the states leaves the stored level alone, and that level is sent again
    // below: with four states at level 2, index 4 keeps stage 2.
    if (index >= 0 && index < static_cast<int32_t>(states.size())) level = static_cast<float>(index);
    OnRefreshState(level);
}

void DamOverlay3d::OnRefreshState(float shown)
{
    if (eng::Animator* animator = anim.Get()) animator->SetInteger("Stage", static_cast<int32_t>(std::floor(shown)));
}

} // namespace korvun::game
