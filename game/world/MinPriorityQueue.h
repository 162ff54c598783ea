#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace korvun::game {

/// A minimum priority queue with float priorities and a capacity fixed at creation. Equal priorities leave
/// in the order they entered, which is what makes route searches settle ties by the order nodes were offered.
template <typename T> class MinPriorityQueue {
public:
    explicit MinPriorityQueue(size_t capacity)
        : m_capacity(capacity)
    {
        m_heap.reserve(capacity);
    }

    size_t Count() const { return m_heap.size(); }
    size_t Capacity() const { return m_capacity; }
    bool Empty() const { return m_heap.empty(); }

    /// False, leaving the queue as it was, when the queue is full.
    bool Enqueue(T node, float priority)
    {
        if (m_heap.size() >= m_capacity) return false;
        m_heap.push_back({ priority, m_entered++, std::move(node) });
        SiftUp(m_heap.size() - 1);
        return true;
    }

    /// The lowest priority, first entered among equals. The queue must not be empty.
    T Dequeue()
    {
        T first = std::move(m_heap.front().node);
        Entry last = std::move(m_heap.back());
        m_heap.pop_back();
        if (!m_heap.empty()) SiftDown(std::move(last));
        return first;
    }

    const T& First() const { return m_heap.front().node; }
    float FirstPriority() const { return m_heap.front().priority; }

private:
    struct Entry {
        float priority;
        uint64_t entered;
        T node;
    };

    static bool Before(const Entry& a, const Entry& b)
    {
        if (a.priority != b.priority) return a.priority < b.priority;
        return a.entered < b.entered;
    }

    // Both sifts carry the moving entry in hand and shift the others into the hole it leaves, one move a level
    // where a swap takes three; the entries end where the swaps would have put them.
    void SiftUp(size_t i)
    {
        Entry moving = std::move(m_heap[i]);
        while (i > 0) {
            const size_t parent = (i - 1) / 2;
            if (!Before(moving, m_heap[parent])) break;
            m_heap[i] = std::move(m_heap[parent]);
            i = parent;
        }
        m_heap[i] = std::move(moving);
    }

    /// Puts `moving` at the root's place and sifts it down.
    void SiftDown(Entry moving)
    {
        const size_t count = m_heap.size();
        size_t i = 0;
        for (;;) {
            size_t child = 2 * i + 1;
            if (child >= count) break;
            if (child + 1 < count && Before(m_heap[child + 1], m_heap[child])) ++child;
            if (!Before(m_heap[child], moving)) break;
            m_heap[i] = std::move(m_heap[child]);
            i = child;
        }
        m_heap[i] = std::move(moving);
    }

    size_t m_capacity;
    uint64_t m_entered = 0;
    std::vector<Entry> m_heap;
};

} // namespace korvun::game
