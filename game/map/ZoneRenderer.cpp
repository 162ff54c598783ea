#include "game/map/ZoneRenderer.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/LineRenderer.h"

namespace korvun::game {

namespace {
// Slightly in front of the zone's ground, behind every token; the highlight in front of the border.
constexpr float kBorderDepth = -0.5f;
constexpr float kOutlineDepth = -0.6f;

eng::LineRenderer& MakeRibbon(
    eng::Entity& zone, const char* name, const std::vector<eng::Vector2>& points, float depth, float width)
{
    eng::Entity& holder = eng::CreateEntity(name, &zone.GetTransform());
    eng::LineRenderer& line = holder.Add<eng::LineRenderer>();
    line.useWorldSpace = true;
    line.loop = true;
    line.startWidth = width;
    line.endWidth = width;
    std::vector<eng::Vector3> positions;
    positions.reserve(points.size());
    for (eng::Vector2 p : points)
        positions.push_back({ p.x, p.y, depth });
    line.SetPositions(std::move(positions));
    return line;
}
} // namespace

void ZoneRenderer::SetOutline(const std::vector<eng::Vector2>& border, const std::vector<eng::Vector2>& highlight)
{
    if (m_border != nullptr || border.size() < 3) return;
    m_border = &MakeRibbon(GetEntity(), "Border", border, kBorderDepth, borderWidth);
    m_outline
        = &MakeRibbon(GetEntity(), "Outline", highlight.size() >= 3 ? highlight : border, kOutlineDepth, outlineWidth);
    Refresh();
}

void ZoneRenderer::ShowOutline(bool show)
{
    outlineShown = show;
    Refresh();
}

void ZoneRenderer::BeginHover()
{
    hovered = true;
    Refresh();
}

void ZoneRenderer::EndHover()
{
    hovered = false;
    Refresh();
}

void ZoneRenderer::OnSelect()
{
    selected = true;
    Refresh();
}

void ZoneRenderer::OnDeselect()
{
    selected = false;
    Refresh();
}

void ZoneRenderer::Refresh()
{
    if (m_border == nullptr) return;
    const eng::Color border = selected ? selectedColour : hovered ? hoverColour : borderColour;
    m_border->startColor = border;
    m_border->endColor = border;
    m_outline->startColor = outlineColour;
    m_outline->endColor = outlineColour;
    m_outline->GetEntity().SetActive(outlineShown);
}

} // namespace korvun::game
