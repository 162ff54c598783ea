/*
 * Gives the renderer base its draw source and the mesh of the entity's MeshFilter.
 */
#include "eng/render/MeshRenderer.h"

#include "eng/core/Entity.h"
#include "eng/render/DrawList.h"
#include "eng/render/MeshFilter.h"

namespace eng {

DrawSource MeshRenderer::Source() const
{
    return DrawSource::Mesh;
}

std::shared_ptr<const Mesh> MeshRenderer::DrawMesh() const
{
    MeshFilter* filter = GetEntity().Get<MeshFilter>();
    // Current makes a stale mesh first; without a filter there is no mesh.
    return filter ? filter->Current() : nullptr;
}

} // namespace eng
