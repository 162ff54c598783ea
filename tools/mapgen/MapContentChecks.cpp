/*
 * Reads a generated level scene and its data sheets back from disk and answers a list of problems
 * in plain sentences, which is empty when nothing was found. For a scene, SceneChecker first
 * copies what it needs into SceneZone records and then runs its checks over those, collecting
 * faults instead of stopping at the first. CheckGeneratedSheets applies the sheet rules to the
 * sheets folder. Both ways share the sheet readers, but the scene check drops the faults these
 * find and reports only where scene and sheets disagree.
 */
#include "tools/mapgen/MapContentChecks.h"

#include "tools/mapgen/ZoneSheet.h"

#include "foundation/data/CSVCells.h"
#include "foundation/data/CSVContainer.h"
#include "foundation/geometry/SvgPolygon.h"

#include "eng/core/Fields.h"
#include "eng/io/Files.h"
#include "eng/io/Json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace korvun::mapgen {

namespace {

using Json = nlohmann::ordered_json;
using eng::Vector2;
using engine::CSVCells;
using engine::CSVContainer;
using engine::SvgPolygon;

// Serves two tests, both counting the distance itself as near: whether two road segments meet, and
// whether a segment's end lies at its zone's border.
constexpr float kRoadJoinDistance = 16.0f;
constexpr const char* kTagSheet = "generated/Terrain Values - default.csv";

const std::set<std::string>& TagKinds()
{
    static const std::set<std::string> kinds { "base", "road", "feature", "site" };
    return kinds;
}

// A type of -1 means the scene gave none; it equals none of the kinds 0 to 2 that a zone's tags
// can ask for.
struct SceneRoad {
    std::vector<Vector2> points;
    int32_t type = -1;
};

// One zone's link to another. A zone of -1 marks a reference that named no zone, and the checks
// that follow links have to skip it. Of the shared border only the number of edges is kept.
struct SceneLink {
    int zone = -1;
    int64_t terrain = -1;
    int64_t road = -1;
    int edges = 0;
};

struct ScenePosition {
    Vector2 point;
    bool enabled = false;
};

// What the checks know of one zone, filled in stages: the ident by ReadZones, the controller's
// data by ReadZone, the hex count and bundle flag by ReadLattice, and the tags by CheckSheets. A
// check that reads a field has to run after its stage.
struct SceneZone {
    std::string ident;
    // Stays null for a zone without a controller, so users test it first.
    std::shared_ptr<SvgPolygon> polygon;
    std::vector<SceneLink> links;
    std::vector<SceneRoad> roads;
    std::map<std::string, ScenePosition> positions;
    std::vector<std::pair<std::string, Vector2>> sites; ///< The listed sites: kind and point.
    std::vector<std::string> tags; ///< From the zone sheet.
    bool on_edge = false;
    // The core type's number as the scene stores it, or -1 when it gives none.
    int64_t core = -1;
    // Hexes of the zone's bundle marked as inside it; the sheet's num_hexes must equal this.
    int inside_hexes = 0;
    bool has_bundle = false;
};

/// A sheet read by the game's own sheet rules; problems are added with the file named. `skiprows` lines stand
/// before its header, as the game reads it.
std::optional<CSVContainer> ReadSheet(
    const std::filesystem::path& path, std::vector<std::string>& problems, int skiprows = 0)
{
    eng::IoValue<std::string> text = eng::ReadFileText(path);
    if (text.HasError()) {
        problems.push_back(path.string() + ": cannot be read: " + text.ErrorText());
        return std::nullopt;
    }
    // Wrong line ends are reported, but reading goes on so that the faults in the cells come out
    // in the same run.
    if (text.Value().find('\r') != std::string::npos)
        problems.push_back(path.string() + ": has carriage returns; sheets end their lines with line feeds only");
    if (!text.Value().empty() && text.Value().back() != '\n')
        problems.push_back(path.string() + ": does not end with a line feed");
    CSVContainer::Result sheet = CSVContainer::Parse(text.Value(), path.string(), true, skiprows);
    if (sheet.HasError()) {
        problems.push_back(path.string() + ": breaks the sheet rules: " + sheet.ErrorText());
        return std::nullopt;
    }
    const CSVContainer& csv = sheet.GetValue();
    if (csv.colIds.empty()) problems.push_back(path.string() + ": has no header row");
    // An insert that adds nothing means the name was there already, so each repeat of a column is
    // reported.
    std::set<std::string> seen;
    for (const std::string& column : csv.colIds) {
        if (column.empty()) problems.push_back(path.string() + ": a header cell is empty");
        if (!seen.insert(column).second)
            problems.push_back(path.string() + ": column \"" + column + "\" appears twice");
    }
    for (int row = 0; row < csv.Count(); ++row) {
        const engine::CSVRow& cells = csv.csv[static_cast<std::size_t>(row)];
        // A sheet of a header alone reads as one row without any cell.
        if (std::none_of(cells.begin(), cells.end(), [](const auto& cell) { return cell.has_value(); })) continue;
        // A row can be wrong in two ways: a cell without a value, or a number of cells other than
        // the header's. The row number in the message counts from 1 and includes the header and
        // the skipped lines: the first data row is 2, or 3 when one line was skipped.
        bool short_row = std::any_of(cells.begin(), cells.end(), [](const auto& cell) { return !cell.has_value(); });
        if (short_row || cells.size() != csv.colIds.size())
            problems.push_back(
                path.string() + ": row " + std::to_string(row + 2 + skiprows) + " is not as wide as the header");
    }
    return csv;
}

void RequireColumns(const CSVContainer& csv, const std::vector<std::string>& columns, const std::filesystem::path& path,
    std::vector<std::string>& problems)
{
    // Compares the whole list, so a missing, an additional or a moved column fails alike.
    if (csv.colIds != columns) {
        std::string expected;
        for (const std::string& column : columns)
            expected += (expected.empty() ? "" : ", ") + column;
        problems.push_back(path.string() + ": columns must be exactly " + expected);
    }
}

/// The tag kinds of the tag-properties sheet, checked on the way.
std::map<std::string, std::string> ReadTagSheet(const std::filesystem::path& path, std::vector<std::string>& problems)
{
    // Answers each tag's kind by its ident. The map stays empty when the sheet cannot be read, and
    // a zone sheet checked against it then has each of its tags reported as unknown.
    std::map<std::string, std::string> kinds;
    std::optional<CSVContainer> csv = ReadSheet(path, problems);
    if (!csv) return kinds;
    RequireColumns(*csv, { "ident", "type", "terrain_type_weighting", "gov_terrain_mod" }, path, problems);
    for (int row = 0; row < csv->Count(); ++row) {
        const std::string where = path.string() + ": row " + std::to_string(row + 2);
        std::string ident = csv->GetValue(row, 0);
        std::string kind = csv->GetValue(row, 1);
        if (ident.empty()) problems.push_back(where + ": the ident is empty");
        if (!TagKinds().contains(kind))
            problems.push_back(where + ": type \"" + kind + "\" is not one of base, road, feature, site");
        // Columns 2 and 3 are the two numeric ones. The test for a finite value is needed besides
        // the one for negatives, because NaN is not below 0 and would pass.
        for (int col : { 2, 3 }) {
            float value = 0;
            if (!CSVCells::ParseFloat(csv->GetValue(row, col), value) || !std::isfinite(value) || value < 0)
                problems.push_back(where + ": " + csv->colIds[static_cast<std::size_t>(col)]
                    + " must be a number of 0 or more, not \"" + csv->GetValue(row, col) + "\"");
        }
        // The first entry of a tag is kept and a repeat only reported. A tag with a wrong kind is
        // stored as well, so zone sheets that use it do not add a second complaint.
        if (!kinds.emplace(ident, kind).second) problems.push_back(where + ": tag \"" + ident + "\" is listed twice");
    }
    // CheckSheets wants a base tag on each zone, which no zone could have without one here.
    bool has_base = std::any_of(kinds.begin(), kinds.end(), [](const auto& entry) { return entry.second == "base"; });
    if (!has_base) problems.push_back(path.string() + ": no tag is of type \"base\"");
    return kinds;
}

/// Per-column checks of a zone sheet; answers the sheet when it could be read at all.
std::optional<CSVContainer> ReadZoneSheet(const std::filesystem::path& path,
    const std::map<std::string, std::string>& tag_kinds, std::vector<std::string>& problems)
{
    std::optional<CSVContainer> csv = ReadSheet(path, problems);
    if (!csv) return csv;
    RequireColumns(*csv, ZoneSheetColumns(), path, problems);
    // A missing cell or column reads as empty text, which then fails the column's own test below,
    // so no separate test for absence is needed.
    auto cell = [&](int row, std::string_view column) { return csv->GetValue(row, column).value_or(""); };
    for (int row = 0; row < csv->Count(); ++row) {
        const std::string where = path.string() + ": row " + std::to_string(row + 2) + " (" + cell(row, "ident") + ")";
        for (const std::string& tag : CSVCells::Split(cell(row, "tags")))
            if (!tag_kinds.contains(tag))
                problems.push_back(where + ": tag \"" + tag + "\" has no entry in the tag-properties sheet");
        // Receives the parsed number and is looked at only when parsing worked, since the failed
        // parse ends the condition first.
        int32_t whole = 0;
        for (std::string_view column : { "num_hexes", "initial_population" })
            if (!CSVCells::ParseInt(cell(row, column), whole) || whole <= 0)
                problems.push_back(where + ": " + std::string(column) + " must be a whole number above 0");
        float share = 0;
        // The range is tested in the positive and then negated so that NaN, for which both
        // comparisons are false, is reported too.
        for (std::string_view column :
            { "gov_support_perc", "hostile_support_perc", "road_assessment", "security_level" })
            if (!CSVCells::ParseFloat(cell(row, column), share) || !(share >= 0 && share <= 1))
                problems.push_back(where + ": " + std::string(column) + " must be a number from 0 to 1");
        // These may be negative or above 1; they only have to be finite.
        for (std::string_view column : { "taliban_bias", "attack_priority_starting_mod" })
            if (!CSVCells::ParseFloat(cell(row, column), share) || !std::isfinite(share))
                problems.push_back(where + ": " + std::string(column) + " must be a number");
        bool flag = false;
        if (!CSVCells::ParseBool(cell(row, "has_militairy_hq"), flag))
            problems.push_back(where + ": has_militairy_hq must be true or false");
        if (cell(row, "real_zone_name").empty()) problems.push_back(where + ": real_zone_name is empty");
    }
    // The sheet is returned even when its cells had faults, so that CheckSheets can still compare
    // it with the scene.
    return csv;
}

std::optional<Vector2> ReadPoint(const Json& json)
{
    // The keys are tested before they are read, because reading an absent key of a const JSON
    // object is not allowed.
    if (!json.is_object() || !json.contains("x") || !json.contains("y") || !json["x"].is_number()
        || !json["y"].is_number())
        return std::nullopt;
    return Vector2 { json["x"].get<float>(), json["y"].get<float>() };
}

// Answers the fields of the first component of that type, or null. A component without fields
// counts as absent. The pointer leads into the scene's JSON and is good only as long as that
// lives.
const Json* FindComponent(const Json& entity, std::string_view type)
{
    if (!entity.contains("components")) return nullptr;
    for (const Json& component : entity["components"])
        if (component.value("type", "") == type && component.contains("fields")) return &component["fields"];
    return nullptr;
}

// Looks among the direct children only, not deeper, and answers the first of that name.
const Json* FindChild(const Json& entity, std::string_view name)
{
    if (!entity.contains("children")) return nullptr;
    for (const Json& child : entity["children"])
        if (child.value("name", "") == name) return &child;
    return nullptr;
}

/// The zone a reference such as "Map/Zones/Alpha#korvun.game.ZoneController" names, or -1.
int ZoneOfReference(const Json& reference, const std::map<std::string, int>& zone_paths)
{
    // The whole text has to match a known path, component type included.
    if (!reference.is_string()) return -1;
    auto found = zone_paths.find(reference.get<std::string>());
    return found == zone_paths.end() ? -1 : found->second;
}

// Negative, zero or positive for before, equal or after; "alpha" and "Alpha" are equal.
int CompareIgnoringCase(const std::string& a, const std::string& b)
{
    std::string la = CSVCells::Lower(a);
    std::string lb = CSVCells::Lower(b);
    return la < lb ? -1 : (la == lb ? 0 : 1);
}

// Measured to the border from either side, so a point deep inside the zone is far away, not at
// distance 0.
float DistanceToOutline(const SvgPolygon& polygon, Vector2 p)
{
    return Vector2::Distance(p, polygon.NearestPointOnBorder(p));
}

/// Whether road segment `candidate` ends near one of `road`'s points, as the road network joins them.
bool RoadsMeet(const SceneRoad& road, const SceneRoad& candidate)
{
    // An empty segment has no front or back point to ask for.
    if (road.points.empty() || candidate.points.empty()) return false;
    // Not symmetric: any stored point of `road` counts, but only the two ends of `candidate`. The
    // line between points does not count: a road from (0, 0) to (100, 0) with no point between is
    // not met by one ending at (50, 0), which is 50 away from both. A caller that wants either
    // direction has to ask twice.
    for (Vector2 v : road.points)
        if (Vector2::Distance(v, candidate.points.front()) <= kRoadJoinDistance
            || Vector2::Distance(v, candidate.points.back()) <= kRoadJoinDistance)
            return true;
    return false;
}

// Holds the state of one check of one scene. Run fills the zone records first and the checks then
// read them; the problems gather in m_problems. Since nothing is cleared between runs, an object
// serves for a single Run.
class SceneChecker {
public:
    SceneChecker(const std::filesystem::path& data_dir, const MapRequirements& requirements)
        : m_data_dir(data_dir)
        , m_requirements(requirements)
        , m_scene_file((data_dir / (requirements.scene + ".json")).string())
    {
    }

