#pragma once

#include "foundation/view/OwnedFader.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

namespace eng {
class SpriteRenderer;
class Transform;
} // namespace eng

namespace korvun::engine {

class FillImage;

/// The fight bar of a soldier's badge. Its owner hides it when no fight is on; during a fight it shows it,
/// fills it with the fight's progress and pulses it while the fight is young.
class BattleBar : public eng::Script {
public:
    virtual void Pulse(bool enable) = 0;
    virtual void Fill(float fill) = 0;
    virtual void Visible(bool enable) = 0;
};

/// The 2D map's bar: a progress sprite filled by its shader ("_Fill"), a notch at the fill's end and a
/// background whose colour pulses.
class BattleBar2d : public BattleBar {
    ENG_SCRIPT(BattleBar2d, 0)

public:
    eng::Handle<eng::SpriteRenderer> progress;
    eng::Handle<eng::SpriteRenderer> background;
    eng::Handle<eng::Transform> verticalNotch;
    float fillRange = 0.8f;
    float notchInset = 9.0f;
    /// Built at creation over the background's own material copy; it stands still while the game is paused.
    OwnedFader fightFader;

    /// The shader's fill for a fight's progress: 0.2 at its start to 0.9 at its end with the default range.
    float ShaderFill(float fill) const { return (fillRange - 0.1f) * fill + (1.0f - fillRange); }

    void Pulse(bool enable) override;
    void Fill(float fill) override;
    void Visible(bool enable) override;
    void Reflect(eng::Fields& f) override;

protected:
    void OnCreated() override;
};

/// The bar drawn with a fill image; it does not pulse.
class BattleBar3d : public BattleBar {
    ENG_SCRIPT(BattleBar3d, 0)

public:
    eng::Handle<FillImage> fillImage;

    void Pulse(bool) override { }
    void Fill(float fill) override;
    void Visible(bool enable) override;
    void Reflect(eng::Fields& f) override;
};

} // namespace korvun::engine
