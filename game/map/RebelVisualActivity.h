#pragma once

#include "game/view/IEffect.h"
#include "game/world/Timer.h"

#include "eng/core/Handle.h"
#include "eng/core/Math.h"

#include <memory>

namespace eng {
class Animator;
class Entity;
class Transform;
} // namespace eng

namespace korvun::engine {
class AnimatorHelper;
class ScreenSpace;
class ScreenSpaceObject;
} // namespace korvun::engine

namespace korvun::game {

/// The marker of insurgent activity over a zone: it springs up, then holds its success pose until its time is
/// up. On the desktop it is an interface object kept over its map point; on the phone an animated sprite.
class RebelVisualActivity final : public korvun::engine::IEffect {
public:
    static constexpr const char* kDesktopTemplate = "PC/animations/RebelVisualActivity3d";
    static constexpr const char* kTemplate = "RebelVisualActivity";
    static constexpr const char* kDesktopLayer = "Middle";
    static constexpr const char* kSpawnState = "spawn";
    static constexpr const char* kSuccessState = "success";
    /// How far before the phone map the marker shows.
    static constexpr float kMarkerDepth = -200.0f;

    /// The desktop's marker when a screen-space service is given, else the phone's under the parent.
    RebelVisualActivity(korvun::engine::ScreenSpace* screenSpace, eng::Transform* parent);
    ~RebelVisualActivity() override;

    float effectTime() const { return initialTime + completeTime; }

    void Play(eng::Vector3 position, bool raycast) override;
    void Run() override;
    void SetParent(eng::Transform* parent) override;
    void Destroy() override;
    bool Exists() const override;

    eng::Handle<eng::Animator> animator;
    Timer clock { 0.0f, TimerType::RealTime, false };
    eng::Handle<korvun::engine::ScreenSpaceObject> screenObject;
    float initialTime = 0.75f;
    float completeTime = 3.0f;
    std::unique_ptr<korvun::engine::AnimatorHelper> animHelper;
    eng::Handle<eng::Entity> effect;
    bool success = false;

private:
    eng::Entity* AnimationObject() const;
};

} // namespace korvun::game
