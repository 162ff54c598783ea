#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <vector>

namespace eng {
class ParticleSystem;
} // namespace eng

namespace korvun::game {

class WorldController;

/// Keeps a scene's particle systems in step with the game's animation speed: they slow, speed up and stop
/// with it, each from the simulation speed it was authored with.
class ParticleTimeScaler : public eng::Script {
    ENG_SCRIPT(ParticleTimeScaler, 0)

public:
    void Reflect(eng::Fields& f) override;

    WorldController* world = nullptr;
    std::vector<eng::Handle<eng::ParticleSystem>> particleSystems;
    std::vector<float> originalParticleSpeeds;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
};

} // namespace korvun::game
