#pragma once

#include "game/map/zones/ZoneGroup3d.h"

#include "foundation/geometry/Interpolator.h"

#include "eng/core/ComponentType.h"

#include <optional>

namespace korvun::game {

/// The pulsing highlight of the zone the other player pinged in a match: one zone at a time, its outline
/// pulsing four times in the group's colour and coming to rest lit.
class MultiplayerPingZoneGroup final : public ZoneGroup3d {
    ENG_SCRIPT(MultiplayerPingZoneGroup, 0)

public:
    /// Highlights the zone in place of the one before, and starts the pulse again.
    void Add(ZoneController& zone) override;
    using ZoneGroup3d::Add;
    ZoneController* HighlightedZone() const;

    eng::Handle<ZoneController> highlightedZone;
    std::optional<korvun::engine::Interpolator<float>> colorInterpolator;
    eng::Color startColor = eng::Color::White();

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    /// The colour the pulse runs up to, taken from the material once (a group made in code gets its renderer
    /// after its creation).
    void TakeStartColour();
    bool m_took_colour = false;
};

} // namespace korvun::game
