/*
 * Records the outline and selection state behind a zone's drawing; ZoneRenderer2d passes its own
 * calls on to these, so the flags follow what it shows.
 */
#include "game/map/ZoneRenderer.h"

#include "eng/render/Material.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/Shader.h"

namespace korvun::game {

ZoneRenderer::ZoneRenderer()
    : selectionPulse(0.0f, 0.35f, 2.0f, korvun::engine::EasingMode::Wave, true, 0.0f)
    , attribColor(eng::Shader::PropertyToID("_Color"))
{
    // Held still from the start, so nothing pulses before a selection.
    selectionPulse.Stop(-1);
}

ZoneRenderer::~ZoneRenderer() = default;

void ZoneRenderer::ShowOutline(bool doShow)
{
    outlineShown = doShow;
}

void ZoneRenderer::OnDeselect(ZoneController*)
{
    isSelected = false;
}

void ZoneRenderer::OnSelect(ZoneController*, FailReason)
{
    isSelected = true;
}

} // namespace korvun::game
