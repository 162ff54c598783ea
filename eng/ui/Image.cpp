/*
 * Builds the mesh of a picture: a plain quad, a nine-piece sliced one, or a part of it cut along a
 * line or round the centre. BuildMesh records the current Look, takes the area from DrawnRect and
 * picks a builder; each builder gets its texture coordinates from SpriteUv and its colour from
 * VertexColor. NeedsRebuild later compares that recorded Look with a fresh one, so changes to the
 * public fields are noticed without a setter. ShownSprite, ShownType and Borders put the skin in
 * place of the image's own settings when WearsSkin holds.
 */
#include "eng/ui/Image.h"

#include "eng/core/Fields.h"
#include "eng/render/Mesh.h"
#include "eng/render/Sprite.h"
#include "eng/render/Texture.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {

// Gathers the vertex arrays while a builder runs; entry i of positions, uvs and colors describes
// the same vertex.
struct MeshParts {
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<int32_t> indices;

    // The arrays are moved out, so this is the last step of a builder.
    void MoveInto(Mesh& mesh)
    {
        mesh.SetVertices(std::move(positions));
        mesh.SetUVs(0, std::move(uvs));
        mesh.SetColors(std::move(colors));
        mesh.SetTriangles(std::move(indices));
    }
};

/// Where a point of the rectangle falls on the sprite's texture coordinates.
Vector2 UvAt(Vector2 point, eng::Rect rect, Vector2 uv_min, Vector2 uv_max)
{
    // A rectangle without width or height maps to the low texture edge instead of dividing by
    // zero.
    float u = rect.width > 0.0f ? (point.x - rect.x) / rect.width : 0.0f;
    float v = rect.height > 0.0f ? (point.y - rect.y) / rect.height : 0.0f;
    return { uv_min.x + (uv_max.x - uv_min.x) * u, uv_min.y + (uv_max.y - uv_min.y) * v };
}

/// The fill amount in 0..1; a value that is not a number fills nothing.
float ClampedFill(float amount)
{
    // Infinity also gives 0, not 1, and NaN has to be caught before std::clamp, which is not
    // defined for it.
    return std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

/// A plain image with no sprite of its own wears its control's skin: drawn sliced, on the skin's borders.
bool WearsSkin(const Image& image)
{
    return !image.sprite && image.skin && image.type == ImageType::Simple;
}

} // namespace

Image::Look Image::CurrentLook() const
{
    Look look;
    const Sprite* shown = ShownSprite();
    look.sprite = shown;
    // The pointer alone would miss a sprite whose rectangle is edited in place, so the rectangle
    // is kept as well.
    look.sprite_rect = shown ? shown->rect : eng::Rect {};
    look.type = ShownType();
    look.border = Borders();
    look.fill_center = fillCenter;
    look.method = fillMethod;
    // Stored after clamping: a raw NaN never equals itself and would cause a rebuild at every
    // draw, while 1.5 and 2 both count as 1.
    look.amount = ClampedFill(fillAmount);
    look.origin = fillOrigin;
    look.clockwise = fillClockwise;
    look.preserve = preserveAspect;
    return look;
}

bool Image::NeedsRebuild() const
{
    return !(CurrentLook() == m_built_look);
}

const Sprite* Image::ShownSprite() const
{
    return WearsSkin(*this) ? skin.get() : sprite.get();
}

ImageType Image::ShownType() const
{
    return WearsSkin(*this) ? ImageType::Sliced : type;
}

std::shared_ptr<Texture> Image::MainTexture() const
{
    const Sprite* shown = ShownSprite();
    return shown ? shown->texture : nullptr;
}

void Image::SpriteUv(Vector2& uv_min, Vector2& uv_max) const
{
    uv_min = { 0.0f, 0.0f };
    uv_max = { 1.0f, 1.0f };
    const Sprite* shown = ShownSprite();
    // Without a texture there is no size to divide by, so the full 0..1 range stands.
    if (!shown || !shown->texture) return;
    auto width = static_cast<float>(shown->texture->Width());
    auto height = static_cast<float>(shown->texture->Height());
    // Pixels become fractions of the texture: a sprite from x 32 to 64 in a texture 128 wide gets
    // u 0.25 to 0.5.
    uv_min = { shown->rect.xMin() / width, shown->rect.yMin() / height };
    uv_max = { shown->rect.xMax() / width, shown->rect.yMax() / height };
}

