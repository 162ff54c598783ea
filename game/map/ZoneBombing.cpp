/*
 * Plays a bombing once as a timed sequence on two animated parts under a root entity. The base
 * class owns the root and its removal; the 2d class fills it with the explosion and the smoke
 * plume. Play resets the parts and starts the clock, then each Run compares the elapsed time with
 * the phase limits, blends the plume's colour and at the end destroys the root. From then on Root
 * returns null and Play does nothing.
 */
#include "game/map/ZoneBombing.h"

#include "game/world/Simulator.h"

#include "foundation/view/AnimatorHelper.h"

#include "eng/anim/Animator.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"

namespace korvun::game {

using korvun::engine::AnimatorHelper;
using korvun::engine::EasingMode;
using korvun::engine::Interpolator;
using korvun::engine::InterpolatorExtensions;

namespace {

/// One of the bombing's animated parts, copied under the root at its place; the helper hides it until played.
std::unique_ptr<AnimatorHelper> MakePart(
    const char* resource, eng::Transform& root, eng::Vector3 at, eng::Handle<eng::Entity>& part)
{
    eng::Entity& copy = eng::Copy(*eng::Resources::LoadTemplate(resource), &root);
    copy.GetTransform().SetLocalPosition(at);
    part = eng::Handle<eng::Entity>(copy);
    return std::make_unique<AnimatorHelper>(copy.GetInChildren<eng::Animator>(true), "", false, false);
}

} // namespace

ZoneBombing::ZoneBombing()
{
    eng::Entity& root = eng::CreateEntity(kRootName);
    root.GetTransform().SetLocalPosition({ 0.0f, 0.0f, 0.0f });
    effect = eng::Handle<eng::Entity>(root);
}

ZoneBombing::~ZoneBombing() = default;

eng::Entity* ZoneBombing::Root() const
{
    return effect.Get();
}

void ZoneBombing::SetParent(eng::Transform* parent)
{
    if (eng::Entity* root = Root()) root->GetTransform().SetParent(parent, false);
}

void ZoneBombing::Destroy()
{
    running = false;
    if (eng::Entity* root = Root()) eng::Destroy(*root);
    effect = {};
}

ZoneBombing2d::ZoneBombing2d()
    : smokeFade(eng::Color {}, eng::Color {}, 0.25f, EasingMode::Wave, false, 0.0f)
{
    // The base constructor has just created the root, so it can be dereferenced without a check.
    eng::Entity& root = *Root();
    smokeHelper = MakePart(kSmokeTemplate, root.GetTransform(), { 0.0f, 40.0f, -5.0f }, smoke);
    explosionHelper = MakePart(kExplosionTemplate, root.GetTransform(), { 0.0f, 5.0f, -6.0f }, explosion);
    if (eng::Entity* plume = smoke.Get()) {
        if (eng::SpriteRenderer* renderer = plume->GetInChildren<eng::SpriteRenderer>(true)) {
            smokeRenderer = renderer;
            to = renderer->color;
        }
        plume->SetActive(false);
    }
    // Same colour as the prefab's with alpha 0, so both fades change the plume's opacity and not
    // its tint.
    from = { to.r, to.g, to.b, 0.0f };
    clock.Restart(effectTime(), false);
    clock.Stop();
    root.SetActive(false);
}

// Defined here because the header only forward-declares AnimatorHelper, and the unique_ptr members
// need the complete type to delete it.
ZoneBombing2d::~ZoneBombing2d() = default;

bool ZoneBombing2d::SmokeOn() const
{
    // The plume's own active flag is the record of whether the smoke phase has begun: Play clears
    // it and Run sets it.
    const eng::Entity* plume = smoke.Get();
    return plume != nullptr && plume->ActiveSelf();
}

void ZoneBombing2d::Play(eng::Vector3 position, bool raycast)
{
    eng::Entity* root = Root();
    if (running || root == nullptr) return;
    clock.Restart(effectTime(), false);
    running = true;
    root->SetActive(true);
    if (eng::Entity* plume = smoke.Get()) plume->SetActive(false);
    if (eng::Entity* blast = explosion.Get()) blast->SetActive(true);
    // Replaces the placeholder built in the constructor, before the prefab's colour was known.
    smokeFade = Interpolator<eng::Color>(from, to, 0.25f, EasingMode::Wave, false, 0.0f);
    if (eng::SpriteRenderer* renderer = smokeRenderer.Get()) renderer->color = from;
    // Dropped onto the flat map it keeps its layer's depth; a position placed on the desktop's ground is taken whole.
    const eng::Vector3 local = root->GetTransform().LocalPosition();
    root->GetTransform().SetLocalPosition({ position.x, position.y, raycast ? local.z : position.z });
    explosionHelper->Play(kExplosionState);
}

void ZoneBombing2d::Run()
{
    if (!running) return;
    clock.Elapsed();
    const float elapsed = clock.elapsedTime;
    // The plume rises with the blast: its fade-in lead is longer than the explosion itself.
    if (elapsed >= explosionTime - kSmokeFadeLead && !SmokeOn()) {
        // With the default times the limit is 0.6 - 1.25 = -0.65, so the first Run already passes
        // it. Once the plume is active, SmokeOn keeps later calls from starting the loop again.
        if (eng::Entity* plume = smoke.Get()) plume->SetActive(true);
        smokeHelper->Loop(kSmokeState, AnimatorHelper::kForever);
    }
    if (SmokeOn()) {
        InterpolatorExtensions::Interpolate(smokeFade, Simulator::deltaTime());
        if (eng::SpriteRenderer* renderer = smokeRenderer.Get()) renderer->color = smokeFade.current;
        // With the defaults this is reached at 0.6 + 5.0 - 1.25 = 4.35 seconds. The flag lets the
        // fade be built just once; rebuilding it on each Run would hold the plume at the fade's
        // start. Its length of 1.25 matches kSmokeFadeLead, so change the two together.
        if (!fadeout && elapsed >= effectTime() - kSmokeFadeLead) {
            fadeout = true;
            smokeFade = Interpolator<eng::Color>(to, from, 1.25f, EasingMode::Wave, false, 0.0f);
        }
    }
    eng::Entity* blast = explosion.Get();
    if (elapsed >= explosionTime && blast != nullptr && blast->ActiveSelf()) explosionHelper->Stop();
    if (elapsed >= effectTime()) {
        fadeout = false;
        // The helper is stopped before Destroy, which takes the root and the parts below it.
        smokeHelper->Stop();
        running = false;
        Destroy();
    }
}

} // namespace korvun::game
