/*
 * Draws a HexGrid as one mesh of plainly coloured triangles, lays icon and padlock images over it
 * and finds the hex under a pointer. Show keeps a pointer to the grid without owning it, so the
 * grid must outlive its use here; it places the images at once and marks the vertices dirty so
 * that BuildMesh makes the mesh anew. Mesh, hit test and ScreenCentre share LocalCentre, which
 * keeps drawing and clicking in step. The images take the tile positions directly as anchored
 * positions.
 */
#include "game/hud/HexGridGraphic.h"

#include "game/initiatives/HexGrid.h"
#include "game/initiatives/Tech.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/render/Mesh.h"
#include "eng/res/Resources.h"
#include "eng/ui/Image.h"
#include "eng/ui/UiRect.h"

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <string_view>

namespace korvun::ui {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

/// The corners of a flat-topped hexagon of that outer radius, from the right-hand corner anticlockwise.
std::array<eng::Vector2, 6> Corners(eng::Vector2 centre, float radius)
{
    std::array<eng::Vector2, 6> out;
    for (size_t i = 0; i < out.size(); ++i) {
        // Steps of 60 degrees: at radius 10 round the origin the first corners are (10, 0), (5,
        // 8.66) and (-5, 8.66), the last two forming the flat top.
        const float angle = static_cast<float>(i) * kPi / 3.0f;
        out[i] = { centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle) };
    }
    return out;
}

eng::Color Faded(eng::Color colour, float alpha)
{
    // Scales the alpha the colour already has: 0.5 faded by 0.8 becomes 0.4.
    colour.a *= alpha;
    return colour;
}

eng::Color Tinted(eng::Color colour, eng::Color tint)
{
    return { colour.r * tint.r, colour.g * tint.g, colour.b * tint.b, colour.a * tint.a };
}

/// Builds the mesh's lists as triangles of plain colour.
struct Triangles {
    // Positions and colours grow together, one colour per vertex, and each three indices form a
    // triangle. The shapes below all wind anticlockwise with y up; a new shape should do the same.
    std::vector<eng::Vector3> positions;
    std::vector<eng::Color> colours;
    std::vector<int32_t> indices;

    void Fan(eng::Vector2 centre, const std::array<eng::Vector2, 6>& corners, eng::Color colour)
    {
        const auto first = static_cast<int32_t>(positions.size());
        positions.push_back({ centre.x, centre.y, 0.0f });
        colours.push_back(colour);
        for (const eng::Vector2& corner : corners) {
            positions.push_back({ corner.x, corner.y, 0.0f });
            colours.push_back(colour);
        }
        // Seven vertices make six triangles. The remainder closes the fan: for i = 5 the triangle
        // is first, first + 6, first + 1.
        for (int32_t i = 0; i < 6; ++i)
            indices.insert(indices.end(), { first, first + 1 + i, first + 1 + (i + 1) % 6 });
    }
    /// A band between two hexagons of the same centre.
    void Ring(const std::array<eng::Vector2, 6>& outer, const std::array<eng::Vector2, 6>& inner, eng::Color colour)
    {
        const auto first = static_cast<int32_t>(positions.size());
        for (size_t i = 0; i < 6; ++i) {
            positions.push_back({ outer[i].x, outer[i].y, 0.0f });
            positions.push_back({ inner[i].x, inner[i].y, 0.0f });
            colours.push_back(colour);
            colours.push_back(colour);
        }
        for (int32_t i = 0; i < 6; ++i) {
            // Outer and inner corners alternate, so outer corner i is at first + 2i and its inner
            // partner one after. The last quad wraps round: for i = 5, o is first + 10 and n is
            // first.
            const int32_t o = first + 2 * i, n = first + 2 * ((i + 1) % 6);
            indices.insert(indices.end(), { o, n, o + 1, o + 1, n, n + 1 });
        }
    }
    void Segment(eng::Vector2 from, eng::Vector2 to, float half_width, eng::Color colour)
    {
        const float dx = to.x - from.x, dy = to.y - from.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        // Nearly coincident ends have no usable direction, and the division below needs a length
        // above zero.
        if (length < 1e-4f) return;
        // The normal scaled to half the width: from (0, 0) to (10, 0) with half_width 2, n is (0,
        // 2) and the corners are (0, 2), (0, -2), (10, -2) and (10, 2).
        const eng::Vector2 n { -dy / length * half_width, dx / length * half_width };
        const auto first = static_cast<int32_t>(positions.size());
        for (const eng::Vector2& p :
            { eng::Vector2 { from.x + n.x, from.y + n.y }, eng::Vector2 { from.x - n.x, from.y - n.y },
                eng::Vector2 { to.x - n.x, to.y - n.y }, eng::Vector2 { to.x + n.x, to.y + n.y } }) {
            positions.push_back({ p.x, p.y, 0.0f });
            colours.push_back(colour);
        }
        indices.insert(indices.end(), { first, first + 1, first + 2, first + 2, first + 3, first });
    }
};

} // namespace