eng::Rect Image::DrawnRect() const
{
    UiRect* rect = Rect();
    if (!rect) return {};
    eng::Rect area = rect->GetRect();
    // This tests the image's own sprite, not the shown one, so a skin is never fitted and covers
    // the whole area. The size checks also keep the aspect division below from meeting a zero.
    if (!preserveAspect || !sprite || sprite->rect.width <= 0.0f || sprite->rect.height <= 0.0f || area.width <= 0.0f
        || area.height <= 0.0f)
        return area;
    // Full width is tried first. A 200x100 sprite in a 100x100 area has aspect 2 and becomes
    // 100x50; a 100x200 one would need a height of 200, so it is cut back to 50x100.
    float aspect = sprite->rect.width / sprite->rect.height;
    float width = area.width;
    float height = area.width / aspect;
    if (height > area.height) {
        height = area.height;
        width = area.height * aspect;
    }
    Vector2 centre = area.Center();
    return { centre.x - width * 0.5f, centre.y - height * 0.5f, width, height };
}

void Image::BuildMesh(Mesh& mesh)
{
    // Recorded before the early returns, so that an image that builds nothing does not ask for a
    // rebuild at every draw.
    m_built_look = CurrentLook();
    if (!Rect()) return;
    eng::Rect rect = DrawnRect();
    // A sliced image with neither sprite nor skin has nothing to cut and falls through to the
    // plain quad at the end.
    if (const Sprite* shown = ShownSprite(); shown && ShownType() == ImageType::Sliced) {
        BuildSliced(mesh, rect, *shown);
        return;
    }
    if (type == ImageType::Filled) {
        if (fillMethod == FillMethod::Radial360)
            BuildRadialFill(mesh, rect);
        else
            BuildLinearFill(mesh, rect);
        return;
    }
    MeshParts parts;
    Vector2 uv_min, uv_max;
    SpriteUv(uv_min, uv_max);
    AddQuad(parts.positions, parts.uvs, parts.colors, parts.indices, { rect.xMin(), rect.yMin() },
        { rect.xMax(), rect.yMax() }, uv_min, uv_max, VertexColor());
    parts.MoveInto(mesh);
}

// Cuts the rectangle at four x and four y positions, with matching texture coordinates, and adds a
// quad for each cell that has an area.
void Image::BuildSliced(Mesh& mesh, eng::Rect rect, const Sprite& shown) const
{
    Vector2 uv_min, uv_max;
    SpriteUv(uv_min, uv_max);
    // At 200 pixels per unit the factor is 0.5, so a border of 10 pixels is 5 units wide.
    float units_per_pixel = shown.pixelsPerUnit > 0.0f ? 100.0f / shown.pixelsPerUnit : 1.0f;
    SliceBorder border = Borders();
    float left = std::max(border.left, 0.0f) * units_per_pixel;
    float bottom = std::max(border.bottom, 0.0f) * units_per_pixel;
    float right = std::max(border.right, 0.0f) * units_per_pixel;
    float top = std::max(border.top, 0.0f) * units_per_pixel;
    // A rectangle smaller than its borders shrinks them in proportion, so the corners meet but never cross.
    if (left + right > rect.width && left + right > 0.0f) {
        // Borders of 30 and 10 in a width of 20 shrink by 0.5 to 15 and 5, which leaves the middle
        // column no width.
        float shrink = rect.width / (left + right);
        left *= shrink;
        right *= shrink;
    }
    if (bottom + top > rect.height && bottom + top > 0.0f) {
        float shrink = rect.height / (bottom + top);
        bottom *= shrink;
        top *= shrink;
    }
    float texture_width = shown.texture ? static_cast<float>(shown.texture->Width()) : 1.0f;
    float texture_height = shown.texture ? static_cast<float>(shown.texture->Height()) : 1.0f;
    float xs[4] = { rect.xMin(), rect.xMin() + left, rect.xMax() - right, rect.xMax() };
    float ys[4] = { rect.yMin(), rect.yMin() + bottom, rect.yMax() - top, rect.yMax() };
    // Texture cuts use the border in pixels, before any scaling or shrinking, so a shrunken corner
    // shows its whole picture at a smaller size.
    float us[4]
        = { uv_min.x, uv_min.x + border.left / texture_width, uv_max.x - border.right / texture_width, uv_max.x };
    float vs[4]
        = { uv_min.y, uv_min.y + border.bottom / texture_height, uv_max.y - border.top / texture_height, uv_max.y };
    MeshParts parts;
    Color colour = VertexColor();
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !fillCenter) continue;
            // Cells without an area, such as those of a zero border, add no vertices.
            if (xs[column + 1] - xs[column] <= 0.0f || ys[row + 1] - ys[row] <= 0.0f) continue;
            AddQuad(parts.positions, parts.uvs, parts.colors, parts.indices, { xs[column], ys[row] },
                { xs[column + 1], ys[row + 1] }, { us[column], vs[row] }, { us[column + 1], vs[row + 1] }, colour);
        }
    parts.MoveInto(mesh);
}

