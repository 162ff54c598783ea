/*
 * Provides the map and the surroundings that dot tests run on, drawn as text and held in memory.
 * Cells are numbered row by row from the top left, and zone, road and water are read from a cell's
 * letter whenever they are asked for. Searches use the caller's step cost over the four direct
 * neighbours of a cell. DotGridWorld joins such a map to a dot system, acts as its host and drives
 * it in small time steps. Tests set the public fields to shape a zone and read the others to see
 * what was asked for.
 */
#pragma once

#include "game/insurgents/DotMap.h"
#include "game/insurgents/DotSystem.h"

#include "foundation/core/Rand.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <queue>
#include <string>
#include <utility>
#include <vector>

namespace korvun::game::test_support {

/// A small map of square cells, 20 units apart, drawn as rows of letters: 'A' to 'Z' are zones 0 to 25,
/// lower case letters the same zones' road cells, '~' water of no zone. Zones are neighbours when two of
/// their cells touch. It books the arrows and sounds the dots ask for.
class DotGridMap : public DotMap {
public:
    // Cell centres lie at multiples of this. HexAt and HexPosition both depend on it and have to
    // stay each other's inverse.
    static constexpr float kCell = 20.0f;

    // There must be at least one row, and each has to be as long as the first, since cells are
    // addressed by that width. The number of zones is the highest letter plus one, so a map of
    // only 'A' and 'C' has three zones, of which zone 1 has no cells.
    explicit DotGridMap(std::vector<std::string> rows)
        : m_rows(std::move(rows))
    {
        m_width = static_cast<int32_t>(m_rows.front().size());
        int32_t zones = 0;
        for (const std::string& row : m_rows)
            for (const char c : row)
                if (c != '~') zones = std::max(zones, ZoneOf(c) + 1);
        looks.resize(static_cast<size_t>(zones));
        soldiers.resize(static_cast<size_t>(zones));
    }

    int32_t Zones() const { return static_cast<int32_t>(looks.size()); }
    int32_t Hex(int32_t col, int32_t row) const { return row * m_width + col; }

    // The size is passed as the upper bound, so RandomInt has to exclude it or the index would run
    // past the end. A zone without cells returns noHex before any number is drawn.
    int32_t RandomTraversableHex(int32_t zone, korvun::engine::IRand& rand) const override
    {
        std::vector<int32_t> inside;
        for (const int32_t hex : ZoneHexes(zone))
            inside.push_back(hex);
        if (inside.empty()) return noHex;
        return inside[static_cast<size_t>(rand.RandomInt(0, static_cast<int32_t>(inside.size())))];
    }
    // The cells come in ascending order, which keeps random picks and ties the same from run to
    // run.
    std::vector<int32_t> ZoneHexes(int32_t zone) const override
    {
        std::vector<int32_t> hexes;
        for (int32_t hex = 0; hex < Cells(); ++hex)
            if (HexZone(hex) == zone) hexes.push_back(hex);
        return hexes;
    }
    // The mean can fall outside a bent zone, which is why a real cell is chosen. A tie keeps the
    // lower cell: for two cells at x = 0 and x = 20 the mean is 10, both are 10 away, and the
    // first one wins. A zone without cells gives the origin.
    eng::Vector2 ZonePosition(int32_t zone) const override
    {
        // The zone's cell nearest to the mean of its cells.
        eng::Vector2 sum;
        const std::vector<int32_t> hexes = ZoneHexes(zone);
        for (const int32_t hex : hexes)
            sum += HexPosition(hex);
        const eng::Vector2 mean = sum / static_cast<float>(std::max<size_t>(hexes.size(), 1));
        int32_t best = hexes.empty() ? noHex : hexes.front();
        for (const int32_t hex : hexes)
            if (eng::Vector2::Distance(HexPosition(hex), mean) < eng::Vector2::Distance(HexPosition(best), mean))
                best = hex;
        return best == noHex ? eng::Vector2 {} : HexPosition(best);
    }
    int32_t ZoneAt(eng::Vector2 position) const override
    {
        const int32_t hex = HexAt(position);
        return hex == noHex ? noZone : HexZone(hex);
    }
    // Only 0, 1 and 2 come back, and 2 stands for anything that isn't the same or a touching zone.
    // In a row "ABCD" both C and D are 2 steps from A.
    int32_t StepsBetween(int32_t from, int32_t to) const override
    {
        if (from == to) return 0;
        for (int32_t hex = 0; hex < Cells(); ++hex)
            if (HexZone(hex) == from)
                for (const int32_t next : Adjacent(hex))
                    if (HexZone(next) == to) return 1;
        return 2;
    }
    // The zone is used as an index unchecked, so it has to lie within 0 to Zones() - 1. The same
    // goes for Look.
    int32_t SoldiersIn(int32_t zone) const override { return soldiers[static_cast<size_t>(zone)]; }
    ZoneLook Look(int32_t zone) const override { return looks[static_cast<size_t>(zone)]; }

