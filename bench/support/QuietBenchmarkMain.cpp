// The main of every benchmark program: the figures measure the work, not the terminal printing log lines.

#include "foundation/core/FoundationServices.h"
#include "foundation/core/ILog.h"
#include "foundation/core/Log.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

/// The base services without loggers: every log level costs its caller a check and nothing more.
class QuietServices : public com::korvunworks::foundation::FoundationServices {
public:
    QuietServices()
        : FoundationServices(true)
    {
    }
    std::vector<std::unique_ptr<korvun::engine::ILog>> GetLoggers() override { return {}; }
};

} // namespace

int main(int argc, char** argv)
{
    com::korvunworks::foundation::FoundationServices::Replace(std::make_unique<QuietServices>());
    korvun::engine::Log::ForgetLoggers();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
