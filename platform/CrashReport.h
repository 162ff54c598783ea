#pragma once

#include "eng/io/IoResult.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

/// What the game tells of a crash: its build, the fault that stopped it, the crash reporter's keys and the last
/// lines of its log. Written to the data folder as the game falls, sent to the game service at the next start if
/// the player agrees, and checked alike by the game that reads it back and the service that takes it.
struct CrashReport {
    static constexpr int kFormat = 1;
    /// The file a crash leaves in the data folder, until it is sent or declined.
    static constexpr const char* kFileName = "crash-report.json";
    /// Where an unreadable report is set aside, so that it is never offered again yet can still be looked at.
    static constexpr const char* kSetAsideFileName = "crash-report.unreadable.json";
    static constexpr size_t kLargestBytes = 64 * 1024;
    static constexpr size_t kLogLinesKept = 50;
    static constexpr size_t kLargestLogLine = 512;
    static constexpr size_t kLargestKeys = 16;
    static constexpr size_t kLargestKeyName = 32;
    static constexpr size_t kLargestText = 256;

    using Keys = std::vector<std::pair<std::string, std::optional<std::string>>>;

    std::string build;
    std::string fault;
    Keys keys;
    std::vector<std::string> log;

    /// The report's JSON up to the opening quote of the fault's text, so that a fault's name can be written after
    /// it where nothing may be allocated; `kTail` closes it.
    static std::string RenderHead(std::string_view build, const Keys& keys, const std::vector<std::string>& log);
    static constexpr std::string_view kTail = "\"}\n";
    std::string Render() const;

    /// A line as a report may carry it: control characters become spaces and a long line is cut, on a whole
    /// character, to `kLargestLogLine` bytes.
    static std::string CleanLine(std::string_view line);
    /// The same, on a line of one's own: cleaned where it lies, without a copy.
    static void CleanLineInPlace(std::string& line);

    /// The report a text holds, or why it is not one (too large, not JSON, a field missing, too long or
    /// unknown).
    static eng::IoValue<CrashReport> Read(std::string_view text);

    static std::filesystem::path FileIn(const std::filesystem::path& folder) { return folder / kFileName; }
};

} // namespace platform
