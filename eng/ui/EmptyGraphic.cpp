/*
 * Answers every hit test with true, yet adds no draw items and leaves its mesh empty.
 */
#include "eng/ui/EmptyGraphic.h"

#include "eng/render/Mesh.h"

namespace eng {

bool EmptyGraphic::HitTest(Vector2) const
{
    return true;
}

void EmptyGraphic::AddDrawItems(std::vector<DrawItem>&, const GraphicDrawState&) { }

void EmptyGraphic::BuildMesh(Mesh& mesh)
{
    mesh.Clear();
}

} // namespace eng
