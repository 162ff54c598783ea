#pragma once

#include "eng/anim/AnimationSystem.h"
#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Fields.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"
#include "eng/render/Renderer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

struct Sprite;

struct Particle {
    Vector3 position; ///< In the system's local space.
    Vector3 velocity; ///< Units per second.
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f; ///< At birth; sizeOverLifetime scales it.
    Color color = Color::White(); ///< At birth; colorOverLifetime tints it.
};

struct ParticleBurst {
    float time = 0.0f; ///< Seconds into each cycle.
    int32_t count = 0;
};
ENG_RECORD(ParticleBurst, time, count)

enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

/// What a system does to its object once it has stopped and its last particle has died.
enum class ParticleSystemStopAction { None, Disable, Destroy, Callback };
ENG_ENUM(ParticleSystemStopAction, "ParticleSystemStopAction", { "None", 0 }, { "Disable", 1 }, { "Destroy", 2 },
    { "Callback", 3 })

class ParticleSystem;

/// A component told by the particle system on its object that the system has stopped, when the system's stop
/// action is Callback.
class ParticleStopReceiver {
public:
    virtual void OnParticleSystemStopped(ParticleSystem& system) = 0;

protected:
    ~ParticleStopReceiver() = default;
};

/// Emits particles from a circle in the object's plane for `duration` seconds (again and again when looping),
/// moves and ages them, and reports through stopped when it has stopped emitting and its last particle has
/// died. Draws are made by a ParticleSystemRenderer on the same object. Draws come from its own seeded
/// sequence, so a run replays exactly.
class ParticleSystem final : public Script, public AnimationSystem::Stepped {
    ENG_SCRIPT(ParticleSystem, 0)

public:
    ParticleSystem() = default;
    /// A copy starts without particles, stopped unless it plays on awake; its event starts with no listeners.
    ParticleSystem(const ParticleSystem& other);
    ParticleSystem& operator=(const ParticleSystem&) = delete;
    ~ParticleSystem() override;

    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::White();
    float gravityModifier = 0.0f; ///< Times 9.81 units per second squared, downwards (-y).
    float simulationSpeed = 1.0f;
    int32_t maxParticles = 1000;
    float rateOverTime = 10.0f; ///< Particles a second while emitting.
    std::vector<ParticleBurst> bursts;
    float shapeRadius = 0.0f; ///< Particles start within this circle and fly outwards (up when 0).
    bool colorOverLifetime = false;
    Color colorAtDeath = Color::White(); ///< With colorOverLifetime: the tint blends from white to this.
    bool sizeOverLifetime = false;
    float sizeAtDeath = 0.0f; ///< With sizeOverLifetime: the size multiplier blends from 1 to this.
    int32_t randomSeed = 1; ///< Any value; the same seed gives the same particles.
    /// Callback reports the stop to every ParticleStopReceiver on the object; Disable deactivates the object and
    /// Destroy destroys it.
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;

    void Play();
    void Stop(ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause();
    /// Goes on from where Pause held it, without restarting the cycle or its bursts.
    void Resume();
    void Clear();
    /// Emits at once, whether playing or not (up to maxParticles).
    void Emit(int32_t count);
    /// Playing, or still showing particles after stopping.
    bool IsAlive() const { return m_emitting || !m_particles.empty(); }
    bool isPlaying() const { return m_playing && !m_paused; }
    bool isEmitting() const { return m_emitting; }
    bool isPaused() const { return m_paused; }
    bool isStopped() const { return !m_playing && m_particles.empty(); }
    int32_t particleCount() const { return static_cast<int32_t>(m_particles.size()); }
    /// Seconds into the current cycle.
    float time() const { return m_time; }
    const std::vector<Particle>& Particles() const { return m_particles; }
    /// Size and colour of a particle as drawn now (over-lifetime modules applied).
    float DrawnSize(const Particle& particle) const;
    Color DrawnColor(const Particle& particle) const;

    Event<ParticleSystem&> stopped;

    void Reflect(Fields& fields) override;
    void StepAnimation(float delta_time) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    float NextRandom(); ///< In [0, 1).
    /// Tells the listeners and carries out the stop action.
    void Stopped();
    void Spawn();

    std::vector<Particle> m_particles;
    uint32_t m_random = 0;
    float m_time = 0.0f;
    float m_emit_debt = 0.0f; ///< Fractions of a particle owed to rateOverTime.
    bool m_playing = false;
    bool m_emitting = false;
    bool m_paused = false;
};

/// Draws the particles of the ParticleSystem on its object as camera-facing quads of the sprite (plain quads
/// without one), tinted by each particle's colour.
class ParticleSystemRenderer final : public Renderer {
    ENG_COMPONENT(ParticleSystemRenderer)

public:
    std::shared_ptr<Sprite> sprite;

    void Reflect(Fields& fields) override;

protected:
    DrawSource Source() const override;
    std::shared_ptr<const Mesh> DrawMesh() const override;
    std::shared_ptr<Texture> DrawTexture() const override;
};

} // namespace eng
