#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The bridge to the platform's own services: sharing a link, the screen's safe area, and the build number and
/// version. On the desktop a share opens the link with the desktop's opener, the safe area is the whole
/// screen, and the build number and version are those the build stamped in.
class NativeTools {
public:
    /// Starts a program with its arguments, no shell between; answers whether it started.
    using Launcher = std::function<bool(const std::vector<std::string>& arguments)>;

    /// Each answers -1: the opener reports no status.
    static int FacebookShare(std::string_view message, std::string_view url);
    static int TwitterShare(std::string_view message, std::string_view url);
    static int GenericShare(std::string_view message, std::string_view url);

    static std::string GetBuild();
    static std::string GetVersion();
    static std::string GetDesiredLanguages() { return "NA"; }
    /// Left, top, right and bottom insets in pixels: none on a desktop window.
    static std::array<float, 4> GetSafeArea() { return { 0, 0, 0, 0 }; }
    /// The installation's push-notification token: a desktop window has no push service, so none.
    static std::optional<std::string> GetPushToken() { return std::nullopt; }

    /// Starts a desktop program through the program starter; answers whether it ran and succeeded.
    static bool StartProgram(const std::vector<std::string>& arguments);

private:
    friend struct NativeToolsTestAccess; // a test replaces the program starter
    /// The program starter; an empty one is the desktop opener.
    static Launcher& CurrentLauncher();
    static int Share(std::string_view url);
};

} // namespace platform
