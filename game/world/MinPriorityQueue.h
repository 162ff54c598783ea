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
        m_heap.front() = std::move(m_heap.back());
        m_heap.pop_back();
        if (!m_heap.empty()) SiftDown(0);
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

    void SiftUp(size_t i)
    {
        while (i > 0) {
            const size_t parent = (i - 1) / 2;
            if (!Before(m_heap[i], m_heap[parent])) return;
            std::swap(m_heap[i], m_heap[parent]);
            i = parent;
        }
    }

    void SiftDown(size_t i)
    {
        for (;;) {
            const size_t left = 2 * i + 1;
            const size_t right = left + 1;
            size_t best = i;
            if (left < m_heap.size() && Before(m_heap[left], m_heap[best])) best = left;
            if (right < m_heap.size() && Before(m_heap[right], m_heap[best])) best = right;
            if (best == i) return;
            std::swap(m_heap[i], m_heap[best]);
            i = best;
        }
    }

    size_t m_capacity;
    uint64_t m_entered = 0;
    std::vector<Entry> m_heap;
};

} // namespace korvun::game
