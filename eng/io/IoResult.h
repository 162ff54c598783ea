#pragma once

#include <string>
#include <utility>

namespace eng {

/// Outcome of a file or parse operation: success, or an error text for the log or the player. Test it with
/// HasError(); the text is for people, never for comparisons.
class [[nodiscard]] IoResult {
public:
    static IoResult Success() { return IoResult {}; }
    static IoResult Failure(std::string message) { return IoResult { std::move(message) }; }

    bool HasError() const { return m_has_error; }
    const std::string& ErrorText() const { return m_error; }

private:
    IoResult() = default;
    explicit IoResult(std::string message)
        : m_error(std::move(message))
        , m_has_error(true)
    {
    }

    std::string m_error;
    bool m_has_error = false;
};

/// A value, or the error that prevented reading it.
template <class T> class [[nodiscard]] IoValue {
public:
    IoValue(T value)
        : m_value(std::move(value))
    {
    }
    IoValue(IoResult failure)
        : m_error(failure.ErrorText())
        , m_has_error(failure.HasError())
    {
    }
    static IoValue Failure(std::string message) { return IoValue(IoResult::Failure(std::move(message))); }

    bool HasError() const { return m_has_error; }
    const std::string& ErrorText() const { return m_error; }
    /// The value; default-constructed when there was an error.
    T& Value() { return m_value; }
    const T& Value() const { return m_value; }
    /// The error alone, to pass on.
    IoResult Result() const { return m_has_error ? IoResult::Failure(m_error) : IoResult::Success(); }

private:
    T m_value {};
    std::string m_error;
    bool m_has_error = false;
};

} // namespace eng
