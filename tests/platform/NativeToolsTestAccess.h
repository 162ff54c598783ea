#pragma once

#include "platform/NativeTools.h"

#include <utility>

namespace platform {

/// What a test may do to the desktop glue: start programs through its own starter.
struct NativeToolsTestAccess {
    /// Replaces the program starter; an empty one restores the desktop opener.
    static void SetLauncher(NativeTools::Launcher launcher) { NativeTools::CurrentLauncher() = std::move(launcher); }
};

} // namespace platform
