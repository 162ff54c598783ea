#pragma once

#include "game/view/IEffect.h"

#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <string>

namespace eng {
class Animator;
class Entity;
class ParticleSystem;
} // namespace eng

namespace korvun::engine {

/// An effect made of a copy of a resource's template under a layer: a particle burst, or an animated sprite
/// playing one state. The copy is made when the effect is built and shown when it plays; a delayed effect
/// plays at its stored map position once its delay has passed.
class PrefabEffect : public IEffect {
public:
    /// The copy of the template at resource path under layer (the scene's top level when none). A resource
    /// that does not load is logged and leaves an effect that plays nothing and finishes at once.
    PrefabEffect(const std::string& resource, eng::Transform* layer);
    ~PrefabEffect() override;

    void Play(eng::Vector3 position, bool raycast) override;
    void Run() override;
    void SetParent(eng::Transform* parent) override;
    void Destroy() override;
    bool Exists() const override;

    eng::Entity* Object() const;

protected:
    /// Starts the copy's own playback; answers whether there is anything to play.
    virtual bool Start() = 0;
    /// Whether the copy's playback still goes on.
    virtual bool Playing() const = 0;

    eng::Handle<eng::Entity> m_object;
    std::string m_resource;
    bool m_made = false; ///< A copy was made (so its loss means the effect is gone).
    bool m_started = false; ///< Play ran (a delayed effect waits for its timer until then).
};

/// A particle effect: plays every particle system of its copy and finishes when all have stopped and their last
/// particle has died, or when the copy's completion counter says so. It holds still while the game stands still.
class EffectParticle final : public PrefabEffect {
public:
    /// The copy sits just before its layer (local z of the effects' depth), named after the path's last part.
    EffectParticle(const std::string& resource, eng::Transform* layer);

    void Run() override;

    /// Pauses the object's particle systems while the game stands still and lets them go on when it moves.
    static void FollowGameSpeed(const eng::Entity& object);

    /// How far before its layer an effect's copy is made, and where a ground-dropped one plays without terrain.
    static constexpr float kMadeDepth = -6.0f;
    static constexpr float kDroppedDepth = -10.0f;

protected:
    bool Start() override;
    bool Playing() const override;

private:
    void Finish();
    eng::Connection m_completion;
};

/// An animation effect: plays the named state of its copy's animator once and finishes when it has played to
/// its end (a looping state plays until its caller destroys it).
class EffectAnimation final : public PrefabEffect {
public:
    EffectAnimation(const std::string& resource, std::string animation, eng::Transform* layer)
        : PrefabEffect(resource, layer)
        , m_animation(std::move(animation))
    {
    }

protected:
    bool Start() override;
    bool Playing() const override;

private:
    eng::Animator* AnimatorOf() const;
    std::string m_animation;
};

} // namespace korvun::engine