    std::vector<std::string> Run()
    {
        // A file that cannot be read or parsed ends the run with that one problem.
        eng::IoValue<std::string> text = eng::ReadFileText(m_scene_file);
        if (text.HasError()) return { m_scene_file + ": cannot be read: " + text.ErrorText() };
        Json scene = eng::ParseOrderedJsonOrDiscarded(text.Value());
        if (scene.is_discarded()) return { m_scene_file + ": is not valid JSON" };
        // Without the scene description or the zone objects there is nothing to compare, so only
        // what was found so far is answered.
        if (!ReadZones(scene)) return m_problems;
        CheckOrder();
        CheckLinks();
        CheckConnected();
        CheckRoads();
        CheckPositions();
        CheckRequirements();
        // Has to come before CheckSites: it stores the sheet's tags in the zones, and SiteUnfit
        // judges sites by those tags.
        CheckSheets();
        CheckSites();
        return m_problems;
    }

private:
    // Puts the scene file in front. Faults of a sheet are added to m_problems directly with the
    // sheet's path instead.
    void Problem(const std::string& what) { m_problems.push_back(m_scene_file + ": " + what); }

    bool ReadZones(const Json& scene)
    {
        const Json* root = nullptr;
        const Json* meta = nullptr;
        // The condition assigns meta as it tests it. An entity without the component sets it back
        // to null, so after the loop meta is set only if the loop was left by the break, together
        // with root.
        if (scene.contains("entities"))
            for (const Json& entity : scene["entities"])
                if ((meta = FindComponent(entity, "korvun.game.WorldMeta"))) {
                    root = &entity;
                    break;
                }
        if (!meta) {
            Problem("no root object carries the scene description WorldMeta");
            return false;
        }
        m_zone_sheet_id = meta->value("mapdata", "");
        const Json* zones = FindChild(*root, "Zones");
        if (!zones || !zones->contains("children")) {
            Problem("the root object has no \"Zones\" object with the zones below it");
            return false;
        }
        // Repeats the form that LevelScenePaths writes, as in
        // "Map/Zones/Alpha#korvun.game.ZoneController".
        const std::string prefix = root->value("name", "") + "/Zones/";
        // Names are registered for all zones before any zone is read in full, because a link may
        // point to a zone further down the list.
        for (const Json& object : (*zones)["children"]) {
            SceneZone zone;
            zone.ident = object.value("name", "");
            // The size before the push is the index the zone is about to get. Of two zones with
            // one name, the later takes the path.
            m_zone_paths[prefix + zone.ident + "#korvun.game.ZoneController"] = static_cast<int>(m_zones.size());
            m_zones.push_back(std::move(zone));
        }
        if (meta->contains("zones")) {
            for (const Json& reference : (*meta)["zones"]) {
                int zone = ZoneOfReference(reference, m_zone_paths);
                if (zone < 0)
                    Problem("the scene description lists " + reference.dump() + ", which is no zone of the scene");
                else
                    m_listed.push_back(zone);
            }
        }
        // Compares the counts only. A zone listed twice in place of another passes here but is
        // caught by CheckOrder, where a name next to itself is not in ascending order.
        if (m_listed.size() != m_zones.size()) Problem("the scene description does not list every zone object once");

        // The children and m_zones run in step, since the first pass added one record per child.
        for (std::size_t z = 0; z < m_zones.size(); ++z)
            ReadZone((*zones)["children"][z], m_zones[z]);
        // Comes after the zones, as hexes are matched to zones by ident and by reference.
        ReadLattice(*root);
        return true;
    }

