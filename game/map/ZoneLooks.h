#pragma once

#include "game/map/ZonePalette.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <memory>
#include <optional>
#include <vector>

namespace eng {
class Mesh;
}

namespace korvun::game {

class WorldController;
class ZoneController;
class ZoneRenderer;

/// The map's drawing of every zone of a world: gives each zone its renderer (the phone or the desktop one, as the
/// world is laid out) with the meshes it drives, fills each zone by its standing, keeps each renderer following
/// the zone's selection, hover and greyscale, and draws the map's water and the zones' names. Lives on the
/// world's object; the program that builds a game with a map to look at adds it (`AddZoneLooks`), the rules never
/// draw.
class ZoneLooks : public eng::Script {
    ENG_SCRIPT(ZoneLooks, 5)

public:
    ZoneLooks();
    ~ZoneLooks() override;

    /// Gives every zone of the world its look (the zones that have one keep it).
    void Attach(WorldController& world);

    /// The standing each zone's fill shows now, in the world's zone order.
    std::vector<ZoneStanding> ShownStandings() const;

    // Drawing order of the phone map's looks: below the roads (1) and the tokens.
    static constexpr int kFillOrder = -6;
    static constexpr int kHighlightOrder = -5;
    static constexpr int kWaterOrder = -4;
    static constexpr int kSelectionOrder = -3;
    static constexpr int kBorderOrder = -2;
    /// Width of the border between two zones and of the selection band inside it, in map units.
    static constexpr float kBorderWidth = 4.0f;
    static constexpr float kSelectionWidth = 9.0f;
    static constexpr float kOutlineWidth = 7.0f;

protected:
    void OnFrame() override;

private:
    struct Shown {
        eng::Handle<ZoneController> zone;
        eng::Handle<ZoneRenderer> look;
        std::shared_ptr<eng::Mesh> coloured; ///< The mesh whose colours show the standing.
        eng::Color land;
        ZoneStanding standing = ZoneStanding::Neutral;
        /// The grayscale last handed to the look, none before the first frame: told again, a look steps its fade
        /// anew each frame, at rest too.
        std::optional<bool> grayscale;
    };
    void Recolour(Shown& shown, ZoneStanding standing) const;

    std::vector<Shown> m_zones;
    std::vector<eng::Connection> m_connections;
    bool m_desktop = false;
};

/// Adds the zone looks to a built world, once, with the merged outlines of its zone groups, the rain, and the
/// desktop map's ground pictures and ambient occlusion.
ZoneLooks& AddZoneLooks(WorldController& world);

/// The zone's drawing; none before the looks were added.
ZoneRenderer* LookOf(const ZoneController& zone);

} // namespace korvun::game
