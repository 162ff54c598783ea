#include "foundation/core/Log.h"

#include "eng/core/Console.h"
#include "foundation/core/FoundationServices.h"
#include "foundation/core/ILog.h"

#include <mutex>
#include <optional>
#include <string>

namespace korvun::engine {

namespace {
struct LoggerList {
    std::recursive_mutex mutex;
    bool filled = false;
    bool filling = false; ///< A provider that logs while it builds the list gets no loggers for that.
    std::vector<std::unique_ptr<ILog>> loggers;
};

LoggerList& List()
{
    static LoggerList s_list;
    return s_list;
}
} // namespace

const std::vector<std::unique_ptr<ILog>>& Log::loggers()
{
    LoggerList& list = List();
    std::lock_guard lock(list.mutex);
    if (!list.filled) {
        static const std::vector<std::unique_ptr<ILog>> s_none;
        if (list.filling) return s_none;
        // Taken once: a message logged before the application installs its provider fixes the base list.
        list.filling = true;
        std::vector<std::unique_ptr<ILog>> loggers
            = com::korvunworks::foundation::FoundationServices::sharedInstance().GetLoggers();
        list.filling = false;
        list.loggers = std::move(loggers);
        list.filled = true;
        uint32_t levels = 0;
        for (const std::unique_ptr<ILog>& logger : list.loggers)
            for (uint32_t level = 0; level <= static_cast<uint32_t>(Level::Debug); ++level)
                if (logger->Takes(static_cast<Level>(level))) levels |= 1u << level;
        s_levels.store(levels, std::memory_order_release);
    }
    return list.loggers;
}

uint32_t Log::TakenLevels()
{
    loggers();
    const uint32_t levels = s_levels.load(std::memory_order_acquire);
    // Unknown still while the provider builds the list: what it logs meanwhile reaches nobody.
    return levels == kLevelsUnknown ? 0 : levels;
}

void Log::ForgetLoggers()
{
    LoggerList& list = List();
    std::vector<std::unique_ptr<ILog>> old;
    {
        std::lock_guard lock(list.mutex);
        old = std::move(list.loggers);
        list.loggers.clear();
        list.filled = false;
        s_levels.store(kLevelsUnknown, std::memory_order_release);
    }
}

namespace {
/// Says that a logger failed, if the console can still say anything.
void ReportLoggerFailure(const std::string& reason) noexcept
{
    try {
        eng::Console::PrintError("A logger failed: " + reason);
    } catch (...) {
    }
}

/// A logger that fails (a full disk, a console sink that throws) must not take its caller down.
template <class Call> void Guarded(Call&& call) noexcept
{
    try {
        call();
    } catch (const std::exception& e) {
        ReportLoggerFailure(e.what());
    } catch (...) {
        ReportLoggerFailure("unknown failure");
    }
}
} // namespace

void Log::Dispatch(Level level, std::string_view message, FormatArgs args)
{
    const std::vector<std::unique_ptr<ILog>>& all = loggers();
    // Each logger would put the same text together from the arguments: with several, it is made once and handed
    // on whole. A text that cannot be made goes on as it came, for each logger to report in its own way; a "once"
    // message is known by its text before formatting.
    std::optional<std::string> made;
    if (!args.empty() && level != Level::Once && all.size() > 1) {
        try {
            made = FormatWithArgs(message, args);
        } catch (const std::exception&) {
            made.reset();
        }
    }
    for (const std::unique_ptr<ILog>& logger : all)
        Guarded([&] {
            if (made)
                DispatchTo(*logger, level, *made, {});
            else
                DispatchTo(*logger, level, message, args);
        });
}

void Log::DispatchTo(ILog& logger, Level level, std::string_view message, FormatArgs args)
{
    switch (level) {
    case Level::Once:
        return logger.Once(message, args);
    case Level::Brisel:
        return logger.Brisel(message, args);
    case Level::Verbose:
        return logger.Verbose(message, args);
    case Level::Info:
        return logger.Info(message, args);
    case Level::Warning:
        return logger.Warning(message, args);
    case Level::Editor:
        return logger.Editor(message, args);
    case Level::Error:
        return logger.Error(message, args);
    case Level::Debug:
        return logger.Debug(message, args);
    }
}

void Log::DispatchException(const std::exception& e, std::string_view message, FormatArgs args)
{
    for (const std::unique_ptr<ILog>& logger : loggers())
        Guarded([&] { logger->Exception(e, message, args); });
}

void Log::Exception(std::string_view message)
{
    DiagnosticException exception { std::string(message) };
    DispatchException(exception, message, {});
}

void Log::StringLogAccepter::Log(std::string_view key, std::optional<std::string_view> value)
{
    sb += Format("{0}: {1}\n", key, value ? *value : std::string_view("null"));
}

void Log::StringLogAccepter::Log(std::string_view key, double value)
{
    sb += Format("{0}: {1:F3}\n", key, value);
}

void Log::StringLogAccepter::Log(std::string_view key, int64_t value)
{
    sb += Format("{0}: {1:N0}\n", key, value);
}

void Log::StringLogAccepter::Log(std::string_view key, bool value)
{
    sb += Format("{0}: {1}\n", key, value ? "true" : "false");
}

void Log::StringLogAccepter::Log(std::string_view key, const FormatArg* value)
{
    sb += Format("{0}: {1}\n", key, value ? FormatValue(*value, {}) : std::string("null"));
}

} // namespace korvun::engine