    // Rounds to the nearest centre, so x = 29 is column 1 and x = 31 is column 2. The map thus
    // reaches half a cell beyond its outer centres: x = -9 is still column 0, while x = -11 gives
    // noHex.
    int32_t HexAt(eng::Vector2 position) const override
    {
        const int32_t col = static_cast<int32_t>(std::lround(position.x / kCell));
        const int32_t row = static_cast<int32_t>(std::lround(position.y / kCell));
        if (col < 0 || row < 0 || col >= m_width || row >= static_cast<int32_t>(m_rows.size())) return noHex;
        return Hex(col, row);
    }
    eng::Vector2 HexPosition(int32_t hex) const override
    {
        return { static_cast<float>(hex % m_width) * kCell, static_cast<float>(hex / m_width) * kCell };
    }
    int32_t HexZone(int32_t hex) const override
    {
        const char c = Cell(hex);
        return c == '~' ? noZone : ZoneOf(c);
    }
    bool HexIsRoad(int32_t hex) const override { return Cell(hex) >= 'a' && Cell(hex) <= 'z'; }
    bool HexIsInsideZone(int32_t hex) const override { return HexZone(hex) != noZone; }
    // Water next to a zone makes a border, since its zone is noZone. The edge of the map alone
    // doesn't, because only neighbours within the map are compared.
    bool HexIsBorder(int32_t hex) const override
    {
        for (const int32_t next : Adjacent(hex))
            if (HexZone(next) != HexZone(hex)) return true;
        return false;
    }
    // Water weighs nothing unless cells outside the zones are considered. A road has half the
    // weight of other land.
    float RebelTerrainWeight(int32_t hex, bool considerOutsideZone) const override
    {
        if (Cell(hex) == '~') return considerOutsideZone ? 1.0f : 0.0f;
        return HexIsRoad(hex) ? 0.5f : 1.0f;
    }
    // A cheapest-first search that returns the cells from start to goal, both included, or an
    // empty list if the goal can't be reached. If start and goal are the same cell the route is
    // that one cell. Both must be valid cells, and step costs must not be negative, or a cell
    // could be settled too early.
    std::vector<int32_t> Path(int32_t start, int32_t goal, bool considerOutsideZone, const StepCost& cost) override
    {
        // Counted before the search, so that a search without a result counts too.
        ++searches;
        const float infinity = std::numeric_limits<float>::infinity();
        std::vector<float> best(static_cast<size_t>(Cells()), infinity);
        std::vector<int32_t> parent(static_cast<size_t>(Cells()), noHex);
        using Entry = std::pair<float, int32_t>;
        // Ordered by cost with the smallest on top, then by cell number, which makes equal costs
        // come out the same way each time.
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
        best[static_cast<size_t>(start)] = 0.0f;
        open.push({ 0.0f, start });
        while (!open.empty()) {
            const auto [sofar, hex] = open.top();
            open.pop();
            // A cell taken from the queue has its final cost, so the search can stop here and not
            // already when the goal is first seen.
            if (hex == goal) break;
            // A cheaper way pushes a second entry and leaves the old one in the queue. This skips
            // the outdated one.
            if (sofar > best[static_cast<size_t>(hex)]) continue;
            for (const int32_t next : Adjacent(hex)) {
                // The cost is asked for the cell being entered, together with the zone being left
                // and the zones of both ends. The last value tells whether the entered cell is
                // itself an end of the route.
                const float step = cost({ Facts(next, considerOutsideZone), HexZone(hex), HexZone(start), HexZone(goal),
                    next == start || next == goal });
                // An infinite cost, or one that is not a number, closes the cell for this step.
                if (!std::isfinite(step)) continue;
                // The small addition makes the shorter of two equally dear routes win: at a cost
                // of 2 each, three steps come to 2.003 and five steps to 2.005.
                const float total = sofar + step + 0.001f;
                if (total < best[static_cast<size_t>(next)]) {
                    best[static_cast<size_t>(next)] = total;
                    parent[static_cast<size_t>(next)] = hex;
                    open.push({ total, next });
                }
            }
        }
        if (!std::isfinite(best[static_cast<size_t>(goal)])) return {};
        std::vector<int32_t> route;
        // The walk back ends at the start, whose parent stays noHex because no total can fall
        // below its cost of 0.
        for (int32_t hex = goal; hex != noHex; hex = parent[static_cast<size_t>(hex)])
            route.push_back(hex);
        std::reverse(route.begin(), route.end());
        return route;
    }

