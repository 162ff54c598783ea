/*
 * Turns the JSON text of a sketch into a MapSketch, or into a message that names the place of the
 * first mistake. Small typed readers fetch one value each and throw SketchError; ReadZone and
 * ReadSketch build on them, and ParseMapSketch turns the exception into a failed IoValue, so a
 * SketchError does not leave it. The reading order matters: the world size and hex radius are
 * needed to check zones, and the zones must all be stored before the nexus, roads and adjacent
 * pairs can be looked up. The lookups at the end serve both this reading and users of the finished
 * sketch.
 */
#include "tools/mapgen/MapSketch.h"

#include "eng/io/Files.h"
#include "eng/io/Json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace korvun::mapgen {

namespace {

using Json = nlohmann::ordered_json;

/// A refusal of the sketch: where in the file, and why.
class SketchError : public std::runtime_error {
public:
    // The two parts join into one line, and ParseMapSketch puts the source in front: "<source>:
    // zones[2].seed: lies outside the world rectangle".
    SketchError(const std::string& where, const std::string& why)
        : std::runtime_error(where + ": " + why)
    {
    }
};

// Returns a reference into the parsed document, so it holds only as long as that document does.
// The object test comes first so that a list or a number is reported as the wrong kind of value,
// not as lacking the member.
const Json& Member(const Json& object, const char* name, const std::string& where)
{
    if (!object.is_object()) throw SketchError(where, "is not an object");
    auto found = object.find(name);
    if (found == object.end()) throw SketchError(where, std::string("has no \"") + name + "\"");
    return *found;
}

// Refuses a missing member, another JSON type and the empty text alike; a text of spaces passes.
std::string Text(const Json& object, const char* name, const std::string& where)
{
    const Json& value = Member(object, name, where);
    if (!value.is_string() || value.get<std::string>().empty())
        throw SketchError(where + "." + name, "must be a text that is not empty");
    return value.get<std::string>();
}

// Takes whole and fractional JSON numbers alike, but not numbers written as texts: "5" in quotes
// is refused.
double Number(const Json& value, const std::string& where)
{
    if (!value.is_number()) throw SketchError(where, "must be a number");
    double number = value.get<double>();
    if (!std::isfinite(number)) throw SketchError(where, "must be a finite number");
    return number;
}

// Both bounds are allowed values. The comparison runs on the double, before narrowing to float, so
// rounding cannot bring a value just outside the range back in.
float NumberIn(const Json& object, const char* name, const std::string& where, double low, double high)
{
    double number = Number(Member(object, name, where), where + "." + name);
    if (number < low || number > high)
        throw SketchError(where + "." + name,
            "is " + std::to_string(number) + ", outside " + std::to_string(low) + " to " + std::to_string(high));
    return static_cast<float>(number);
}

// Checks the shape only, not the position: ReadZone tests its seed against the world afterwards,
// while river points may lie beyond the world's edge.
eng::Vector2 SketchPoint(const Json& value, const std::string& where)
{
    if (!value.is_array() || value.size() != 2) throw SketchError(where, "must be a point [x, y]");
    return { static_cast<float>(Number(value[0], where + "[0]")), static_cast<float>(Number(value[1], where + "[1]")) };
}

// The world is centred on the origin and its border counts as outside: with a width of 1000, x =
// 499 is inside and x = 500 is not.
bool InsideWorld(eng::Vector2 p, eng::Vector2 world)
{
    return std::abs(p.x) < world.x / 2 && std::abs(p.y) < world.y / 2;
}

// The match is exact, capitals included: "rural" is refused.
CoreZoneType CoreOf(const std::string& text, const std::string& where)
{
    if (text == "Rural") return CoreZoneType::Rural;
    if (text == "Urban") return CoreZoneType::Urban;
    if (text == "Remote") return CoreZoneType::Remote;
    throw SketchError(where, "\"" + text + "\" is not a core type (Rural, Urban or Remote)");
}

// The sites a sketch may name. A new ZoneSite needs an entry here as well as a word in SiteName;
// without the entry SiteOf refuses it.
constexpr ZoneSite kSites[] = { ZoneSite::Cave, ZoneSite::Lip, ZoneSite::OpiumField, ZoneSite::Dam,
    ZoneSite::ConvoyEntry, ZoneSite::OilDerrick, ZoneSite::Crater, ZoneSite::SulfurMine, ZoneSite::Lamp };

// Compares with SiteName, so reading and writing share one set of words. The list for the message
// grows during the search and is complete by the time the loop ends without a match.
ZoneSite SiteOf(const std::string& text, const std::string& where)
{
    std::string known;
    for (ZoneSite site : kSites) {
        if (text == SiteName(site)) return site;
        known += (known.empty() ? "" : ", ") + std::string(SiteName(site));
    }
    throw SketchError(where, "\"" + text + "\" is not a site (" + known + ")");
}

/// An optional text member, or the fallback when the sketch leaves it out.
std::string OptionalText(const Json& object, const char* name, const std::string& where, std::string fallback)
{
    // Only an absent member gives the fallback; one that is present but empty or not a text goes
    // on to Text and is refused.
    if (object.find(name) == object.end()) return fallback;
    return Text(object, name, where);
}

/// The desktop scene that goes with a phone scene: "FloodPlains2d" has "FloodPlains3d".
std::string DesktopSceneOf(const std::string& scene)
{
    // Something must stand before the ending for it to be swapped, so "Delta2d" gives "Delta3d",
    // "Delta" also gives "Delta3d", and a bare "2d" gives "2d3d".
    if (scene.size() > 2 && scene.ends_with("2d")) return scene.substr(0, scene.size() - 2) + "3d";
    return scene + "3d";
}

// Changes ASCII letters only and leaves other bytes alone, so the result does not depend on the
// locale and multi-byte UTF-8 characters stay whole.
std::string LowerCase(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Capitals are refused, not converted, because HasTag compares exactly and "Desert" would never
// match "desert".
bool IsTagWord(const std::string& tag)
{
    return !tag.empty() && std::all_of(tag.begin(), tag.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Unlike a tag, the word may hold capitals, as scene names do; dots, slashes, spaces and the empty
// word fail.
bool IsFileWord(const std::string& word)
{
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Every number is required, so the defaults in ZoneSheetNumbers do not stand in for a forgotten
// one; only has_militairy_hq may be left out.
ZoneSheetNumbers ReadSheetNumbers(const Json& sheet, const std::string& where)
{
    ZoneSheetNumbers numbers;
    // The upper bound lies below 2^24, so the float returned by NumberIn holds each whole
    // population exactly. A fraction is cut off: 1500.7 becomes 1500.
    numbers.initial_population = static_cast<int32_t>(NumberIn(sheet, "initial_population", where, 1, 10000000));
    numbers.gov_support_perc = NumberIn(sheet, "gov_support_perc", where, 0, 1);
    numbers.hostile_support_perc = NumberIn(sheet, "hostile_support_perc", where, 0, 1);
    // Each share can pass its own range and still fail here: 0.7 and 0.4 are both allowed alone,
    // but add up to 1.1.
    if (numbers.gov_support_perc + numbers.hostile_support_perc > 1.0f)
        throw SketchError(where, "gov_support_perc and hostile_support_perc add up to more than 1");
    numbers.taliban_bias = NumberIn(sheet, "taliban_bias", where, 0, 10);
    numbers.road_assessment = NumberIn(sheet, "road_assessment", where, 0, 1);
    numbers.security_level = NumberIn(sheet, "security_level", where, 0, 1);
    numbers.attack_priority_starting_mod = NumberIn(sheet, "attack_priority_starting_mod", where, -1, 1);
    // NumberIn has already proved that sheet is an object, so a plain find is enough; when the
    // flag is absent it stays false.
    if (auto hq = sheet.find("has_militairy_hq"); hq != sheet.end()) {
        if (!hq->is_boolean()) throw SketchError(where + ".has_militairy_hq", "must be true or false");
        numbers.has_militairy_hq = hq->get<bool>();
    }
    return numbers;
}

// Needs the final world size, because the seed is checked against it. Uniqueness of the ident and
// distance to other seeds are left to ReadSketch, which knows the other zones.
SketchZone ReadZone(const Json& json, const std::string& where, eng::Vector2 world)
{
    SketchZone zone;
    zone.ident = Text(json, "ident", where);
    zone.name = Text(json, "name", where);
    zone.seed = SketchPoint(Member(json, "seed", where), where + ".seed");
    if (!InsideWorld(zone.seed, world)) throw SketchError(where + ".seed", "lies outside the world rectangle");
    zone.core = CoreOf(Text(json, "core", where), where + ".core");
    const Json& tags = Member(json, "tags", where);
    if (!tags.is_array() || tags.empty()) throw SketchError(where + ".tags", "must be a list of tags, not empty");
    for (const Json& tag : tags) {
        // The type test must stand before get: on a value that is not a text, get throws a JSON
        // library exception, which ParseMapSketch does not catch.
        if (!tag.is_string() || !IsTagWord(tag.get<std::string>()))
            throw SketchError(where + ".tags", "a tag must be a lower-case word (letters, digits, \"_\")");
        // HasTag sees the tags accepted so far, so the second mention is the one refused, and the
        // stored list keeps the sketch's order without repeats.
        if (zone.HasTag(tag.get<std::string>()))
            throw SketchError(where + ".tags", "\"" + tag.get<std::string>() + "\" is listed twice");
        zone.tags.push_back(tag.get<std::string>());
    }
    // Unlike tags, sites may be missing or an empty list; both leave the zone without sites.
    if (auto sites = json.find("sites"); sites != json.end()) {
        if (!sites->is_array()) throw SketchError(where + ".sites", "must be a list");
        for (const Json& site : *sites) {
            if (!site.is_string()) throw SketchError(where + ".sites", "a site must be a text");
            const ZoneSite kind = SiteOf(site.get<std::string>(), where + ".sites");
            if (zone.HasSite(kind))
                throw SketchError(where + ".sites", "\"" + site.get<std::string>() + "\" is listed twice");
            zone.sites.push_back(kind);
        }
    }
    zone.sheet = ReadSheetNumbers(Member(json, "sheet", where), where + ".sheet");
    return zone;
}

// Works from the top down and stops at the first mistake, so a sketch with several shows them one
// run at a time. A document that is not an object is refused by the first Text call.
MapSketch ReadSketch(const Json& json, const std::string& source)
{
    MapSketch sketch;
    sketch.source = source;
    sketch.map = Text(json, "map", "sketch");
    sketch.scene = Text(json, "scene", "sketch");
    sketch.region_name = Text(json, "region_name", "sketch");
    sketch.desktop_scene = OptionalText(json, "desktop_scene", "sketch", DesktopSceneOf(sketch.scene));
    // A derived name always differs from the phone scene's, so only a desktop_scene written in the
    // sketch can fail here.
    if (sketch.desktop_scene == sketch.scene)
        throw SketchError("sketch.desktop_scene", "must differ from the phone scene \"" + sketch.scene + "\"");
    sketch.preview = OptionalText(json, "preview", "sketch", LowerCase(sketch.map) + "_preview");
    // Both name files below data/: plain words only, so a sketch cannot write elsewhere.
    if (!IsFileWord(sketch.desktop_scene))
        throw SketchError("sketch.desktop_scene", "must be a plain word (letters, digits, \"_\")");
    if (!IsFileWord(sketch.preview))
        throw SketchError("sketch.preview", "must be a plain word (letters, digits, \"_\")");
    sketch.seed = static_cast<int32_t>(NumberIn(json, "seed", "sketch", 1, 2147483647));
    const Json& world = Member(json, "world", "sketch");
    sketch.world = { NumberIn(world, "width", "sketch.world", 100, 20000),
        NumberIn(world, "height", "sketch.world", 100, 20000) };
    sketch.hex_radius = NumberIn(json, "hex_radius", "sketch", 4, 200);
    sketch.shrunk_offset = NumberIn(json, "shrunk_offset", "sketch", 0, 200);
    sketch.border_wobble = NumberIn(json, "border_wobble", "sketch", 0, 0.2);
    sketch.zone_sheet = Text(json, "zone_sheet", "sketch");
    // MapFiles splits the name at this character to find the sheet's path.
    if (sketch.zone_sheet.find('$') == std::string::npos)
        throw SketchError("sketch.zone_sheet", "must name a workbook and a tab joined by \"$\"");
    sketch.nexus = Text(json, "nexus", "sketch");

    const Json& zones = Member(json, "zones", "sketch");
    if (!zones.is_array() || zones.size() < 2) throw SketchError("sketch.zones", "must list at least two zones");
    for (std::size_t i = 0; i < zones.size(); ++i) {
        std::string where = "zones[" + std::to_string(i) + "]";
        SketchZone zone = ReadZone(zones[i], where, sketch.world);
        // Each zone is compared with the ones before it, which covers every pair once; the message
        // points at the later zone.
        for (const SketchZone& earlier : sketch.zones) {
            if (earlier.ident == zone.ident)
                throw SketchError(where + ".ident", "\"" + zone.ident + "\" is used twice");
            // The least distance grows with the hexes: at a hex_radius of 18, seeds less than 72
            // units apart are refused, and exactly 72 passes.
            if (eng::Vector2::Distance(earlier.seed, zone.seed) < 4 * sketch.hex_radius)
                throw SketchError(where + ".seed", "lies too close to the seed of " + earlier.ident);
        }
        sketch.zones.push_back(std::move(zone));
    }
    // FindZone searches the stored zones, so this check and those on roads and adjacent pairs must
    // follow the zone loop.
    if (!sketch.FindZone(sketch.nexus))
        throw SketchError("sketch.nexus", "\"" + sketch.nexus + "\" is not one of the zones");

    // Rivers may be left out, while roads below may not. River idents are not compared with each
    // other.
    if (auto rivers = json.find("rivers"); rivers != json.end()) {
        if (!rivers->is_array()) throw SketchError("sketch.rivers", "must be a list");
        for (std::size_t i = 0; i < rivers->size(); ++i) {
            std::string where = "rivers[" + std::to_string(i) + "]";
            SketchRiver river;
            river.ident = Text((*rivers)[i], "ident", where);
            river.width = NumberIn((*rivers)[i], "width", where, 2, 200);
            const Json& points = Member((*rivers)[i], "points", where);
            if (!points.is_array() || points.size() < 2)
                throw SketchError(where + ".points", "needs at least two points");
            for (std::size_t p = 0; p < points.size(); ++p)
                river.points.push_back(SketchPoint(points[p], where + ".points[" + std::to_string(p) + "]"));
            sketch.rivers.push_back(std::move(river));
        }
    }

    const Json& roads = Member(json, "roads", "sketch");
    if (!roads.is_array() || roads.empty()) throw SketchError("sketch.roads", "must list at least one road");
    for (std::size_t i = 0; i < roads.size(); ++i) {
        std::string where = "roads[" + std::to_string(i) + "].zones";
        const Json& chain = Member(roads[i], "zones", "roads[" + std::to_string(i) + "]");
        if (!chain.is_array() || chain.size() < 2) throw SketchError(where, "needs at least two zones");
        SketchRoad road;
        for (const Json& ident : chain) {
            if (!ident.is_string() || !sketch.FindZone(ident.get<std::string>()))
                throw SketchError(where, "names a zone that does not exist: " + ident.dump());
            // Only a direct repeat is refused, as it would make a step from a zone to itself; a
            // chain may return to a zone later, as in a, b, c, a. Whether neighbours in the chain
            // share a border is not tested here.
            if (!road.zones.empty() && road.zones.back() == ident.get<std::string>())
                throw SketchError(where, "names " + ident.get<std::string>() + " twice in a row");
            road.zones.push_back(ident.get<std::string>());
        }
        sketch.roads.push_back(std::move(road));
    }

    if (auto adjacent = json.find("adjacent"); adjacent != json.end()) {
        if (!adjacent->is_array()) throw SketchError("sketch.adjacent", "must be a list of zone pairs");
        for (std::size_t i = 0; i < adjacent->size(); ++i) {
            std::string where = "adjacent[" + std::to_string(i) + "]";
            const Json& pair = (*adjacent)[i];
            // The size is tested before the elements are touched, and both must be texts because
            // the loop below calls get on them.
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
                throw SketchError(where, "must be a pair of zone idents");
            for (const Json& ident : pair)
                if (!sketch.FindZone(ident.get<std::string>()))
                    throw SketchError(where, "names a zone that does not exist: " + ident.dump());
            sketch.adjacent.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
        }
    }
    return sketch;
}

} // namespace

// Every enumerator has its case, so the text after the switch is reached only by a value cast from
// outside the enum. SiteOf reads these words back, so changing one changes what sketches must say.
std::string_view SiteName(ZoneSite site)
{
    switch (site) {
    case ZoneSite::Cave:
        return "cave";
    case ZoneSite::Lip:
        return "lip";
    case ZoneSite::OpiumField:
        return "opium_field";
    case ZoneSite::Dam:
        return "dam";
    case ZoneSite::ConvoyEntry:
        return "convoy_entry";
    case ZoneSite::OilDerrick:
        return "oil_derrick";
    case ZoneSite::Crater:
        return "crater";
    case ZoneSite::SulfurMine:
        return "sulfur_mine";
    case ZoneSite::Lamp:
        return "lamp";
    }
    return "unknown";
}

bool SketchZone::HasTag(std::string_view tag) const
{
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

bool SketchZone::HasSite(ZoneSite site) const
{
    return std::find(sites.begin(), sites.end(), site) != sites.end();
}

// The pointer leads into the zones vector and goes stale when a zone is added or the sketch is
// moved into or destroyed; null means no such zone.
const SketchZone* MapSketch::FindZone(std::string_view ident) const
{
    int index = ZoneIndex(ident);
    return index < 0 ? nullptr : &zones[static_cast<std::size_t>(index)];
}

// A linear search for the exact ident. ReadSketch refuses repeated idents, so in a parsed sketch
// at most one zone matches.
int MapSketch::ZoneIndex(std::string_view ident) const
{
    for (std::size_t i = 0; i < zones.size(); ++i)
        if (zones[i].ident == ident) return static_cast<int>(i);
    return -1;
}

std::optional<int32_t> RoadTypeOfTags(const std::vector<std::string>& tags)
{
    // The weakest road decides, as it does for a link between two zones.
    auto has = [&](std::string_view tag) { return std::find(tags.begin(), tags.end(), tag) != tags.end(); };
    // The order of the tests makes the choice, not the order of the tags: "tarmac" with "trail"
    // gives 2, and "tarmac" with "road" gives 1.
    if (has("trail")) return 2;
    if (has("road")) return 1;
    if (has("tarmac")) return 0;
    return std::nullopt;
}

// The source only labels messages and is kept in the sketch; nothing is opened here, so text from
// memory works as well as text from a file.
eng::IoValue<MapSketch> ParseMapSketch(std::string_view text, const std::string& source)
{
    Json json = eng::ParseOrderedJsonOrDiscarded(text);
    if (json.is_discarded()) return eng::IoValue<MapSketch>::Failure(source + ": is not valid JSON");
    try {
        return ReadSketch(json, source);
    } catch (const SketchError& error) {
        return eng::IoValue<MapSketch>::Failure(source + ": " + error.what());
    }
}

eng::IoValue<MapSketch> ReadMapSketch(const std::filesystem::path& path)
{
    eng::IoValue<std::string> text = eng::ReadFileText(path);
    // A read error is passed on as it is, so it can be told from a mistake in the sketch's
    // content.
    if (text.HasError()) return text.Result();
    return ParseMapSketch(text.Value(), path.string());
}

} // namespace korvun::mapgen
