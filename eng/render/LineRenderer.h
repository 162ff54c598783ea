#pragma once

#include "eng/core/Math.h"
#include "eng/render/Renderer.h"

#include <vector>

namespace eng {

/// Draws a polyline as a ribbon in the x-y plane: `startWidth` to `endWidth` and `startColor` to `endColor`
/// along its length, closed back to its first point with `loop`.
class LineRenderer final : public Renderer {
public:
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

protected:
    DrawSource Source() const override;
    std::shared_ptr<const Mesh> DrawMesh() const override;
    bool DrawsInWorldSpace() const override { return useWorldSpace; }

private:
    std::vector<Vector3> m_positions;
};

} // namespace eng
