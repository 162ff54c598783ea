/*
 * Reads, writes, deletes and lists whole files and folders on POSIX, turning failures into texts
 * built mostly by Describe. Text reads go through the byte read and then settle the encoding by
 * the byte-order mark; text writes hand their bytes on unchanged. The raw system calls report
 * through errno, which must be picked up before another call overwrites it, while the folder
 * operations use the error_code forms of std::filesystem. FileDescriptor owns the opened
 * descriptors, so an early return still closes them.
 */
#include "eng/io/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace eng {

namespace fs = std::filesystem;

namespace {

std::string Describe(std::string_view what, const fs::path& path, int error_number)
{
    return std::string(what) + " '" + path.string() + "': " + std::strerror(error_number);
}

std::string Describe(std::string_view what, const fs::path& path, const std::error_code& error)
{
    return std::string(what) + " '" + path.string() + "': " + error.message();
}

/// Closes a POSIX file descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    {
    }
    // A copy would close the same number twice, and by the second time that number may belong to
    // another open file.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor()
    {
        if (m_fd >= 0) ::close(m_fd);
    }
    int Get() const { return m_fd; }
    /// Closes now; false when the close reported an error (delayed write errors show up here).
    bool Close()
    {
        int fd = m_fd;
        // Cleared before closing, so the destructor does not close again even when this close
        // reports an error.
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

// Loops because write may take fewer bytes than offered: if 60,000 of 100,000 go out, the next
// call starts at offset 60,000 with 40,000 left. On false, errno still holds the reason for the
// caller to report.
bool WriteAll(int fd, std::span<const uint8_t> bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            // A signal arrived before anything was written; the same range is simply tried again.
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

std::span<const uint8_t> AsBytes(std::string_view text)
{
    return { reinterpret_cast<const uint8_t*>(text.data()), text.size() };
}

// Picks one to four bytes by the size of the code point. U+20AC takes the three-byte branch: 0xE0
// | 2, 0x80 | 2 and 0x80 | 0x2C give E2 82 AC. Surrogates are not checked here; Utf16ToUtf8
// replaces them before calling.
void AppendUtf8(std::string& out, uint32_t code_point)
{
    if (code_point < 0x80) {
        out += static_cast<char>(code_point);
    } else if (code_point < 0x800) {
        out += static_cast<char>(0xC0 | (code_point >> 6));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else if (code_point < 0x10000) {
        out += static_cast<char>(0xE0 | (code_point >> 12));
        out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code_point >> 18));
        out += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    }
}

/// UTF-16 after its byte-order mark; unpaired surrogates become U+FFFD, as does an odd last byte.
std::string Utf16ToUtf8(std::span<const uint8_t> bytes, bool big_endian)
{
    std::string out;
    // Only an estimate: a two-byte unit from U+0800 up becomes three bytes, so the string may
    // still grow.
    out.reserve(bytes.size());
    auto unit_at = [&](std::size_t i) -> uint32_t {
        // Reads bytes i and i + 1, so callers must first check that i + 1 is inside the data.
        return big_endian ? (uint32_t { bytes[i] } << 8) | bytes[i + 1] : (uint32_t { bytes[i + 1] } << 8) | bytes[i];
    };
    std::size_t i = 0;
    while (i + 1 < bytes.size()) {
        uint32_t unit = unit_at(i);
        i += 2;
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < bytes.size()) {
            uint32_t low = unit_at(i);
            // The second unit is consumed only when it completes the pair. Otherwise it stays in
            // place and the next round decodes it on its own, so a lone high surrogate does not
            // swallow the character after it.
            if (low >= 0xDC00 && low <= 0xDFFF) {
                i += 2;
                // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
                // 0x1F600.
                AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                continue;
            }
        }
        AppendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? 0xFFFD : unit);
    }
    if (i < bytes.size()) AppendUtf8(out, 0xFFFD);
    return out;
}

} // namespace

