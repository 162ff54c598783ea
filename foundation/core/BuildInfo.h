#pragma once

#include <cstdint>
#include <string>

namespace korvun::engine {

/// What the build stamps into the game: the project's version from CMake and the build number (the commit count
/// of the source tree when it was configured, or VESKO_BUILD_NUMBER given to CMake).
class BuildInfo {
public:
    /// "major.minor.patch", as `{app_version}` shows it.
    static std::string Version();
    static int32_t BuildNumber();
    /// "0.1.0 (build 42)".
    static std::string Describe();
};

} // namespace korvun::engine
