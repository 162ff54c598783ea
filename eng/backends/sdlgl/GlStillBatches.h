#pragma once

#include "eng/core/Object.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <tuple>
#include <vector>

namespace eng {

class Mesh;
struct DrawItem;

/// Runs of still items that one draw can stand for (the same program and values, the same placing) merged into
/// one mesh each, one per run of a camera's pass (named by its first item, so a run keeps its mesh while the view
/// leaves out runs before it): the software rasteriser's set-up costs the game's own thread
/// per draw call as much as per triangle. A run's mesh is rebuilt only when its members or their meshes'
/// versions change.
class GlStillBatches {
public:
    /// The mesh holding the items' geometry in their order, in their shared local space; rebuilt when they
    /// changed since the run was last drawn.
    std::shared_ptr<const Mesh> Merged(ObjectId camera, std::span<const DrawItem> items);
    /// Starts a frame: a run not drawn for a while is let go.
    void BeginFrame();

private:
    struct Member {
        std::weak_ptr<const Mesh> mesh;
        uint64_t version = 0;
        int submesh = 0;
    };
    struct Batch {
        std::vector<Member> members;
        std::shared_ptr<Mesh> merged;
        uint64_t frame = 0;
    };

    static bool SameMembers(const Batch& batch, std::span<const DrawItem> items);

    uint64_t m_frame = 0;
    std::map<std::tuple<uint32_t, uint32_t, uint32_t, uint32_t, int>, Batch> m_batches;
};

} // namespace eng
