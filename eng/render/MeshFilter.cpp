#include "eng/render/MeshFilter.h"

#include "eng/render/Mesh.h"

namespace eng {

Mesh& MeshFilter::GetOrCreateMesh()
{
    if (!mesh) mesh = std::make_shared<Mesh>();
    return *mesh;
}

} // namespace eng
