#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace korvun::game {

class Neighbour;
class ZoneController;

/// One zone's table of link steps from every zone of the world, once over land links and once over every link
/// including water crossings; 255 where no chain of links reaches.
class ZoneSteps {
public:
    enum class Mode : int32_t { standard = 0, water = 1 };
    static constexpr int32_t kModes = 2;
    static constexpr uint8_t kUnreached = 255;

    explicit ZoneSteps(size_t zone_count);

    uint8_t operator()(int32_t modeIndex, int32_t zoneIndex) const { return steps[Slot(modeIndex, zoneIndex)]; }
    uint8_t& operator()(int32_t modeIndex, int32_t zoneIndex) { return steps[Slot(modeIndex, zoneIndex)]; }
    size_t ZoneCount() const { return m_zone_count; }

    std::vector<uint8_t> steps; ///< [mode, zone index], modes outermost.

private:
    /// The entry's place in `steps`; an entry outside the table throws std::out_of_range. Kept here, where its
    /// callers inline it: every zone's step reads its distance to the headquarters each turn.
    size_t Slot(int32_t modeIndex, int32_t zoneIndex) const
    {
        if (modeIndex < 0 || modeIndex >= kModes || zoneIndex < 0 || static_cast<size_t>(zoneIndex) >= m_zone_count)
            ThrowOutside(modeIndex, zoneIndex);
        return static_cast<size_t>(modeIndex) * m_zone_count + static_cast<size_t>(zoneIndex);
    }
    [[noreturn]] static void ThrowOutside(int32_t modeIndex, int32_t zoneIndex);

    size_t m_zone_count = 0;
};

/// The link-step tables of every zone, built once the zones are loaded; each zone reads its own row.
class ZoneStepsController {
public:
    using LinkAccepted = std::function<bool(const Neighbour&)>;

    /// One table per zone in zone order, every entry unreached; the zones are pointed at their rows.
    explicit ZoneStepsController(const std::vector<ZoneController*>& zoneControllers);
    ZoneStepsController(const ZoneStepsController&) = delete;
    ZoneStepsController& operator=(const ZoneStepsController&) = delete;

    /// Land links (weight above 0) for `standard`, then every link for `water`.
    void SetUpZoneDistances(const std::vector<ZoneController*>& zoneControllers);
    /// Fills one mode: a breadth-first search from every zone over the links `cost` accepts.
    void BreadthFirstSearch(
        const std::vector<ZoneController*>& zoneControllers, int32_t mode, const LinkAccepted& cost);

    std::vector<ZoneSteps> zones;
};

} // namespace korvun::game
