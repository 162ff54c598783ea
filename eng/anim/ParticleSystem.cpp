/*
 * Simulates particles on the CPU and turns the live ones into a mesh of quads. Play, Stop and
 * Pause set flags, and StepAnimation does the work of a frame: it ages and moves particles, drops
 * dead ones, then emits new ones from bursts and the rate. New particles go through Emit, which
 * applies the maxParticles limit, and Spawn, which draws from the seeded sequence. Stopped runs
 * when a system that was alive no longer is, either in StepAnimation or in a clearing Stop. The
 * renderer keeps no particle state and reads the system on its own object when asked for a mesh.
 */
#include "eng/anim/ParticleSystem.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/render/DrawList.h"
#include "eng/render/Mesh.h"
#include "eng/render/Sprite.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kTwoPi = 6.28318530718f;

Color Blend(Color a, Color b, float t)
{
    return { a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t };
}
} // namespace

// Copies the authored settings and leaves the run state at its defaults. A new setting needs a
// line here and one in Reflect, or copies fall back to its default value.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Script(other)
    , duration(other.duration)
    , looping(other.looping)
    , playOnAwake(other.playOnAwake)
    , startLifetime(other.startLifetime)
    , startSpeed(other.startSpeed)
    , startSize(other.startSize)
    , startColor(other.startColor)
    , gravityModifier(other.gravityModifier)
    , simulationSpeed(other.simulationSpeed)
    , maxParticles(other.maxParticles)
    , rateOverTime(other.rateOverTime)
    , bursts(other.bursts)
    , shapeRadius(other.shapeRadius)
    , colorOverLifetime(other.colorOverLifetime)
    , colorAtDeath(other.colorAtDeath)
    , sizeOverLifetime(other.sizeOverLifetime)
    , sizeAtDeath(other.sizeAtDeath)
    , randomSeed(other.randomSeed)
    , stopAction(other.stopAction)
{
}

// The animation system drops ids whose object is gone; nothing to tell it here, even while the engine goes.
ParticleSystem::~ParticleSystem() = default;

// The state must not be 0, since shifts and xors of 0 stay 0; that is why a seed of 0 is replaced
// by 1 in Play and Emit.
float ParticleSystem::NextRandom()
{
    // xorshift32: small, fast and the same everywhere.
    m_random ^= m_random << 13;
    m_random ^= m_random >> 17;
    m_random ^= m_random << 5;
    // The top 24 bits fit a float exactly, so the result cannot round up to 1. From state 1 the
    // shifts give 270369, and 270369 >> 8 is 1056, so the result is about 0.000063.
    return static_cast<float>(m_random >> 8) / 16777216.0f;
}

void ParticleSystem::Play()
{
    // Only a fresh start rewinds the clock and reseeds the sequence. A call while playing or
    // paused keeps both, though the bursts below still go out. Particles left from an earlier run
    // stay.
    if (!m_playing) {
        m_random = randomSeed != 0 ? static_cast<uint32_t>(randomSeed) : 1u;
        m_time = 0.0f;
        m_emit_debt = 0.0f;
    }
    m_playing = true;
    m_emitting = true;
    m_paused = false;
    // Bursts at the very start go out now, so a burst is visible on the frame it is played.
    for (const ParticleBurst& burst : bursts)
        if (burst.time <= 0.0f) Emit(burst.count);
}

// With StopEmitting the living particles go on ageing, and StepAnimation reports the stop when the
// last one dies. With StopEmittingAndClear the report comes from here, at once.
void ParticleSystem::Stop(ParticleSystemStopBehavior behavior)
{
    bool was_alive = IsAlive();
    m_emitting = false;
    m_playing = false;
    // A paused system must be released too, or StepAnimation would return early and the remaining
    // particles would hang in place.
    m_paused = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) m_particles.clear();
    if (was_alive && m_particles.empty()) Stopped();
}

void ParticleSystem::Pause()
{
    if (m_playing) m_paused = true;
}

void ParticleSystem::Resume()
{
    m_paused = false;
}

// Leaves the clock and the flags alone, so a playing system fills up again. It makes no stop
// report of its own.
void ParticleSystem::Clear()
{
    m_particles.clear();
}