void HexGridGraphic::Show(const HexGrid* grid)
{
    m_grid = grid;
    // A null grid is allowed: the copied images are hidden and the next mesh is empty.
    PlaceIcons();
    SetVerticesDirty();
}

eng::Vector2 HexGridGraphic::LocalCentre(const HexTile& tile) const
{
    const eng::UiRect* rect = Rect();
    const eng::Rect r = rect != nullptr ? rect->GetRect() : eng::Rect {};
    // Tile positions count from the middle of the rect: with x = 0 and width 400 the middle is
    // 200, and a tile at 30 lies at 230.
    return { r.x + r.width / 2.0f + tile.position.x, r.y + r.height / 2.0f + tile.position.y };
}

eng::Vector2 HexGridGraphic::ScreenCentre(const HexTile& tile) const
{
    const eng::Vector2 local = LocalCentre(tile);
    const eng::Vector3 world = GetTransform().TransformPoint({ local.x, local.y, 0.0f });
    return { world.x, world.y };
}

HexTile* HexGridGraphic::HexAt(eng::Vector2 screen_point) const
{
    const eng::UiRect* rect = Rect();
    if (m_grid == nullptr || rect == nullptr) return nullptr;
    const eng::Vector2 local = rect->WorldToLocal(screen_point);
    // The cells of a honeycomb are the points nearest each centre; past the outer radius lies no hex.
    HexTile* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const HexTile& tile : m_grid->tiles()) {
        const eng::Vector2 c = LocalCentre(tile);
        // Squared distances are enough to find the nearest and save the root; on a tie the earlier
        // tile stays.
        const float d = (c.x - local.x) * (c.x - local.x) + (c.y - local.y) * (c.y - local.y);
        if (d < best) {
            best = d;
            nearest = const_cast<HexTile*>(&tile);
        }
    }
    // The value in best is squared, so the limit is too: a connectionLength of 100 gives 5000, a
    // reach of about 70.7 from the centre.
    if (nearest == nullptr || best > nearest->connectionLength * nearest->connectionLength * 0.5f) return nullptr;
    return nearest;
}

bool HexGridGraphic::HitTest(eng::Vector2 screen_point) const
{
    return HexAt(screen_point) != nullptr;
}

void HexGridGraphic::OnPointerClick(eng::PointerEvent& event)
{
    OnHexClicked.Invoke(HexAt(event.position));
}

void HexGridGraphic::PlaceIcons()
{
    eng::Image* icon_template = iconTemplate.Get();
    eng::Image* padlock_template = padlockTemplate.Get();
    if (icon_template != nullptr) icon_template->GetEntity().SetActive(false);
    if (padlock_template != nullptr) padlock_template->GetEntity().SetActive(false);
    const size_t n = m_grid != nullptr ? m_grid->tiles().size() : 0;
    const auto copy = [this](eng::Image* original, std::vector<eng::Handle<eng::Image>>& copies) {
        if (original == nullptr) return;
        // Copies are made once and reused by later calls. A missing template leaves its list
        // empty, and the size checks below then skip it.
        while (copies.size() < HexGrid::numHexes) {
            eng::Entity& made = eng::Instantiate(original->GetEntity(), &GetTransform());
            made.name = original->GetEntity().name + " " + std::to_string(copies.size());
            copies.emplace_back(*made.Get<eng::Image>());
        }
    };
    copy(icon_template, m_icons);
    copy(padlock_template, m_padlocks);
    static constexpr std::string_view kPicture[] = { ".png" };
    for (size_t i = 0; i < HexGrid::numHexes; ++i) {
        // Image i belongs to tile i. Past the end of the tiles, or without a grid, tile is null
        // and the image is hidden.
        const HexTile* tile = i < n ? &m_grid->tiles()[i] : nullptr;
        const bool shown = tile != nullptr && tile->look != HexTile::Look::Empty && tile->look != HexTile::Look::Blank;
        if (i < m_icons.size())
            if (eng::Image* icon = m_icons[i].Get()) {
                // The "_off" variant where the data has one, else the icon itself dimmed.
                std::string name = shown ? tile->icon : std::string();
                if (shown && !name.empty() && !eng::Resources::FindFile(name, kPicture) && tile->tech != nullptr)
                    name = tile->tech->tech_icon;
                const bool found = !name.empty() && eng::Resources::FindFile(name, kPicture);
                // The sprite is cleared when no picture is found, so a reused image does not keep
                // that of an earlier grid.
                icon->sprite = found ? eng::Resources::LoadSprite(name) : nullptr;
                icon->GetEntity().SetActive(shown && found);
                if (shown && found) {
                    icon->color = Faded(iconColor, tile->look == HexTile::Look::Applied ? 1.0f : 0.8f * tile->alpha);
                    // The templates are anchored at the grid's centre, as the hexes' positions are.
                    if (eng::UiRect* place = icon->Rect()) {
                        place->SetAnchoredPosition(tile->position);
                        place->SetSizeDelta({ tile->iconSize.y * 0.6f, tile->iconSize.y * 0.6f });
                    }
                }
            }
        if (i < m_padlocks.size())
            if (eng::Image* padlock = m_padlocks[i].Get()) {
                padlock->GetEntity().SetActive(shown && tile->padlock);
                if (shown && tile->padlock)
                    if (eng::UiRect* place = padlock->Rect()) {
                        place->SetSizeDelta({ tile->padlockSide, tile->padlockSide });
                        // Towards the lower right: on a 100 by 80 tile the padlock sits 22 right
                        // of the centre and 17.6 below it.
                        place->SetAnchoredPosition(
                            { tile->position.x + tile->size.x * 0.22f, tile->position.y - tile->size.y * 0.22f });
                    }
            }
    }
}

