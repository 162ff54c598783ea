/*
 * Checks a level scene file before a game is started on it. LevelFile::Check goes from cheap tests
 * to costly ones: the file's kind and size, its JSON, the world and map description, then sizes
 * and positions, and last the sheets in the data folder. The helpers search the parsed tree and
 * return pointers or references into it, so that tree must outlive their results. The refusal
 * helpers return an empty string for "fits" and otherwise the end of a sentence, which Check puts
 * after the file's name. The first refusal ends the check.
 */
#include "game/world/LevelFile.h"

#include "game/app/tables/Launcher.h"
#include "game/world/Lattice.h"

#include "eng/io/Files.h"
#include "eng/io/Json.h"
#include "foundation/data/CSVContainer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

namespace korvun::game {

namespace {

using com::korvunworks::foundation::Error;
using Json = nlohmann::ordered_json;

/// A level scene is a few megabytes at most; anything larger is not one.
constexpr std::uintmax_t kMaxLevelBytes = 64ULL * 1024 * 1024;

// Component types are matched by their whole text, case included, so these must equal what the
// scene files write.
constexpr std::string_view kWorldType = "korvun.game.WorldController";
constexpr std::string_view kMetaType = "korvun.game.WorldMeta";
constexpr std::string_view kLatticeType = "korvun.game.Lattice";
constexpr std::string_view kZoneType = "korvun.game.ZoneController";
/// A map is drawn a few thousand units across; its camera and clouds span the world's size.
constexpr double kMaxWorldSide = 100000.0;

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
    // This test also ends the recursion: a "children" member that is no list counts as having no
    // entities.
    if (!entities.is_array()) return nullptr;
    for (const Json& entity : entities) {
        if (!entity.is_object()) continue;
        // An entity's own components are looked at before its children, and its children before
        // the next entity, so with two map descriptions in a scene the first in that order is the
        // one checked.
        if (const auto components = entity.find("components"); components != entity.end() && components->is_array())
            for (const Json& component : *components)
                if (component.is_object() && TextMember(component, "type") == type) return &component;
        // The pointer found leads into the parsed tree and dies with it.
        if (const auto children = entity.find("children"); children != entity.end())
            if (const Json* found = FindComponent(*children, type)) return found;
    }
    return nullptr;
}

/// Every component of that type in the entities and their children, depth first.
void FindComponents(const Json& entities, std::string_view type, std::vector<const Json*>& found)
{
    // Results are appended and `found` is not cleared, which lets the recursion gather every level
    // into one list.
    if (!entities.is_array()) return;
    for (const Json& entity : entities) {
        if (!entity.is_object()) continue;
        if (const auto components = entity.find("components"); components != entity.end() && components->is_array())
            for (const Json& component : *components)
                if (component.is_object() && component.value("type", std::string()) == type)
                    found.push_back(&component);
        if (const auto children = entity.find("children"); children != entity.end())
            FindComponents(*children, type, found);
    }
}

// The component's "fields" object, or a shared empty object when there is none, so callers can
// look members up without a test of their own.
const Json& FieldsOf(const Json& component)
{
    // Static because a reference to it is returned; a local object would be gone by then.
    static const Json none = Json::object();
    const auto fields = component.find("fields");
    return fields != component.end() && fields->is_object() ? *fields : none;
}

/// A member that is a whole number; none when it is absent. A member of another kind is refused by name.
struct WholeNumber {
    std::optional<int64_t> value;
    std::string refusal;
};

/// `named` is how a refusal names the member: "\"numhexes\" width".
WholeNumber WholeMember(const Json& object, const std::string& key, const std::string& named, int64_t absent)
{
    // An absent member gives the caller's default, so only a member that is present can be
    // refused.
    const auto member = object.find(key);
    if (member == object.end()) return { absent, {} };
    // The unsigned case comes first because the library counts unsigned numbers as integers too. A
    // value past the signed range is cut to INT64_MAX rather than wrapping to a negative, so the
    // range checks still see it as too large.
    if (member->is_number_unsigned())
        return { static_cast<int64_t>(std::min<uint64_t>(member->get<uint64_t>(), INT64_MAX)), {} };
    if (member->is_number_integer()) return { member->get<int64_t>(), {} };
    // A number written with a fraction or exponent is stored as floating point and lands here, so
    // 18.0 is refused as well as "18".
    return { std::nullopt, named + " is not a whole number" };
}

std::string Quoted(const std::string& key)
{
    return "\"" + key + "\"";
}

/// A number as the file would write it.
std::string Number(double value)
{
    // The library's writer keeps a floating value recognisable as one: 1024 appears in a refusal
    // as 1024.0.
    return Json(value).dump();
}

/// Why the lattice's sizes do not fit its hexes, naming the field; empty when they do.
std::string LatticeRefusal(const Json& lattice)
{
    // Sizes are settled first, since the hex checks below measure against them.
    const Json& fields = FieldsOf(lattice);
    const auto side = [&fields](const char* size, const char* which, int64_t absent) {
        // A size that is missing or is no object is read as an empty object, so both of its sides
        // take their defaults.
        const auto member = fields.find(size);
        const Json& object = member != fields.end() && member->is_object() ? *member : Json::object();
        return WholeMember(object, which, Quoted(size) + " " + which, absent);
    };
    // The order matters, as the code below reads these by index: 0 radius, 1 columns, 2 rows, 3
    // and 4 the lookup picture's width and height. The defaults stand in for members the file
    // leaves out.
    const WholeNumber numbers[] = { WholeMember(fields, "radius", Quoted("radius"), 18), side("numhexes", "width", 0),
        side("numhexes", "height", 0), side("lookupsize", "width", 128), side("lookupsize", "height", 64) };
    // This must come before the values are dereferenced, because a refused member holds none. A
    // text for the width of "numhexes" ends as: gives its lattice a size that "numhexes" width is
    // not a whole number.
    for (const WholeNumber& number : numbers)
        if (!number.value) return "gives its lattice a size that " + number.refusal;
    const int64_t columns = *numbers[1].value;
    const int64_t rows = *numbers[2].value;
    // With the default lookup size this is 128 * 64 = 8192, so hex indices run from 0 to 8191.
    const int64_t pixels = *numbers[3].value * *numbers[4].value;
    if (const std::optional<std::string> refused
        = Lattice::SizeRefusal(*numbers[0].value, columns, rows, *numbers[3].value, *numbers[4].value))
        return "gives its lattice a size it cannot have: " + *refused;
    // Each hex has its cell of the grid and its pixel of the lookup picture.
    const auto hexRefusal = [&](const Json& hex, const std::string& owner) -> std::string {
        // Entries that are no objects are passed over, not refused.
        if (!hex.is_object()) return {};
        // A hex that leaves out its column, row or index is taken to be at 0, which still has to
        // lie inside the grid.
        const WholeNumber col = WholeMember(hex, "col", Quoted("col"), 0);
        const WholeNumber row = WholeMember(hex, "row", Quoted("row"), 0);
        const WholeNumber index = WholeMember(hex, "index", Quoted("index"), 0);
        for (const WholeNumber* number : { &col, &row, &index })
            if (!number->value) return "gives a hex of " + owner + " a place that " + number->refusal;
        // Columns and rows count from 0: in a grid of 40 x 30 the last hex is at column 39, row
        // 29, and column 40 is refused.
        if (*col.value < 0 || *row.value < 0 || *col.value >= columns || *row.value >= rows)
            return "places a hex of " + owner + " at column " + std::to_string(*col.value) + ", row "
                + std::to_string(*row.value) + ", outside its lattice's \"numhexes\" " + std::to_string(columns) + " x "
                + std::to_string(rows);
        if (*index.value < 0 || *index.value >= pixels)
            return "numbers a hex of " + owner + " " + std::to_string(*index.value) + ", past the "
                + std::to_string(pixels) + " pixels of its lattice's \"lookupsize\"";
        return {};
    };
    // Hexes are kept in two places, the "orphans" without a zone and the "perzone" bundles. Both
    // go through the same check, and only the owner named in the refusal differs.
    if (const auto orphans = fields.find("orphans"); orphans != fields.end() && orphans->is_array())
        for (const Json& hex : *orphans)
            if (std::string refused = hexRefusal(hex, "no zone"); !refused.empty()) return refused;
    if (const auto perzone = fields.find("perzone"); perzone != fields.end() && perzone->is_array())
        for (const Json& bundle : *perzone) {
            if (!bundle.is_object()) continue;
            const std::string owner = "zone \"" + bundle.value("ident", std::string()) + "\"";
            if (const auto hexes = bundle.find("hexes"); hexes != bundle.end() && hexes->is_array())
                for (const Json& hex : *hexes)
                    if (std::string refused = hexRefusal(hex, owner); !refused.empty()) return refused;
        }
    return {};
}

/// Why the world's size does not hold its zones, naming the field; empty when it does.
std::string WorldSizeRefusal(const Json& metaFields, const Json& entities)
{
    // These sizes hold when the map description has no "worldsize" at all; one that is present
    // must give both numbers.
    double width = 1024.0;
    double height = 768.0;
    if (const auto size = metaFields.find("worldsize"); size != metaFields.end()) {
        const auto number = [&size](const char* axis, double& out) {
            if (!size->is_object() || !size->contains(axis) || !(*size)[axis].is_number()) return false;
            out = (*size)[axis].get<double>();
            return true;
        };
        // Stops at the first axis that fails, so a size with only one usable number is refused as
        // a whole.
        if (!number("x", width) || !number("y", height))
            return "gives its map description a \"worldsize\" that is not a size of two numbers";
    }
    // Written as a negated "fits" so that a value which is not a number, for which every
    // comparison is false, would be refused too.
    if (!(width > 0.0 && width <= kMaxWorldSide && height > 0.0 && height <= kMaxWorldSide))
        return "gives its map description a \"worldsize\" of " + Number(width) + " x " + Number(height)
            + ": a map is more than 0 and at most " + Number(kMaxWorldSide) + " units a side";
    std::vector<const Json*> zones;
    FindComponents(entities, kZoneType, zones);
    for (const Json* zone : zones) {
        const Json& fields = FieldsOf(*zone);
        const auto at = fields.find("_position");
        // A zone without a position object is left out of the check.
        if (at == fields.end() || !at->is_object()) continue;
        const double x = at->value("x", 0.0);
        const double y = at->value("y", 0.0);
        // Positions are measured from the map's centre, so half the size counts on either side,
        // edges included. In a world of 1024 x 768, x may run from -512 to 512 and y from -384 to
        // 384.
        if (!(std::abs(x) <= width / 2.0 && std::abs(y) <= height / 2.0))
            return "places a zone at (" + Number(x) + ", " + Number(y)
                + "), outside its map description's \"worldsize\" of " + Number(width) + " x " + Number(height)
                + " around the map's centre";
    }
    return {};
}

/// The file of a sheet named as the world names it ("world - zone data.xlsx$floodplains" or
/// "generated/Fixture - zones"), as the sheet reader looks for it in the data folder.
std::optional<std::filesystem::path> SheetFile(const std::filesystem::path& data, const std::string& sheet)
{
    // Without a '$' the name is already a path in the data folder. With one, the part before the
    // first '$' is the workbook and the rest its tab, and AssetPath joins the two into the path.
    std::string path = sheet;
    if (const size_t tab = sheet.find('$'); tab != std::string::npos)
        path = korvun::engine::CSVContainer::AssetPath(sheet.substr(0, tab), sheet.substr(tab + 1));
    // The name with ".csv" added is tried first, then the name as it stands, for sheets named with
    // their extension.
    for (const std::filesystem::path& candidate : { data / (path + ".csv"), data / path }) {
        // With an error code a candidate that cannot be examined counts as not found, where the
        // other overload would throw.
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

} // namespace

// Looks the map up by the file's name without folder or extension, so "levels/FloodPlains2d.json"
// asks for "FloodPlains2d".
std::string LevelFile::TerrainSheetOf(const std::filesystem::path& file)
{
    const Launcher* map = Launcher::FindByScene(file.stem().string());
    return (map != nullptr ? *map : Launcher::Default()).tag_properties_sheet;
}

// Each step relies on those before it, so their order must stay. A refusal reads as one sentence:
// the quoted path, then the reason.
Error<LevelFile> LevelFile::Check(const std::filesystem::path& file, const std::string& terrainSheet)
{
    const std::string named = "level file \"" + file.string() + "\"";
    const auto refuse = [&named](const std::string& why) { return Error<LevelFile>::Failure(named + " " + why); };
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status)) return refuse("does not exist");
    if (std::filesystem::is_directory(status)) return refuse("is a folder, not a level scene file");
    // Tested before the size and the contents are asked for, since reading a pipe or a device may
    // block or never end.
    if (!std::filesystem::is_regular_file(status)) return refuse("is not a regular file (a device or a pipe)");
    // The call resets `error` when it succeeds, so the test below sees only its own outcome.
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) return refuse("cannot be read: " + error.message());
    if (size == 0) return refuse("is empty");
    // Keeps an oversized file from being read into memory and parsed.
    if (size > kMaxLevelBytes) return refuse("is larger than " + std::to_string(kMaxLevelBytes) + " bytes");
    const eng::IoValue<std::string> text = eng::ReadFileText(file);
    if (text.HasError()) return refuse("cannot be read: " + text.ErrorText());
    eng::IoValue<Json> parsed = eng::ParseOrderedJson(text.Value());
    if (parsed.HasError()) return refuse("is not valid JSON: " + parsed.ErrorText());
    const Json& scene = parsed.Value();
    if (!scene.is_object() || !scene.contains("entities") || !scene["entities"].is_array())
        return refuse("is not a scene: it has no \"entities\" list");
    const Json& entities = scene["entities"];
    if (FindComponent(entities, kWorldType) == nullptr)
        return refuse("holds no world: no entity has a \"" + std::string(kWorldType) + "\" component");
    const Json* meta = FindComponent(entities, kMetaType);
    if (meta == nullptr)
        return refuse("has no map description: no entity has a \"" + std::string(kMetaType) + "\" component");
    // A copy, as is `zones` below, so both stay usable after the parsed tree is moved out further
    // down.
    const Json fields = meta->value("fields", Json::object());
    const Json zones = fields.is_object() ? fields.value("zones", Json::array()) : Json::array();
    // An absent "zones" member becomes an empty list and is refused here with the same words as an
    // empty one.
    if (!zones.is_array() || zones.empty()) return refuse("lists no zones in its map description");
    const std::string sheet = fields.is_object() ? TextMember(fields, "mapdata") : std::string();
    if (sheet.empty()) return refuse("names no zone sheet (\"mapdata\" of its map description)");
    if (std::string refused = WorldSizeRefusal(fields, entities); !refused.empty()) return refuse(refused);
    std::vector<const Json*> lattices;
    FindComponents(entities, kLatticeType, lattices);
    // A scene without a lattice passes; with several, every one has to fit.
    for (const Json* lattice : lattices)
        if (std::string refused = LatticeRefusal(*lattice); !refused.empty()) return refuse(refused);

    LevelFile level;
    level.file = file;
    // Two steps up from the file: "data/levels/FloodPlains2d.json" gives "data". The sheets are
    // looked for there.
    level.dataFolder = file.parent_path().parent_path();
    level.scene = "levels/" + file.stem().string();
    // Capped so that the count cannot wrap when narrowed to 32 bits.
    level.zones = static_cast<int32_t>(std::min<size_t>(zones.size(), INT32_MAX));
    // Moves the tree out instead of copying it. `scene`, `entities`, `meta` and the lattice
    // pointers refer to the moved object, so nothing after this may read them.
    level.document = std::make_shared<const Json>(std::move(parsed.Value()));
    if (!SheetFile(level.dataFolder, sheet))
        return refuse("names the zone sheet \"" + sheet + "\", which its data folder \"" + level.dataFolder.string()
            + "\" does not hold");
    // An empty name means the caller has no terrain sheet to ask for, and the test is skipped.
    if (!terrainSheet.empty() && !SheetFile(level.dataFolder, terrainSheet))
        return refuse("lies in the data folder \"" + level.dataFolder.string()
            + "\", which does not hold the terrain sheet \"" + terrainSheet + "\" of its map");
    return Error<LevelFile>(std::move(level));
}

} // namespace korvun::game
