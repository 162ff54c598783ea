#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Math.h"
#include "eng/ui/Graphic.h"

#include <vector>

namespace korvun::ui {

class Line;

/// A line graph's series as an interface mesh: holds the owner's series (not owning them) and maps their
/// normalised points into its rectangle. The two kinds below draw the lines and the fills.
class BaseLines : public eng::Graphic {
public:
    /// Takes the series to draw and asks for a rebuild.
    void Draw(const std::vector<Line*>& series);
    const std::vector<Line*>& Lines() const { return lines; }
    /// A point of a series in rectangle units: x by its share of the last point's x, y by the height.
    eng::Vector2 GetPoint(const Line& series, size_t index) const;

    void Reflect(eng::Fields& fields) override;

    std::vector<Line*> lines;
    bool clampLines = true; ///< Keeps every point inside the rectangle.

protected:
    /// Refreshes the rectangle's size and lower-left corner; the subclasses then add their geometry.
    void BeginMesh();
    struct MeshParts {
        std::vector<eng::Vector3> positions;
        std::vector<eng::Vector2> uvs;
        std::vector<eng::Color> colors;
        std::vector<int32_t> indices;
    };
    /// One quad of the four corners (offset by the lower-left corner) as triangles (0, 1, 2) and (0, 3, 1).
    void AddQuad(
        MeshParts& parts, const eng::Vector2 (&corners)[4], eng::Color colour, const eng::Vector2 (&uv)[4]) const;
    static void Store(eng::Mesh& mesh, MeshParts&& parts);

    eng::Vector2 corner1 { 0, 0 }; ///< The rectangle's lower-left corner relative to its pivot.
    float width = 0.0f;
    float height = 0.0f;
};

/// The series as thick polylines, mitred where three segments in a row allow it.
class SimpleLines final : public BaseLines {
    ENG_SCRIPT(SimpleLines, 0)

protected:
    void BuildMesh(eng::Mesh& mesh) override;
};

/// The areas under the series, or with `stack` between each series and the one before it, drawn in the
/// series' fill colours with texture coordinates for a gradient material.
class SimpleLinesFill final : public BaseLines {
    ENG_SCRIPT(SimpleLinesFill, 0)

public:
    /// Sets the gradient material's "_Direction" (when the fill has a material).
    void SetGradientDirection(float direction);

    void Reflect(eng::Fields& fields) override;

    bool stack = false;

protected:
    /// Gives the fill a private copy of its material, so each graph keeps its own gradient direction.
    void OnCreated() override;
    void BuildMesh(eng::Mesh& mesh) override;
};

} // namespace korvun::ui
