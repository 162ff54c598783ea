#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace korvun::game {

class MultiplayerPingZoneGroup;
class WorldController;
class ZoneGroup;

/// The world's six zone-group slots, each drawing one merged outline: 0 the zones under insurgent control, 1 those
/// under government control, 3 the zones whose eruption is active (in a match on the desktop, the zone the other
/// player pinged); 2, 4 and 5 stand empty until something asks
/// for them. Follows the zones' state every frame and adds or removes only the zones that changed. Lives on the
/// world's object beside the zone looks.
class ZoneGroups : public eng::Script {
    ENG_SCRIPT(ZoneGroups, 6)

public:
    static constexpr size_t kSlots = 6;
    static constexpr size_t kInsurgentSlot = 0;
    static constexpr size_t kGovernmentSlot = 1;
    static constexpr size_t kEruptionSlot = 3;
    /// In a match on the desktop the same place holds the zone the other player pinged, pulsing, in place of the
    /// eruption's zones.
    static constexpr size_t kPingSlot = 3;

    std::array<eng::Handle<ZoneGroup>, kSlots> groups {};

    /// Makes the six groups for the world's layout under the map's object.
    void Attach(WorldController& world);
    /// Brings every slot in line with the zones now.
    void Follow();
    /// The match's ping highlight; none outside a match on the desktop.
    MultiplayerPingZoneGroup* PingHighlight() const;

protected:
    void OnFrame() override;

private:
    /// A zone as the last `Follow` left it: the slots it then belonged in, one bit a slot.
    struct FollowedZone {
        eng::ObjectId zone {};
        uint8_t slots = 0;
    };
    /// A slot's group as the last `Follow` left it.
    struct FollowedGroup {
        eng::ObjectId group {};
        uint64_t version = 0;
    };

    eng::Handle<WorldController> m_world;
    std::vector<FollowedZone> m_followed;
    std::array<FollowedGroup, kSlots> m_followedGroups {};
    /// Each zone's slots this frame, kept between frames only to spare its memory.
    std::vector<uint8_t> m_slotsNow;
};

/// Adds the zone groups to a built world, once.
ZoneGroups& AddZoneGroups(WorldController& world);

} // namespace korvun::game