void Image::BuildLinearFill(Mesh& mesh, eng::Rect rect) const
{
    float amount = ClampedFill(fillAmount);
    // Returning here leaves the mesh empty, so nothing is drawn.
    if (amount <= 0.0f) return;
    Vector2 uv_min, uv_max;
    SpriteUv(uv_min, uv_max);
    Vector2 low { rect.xMin(), rect.yMin() };
    Vector2 high { rect.xMax(), rect.yMax() };
    // Only 1 means the far end; other values start at the left or the bottom.
    bool from_far_end = fillOrigin == 1;
    if (fillMethod == FillMethod::Horizontal) {
        // In a rectangle 200 wide, an amount of 0.25 from the right moves low.x to 50 before the
        // right edge.
        if (from_far_end)
            low.x = high.x - rect.width * amount;
        else
            high.x = low.x + rect.width * amount;
    } else {
        if (from_far_end)
            low.y = high.y - rect.height * amount;
        else
            high.y = low.y + rect.height * amount;
    }
    MeshParts parts;
    // Coordinates are taken at the cut corners against the full rectangle, so the picture is
    // cropped rather than squeezed: that quarter shows u 0.75 to 1 of a whole texture.
    AddQuad(parts.positions, parts.uvs, parts.colors, parts.indices, low, high, UvAt(low, rect, uv_min, uv_max),
        UvAt(high, rect, uv_min, uv_max), VertexColor());
    parts.MoveInto(mesh);
}

