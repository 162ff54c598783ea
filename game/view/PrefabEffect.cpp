#include "game/view/PrefabEffect.h"

#include "game/view/TerrainObject.h"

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
    return !m_made || m_object.Get() != nullptr;
}

void PrefabEffect::Play(eng::Vector3 position, bool raycast)
{
    m_started = true;
    eng::Entity* object = m_object.Get();
    if (!object) {
        running = false;
        return;
    }
    object->GetTransform().SetPosition(position);
    if (raycast) {
        if (TerrainObject* terrain = object->GetInChildren<TerrainObject>(true))
            terrain->TryPlaceAt(position, true, false);
        else
            Log::Debug(
                "Effect '{0}' has no terrain object to drop onto the ground; it plays where it was asked.", m_resource);
    }
    object->SetActive(true);
    running = Start();
}

void PrefabEffect::Run()
{
    if (!running) return;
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
    m_object = {};
}

bool ParticleEffect::Start()
{
    const eng::Entity* object = m_object.Get();
    if (!object) return false;
    const std::vector<eng::ParticleSystem*> systems = object->GetAllInChildren<eng::ParticleSystem>(true);
    if (systems.empty()) {
        Log::Warning("Particle effect '{0}' has no particle system to play.", m_resource);
        return false;
    }
    for (eng::ParticleSystem* system : systems)
        system->Play();
    return true;
}

bool ParticleEffect::Playing() const
{
    const eng::Entity* object = m_object.Get();
    if (!object) return false;
    for (const eng::ParticleSystem* system : object->GetAllInChildren<eng::ParticleSystem>(true))
        if (system->IsAlive()) return true;
    return false;
}

eng::Animator* AnimationEffect::AnimatorOf() const
{
    const eng::Entity* object = m_object.Get();
    return object ? object->GetInChildren<eng::Animator>(true) : nullptr;
}

bool AnimationEffect::Start()
{
    eng::Animator* animator = AnimatorOf();
    if (!animator) {
        Log::Warning("Animation effect '{0}' has no animator to play '{1}'.", m_resource, m_animation);
        return false;
    }
    const int32_t hash = eng::Animator::StringToHash(m_animation);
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

bool AnimationEffect::Playing() const
{
    const eng::Animator* animator = AnimatorOf();
    if (!animator) return false;
    for (int layer = 0; layer < animator->layerCount(); ++layer) {
        const eng::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(layer);
        if (state.IsName(m_animation)) return state.loop || state.normalizedTime < 1.0f;
    }
    // The animator has moved on to another state: this effect's part is over.
    return false;
}

} // namespace korvun::engine
