#pragma once

#include "eng/anim/ParticleSystem.h"
#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <map>
#include <memory>
#include <vector>

namespace eng {
class CustomRenderTexture;
class Entity;
class Label;
class MeshRenderer;
class Slider;
class Toggle;
struct Typeface;
} // namespace eng

namespace korvun::ui {
class Line;
class LineGraph;
} // namespace korvun::ui

namespace korvun::engine {

class ParticleDeathnote;

/// Keeps a rain texture falling: initialised at creation, then `UpdateCount` update passes every frame.
class CustomRTRainUpdate final : public eng::Script {
    ENG_SCRIPT(CustomRTRainUpdate, 0)

public:
    void Reflect(eng::Fields& fields) override;

    std::shared_ptr<eng::CustomRenderTexture> RainCustomRT;
    int32_t UpdateCount = 4;

protected:
    void OnCreated() override;
    void OnFrame() override;
};

/// One particle system of an effect, reporting to the effect's completion counter when the system has stopped.
/// Without values set in the scene it takes the system on its own object and the counter on its object or the
/// nearest one above it.
class ParticleDeathnoteSubject final : public eng::Script, public eng::ParticleStopReceiver {
    ENG_SCRIPT(ParticleDeathnoteSubject, 0)

public:
    void OnParticleSystemStopped(eng::ParticleSystem& stopped) override;
    void Reflect(eng::Fields& fields) override;

    eng::Handle<ParticleDeathnote> observer;
    eng::Handle<eng::ParticleSystem> system;

protected:
    void OnCreated() override;
};

/// A toggle that mirrors itself onto objects: its targets show while it is on, its inverse targets while off.
class UIMatchToggle final : public eng::Script {
    ENG_SCRIPT(UIMatchToggle, 0)

public:
    void Set(bool active);
    void Reflect(eng::Fields& fields) override;

    std::vector<eng::Handle<eng::Entity>> toggleTargets;
    std::vector<eng::Handle<eng::Entity>> toggleTargetsInverts;

protected:
    void OnCreated() override;

private:
    eng::Connection m_changed;
};

/// The desktop map's hinterland look on the shared material, put back to neutral when the component goes.
class Hinterlands3d final : public eng::Script {
    ENG_SCRIPT(Hinterlands3d, 0)

public:
    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::MeshRenderer> meshDrawer;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
};

/// Gives every text of the loaded scenes (inactive ones too) one font, once, when its flag is set.
class AddFonts final : public eng::Script {
    ENG_SCRIPT(AddFonts, 0)

public:
    void Reflect(eng::Fields& fields) override;

    std::shared_ptr<eng::Typeface> theFont;
    bool DOIT = false;

protected:
    void OnFrame() override;
};

/// Turns its object at a constant rate, in degrees a second about its own axes.
class Rotation final : public eng::Script {
    ENG_SCRIPT(Rotation, 0)

public:
    void Reflect(eng::Fields& fields) override;

    float X = 1.0f;
    float Y = 1.0f;
    float Z = 1.0f;
    bool pause = false;

protected:
    void OnFrame() override;
};

/// A test panel for the normal random draw: a histogram of samples at the slider's deviation.
class RandNormalTest final : public eng::Script {
    ENG_SCRIPT(RandNormalTest, 0)

public:
    RandNormalTest();
    ~RandNormalTest() override;
    RandNormalTest(const RandNormalTest& other);
    RandNormalTest& operator=(const RandNormalTest&) = delete;

    /// The count of each whole-number bucket of `sampleSize` draws, as points 0..max-1 (undrawn buckets at 0, 0).
    std::vector<eng::Vector2> Histogram(float deviation) const;
    void Reflect(eng::Fields& fields) override;

    eng::Handle<korvun::ui::LineGraph> graph;
    eng::Handle<eng::Slider> varianceSlider;
    eng::Handle<eng::Label> varianceLabel;
    int max = 100;
    int sampleSize = 10000;
    float prev = -1.0f;
    bool force = false;

protected:
    void OnFrame() override;
    void OnDestroyed() override;

private:
    std::unique_ptr<korvun::ui::Line> m_line; ///< The graph's series "Normal", which the graph does not own.
};

} // namespace korvun::engine
