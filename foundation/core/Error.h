#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace com::korvunworks::foundation {

namespace detail {

/// Each result built by a constructor is an object of its own; copies of it stand for the same object,
/// so "is this the shared success?" can be answered by identity as well as by HasError().
inline uint64_t NextResultIdentity()
{
    static std::atomic<uint64_t> s_next { 1 };
    return s_next.fetch_add(1, std::memory_order_relaxed);
}

/// The error text of a result, or none. Any text, the empty one included, is a failure. Results never
/// change after they are built.
class AbstractError {
public:
    AbstractError()
        : m_identity(NextResultIdentity())
    {
    }
    explicit AbstractError(const std::optional<std::string>& error)
        : m_identity(NextResultIdentity())
    {
        if (error) SetError(*error);
    }
    explicit AbstractError(std::string error)
        : m_error(std::move(error))
        , m_has_error(true)
        , m_identity(NextResultIdentity())
    {
    }
    explicit AbstractError(const char* error)
        : m_identity(NextResultIdentity())
    {
        if (error) SetError(error);
    }
    /// Copies another result's text into a new result.
    explicit AbstractError(const AbstractError& other, std::nullptr_t)
        : m_error(other.m_error)
        , m_has_error(other.m_has_error)
        , m_identity(NextResultIdentity())
    {
    }
    /// A caught failure: its message, or the empty text when it has none, so this is always a failure.
    explicit AbstractError(const std::exception& e)
        : m_error(e.what() ? e.what() : "")
        , m_has_error(true)
        , m_identity(NextResultIdentity())
    {
    }

    bool HasError() const { return m_has_error; }
    /// The error text, or none. A new optional each call: keep a copy, not a reference into it.
    std::optional<std::string> error() const
    {
        if (m_has_error) return m_error;
        return std::nullopt;
    }
    /// The text as built: producers localise before they build a result, so nothing is translated here.
    std::optional<std::string> GetLocalisedError() const { return error(); }
    /// The error text; empty when there is none (HasError tells the two empties apart).
    const std::string& ErrorText() const { return m_error; }

    /// True when both stand for the same result object (a copy of a result is that result).
    bool IsSameResult(const AbstractError& other) const { return m_identity == other.m_identity; }

protected:
    struct SharedIdentity {
        uint64_t value;
    };
    AbstractError(const std::optional<std::string>& error, SharedIdentity identity)
        : m_identity(identity.value)
    {
        if (error) SetError(*error);
    }

private:
    // A text and a flag rather than an optional text: g++ 12 under the sanitizers warns falsely about moving
    // empty optional texts, and the warnings are errors.
    void SetError(std::string text)
    {
        m_error = std::move(text);
        m_has_error = true;
    }

    std::string m_error;
    bool m_has_error = false;
    uint64_t m_identity;
};

} // namespace detail

using detail::AbstractError;

template <class T = void> class Error;

/// The result of an operation without a value (written `Error<>`). A success is the shared Error<>::none()
/// itself, never a freshly built error-free result, so `result.IsSameResult(Error<>::none())` and
/// `!result.HasError()` agree.
template <> class [[nodiscard]] Error<void> : public detail::AbstractError {
public:
    /// No error; a new result (operations return none() instead).
    Error() = default;
    explicit Error(std::string error)
        : AbstractError(std::move(error))
    {
    }
    explicit Error(const char* error)
        : AbstractError(error)
    {
    }
    explicit Error(const std::optional<std::string>& error)
        : AbstractError(error)
    {
    }
    /// A new result with a copy of another result's text.
    explicit Error(const AbstractError& other)
        : AbstractError(other, nullptr)
    {
    }
    explicit Error(const std::exception& e)
        : AbstractError(e)
    {
    }

    /// The one shared success.
    static const Error& none()
    {
        static const Error s_none { std::nullopt, SharedIdentity { detail::NextResultIdentity() } };
        return s_none;
    }

protected:
    Error(const std::optional<std::string>& error, SharedIdentity identity)
        : AbstractError(error, identity)
    {
    }
};

/// A failed server request with the HTTP status code of its reply (0 when there was no reply).
class [[nodiscard]] NetworkError : public Error<> {
public:
    NetworkError() = default;
    NetworkError(std::string error, int64_t http_code)
        : Error(std::move(error))
        , httpCode(http_code)
    {
    }

    /// The shared success of network operations; a different result from Error<>::none().
    static const NetworkError& none()
    {
        static const NetworkError s_none { SharedIdentity { detail::NextResultIdentity() } };
        return s_none;
    }

    int64_t httpCode = 0;

private:
    explicit NetworkError(SharedIdentity identity)
        : Error(std::nullopt, identity)
    {
    }
};

/// A value or an error text. Not an Error<>: hand a failure on with Demote(), and a value-less failure in
/// with Promote(), which keeps the shared-success rule.
template <class T> class [[nodiscard]] Error : public detail::AbstractError {
public:
    /// Success holding the value; a bare value converts, so producers may return it directly.
    Error(T value)
        : m_value(std::move(value))
    {
    }
    /// Failure with this text. Absent when T itself is made from text; use Failure() there.
    explicit Error(std::string error) requires(!std::is_constructible_v<T, std::string>)
        : AbstractError(std::move(error))
    {
    }
    explicit Error(const char* error) requires(!std::is_constructible_v<T, std::string>)
        : AbstractError(error)
    {
    }
    explicit Error(const std::exception& e)
        : AbstractError(e)
        , m_value()
    {
    }
    /// Copies the text of a value-less result without testing it: built from Error<>::none() this is a
    /// success with the default value. Use Promote() to hand on a failure.
    explicit Error(const Error<>& e)
        : AbstractError(e, nullptr)
        , m_value()
    {
    }

    static Error Failure(std::string error) { return Error(std::optional<std::string>(std::move(error)), 0); }

    /// A failure of this type: a new result with the text of a failed `error`; for an error-free one the
    /// shared failure "error promoting" of this T.
    static Error Promote(const Error<>& error)
    {
        if (error.HasError()) return Error(error.error(), 0);
        return promotionError();
    }

    /// The one shared "error promoting" failure of this T.
    static const Error& promotionError()
    {
        static const Error s_promotion_error { std::optional<std::string>("error promoting"),
            SharedIdentity { detail::NextResultIdentity() } };
        return s_promotion_error;
    }

    bool HasValue() const { return !HasError(); }
    /// The value, untested: a failure gives the default of T.
    const T& GetValue() const { return m_value; }
    bool TryGet(T& res) const
    {
        if (HasError()) {
            res = T();
            return false;
        }
        res = m_value;
        return true;
    }
    /// Success: the shared Error<>::none() itself; failure: a new Error<> with the same text.
    Error<> Demote() const
    {
        if (!HasError()) return Error<>::none();
        return Error<>(error());
    }

private:
    Error(const std::optional<std::string>& error, int)
        : AbstractError(error)
        , m_value()
    {
    }
    Error(const std::optional<std::string>& error, SharedIdentity identity)
        : AbstractError(error, identity)
        , m_value()
    {
    }

    T m_value {};
};

} // namespace com::korvunworks::foundation
