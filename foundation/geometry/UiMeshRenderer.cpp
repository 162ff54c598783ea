/*
 * Clears the target mesh before each fill, so a renderer whose shared mesh is null draws nothing.
 */
#include "foundation/geometry/UiMeshRenderer.h"

#include "eng/render/Mesh.h"

namespace korvun::engine {

void UiMeshRenderer::SetSharedMesh(std::shared_ptr<MutableMesh> mesh)
{
    _mesh = std::move(mesh);
    SetVerticesDirty();
}

void UiMeshRenderer::BuildMesh(eng::Mesh& vh)
{
    vh.Clear();
    if (_mesh) _mesh->PopulateVertexHelper(vh, Rect(), VertexColor());
}

} // namespace korvun::engine