IoValue<std::vector<uint8_t>> ReadFileBytes(const fs::path& path, std::uintmax_t max_bytes)
{
    // Not blocking: opening a FIFO nobody writes to would otherwise wait for ever before the check below.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.Get() < 0) return IoResult::Failure(Describe("Cannot open", path, errno));
    struct stat status { };
    // Checks the opened descriptor rather than the path, so the type and size belong to the very
    // file that is read below.
    if (::fstat(fd.Get(), &status) != 0) return IoResult::Failure(Describe("Cannot read", path, errno));
    if (S_ISDIR(status.st_mode)) return IoResult::Failure("Cannot read '" + path.string() + "': it is a folder");
    if (!S_ISREG(status.st_mode))
        return IoResult::Failure("Cannot read '" + path.string() + "': it is not a regular file");
    const auto too_large = [&](std::uintmax_t size) {
        return IoResult::Failure("Cannot read '" + path.string() + "': it holds " + std::to_string(size)
            + " bytes, more than the " + std::to_string(max_bytes) + " a file read here may hold");
    };
    const auto size = static_cast<std::uintmax_t>(status.st_size);
    if (size > max_bytes) return too_large(size);
    std::vector<uint8_t> bytes;
    // The reported size only sets the reservation and the early refusal; the loop reads until end
    // of file, whatever the size said.
    bytes.reserve(static_cast<std::size_t>(size));
    uint8_t buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return IoResult::Failure(Describe("Cannot read", path, errno));
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
        // A file that grows while it is read is held to the same cap.
        if (bytes.size() > max_bytes) return too_large(bytes.size());
    }
    return bytes;
}

IoValue<std::string> ReadFileText(const fs::path& path, std::uintmax_t max_bytes)
{
    IoValue<std::vector<uint8_t>> bytes = ReadFileBytes(path, max_bytes);
    if (bytes.HasError()) return bytes.Result();
    // A view into the vector held by bytes, which therefore has to stay alive until the text has
    // been built.
    std::span<const uint8_t> data = bytes.Value();
    // The marks are cut off before conversion. Data without a mark is returned byte for byte, with
    // no check that it is valid UTF-8.
    if (data.size() >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF)
        data = data.subspan(3);
    else if (data.size() >= 2 && data[0] == 0xFF && data[1] == 0xFE)
        return Utf16ToUtf8(data.subspan(2), false);
    else if (data.size() >= 2 && data[0] == 0xFE && data[1] == 0xFF)
        return Utf16ToUtf8(data.subspan(2), true);
    return std::string(reinterpret_cast<const char*>(data.data()), data.size());
}

IoResult WriteFileBytes(const fs::path& path, std::span<const uint8_t> bytes)
{
    // Opening already empties an existing file, so its old content is gone before the first write.
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.Get() < 0) return IoResult::Failure(Describe("Cannot create", path, errno));
    if (!WriteAll(fd.Get(), bytes)) return IoResult::Failure(Describe("Cannot write", path, errno));
    // Closed by hand because the destructor would drop a write error that only shows up at close.
    if (!fd.Close()) return IoResult::Failure(Describe("Cannot write", path, errno));
    return IoResult::Success();
}

IoResult WriteFileText(const fs::path& path, std::string_view text)
{
    return WriteFileBytes(path, AsBytes(text));
}

