#pragma once

#include "foundation/core/Error.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvun::engine {

/// The game's handle on one file, named by a file name and a directory. Failures are logged and answered
/// as results or absent data; none escapes as an exception.
class FileStrategy {
public:
    /// The bookkeeping of background writes, shared with the worker that finishes them, so that a handle
    /// destroyed while its write is in flight leaves nothing dangling.
    struct BackgroundWrite {
        std::mutex mutex; ///< Guards the three fields below.
        std::condition_variable finished; ///< Signalled when isWriting is cleared.
        std::function<void()> writeCallback; ///< Run again on the main thread when writeAgain was set.
        bool isWriting = false;
        bool writeAgain = false;
        bool lastWriteFailed = false;
    };

    FileStrategy(std::string file_name, std::string directory_name);
    FileStrategy(const FileStrategy&) = delete;
    FileStrategy& operator=(const FileStrategy&) = delete;
    virtual ~FileStrategy() = default;

    const std::string& filename() const { return m_filename; }
    void SetFilename(std::string value) { m_filename = std::move(value); }
    const std::string& directory() const { return m_directory; }
    void SetDirectory(std::string value) { m_directory = std::move(value); }

    virtual std::string FullPath() const = 0;
    /// A regular file (or a link to one) stands at the path.
    virtual bool Exists() const = 0;
    /// Anything stands at the path, a regular file or not (a folder, a pipe, a device): a reader refuses what
    /// is not a file with that reason, and a writer must not put a file in its place.
    virtual bool Occupied() const { return Exists(); }
    /// The whole file; absent (after logging why) when it cannot be read.
    virtual std::optional<std::vector<uint8_t>> ReadAll() = 0;
    /// The whole file, or why it cannot be read (the system's reason where there is one), logging nothing.
    virtual com::korvunworks::foundation::Error<std::vector<uint8_t>> Read();
    /// Writes in the background, one write at a time. A request made while a write runs is dropped and
    /// remembered: when the running write ends, writeCallback is queued on the main thread once, so the
    /// owner writes its state as it is then.
    virtual void WriteAsync(std::vector<uint8_t> binary, std::function<void()> writeCallback) = 0;
    /// Writes the whole file now; the previous file stays intact when the write fails.
    virtual com::korvunworks::foundation::Error<> Write(std::span<const uint8_t> binary) = 0;
    /// Blocks until no background write of this handle is in flight (a handle that writes at once never does).
    virtual void WaitForBackgroundWrite() { }
    /// Makes sure a write can start now: the folder exists (it is made) and may be written. The answer names
    /// the folder and the system's reason when it cannot; a handle that writes nowhere on disk answers none.
    virtual com::korvunworks::foundation::Error<> PrepareToWrite()
    {
        return com::korvunworks::foundation::Error<>::none();
    }
    virtual void Delete() = 0;
    /// Moves the file; an empty directory keeps it in its own directory.
    virtual void Rename(std::string_view toFilename, std::string_view toDirectory) = 0;

    /// ReadAll as UTF-8 text.
    std::optional<std::string> ReadAllAsString();
    /// The UTF-8 bytes of the text; an empty text is refused with an error line and nothing is written.
    void WriteAsync(std::string_view data, std::function<void()> writeCallback);
    /// The UTF-8 bytes of the text; an empty text is refused with an error line, nothing is written and the
    /// answer is Error<>::none(), so that a missing text never wipes a good file.
    com::korvunworks::foundation::Error<> Write(std::string_view data);

    bool isWriting() const;
    bool writeAgain() const;
    /// Whether the last write this handle finished failed (background writes included), so an owner that skips
    /// writing what it wrote before knows the file does not hold it.
    bool lastWriteFailed() const;

protected:
    std::shared_ptr<BackgroundWrite> m_background = std::make_shared<BackgroundWrite>();

private:
    std::string m_filename;
    std::string m_directory;
};

} // namespace korvun::engine
