#pragma once

#include "foundation/data/FileStreamStrategy.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace korvun::game {

/// Small services of the game shared by the menus and the shell.
class VeskoUtils {
public:
    /// A file of that name in the persistent data folder.
    static std::unique_ptr<korvun::engine::FileStreamStrategy> GetSaveLocationFileStrategy(std::string_view filename);
    /// The operating system's release ("6.1.0-17-amd64"), read once; "0" when it cannot be read.
    static std::string GetOsVersion();
    /// A service address from the configuration (or the override when set), without a trailing "/"; empty
    /// when none is configured.
    static std::string ConfiguredAddress(std::string_view settingPath, const std::optional<std::string>& override);
};

} // namespace korvun::game
