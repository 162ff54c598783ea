#pragma once

#include "foundation/data/FileStrategy.h"

#include "eng/io/IoResult.h"

#include <filesystem>
#include <functional>

namespace korvun::engine {

/// A file on the local disk. Every write replaces the file atomically (temporary file, flush, rename), so
/// a failed or interrupted write leaves the previous file as it was.
class FileStreamStrategy : public FileStrategy {
public:
    FileStreamStrategy(std::string file_name, std::string directory_name);
    /// Waits for a background write still running.
    ~FileStreamStrategy() override;

    std::string FullPath() const override;
    bool Exists() const override;
    bool Occupied() const override;
    std::optional<std::vector<uint8_t>> ReadAll() override;
    com::korvunworks::foundation::Error<std::vector<uint8_t>> Read() override;
    void WriteAsync(std::vector<uint8_t> binary, std::function<void()> writeCallback) override;
    com::korvunworks::foundation::Error<> Write(std::span<const uint8_t> binary) override;
    com::korvunworks::foundation::Error<> PrepareToWrite() override;
    void Delete() override;
    void Rename(std::string_view toFilename, std::string_view toDirectory) override;

    using FileStrategy::Write;
    using FileStrategy::WriteAsync;

    /// Never waits on the main thread's job queue, so it is safe inside a queued job.
    void WaitForBackgroundWrite() override;

    /// Makes the folder a file is about to be written into and checks that it may be written; a failure names
    /// the folder and the system's reason.
    static com::korvunworks::foundation::Error<> PrepareFolderFor(const std::filesystem::path& file);
    /// Whether the persistent data folder can hold the player's saves and settings: it is made when missing and
    /// a file is written into it and removed again. A failure names the folder and the system's reason; both
    /// programs refuse to start on one, since a game that cannot write there loses the player's progress.
    static com::korvunworks::foundation::Error<> CheckDataFolder(const std::filesystem::path& folder);

    using DiskWrite = std::function<eng::IoResult(const std::filesystem::path&, std::span<const uint8_t>)>;

protected:
    /// The disk write itself, shared by Write and the background worker (tests replace it to hold a write
    /// in flight or to make it fail).
    DiskWrite m_disk_write;
};

} // namespace korvun::engine
