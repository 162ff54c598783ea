/*
 * Turns log calls into finished lines and hands them to a console channel. The level methods pass
 * a colour and a label to LogFormattedOnConsole, which chooses the info channel and calls
 * LogFormatted; there BaseLine builds the line and the channel prints it. EngineConsoleErrorLog
 * passes on only what is bound for the error channel, and sends its warnings and errors there.
 */
#include "foundation/core/ILog.h"

#include "eng/core/Console.h"
#include "foundation/core/Log.h"

#include <cstdint>
#include <string>

namespace korvun::engine {

namespace {
void ConsoleInfo(std::string_view line)
{
    eng::Console::PrintInfo(line);
}
// Its address also identifies the channel: EngineConsoleErrorLog::LogFormatted compares against
// it, so another function that prints the same way would not match.
void ConsoleError(std::string_view line)
{
    eng::Console::PrintError(line);
}
} // namespace

std::string ILog::BaseLine(std::string_view ident, std::string_view message, FormatArgs args)
{
    // A text without arguments (the front's, made once for every logger) is used where it lies, not copied.
    std::string made;
    if (!args.empty()) made = FormatWithArgs(message, args);
    // A view into either made or the caller's message, so made must live until the line is built.
    // Without arguments the message is not parsed, and "{{" stays two braces.
    const std::string_view text = args.empty() ? message : std::string_view(made);
    // "[tick] ident: text" with the tick in at least four digits, put together directly: every line of a turn
    // comes through here.
    const int64_t tick = Log::tick.load();
    // The sign is written apart so that the padding counts digits only: 42 gives "0042" and -7
    // gives "-0007".
    const std::string digits = std::to_string(tick < 0 ? -tick : tick);
    std::string line;
    // The 9 covers the worst case of the fixed parts: five characters of brackets, colon and
    // spaces, one sign and three padding zeros.
    line.reserve(digits.size() + ident.size() + text.size() + 9);
    line += '[';
    if (tick < 0) line += '-';
    if (digits.size() < 4) line.append(4 - digits.size(), '0');
    line += digits;
    line += "] ";
    line += ident;
    line += ": ";
    line += text;
    return line;
}

LogChannel ILog::InfoChannel()
{
    return &ConsoleInfo;
}
LogChannel ILog::ErrorChannel()
{
    return &ConsoleError;
}

void ILog::Once(std::string_view message, FormatArgs args)
{
    {
        // The lock covers only the record of seen messages and is released before the line is
        // formatted and printed.
        std::lock_guard lock(m_once_mutex);
        // The key is the message before its placeholders are filled, so the same text with other
        // arguments is not printed again.
        if (!oncemessages.emplace(std::string(message), true).second) return;
    }
    LogFormattedOnConsole("green", "Once", message, args);
}

void ILog::Brisel(std::string_view message, FormatArgs args)
{
    LogFormattedOnConsole("cyan", "Brisel", message, args);
}
void ILog::Verbose(std::string_view message, FormatArgs args)
{
    LogFormattedOnConsole("grey", "Verbose", message, args);
}
void ILog::Info(std::string_view message, FormatArgs args)
{
    LogFormattedOnConsole("white", "Info", message, args);
}
void ILog::Warning(std::string_view message, FormatArgs args)
{
    LogFormattedOnConsole("orange", "Warning", message, args);
}
void ILog::Editor(std::string_view message, FormatArgs args)
{
    LogFormattedOnConsole("cyan", "Editor", message, args);
}
void ILog::Error(std::string_view message, FormatArgs args)
{
    LogFormattedOnConsole("red", "Error", message, args);
}
void ILog::Debug(std::string_view message, FormatArgs args)
{
    LogFormattedOnConsole("magenta", "Debug", message, args);
}
void ILog::Multiplayer(std::string_view message, FormatArgs args)
{
    LogFormattedOnConsole("magenta", "Debug", message, args);
}

void ILog::Exception(const std::exception& e, std::string_view message, FormatArgs args)
{
    LogFormattedOnConsole("red", "Exception", message, args);
    // Goes straight to the console, not through LogFormatted, so no channel test applies to it.
    eng::Console::PrintException(e);
}

void ILog::LogFormatted(
    std::string_view, std::string_view ident, LogChannel channel, std::string_view message, FormatArgs args)
{
    std::string line;
    // A bad format text must not throw into the code that logs. A message with "{1}" and a single
    // argument, for example, is printed raw, followed by the reason, on the same channel.
    try {
        line = BaseLine(ident, message, args);
    } catch (const std::exception& e) {
        channel(message);
        channel(std::string("Could not format string. Exception: ") + e.what());
        return;
    }
    channel(line);
}

void ILog::LogFormattedOnConsole(
    std::string_view color, std::string_view ident, std::string_view message, FormatArgs args)
{
    LogFormatted(color, ident, &ConsoleInfo, message, args);
}

void ConsoleLog::Verbose(std::string_view message, FormatArgs args)
{
    // Tested before any formatting, so a disabled verbose line costs no string work.
    if (enableVerboseLogging) ILog::Verbose(message, args);
}

void EngineConsoleErrorLog::Warning(std::string_view message, FormatArgs args)
{
    // Names the error channel directly, since LogFormattedOnConsole would choose the info channel,
    // which this class's LogFormatted drops.
    LogFormatted("orange", "Warning", &ConsoleError, message, args);
}

void EngineConsoleErrorLog::Error(std::string_view message, FormatArgs args)
{
    LogFormatted("red", "Error", &ConsoleError, message, args);
}

void EngineConsoleErrorLog::LogFormatted(
    std::string_view color, std::string_view ident, LogChannel channel, std::string_view message, FormatArgs args)
{
    // The ILog:: qualifier is needed: without it the function would call itself without end.
    if (channel == &ConsoleError) ILog::LogFormatted(color, ident, channel, message, args);
}

} // namespace korvun::engine
