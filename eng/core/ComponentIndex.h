#pragma once

#include "eng/core/Component.h"
#include "eng/core/ComponentType.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

/// The live components of one engine by type, in the order they were added, so that the draw list, physics
/// queries and Scenes::FindAllOfType visit the components of a type without walking every entity. Every
/// component but the Transforms joins when attached and leaves when freed.
class ComponentIndex {
public:
    ComponentIndex() = default;
    ComponentIndex(const ComponentIndex&) = delete;
    ComponentIndex& operator=(const ComponentIndex&) = delete;
    ~ComponentIndex();

    void Add(Component& component);
    void Remove(Component& component);

    /// Every indexed component of type T or derived from it, in the order they were added (pending
    /// destruction or inactive ones included: callers filter).
    template <class T> std::vector<T*> All() const
    {
        static_assert(std::is_base_of_v<Component, T>, "components derive from eng::Component");
        std::vector<T*> found;
        int buckets = 0;
        for (const Bucket& bucket : m_buckets) {
            if (bucket.members.empty()) continue;
            // Members of a bucket share one type: one cast tells for all of them.
            if (!dynamic_cast<T*>(bucket.members.front().second)) continue;
            ++buckets;
            for (const auto& [sequence, component] : bucket.members)
                found.push_back(static_cast<T*>(component));
        }
        if (buckets > 1)
            std::sort(found.begin(), found.end(),
                [](const T* a, const T* b) { return a->m_index_sequence < b->m_index_sequence; });
        return found;
    }

    /// Components of exactly this type.
    std::size_t CountOf(const ComponentType& type) const;

private:
    struct Bucket {
        const ComponentType* type = nullptr;
        std::vector<std::pair<uint64_t, Component*>> members; ///< By sequence.
    };

    std::vector<Bucket> m_buckets;
    uint64_t m_next_sequence = 1;
};

} // namespace eng
