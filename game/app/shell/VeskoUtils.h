#pragma once

#include "customscenarios/HexBackground.h"
#include "foundation/data/FileStreamStrategy.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace eng {
class Image;
}

namespace korvun::engine {
class SvgPolygon;
}

namespace korvun::game {

class LaunchData;
class ZoneController;

/// Small services of the game shared by the menus and the shell.
class VeskoUtils {
public:
    /// Opens a mail to the address with the subject "Vesko - <title> - <version>, <device> <system>".
    static void OpenEmail(std::string_view to, std::string_view title);
    /// "1.4.2 (311Go) - 1 - V47": version, build and letters, then the save format version.
    static std::string GetAppVersion();
    static std::string GetBuildLetters() { return "Go"; }
    /// The machine's model as the system names it ("x86_64"), read once.
    static std::string GetDeviceModel();
    /// The system's name and release ("Linux 6.1.0-17-amd64"), read once.
    static std::string GetOperatingSystem();
    /// The game service's share page for a finished game; "Error", logged, without a launch description.
    static std::string GetShareUrl(const LaunchData* launchData, std::string_view endgamemessage);
    static void FacebookShare(std::string_view message, std::string_view url);
    static void TwitterShare(std::string_view message, std::string_view url);
    static void ShareGeneric(std::string_view message, std::string_view url);
    /// Shows the popup of a missing sharing app: title, text, "No" and "Sure" (which calls `onSure`). The menus
    /// install theirs; until then the offer goes to the log and nothing else is shared.
    using SharePopup
        = std::function<void(const std::string& title, const std::string& text, const std::function<void()>& onSure)>;
    static void InstallSharePopup(SharePopup popup);

    /// Without "{", "}", "<", ">" and zero-width spaces, which the text renderer would take as markup.
    static std::string SanitizeRemoveChars(std::string_view content);
    /// At most 17 characters (counted as the phone counts them, a character beyond the basic plane as two)
    /// and, with `doTrim`, no surrounding white space. A character is never cut in half.
    static std::string SanitizeOperationName(std::string_view opname, bool doTrim);
    /// At most 250 characters.
    static std::string SanitizeChatMessage(std::string_view chatMessage);
    /// The state name followed by the background's suffix ("availableGrey"); unchanged for the standard and
    /// military backgrounds. The text form takes the background's member name.
    static std::string GetHexState(com::korvunworks::foundation::HexBackground::Type style, std::string_view state);
    static std::string GetHexState(std::string_view style, std::string_view state);
    /// The upgrade tier of the zone's roads, judged by its first road tag ("tarmac", "road", "trail"); 0, with a
    /// warning, for no zone or a zone without a road tag. Defined with the world's roads (game/world).
    static float GetRoadUpgradeTier(const ZoneController* zone);
    /// Drains a row of fill images from the last one backwards: 0 leaves all full, 1 empties them all.
    static void FillOfFills(std::span<eng::Image* const> images, float percentage);
    /// Whether an edge of one outline crosses an edge of the other (each taken as an open chain of its points,
    /// at its position).
    static bool OutlineIntersect(const korvun::engine::SvgPolygon& a, const korvun::engine::SvgPolygon& b);
    /// Writes every entry to the cloud store's outgoing copy, then ends a non-initial cloud delivery.
    static void SyncCloudData(const std::map<std::string, int64_t>& cloudLong,
        const std::map<std::string, double>& cloudDouble, const std::map<std::string, std::string>& cloudString);

    /// A file of that name in the persistent data folder.
    static std::unique_ptr<korvun::engine::FileStreamStrategy> GetSaveLocationFileStrategy(std::string_view filename);
    /// The operating system's release ("6.1.0-17-amd64"), read once; "0" when it cannot be read.
    static std::string GetOsVersion();
    /// A service address from the configuration (or the override when set), without a trailing "/"; empty
    /// when none is configured.
    static std::string ConfiguredAddress(std::string_view settingPath, const std::optional<std::string>& override);
    /// Hands work from a platform callback thread to the main thread, where it runs in a later frame. Safe from
    /// any thread.
    static void RunOnMainThread(std::function<void()> action);
};

} // namespace korvun::game
