#pragma once

#include "eng/core/Event.h"
#include "foundation/core/ILog.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace korvun::engine {

/// Writes one log file per run under "logs" in the persistent data folder, named by the start time
/// ("yyyy-MM-dd HH-mm-ss.txt"), keeping at most fileMax files there. Lines read "[HH:mm:ss] [turn] ident : text";
/// a line equal to the one before is not written again but counted ("Last message repeated " n " times").
/// Writes go to a background writer, so a message never waits for the disk. Exceptions printed to the engine
/// console by anyone are copied into the file as Error lines.
class FileLog : public ILog {
public:
    using TimeSource = std::function<std::chrono::system_clock::time_point()>;

    static constexpr int fileMax = 100;

    /// persistent_folder: where "logs" lives; now: the clock for the file name and the line times (the running
    /// engine's clock when not given). Times are shown in local time.
    explicit FileLog(const std::filesystem::path& persistent_folder, TimeSource now = {});
    /// In the application's persistent data folder, on the running engine's clock.
    FileLog();
    /// Writes everything still queued, then closes the file.
    ~FileLog() override;

    void LogFormatted(std::string_view color, std::string_view ident, LogChannel channel, std::string_view message,
        FormatArgs args) override;

    /// Waits until every chunk handed over so far is in the file.
    void Flush();

    const std::string& fileName() const { return m_file_name; } ///< Full path of this run's log file.
    const std::string& dirPath() const { return m_dir_path; } ///< Full path of the log folder.
    bool HasOpenFile() const { return m_file != nullptr; }

    /// "yyyy-MM-dd HH-mm-ss" of a time in local time, the log file's name without ".txt".
    static std::string FileStamp(std::chrono::system_clock::time_point time);
    /// "HH:mm:ss" of a time in local time.
    static std::string LineStamp(std::chrono::system_clock::time_point time);

private:
    void PrepareFile();
    void RemoveOldestFiles();
    void WriterLoop();

    TimeSource m_now;
    std::string lastLog;
    int logRepeat = 0;
    std::string m_dir_path;
    std::string m_file_name;

    std::mutex m_mutex; ///< Guards lastLog and logRepeat, so lines from several threads keep their counts.
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, FileCloser> m_file;

    std::mutex m_queue_mutex;
    std::condition_variable m_queue_changed;
    std::deque<std::string> m_queue;
    bool m_writing = false;
    bool m_stop = false;
    std::thread m_writer;

    eng::Connection m_console_exceptions;
};

} // namespace korvun::engine
