#include "foundation/data/ZipManager.h"

#include "foundation/core/Log.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace korvun::engine {

namespace fs = std::filesystem;

namespace {

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using EntryFile = std::unique_ptr<zip_file_t, EntryCloser>;

std::string LibzipError(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

/// One entry as it will be written: its checked relative path, and whether it is a folder.
struct PlannedEntry {
    zip_uint64_t index = 0;
    fs::path relative;
    bool folder = false;
    int64_t size = 0;
};

/// Refuses a name that could place an entry outside the target: empty, absolute, a drive, a backslash
/// (another system's separator) or a ".." part.
std::string NameProblem(std::string_view name)
{
    if (name.empty()) return "has an empty name";
    if (name.front() == '/') return "has an absolute name";
    if (name.size() >= 2 && name[1] == ':') return "names a drive";
    if (name.find('\\') != std::string_view::npos) return "has a backslash in its name";
    if (name.find('\0') != std::string_view::npos) return "has a NUL in its name";
    size_t start = 0;
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        if (name.substr(start, end - start) == "..") return "leaves the target folder (\"..\")";
        start = end + 1;
    }
    return {};
}

ZipError Refusal(std::string_view archive_name, const std::string& why)
{
    return ZipError("The archive '" + std::string(archive_name) + "' cannot be extracted: " + why);
}

/// What is already at a path below the target, without following a link.
fs::file_status StatusOf(const fs::path& path)
{
    std::error_code error;
    return fs::symlink_status(path, error);
}

/// Every entry checked before anything is written: names, kinds and sizes, names that meet after normalising,
/// a file where another entry needs a folder, and files the target already holds.
std::vector<PlannedEntry> Plan(zip_t* archive, std::string_view archive_name, const fs::path& target, zip_flags_t names,
    const ZipManager::Caps& caps)
{
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    auto refuse = [&](const std::string& why) { return Refusal(archive_name, why); };
    if (count < 0) throw refuse("its entries cannot be read");
    if (count > caps.entries)
        throw refuse("it has " + std::to_string(count) + " entries, more than " + std::to_string(caps.entries));
    std::vector<PlannedEntry> planned;
    // Each normalised path the archive makes, with the name of the entry that made it and whether it is a folder
    // (a file's parent folders count as folders).
    struct Made {
        std::string name;
        bool folder = false;
    };
    std::map<fs::path, Made> made;
    const auto claim = [&](const fs::path& path, const std::string& name, bool folder) {
        const auto [found, added] = made.try_emplace(path, Made { name, folder });
        if (added) return;
        if (found->second.folder && folder) return;
        if (!found->second.folder && !folder)
            throw refuse("entries '" + found->second.name + "' and '" + name + "' are duplicates: both unpack to '"
                + path.generic_string() + "'");
        const std::string& file = found->second.folder ? name : found->second.name;
        const std::string& other = found->second.folder ? found->second.name : name;
        throw refuse("entry '" + file + "' is a file where entry '" + other + "' needs the folder '"
            + path.generic_string() + "'");
    };
    int64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* raw = zip_get_name(archive, index, names);
        if (raw == nullptr) throw refuse("entry " + std::to_string(i) + " has no readable name");
        const std::string name = raw;
        if (const std::string problem = NameProblem(name); !problem.empty())
            throw refuse("entry '" + name + "' " + problem);
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, index, 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0)
            throw refuse("entry '" + name + "' has no readable size");
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) == 0
            && system == ZIP_OPSYS_UNIX) {
            // Many packers write permissions without a file type: those are plain files.
            const mode_t type = (attributes >> 16) & S_IFMT;
            if (type == S_IFLNK) throw refuse("entry '" + name + "' is a symbolic link");
            if (type != 0 && type != S_IFREG && type != S_IFDIR) throw refuse("entry '" + name + "' is not a file");
        }
        const auto size = static_cast<int64_t>(std::min<zip_uint64_t>(stat.size, INT64_MAX));
        if (size > caps.entryBytes)
            throw refuse("entry '" + name + "' unpacks to " + std::to_string(size) + " bytes, more than the cap of "
                + std::to_string(caps.entryBytes));
        total += size;
        if (total > caps.totalBytes)
            throw refuse("it unpacks to more than the cap of " + std::to_string(caps.totalBytes) + " bytes");
        PlannedEntry entry;
        entry.index = index;
        entry.folder = name.back() == '/';
        entry.relative = fs::path(name).lexically_normal();
        if (entry.relative.filename().empty()) entry.relative = entry.relative.parent_path();
        entry.size = size;
        // After normalising, the path must still lie inside the target.
        const fs::path full = (target / entry.relative).lexically_normal();
        const auto [end, _] = std::mismatch(target.begin(), target.end(), full.begin(), full.end());
        if (end != target.end()) throw refuse("entry '" + name + "' leaves the target folder");
        if (entry.relative.empty() || entry.relative == ".") {
            if (!entry.folder) throw refuse("entry '" + name + "' names the target folder itself");
            continue;
        }
        fs::path folder;
        for (auto part = entry.relative.begin(); part != entry.relative.end(); ++part) {
            folder /= *part;
            const bool last = std::next(part) == entry.relative.end();
            claim(folder, name, !last || entry.folder);
            // What the target holds already: a folder may be shared, a file never, and a link is never entered.
            const fs::file_status there = StatusOf(target / folder);
            if (!fs::exists(there) && !fs::is_symlink(there)) continue;
            if (fs::is_symlink(there)) throw refuse("'" + (target / folder).string() + "' is a link");
            if (last && !entry.folder) throw refuse("the file '" + (target / folder).string() + "' already exists");
            if (!fs::is_directory(there))
                throw refuse(
                    "'" + (target / folder).string() + "' is a file where entry '" + name + "' needs a folder");
        }
        planned.push_back(std::move(entry));
    }
    return planned;
}

