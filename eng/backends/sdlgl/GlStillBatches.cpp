/*
 * Merges the geometry of several draw items into one mesh and keeps it for as long as the items
 * stay the same. A call to Merged finds the run's slot, compares the remembered members with the
 * items passed in, and either returns the kept mesh or builds a new one. BeginFrame advances the
 * frame counter that Merged stamps on a slot, and now and then drops slots whose stamp has grown
 * old.
 */
#include "eng/backends/sdlgl/GlStillBatches.h"

#include "eng/backends/sdlgl/GlStillFrames.h"

#include "eng/render/DrawList.h"
#include "eng/render/Mesh.h"

#include <algorithm>

namespace eng {

namespace {

/// The items' geometry one after the other, with what the renderer draws from (positions, the first two UV sets,
/// colours) filled in as it reads a missing one: UVs as zero, colours as white.
std::shared_ptr<Mesh> MergeGeometry(std::span<const DrawItem> items)
{
    std::vector<Vector3> positions;
    std::vector<Vector2> uv0;
    std::vector<Vector2> uv1;
    std::vector<Color> colours;
    std::vector<int32_t> triangles;
    // A stream is made when at least one item has it; if none does, the merged mesh goes without
    // it and saves the memory.
    bool any_uv0 = false, any_uv1 = false, any_colours = false;
    for (const DrawItem& item : items) {
        any_uv0 = any_uv0 || !item.mesh->UVs(0).empty();
        any_uv1 = any_uv1 || !item.mesh->UVs(1).empty();
        any_colours = any_colours || !item.mesh->Colors().empty();
    }
    // Pads or cuts a stream to the mesh's vertex count, so that entry i of each stream still
    // belongs to position i after several meshes are joined.
    const auto append = [](auto& into, const auto& from, size_t count, auto missing) {
        for (size_t i = 0; i < count; ++i)
            into.push_back(i < from.size() ? from[i] : missing);
    };
    for (const DrawItem& item : items) {
        const Mesh& mesh = *item.mesh;
        // Taken before this mesh's positions go in: after a first mesh of 4 vertices, base is 4
        // and the second mesh's index 2 becomes 6.
        const auto base = static_cast<int32_t>(positions.size());
        const size_t count = mesh.Vertices().size();
        positions.insert(positions.end(), mesh.Vertices().begin(), mesh.Vertices().end());
        if (any_uv0) append(uv0, mesh.UVs(0), count, Vector2 {});
        if (any_uv1) append(uv1, mesh.UVs(1), count, Vector2 {});
        if (any_colours) append(colours, mesh.Colors(), count, Color::White());
        const int submesh = std::clamp(item.submesh, 0, std::max(mesh.SubMeshCount() - 1, 0));
        for (int32_t index : mesh.Triangles(submesh))
            triangles.push_back(base + index);
    }
    auto merged = std::make_shared<Mesh>();
    merged->name = "still batch";
    merged->SetVertices(std::move(positions));
    if (any_uv0) merged->SetUVs(0, std::move(uv0));
    if (any_uv1) merged->SetUVs(1, std::move(uv1));
    if (any_colours) merged->SetColors(std::move(colours));
    merged->SetTriangles(std::move(triangles));
    return merged;
}

} // namespace

// Members compare by identity, version, submesh and order. A destroyed mesh locks to null, so a
// new mesh at the same address does not pass for it; the null check keeps a missing mesh from
// matching such an expired one.
bool GlStillBatches::SameMembers(const Batch& batch, std::span<const DrawItem> items)
{
    if (!batch.merged || batch.members.size() != items.size()) return false;
    for (size_t i = 0; i < items.size(); ++i) {
        const Member& member = batch.members[i];
        const Mesh* mesh = items[i].mesh.get();
        if (mesh == nullptr || member.mesh.lock().get() != mesh || member.version != mesh->Version()
            || member.submesh != items[i].submesh)
            return false;
    }
    return true;
}

std::shared_ptr<const Mesh> GlStillBatches::Merged(ObjectId camera, std::span<const DrawItem> items)
{
    // The first item names the slot, so the run must not be empty.
    const DrawItem& first = items.front();
    Batch& batch = m_batches[{
        camera.index, camera.generation, first.renderer.index, first.renderer.generation, first.submesh }];
    // Stamped before the early return, so that a run reused unchanged also counts as seen.
    batch.frame = m_frame;
    if (SameMembers(batch, items)) return batch.merged;
    batch.members.clear();
    for (const DrawItem& item : items)
        batch.members.push_back({ item.mesh, item.mesh->Version(), item.submesh });
    // A fresh mesh replaces the old one instead of being edited, so a caller still holding the
    // earlier pointer keeps its geometry intact.
    batch.merged = MergeGeometry(items);
    return batch.merged;
}

void GlStillBatches::BeginFrame()
{
    ++m_frame;
    // The sweep runs on multiples of 120: at frame 240 a run last drawn at 119 goes (121 frames),
    // while one drawn at 120 stays until the next sweep.
    if (m_frame % kStillFramesKeptUnseen != 0) return;
    std::erase_if(m_batches, [&](const auto& entry) { return m_frame - entry.second.frame > kStillFramesKeptUnseen; });
}

} // namespace eng
