#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Math.h"
#include "eng/render/Renderer.h"

#include <memory>
#include <vector>

namespace eng {

/// Draws a polyline as a ribbon in the x-y plane: `startWidth` to `endWidth` and `startColor` to `endColor`
/// along its length, closed back to its first point with `loop`.
class LineRenderer final : public Renderer {
    ENG_COMPONENT(LineRenderer)

    bool useWorldSpace = true; ///< Else the points are local to the entity.
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();

    int PositionCount() const { return static_cast<int>(m_positions.size()); }
    void SetPositions(std::vector<Vector3> positions) { m_positions = std::move(positions); }
    const std::vector<Vector3>& Positions() const { return m_positions; }
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;

    void Reflect(Fields& fields) override;

protected:
    DrawSource Source() const override;
    std::shared_ptr<const Mesh> DrawMesh() const override;
    bool DrawsInWorldSpace() const override { return useWorldSpace; }

private:
    struct RibbonKey {
        std::vector<Vector3> positions;
        bool loop = false;
        float start_width = 0.0f;
        float end_width = 0.0f;
        Color start_color;
        Color end_color;
        bool operator==(const RibbonKey&) const = default;
    };

    std::vector<Vector3> m_positions;
    // The ribbon is derived from the fields above; rebuilt into a new mesh when they change.
    mutable std::shared_ptr<const Mesh> m_ribbon;
    mutable RibbonKey m_ribbon_key;
};

} // namespace eng