/// Makes the folders of a path below target one by one, refusing any that is a link (it could point outside);
/// the folders it makes are added to `made`, parents first.
void MakeFolders(
    const fs::path& target, const fs::path& relative, std::string_view archive_name, std::vector<fs::path>* made)
{
    fs::path at = target;
    for (const fs::path& part : relative) {
        at /= part;
        std::error_code error;
        const fs::file_status status = fs::symlink_status(at, error);
        if (fs::is_symlink(status)) throw Refusal(archive_name, "'" + at.string() + "' is a link");
        if (fs::is_directory(status)) continue;
        if (!fs::create_directory(at, error) && !fs::is_directory(at))
            throw Refusal(archive_name, "cannot create the folder '" + at.string() + "': " + error.message());
        if (made != nullptr) made->push_back(at);
    }
}

/// Writes one file entry at `full`, refusing a damaged entry or one that unpacks to more than it declares.
void WriteEntry(zip_t* archive, std::string_view archive_name, const PlannedEntry& entry, const fs::path& full,
    std::vector<char>& buffer)
{
    auto fail = [&](const std::string& why) { return Refusal(archive_name, why); };
    EntryFile in(zip_fopen_index(archive, entry.index, 0));
    if (!in) throw fail("entry '" + entry.relative.string() + "' cannot be read: " + zip_strerror(archive));
    // O_EXCL and O_NOFOLLOW: an existing file, or a link planted in its place, is never written through.
    const int fd = ::open(full.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int reason = errno;
        throw fail(reason == EEXIST ? "the file '" + full.string() + "' already exists"
                                    : "cannot create '" + full.string() + "': " + std::strerror(reason));
    }
    int64_t written = 0;
    for (;;) {
        const zip_int64_t got = zip_fread(in.get(), buffer.data(), buffer.size());
        if (got < 0) {
            ::close(fd);
            throw fail("entry '" + entry.relative.string() + "' is damaged: " + zip_file_strerror(in.get()));
        }
        if (got == 0) break;
        written += got;
        if (written > entry.size || written > ZipManager::MAX_ENTRY_BYTES) {
            ::close(fd);
            throw fail("entry '" + entry.relative.string() + "' unpacks to more than it declares");
        }
        for (zip_int64_t done = 0; done < got;) {
            const ssize_t n = ::write(fd, buffer.data() + done, static_cast<size_t>(got - done));
            if (n < 0) {
                const int reason = errno;
                ::close(fd);
                throw fail("cannot write '" + full.string() + "': " + std::strerror(reason));
            }
            done += n;
        }
    }
    if (::close(fd) != 0) throw fail("cannot write '" + full.string() + "': " + std::strerror(errno));
    if (written != entry.size)
        throw fail("entry '" + entry.relative.string() + "' unpacks to " + std::to_string(written) + " bytes, not the "
            + std::to_string(entry.size) + " it declares");
}

