/*
 * Adds screen effects to the draw list when the render state asks for overlays. An enabled volume
 * is connected to that event; on each request it goes through the camera passes, picks the ones it
 * applies to and lets each drawn effect of its profile append to them. Ambient occlusion appends
 * one mesh, a frame around the view that fades inwards, built anew each time with a material the
 * effect keeps.
 */
#include "eng/render/PostProcessing.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Object.h"
#include "eng/render/Camera.h"
#include "eng/render/DrawList.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/RenderState.h"
#include "eng/render/Shader.h"

#include <algorithm>

namespace eng {

// ---- AmbientOcclusion ----

AmbientOcclusion::AmbientOcclusion()
    : m_material(std::make_shared<Material>(Shader::Find("Unlit/VertexColor"), "Ambient Occlusion"))
{
}

void AmbientOcclusion::AppendTo(const Camera& camera, DrawList& list, size_t pass) const
{
    if (pass >= list.passes.size() || intensity <= 0.0f || radius <= 0.0f) return;
    Rect pixels = camera.PixelRect();
    if (pixels.width <= 0.0f || pixels.height <= 0.0f) return;
    // The darkened rim in viewport units: the same width in pixels on every side.
    float rim = radius * std::min(pixels.width, pixels.height);
    // At 1600 by 900 with radius 0.22 the rim is 198 pixels, so the insets are about 0.124 and
    // 0.22. The cap of 0.5 lets opposite inner edges meet in the middle but never cross.
    float inset_x = std::min(rim / pixels.width, 0.5f);
    float inset_y = std::min(rim / pixels.height, 0.5f);
    // Just beyond the near plane, so nothing the camera draws lies in front of it.
    float distance = camera.nearClipPlane + (camera.farClipPlane - camera.nearClipPlane) * 0.001f;
    auto at = [&](float x, float y) { return camera.ViewportToWorldPoint({ x, y, distance }); };
    Color rim_colour { 0.0f, 0.0f, 0.0f, std::clamp(intensity, 0.0f, 1.0f) };
    Color clear { 0.0f, 0.0f, 0.0f, 0.0f };
    auto mesh = std::make_shared<Mesh>();
    // Vertices 0 to 3 are the view's corners and 4 to 7 the inner corners in the same order, so 4
    // + i lies inwards of i.
    mesh->SetVertices({ at(0, 0), at(1, 0), at(1, 1), at(0, 1), at(inset_x, inset_y), at(1 - inset_x, inset_y),
        at(1 - inset_x, 1 - inset_y), at(inset_x, 1 - inset_y) });
    // Interpolating alpha between the outer and inner corners makes the fade.
    mesh->SetColors({ rim_colour, rim_colour, rim_colour, rim_colour, clear, clear, clear, clear });
    std::vector<int32_t> triangles;
    for (int32_t side = 0; side < 4; ++side) {
        int32_t next = (side + 1) % 4;
        // Two triangles per side; side 3 wraps round to corner 0 and gives 3, 0, 4 and 3, 4, 7.
        for (int32_t corner : { side, next, 4 + next, side, 4 + next, 4 + side })
            triangles.push_back(corner);
    }
    mesh->SetTriangles(std::move(triangles));
    CameraPass& drawn = list.passes[pass];
    DrawItem item;
    item.source = DrawSource::Mesh;
    item.mesh = std::move(mesh);
    item.material = m_material;
    item.depth = distance;
    // One past the last item's sequence, so effects appended in turn get rising numbers.
    item.sequence = drawn.items.empty() ? 0 : drawn.items.back().sequence + 1;
    drawn.items.push_back(std::move(item));
}

// ---- PostProcessVolume ----

void PostProcessVolume::OnEnabled()
{
    // With no render state the volume stays unconnected and draws nothing.
    if (RenderState* render = RenderState::TryCurrent())
        m_drawing = render->OverlayRequested().Connect([this](DrawList& list) { Append(list); });
}

void PostProcessVolume::OnDisabled()
{
    // The connected lambda holds this volume's pointer, so it must not stay connected once the
    // volume is disabled.
    m_drawing.Disconnect();
}

void PostProcessVolume::Append(DrawList& list) const
{
    if (!profile) return;
    for (size_t pass = 0; pass < list.passes.size(); ++pass) {
        const auto* camera = dynamic_cast<const Camera*>(FindObject(list.passes[pass].camera));
        // Skips passes whose camera is not found, that draw into a target instead of the screen,
        // or whose camera does not see this layer.
        if (!camera || list.passes[pass].target || !camera->SeesLayer(GetEntity().layer)) continue;
        // Effects append in the order of the settings; null entries are allowed and skipped.
        for (const std::shared_ptr<PostProcessEffect>& effect : profile->settings)
            if (effect && effect->IsDrawn()) effect->AppendTo(*camera, list, pass);
    }
}

void PostProcessVolume::Reflect(Fields& fields)
{
    fields.Add("profile", profile);
}

} // namespace eng
