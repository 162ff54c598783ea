/*
 * Keeps one bucket per exact component type, sorted by the sequence number Add hands out, so that
 * Remove can search it by halves. Add writes the index pointer and that number into the component,
 * and Remove relies on both still being there. Either call raises the change count.
 */
#include "eng/core/ComponentIndex.h"

namespace eng {

ComponentIndex::~ComponentIndex()
{
    // Components that outlive the index (none should) must not reach back into it.
    for (Bucket& bucket : m_buckets)
        for (auto& [sequence, component] : bucket.members)
            component->m_index = nullptr;
}

void ComponentIndex::Add(Component& component)
{
    const ComponentType* type = &component.Type();
    auto bucket = std::find_if(m_buckets.begin(), m_buckets.end(), [&](const Bucket& b) { return b.type == type; });
    if (bucket == m_buckets.end()) bucket = m_buckets.insert(m_buckets.end(), Bucket { type, {} });
    component.m_index = this;
    // Numbers only grow, so appending keeps the bucket sorted.
    component.m_index_sequence = m_next_sequence++;
    bucket->members.emplace_back(component.m_index_sequence, &component);
    ++m_changes;
}

void ComponentIndex::Remove(Component& component)
{
    const ComponentType* type = &component.Type();
    for (Bucket& bucket : m_buckets) {
        if (bucket.type != type) continue;
        auto at = std::lower_bound(bucket.members.begin(), bucket.members.end(),
            std::pair<uint64_t, Component*> { component.m_index_sequence, nullptr },
            [](const auto& a, const auto& b) { return a.first < b.first; });
        // Among members 3, 7 and 9, number 7 stops at the second; the pointer check keeps a
        // different component from being erased.
        if (at != bucket.members.end() && at->second == &component) bucket.members.erase(at);
        break;
    }
    component.m_index = nullptr;
    ++m_changes;
}

std::size_t ComponentIndex::CountOf(const ComponentType& type) const
{
    for (const Bucket& bucket : m_buckets)
        if (bucket.type == &type) return bucket.members.size();
    return 0;
}

} // namespace eng
