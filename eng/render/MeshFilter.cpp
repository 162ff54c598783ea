#include "eng/render/MeshFilter.h"

#include "eng/core/Fields.h"

#include "eng/render/Mesh.h"

#include <utility>

namespace eng {

Mesh& MeshFilter::GetOrCreateMesh()
{
    if (!mesh) mesh = std::make_shared<Mesh>();
    return *mesh;
}

const std::shared_ptr<Mesh>& MeshFilter::Current()
{
    // Taken out first, so a maker that marks the mesh stale again leaves it stale for the next read.
    if (MeshMaker make = std::exchange(m_make, nullptr)) make(mesh);
    return mesh;
}

void MeshFilter::Reflect(Fields& fields)
{
    fields.Add("mesh", mesh);
}

} // namespace eng
