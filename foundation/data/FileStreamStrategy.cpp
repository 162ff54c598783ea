/*
 * Reads, writes, renames and deletes one file on the local disk. Blocking and background writes
 * both end in m_disk_write, but the background one runs on a detached thread and reports back
 * through the shared bookkeeping in m_background, whose mutex guards the busy flag, the pending
 * request and the last outcome. A request made while the busy flag is set is not queued with its
 * bytes: it only marks that the running request's callback must be run again. The destructor waits
 * for the busy flag to clear, so the object does not go away in the middle of a background write.
 */
#include "foundation/data/FileStreamStrategy.h"

#include "foundation/core/Log.h"
#include "foundation/core/RoutineRunner.h"

#include "eng/io/Files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

#include <unistd.h>

namespace korvun::engine {

using com::korvunworks::foundation::Error;

namespace {

Log::DiagnosticException Failure(const std::string& text)
{
    return Log::DiagnosticException(text);
}

} // namespace

FileStreamStrategy::FileStreamStrategy(std::string file_name, std::string directory_name)
    : FileStrategy(std::move(file_name), std::move(directory_name))
    , m_disk_write([](const std::filesystem::path& path, std::span<const uint8_t> binary) {
        return eng::WriteFileBytesAtomic(path, binary);
    })
{
}

FileStreamStrategy::~FileStreamStrategy()
{
    WaitForBackgroundWrite();
}

std::string FileStreamStrategy::FullPath() const
{
    // Joined by the path rules: "saves" and "a.dat" give "saves/a.dat", while an absolute file
    // name replaces the directory altogether.
    return (std::filesystem::path(directory()) / filename()).string();
}

bool FileStreamStrategy::Exists() const
{
    return eng::FileExists(FullPath());
}

bool FileStreamStrategy::Occupied() const
{
    // Anything at the path counts, a folder included. The error_code form does not throw on a
    // failed lookup; a status that could not be obtained at all reads as not occupied.
    std::error_code error;
    return std::filesystem::exists(std::filesystem::status(FullPath(), error));
}

std::optional<std::vector<uint8_t>> FileStreamStrategy::ReadAll()
{
    // Read's failure becomes a logged exception and an empty optional; a caller that needs the
    // reason itself calls Read.
    Error<std::vector<uint8_t>> bytes = Read();
    if (bytes.HasError()) {
        Log::Exception(
            Failure(bytes.ErrorText()), "Unable to read file {0}, exception {1} (v1)", FullPath(), bytes.ErrorText());
        return std::nullopt;
    }
    return bytes.GetValue();
}

Error<std::vector<uint8_t>> FileStreamStrategy::Read()
{
    eng::IoValue<std::vector<uint8_t>> bytes = eng::ReadFileBytes(FullPath());
    if (bytes.HasError()) return Error<std::vector<uint8_t>>::Failure(bytes.ErrorText());
    return std::move(bytes.Value());
}

Error<> FileStreamStrategy::PrepareFolderFor(const std::filesystem::path& file)
{
    // A bare name such as "a.dat" has no parent path, so the current folder is the one created and
    // tested.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const eng::IoResult made = eng::CreateFolders(folder);
    if (made.HasError()) return Error<>(made.ErrorText());
    // A folder that was there before may still refuse writes, which creating it would not show.
    if (::access(folder.c_str(), W_OK) != 0)
        return Error<>("Cannot write into the folder '" + folder.string() + "': " + std::strerror(errno));
    return Error<>::none();
}

Error<> FileStreamStrategy::CheckDataFolder(const std::filesystem::path& folder)
{
    const auto refuse = [&folder](const std::string& reason) {
        return Error<>("the data folder '" + folder.string() + "' cannot be used: " + reason);
    };
    // Joining an empty folder with the probe's name would give a bare file name, and
    // PrepareFolderFor would then test the current folder instead.
    if (folder.empty()) return refuse("no folder is named");
    const std::filesystem::path probe = folder / ".vesko-write-check";
    if (const Error<> ready = PrepareFolderFor(probe); ready.HasError()) return refuse(ready.ErrorText());
    // Permission alone does not prove that a write succeeds, for instance on a full disk, so real
    // bytes are written.
    if (const eng::IoResult written = eng::WriteFileText(probe, "vesko"); written.HasError())
        return refuse(written.ErrorText());
    // The result is ignored on purpose: the write has already answered the question, and a probe
    // left behind is written over by the next check.
    static_cast<void>(eng::DeleteFile(probe));
    return Error<>::none();
}

Error<> FileStreamStrategy::PrepareToWrite()
{
    return PrepareFolderFor(FullPath());
}

Error<> FileStreamStrategy::Write(std::span<const uint8_t> binary)
{
    const std::filesystem::path path = FullPath();
    if (Error<> folder = PrepareFolderFor(path); folder.HasError()) return folder;
    const eng::IoResult written = m_disk_write(path, binary);
    {
        // The lock covers only the flag and not the disk write above, so other threads that need
        // the bookkeeping do not wait for the disk.
        std::lock_guard lock(m_background->mutex);
        m_background->lastWriteFailed = written.HasError();
    }
    if (written.HasError()) return Error<>(written.ErrorText());
    return Error<>::none();
}

// The callback is no completion notice: it runs only when another request arrived during the
// write, and is expected to save again. For example, with requests A, B and C where B and C arrive
// while A is writing, A's bytes reach the disk, the bytes and callbacks of B and C are dropped,
// and A's callback runs once on the main thread.
void FileStreamStrategy::WriteAsync(std::vector<uint8_t> binary, std::function<void()> writeCallback)
{
    // Taken on the calling thread, so a Rename made during the write does not change where the
    // worker writes.
    const std::filesystem::path path = FullPath();
    {
        std::lock_guard lock(m_background->mutex);
        if (m_background->isWriting) {
            // These bytes are dropped: the re-run of the callback writes the state as it is by then.
            m_background->writeAgain = true;
            Log::Info("Cannot save now. An other saving process is running. Enqueuing save event.");
            return;
        }
        // This runs before the busy flag is set, so the early return on failure leaves the next
        // request free to start.
        if (path.has_parent_path()) {
            const eng::IoResult folder = eng::CreateFolders(path.parent_path());
            if (folder.HasError()) {
                m_background->lastWriteFailed = true;
                Log::Error("Unable to write data to '{0}'. Exception: '{1}'", path.string(), folder.ErrorText());
                Log::Exception(Failure(folder.ErrorText()), "line 387");
                return;
            }
        }
        m_background->writeCallback = std::move(writeCallback);
        // Set under the same lock as the test above, so two callers cannot both find the flag
        // clear and start a worker.
        m_background->isWriting = true;
    }
    try {
        // The worker owns everything it touches (the shared bookkeeping, the bytes, the disk write), so it
        // may finish after this handle is gone; the destructor still waits for the file to be complete.
        std::thread([background = m_background, disk_write = m_disk_write, path, bytes = std::move(binary)] {
            const eng::IoResult written = disk_write(path, bytes);
            // The file is opened here, on the worker, so a write that cannot start is reported from here.
            if (written.HasError()) {
                Log::Error("Unable to write data to '{0}'. Exception: '{1}'", path.string(), written.ErrorText());
                Log::Exception(Failure(written.ErrorText()), "line 387");
            }
            // An exception that left the thread function would end the program. Catching it here
            // also lets the notification below run, so waiters wake even when queuing the
            // follow-up fails.
            try {
                std::function<void()> rerun;
                {
                    // Clearing the busy flag and taking the pending request happen together, so a request
                    // made meanwhile either starts a write itself or is re-run here, never lost.
                    std::lock_guard lock(background->mutex);
                    background->isWriting = false;
                    background->lastWriteFailed = written.HasError();
                    if (background->writeAgain) {
                        background->writeAgain = false;
                        rerun = background->writeCallback;
                    }
                }
                // The follow-up is queued before waiters wake, so whoever waited for this write finds it queued.
                if (rerun) RoutineRunner::StartMainThread(std::move(rerun));
            } catch (const std::exception& e) {
                Log::Exception(e, "line 133");
            }
            background->finished.notify_all();
        }).detach();
    } catch (const std::exception& e) {
        {
            // The std::thread constructor throws when no thread can be started. No worker exists
            // then to clear the busy flag, and without this a later WaitForBackgroundWrite or the
            // destructor would wait forever.
            std::lock_guard lock(m_background->mutex);
            m_background->isWriting = false;
            m_background->lastWriteFailed = true;
        }
        m_background->finished.notify_all();
        Log::Error("Unable to write data to '{0}'. Exception: '{1}'", path.string(), std::string(e.what()));
        Log::Exception(e, "line 387");
    }
}

void FileStreamStrategy::WaitForBackgroundWrite()
{
    std::unique_lock lock(m_background->mutex);
    // The predicate makes the call return at once when nothing is being written and covers
    // spurious wake-ups.
    m_background->finished.wait(lock, [this] { return !m_background->isWriting; });
}

void FileStreamStrategy::Delete()
{
    // A file that is already missing counts as deleted, without a log entry.
    if (!Exists()) return;
    const eng::IoResult deleted = eng::DeleteFile(FullPath());
    if (deleted.HasError())
        Log::Exception(
            Failure(deleted.ErrorText()), "Unable to delete {0}. Exception: {1} (v2)", FullPath(), deleted.ErrorText());
}

void FileStreamStrategy::Rename(std::string_view toFilename, std::string_view toDirectory)
{
    if (toFilename.empty()) {
        Log::Error("Unable to rename {0}, toFilename is null or empty!", filename());
        return;
    }
    // Only logged: the move is still tried, and its result decides what happens to this object.
    if (!Exists()) Log::Error("Attempted to rename file which does not exist! ({0})", filename());

    // An empty toDirectory keeps the file where it is: "a.dat" in "saves" renamed to "b.dat"
    // becomes "saves/b.dat".
    const std::string target_directory = toDirectory.empty() ? directory() : std::string(toDirectory);
    const std::filesystem::path target = std::filesystem::path(target_directory) / toFilename;
    const eng::IoResult moved = eng::RenameFile(FullPath(), target);
    if (moved.HasError()) {
        Log::Exception(Failure(moved.ErrorText()), "line 313");
        return;
    }
    // The object takes its new name only after the move succeeded; on failure it goes on naming
    // the old file.
    SetFilename(std::string(toFilename));
    SetDirectory(target_directory);
}

} // namespace korvun::engine
