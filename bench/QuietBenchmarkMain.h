#pragma once

#include "foundation/core/FoundationServices.h"
#include "foundation/core/ILog.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace bench_support {

/// No loggers: the figures measure the work, not the console printing its lines.
class QuietServices : public com::korvunworks::foundation::FoundationServices {
public:
    QuietServices()
        : FoundationServices(true)
    {
    }
    std::vector<std::unique_ptr<korvun::engine::ILog>> GetLoggers() override { return {}; }
};

/// The benchmark program's main with logging silenced.
inline int RunQuietly(int argc, char** argv)
{
    com::korvunworks::foundation::FoundationServices::ReplaceForTests(std::make_unique<QuietServices>());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench_support
