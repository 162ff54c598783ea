#pragma once

#include <concepts>
#include <cstddef>
#include <iterator>
#include <utility>

namespace korvun::engine {

/// Range-for over an enumerator with MoveNext and Current, so that a container walked by its enumerator and one
/// walked by range-for visit the same values in the same order. Two iterators compare equal when both are at
/// the end or both are not, which is all range-for asks.
template <typename Enumerator> class EnumeratorIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = decltype(std::declval<const Enumerator&>().Current());
    using difference_type = std::ptrdiff_t;

    EnumeratorIterator() = default;
    /// Starts an enumerator over the walked container and takes its first step.
    template <typename Walked>
    requires std::constructible_from<Enumerator, const Walked&>
    explicit EnumeratorIterator(const Walked& walked)
        : m_enumerator(walked)
    {
        m_at_end = !m_enumerator.MoveNext();
    }
    value_type operator*() const { return m_enumerator.Current(); }
    EnumeratorIterator& operator++()
    {
        m_at_end = !m_enumerator.MoveNext();
        return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(const EnumeratorIterator& other) const { return m_at_end == other.m_at_end; }

private:
    Enumerator m_enumerator;
    bool m_at_end = true;
};

} // namespace korvun::engine
