#pragma once

#include "eng/core/Component.h"
#include "eng/core/Event.h"
#include "eng/core/Object.h"

#include <vector>

namespace eng {

class Engine;

/// Steps one engine's animators, particle systems and timeline directors once a frame, after the routines
/// resume and before OnLateFrame, in the order they were enabled. It lives on an entity of the scene kept across
/// loads, made the first time something animates.
class AnimationSystem final : public Component {
public:
    explicit AnimationSystem(Engine& engine);
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;
    ~AnimationSystem() override;

    static AnimationSystem& Of(Engine& engine);

    /// Something stepped each frame with the frame's delta time.
    class Stepped {
    public:
        virtual ~Stepped() = default;
        virtual void StepAnimation(float delta_time) = 0;
    };
    void Add(Object& object);
    void Remove(Object& object);

private:
    void StepAll();

    Engine& m_engine;
    Connection m_step;
    std::vector<ObjectId> m_stepped;
};

} // namespace eng
