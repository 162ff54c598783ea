/*
 * Scales a list of particle systems by the global animation speed on every frame, starting from
 * the speeds they had when this script was created.
 */
#include "game/map/ParticleTimeScaler.h"

#include "game/world/WorldController.h"

#include "foundation/core/FoundationSimulator.h"

#include "eng/anim/ParticleSystem.h"
#include "eng/core/Engine.h"
#include "eng/core/Fields.h"
#include "eng/core/Scenes.h"

namespace korvun::game {

void ParticleTimeScaler::Reflect(eng::Fields& f)
{
    f.Add("particleSystems", particleSystems);
}

void ParticleTimeScaler::OnCreated()
{
    originalParticleSpeeds.clear();
    for (const eng::Handle<eng::ParticleSystem>& system : particleSystems) {
        const eng::ParticleSystem* found = system.Get();
        // An unresolved handle still gets an entry, so that index k means the same system in both
        // lists.
        originalParticleSpeeds.push_back(found != nullptr ? found->simulationSpeed : 1.0f);
    }
}

void ParticleTimeScaler::OnFirstFrame()
{
    if (world == nullptr) world = eng::Engine::Current().GetScenes().FindOfType<WorldController>();
}

void ParticleTimeScaler::OnFrame()
{
    const float speed = korvun::engine::FoundationSimulator::animationSpeed();
    // Scaling the stored speed, not the current one, keeps frames from compounding: an original
    // 2.0 at speed 0.5 stays 1.0, and it returns to 2.0 after a stop. Systems added to the list
    // after creation have no stored speed and are left alone.
    for (size_t k = 0; k < particleSystems.size() && k < originalParticleSpeeds.size(); ++k)
        if (eng::ParticleSystem* system = particleSystems[k].Get())
            system->simulationSpeed = originalParticleSpeeds[k] * speed;
}

} // namespace korvun::game
