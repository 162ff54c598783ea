#pragma once

#include "foundation/core/Error.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace korvun::game {

/// A level scene file as a game is played on it, checked before it is loaded: both programs refuse a level the
/// same way, naming the file and what it lacks, instead of playing a map without its world or its zone sheet.
struct LevelFile {
    std::filesystem::path file;
    std::filesystem::path dataFolder; ///< The data folder the level lives in: the parent of its "levels" folder.
    std::string scene; ///< Its scene path in that folder ("levels/FloodPlains2d").
    int32_t zones = 0; ///< The zones its map description lists.
    /// The scene as the check read and parsed it, so that the game is started from the file that was checked
    /// without reading or parsing it again (eng::UseSceneFiles with the document).
    std::shared_ptr<const nlohmann::ordered_json> document;

    /// The level of `file`: an existing regular file holding a scene with a world and a map description that
    /// lists zones and names a zone sheet its data folder holds, which also holds `terrainSheet`, the sheet of
    /// the zones' terrain values the map played on it names. The error names the file and what is missing.
    static com::korvunworks::foundation::Error<LevelFile> Check(
        const std::filesystem::path& file, const std::string& terrainSheet);
    /// The terrain sheet of the map a level scene file is played as when nothing else names one: the official
    /// map whose scene it is, else the game's first map.
    static std::string TerrainSheetOf(const std::filesystem::path& file);
};

} // namespace korvun::game
