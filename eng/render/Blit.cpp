/*
 * Draws one texture over a whole render texture by building a draw list with a single camera pass
 * and a single quad, and handing it to the render state at once. No camera or entity is involved;
 * the pass is filled in by hand.
 */
#include "eng/render/Blit.h"

#include "eng/core/Console.h"
#include "eng/render/Camera.h"
#include "eng/render/DrawList.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/RenderState.h"
#include "eng/render/RenderTexture.h"

namespace eng {

namespace {

/// The unit square with its own texture coordinates: what a pass between textures draws.
std::shared_ptr<const Mesh> UnitQuad()
{
    // Built on the first call and shared by later ones, so it must stay unchanged; the pointer to
    // const guards that.
    static const std::shared_ptr<const Mesh> quad = [] {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = "Blit quad";
        mesh->SetVertices({ { 0, 0, 0 }, { 0, 1, 0 }, { 1, 1, 0 }, { 1, 0, 0 } });
        mesh->SetUVs(0, { { 0, 0 }, { 0, 1 }, { 1, 1 }, { 1, 0 } });
        mesh->SetTriangles({ 0, 1, 2, 0, 2, 3 });
        return mesh;
    }();
    return quad;
}

} // namespace

bool Blit(
    std::shared_ptr<Texture> source, std::shared_ptr<RenderTexture> target, std::shared_ptr<const Material> material)
{
    RenderState* state = RenderState::TryCurrent();
    if (!state || !source || !target) {
        // Only the first failing condition is named, in the order engine, source, target.
        Console::PrintError(std::string("Blit is not drawn: ")
            + (!state         ? "no engine is running"
                    : !source ? "it has no source texture"
                              : "it has no target texture"));
        return false;
    }
    CameraPass pass;
    // With the offset of -1 set below, x = 0 goes to 2 * 0 - 1 = -1 and x = 1 goes to 1, the two
    // edges of clip space.
    pass.projection.Set(0, 0, 2.0f); // the unit square onto the whole target
    pass.projection.Set(1, 1, 2.0f);
    pass.projection.Set(2, 2, 0.0f);
    pass.projection.Set(0, 3, -1.0f);
    pass.projection.Set(1, 3, -1.0f);
    pass.pixel_rect = { 0.0f, 0.0f, static_cast<float>(target->Width()), static_cast<float>(target->Height()) };
    pass.target_width = target->Width();
    pass.target_height = target->Height();
    pass.target = target;
    pass.clear_flags = CameraClearFlags::SolidColor;
    // Cleared to transparent black, so a material that blends does not mix with the target's
    // earlier content.
    pass.background = { 0, 0, 0, 0 };
    pass.sort_mode = CameraSortMode::SortedByDepth;
    DrawItem item;
    item.source = DrawSource::Mesh;
    item.mesh = UnitQuad();
    item.material = std::move(material);
    item.main_texture = std::move(source);
    pass.items.push_back(std::move(item));
    DrawList list;
    list.passes.push_back(std::move(pass));
    state->DrawNow(std::move(list));
    return true;
}

} // namespace eng
