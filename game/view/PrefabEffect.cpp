/*
 * Plays a copied template as a short-lived effect and tracks whether it is still going. The base
 * class owns the life cycle: the constructor makes a hidden copy, Play places and shows it, and
 * Run clears running once playback ends. Start and Playing are the hooks through which the
 * particle and animation kinds supply their own playback. The copy is held by a handle that can
 * become empty, so each use checks it first.
 */
#include "game/view/PrefabEffect.h"

#include "game/view/ParticleDeathnote.h"
#include "game/view/TerrainObject.h"

#include "foundation/core/FoundationSimulator.h"

#include "foundation/core/Log.h"

#include "eng/anim/Animator.h"
#include "eng/anim/ParticleSystem.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"

namespace korvun::engine {

PrefabEffect::PrefabEffect(const std::string& resource, eng::Transform* layer)
    : m_resource(resource)
{
    // A template that does not load copies as an empty object (with its error line): the effect then has
    // nothing to play and finishes at once.
    eng::Entity& copy = eng::Copy(*eng::Resources::LoadTemplate(resource), layer);
    // Hidden until Play, so a delayed effect shows nothing while it waits.
    copy.SetActive(false);
    m_object = eng::Handle<eng::Entity>(copy);
    m_made = true;
}

PrefabEffect::~PrefabEffect() = default;

eng::Entity* PrefabEffect::Object() const
{
    return m_object.Get();
}

bool PrefabEffect::Exists() const
{
    // Once the copy has been made, an empty handle means it is gone, whether through Destroy or
    // with its layer.
    return !m_made || m_object.Get() != nullptr;
}

void PrefabEffect::Play(eng::Vector3 position, bool raycast)
{
    // Set before the copy is checked, so Run stops watching the delay timer even when there is
    // nothing left to play.
    m_started = true;
    eng::Entity* object = m_object.Get();
    if (!object) {
        running = false;
        return;
    }
    object->GetTransform().SetPosition(position);
    if (raycast) {
        // Dropped onto the ground: the desktop's terrain, or just before the flat phone map.
        if (TerrainObject* terrain = object->GetInChildren<TerrainObject>(true))
            terrain->TryPlaceAt(position, true, false);
        else
            object->GetTransform().SetPosition({ position.x, position.y, EffectParticle::kDroppedDepth });
    }
    object->SetActive(true);
    // Start's answer becomes running: an effect with nothing to play is over within this call.
    running = Start();
}

void PrefabEffect::Run()
{
    if (!running) return;
    // The delay counts only while running is set. Play then marks the effect as started, so the
    // timer branch fires once.
    if (!m_started) {
        if (delayTimer.Elapsed()) Play({ delayedPosition.x, delayedPosition.y, 0.0f }, false);
        return;
    }
    if (!m_object.Get() || !Playing()) running = false;
}

void PrefabEffect::SetParent(eng::Transform* parent)
{
    if (eng::Entity* object = m_object.Get()) object->GetTransform().SetParent(parent, false);
}

void PrefabEffect::Destroy()
{
    running = false;
    if (eng::Entity* object = m_object.Get()) eng::Destroy(*object);
    // Emptying the handle makes Exists answer false from here on and turns a second Destroy into a
    // no-op.
    m_object = {};
}

EffectParticle::EffectParticle(const std::string& resource, eng::Transform* layer)
    : PrefabEffect(resource, layer)
{
    eng::Entity* object = m_object.Get();
    if (!object) return;
    object->GetTransform().SetLocalPosition({ 0.0f, 0.0f, kMadeDepth });
    // "fx/Blast" gives "Blast"; a path without a slash is used whole.
    const size_t slash = resource.rfind('/');
    object->name = slash == std::string::npos ? resource : resource.substr(slash + 1);
    if (ParticleDeathnote* note = object->GetInChildren<ParticleDeathnote>(true))
        m_completion = note->callback.Connect([this]() { Finish(); });
    else
        Log::Warning("ParticleDeathnote could not be found on {0}", object->name);
}

void EffectParticle::Run()
{
    // The base handles the wait for the delay. After the start this override takes over, because
    // the end must go through Finish, which also stops and hides the copy.
    if (!running || !m_started) {
        PrefabEffect::Run();
        return;
    }
    if (const eng::Entity* object = m_object.Get()) FollowGameSpeed(*object);
    if (!Playing()) Finish();
}

void EffectParticle::FollowGameSpeed(const eng::Entity& object)
{
    // A burst freezes with the game and goes on where it stood.
    const bool halted = FoundationSimulator::speed() <= 0.0f;
    // Only playing systems are paused and only paused ones resumed, so a system that has already
    // stopped is not started again.
    for (eng::ParticleSystem* system : object.GetAllInChildren<eng::ParticleSystem>(true)) {
        if (halted && system->isPlaying())
            system->Pause();
        else if (!halted && system->isPaused())
            system->Resume();
    }
}

void EffectParticle::Finish()
{
    if (!running) return;
    running = false;
    if (eng::Entity* object = m_object.Get()) {
        for (eng::ParticleSystem* system : object->GetAllInChildren<eng::ParticleSystem>(true))
            system->Stop();
        object->SetActive(false);
    }
}

bool EffectParticle::Start()
{
    const eng::Entity* object = m_object.Get();
    if (!object) return false;
    const std::vector<eng::ParticleSystem*> systems = object->GetAllInChildren<eng::ParticleSystem>(true);
    if (systems.empty()) {
        Log::Warning("Particle effect '{0}' has no particle system to play.", m_resource);
        return false;
    }
    for (eng::ParticleSystem* system : systems) {
        // Particles left from an earlier Play of the same copy are dropped before the new burst.
        system->Clear();
        system->Play();
    }
    return true;
}

bool EffectParticle::Playing() const
{
    const eng::Entity* object = m_object.Get();
    if (!object) return false;
    // One living system is enough to keep the whole effect going.
    for (const eng::ParticleSystem* system : object->GetAllInChildren<eng::ParticleSystem>(true))
        if (system->IsAlive()) return true;
    return false;
}

eng::Animator* EffectAnimation::AnimatorOf() const
{
    const eng::Entity* object = m_object.Get();
    return object ? object->GetInChildren<eng::Animator>(true) : nullptr;
}

bool EffectAnimation::Start()
{
    eng::Animator* animator = AnimatorOf();
    if (!animator) {
        Log::Warning("Animation effect '{0}' has no animator to play '{1}'.", m_resource, m_animation);
        return false;
    }
    const int32_t hash = eng::Animator::StringToHash(m_animation);
    // The state may sit on any layer, so the search runs until one has it. A missing state is
    // refused here, and Play then leaves the effect finished.
    bool known = false;
    for (int layer = 0; layer < animator->layerCount() && !known; ++layer)
        known = animator->HasState(layer, hash);
    if (!known) {
        Log::Warning("Animation effect '{0}' has no state '{1}'.", m_resource, m_animation);
        return false;
    }
    animator->Play(m_animation, -1, 0.0f);
    return true;
}

bool EffectAnimation::Playing() const
{
    const eng::Animator* animator = AnimatorOf();
    if (!animator) return false;
    for (int layer = 0; layer < animator->layerCount(); ++layer) {
        const eng::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(layer);
        // The first layer found in the state decides. At normalizedTime 0.4 the effect goes on, at
        // 1.0 it is over; a looping state goes on at either.
        if (state.IsName(m_animation)) return state.loop || state.normalizedTime < 1.0f;
    }
    // The animator has moved on to another state: this effect's part is over.
    return false;
}

} // namespace korvun::engine
