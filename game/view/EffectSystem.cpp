/*
 * Starts effects in two ways. Play builds a particle effect, starts it and hands it over without
 * running it further; FireAndForget starts one and gives it to a coroutine, which steps it each
 * frame and destroys it when it stops running. The coroutine's shared pointer keeps a fired effect
 * alive on this side, while m_fired holds weak pointers just for counting.
 */
#include "game/view/EffectSystem.h"

#include "game/view/IEffect.h"
#include "game/view/PrefabEffect.h"

#include "foundation/core/Log.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"

namespace korvun::engine {

namespace {

/// One fired effect, run a step a frame from the first step on, destroyed in the first frame it has finished.
eng::Coro RunFired(std::shared_ptr<IEffect> effect)
{
    while (effect->Exists()) {
        // Checked before Run, so an effect that stops running during a step is destroyed on the
        // next one. When Exists turns false the loop ends without a Destroy.
        if (!effect->running) {
            effect->Destroy();
            co_return;
        }
        effect->Run();
        co_yield eng::NextFrame {};
    }
}

} // namespace

eng::Transform* EffectSystem::GetRoot(std::string_view name) const
{
    for (const eng::Handle<eng::Entity>& root : roots)
        if (eng::Entity* object = root.Get(); object && object->name == name) return &object->GetTransform();
    Log::Debug("Effect system: no root named '{0}'; the effect goes under the effect system.", name);
    return &const_cast<eng::Entity&>(GetEntity()).GetTransform();
}

std::shared_ptr<IEffect> EffectSystem::Play(
    const std::string& effect, eng::Vector2 position, eng::Transform* layer, bool raycast)
{
    return Play(effect, eng::Vector3 { position.x, position.y, 0.0f }, layer, raycast);
}

std::shared_ptr<IEffect> EffectSystem::Play(
    const std::string& effect, eng::Vector3 position, eng::Transform* layer, bool raycast)
{
    auto made = std::make_shared<EffectParticle>(effect, layer);
    made->Play(position, raycast);
    return made;
}

void EffectSystem::FireAndForget(
    const std::string& resource, eng::Vector3 position, eng::Transform* layer, bool raycast)
{
    FireAndForget(std::make_shared<EffectParticle>(resource, layer), position, raycast);
}

void EffectSystem::FireAndForget(const std::string& resource, const std::string& animation, eng::Vector3 position,
    eng::Transform* layer, bool raycast)
{
    FireAndForget(std::make_shared<EffectAnimation>(resource, animation, layer), position, raycast);
}

void EffectSystem::FireAndForget(std::shared_ptr<IEffect> effect, eng::Vector3 position, bool raycast)
{
    if (!effect) return;
    effect->Play(position, raycast);
    // Entries of effects that are gone are dropped at each new firing, so the list does not grow
    // with every effect ever fired.
    std::erase_if(m_fired, [](const std::weak_ptr<IEffect>& fired) { return fired.expired(); });
    m_fired.push_back(effect);
    if (StartCoro(RunFired(effect)) == 0) {
        // Nobody would run it to its end: it would stay on the map for good.
        Log::Warning("Effect system '{0}' is not active: the fired effect is destroyed at once.", GetEntity().name);
        effect->Destroy();
    }
}

size_t EffectSystem::FiredCount() const
{
    size_t count = 0;
    // Expired entries stay listed until the next firing, so they are skipped here.
    for (const std::weak_ptr<IEffect>& fired : m_fired)
        count += fired.expired() ? 0 : 1;
    return count;
}

void EffectSystem::Reflect(eng::Fields& f)
{
    f.Add("roots", roots);
}

} // namespace korvun::engine
