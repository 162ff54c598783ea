#pragma once

#include "eng/core/ComponentType.h"
#include "eng/render/Renderer.h"

namespace eng {

/// Draws the mesh of the MeshFilter on its entity, submesh i with material i.
class MeshRenderer final : public Renderer {
    ENG_COMPONENT(MeshRenderer)

protected:
    DrawSource Source() const override;
    std::shared_ptr<const Mesh> DrawMesh() const override;
};

} // namespace eng
