#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Entity;
class Transform;
} // namespace eng

namespace korvun::engine {

class IEffect;

/// Starts the map's effects and knows the named parent objects (roots) they are placed under. An effect is
/// played and kept by its caller, or fired and forgotten: the system then runs it each frame until it has
/// finished and destroys it. Fired effects stop being run when the system stops (they are not destroyed
/// then: their objects go with the scene).
class EffectSystem : public eng::Script {
    ENG_SCRIPT(EffectSystem, 0)

public:
    /// The first root still there whose object has that name; the system's own transform when there is none.
    eng::Transform* GetRoot(std::string_view name) const;

    /// A particle effect from the resource path under layer, played at the point; the caller keeps it.
    std::shared_ptr<IEffect> Play(
        const std::string& effect, eng::Vector2 position, eng::Transform* layer, bool raycast);
    std::shared_ptr<IEffect> Play(
        const std::string& effect, eng::Vector3 position, eng::Transform* layer, bool raycast);
    /// A particle effect fired at the point.
    void FireAndForget(const std::string& resource, eng::Vector3 position, eng::Transform* layer, bool raycast);
    /// An animation effect (the named state of the resource's animator) fired at the point.
    void FireAndForget(const std::string& resource, const std::string& animation, eng::Vector3 position,
        eng::Transform* layer, bool raycast);
    /// Plays any effect and runs it each frame until it finishes; then destroys it.
    void FireAndForget(std::shared_ptr<IEffect> effect, eng::Vector3 position, bool raycast);

    /// Fired effects still being run.
    size_t FiredCount() const;

    void Reflect(eng::Fields& fields) override;

    std::vector<eng::Handle<eng::Entity>> roots; ///< Set in the scene.

private:
    std::vector<std::weak_ptr<IEffect>> m_fired;
};

/// The phone layout's effect system.
class EffectSystem2d final : public EffectSystem {
    ENG_SCRIPT(EffectSystem2d, 0)
};

/// The desktop layout's effect system.
class EffectSystem3d final : public EffectSystem {
    ENG_SCRIPT(EffectSystem3d, 0)
};

} // namespace korvun::engine
