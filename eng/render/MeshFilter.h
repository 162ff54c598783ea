#pragma once

#include "eng/core/Component.h"

#include <memory>

namespace eng {

class Mesh;

/// Holds the mesh a MeshRenderer on the same entity draws (and a MeshCollider may test against).
class MeshFilter final : public Component {
public:
    std::shared_ptr<Mesh> mesh;

    /// The mesh, made empty on first use when there is none.
    Mesh& GetOrCreateMesh();
};

} // namespace eng
