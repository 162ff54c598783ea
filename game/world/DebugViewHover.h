#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <optional>
#include <string>
#include <vector>

namespace korvun::game {

class WorldController;
class ZoneController;

/// Keeps the debug views that show one zone (Neighbours, Steps) drawn for the zone under the pointer while no
/// zone is selected; a selection draws them itself. Lives on the world's object beside its controller.
class DebugViewHover : public eng::Script {
    ENG_SCRIPT(DebugViewHover, 0)

public:
    /// The first zone in the world's order whose outline holds the world point, or none.
    static ZoneController* ZoneAt(const std::vector<ZoneController*>& zones, eng::Vector2 point);
    /// Draws the view for the zone under the pointer (a world point, none when the pointer is away) when
    /// that zone changed; clears what it drew when the pointer leaves the zones.
    void Follow(WorldController& world, std::optional<eng::Vector2> pointer);

protected:
    void OnFrame() override;

private:
    std::string m_drawn; ///< The ident of the zone drawn for, empty for none.
};

} // namespace korvun::game
