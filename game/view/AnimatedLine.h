#pragma once

#include "game/world/Timer.h"

#include "foundation/geometry/Interpolator.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <memory>
#include <optional>

namespace eng {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Texture;
} // namespace eng

namespace korvun::ui {
class UIArrow;
}

namespace korvun::engine {

/// A textured strip between two map points along which a highlight sweeps, waits `interval` seconds of real
/// time and sweeps again. The line's shader reads "_Texture", "_Norm", "_Offset" and "_Color".
class AnimatedLine : public eng::Script {
public:
    EasingMode easingMode = EasingMode::Linear;
    float interval = 3.0f; ///< Seconds between the end of one sweep and the start of the next.
    float speed = 1.0f; ///< Share of a sweep per second.
    std::shared_ptr<eng::Texture> texture;
    eng::Color color = eng::Color::White();
    eng::Vector2 from;
    eng::Vector2 to;
    float norm = 1.0f; ///< The strip's length in texture lengths.
    std::optional<Interpolator<float>> interpolator;
    korvun::game::Timer timer { 0.0f, korvun::game::TimerType::RealTime, false };

    void InitWithPosition(eng::Vector2 fromPoint, eng::Vector2 toPoint);
    /// Writes the colour only when it changed.
    virtual void SetColor(eng::Color value);
    virtual void SetupLine() = 0;
    /// The highlight's place along the strip: from -1 before its start to `norm` past its end.
    float Offset() const;

    void Reflect(eng::Fields& f) override;

protected:
    void OnCreated() override;
    void OnFrame() override;
    /// The material the sweep and the colour are written to.
    virtual eng::Material* LineMaterial() = 0;
    float Length() const { return eng::Vector2::Distance(from, to); }

private:
    void SetUp();
};

/// The 2D map's form: the strip is a mesh of its own, as wide as the texture.
class AnimatedLine2d : public AnimatedLine {
    ENG_SCRIPT(AnimatedLine2d, 0)

public:
    eng::Handle<eng::MeshRenderer> meshDrawer;
    eng::Handle<eng::MeshFilter> meshHolder;
    std::shared_ptr<eng::Mesh> mesh;

    void SetupLine() override;
    void Reflect(eng::Fields& f) override;

protected:
    void OnCreated() override;
    eng::Material* LineMaterial() override;
};

/// The form drawn through an interface arrow, which gives the strip its geometry.
class AnimatedLine3d : public AnimatedLine {
    ENG_SCRIPT(AnimatedLine3d, 0)

public:
    eng::Handle<korvun::ui::UIArrow> arrow;

    void SetColor(eng::Color value) override;
    void SetupLine() override;
    void Reflect(eng::Fields& f) override;

protected:
    void OnCreated() override;
    eng::Material* LineMaterial() override;
};

} // namespace korvun::engine