void HexGridGraphic::BuildMesh(eng::Mesh& mesh)
{
    Triangles out;
    const eng::Color tint = VertexColor();
    if (m_grid != nullptr) {
        // Lines first, so the hexes cover their ends.
        for (const HexTile& tile : m_grid->tiles())
            for (size_t i = 0; i < HexTile::kSides; ++i)
                if (tile.edges[i] && tile.neighbours[i] != nullptr)
                    out.Segment(
                        LocalCentre(tile), LocalCentre(*tile.neighbours[i]), lineWidth / 2.0f, Tinted(lineColor, tint));
        for (const HexTile& tile : m_grid->tiles()) {
            const eng::Vector2 c = LocalCentre(tile);
            // A flat-topped hexagon is widest from corner to corner, so half of size.x is the
            // outer radius.
            const float radius = tile.size.x / 2.0f;
            eng::Color fill = slotColor;
            bool rim = false;
            switch (tile.look) {
            case HexTile::Look::Empty:
                break;
            case HexTile::Look::Blank:
                fill = blankColor;
                break;
            case HexTile::Look::Applied:
                fill = boughtColor;
                break;
            case HexTile::Look::Available:
                fill = availableColor;
                rim = true;
                break;
            case HexTile::Look::Padlocked:
                fill = padlockedColor;
                break;
            case HexTile::Look::Unavailable:
                fill = Faded(unavailableColor, tile.alpha);
                break;
            }
            out.Fan(c, Corners(c, radius), Tinted(fill, tint));
            // The rim lies inside the edge: radius 50 and rimWidth 4 give a band from 50 to 46.
            // The selection straddles the edge, from 56 to 48, and is added later so that it lies
            // over the rim.
            if (rim) out.Ring(Corners(c, radius), Corners(c, radius - rimWidth), Tinted(rimColor, tint));
            if (tile.selected)
                out.Ring(Corners(c, radius + rimWidth * 1.5f), Corners(c, radius - rimWidth * 0.5f),
                    Tinted(selectedColor, tint));
        }
    }
    // Sized before positions is moved from below, since there must be one coordinate per vertex.
    // Without a grid the lists are all empty, which clears the mesh.
    std::vector<eng::Vector2> uvs(out.positions.size(), eng::Vector2 {});
    mesh.SetVertices(std::move(out.positions));
    mesh.SetUVs(0, std::move(uvs));
    mesh.SetColors(std::move(out.colours));
    mesh.SetTriangles(std::move(out.indices));
}

void HexGridGraphic::Reflect(eng::Fields& f)
{
    // The grid pointer and the two lists of copies are left out, being set at run time.
    eng::Graphic::Reflect(f);
    f.Add("iconTemplate", iconTemplate);
    f.Add("padlockTemplate", padlockTemplate);
    f.Add("slotColor", slotColor);
    f.Add("blankColor", blankColor);
    f.Add("boughtColor", boughtColor);
    f.Add("availableColor", availableColor);
    f.Add("unavailableColor", unavailableColor);
    f.Add("padlockedColor", padlockedColor);
    f.Add("rimColor", rimColor);
    f.Add("selectedColor", selectedColor);
    f.Add("lineColor", lineColor);
    f.Add("iconColor", iconColor);
    f.Add("rimWidth", rimWidth);
    f.Add("lineWidth", lineWidth);
}

} // namespace korvun::ui
