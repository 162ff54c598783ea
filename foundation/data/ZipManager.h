#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace korvun::engine {

/// Why an archive could not be extracted: a missing or damaged archive, a file that already exists, or an entry
/// the archive must not hold (a name that leaves the target folder, a link, a size over the caps).
class ZipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Packs a scenario folder into one standard zip archive (Deflate, entry names in UTF-8) for upload and unpacks a
/// downloaded one. Entry names are never trusted: every entry is checked before anything is written, so a hostile
/// archive writes nothing, and nothing is ever written outside the target folder.
class ZipManager {
public:
    /// How the names of entries are read.
    enum class EntryNames {
        Utf8, ///< As written, taken to be UTF-8 (what CreateZipArchive writes).
        Cp437, ///< The zip standard's old code page, unless an entry is marked as UTF-8.
    };

    /// Caps on what one archive may unpack to; a scenario folder is far smaller.
    static constexpr int64_t MAX_ENTRY_BYTES = 64LL * 1024 * 1024;
    static constexpr int64_t MAX_TOTAL_BYTES = 256LL * 1024 * 1024;
    static constexpr int64_t MAX_ENTRIES = 10000;
    /// Tighter caps for a caller that takes archives from strangers (the sharing service's uploads).
    struct Caps {
        int64_t entryBytes = MAX_ENTRY_BYTES;
        int64_t totalBytes = MAX_TOTAL_BYTES;
        int64_t entries = MAX_ENTRIES;
    };

    /// Packs every file under src into a new archive at dest, which must not exist yet, with the strongest
    /// compression; with includeFolder every entry name starts with src's own folder name. Failures are logged.
    static void CreateZipArchive(const std::string& src, const std::string& dest, bool includeFolder);

    /// Extracts the archive into dest (made when missing); throws ZipError naming the archive and the cause.
    static void DecompressZipArchive(const std::string& srcPath, const std::string& dest);
    static void DecompressZipArchive(const std::string& srcPath, const std::string& dest, EntryNames encoding);
    /// The same for an archive in memory (a download not yet on disk); `name` stands for it in messages.
    static void DecompressZipArchive(
        std::span<const uint8_t> archive, std::string_view name, const std::string& dest, EntryNames encoding);
    static void DecompressZipArchive(std::span<const uint8_t> archive, std::string_view name, const std::string& dest,
        EntryNames encoding, const Caps& caps);
};

} // namespace korvun::engine