    void ReadZone(const Json& object, SceneZone& zone)
    {
        const Json* controller = FindComponent(object, "korvun.game.ZoneController");
        if (!controller) {
            Problem("zone " + zone.ident + " has no ZoneController");
            return;
        }
        // Made even when the scene stores no outline, so from here on the pointer is set and the
        // outline is simply empty, which the test for three points reports.
        zone.polygon = std::make_shared<SvgPolygon>();
        if (controller->contains("polygon")) {
            // The fields stand for the polygon's own members, so reading the JSON into them fills
            // the polygon.
            eng::Fields fields = eng::Fields::Of(*zone.polygon);
            eng::IoResult read = eng::FieldsFromJson(fields, (*controller)["polygon"]);
            if (read.HasError()) Problem("zone " + zone.ident + ": polygon: " + read.ErrorText());
        }
        if (zone.polygon->coordinates.size() < 3) Problem("zone " + zone.ident + " has no outline");
        if (controller->contains("neighbours"))
            for (const Json& link : (*controller)["neighbours"]) {
                SceneLink scene_link;
                // A reference to no zone is reported and the link still kept with -1, so the loops
                // over links must be ready for it.
                scene_link.zone = ZoneOfReference(link.value("zone", Json()), m_zone_paths);
                scene_link.terrain = link.value("connectionTerrain", int64_t { -1 });
                scene_link.road = link.value("connectionRoad", int64_t { -1 });
                scene_link.edges = link.contains("edges") ? static_cast<int>(link["edges"].size()) : 0;
                if (scene_link.zone < 0)
                    Problem("zone " + zone.ident + " links to " + link.value("zone", Json()).dump()
                        + ", which is no zone of the scene");
                zone.links.push_back(scene_link);
            }
        // A position without a readable point is left out without a message. It then counts as not
        // there, which CheckPositions reports for the fort.
        if (controller->contains("positions") && (*controller)["positions"].is_object())
            for (const auto& [name, record] : (*controller)["positions"].items())
                if (auto point = ReadPoint(record.value("position", Json())))
                    zone.positions[name] = { *point, record.value("enabled", false) };
        if (controller->contains("sites") && (*controller)["sites"].is_array())
            for (const Json& site : (*controller)["sites"]) {
                // Unlike a stored position, a listed site without a kind or a point is reported at
                // once.
                std::optional<Vector2> point = ReadPoint(site.value("position", Json()));
                if (!site.contains("kind") || !site["kind"].is_string() || !point)
                    Problem("zone " + zone.ident + " lists a site without a kind and a position");
                else
                    zone.sites.emplace_back(site["kind"].get<std::string>(), *point);
            }
        zone.on_edge = controller->value("is_on_edge_of_map", false);
        zone.core = controller->value("core_zone_type", int64_t { -1 });
        if (controller->contains("roads") && (*controller)["roads"].is_array())
            for (const Json& road : (*controller)["roads"]) {
                SceneRoad scene_road;
                scene_road.type = road.value("roadType", -1);
                // Points that cannot be read are dropped; a segment left with fewer than two is
                // reported by CheckRoads.
                if (road.contains("coordinates"))
                    for (const Json& p : road["coordinates"])
                        if (auto point = ReadPoint(p)) scene_road.points.push_back(*point);
                zone.roads.push_back(std::move(scene_road));
            }
    }

