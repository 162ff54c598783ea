#pragma once

#include "game/world/Hex.h"

#include "eng/core/Fields.h"
#include "eng/core/Math.h"
#include "eng/io/IoResult.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace korvun::engine::editor {

/// One hex area as a level file holds it: an object of its own at the top of the level that carries the area
/// alone, so the level builds it as an area like any other.
struct HexAreaPlacement {
    std::string name;
    eng::Vector3 position {};
    eng::Vector3 localOffset {};
    float radius = 0.0f;
    korvun::game::Hex::Terrain type = korvun::game::Hex::Terrain::Unknown;

    eng::Vector3 Centre() const { return position + localOffset; }
    /// The area's own hex test, on a hex's position in the map plane.
    bool Holds(eng::Vector2 hexPosition) const;
    /// The area component's fields as the level stores them.
    void Reflect(eng::Fields& f);

    bool operator==(const HexAreaPlacement&) const = default;
};

/// The hex areas of one level file being edited: new areas, areas removed, hexes taken in and left out, and
/// the level written back with everything but its areas kept byte for byte. An area is a circle, so a hex is
/// taken in by widening it to the hex and left out by narrowing it to the hexes nearer than that one: the
/// radius is put halfway between the last hex in and the first hex out, so the hex test answers the same for
/// every hex however its position was rounded.
class HexAreaEdits {
public:
    /// The level's areas: the objects at the top of its "entities" list that carry a hex area alone. The error
    /// names the file and what is wrong with it.
    static eng::IoValue<HexAreaEdits> Load(const std::filesystem::path& levelFile);

    /// The centres of the map's hexes, which the areas are widened and narrowed over.
    void UseHexes(std::vector<eng::Vector2> hexPositions) { m_hexes = std::move(hexPositions); }

    const std::filesystem::path& File() const { return m_file; }
    const std::vector<HexAreaPlacement>& Areas() const { return m_areas; }
    /// Whether something was changed since the level was read or last saved.
    bool Unsaved() const { return m_unsaved; }

    /// A new area centred on the hex that holds that hex alone; its index.
    std::size_t CreateArea(eng::Vector2 hex);
    void DeleteArea(std::size_t area);
    /// Widens the area to the hex and every hex as near; false when it held the hex already.
    bool AddHex(std::size_t area, eng::Vector2 hex);
    /// Narrows the area to the hexes nearer than that one; the reason when it cannot (the hex is not in it, or
    /// no hex of the area would be left).
    std::optional<std::string> RemoveHex(std::size_t area, eng::Vector2 hex);
    void SetType(std::size_t area, korvun::game::Hex::Terrain type);

    /// Writes the level back atomically with the areas as they are now, in place of those it held; the error
    /// names the file and the cause, and then the file and these edits are left as they were.
    eng::IoResult Save();

private:
    struct Item {
        std::size_t begin = 0;
        std::size_t end = 0;
        bool isArea = false;
    };

    /// Reads the areas and where the "entities" list and its items lie in `m_text`.
    std::optional<std::string> Read();
    std::string LevelText() const;
    /// The nearest distance from the area's centre to a hex beyond `distance`, and the farthest below it.
    std::optional<float> NextHexBeyond(const HexAreaPlacement& area, float distance) const;
    std::optional<float> LastHexWithin(const HexAreaPlacement& area, float distance) const;

    std::filesystem::path m_file;
    std::string m_text; ///< The file as read or last saved, its byte-order mark included.
    std::size_t m_listOpen = 0; ///< The "entities" list's '['.
    std::size_t m_listClose = 0; ///< Its ']'.
    std::vector<Item> m_items;
    std::vector<HexAreaPlacement> m_areas;
    std::vector<eng::Vector2> m_hexes;
    bool m_unsaved = false;
};

} // namespace korvun::engine::editor
