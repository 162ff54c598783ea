/*
 * Copies a ripple prefab once and replays it on demand. Play wakes the copy, moves it and starts
 * the clock; Run, called while it plays, puts the copy back to sleep when the burst's duration is
 * over. The copy is held through a handle, so every use after construction first checks that it
 * still exists.
 */
#include "game/map/UrbanProgress.h"

#include "game/view/PrefabEffect.h"

#include "eng/anim/ParticleSystem.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"

namespace korvun::game {

UrbanProgress2d::UrbanProgress2d(eng::Transform& transform, int direction)
{
    eng::Entity& copy = eng::Copy(*eng::Resources::LoadTemplate(direction >= 1 ? kImproves : kWorsens), &transform);
    copy.GetTransform().SetLocalPosition({ 0.0f, 0.0f, kDepth });
    copy.SetActive(false);
    if (eng::ParticleSystem* system = copy.GetInChildren<eng::ParticleSystem>(true)) {
        particleSystem = system;
        duration = system->duration;
    } else {
        // Nothing to play: the copy goes rather than stand empty on the map.
        eng::Destroy(copy);
    }
    // Leaves the clock holding the burst's length but stopped until Play restarts it; with no
    // particle system the duration stays 0.
    clock.Restart(duration, false);
    clock.Stop();
}

void UrbanProgress2d::Play(eng::Vector3 position, bool)
{
    eng::ParticleSystem* system = particleSystem.Get();
    // A call during a burst is dropped: the ripple neither restarts nor moves to the new position.
    if (running || system == nullptr) return;
    eng::Entity& object = system->GetEntity();
    object.SetActive(true);
    running = true;
    eng::Transform& at = object.GetTransform();
    at.SetPosition({ position.x, position.y, kDepth });
    const eng::Vector3 local = at.LocalPosition();
    // Setting the world position turned kDepth into a parent-relative z: under an unscaled parent
    // at z 10 it became -16. Writing it again as local z gives -6 under any parent.
    at.SetLocalPosition({ local.x, local.y, kDepth });
    system->Clear();
    system->Play();
    duration = system->duration;
    clock.Restart(duration, false);
}

void UrbanProgress2d::Run()
{
    if (!running) return;
    eng::ParticleSystem* system = particleSystem.Get();
    if (system == nullptr) {
        running = false;
        return;
    }
    korvun::engine::EffectParticle::FollowGameSpeed(system->GetEntity());
    if (clock.Elapsed()) {
        system->Stop();
        system->GetEntity().SetActive(false);
        running = false;
    }
}

void UrbanProgress2d::Destroy()
{
    running = false;
    if (eng::ParticleSystem* system = particleSystem.Get()) eng::Destroy(system->GetEntity());
    particleSystem = {};
}

bool UrbanProgress2d::Exists() const
{
    return particleSystem.Get() != nullptr;
}

} // namespace korvun::game