    void ReadLattice(const Json& root)
    {
        const Json* object = FindChild(root, "Lattice");
        const Json* lattice = object ? FindComponent(*object, "korvun.game.Lattice") : nullptr;
        if (!lattice) {
            Problem("the root object has no \"Lattice\" object with a Lattice component");
            return;
        }
        const Json& size = lattice->value("numhexes", Json::object());
        const int64_t columns = size.value("width", int64_t { 0 });
        const int64_t rows = size.value("height", int64_t { 0 });
        // Hex numbers seen so far, over all bundles and the orphans together.
        std::set<int64_t> numbers;
        int64_t count = 0;
        // Checks one hex and counts it. The owner is the zone of the bundle it lies in, or -1
        // where there is none, and the tests against the owner are then skipped.
        auto check_hex = [&](const Json& hex, int owner) {
            ++count;
            const int64_t index = hex.value("index", int64_t { -1 });
            const int64_t col = hex.value("col", int64_t { -1 });
            const int64_t row = hex.value("row", int64_t { -1 });
            // The range is tested first, so a number outside the grid is never entered as used.
            if (index < 0 || index >= columns * rows || !numbers.insert(index).second)
                Problem("hex number " + std::to_string(index) + " is out of range or used twice");
            // Numbers run row by row: with 40 columns, the hex in row 2 and column 5 must have
            // number 85.
            if (col < 0 || col >= columns || row < 0 || row >= rows || index != row * columns + col)
                Problem("hex number " + std::to_string(index) + " does not match its column and row");
            const int64_t cx = hex.value("hexCubeCoordinateX", int64_t { 0 });
            const int64_t cy = hex.value("hexCubeCoordinateY", int64_t { 0 });
            const int64_t cz = hex.value("hexCubeCoordinateZ", int64_t { 0 });
            if (cx + cy + cz != 0)
                Problem("hex number " + std::to_string(index) + " has cube coordinates that do not add up to 0");
            const int64_t terrain = hex.value("terrain", int64_t { -1 });
            if (terrain < 0 || terrain > 8) Problem("hex number " + std::to_string(index) + " has no terrain kind");
            if (owner >= 0 && ZoneOfReference(hex.value("zone", Json()), m_zone_paths) != owner)
                Problem("hex number " + std::to_string(index) + " lies in the bundle of "
                    + m_zones[static_cast<std::size_t>(owner)].ident + " but names another zone");
            // Counted from the bundle, hex by hex; CheckSheets compares the sum with the sheet's
            // num_hexes.
            if (owner >= 0 && hex.value("isInsideZone", false))
                m_zones[static_cast<std::size_t>(owner)].inside_hexes += 1;
        };
        if (lattice->contains("perzone"))
            for (const Json& bundle : (*lattice)["perzone"]) {
                int owner = -1;
                for (std::size_t z = 0; z < m_zones.size(); ++z)
                    if (m_zones[z].ident == bundle.value("ident", "")) owner = static_cast<int>(z);
                // Hexes in the bundle of an unknown zone are still checked, without an owner, so
                // that the count for the whole grid does not go wrong on top.
                if (owner < 0)
                    Problem("the lattice has hexes for " + bundle.value("ident", "") + ", which is no zone");
                else
                    m_zones[static_cast<std::size_t>(owner)].has_bundle = true;
                for (const Json& hex : bundle.value("hexes", Json::array()))
                    check_hex(hex, owner);
            }
        for (const Json& hex : lattice->value("orphans", Json::array()))
            check_hex(hex, -1);
        // Together with the tests for range and repeats this proves the grid complete: if no hex
        // was faulty and the count equals columns times rows, each cell is there exactly once.
        if (count != columns * rows)
            Problem("the lattice holds " + std::to_string(count) + " hexes for a grid of " + std::to_string(columns)
                + " by " + std::to_string(rows));
        for (const SceneZone& zone : m_zones)
            if (!zone.has_bundle) Problem("zone " + zone.ident + " has no hexes in the lattice");
    }

