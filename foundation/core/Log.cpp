#include "foundation/core/Log.h"

#include "foundation/core/FoundationServices.h"
#include "foundation/core/ILog.h"

#include <mutex>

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
    }
    return list.loggers;
}

void Log::ForgetLoggersForTests()
{
    LoggerList& list = List();
    std::vector<std::unique_ptr<ILog>> old;
    {
        std::lock_guard lock(list.mutex);
        old = std::move(list.loggers);
        list.loggers.clear();
        list.filled = false;
    }
}

void Log::Dispatch(Level level, std::string_view message, FormatArgs args)
{
    for (const std::unique_ptr<ILog>& logger : loggers()) {
        switch (level) {
        case Level::Once:
            logger->Once(message, args);
            break;
        case Level::Brisel:
            logger->Brisel(message, args);
            break;
        case Level::Verbose:
            logger->Verbose(message, args);
            break;
        case Level::Info:
            logger->Info(message, args);
            break;
        case Level::Warning:
            logger->Warning(message, args);
            break;
        case Level::Editor:
            logger->Editor(message, args);
            break;
        case Level::Error:
            logger->Error(message, args);
            break;
        case Level::Debug:
            logger->Debug(message, args);
            break;
        }
    }
}

void Log::DispatchException(const std::exception& e, std::string_view message, FormatArgs args)
{
    for (const std::unique_ptr<ILog>& logger : loggers())
        logger->Exception(e, message, args);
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
