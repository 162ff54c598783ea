#pragma once

#include "foundation/geometry/MutableMesh.h"

#include "eng/core/ComponentType.h"
#include "eng/ui/Graphic.h"

#include <memory>

namespace korvun::engine {

/// An interface graphic that draws a mesh made elsewhere (zone fills and outlines of the minimaps) inside a
/// canvas. Its owner keeps editing the mesh; the renderer only copies it into interface vertices whenever the
/// graphic rebuilds, so a change shows once the mesh is set again or the graphic is otherwise redrawn.
class UiMeshRenderer : public eng::Graphic {
    ENG_SCRIPT(UiMeshRenderer, 0)

public:
    const std::shared_ptr<MutableMesh>& sharedMesh() const { return _mesh; }
    /// Keeps the mesh itself (not a copy) and asks for a rebuild before the next draw.
    void SetSharedMesh(std::shared_ptr<MutableMesh> mesh);

protected:
    /// No texture: the graphic draws with its material alone.
    std::shared_ptr<eng::Texture> MainTexture() const override { return nullptr; }
    void BuildMesh(eng::Mesh& vh) override;

private:
    std::shared_ptr<MutableMesh> _mesh;
};

} // namespace korvun::engine
