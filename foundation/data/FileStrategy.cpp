/*
 * Holds the parts of a file handle that do not depend on where the file lives: text forms of
 * reading and writing, built on the virtual byte operations, and locked queries on the state
 * shared with background writes.
 */
#include "foundation/data/FileStrategy.h"

#include "foundation/core/Log.h"

namespace korvun::engine {

using com::korvunworks::foundation::Error;

FileStrategy::FileStrategy(std::string file_name, std::string directory_name)
    : m_filename(std::move(file_name))
    , m_directory(std::move(directory_name))
{
    // Only a warning: the name is kept as given.
    if (m_filename.starts_with("/"))
        Log::Warning("Loading game settings from absolute path: '{0}'. This is very probably wrong.", m_filename);
}

// Default for handles without a more precise reason to give; it knows only that ReadAll gave
// nothing.
Error<std::vector<uint8_t>> FileStrategy::Read()
{
    std::optional<std::vector<uint8_t>> bytes = ReadAll();
    if (!bytes) return Error<std::vector<uint8_t>>::Failure("'" + FullPath() + "' could not be read");
    return std::move(*bytes);
}

std::optional<std::string> FileStrategy::ReadAllAsString()
{
    std::optional<std::vector<uint8_t>> bytes = ReadAll();
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

void FileStrategy::WriteAsync(std::string_view data, std::function<void()> writeCallback)
{
    if (data.empty()) {
        Log::Error("Attempted to write empty string to file {0}", m_filename);
        // The callback is dropped too, without being run.
        return;
    }
    // Copies the bytes, so the caller's text need not outlive the call.
    WriteAsync(std::vector<uint8_t>(data.begin(), data.end()), std::move(writeCallback));
}

Error<> FileStrategy::Write(std::string_view data)
{
    if (data.empty()) {
        Log::Error("Attempted to write empty string to file {0}", m_filename);
        return Error<>::none();
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(data.data());
    return Write(std::span<const uint8_t>(bytes, data.size()));
}

// The lock is needed because the worker changes the flag. The answer is a snapshot and may be
// outdated on return.
bool FileStrategy::isWriting() const
{
    std::lock_guard lock(m_background->mutex);
    return m_background->isWriting;
}

bool FileStrategy::lastWriteFailed() const
{
    std::lock_guard lock(m_background->mutex);
    return m_background->lastWriteFailed;
}

bool FileStrategy::writeAgain() const
{
    std::lock_guard lock(m_background->mutex);
    return m_background->writeAgain;
}

} // namespace korvun::engine