// Takes two random numbers whatever the radius, angle first and distance second. Changing their
// number or order changes what every seed produces.
void ParticleSystem::Spawn()
{
    Particle particle;
    float angle = NextRandom() * kTwoPi;
    // The square root spreads particles evenly over the area. A draw of 0.25 gives half the
    // radius, and that inner circle holds just a quarter of the area; without the root they would
    // crowd the centre.
    float distance = shapeRadius * std::sqrt(NextRandom());
    Vector3 direction
        = shapeRadius > 0.0f ? Vector3 { std::cos(angle), std::sin(angle), 0.0f } : Vector3 { 0.0f, 1.0f, 0.0f };
    particle.position = direction * distance;
    particle.velocity = direction * startSpeed;
    // DrawnSize and DrawnColor divide by the lifetime, so it must stay above 0.
    particle.lifetime = std::max(startLifetime, 0.0001f);
    particle.size = startSize;
    particle.color = startColor;
    m_particles.push_back(particle);
}

// Stops early once maxParticles are alive; the rest of the count is dropped, not kept for later. A
// count of 0 or less emits nothing.
void ParticleSystem::Emit(int32_t count)
{
    // Reached when Emit is called before the first Play, which would otherwise have seeded the
    // sequence.
    if (m_random == 0) m_random = randomSeed != 0 ? static_cast<uint32_t>(randomSeed) : 1u;
    for (int32_t i = 0; i < count && static_cast<int32_t>(m_particles.size()) < maxParticles; ++i)
        Spawn();
}

float ParticleSystem::DrawnSize(const Particle& particle) const
{
    if (!sizeOverLifetime) return particle.size;
    float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
    // With sizeAtDeath 0, a particle of size 2 halfway through its life is drawn at 2 * (1 + (0 -
    // 1) * 0.5) = 1.
    return particle.size * (1.0f + (sizeAtDeath - 1.0f) * t);
}

Color ParticleSystem::DrawnColor(const Particle& particle) const
{
    if (!colorOverLifetime) return particle.color;
    float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
    // The tint starts at white, which leaves the birth colour unchanged, and is multiplied in
    // channel by channel, alpha included.
    Color tint = Blend(Color::White(), colorAtDeath, t);
    return { particle.color.r * tint.r, particle.color.g * tint.g, particle.color.b * tint.b,
        particle.color.a * tint.a };
}

