#include "game/world/LevelFile.h"

#include "game/app/tables/Launcher.h"

#include "eng/io/Files.h"
#include "eng/io/Json.h"
#include "foundation/data/CSVContainer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

namespace korvun::game {

namespace {

using com::korvunworks::foundation::Error;
using Json = nlohmann::json;

/// A level scene is a few megabytes at most; anything larger is not one.
constexpr std::uintmax_t kMaxLevelBytes = 64ULL * 1024 * 1024;

constexpr std::string_view kWorldType = "korvun.game.WorldController";
constexpr std::string_view kMetaType = "korvun.game.WorldMeta";

/// The text a member holds; empty when the member is missing or holds something else (the library's own reading
/// throws then, and a file from outside may hold anything).
std::string TextMember(const Json& object, const char* member)
{
    const auto found = object.find(member);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

/// The first component of that type in the entities and their children, depth first.
const Json* FindComponent(const Json& entities, std::string_view type)
{
    if (!entities.is_array()) return nullptr;
    for (const Json& entity : entities) {
        if (!entity.is_object()) continue;
        if (const auto components = entity.find("components"); components != entity.end() && components->is_array())
            for (const Json& component : *components)
                if (component.is_object() && TextMember(component, "type") == type) return &component;
        if (const auto children = entity.find("children"); children != entity.end())
            if (const Json* found = FindComponent(*children, type)) return found;
    }
    return nullptr;
}

/// The file of a sheet named as the world names it ("world - zone data.xlsx$floodplains" or
/// "generated/Fixture - zones"), as the sheet reader looks for it in the data folder.
std::optional<std::filesystem::path> SheetFile(const std::filesystem::path& data, const std::string& sheet)
{
    std::string path = sheet;
    if (const size_t tab = sheet.find('$'); tab != std::string::npos)
        path = korvun::engine::CSVContainer::AssetPath(sheet.substr(0, tab), sheet.substr(tab + 1));
    for (const std::filesystem::path& candidate : { data / (path + ".csv"), data / path }) {
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

} // namespace

std::string LevelFile::TerrainSheetOf(const std::filesystem::path& file)
{
    const Launcher* map = Launcher::FindByScene(file.stem().string());
    return (map != nullptr ? *map : Launcher::Default()).tag_properties_sheet;
}

Error<LevelFile> LevelFile::Check(const std::filesystem::path& file, const std::string& terrainSheet)
{
    const std::string named = "level file \"" + file.string() + "\"";
    const auto refuse = [&named](const std::string& why) { return Error<LevelFile>::Failure(named + " " + why); };
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status)) return refuse("does not exist");
    if (std::filesystem::is_directory(status)) return refuse("is a folder, not a level scene file");
    if (!std::filesystem::is_regular_file(status)) return refuse("is not a regular file (a device or a pipe)");
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) return refuse("cannot be read: " + error.message());
    if (size == 0) return refuse("is empty");
    if (size > kMaxLevelBytes) return refuse("is larger than " + std::to_string(kMaxLevelBytes) + " bytes");
    const eng::IoValue<std::string> text = eng::ReadFileText(file);
    if (text.HasError()) return refuse("cannot be read: " + text.ErrorText());
    const Json scene = eng::ParseJsonOrDiscarded(text.Value());
    if (scene.is_discarded()) return refuse("is not valid JSON");
    if (!scene.is_object() || !scene.contains("entities") || !scene["entities"].is_array())
        return refuse("is not a scene: it has no \"entities\" list");
    const Json& entities = scene["entities"];
    if (FindComponent(entities, kWorldType) == nullptr)
        return refuse("holds no world: no entity has a \"" + std::string(kWorldType) + "\" component");
    const Json* meta = FindComponent(entities, kMetaType);
    if (meta == nullptr)
        return refuse("has no map description: no entity has a \"" + std::string(kMetaType) + "\" component");
    const Json fields = meta->value("fields", Json::object());
    const Json zones = fields.is_object() ? fields.value("zones", Json::array()) : Json::array();
    if (!zones.is_array() || zones.empty()) return refuse("lists no zones in its map description");
    const std::string sheet = fields.is_object() ? TextMember(fields, "mapdata") : std::string();
    if (sheet.empty()) return refuse("names no zone sheet (\"mapdata\" of its map description)");

    LevelFile level;
    level.file = file;
    level.dataFolder = file.parent_path().parent_path();
    level.scene = "levels/" + file.stem().string();
    level.zones = static_cast<int32_t>(std::min<size_t>(zones.size(), INT32_MAX));
    level.text = std::make_shared<const std::string>(text.Value());
    if (!SheetFile(level.dataFolder, sheet))
        return refuse("names the zone sheet \"" + sheet + "\", which its data folder \"" + level.dataFolder.string()
            + "\" does not hold");
    if (!terrainSheet.empty() && !SheetFile(level.dataFolder, terrainSheet))
        return refuse("lies in the data folder \"" + level.dataFolder.string()
            + "\", which does not hold the terrain sheet \"" + terrainSheet + "\" of its map");
    return Error<LevelFile>(std::move(level));
}

} // namespace korvun::game
