#pragma once

#include "eng/core/Component.h"
#include "eng/core/ComponentType.h"

#include <memory>

namespace eng {

class Mesh;

/// Holds the mesh a MeshRenderer on the same entity draws (and a MeshCollider may test against).
class MeshFilter final : public Component {
    ENG_COMPONENT(MeshFilter)

    std::shared_ptr<Mesh> mesh;

    /// The mesh, made empty on first use when there is none.
    Mesh& GetOrCreateMesh();

    void Reflect(Fields& fields) override;
};

} // namespace eng