    bool InsurgentMovesHidden() const override { return movesHidden; }
    void ShowArrow(int32_t from, int32_t to, int32_t persons, std::weak_ptr<const Journey> journey) override
    {
        arrowsShown.push_back({ from, to, persons, std::move(journey) });
    }
    void PlaySound(std::string_view sound) override { sounds.emplace_back(sound); }
    bool MilitaryIntroActive() const override { return false; }

    struct Arrow {
        int32_t from, to, persons;
        // Held weakly, so a booked arrow doesn't keep a finished journey alive.
        std::weak_ptr<const Journey> journey; ///< The journey whose crossing it shows.
    };
    std::vector<ZoneLook> looks;
    std::vector<int32_t> soldiers;
    bool movesHidden = false;
    std::vector<Arrow> arrowsShown;
    std::vector<std::string> sounds;
    int32_t searches = 0;

private:
    // Upper and lower case give the same zone, as 'B' and 'b' are both 1. Water has to be sorted
    // out by the caller first, since '~' would come out as zone 29.
    static int32_t ZoneOf(char c) { return c >= 'a' ? c - 'a' : c - 'A'; }
    int32_t Cells() const { return m_width * static_cast<int32_t>(m_rows.size()); }
    char Cell(int32_t hex) const
    {
        return m_rows[static_cast<size_t>(hex / m_width)][static_cast<size_t>(hex % m_width)];
    }
    // Left, right, up and down, without diagonals. A corner cell has two neighbours where the map
    // is at least two cells wide and high.
    std::vector<int32_t> Adjacent(int32_t hex) const
    {
        std::vector<int32_t> next;
        const int32_t col = hex % m_width;
        const int32_t row = hex / m_width;
        const int32_t rows = static_cast<int32_t>(m_rows.size());
        if (col > 0) next.push_back(Hex(col - 1, row));
        if (col + 1 < m_width) next.push_back(Hex(col + 1, row));
        if (row > 0) next.push_back(Hex(col, row - 1));
        if (row + 1 < rows) next.push_back(Hex(col, row + 1));
        return next;
    }

    std::vector<std::string> m_rows;
    int32_t m_width = 0;
};

/// The world around a dot system on a grid map: it books the deaths the dot system reports.
class DotGridWorld : public DotSystem::Host {
public:
    // The map is handed over by address and its zone count is read at once, so it has to be
    // complete before the dot system is built.
    explicit DotGridWorld(std::vector<std::string> rows, int32_t seed = 7)
        : map(std::move(rows))
        , dots(*this, map.Zones(), seed, &map)
    {
    }

    void InsurgentsKilled(int32_t amount, int32_t) override { killed += amount; }
    float RelativeZoneSize(int32_t) const override { return 1.0f; }
    int32_t GameTurn() const override { return 30; }
    std::string ZoneIdent(int32_t zone) const override { return "zone" + std::to_string(zone); }

    /// Frames of a tenth of a second, game and real time alike.
    void Walk(float seconds)
    {
        // The time is added up in floats, so a long walk may run a frame more or less than ten for
        // each second.
        for (float t = 0.0f; t < seconds; t += 0.1f)
            dots.Frame(0.1f, 0.1f);
    }
    /// Persons of the index in the zones' dots, in hiding and on journeys.
    int32_t Everyone(int32_t p) const
    {
        int32_t persons = 0;
        for (int32_t zone = 0; zone < dots.NumZones(); ++zone)
            persons += dots.Get(zone, p) + dots.Hiding(zone, p);
        // Added once after the loop, because this count already covers the travellers of all
        // zones.
        return persons + dots.CountTravelingPopulation(p);
    }

    // Must stay declared before dots: members are built in this order, whatever the initializer
    // list says.
    DotGridMap map;
    DotSystem dots;
    int32_t killed = 0;
};

} // namespace korvun::game::test_support
