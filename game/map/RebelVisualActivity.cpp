/*
 * Plays a timed two-stage marker animation, either on a screen-space object or on a sprite copied
 * into the map. The constructor builds the marker hidden, Play shows it and starts the clock, and
 * Run has to be called repeatedly to switch to the success state and to hide it at the end. The
 * marker is reused between plays until Destroy releases it.
 */
#include "game/map/RebelVisualActivity.h"

#include "game/view/ScreenSpace.h"
#include "game/view/ScreenSpaceObject.h"

#include "foundation/view/AnimatorHelper.h"

#include "eng/anim/Animator.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"

namespace korvun::game {

using korvun::engine::AnimatorHelper;
using korvun::engine::ScreenSpaceObject;

RebelVisualActivity::RebelVisualActivity(korvun::engine::ScreenSpace* screenSpace, eng::Transform* parent)
{
    if (screenSpace != nullptr) {
        if (ScreenSpaceObject* marker
            = screenSpace->Spawn<ScreenSpaceObject>(kDesktopTemplate, eng::Vector3 {}, kDesktopLayer)) {
            screenObject = marker;
            effect = eng::Handle<eng::Entity>(marker->GetEntity());
            animator = marker->GetEntity().GetInChildren<eng::Animator>(true);
        }
    }
    // This also covers a screen-space service that returned no marker, not just the case without a
    // service.
    if (effect.Get() == nullptr) {
        eng::Entity& root = eng::CreateEntity(kTemplate, parent);
        eng::Entity& copy = eng::Copy(*eng::Resources::LoadTemplate(kTemplate), &root.GetTransform());
        copy.GetTransform().SetLocalPosition({ 0.0f, 0.0f, -6.0f });
        effect = eng::Handle<eng::Entity>(root);
        animator = copy.GetInChildren<eng::Animator>(true);
    }
    animHelper = std::make_unique<AnimatorHelper>(animator.Get(), "", false, false);
    // Sets the full length, 0.75 + 3.0 = 3.75, but leaves the clock stopped until Play restarts
    // it.
    clock.Restart(effectTime(), false);
    clock.Stop();
    if (eng::Entity* object = AnimationObject()) object->SetActive(false);
    if (eng::Entity* root = effect.Get()) root->SetActive(false);
}

// Defined here because the header only forward-declares AnimatorHelper, and unique_ptr needs the
// complete type to delete it.
RebelVisualActivity::~RebelVisualActivity() = default;

// The animator may sit on a child of the effect's root, which is why the two are switched on and
// off separately.
eng::Entity* RebelVisualActivity::AnimationObject() const
{
    eng::Animator* played = animator.Get();
    return played != nullptr ? &played->GetEntity() : nullptr;
}

void RebelVisualActivity::SetParent(eng::Transform* parent)
{
    // The desktop's marker stays in the interface layer it was spawned in.
    if (screenObject.Get() != nullptr) return;
    if (eng::Entity* root = effect.Get()) root->GetTransform().SetParent(parent, false);
}

void RebelVisualActivity::Play(eng::Vector3 position, bool raycast)
{
    eng::Entity* root = effect.Get();
    // A call during a running play is ignored, its new position included; after Destroy the root
    // is gone and nothing starts.
    if (running || root == nullptr) return;
    clock.Restart(effectTime(), false);
    running = true;
    root->SetActive(true);
    if (eng::Entity* object = AnimationObject()) object->SetActive(true);
    animHelper->Play(kSpawnState);
    if (ScreenSpaceObject* marker = screenObject.Get()) {
        marker->worldposition = position;
        marker->UpdatePosition();
    } else if (eng::Entity* object = AnimationObject()) {
        // With raycast set, the given depth is replaced: (12, 40, 3) becomes (12, 40, -200).
        object->GetTransform().SetLocalPosition({ position.x, position.y, raycast ? kMarkerDepth : position.z });
    }
}

void RebelVisualActivity::Run()
{
    if (!running) return;
    const bool over = clock.Elapsed();
    // The success flag makes the switch happen once per play. If one late call finds both times
    // passed, the success state is started and then stopped below in the same call.
    if (!success && clock.elapsedTime >= initialTime) {
        success = true;
        animHelper->Play(kSuccessState);
    }
    if (over) {
        running = false;
        success = false;
        animHelper->Stop();
        if (eng::Entity* object = AnimationObject()) object->SetActive(false);
        if (eng::Entity* root = effect.Get()) root->SetActive(false);
    }
}

void RebelVisualActivity::Destroy()
{
    // Clearing this first makes a later Run return before it reaches the released helper.
    running = false;
    animHelper.reset();
    // A screen-space marker is removed through its own Destroy; only the map sprite's root is
    // destroyed directly.
    if (ScreenSpaceObject* marker = screenObject.Get())
        marker->Destroy();
    else if (eng::Entity* root = effect.Get())
        eng::Destroy(*root);
    effect = {};
    screenObject = {};
}

bool RebelVisualActivity::Exists() const
{
    return effect.Get() != nullptr;
}

} // namespace korvun::game
