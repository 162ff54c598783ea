#pragma once

#include "eng/io/IoResult.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// Whole-file helpers. Every failure comes back as an error text naming the path; none throws.

/// The most bytes a file read whole may hold unless its reader names a smaller cap: several times the largest
/// level, save or sheet the game writes, so that a huge file is refused before it is read rather than filling
/// memory.
inline constexpr std::uintmax_t kMaxWholeFileBytes = std::uintmax_t { 64 } << 20;

/// Only a regular file (links followed) is read: a FIFO, device or socket is refused with that reason instead
/// of blocking or reading without end, and a file larger than max_bytes is refused before its first byte.
IoValue<std::vector<uint8_t>> ReadFileBytes(
    const std::filesystem::path& path, std::uintmax_t max_bytes = kMaxWholeFileBytes);
/// The file as UTF-8 text. A UTF-8 byte-order mark is dropped; UTF-16 text (with its byte-order mark) is
/// converted to UTF-8, since spreadsheet exports arrive in either form.
IoValue<std::string> ReadFileText(const std::filesystem::path& path, std::uintmax_t max_bytes = kMaxWholeFileBytes);

/// Plain write: creates or truncates the file. A failure half-way can leave a partial file; use the atomic
/// forms for anything the player would lose (saves, settings).
IoResult WriteFileBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes);
IoResult WriteFileText(const std::filesystem::path& path, std::string_view text);

/// Atomic replace: writes a temporary file in the same folder, flushes it to disk, then renames it over the
/// target. Either the new content is complete or the old file is left exactly as it was.
IoResult WriteFileBytesAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes);
IoResult WriteFileTextAtomic(const std::filesystem::path& path, std::string_view text);

bool FileExists(const std::filesystem::path& path); ///< A regular file (or a link to one).
bool FolderExists(const std::filesystem::path& path); ///< A folder (or a link to one).

/// Deletes one file; a missing file or a folder is an error.
IoResult DeleteFile(const std::filesystem::path& path);
/// Deletes a folder and everything in it; a missing folder is an error.
IoResult DeleteFolder(const std::filesystem::path& path);
/// Renames a file or folder, replacing an existing target file.
IoResult RenameFile(const std::filesystem::path& from, const std::filesystem::path& to);
/// Creates the folder and any missing parents; an existing folder is fine.
IoResult CreateFolders(const std::filesystem::path& path);

struct FolderEntry {
    std::string name; ///< File or folder name without the path.
    bool is_folder = false;

    bool operator==(const FolderEntry&) const = default;
};

/// The entries of a folder sorted by name (byte order), so that listings never depend on the file system's
/// order.
IoValue<std::vector<FolderEntry>> ListFolder(const std::filesystem::path& path);

} // namespace eng
