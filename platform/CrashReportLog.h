#pragma once

#include "foundation/core/ILog.h"

namespace platform {

/// The logger that hands every finished line but the verbose ones to the crash reporter of the run, for the log's
/// tail a crash report carries.
class CrashReportLog : public korvun::engine::ILog {
public:
    bool Takes(korvun::engine::Log::Level level) const override
    {
        return level != korvun::engine::Log::Level::Verbose && level != korvun::engine::Log::Level::Brisel;
    }
    /// The levels the console leaves out stay out of the report too: a front that takes a level for one logger
    /// hands it to every logger.
    void Verbose(std::string_view, korvun::engine::FormatArgs) override { }
    void Brisel(std::string_view, korvun::engine::FormatArgs) override { }
    void LogFormatted(std::string_view color, std::string_view ident, korvun::engine::LogChannel channel,
        std::string_view message, korvun::engine::FormatArgs args) override;
};

} // namespace platform
