#pragma once

#include "foundation/core/Format.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace korvun::engine {

class ILog;

template <class T>
concept LogMessageText = std::is_convertible_v<const T&, std::string_view>;

/// The one front for diagnostic output. Each level hands the message and its arguments, unformatted, to every
/// logger of the list the foundation services give on the first message; each logger formats for itself,
/// prefixes the game turn and writes the line. A message logged without arguments is never formatted, so its
/// braces print as written. A message of a level no logger takes costs a check: its arguments are neither
/// formatted nor copied. No call throws. Safe to call from any thread.
class Log {
public:
    enum class Level { Once, Brisel, Verbose, Info, Warning, Editor, Error, Debug };

    /// Whether a logger of the list takes messages of the level (the list is fixed first if need be).
    static bool IsLogged(Level level)
    {
        uint32_t levels = s_levels.load(std::memory_order_acquire);
        if (levels == kLevelsUnknown) levels = TakenLevels();
        return ((levels >> static_cast<uint32_t>(level)) & 1u) != 0;
    }

    /// The current game turn, shown in every line; the turn clock keeps it up to date.
    static inline std::atomic<int32_t> tick { 0 };

    template <class... A> static void Verbose(std::string_view message, const A&... args)
    {
        Send(Level::Verbose, message, args...);
    }
    template <class... A> static void Info(std::string_view message, const A&... args)
    {
        Send(Level::Info, message, args...);
    }
    template <class... A> static void Warning(std::string_view message, const A&... args)
    {
        Send(Level::Warning, message, args...);
    }
    template <class... A> static void Editor(std::string_view message, const A&... args)
    {
        Send(Level::Editor, message, args...);
    }
    template <class... A> static void Error(std::string_view message, const A&... args)
    {
        Send(Level::Error, message, args...);
    }
    template <class... A> static void Debug(std::string_view message, const A&... args)
    {
        Send(Level::Debug, message, args...);
    }
    /// A personal debug channel.
    template <class... A> static void Brisel(std::string_view message, const A&... args)
    {
        Send(Level::Brisel, message, args...);
    }
    /// Each logger prints a given message text only the first time it sees it, whatever the arguments.
    template <class... A> static void Once(std::string_view message, const A&... args)
    {
        Send(Level::Once, message, args...);
    }

    /// One-object forms: the object is logged as "{0}" with itself as the argument. Brisel's goes to Warning.
    template <class T>
    requires(!LogMessageText<T>) static void Verbose(const T& object) { Send(Level::Verbose, "{0}", object); }
    template <class T>
    requires(!LogMessageText<T>) static void Info(const T& object) { Send(Level::Info, "{0}", object); }
    template <class T>
    requires(!LogMessageText<T>) static void Warning(const T& object) { Send(Level::Warning, "{0}", object); }
    template <class T>
    requires(!LogMessageText<T>) static void Editor(const T& object) { Send(Level::Editor, "{0}", object); }
    template <class T>
    requires(!LogMessageText<T>) static void Error(const T& object) { Send(Level::Error, "{0}", object); }
    template <class T>
    requires(!LogMessageText<T>) static void Debug(const T& object) { Send(Level::Debug, "{0}", object); }
    template <class T>
    requires(!LogMessageText<T>) static void Brisel(const T& object) { Send(Level::Warning, "{0}", object); }

    /// Multiplayer traffic is not logged.
    template <class... A> static void Multiplayer(const A&...) { }

    /// Logs the message at level Exception, then each logger prints the exception to the engine console.
    template <class... A> static void Exception(const std::exception& e, std::string_view message, const A&... args)
    {
        const std::array<FormatArg, sizeof...(A)> list { FormatArg(args)... };
        DispatchException(e, message, list);
    }
    /// A message alone travels as a DiagnosticException carrying it.
    static void Exception(std::string_view message);

    /// An exception that carries only a message.
    class DiagnosticException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    /// The logger list, taken from the foundation services on first use and kept for the rest of the run.
    static const std::vector<std::unique_ptr<ILog>>& loggers();

    /// Forgets the logger list so that the next message asks the foundation services again, after they were
    /// replaced; no other thread may log meanwhile.
    static void ForgetLoggers();

    /// Receives the internal values a system reports for the debug views.
    class IVisitor {
    public:
        virtual ~IVisitor() = default;
        virtual void Log(std::string_view key, std::optional<std::string_view> value) = 0; ///< none: "null"
        virtual void Log(std::string_view key, double value) = 0;
        virtual void Log(std::string_view key, int64_t value) = 0;
        virtual void Log(std::string_view key, bool value) = 0;
        virtual void Log(std::string_view key, const FormatArg* value) = 0; ///< Any object; nullptr: "null"
    };

    class IAccepter {
    public:
        virtual ~IAccepter() = default;
        virtual void Accept(IVisitor& logger) = 0;
    };

    /// Collects reported values as "key: value" lines.
    class StringLogAccepter : public IVisitor {
    public:
        void Log(std::string_view key, std::optional<std::string_view> value) override;
        void Log(std::string_view key, double value) override;
        void Log(std::string_view key, int64_t value) override;
        void Log(std::string_view key, bool value) override;
        void Log(std::string_view key, const FormatArg* value) override;
        std::string ToString() const { return sb; }

    private:
        std::string sb;
    };

private:
    /// The levels the loggers take, one bit each; unknown until the list is fixed.
    static constexpr uint32_t kLevelsUnknown = ~uint32_t { 0 };
    static inline std::atomic<uint32_t> s_levels { kLevelsUnknown };
    static uint32_t TakenLevels();

    template <class... A> static void Send(Level level, std::string_view message, const A&... args)
    {
        // Before the arguments are made: an argument copies its text and runs its ToString.
        if (!IsLogged(level)) return;
        const std::array<FormatArg, sizeof...(A)> list { FormatArg(args)... };
        Dispatch(level, message, list);
    }
    static void Dispatch(Level level, std::string_view message, FormatArgs args);
    static void DispatchTo(ILog& logger, Level level, std::string_view message, FormatArgs args);
    static void DispatchException(const std::exception& e, std::string_view message, FormatArgs args);
};

} // namespace korvun::engine