IoResult WriteFileBytesAtomic(const fs::path& path, std::span<const uint8_t> bytes)
{
    // Refused up front, since the rename could not replace a folder and would fail only after all
    // the data was written.
    if (FolderExists(path)) return IoResult::Failure("Cannot write '" + path.string() + "': it is a folder");
    fs::path folder = path.parent_path();
    // A bare name such as "save.json" has no parent path; the temporary file then goes into the
    // working folder.
    if (folder.empty()) folder = ".";
    // It must be in the target's folder because rename cannot move a file across file systems.
    std::string temporary = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
    // Replaces the X characters in place, so from here on temporary holds the real name needed by
    // unlink and rename.
    FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.Get() < 0) return IoResult::Failure(Describe("Cannot create a temporary file for", path, errno));

    auto fail = [&](std::string_view what) {
        // Saved first, because the close and unlink that follow may change errno.
        int error_number = errno;
        fd.Close();
        ::unlink(temporary.c_str());
        return IoResult::Failure(Describe(what, path, error_number));
    };
    // mkostemp creates the file for its owner only; this gives it the same mode WriteFileBytes
    // asks for, here without the umask applied.
    if (::fchmod(fd.Get(), 0644) != 0) return fail("Cannot set the permissions of");
    if (!WriteAll(fd.Get(), bytes)) return fail("Cannot write");
    // Must come before the rename, or a power cut could leave the target name pointing at data
    // that never reached the disk.
    if (::fsync(fd.Get()) != 0) return fail("Cannot flush");
    if (!fd.Close()) {
        int error_number = errno;
        ::unlink(temporary.c_str());
        return IoResult::Failure(Describe("Cannot write", path, error_number));
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        int error_number = errno;
        ::unlink(temporary.c_str());
        return IoResult::Failure(Describe("Cannot replace", path, error_number));
    }
    // The rename itself lives in the folder: flush the folder too so a power cut cannot undo it.
    FileDescriptor folder_fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The result is ignored: the new content is already in place under the target name, so the
    // write counts as done.
    if (folder_fd.Get() >= 0) ::fsync(folder_fd.Get());
    return IoResult::Success();
}

IoResult WriteFileTextAtomic(const fs::path& path, std::string_view text)
{
    return WriteFileBytesAtomic(path, AsBytes(text));
}

bool FileExists(const fs::path& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool FolderExists(const fs::path& path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

IoResult DeleteFile(const fs::path& path)
{
    std::error_code error;
    // Looks at the entry itself without following links, so a link is deleted rather than its
    // target, and a dangling link still counts as existing.
    fs::file_status status = fs::symlink_status(path, error);
    if (!fs::exists(status)) return IoResult::Failure("Cannot delete '" + path.string() + "': no such file");
    if (fs::is_directory(status)) return IoResult::Failure("Cannot delete '" + path.string() + "': it is a folder");
    if (!fs::remove(path, error)) return IoResult::Failure(Describe("Cannot delete", path, error));
    return IoResult::Success();
}

IoResult DeleteFolder(const fs::path& path)
{
    std::error_code error;
    fs::file_status status = fs::symlink_status(path, error);
    // A link to a folder is refused here, because its own status is that of a link.
    if (!fs::is_directory(status)) return IoResult::Failure("Cannot delete '" + path.string() + "': no such folder");
    fs::remove_all(path, error);
    if (error) return IoResult::Failure(Describe("Cannot delete", path, error));
    return IoResult::Success();
}

IoResult RenameFile(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    fs::rename(from, to, error);
    if (error)
        return IoResult::Failure("Cannot rename '" + from.string() + "' to '" + to.string() + "': " + error.message());
    return IoResult::Success();
}

IoResult CreateFolders(const fs::path& path)
{
    std::error_code error;
    fs::create_directories(path, error);
    if (error) return IoResult::Failure(Describe("Cannot create the folder", path, error));
    // Confirms the outcome by looking at the path, whatever create_directories reported.
    if (!FolderExists(path))
        return IoResult::Failure("Cannot create the folder '" + path.string() + "': a file is in the way");
    return IoResult::Success();
}

IoValue<std::vector<FolderEntry>> ListFolder(const fs::path& path)
{
    std::error_code error;
    fs::directory_iterator it(path, error);
    if (error) return IoResult::Failure(Describe("Cannot list", path, error));
    std::vector<FolderEntry> entries;
    // A failed increment turns the iterator into the end iterator, so the loop stops and the check
    // after it reports the error instead of a partial list.
    for (; it != fs::directory_iterator(); it.increment(error)) {
        std::error_code type_error;
        // A separate error code keeps an entry whose type cannot be read, such as a dangling link,
        // from failing the listing; it is listed as not a folder.
        entries.push_back({ it->path().filename().string(), it->is_directory(type_error) });
    }
    if (error) return IoResult::Failure(Describe("Cannot list", path, error));
    std::sort(
        entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return entries;
}

} // namespace eng
