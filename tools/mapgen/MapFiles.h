#pragma once

#include "tools/mapgen/GeneratedMap.h"

#include "eng/io/IoResult.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace korvun::mapgen {

/// One generated file: its path below the repository root and its bytes.
struct MapFile {
    std::string path;
    std::vector<uint8_t> bytes;
};

/// Every file a map is made of: the zone shape file, the phone level scene, the zone sheet, the preview, and
/// the desktop level scene with its meshes.
eng::IoValue<std::vector<MapFile>> MapFiles(const GeneratedMap& map);

/// The command that remakes a map's files, for messages that ask someone to run it.
std::string RegenerateCommand(const std::string& sketch_path);

/// Writes the files below root (atomically, one by one).
eng::IoResult WriteMapFiles(const std::vector<MapFile>& files, const std::filesystem::path& root);

/// The paths whose bytes below root differ from the files (a missing file differs).
std::vector<std::string> DifferingMapFiles(const std::vector<MapFile>& files, const std::filesystem::path& root);

} // namespace korvun::mapgen