    void CheckOrder()
    {
        // Strict order between each pair of neighbours is enough for the whole list to be sorted
        // and free of repeats. Case is ignored, so "alpha" beside "Alpha" is a fault.
        for (std::size_t i = 1; i < m_listed.size(); ++i) {
            const std::string& a = m_zones[static_cast<std::size_t>(m_listed[i - 1])].ident;
            const std::string& b = m_zones[static_cast<std::size_t>(m_listed[i])].ident;
            if (CompareIgnoringCase(a, b) >= 0)
                Problem("zones " + a + " and " + b + " are not unique and in alphabetical order");
        }
    }

    void CheckLinks()
    {
        // The numbers the scene may hold for a crossing, as the level writer casts them from the
        // enums for terrain and road weights. A new enum value has to be added here as well.
        static const std::set<int64_t> terrains { 0, 10, 50, 70, 80, 100 };
        static const std::set<int64_t> roads { 0, 10, 50, 100 };
        for (std::size_t z = 0; z < m_zones.size(); ++z)
            for (const SceneLink& link : m_zones[z].links) {
                // ReadZone has already reported this link.
                if (link.zone < 0) continue;
                const SceneZone& other = m_zones[static_cast<std::size_t>(link.zone)];
                const std::string name = m_zones[z].ident + " -> " + other.ident;
                if (!terrains.contains(link.terrain)) Problem("link " + name + " has an unknown crossing terrain");
                if (!roads.contains(link.road)) Problem("link " + name + " has an unknown crossing road");
                if (link.edges == 0) Problem("link " + name + " has no shared border");
                if (link.zone == static_cast<int>(z)) Problem("zone " + m_zones[z].ident + " links to itself");
                // Links are stored on both sides of a border and must agree. As the loop comes to
                // both zones, a difference in kind is reported once from each side.
                auto back = std::find_if(other.links.begin(), other.links.end(),
                    [&](const SceneLink& candidate) { return candidate.zone == static_cast<int>(z); });
                if (back == other.links.end())
                    Problem("link " + name + " has no link back");
                else if (back->terrain != link.terrain || back->road != link.road)
                    Problem("link " + name + " and its link back differ in kind");
            }
    }

    void CheckConnected()
    {
        if (m_zones.empty()) return;
        std::vector<bool> reached(m_zones.size(), false);
        // Used as a stack; the order of visits does not matter, only which zones are reached.
        std::vector<int> queue { 0 };
        reached[0] = true;
        while (!queue.empty()) {
            int zone = queue.back();
            queue.pop_back();
            // Follows links in their stored direction and leaves out crossing terrain 0, which
            // does not count as a way over land. Marking a zone when it is put in the queue keeps
            // it from being queued twice.
            for (const SceneLink& link : m_zones[static_cast<std::size_t>(zone)].links)
                if (link.zone >= 0 && link.terrain != 0 && !reached[static_cast<std::size_t>(link.zone)]) {
                    reached[static_cast<std::size_t>(link.zone)] = true;
                    queue.push_back(link.zone);
                }
        }
        for (std::size_t z = 0; z < m_zones.size(); ++z)
            if (!reached[z])
                Problem("zone " + m_zones[z].ident + " cannot be reached over land from " + m_zones[0].ident);
    }

