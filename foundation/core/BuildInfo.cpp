#include "foundation/core/BuildInfo.h"

// Only this file carries the stamp, so a new build number recompiles one file.
#ifndef VESKO_PROJECT_VERSION
#error "the build defines VESKO_PROJECT_VERSION (foundation/CMakeLists.txt)"
#endif
#ifndef VESKO_BUILD_NUMBER
#error "the build defines VESKO_BUILD_NUMBER (foundation/CMakeLists.txt)"
#endif

namespace korvun::engine {

std::string BuildInfo::Version()
{
    return VESKO_PROJECT_VERSION;
}

int32_t BuildInfo::BuildNumber()
{
    return VESKO_BUILD_NUMBER;
}

std::string BuildInfo::Describe()
{
    return Version() + " (build " + std::to_string(BuildNumber()) + ")";
}

} // namespace korvun::engine
