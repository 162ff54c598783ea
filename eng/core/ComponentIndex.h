#pragma once

#include "eng/core/Component.h"
#include "eng/core/ComponentType.h"

#include <algorithm>
#include <cstdint>
#include <memory>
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
        std::vector<std::pair<uint64_t, Component*>> merged;
        for (const Bucket& bucket : m_buckets) {
            if (bucket.members.empty()) continue;
            // Members of a bucket share one type: one cast tells for all of them.
            if (!dynamic_cast<T*>(bucket.members.front().second)) continue;
            // Each bucket is in order already: merging the runs keeps the whole in joining order.
            auto middle = merged.insert(merged.end(), bucket.members.begin(), bucket.members.end());
            std::inplace_merge(
                merged.begin(), middle, merged.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        }
        std::vector<T*> found;
        found.reserve(merged.size());
        for (const auto& [sequence, component] : merged)
            found.push_back(static_cast<T*>(component));
        return found;
    }

    /// Grows whenever a component joins or leaves, a transform whose world place was read moves, or a
    /// component reports that what it covers changed: what is derived from the index holds while it stays.
    uint64_t Changes() const { return m_changes; }
    void NoteChange() { ++m_changes; }

    /// Data a layer above keeps beside the index (the physics bounds grid), made at the first call and freed
    /// with the index; it checks Changes() itself.
    template <class T> T& Derived() const
    {
        static const char tag = 0;
        for (const auto& [key, data] : m_derived)
            if (key == &tag) return static_cast<T&>(*data);
        auto made = std::make_unique<T>();
        T& kept = *made;
        m_derived.emplace_back(&tag, std::move(made));
        return kept;
    }

    /// The base of what Derived keeps.
    class DerivedData {
    public:
        virtual ~DerivedData() = default;
    };

    /// Components of exactly this type.
    std::size_t CountOf(const ComponentType& type) const;

private:
    struct Bucket {
        const ComponentType* type = nullptr;
        std::vector<std::pair<uint64_t, Component*>> members; ///< By sequence.
    };

    std::vector<Bucket> m_buckets;
    uint64_t m_next_sequence = 1;
    uint64_t m_changes = 0;
    mutable std::vector<std::pair<const char*, std::unique_ptr<DerivedData>>> m_derived;
};

} // namespace eng
