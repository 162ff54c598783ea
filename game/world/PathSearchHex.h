#pragma once

#include "game/world/Hex.h"
#include "game/world/Lattice.h"
#include "game/world/MinPriorityQueue.h"
#include "game/world/PathSearch.h"

#include "foundation/core/Log.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <limits>
#include <span>
#include <string>

namespace korvun::game {

namespace path_search {

inline constexpr float kClosedStep = std::numeric_limits<float>::infinity();
inline constexpr size_t kHexQueueCapacity = 4000;
inline constexpr int32_t kExpansionBudget = 10000;
/// A hex has six sides.
inline constexpr size_t kMostAdjacent = 6;

/// The next search of that node type: a node's record of another generation is stale.
int32_t NextGeneration(const Hex*);
int32_t NextGeneration(const ZoneController*);
/// How the warning of a full queue names the node left out.
std::string NodeText(const Hex& hex);
std::string NodeText(const ZoneController& zone);

template <typename T> PathRoute<T> RouteTo(T& goal, int32_t generation)
{
    std::deque<PathAttributes<T>> waypoints;
    for (T* node = &goal; node != nullptr && node->pathattributes[0].generation == generation;) {
        PathAttributes<T> copy = node->pathattributes[0];
        copy.hex = node;
        waypoints.push_front(copy);
        T* parent = copy.parent;
        if (parent == node) break;
        node = parent;
    }
    return PathRoute<T>(std::move(waypoints));
}

/// The shared best-first loop: `expand(cur, offer)` offers each successor with its cost so far and priority.
template <typename T, typename Expand>
PathRoute<T> BestFirst(T& from, T& to, size_t capacity, const char* timeout_text, const Expand& expand)
{
    const int32_t g = NextGeneration(&from);
    MinPriorityQueue<T*> open(capacity);
    PathAttributes<T>& start = from.pathattributes[0];
    start = PathAttributes<T> { true, 0.0f, 0.0f, g, nullptr, nullptr };
    open.Enqueue(&from, 0.0f);
    bool warned_full = false;
    int32_t budget = kExpansionBudget;
    while (!open.Empty()) {
        T* cur = open.Dequeue();
        cur->pathattributes[0].inOpen = false;
        if (cur == &to) return RouteTo(to, g);
        if (budget < 0) {
            korvun::engine::Log::Error(timeout_text);
            break;
        }
        expand(*cur, [&](T& next, float cost_so_far, float priority) {
            PathAttributes<T>& record = next.pathattributes[0];
            if (record.generation == g) {
                if (priority >= record.w) return;
            } else if (!open.Enqueue(&next, priority)) {
                if (!warned_full)
                    korvun::engine::Log::Warning("Route search queue is full; {0} is left out.", NodeText(next));
                warned_full = true;
                return;
            }
            record.parent = cur;
            record.generation = g;
            record.w = priority;
            record.c = cost_so_far;
            record.inOpen = true;
        });
        --budget;
    }
    return {};
}

} // namespace path_search

/// `FindHexPath` with a step cost it calls directly, `cost(origin, goal, current, next)`, so a caller whose cost is
/// known where it searches has it inlined into the search's loop; +infinity forbids the step.
template <typename Cost> PathRoute<Hex> FindHexPathWith(Hex& from, Hex& to, const Cost& cost)
{
    return path_search::BestFirst<Hex>(from, to, path_search::kHexQueueCapacity,
        "A* timeout reached from hexes. Could not find a path. This error requires fixing!",
        [&](Hex& cur, const auto& offer) {
            const float cur_c = cur.pathattributes[0].c;
            // The lattice's kept neighbours, in the order the search has always met them; copied, since a hex
            // outside the grid has its neighbours made in a buffer the step costs may use again.
            std::array<Hex*, path_search::kMostAdjacent> around {};
            const std::span<Hex* const> kept = cur.lattice->Adjacent(cur);
            const size_t count = std::min(kept.size(), around.size());
            std::copy_n(kept.begin(), count, around.begin());
            for (Hex* nb : std::span<Hex* const>(around.data(), count)) {
                const float c = cur_c + cost(&from, &to, &cur, nb);
                if (c == path_search::kClosedStep) continue;
                // The hex steps to the goal, for an open step only.
                const int32_t h = std::max({ std::abs(to.hexCubeCoordinateX - nb->hexCubeCoordinateX),
                    std::abs(to.hexCubeCoordinateY - nb->hexCubeCoordinateY),
                    std::abs(to.hexCubeCoordinateZ - nb->hexCubeCoordinateZ) });
                offer(*nb, c, c + 1.1f * static_cast<float>(h) * (c + 1.0f));
            }
        });
}

} // namespace korvun::game