    void CheckRoads()
    {
        // One network: every segment joins the others through junctions as the game builds them.
        std::vector<std::pair<int, int>> segments;
        // Flattens the roads of all zones into pairs of zone and road index. Segments with too few
        // points stay in the list after being reported.
        for (std::size_t z = 0; z < m_zones.size(); ++z)
            for (std::size_t r = 0; r < m_zones[z].roads.size(); ++r) {
                segments.emplace_back(static_cast<int>(z), static_cast<int>(r));
                if (m_zones[z].roads[r].points.size() < 2)
                    Problem("a road segment of " + m_zones[z].ident + " has fewer than two points");
            }
        auto road = [&](std::pair<int, int> s) -> const SceneRoad& {
            return m_zones[static_cast<std::size_t>(s.first)].roads[static_cast<std::size_t>(s.second)];
        };
        // Segments can only join within one zone or between zones with a link from the first to
        // the second.
        auto linked = [&](int a, int b) {
            const auto& links = m_zones[static_cast<std::size_t>(a)].links;
            return a == b || std::any_of(links.begin(), links.end(), [&](const SceneLink& l) { return l.zone == b; });
        };
        // Asks both ways because RoadsMeet looks only at the ends of its second argument: a side
        // road ending on the middle of a main road is found in one direction but not in the other.
        auto joined = [&](std::pair<int, int> s, std::pair<int, int> t) {
            return linked(s.first, t.first) && (RoadsMeet(road(s), road(t)) || RoadsMeet(road(t), road(s)));
        };
        for (std::pair<int, int> s : segments) {
            const SceneZone& zone = m_zones[static_cast<std::size_t>(s.first)];
            if (!zone.polygon || road(s).points.empty()) continue;
            for (Vector2 end : { road(s).points.front(), road(s).points.back() }) {
                // An end further inside the zone than the join distance does not reach the border
                // and needs no partner across it.
                if (DistanceToOutline(*zone.polygon, end) > kRoadJoinDistance) continue;
                bool across = std::any_of(segments.begin(), segments.end(),
                    [&](std::pair<int, int> t) { return t.first != s.first && joined(s, t); });
                if (!across)
                    Problem("a road segment of " + zone.ident
                        + " ends at the border but meets no road of the zone across it");
            }
        }
        // The search starts at segment 0, so there has to be one. A map without any roads passes.
        if (!segments.empty()) {
            std::vector<bool> reached(segments.size(), false);
            std::vector<std::size_t> queue { 0 };
            reached[0] = true;
            while (!queue.empty()) {
                std::size_t s = queue.back();
                queue.pop_back();
                // Each visited segment is compared with all that are not reached yet, so the work
                // grows with the square of their number.
                for (std::size_t t = 0; t < segments.size(); ++t)
                    if (!reached[t] && joined(segments[s], segments[t])) {
                        reached[t] = true;
                        queue.push_back(t);
                    }
            }
            // A set, so a zone with several loose segments is named once. Being cut off is
            // relative to the first segment: if that one stands alone, the zones of all the others
            // are the ones reported.
            std::set<std::string> cut_off;
            for (std::size_t s = 0; s < segments.size(); ++s)
                if (!reached[s]) cut_off.insert(m_zones[static_cast<std::size_t>(segments[s].first)].ident);
            for (const std::string& ident : cut_off)
                Problem("the roads of " + ident + " are not joined to the road network");
        }
    }

    void CheckPositions()
    {
        for (const SceneZone& zone : m_zones) {
            // The fort is the one position each zone must have enabled. For the others only the
            // enabled ones are tested, since a disabled one may hold any point.
            auto fort = zone.positions.find("fort");
            if (fort == zone.positions.end() || !fort->second.enabled)
                Problem("zone " + zone.ident + " has no fort position");
            for (const auto& [name, position] : zone.positions)
                if (position.enabled && zone.polygon && !zone.polygon->Contains(position.point))
                    Problem("the " + name + " position of " + zone.ident + " lies outside the zone");
        }
    }

    void CheckRequirements()
    {
        // A count of 0 means that the requirements ask for no particular number.
        if (m_requirements.zone_count != 0 && m_zones.size() != m_requirements.zone_count)
            Problem("has " + std::to_string(m_zones.size()) + " zones; the map has "
                + std::to_string(m_requirements.zone_count));
        // A copy, because the nexus is added to the zones asked for by name.
        std::vector<std::string> wanted = m_requirements.zones;
        if (!m_requirements.nexus.empty()) wanted.push_back(m_requirements.nexus);
        for (const std::string& ident : wanted)
            if (std::none_of(m_zones.begin(), m_zones.end(), [&](const SceneZone& z) { return z.ident == ident; }))
                Problem("has no zone " + ident + ", which the game names on this map");
    }

