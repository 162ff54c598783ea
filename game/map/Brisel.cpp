/*
 * Cuts a unit square out of a source mesh and hands the result to an output mesh filter.
 * `ExtractMesh` must succeed once before `ComputeOutline`, which works on the `mt` it leaves
 * behind. Both store their result in `sub`, so it holds whichever ran last.
 */
#include "game/map/Brisel.h"

#include "foundation/core/Colors.h"
#include "foundation/core/DebugGizmos.h"
#include "foundation/core/Log.h"
#include "foundation/geometry/MeshBuilder.h"
#include "foundation/geometry/MutableMesh.h"
#include "foundation/geometry/SvgPolygon.h"

#include "eng/core/Entity.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"

namespace korvun::brisel {

using korvun::engine::Log;

korvun::engine::SvgPolygon Brisel::GetPolygon()
{
    return korvun::engine::SvgPolygon({ 0, 0 }, { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } });
}

void Brisel::OnEnabled()
{
    ExtractMesh();
}

void Brisel::ExtractMesh()
{
    // Old gizmos are cleared before the source is checked, so they go even when there is nothing
    // to cut.
    korvun::engine::DebugGizmos::Clear();
    if (korvun::engine::DebugGizmos* gizmos = korvun::engine::DebugGizmos::sharedInstance();
        gizmos != nullptr && gizmos->painter != nullptr)
        gizmos->painter->SetDrawingColor(korvun::engine::Colors::Green);
    eng::MeshFilter* source = meshFilter.Get();
    // Returning here leaves `mt` and `sub` from an earlier cut in place, and the output keeps its
    // mesh.
    if (source == nullptr || !source->mesh) {
        Log::Warning("Brisel on '{0}' has no source mesh to cut", GetEntity().name);
        return;
    }
    mt.emplace(korvun::engine::MutableMesh(*source->mesh));
    sub.emplace(mt->Cutout(GetPolygon(), 1));
    std::shared_ptr<eng::Mesh> cut = sub->GenerateMesh().ToMesh(false, false, false);
    // The output is optional: without one the cut is still made, kept in `sub` and its vertex
    // count logged.
    if (eng::MeshFilter* target = output.Get()) target->mesh = cut;
    Log::Debug("made on-off mesh with {0} vertices", cut ? cut->VertexCount() : 0);
}

void Brisel::ComputeOutline()
{
    if (!mt) {
        Log::Warning("Brisel on '{0}' has cut nothing yet: extract the mesh first", GetEntity().name);
        return;
    }
    // Replaces the cut mesh tool in `sub`; the output filter is not touched.
    sub.emplace(mt->Extract(GetPolygon(), 1));
    const eng::MeshFilter* view = line.Get();
    Log::Debug(
        "made on-off outline mesh with {0} vertices", view != nullptr && view->mesh ? view->mesh->VertexCount() : 0);
}

} // namespace korvun::brisel
