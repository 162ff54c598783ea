#include "eng/render/MeshFilter.h"

#include "eng/core/Fields.h"

#include "eng/render/Mesh.h"

namespace eng {

Mesh& MeshFilter::GetOrCreateMesh()
{
    if (!mesh) mesh = std::make_shared<Mesh>();
    return *mesh;
}

void MeshFilter::Reflect(Fields& fields)
{
    fields.Add("mesh", mesh);
}

} // namespace eng