    void CheckSheets()
    {
        const std::filesystem::path tag_path = m_data_dir / kTagSheet;
        std::vector<std::string> ignored; // the sheet checks report sheet faults themselves
        std::map<std::string, std::string> tag_kinds = ReadTagSheet(tag_path, ignored);
        // The text before the first "$" is the workbook and the text after it the tab; the two
        // together make the path of the sheet's file.
        const std::size_t dollar = m_zone_sheet_id.find('$');
        if (dollar == std::string::npos) {
            Problem("the scene description names no zone sheet (\"workbook$tab\")");
            return;
        }
        const std::filesystem::path sheet_path = m_data_dir
            / (CSVContainer::AssetPath(m_zone_sheet_id.substr(0, dollar), m_zone_sheet_id.substr(dollar + 1)) + ".csv");
        std::optional<CSVContainer> csv = ReadZoneSheet(sheet_path, tag_kinds, ignored);
        if (!csv) {
            Problem("its zone sheet " + sheet_path.string() + " cannot be read");
            return;
        }
        const std::string sheet = sheet_path.string();
        if (static_cast<std::size_t>(csv->Count()) != m_listed.size())
            m_problems.push_back(sheet + ": has " + std::to_string(csv->Count()) + " rows for "
                + std::to_string(m_listed.size()) + " zones in the scene");
        // The position in m_listed is also the row the zone should have, as sheet and scene
        // description must keep the same order.
        for (std::size_t i = 0; i < m_listed.size(); ++i) {
            const SceneZone& zone = m_zones[static_cast<std::size_t>(m_listed[i])];
            int row = csv->FindRow("ident", zone.ident);
            if (row < 0) {
                m_problems.push_back(sheet + ": has no row for zone " + zone.ident);
                // The zone's tags stay empty then, so CheckSites finds it unfit for any site that
                // depends on a tag.
                continue;
            }
            if (row != static_cast<int>(i))
                m_problems.push_back(sheet + ": the row of " + zone.ident + " is out of the scene's order");
            // A cell that is no number is reported the same way as a wrong count; the message
            // shows its text.
            int32_t hexes = -1;
            if (!csv->TryParse(row, "num_hexes", hexes) || hexes != zone.inside_hexes)
                m_problems.push_back(sheet + ": num_hexes of " + zone.ident + " is "
                    + csv->GetValue(row, "num_hexes").value_or("") + " but the zone has "
                    + std::to_string(zone.inside_hexes) + " hexes");
            std::vector<std::string> tags = CSVCells::Split(csv->GetValue(row, "tags").value_or(""));
            bool has_base = std::any_of(tags.begin(), tags.end(), [&](const std::string& tag) {
                auto kind = tag_kinds.find(tag);
                return kind != tag_kinds.end() && kind->second == "base";
            });
            if (!has_base) m_problems.push_back(sheet + ": zone " + zone.ident + " has no base terrain tag");
            // The roughest road tag decides, whatever the order of the tags. With "tarmac, trail,
            // road" the kind goes to 0, then 2, and "road" cannot lower it; with "road, tarmac" it
            // stays at 1. The numbers are those of MapRoad::road_type.
            int32_t kind = -1;
            for (const std::string& tag : tags) {
                if (tag == "trail")
                    kind = 2;
                else if (tag == "road" && kind != 2)
                    kind = 1;
                else if (tag == "tarmac" && kind < 0)
                    kind = 0;
            }
            // One segment of that kind is enough; the zone's other roads may differ.
            if (kind < 0)
                m_problems.push_back(sheet + ": zone " + zone.ident + " has no road tag (tarmac, road or trail)");
            else if (std::none_of(
                         zone.roads.begin(), zone.roads.end(), [&](const SceneRoad& r) { return r.type == kind; }))
                Problem("zone " + zone.ident + " has no road of the kind its tags name");
            auto position_enabled = [&](const char* name) {
                auto found = zone.positions.find(name);
                return found != zone.positions.end() && found->second.enabled;
            };
            if (std::find(tags.begin(), tags.end(), "lip") != tags.end() && !position_enabled("lip"))
                Problem("zone " + zone.ident + " is tagged for the infrastructure project but has no project position");
            if (std::find(tags.begin(), tags.end(), "mountain") != tags.end() && !position_enabled("cave"))
                Problem("zone " + zone.ident + " is a mountain zone without a cave position");
            // Only tags of listed zones that have a row in the sheet are gathered, and the tags
            // that the requirements ask for are looked up among these.
            for (const std::string& tag : tags)
                m_tags_seen.insert(tag);
            // Written through m_zones because `zone` is a const reference to the same record.
            m_zones[static_cast<std::size_t>(m_listed[i])].tags = tags;
        }
        for (const std::string& tag : m_requirements.tags)
            if (!m_tags_seen.contains(tag)) m_problems.push_back(sheet + ": no zone carries the tag \"" + tag + "\"");
    }

    /// Why the zone cannot serve as the site, or nothing when it can.
    static std::optional<std::string> SiteUnfit(const SceneZone& zone, const std::string& site)
    {
        // Reads the tags stored by CheckSheets. If that check ended early for want of a sheet, no
        // tag is found here and the sites bound to a tag count as unfit too.
        const auto tagged
            = [&](const char* tag) { return std::find(zone.tags.begin(), zone.tags.end(), tag) != zone.tags.end(); };
        // Compared with the core_zone_type number read from the scene, so it has to follow the
        // enum that the level writer casts.
        constexpr int64_t kRemote = 2;
        if (site == "dam" && !tagged("lip")) return "is not tagged \"lip\", where the project is placed";
        if (site == "convoy_entry" && !(zone.on_edge && tagged("hinterlands_access")))
            return "is not an edge zone tagged \"hinterlands_access\", where convoys start";
        if (site == "lamp" && zone.core != kRemote) return "is not a Remote zone, where lamps are found";
        if (site == "crater" && !tagged("mountain")) return "is not a mountain zone";
        // Kinds of site not named above are bound to no condition.
        return std::nullopt;
    }

