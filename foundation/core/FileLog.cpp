/*
 * Writes log messages to a text file through a background thread, one new file name per second of
 * start time. Construction picks the name, starts the writer, trims old files, opens the file and
 * only then listens for console exceptions. Logging calls format and collapse repeats under one
 * mutex, then queue finished chunks under a second one, which the writer shares. The disk write
 * itself runs with neither mutex held, so callers don't wait for it. Failures go to the console
 * instead of the caller.
 */
#include "foundation/core/FileLog.h"

#include "eng/core/Clock.h"
#include "eng/core/Console.h"
#include "eng/core/Engine.h"
#include "eng/io/Folders.h"
#include "foundation/core/Log.h"

#include <algorithm>
#include <ctime>
#include <system_error>
#include <vector>

namespace korvun::engine {

namespace fs = std::filesystem;

namespace {
std::tm LocalTime(std::chrono::system_clock::time_point time)
{
    std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local {};
    // The reentrant form fills the caller's own struct, so threads don't share a static buffer.
    localtime_r(&seconds, &local);
    return local;
}

std::chrono::system_clock::time_point EngineNow()
{
    return eng::Engine::CurrentClock().NowUtc();
}

void ReportFailure(std::string_view message, std::string_view reason)
{
    // Sent as info on purpose: the constructor's handler forwards only Exception messages, so a
    // failed log call can't feed itself back into the logger.
    eng::Console::PrintInfo(message);
    eng::Console::PrintInfo(std::string("Could not format string. Exception: ") + std::string(reason));
}
} // namespace

std::string FileLog::FileStamp(std::chrono::system_clock::time_point time)
{
    std::tm t = LocalTime(time);
    // tm_year counts from 1900 and tm_mon from 0, so 125 and 0 give 2025-01. Zero padding makes
    // name order follow local time.
    return Format("{0:D4}-{1:D2}-{2:D2} {3:D2}-{4:D2}-{5:D2}", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
        t.tm_min, t.tm_sec);
}

std::string FileLog::LineStamp(std::chrono::system_clock::time_point time)
{
    std::tm t = LocalTime(time);
    return Format("{0:D2}:{1:D2}:{2:D2}", t.tm_hour, t.tm_min, t.tm_sec);
}

FileLog::FileLog(const fs::path& persistent_folder, TimeSource now)
    : m_now(now ? std::move(now) : TimeSource(&EngineNow))
{
    m_dir_path = (persistent_folder / "logs").string();
    m_file_name = (fs::path(m_dir_path) / (FileStamp(m_now()) + ".txt")).string();
    // The writer can start before the file is open because it sleeps until something is queued,
    // and PrepareFile queues its first line after opening.
    m_writer = std::thread([this] { WriterLoop(); });
    PrepareFile();
    // Connected after PrepareFile, so exceptions printed there reach the console without being
    // sent to this log.
    m_console_exceptions = eng::Console::MessagePrinted().Connect([this](const eng::ConsoleMessage& message) {
        // Into the file only: this logger's own Error, not the Log front.
        if (message.kind == eng::ConsoleMessageKind::Exception) Error(message.text, {});
    });
}

FileLog::FileLog()
    : FileLog(eng::PersistentFolder())
{
}

FileLog::~FileLog()
{
    // Disconnecting first stops console exceptions from queueing text while the writer shuts down.
    m_console_exceptions.Disconnect();
    {
        std::lock_guard lock(m_queue_mutex);
        m_stop = true;
    }
    m_queue_changed.notify_all();
    if (m_writer.joinable()) m_writer.join();
}

void FileLog::PrepareFile()
{
    try {
        std::error_code ec;
        if (fs::is_directory(m_dir_path, ec)) {
            RemoveOldestFiles();
        } else {
            fs::create_directories(m_dir_path, ec);
            if (ec) throw std::system_error(ec, "Could not create the log folder " + m_dir_path);
        }
        // Appended rather than overwritten: a second run started within the same second keeps the first's lines.
        m_file.reset(std::fopen(m_file_name.c_str(), "ab"));
        if (!m_file)
            throw std::system_error(errno, std::generic_category(), "Could not open the log file " + m_file_name);
        std::string message
            = Format("Keeping the last {0} log files. Writing current log to: {1}", fileMax, m_file_name);
        eng::Console::PrintInfo(message);
        LogFormatted("white", "info", InfoChannel(), message, {});
    } catch (const std::exception& e) {
        // With no file, later log calls throw inside LogFormatted and end up as console output.
        m_file.reset();
        eng::Console::PrintException(e);
    }
}

void FileLog::RemoveOldestFiles()
{
    for (;;) {
        std::error_code ec;
        struct Candidate {
            fs::path path;
            fs::file_time_type written;
        };
        std::vector<Candidate> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(m_dir_path, ec)) {
            std::error_code entry_ec;
            if (!entry.is_regular_file(entry_ec)) continue;
            fs::file_time_type written = entry.last_write_time(entry_ec);
            if (!entry_ec) files.push_back({ entry.path(), written });
        }
        if (ec) throw std::system_error(ec, "Could not list the log folder " + m_dir_path);
        // Stops one below the limit to leave room for the file about to be opened. With a fileMax
        // of 5 and 7 files present, three passes leave 4.
        if (static_cast<int>(files.size()) < fileMax) return;
        // Oldest first; equal times by name, so the same files go on every machine.
        auto oldest = std::min_element(files.begin(), files.end(), [](const Candidate& a, const Candidate& b) {
            return a.written != b.written ? a.written < b.written : a.path.filename() < b.path.filename();
        });
        if (!fs::remove(oldest->path, ec) || ec) {
            // A file that cannot be deleted would be found oldest again forever: report it and keep the rest.
            eng::Console::PrintException(
                std::system_error(ec, "Could not delete the old log file " + oldest->path.string()));
            return;
        }
    }
}

