#pragma once

#include "foundation/core/DebugGizmos.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/test/Harness.h"

#include <cmath>
#include <string>
#include <vector>

namespace geometry_test {

/// A live debug drawing on a headless engine whose shapes are drawn into a list of texts, one per call:
/// "line (x,y,z) (x,y,z)", "cube (x,y,z) edge", "sphere (x,y,z) radius", each after the colour it is drawn in
/// ("red", "green", "white" or "other").
class GizmoRecorder final : public korvun::engine::IGizmoPainter {
public:
    GizmoRecorder()
        : m_gizmos(eng::CreateEntity("Gizmos").Add<korvun::engine::DebugGizmos>())
    {
    }

    /// What every recorded shape draws, in recording order.
    std::vector<std::string> Drawn()
    {
        calls.clear();
        m_gizmos.DrawAll(*this);
        return calls;
    }

    eng::Color DrawingColor() const override { return m_color; }
    void SetDrawingColor(eng::Color c) override { m_color = c; }
    void Line(eng::Vector3 a, eng::Vector3 b) override { Note("line " + P(a) + " " + P(b)); }
    void SolidCube(eng::Vector3 center, float edge) override { Note("cube " + P(center) + " " + N(edge)); }
    void Sphere(eng::Vector3 center, float radius) override { Note("sphere " + P(center) + " " + N(radius)); }
    void Text(eng::Vector3 position, std::string_view text, int32_t) override
    {
        Note("text " + std::string(text) + " " + P(position));
    }

    std::vector<std::string> calls;

private:
    void Note(std::string call)
    {
        const eng::Color c = m_color;
        const char* name = c.r > 0.5f && c.g > 0.5f && c.b > 0.5f
            ? "white "
            : (c.r > 0.5f && c.g < 0.5f ? "red " : (c.g > 0.5f && c.r < 0.5f ? "green " : "other "));
        calls.push_back(name + std::move(call));
    }
    static std::string N(float v) { return std::to_string(static_cast<int>(std::lround(v * 100))) + "%"; }
    static std::string P(eng::Vector3 v)
    {
        return "(" + std::to_string(static_cast<int>(std::lround(v.x))) + ","
            + std::to_string(static_cast<int>(std::lround(v.y))) + ","
            + std::to_string(static_cast<int>(std::lround(v.z))) + ")";
    }

    eng::test::Harness m_harness;
    korvun::engine::DebugGizmos& m_gizmos;
    eng::Color m_color { 1, 1, 1, 1 };
};

} // namespace geometry_test
