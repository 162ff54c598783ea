#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <string>
#include <vector>

namespace korvun::game {

class Bridge;
class WorldController;
class ZoneController;

/// The bridges of the map as overlays: wherever one of a zone's roads crosses a lake or river of the map, a bridge
/// picture spans the water along the road, and its look ("basic", "standard", "advanced") follows the zone's
/// `Bridges` level (its overlay system pushes it). Both layouts draw it lying on the map, lifted onto the desktop
/// terrain.
class BridgeOverlays : public eng::Script {
    ENG_SCRIPT(BridgeOverlays, 0)

public:
    /// One road's crossing of the water: where it enters and where it leaves it again. A road that ends in the
    /// water (where the map's two zones' halves of a road meet midstream) crosses only half way: from the bank to
    /// its end.
    struct Crossing {
        eng::Vector2 from;
        eng::Vector2 to;
        bool halfWay = false;
    };

    /// The picture of a bridge's look ("sprites/overlays/bridge_standard").
    static std::string PictureName(const std::string& look);
    /// Where a road, as a polyline, crosses the water outlines: each stretch between its entering one outline and
    /// leaving it, in the road's order; a half way crossing runs from the bank to the end that lies in the water.
    static std::vector<Crossing> CrossingsOf(
        const std::vector<eng::Vector2>& road, const std::vector<std::vector<eng::Vector2>>& water);

    /// Builds a bridge at every road crossing of the map's water, once, each showing its zone's present level.
    /// The two zones' halves of a road that meet midstream make one bridge, which the zone of the later half holds.
    void Attach(WorldController& world);
    /// The bridges of the zone, in the order its roads cross the water.
    std::vector<Bridge*> BridgesOf(const ZoneController& zone) const;
};

/// The world's bridges, added once (with the overlay systems they belong to).
BridgeOverlays& AddBridgeOverlays(WorldController& world);

} // namespace korvun::game