// Does not test m_playing: after a stop, the particles still in the air have to be moved and aged
// until they are gone.
void ParticleSystem::StepAnimation(float delta_time)
{
    if (!IsActiveAndEnabled() || m_paused) return;
    bool was_alive = IsAlive();
    float step = delta_time * std::max(simulationSpeed, 0.0f);
    // Age and move what is there first: what is born this step starts where it was born.
    float fall = gravityModifier * kGravity * step;
    for (Particle& particle : m_particles) {
        particle.age += step;
        particle.velocity.y -= fall;
        particle.position = particle.position + particle.velocity * step;
    }
    // Comes before emission so that the dead make room under maxParticles in the same step.
    std::erase_if(m_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (m_emitting && step > 0.0f) {
        float cycle = std::max(duration, 0.0001f);
        float from = m_time;
        float to = m_time + step;
        // The start is excluded and the end included, so a burst on the border of two steps goes
        // out once. Those at time 0 were already sent by Play, or by the wrap below.
        for (const ParticleBurst& burst : bursts)
            if (burst.time > from && burst.time <= std::min(to, cycle)) Emit(burst.count);
        // A looping system emits through the seam, a single run only up to its end. With a
        // duration of 5 and a step from 4.9 to 5.1, the loop counts 0.2 seconds and the single run
        // 0.1.
        float emitting_until = looping ? to : std::min(to, cycle);
        m_emit_debt += std::max(emitting_until - from, 0.0f) * std::max(rateOverTime, 0.0f);
        // Whole particles go out and the fraction is carried over. At 10 a second, steps of 0.016
        // add 0.16 each: the seventh reaches 1.12, emits one and keeps 0.12.
        auto whole = static_cast<int32_t>(m_emit_debt);
        m_emit_debt -= static_cast<float>(whole);
        Emit(whole);
        if (to + 1e-5f >= cycle) { // summed frame times fall a hair short of whole seconds
            if (looping) {
                // Carries the overshoot into the new cycle: 5.02 in a cycle of 5 becomes 0.02. A
                // time just short of the end would turn negative and is set to 0. Bursts up to the
                // new time go out here, as the next step looks only beyond it.
                to = std::max(to - cycle, 0.0f);
                for (const ParticleBurst& burst : bursts)
                    if (burst.time <= to) Emit(burst.count);
            } else {
                m_emitting = false;
                m_playing = false;
            }
        }
        m_time = to;
    }
    // Comparing with the state at the start of the step reports the stop once, on the step in
    // which the last particle dies, and not on the idle steps after it.
    if (was_alive && !IsAlive()) Stopped();
}

// Listeners run before the stop action, so they are called before the object is disabled or
// destroyed.
void ParticleSystem::Stopped()
{
    stopped.Invoke(*this);
    switch (stopAction) {
    case ParticleSystemStopAction::None:
        break;
    case ParticleSystemStopAction::Disable:
        GetEntity().SetActive(false);
        break;
    case ParticleSystemStopAction::Destroy:
        Destroy(GetEntity());
        break;
    case ParticleSystemStopAction::Callback:
        // The receivers on the object when it stops; one that goes meanwhile is still safe to call this frame.
        for (ParticleStopReceiver* receiver : GetEntity().GetAll<ParticleStopReceiver>())
            receiver->OnParticleSystemStopped(*this);
        break;
    }
}

void ParticleSystem::Reflect(Fields& fields)
{
    fields.Add("duration", duration).Min(0);
    fields.Add("looping", looping);
    fields.Add("playOnAwake", playOnAwake);
    fields.Add("startLifetime", startLifetime).Min(0);
    fields.Add("startSpeed", startSpeed);
    fields.Add("startSize", startSize).Min(0);
    fields.Add("startColor", startColor);
    fields.Add("gravityModifier", gravityModifier);
    fields.Add("simulationSpeed", simulationSpeed).Min(0);
    fields.Add("maxParticles", maxParticles).Min(0);
    fields.Add("rateOverTime", rateOverTime).Min(0);
    fields.Add("bursts", bursts);
    fields.Add("shapeRadius", shapeRadius).Min(0);
    fields.Add("colorOverLifetime", colorOverLifetime);
    fields.Add("colorAtDeath", colorAtDeath);
    fields.Add("sizeOverLifetime", sizeOverLifetime);
    fields.Add("sizeAtDeath", sizeAtDeath);
    fields.Add("randomSeed", randomSeed);
    fields.Add("stopAction", stopAction);
}

// Registers for stepping first. With playOnAwake the system plays on each enable, not just the
// first.
void ParticleSystem::OnEnabled()
{
    AnimationSystem::Of(Engine::Current()).Add(*this);
    if (playOnAwake) Play();
}

// Drops the particles without a stop report. As m_playing is now false, the next Play starts a new
// cycle from the seed.
void ParticleSystem::OnDisabled()
{
    AnimationSystem::Of(Engine::Current()).Remove(*this);
    m_particles.clear();
    m_playing = m_emitting = m_paused = false;
}

DrawSource ParticleSystemRenderer::Source() const
{
    return DrawSource::Mesh;
}

// Builds a new mesh on each call from the particles as they stand, with four vertices and two
// triangles per particle. Returns null when there is no system or nothing alive.
std::shared_ptr<const Mesh> ParticleSystemRenderer::DrawMesh() const
{
    const ParticleSystem* system = GetEntity().Get<ParticleSystem>();
    if (!system || system->Particles().empty()) return nullptr;
    const std::vector<Particle>& particles = system->Particles();
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<Color> colours;
    std::vector<int32_t> triangles;
    vertices.reserve(particles.size() * 4);
    uvs.reserve(particles.size() * 4);
    colours.reserve(particles.size() * 4);
    triangles.reserve(particles.size() * 6);
    for (const Particle& particle : particles) {
        float half = system->DrawnSize(particle) * 0.5f;
        Color colour = system->DrawnColor(particle);
        // Taken before the corners are added, so it is the index of this quad's first vertex. For
        // the second particle it is 4, giving the triangles 4, 5, 6 and 4, 6, 7.
        auto first = static_cast<int32_t>(vertices.size());
        const Vector3& at = particle.position;
        vertices.push_back({ at.x - half, at.y - half, at.z });
        vertices.push_back({ at.x + half, at.y - half, at.z });
        vertices.push_back({ at.x + half, at.y + half, at.z });
        vertices.push_back({ at.x - half, at.y + half, at.z });
        // Same corner order as the vertices above: lower left, lower right, upper right, upper
        // left. The three lists must stay equally long.
        for (Vector2 uv : { Vector2 { 0, 0 }, Vector2 { 1, 0 }, Vector2 { 1, 1 }, Vector2 { 0, 1 } }) {
            uvs.push_back(uv);
            colours.push_back(colour);
        }
        for (int32_t corner : { 0, 1, 2, 0, 2, 3 })
            triangles.push_back(first + corner);
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetUVs(0, std::move(uvs));
    mesh->SetColors(std::move(colours));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

void ParticleSystemRenderer::Reflect(Fields& fields)
{
    Renderer::Reflect(fields);
    fields.Add("sprite", sprite);
}

std::shared_ptr<Texture> ParticleSystemRenderer::DrawTexture() const
{
    return sprite ? sprite->texture : nullptr;
}

} // namespace eng