// Builds a triangle fan around the centre, whose rim runs from the start ray through the corners
// that the sweep passes to the end ray.
void Image::BuildRadialFill(Mesh& mesh, eng::Rect rect) const
{
    float amount = ClampedFill(fillAmount);
    if (amount <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;
    Vector2 uv_min, uv_max;
    SpriteUv(uv_min, uv_max);
    constexpr float kPi = std::numbers::pi_v<float>;
    // Start angles of the origins bottom, right, top and left; clockwise sweeps go towards smaller angles.
    const float start_angles[4] = { -0.5f * kPi, 0.0f, 0.5f * kPi, kPi };
    // fillOrigin is a public field, so the clamp keeps the index inside the table.
    float start = start_angles[std::clamp(fillOrigin, 0, 3)];
    float sweep = amount * 2.0f * kPi;
    float sign = fillClockwise ? -1.0f : 1.0f;
    Vector2 centre = rect.Center();
    float half_width = rect.width * 0.5f;
    float half_height = rect.height * 0.5f;

    // Follows a ray from the centre to the rectangle's edge by taking the nearer of the vertical
    // and horizontal sides. A ray almost parallel to a side gets a huge reach for it instead of a
    // division by nearly zero.
    auto edge_point = [&](float angle) {
        Vector2 direction { std::cos(angle), std::sin(angle) };
        float reach_x = std::fabs(direction.x) > 1e-6f ? half_width / std::fabs(direction.x) : 1e30f;
        float reach_y = std::fabs(direction.y) > 1e-6f ? half_height / std::fabs(direction.y) : 1e30f;
        return centre + direction * std::min(reach_x, reach_y);
    };
    // How far along the sweep an angle lies, in 0..2 pi.
    auto along = [&](float angle) {
        float offset = (angle - start) * sign;
        // fmod keeps the sign of its input, so a negative offset still needs a full turn added.
        offset = std::fmod(offset, 2.0f * kPi);
        if (offset < 0.0f) offset += 2.0f * kPi;
        return offset;
    };

    struct Stop {
        float along;
        Vector2 point;
    };
    std::vector<Stop> stops;
    stops.push_back({ 0.0f, edge_point(start) });
    const Vector2 corners[4] = { { rect.xMax(), rect.yMax() }, { rect.xMin(), rect.yMax() },
        { rect.xMin(), rect.yMin() }, { rect.xMax(), rect.yMin() } };
    for (Vector2 corner : corners) {
        // Without the corners the rim would cut straight across them. In a square, a clockwise
        // quarter from the bottom ends at the left; the bottom-left corner lies at pi/4 of the
        // pi/2 sweep, so it becomes a stop and the fan has two triangles.
        float offset = along(std::atan2(corner.y - centre.y, corner.x - centre.x));
        if (offset > 0.0f && offset < sweep) stops.push_back({ offset, corner });
    }
    // The corners are listed in a fixed order, but the fan needs them in the order the sweep meets
    // them.
    std::sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) { return a.along < b.along; });
    // Added after sorting, since each corner kept lies before the end of the sweep.
    stops.push_back({ sweep, edge_point(start + sign * sweep) });

    MeshParts parts;
    Color colour = VertexColor();
    parts.positions.push_back({ centre.x, centre.y, 0.0f });
    parts.uvs.push_back(UvAt(centre, rect, uv_min, uv_max));
    parts.colors.push_back(colour);
    for (const Stop& stop : stops) {
        parts.positions.push_back({ stop.point.x, stop.point.y, 0.0f });
        parts.uvs.push_back(UvAt(stop.point, rect, uv_min, uv_max));
        parts.colors.push_back(colour);
    }
    // Vertex 0 is the centre, so each pair of neighbouring rim points gives one triangle. A full
    // fill has six rim points, the first and last coinciding, and five triangles.
    for (int32_t i = 1; i + 1 < static_cast<int32_t>(parts.positions.size()); ++i) {
        // Keep every triangle counter-clockwise whichever way the fill runs.
        if (fillClockwise) {
            parts.indices.insert(parts.indices.end(), { 0, i + 1, i });
        } else {
            parts.indices.insert(parts.indices.end(), { 0, i, i + 1 });
        }
    }
    parts.MoveInto(mesh);
}

SliceBorder Image::Borders() const
{
    // The skin's border wins even when sliceBorder is set.
    if (WearsSkin(*this)) return skin->border;
    return sliceBorder.IsZero() && sprite ? sprite->border : sliceBorder;
}

void Image::Reflect(Fields& fields)
{
    Graphic::Reflect(fields);
    fields.Add("type", type);
    fields.Add("sliceBorder", sliceBorder);
    fields.Add("sprite", sprite);
    fields.Add("fillCenter", fillCenter);
    fields.Add("fillMethod", fillMethod);
    // Code can write these public fields past the ranges given here, so the builders clamp the
    // values themselves.
    fields.Add("fillAmount", fillAmount).Min(0).Max(1);
    fields.Add("fillOrigin", fillOrigin).Min(0).Max(3);
    fields.Add("fillClockwise", fillClockwise);
    fields.Add("preserveAspect", preserveAspect);
}

} // namespace eng
