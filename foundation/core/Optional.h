#pragma once

#include <optional>
#include <type_traits>
#include <utility>

namespace com::korvunworks::foundation {

/// A result that may be absent, held by value. Over pointer types (objects shared elsewhere, such as the
/// languages) a null pointer is the empty optional; over texts and other values an empty optional is one that
/// was never given a value.
template <class T> class Optional {
public:
    Optional() = default;
    Optional(T value)
    {
        if constexpr (std::is_pointer_v<T>) {
            if (value == nullptr) return;
        }
        m_value = std::move(value);
    }

    bool HasValue() const { return m_value.has_value(); }

    /// The held value into res and true; otherwise the default of T (null) into res and false.
    bool TryGet(T& res) const
    {
        if (m_value) {
            res = *m_value;
            return true;
        }
        res = T {};
        return false;
    }

    T GetValueOrDefault(T defaultValue) const { return m_value ? *m_value : std::move(defaultValue); }

private:
    std::optional<T> m_value;
};

} // namespace com::korvunworks::foundation
