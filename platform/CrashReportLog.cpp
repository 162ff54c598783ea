#include "platform/CrashReportLog.h"

#include "platform/CrashReporter.h"

#include <exception>
#include <string>
#include <utility>

namespace platform {

void CrashReportLog::LogFormatted(std::string_view, std::string_view ident, korvun::engine::LogChannel,
    std::string_view message, korvun::engine::FormatArgs args)
{
    std::string line;
    try {
        line = BaseLine(ident, message, args);
    } catch (const std::exception&) {
        // The console's logger reports the broken text; the report keeps it as written.
        line = std::string(ident) + ": " + std::string(message);
    }
    CrashReporter::Shared()->KeepLogLine(std::move(line));
}

} // namespace platform
