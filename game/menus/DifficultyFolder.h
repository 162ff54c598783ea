#pragma once

#include "game/world/Timer.h"

#include "foundation/geometry/BlendBundle.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <functional>
#include <memory>
#include <string>

namespace eng {
class Image;
class Transform;
} // namespace eng

namespace korvun::game {

/// The desktop's dossier of one campaign difficulty: when the campaign is made at that level, the approved
/// stamp blends onto it with a thud, then the seal, and half a second later the campaign goes on. Whoever shows it
/// steps it every frame while it is active.
class DifficultyFolder final : public eng::Script {
    ENG_SCRIPT(DifficultyFolder, 0)

public:
    static constexpr float kStampSpeed = 2.5f;
    static constexpr float kLiftSpeed = 1.0f;
    static constexpr float kStallAfterStamp = 0.5f;
    static constexpr float kStallAfterLift = 0.75f;
    static constexpr const char* kStampSound = "audio/ImpactAndTool_mixdown";

    eng::Handle<eng::Image> seal;
    eng::Handle<eng::Image> approvedStamp;
    /// The blend running now: the stamp's or the seal's ("_MainTex", "_Blend" of its material).
    std::unique_ptr<korvun::engine::BlendBundle> stampBlend;
    Timer stallTimer { kStallAfterStamp, TimerType::GUI, false };
    std::function<void()> onComplete;

    /// The folder over the parent between the anchors, unstamped, hidden.
    static DifficultyFolder& Build(
        eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin, eng::Vector2 anchorMax);

    /// Stamps the folder; the callback runs once, half a second after the seal has landed.
    void OnSelect(std::function<void()> then);
    /// Lifts the seal and the stamp again.
    void HideStamp();
    /// How far the stamp and the seal stand on the folder, 0 to 1.
    float StampShown() const;
    float SealShown() const;

protected:
    void OnFrame() override;

private:
    /// Blends a picture of the folder from one value to another; `then` runs when it rests.
    void Blend(eng::Image& picture, float from, float to, float speed, std::function<void()> then);
    void Stall(float seconds);
    void Show(eng::Image* picture, float value) const;
    bool m_stalling = false;
};

} // namespace korvun::game
