#pragma once

#include "eng/core/Component.h"
#include "eng/core/ComponentType.h"

#include <functional>
#include <memory>

namespace eng {

class Mesh;

/// Holds the mesh a MeshRenderer on the same entity draws (and a MeshCollider may test against).
class MeshFilter final : public Component {
    ENG_COMPONENT(MeshFilter)

    /// Brings a stale mesh up to date (it may leave it as it is).
    using MeshMaker = std::function<void(std::shared_ptr<Mesh>& mesh)>;

    /// The mesh as last made; `Current` makes it first when it is stale.
    std::shared_ptr<Mesh> mesh;

    /// The mesh, made empty on first use when there is none.
    Mesh& GetOrCreateMesh();
    /// The owner's mesh changed but is made only when read: `make` runs at the next `Current` (drawing, a
    /// collider, a test), once however often the mesh went stale before, so changes between two drawings cost one
    /// making and a run that never draws makes none. A later mark replaces an earlier one's maker.
    void MarkStale(MeshMaker make) { m_make = std::move(make); }
    bool IsStale() const { return static_cast<bool>(m_make); }
    /// The mesh to draw, made first when it is stale.
    const std::shared_ptr<Mesh>& Current();

    void Reflect(Fields& fields) override;

private:
    MeshMaker m_make;
};

} // namespace eng
