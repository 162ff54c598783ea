/*
 * Reads the hex areas out of a level file, changes them in memory and writes them back with the
 * rest of the level's text untouched. Read parses the JSON for its meaning, then walks the same
 * text for the byte range of each entry in the "entities" list. Edits touch only the areas and the
 * unsaved mark, and they set a radius by the distances of the map's hexes. LevelText joins the
 * kept ranges with freshly written areas, and Save writes that and reads it again. The stored
 * ranges are valid only for the stored text, so they are replaced together.
 */
#include "game/debug/HexAreaEdits.h"

#include "game/debug/HexArea.h"

#include "eng/core/ComponentType.h"
#include "eng/io/Files.h"
#include "eng/io/Json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <typeinfo>

namespace korvun::engine::editor {

namespace {

using Json = nlohmann::ordered_json;

// The UTF-8 mark some editors put at the start of a file. It is left out of what is parsed but
// stays in the stored text, so saving keeps it.
constexpr std::string_view kHexAreaByteOrderMark = "\xEF\xBB\xBF";
/// How a level's list separates its objects when it has no two to copy the separator from.
constexpr std::string_view kHexAreaSeparator = ",\n  ";
constexpr std::string_view kHexAreaNamePrefix = "Hex Area ";

// The same name serves to recognise an area and to write one, so a saved area is found again on
// the next read. It is built once, on first use.
const std::string& HexAreaTypeName()
{
    static const std::string name = eng::QualifiedTypeName(typeid(HexArea));
    return name;
}

// Skips the four characters JSON allows as white space and returns the text's length if nothing
// else follows.
std::size_t SkipHexAreaSpace(std::string_view text, std::size_t at)
{
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
        ++at;
    return at;
}

/// The end of the JSON value that starts at `at`, in text the parser has accepted.
std::size_t SkipHexAreaValue(std::string_view text, std::size_t at)
{
    // Braces and brackets share one counter, which is enough because the parser has already
    // accepted their pairing.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = at; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"') {
                inString = false;
                // A string that is itself the value ends here; inside an object or list the walk
                // goes on.
                if (depth == 0) return i + 1;
            }
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '{' || c == '[')
            ++depth;
        else if (c == '}' || c == ']') {
            // A closing bracket at depth 0 belongs to the enclosing list or object. For 7] the
            // value ends at the bracket, which is left for the caller.
            if (depth == 0) return i;
            if (--depth == 0) return i + 1;
        } else if (depth == 0 && (c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r'))
            return i;
    }
    return text.size();
}

/// Whether a level's object is one the editor wrote: a name, a position and the area component alone.
bool IsHexAreaObject(const Json& item)
{
    if (!item.is_object()) return false;
    // One further key makes this an ordinary object, which is kept byte for byte. Taking it for an
    // area would lose that key on saving, since LevelText writes only these three.
    for (const auto& [key, value] : item.items())
        if (key != "name" && key != "position" && key != "components") return false;
    const auto components = item.find("components");
    if (components == item.end() || !components->is_array() || components->size() != 1) return false;
    const Json& component = components->front();
    const auto type = component.find("type");
    return component.is_object() && type != component.end() && type->is_string()
        && type->get_ref<const std::string&>() == HexAreaTypeName();
}

// Wraps the position alone, so that the engine's own field reading and writing handle its JSON
// form.
struct HexAreaObjectPosition {
    eng::Vector3 position {};
    void Reflect(eng::Fields& f) { f.Add("position", position); }
};

/// The area's number when its name is one the editor gives ("Hex Area 3"), else 0.
int HexAreaNumber(const std::string& name)
{
    if (name.rfind(kHexAreaNamePrefix, 0) != 0) return 0;
    const std::string digits = name.substr(kHexAreaNamePrefix.size());
    // Six digits at most keep std::stoi within an int; "Hex Area 1234567" and "Hex Area 2b" both
    // count as 0.
    if (digits.empty() || digits.size() > 6
        || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return std::stoi(digits);
}

// Measured in the map plane from the same centre as Holds, so distances and radii can be compared
// directly.
float HexAreaDistance(const HexAreaPlacement& area, eng::Vector2 hex)
{
    const eng::Vector3 centre = area.Centre();
    const float dx = hex.x - centre.x;
    const float dy = hex.y - centre.y;
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace

bool HexAreaPlacement::Holds(eng::Vector2 hexPosition) const
{
    // The game component's own test, so the editor and the game agree on which hexes an area
    // holds.
    return HexAreaHolds(Centre(), radius, hexPosition);
}

// These names match the fields of HexArea, whose data this becomes in the level. The name and
// position are absent because they belong to the object around the component.
void HexAreaPlacement::Reflect(eng::Fields& f)
{
    f.Add("localOffset", localOffset);
    f.Add("radius", radius).Min(0);
    f.Add("type", type);
}

eng::IoValue<HexAreaEdits> HexAreaEdits::Load(const std::filesystem::path& levelFile)
{
    eng::IoValue<std::vector<uint8_t>> bytes = eng::ReadFileBytes(levelFile);
    if (bytes.HasError()) return eng::IoValue<HexAreaEdits>::Failure(bytes.ErrorText());
    HexAreaEdits edits;
    edits.m_file = levelFile;
    // The file's bytes are kept as they came, since LevelText copies from them.
    edits.m_text.assign(bytes.Value().begin(), bytes.Value().end());
    if (std::optional<std::string> refused = edits.Read())
        return eng::IoValue<HexAreaEdits>::Failure("level file \"" + levelFile.string() + "\" " + *refused);
    return edits;
}

// Returns the reason for a refusal, worded to follow the file's name, or nothing on success. The
// members are set only at the very end, so a refused read leaves them as they were.
std::optional<std::string> HexAreaEdits::Read()
{
    const std::string_view whole = m_text;
    const std::size_t start = whole.starts_with(kHexAreaByteOrderMark) ? kHexAreaByteOrderMark.size() : 0;
    const std::string_view text = whole.substr(start);
    eng::IoValue<Json> parsed = eng::ParseOrderedJson(text);
    if (parsed.HasError()) return "is not JSON: " + parsed.ErrorText();
    const Json& document = parsed.Value();
    const auto entities = document.is_object() ? document.find("entities") : document.end();
    if (!document.is_object() || entities == document.end() || !entities->is_array())
        return "holds no \"entities\" list";

    // The list's place in the text: the top object's members are walked until its "entities" key.
    std::size_t at = SkipHexAreaSpace(text, 0) + 1;
    std::optional<std::size_t> list;
    while (!list) {
        at = SkipHexAreaSpace(text, at);
        const std::size_t keyEnd = SkipHexAreaValue(text, at);
        // keyEnd lies just past the closing quote, so 2 comes off for the two quotes: a key "ab"
        // from 10 to 14 gives two characters from 11.
        const std::string_view key = text.substr(at + 1, keyEnd - at - 2);
        // The inner skip reaches the colon, the 1 steps over it, and the outer skip reaches the
        // value.
        at = SkipHexAreaSpace(text, SkipHexAreaSpace(text, keyEnd) + 1);
        if (key == "entities")
            list = at;
        else
            at = SkipHexAreaSpace(text, SkipHexAreaValue(text, at)) + 1;
    }
    std::vector<Item> items;
    at = SkipHexAreaSpace(text, *list + 1);
    while (text[at] != ']') {
        const std::size_t end = SkipHexAreaValue(text, at);
        // Offsets here count from after the byte order mark; adding start makes them offsets into
        // m_text. With a mark, 20 becomes 23.
        items.push_back({ start + at, start + end, false });
        at = SkipHexAreaSpace(text, end);
        if (text[at] == ',') at = SkipHexAreaSpace(text, at + 1);
    }
    // The walk and the parser must agree on the number of entries, because the loop below pairs
    // them by index. A mismatch would mark the wrong range as an area and drop it on saving.
    if (items.size() != entities->size()) return "has an \"entities\" list that could not be followed";

    std::vector<HexAreaPlacement> areas;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Json& item = (*entities)[i];
        if (!IsHexAreaObject(item)) continue;
        items[i].isArea = true;
        HexAreaPlacement area;
        if (const auto name = item.find("name"); name != item.end() && name->is_string())
            area.name = name->get<std::string>();
        const std::string place = "has a hex area '" + area.name + "' whose ";
        HexAreaObjectPosition position;
        eng::Fields positionFields = eng::Fields::Of(position);
        if (eng::IoResult read = eng::FieldsFromJson(positionFields, item); read.HasError())
            return place + "position cannot be read: " + read.ErrorText();
        area.position = position.position;
        const Json& component = item["components"].front();
        // A component without "fields" is accepted and keeps the placement's defaults.
        if (const auto fields = component.find("fields"); fields != component.end()) {
            if (!fields->is_object()) return place + "fields are not a JSON object";
            eng::Fields areaFields = eng::Fields::Of(area);
            if (eng::IoResult read = eng::FieldsFromJson(areaFields, *fields); read.HasError())
                return place + "fields cannot be read: " + read.ErrorText();
        }
        areas.push_back(std::move(area));
    }
    m_listOpen = start + *list;
    m_listClose = start + at;
    m_items = std::move(items);
    m_areas = std::move(areas);
    return std::nullopt;
}

// Numbers the new area one above the highest in use, so areas 1 and 4 are followed by 5 and a gap
// is not filled. Returns the new area's index, the last in the list.
std::size_t HexAreaEdits::CreateArea(eng::Vector2 hex)
{
    int number = 0;
    for (const HexAreaPlacement& area : m_areas)
        number = std::max(number, HexAreaNumber(area.name));
    HexAreaPlacement area;
    area.name = std::string(kHexAreaNamePrefix) + std::to_string(number + 1);
    area.position = { hex.x, hex.y, 0.0f };
    // Distance 0 asks for the nearest other hex, as the clicked one lies at the centre itself. If
    // that neighbour is 2 away, the radius becomes 1 and only the clicked hex is held.
    const std::optional<float> next = NextHexBeyond(area, 0.0f);
    // A map of one hex: any small circle holds it alone.
    area.radius = next ? *next / 2.0f : 1.0f;
    m_areas.push_back(std::move(area));
    m_unsaved = true;
    return m_areas.size() - 1;
}

void HexAreaEdits::DeleteArea(std::size_t area)
{
    if (area >= m_areas.size()) return;
    m_areas.erase(m_areas.begin() + static_cast<std::ptrdiff_t>(area));
    m_unsaved = true;
}

// Grows the circle just far enough to reach the hex. Other hexes no farther from the centre come
// in with it, as an area is always a full circle.
bool HexAreaEdits::AddHex(std::size_t area, eng::Vector2 hex)
{
    if (area >= m_areas.size()) return false;
    HexAreaPlacement& chosen = m_areas[area];
    if (chosen.Holds(hex)) return false;
    const float distance = HexAreaDistance(chosen, hex);
    const std::optional<float> next = NextHexBeyond(chosen, distance);
    // The edge goes halfway to the next hex out, clear of rounding: distance 2 and next 3.5 give
    // 2.75. With no hex beyond, a small margin is added, so 10 gives 10.011.
    chosen.radius = next ? (distance + *next) / 2.0f : distance * 1.001f + 0.001f;
    m_unsaved = true;
    return true;
}

// Shrinks the circle until the hex is outside. Hexes at the same distance or farther out leave
// with it.
std::optional<std::string> HexAreaEdits::RemoveHex(std::size_t area, eng::Vector2 hex)
{
    if (area >= m_areas.size()) return "there is no such area";
    HexAreaPlacement& chosen = m_areas[area];
    if (!chosen.Holds(hex)) return "the hex is not in " + chosen.name;
    const float distance = HexAreaDistance(chosen, hex);
    const std::optional<float> last = LastHexWithin(chosen, distance);
    // No hex lies nearer the centre, so shrinking past this one would leave the area empty.
    if (!last) return "the hex is the last of " + chosen.name + ": delete the area instead";
    // Halfway between the last hex kept and the one left out: 2 and 3.5 give 2.75.
    chosen.radius = (*last + distance) / 2.0f;
    m_unsaved = true;
    return std::nullopt;
}

void HexAreaEdits::SetType(std::size_t area, korvun::game::Hex::Terrain type)
{
    // Choosing the terrain an area already has does not mark the level as unsaved.
    if (area >= m_areas.size() || m_areas[area].type == type) return;
    m_areas[area].type = type;
    m_unsaved = true;
}

std::optional<float> HexAreaEdits::NextHexBeyond(const HexAreaPlacement& area, float distance) const
{
    // Hexes closer to the ring than a thousandth of a unit stand on it.
    std::optional<float> next;
    for (const eng::Vector2 hex : m_hexes) {
        const float d = HexAreaDistance(area, hex);
        // The margin keeps hexes of the same ring from passing as the next one through rounding:
        // for distance 2, a hex at 2.0004 is skipped and one at 3.5 taken.
        if (d > distance + 0.001f && (!next || d < *next)) next = d;
    }
    return next;
}

std::optional<float> HexAreaEdits::LastHexWithin(const HexAreaPlacement& area, float distance) const
{
    std::optional<float> last;
    for (const eng::Vector2 hex : m_hexes) {
        const float d = HexAreaDistance(area, hex);
        // The same margin inwards: for distance 3.5, a hex at 3.4996 still belongs to that ring.
        if (d < distance - 0.001f && (!last || d > *last)) last = d;
    }
    return last;
}

// Puts the text together in order: everything up to the list's opening bracket, its margin, the
// kept objects, the areas, the closing margin and the rest. Areas therefore move behind the other
// objects, wherever they stood before.
std::string HexAreaEdits::LevelText() const
{
    const std::string_view text = m_text;
    // Separators and the list's inner margins are the file's own, so a level saved without areas is the level
    // as it was.
    const std::string_view separator
        = m_items.size() >= 2 ? text.substr(m_items[0].end, m_items[1].begin - m_items[0].end) : kHexAreaSeparator;
    const std::size_t innerStart = m_listOpen + 1;
    const std::string_view leading
        = m_items.empty() ? std::string_view {} : text.substr(innerStart, m_items.front().begin - innerStart);
    // In an empty list the whole gap between the brackets counts as trailing, so it is written
    // once and not twice.
    const std::size_t afterLast = m_items.empty() ? innerStart : m_items.back().end;
    const std::string_view trailing = text.substr(afterLast, m_listClose - afterLast);

    std::string out(text.substr(0, innerStart));
    out += leading;
    bool first = true;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].isArea) continue;
        // Each kept object brings the separator that stood before it, comma included. With an area
        // between two objects, the second brings the one between the area and itself, and the
        // area's own goes with it.
        if (!first) out += text.substr(m_items[i - 1].end, m_items[i].begin - m_items[i - 1].end);
        out += text.substr(m_items[i].begin, m_items[i].end - m_items[i].begin);
        first = false;
    }
    for (const HexAreaPlacement& area : m_areas) {
        // Fields are bound to a modifiable object, while this method is const, so a copy is used.
        HexAreaPlacement copy = area;
        eng::Fields fields = eng::Fields::Of(copy);
        Json component = eng::FieldsToJson(fields);
        // The terrain by its name, which a modder reads more easily and the level reads as well.
        if (const std::optional<std::string_view> name
            = EngEnumInfo(eng::EnumTag<korvun::game::Hex::Terrain> {}).NameOf(static_cast<int64_t>(area.type)))
            component["type"] = std::string(*name);
        HexAreaObjectPosition position { area.position };
        eng::Fields positionFields = eng::Fields::Of(position);
        Json object = Json::object();
        object["name"] = area.name;
        // The wrapper gives an object with one "position" member; only its value is wanted here.
        object["position"] = eng::FieldsToJson(positionFields)["position"];
        // Exactly the shape IsHexAreaObject accepts; another key or component here would stop the
        // next read from seeing an area.
        object["components"] = Json::array({ Json { { "type", HexAreaTypeName() }, { "fields", component } } });
        // With no objects kept, first is still true and the first area gets no leading comma.
        if (!first) out += separator;
        out += object.dump();
        first = false;
    }
    out += trailing;
    out += text.substr(m_listClose);
    return out;
}

// After writing, the text is read again to get the ranges of the new entries. Without that, the
// next save would cut the new text at the old offsets.
eng::IoResult HexAreaEdits::Save()
{
    std::string saved = LevelText();
    if (eng::IoResult written = eng::WriteFileTextAtomic(m_file, saved); written.HasError())
        return eng::IoResult::Failure("The hex areas were not saved: " + written.ErrorText());
    HexAreaEdits reread;
    reread.m_file = m_file;
    reread.m_text = std::move(saved);
    // The file has already been replaced at this point; on a refusal the old text, the old ranges
    // and the unsaved mark stay in memory.
    if (std::optional<std::string> refused = reread.Read())
        return eng::IoResult::Failure("level file \"" + m_file.string() + "\" was saved but " + *refused);
    // The ranges are offsets and not pointers, so they stay right when the text is moved. m_areas
    // is left alone, which keeps the indexes callers hold.
    m_text = std::move(reread.m_text);
    m_listOpen = reread.m_listOpen;
    m_listClose = reread.m_listClose;
    m_items = std::move(reread.m_items);
    m_unsaved = false;
    return eng::IoResult::Success();
}

} // namespace korvun::engine::editor