    /// Whether the zone holds the site: a stored position enabled inside it, or a listed site inside it that
    /// its zone is fit for (otherwise the reason is reported once).
    bool HoldsSite(const SceneZone& zone, const std::string& site)
    {
        // Sites kept as stored positions, from the requirement's name to the scene's key:
        // "opium_field" is looked up as "opiumField". For these only the enabled flag counts here;
        // whether the point lies inside the zone is tested by CheckPositions.
        static const std::map<std::string, std::string> kStored { { "cave", "cave" }, { "lip", "lip" },
            { "opium_field", "opiumField" } };
        if (auto stored = kStored.find(site); stored != kStored.end()) {
            auto found = zone.positions.find(stored->second);
            return found != zone.positions.end() && found->second.enabled;
        }
        const bool listed
            = std::any_of(zone.sites.begin(), zone.sites.end(), [&](const auto& s) { return s.first == site; });
        if (!listed) return false;
        // The dam needs the zone's project position as well. The call goes one level deep at most,
        // because "lip" is answered from the stored positions above.
        if (site == "dam" && !HoldsSite(zone, "lip")) return false;
        // No reason against the zone means that it holds the site.
        return !SiteUnfit(zone, site);
    }

    void CheckSites()
    {
        // First the sites the scene does list, each tested for its place and its zone; what the
        // map still lacks comes after.
        for (const SceneZone& zone : m_zones)
            for (const auto& [kind, point] : zone.sites) {
                if (zone.polygon && !zone.polygon->Contains(point))
                    Problem("the " + kind + " site of " + zone.ident + " lies outside the zone");
                if (std::optional<std::string> unfit = SiteUnfit(zone, kind))
                    Problem("zone " + zone.ident + " holds a " + kind + " site but " + *unfit);
                if (kind == "dam" && !HoldsSite(zone, "lip"))
                    Problem("zone " + zone.ident + " holds the dam but has no project position");
            }
        for (const SiteRequirement& requirement : m_requirements.sites) {
            // A requirement that names its zones is settled by those alone: the continue below
            // passes over the core type and the least number.
            if (!requirement.zones.empty()) {
                for (const std::string& ident : requirement.zones) {
                    auto zone = std::find_if(
                        m_zones.begin(), m_zones.end(), [&](const SceneZone& z) { return z.ident == ident; });
                    if (zone == m_zones.end())
                        Problem(
                            "has no zone " + ident + ", which the game looks in for a " + requirement.site + " site");
                    else if (!HoldsSite(*zone, requirement.site))
                        Problem("zone " + ident + " holds no " + requirement.site
                            + " site, which the game looks for there");
                }
                continue;
            }
            // A negative core type means that no type is asked for, as 0 is a valid one. The test
            // for the least number still follows.
            if (requirement.in_every_zone_of_core >= 0)
                for (const SceneZone& zone : m_zones)
                    if (zone.core == requirement.in_every_zone_of_core && !HoldsSite(zone, requirement.site))
                        Problem("zone " + zone.ident + " holds no " + requirement.site
                            + " site, which the game looks for in every zone of its core type");
            // Counts fit zones, not sites: two sites of one kind in one zone count once. With
            // at_least at 0 the test below cannot fail.
            const std::size_t holding = static_cast<std::size_t>(std::count_if(
                m_zones.begin(), m_zones.end(), [&](const SceneZone& z) { return HoldsSite(z, requirement.site); }));
            if (holding < requirement.at_least)
                Problem(std::to_string(holding) + " zones hold a " + requirement.site + " site; the map needs "
                    + std::to_string(requirement.at_least));
        }
    }

    std::filesystem::path m_data_dir;
    MapRequirements m_requirements;
    std::string m_scene_file;
    // The workbook and tab of the zone sheet, joined by "$".
    std::string m_zone_sheet_id;
    std::vector<SceneZone> m_zones;
    // Indices into m_zones in the order of the scene description, which is the order the sheet's
    // rows must follow. References to unknown zones are not in it.
    std::vector<int> m_listed;
    // From the full reference of a zone's controller to its index in m_zones.
    std::map<std::string, int> m_zone_paths;
    std::set<std::string> m_tags_seen;
    std::vector<std::string> m_problems;
};

} // namespace

std::vector<std::string> CheckLevelScene(const std::filesystem::path& data_dir, const MapRequirements& requirements)
{
    return SceneChecker(data_dir, requirements).Run();
}

std::vector<std::string> CheckGeneratedSheets(const std::filesystem::path& data_dir)
{
    std::vector<std::string> problems;
    const std::filesystem::path folder = data_dir / "generated";
    // Read before the folder is gone through, because the zone sheets need the tag kinds and sort
    // after "Terrain" in no dependable way for other names.
    std::map<std::string, std::string> tag_kinds = ReadTagSheet(folder / "Terrain Values - default.csv", problems);
    eng::IoValue<std::vector<eng::FolderEntry>> entries = eng::ListFolder(folder);
    if (entries.HasError()) return { folder.string() + ": cannot be listed: " + entries.ErrorText() };
    std::vector<std::string> names;
    for (const eng::FolderEntry& entry : entries.Value())
        names.push_back(entry.name);
    // Sorted so that the problems come out in the same order whatever order the folder is listed
    // in.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (!name.ends_with(".csv")) continue;
        const std::filesystem::path path = folder / name;
        if (name == "Terrain Values - default.csv") continue; // read above
        // Other tag sheets follow the same rules, but their kinds are dropped: zone sheets are
        // checked against the default one alone.
        if (name.starts_with("Terrain Values - "))
            ReadTagSheet(path, problems);
        else if (name.starts_with("world - zone data - "))
            ReadZoneSheet(path, tag_kinds, problems);
        else if (name == "initiative data - i4 initiatives.csv" || name == "initiative data - COOP initiatives.csv"
            || name == "initiative data - VERSUS initiatives.csv")
            ReadSheet(path, problems, 1); // the initiatives sheets keep a note line above their header
        else
            ReadSheet(path, problems);
    }
    return problems;
}

} // namespace korvun::mapgen