/// A folder beside the target that the archive is unpacked into first; removed with everything in it.
class StagingFolder {
public:
    StagingFolder(const fs::path& target, std::string_view archive_name)
    {
        std::string pattern
            = (target.parent_path() / ("." + target.filename().string() + ".unpacking-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw Refusal(archive_name,
                "cannot make a folder to unpack into beside '" + target.string() + "': " + std::strerror(errno));
        m_path = pattern;
    }
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;
    ~StagingFolder()
    {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

/// What the move into the target has done so far, undone unless it is kept: a refused archive leaves the
/// target as it was.
class MoveIntoPlace {
public:
    MoveIntoPlace() = default;
    MoveIntoPlace(const MoveIntoPlace&) = delete;
    MoveIntoPlace& operator=(const MoveIntoPlace&) = delete;
    ~MoveIntoPlace()
    {
        if (m_kept) return;
        std::error_code ignored;
        for (auto it = files.rbegin(); it != files.rend(); ++it)
            fs::remove(*it, ignored);
        for (auto it = folders.rbegin(); it != folders.rend(); ++it)
            fs::remove(*it, ignored);
    }
    void Keep() { m_kept = true; }

    std::vector<fs::path> files;
    std::vector<fs::path> folders; ///< Parents first.

private:
    bool m_kept = false;
};

void Extract(zip_t* archive, std::string_view archive_name, const std::string& dest, ZipManager::EntryNames encoding,
    const ZipManager::Caps& caps)
{
    // The target need not exist yet; its parent is made, and is where the archive is unpacked first.
    std::error_code error;
    const fs::path wanted = fs::absolute(fs::path(dest), error).lexically_normal();
    fs::path requested = wanted.filename().empty() ? wanted.parent_path() : wanted;
    if (error || requested.filename().empty() || requested == requested.root_path())
        throw Refusal(archive_name, "'" + dest + "' cannot be a target folder");
    const fs::file_status dest_status = StatusOf(requested);
    if (fs::exists(dest_status) && !fs::is_directory(fs::status(requested, error)))
        throw Refusal(archive_name, "'" + dest + "' is not a folder");
    fs::create_directories(requested.parent_path(), error);
    if (!fs::is_directory(requested.parent_path()))
        throw Refusal(archive_name,
            "cannot create the folder '" + requested.parent_path().string() + "'"
                + (error ? ": " + error.message() : std::string()));
    const bool existed = fs::exists(dest_status);
    const fs::path target = existed ? fs::canonical(requested, error)
                                    : fs::canonical(requested.parent_path(), error) / requested.filename();
    if (error) throw Refusal(archive_name, error.message());
    const zip_flags_t names = encoding == ZipManager::EntryNames::Utf8 ? ZIP_FL_ENC_RAW : ZIP_FL_ENC_STRICT;
    const std::vector<PlannedEntry> planned = Plan(archive, archive_name, target, names, caps);

    // Every entry is unpacked beside the target first: a damaged entry or a lying size found while unpacking
    // leaves the target untouched.
    const StagingFolder staging(target, archive_name);
    std::vector<char> buffer(64 * 1024);
    for (const PlannedEntry& entry : planned) {
        if (entry.folder) {
            MakeFolders(staging.Path(), entry.relative, archive_name, nullptr);
            continue;
        }
        if (entry.relative.has_parent_path())
            MakeFolders(staging.Path(), entry.relative.parent_path(), archive_name, nullptr);
        WriteEntry(archive, archive_name, entry, staging.Path() / entry.relative, buffer);
    }

    MoveIntoPlace moved;
    if (!existed) {
        if (!fs::create_directory(target, error) && !fs::is_directory(target))
            throw Refusal(archive_name, "cannot create the folder '" + target.string() + "': " + error.message());
        moved.folders.push_back(target);
    }
    for (const PlannedEntry& entry : planned) {
        if (entry.folder) {
            MakeFolders(target, entry.relative, archive_name, &moved.folders);
            continue;
        }
        if (entry.relative.has_parent_path())
            MakeFolders(target, entry.relative.parent_path(), archive_name, &moved.folders);
        // A hard link refuses a name that is taken (a file made there since the plan), and the staged file then
        // goes with its folder.
        const fs::path full = target / entry.relative;
        if (::link((staging.Path() / entry.relative).c_str(), full.c_str()) != 0) {
            const int reason = errno;
            throw Refusal(archive_name,
                reason == EEXIST ? "the file '" + full.string() + "' already exists"
                                 : "cannot move '" + full.string() + "' into place: " + std::strerror(reason));
        }
        moved.files.push_back(full);
    }
    moved.Keep();
}

} // namespace

void ZipManager::CreateZipArchive(const std::string& src, const std::string& dest, bool includeFolder)
{
    auto report = [&](const std::string& why) {
        Log::Error("Failed to create the zip archive from {0} to {1} with exception: {2}", src, dest, why);
    };
    std::error_code error;
    if (!fs::is_directory(src, error)) return report("the folder '" + src + "' does not exist");
    if (fs::exists(fs::symlink_status(dest, error))) return report("the file '" + dest + "' already exists");
    int code = 0;
    Archive archive(zip_open(dest.c_str(), ZIP_CREATE | ZIP_EXCL, &code));
    if (!archive) return report(LibzipError(code));

    // Sorted, so the same folder always packs to the same archive.
    std::vector<fs::path> paths;
    for (fs::recursive_directory_iterator it(src, error), end; !error && it != end; it.increment(error))
        paths.push_back(it->path());
    if (error) return report(error.message());
    std::sort(paths.begin(), paths.end());
    // With includeFolder, "scenarios/Dust Devil" (with or without a final separator) names its entries "Dust
    // Devil/...".
    fs::path own = fs::path(src).lexically_normal();
    if (own.filename().empty()) own = own.parent_path();
    const std::string prefix_folder = includeFolder && !own.filename().empty() ? own.filename().string() + "/" : "";
    if (!prefix_folder.empty() && zip_dir_add(archive.get(), prefix_folder.c_str(), ZIP_FL_ENC_UTF_8) < 0)
        return report(zip_strerror(archive.get()));
    for (const fs::path& path : paths) {
        const std::string name = prefix_folder + fs::relative(path, src).generic_string();
        const fs::file_status status = fs::symlink_status(path, error);
        if (fs::is_directory(status)) {
            if (zip_dir_add(archive.get(), (name + "/").c_str(), ZIP_FL_ENC_UTF_8) < 0)
                return report(zip_strerror(archive.get()));
            continue;
        }
        if (!fs::is_regular_file(status)) continue; // links and devices stay out of an upload
        zip_source_t* source = zip_source_file(archive.get(), path.c_str(), 0, -1);
        if (source == nullptr) return report(zip_strerror(archive.get()));
        const zip_int64_t index = zip_file_add(archive.get(), name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            return report(zip_strerror(archive.get()));
        }
        if (zip_set_file_compression(archive.get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9) != 0)
            return report(zip_strerror(archive.get()));
    }
    zip_t* closing = archive.release();
    if (zip_close(closing) != 0) {
        report(zip_strerror(closing));
        zip_discard(closing);
        fs::remove(dest, error);
    }
}

void ZipManager::DecompressZipArchive(const std::string& srcPath, const std::string& dest)
{
    DecompressZipArchive(srcPath, dest, EntryNames::Utf8);
}

void ZipManager::DecompressZipArchive(const std::string& srcPath, const std::string& dest, EntryNames encoding)
{
    int code = 0;
    Archive archive(zip_open(srcPath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!archive) throw ZipError("The archive '" + srcPath + "' cannot be opened: " + LibzipError(code));
    Extract(archive.get(), srcPath, dest, encoding, Caps {});
}

void ZipManager::DecompressZipArchive(
    std::span<const uint8_t> bytes, std::string_view name, const std::string& dest, EntryNames encoding)
{
    DecompressZipArchive(bytes, name, dest, encoding, Caps {});
}

void ZipManager::DecompressZipArchive(std::span<const uint8_t> bytes, std::string_view name, const std::string& dest,
    EntryNames encoding, const Caps& caps)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source == nullptr) {
        const std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw ZipError("The archive '" + std::string(name) + "' cannot be opened: " + text);
    }
    Archive archive(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive) {
        zip_source_free(source);
        const std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw ZipError("The archive '" + std::string(name) + "' cannot be opened: " + text);
    }
    zip_error_fini(&error);
    Extract(archive.get(), name, dest, encoding, caps);
}

} // namespace korvun::engine