void FileLog::LogFormatted(
    std::string_view, std::string_view ident, LogChannel, std::string_view message, FormatArgs args)
{
    std::string failure;
    {
        std::lock_guard lock(m_mutex);
        try {
            if (!m_file) throw std::runtime_error("The log file is not open.");
            // Without arguments the message is taken verbatim, so braces in a path or exception
            // text aren't read as placeholders.
            std::string text = args.empty() ? std::string(message) : FormatWithArgs(message, args);
            std::string chunk;
            // For A, A, A, B: the first A writes its line, the second writes "Last message
            // repeated " with no newline, the third only raises the count to 2, and B writes "2
            // times" and a newline before its own line.
            if (text == lastLog) {
                ++logRepeat;
                if (logRepeat == 1) chunk = "Last message repeated ";
            } else {
                if (logRepeat >= 1) chunk = Format("{0} times\n", logRepeat);
                chunk += Format("[{0}] [{3:D4}] {1} : {2}\n", LineStamp(m_now()), ident, text, Log::tick.load());
                lastLog = std::move(text);
                logRepeat = 0;
            }
            if (!chunk.empty()) {
                {
                    // Taken while m_mutex is still held, so chunks enter the queue in the order
                    // the repeat count assumes.
                    std::lock_guard queue_lock(m_queue_mutex);
                    m_queue.push_back(std::move(chunk));
                }
                m_queue_changed.notify_one();
            }
        } catch (const std::exception& e) {
            failure = e.what();
        }
    }
    // Printed outside the lock: the console may call back into this logger.
    if (!failure.empty()) ReportFailure(message, failure);
}

void FileLog::Flush()
{
    std::unique_lock lock(m_queue_mutex);
    // An empty queue isn't enough: the writer may have taken chunks it hasn't written yet, which
    // m_writing shows.
    m_queue_changed.wait(lock, [this] { return (m_queue.empty() && !m_writing) || !m_writer.joinable(); });
}

void FileLog::WriterLoop()
{
    std::unique_lock lock(m_queue_mutex);
    for (;;) {
        m_queue_changed.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        // Stopping waits for an empty queue, so text queued before destruction is still written.
        if (m_queue.empty() && m_stop) return;
        std::deque<std::string> chunks = std::move(m_queue);
        m_queue.clear();
        m_writing = true;
        lock.unlock();
        if (std::FILE* file = m_file.get()) {
            for (const std::string& chunk : chunks)
                std::fwrite(chunk.data(), 1, chunk.size(), file);
            std::fflush(file);
        }
        lock.lock();
        m_writing = false;
        m_queue_changed.notify_all();
    }
}

} // namespace korvun::engine
