#pragma once

#include <cstdint>

namespace korvun::game {

/// A node's record in a route search (the node is a hex or a zone). Every node owns one, so a search
/// creates and clears no per-node state: a record belongs to the running search only when its generation
/// is the search's.
template <typename T> struct PathAttributes {
    bool inOpen = false;
    float w = -1.0f; ///< Priority: the cost so far plus the heuristic.
    float c = -1.0f; ///< Cost so far.
    int32_t generation = -1;
    T* parent = nullptr;
    T* hex = nullptr; ///< The node itself, in route copies.

    T* zone() const { return hex; }
};

} // namespace korvun::game
