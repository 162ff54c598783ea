#pragma once

#include <array>
#include <atomic>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

/// The crash reporter as the game uses it: named texts it attaches to the report of a crash, so that a report
/// tells which game was running, and the last lines of the log. Once armed on a data folder it writes the report
/// there when the program falls to a fatal signal or a fault nothing caught; the next start offers to send it.
class CrashReporter {
public:
    using Metadata = std::vector<std::pair<std::string, std::optional<std::string>>>;

    CrashReporter() = default;
    CrashReporter(const CrashReporter&) = delete;
    CrashReporter& operator=(const CrashReporter&) = delete;
    virtual ~CrashReporter();

    /// Sets a key's text; none leaves the key without a value. A key keeps the place it was first set at.
    virtual void SetUserMetadata(std::string_view key, std::optional<std::string> value);
    Metadata UserMetadata() const;
    /// The key's text; none when it has no value or was never set.
    std::optional<std::string> Value(std::string_view key) const;

    /// Keeps a finished log line, the oldest going past the report's last fifty. The player's home folder is
    /// written "~", so a report names no one. The line is kept as given, moved in: hand it over when done with it.
    void KeepLogLine(std::string line);
    std::vector<std::string> LogTail() const;

    /// From now on a crash of this program writes this reporter's report into the folder, naming the build.
    /// One reporter is armed at a time; arming another, or destroying this one, disarms it.
    void Arm(const std::filesystem::path& folder, std::string build);
    void Disarm();
    bool IsArmed() const;
    /// Writes the report with the fault as given, as a crash does; false when unarmed or the file would not be
    /// written. Called where a fault is caught too late to go on.
    bool WriteReport(std::string_view fault);

    /// The reporter of this run: one stand-in without keys, until another is installed.
    static std::shared_ptr<CrashReporter> Shared();
    static void InstallShared(std::shared_ptr<CrashReporter> reporter);

private:
    /// Renders the report's head for a crash to write; the lock is held.
    void Prepare();
    /// What a fatal signal's handler does: only calls safe inside it, on the text prepared before.
    void WriteFromSignal(const char* fault) const;
    static void OnFatalSignal(int signal);
    static void OnTerminate();

    mutable std::mutex m_mutex;
    Metadata m_metadata;
    std::deque<std::string> m_log;
    std::string m_build;
    std::string m_home;
    std::string m_reportPath;
    std::string m_partPath;
    /// Two prepared heads: a crash writes the current one while the next is made in the other.
    std::array<std::string, 2> m_heads;
    std::atomic<int> m_currentHead { -1 };
    std::atomic<bool> m_written { false };
};

} // namespace platform
