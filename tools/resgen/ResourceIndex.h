#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace resgen {

/// One folder of the resource index: its files (load paths without extension) and its sub-folders.
struct IndexFolder {
    std::string path; ///< "" for the root, "PC/prefabs/tokens" below it.
    std::vector<std::string> files; ///< File names without extension, in ordinal order.
    std::map<std::string, IndexFolder> folders; ///< By folder name, in ordinal order.
};

/// Builds the index of the resource root: every file under it (hidden files skipped, one entry per name whatever
/// its extensions) and every named load path, which is listed even before its file exists.
IndexFolder ScanResources(const std::filesystem::path& root, const std::vector<std::string>& named);

/// The load paths of a list file: one a line, "#" lines and blank lines skipped.
std::vector<std::string> ReadNamedResources(const std::filesystem::path& list);

/// A C++ name for a file or folder name: every character other than an ASCII letter, digit or "_" becomes "_".
std::string Identifier(std::string_view name);

/// The generated header: class R with one nested class per folder, a constant per file and per sub-folder, and
/// the two lists of each folder.
std::string GenerateHeader(const IndexFolder& root);

} // namespace resgen
