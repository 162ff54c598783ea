#pragma once

#include "foundation/core/Format.h"
#include "foundation/core/Log.h"

#include <exception>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace korvun::engine {

/// Where a logger's finished line goes: the engine console's information print or its error print.
using LogChannel = void (*)(std::string_view line);

/// The base logger: formats a message only when it has arguments, prefixes the game turn as
/// "[{2:D4}] {0}: {1}" (ident, text, turn) and hands the line to the console's information print. A text that
/// cannot be formatted goes to the channel raw, then a second line "Could not format string. Exception: " and
/// the reason.
class ILog {
public:
    ILog() = default;
    ILog(const ILog&) = delete;
    ILog& operator=(const ILog&) = delete;
    virtual ~ILog() = default;

    /// Whether the logger writes anything for messages of the level; the front skips a level no logger takes.
    /// Asked once, when the list is fixed.
    virtual bool Takes(Log::Level) const { return true; }
    virtual void Once(std::string_view message, FormatArgs args);
    virtual void Brisel(std::string_view message, FormatArgs args);
    virtual void Verbose(std::string_view message, FormatArgs args);
    virtual void Info(std::string_view message, FormatArgs args);
    virtual void Warning(std::string_view message, FormatArgs args);
    virtual void Editor(std::string_view message, FormatArgs args);
    virtual void Error(std::string_view message, FormatArgs args);
    virtual void Debug(std::string_view message, FormatArgs args);
    virtual void Multiplayer(std::string_view message, FormatArgs args);
    /// colour is carried for loggers that show it; none of ours writes it.
    virtual void LogFormatted(
        std::string_view color, std::string_view ident, LogChannel channel, std::string_view message, FormatArgs args);
    /// Logs the message as ident "Exception", then prints the exception itself to the engine console.
    virtual void Exception(const std::exception& e, std::string_view message, FormatArgs args);

    /// "[{2:D4}] {0}: {1}" with the ident, the text and the game turn; throws FormatError.
    static std::string BaseLine(std::string_view ident, std::string_view message, FormatArgs args);

    /// The engine console's information print and error print, as channels.
    static LogChannel InfoChannel();
    static LogChannel ErrorChannel();

protected:
    /// LogFormatted on the default channel, the engine console's information print.
    void LogFormattedOnConsole(
        std::string_view color, std::string_view ident, std::string_view message, FormatArgs args);

    /// Texts already printed through Once, by their unformatted text.
    std::map<std::string, bool, std::less<>> oncemessages;
    std::mutex m_once_mutex; ///< Loggers may be called from any thread.
};

/// The logger of the base services: the engine console, with verbose lines only when asked for.
class ConsoleLog : public ILog {
public:
    explicit ConsoleLog(bool enable_verbose_logging)
        : enableVerboseLogging(enable_verbose_logging)
    {
    }

    bool Takes(Log::Level level) const override { return level != Log::Level::Verbose || enableVerboseLogging; }
    void Verbose(std::string_view message, FormatArgs args) override;

    const bool enableVerboseLogging;
};

/// Sends warnings and errors to the engine console's error print and drops every other level.
class EngineConsoleErrorLog : public ILog {
public:
    bool Takes(Log::Level level) const override { return level == Log::Level::Warning || level == Log::Level::Error; }
    void Warning(std::string_view message, FormatArgs args) override;
    void Error(std::string_view message, FormatArgs args) override;
    void LogFormatted(std::string_view color, std::string_view ident, LogChannel channel, std::string_view message,
        FormatArgs args) override;
};

} // namespace korvun::engine
