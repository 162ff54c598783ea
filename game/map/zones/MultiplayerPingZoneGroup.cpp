/*
 * Highlights one pinged zone and pulses the group's material colour. Add swaps the zone and starts
 * a new pulse, which OnFrame turns into a colour each frame.
 */
#include "game/map/zones/MultiplayerPingZoneGroup.h"

#include "game/world/ZoneController.h"

#include "eng/core/Time.h"
#include "eng/render/Material.h"
#include "eng/render/MeshRenderer.h"

namespace korvun::game {

using korvun::engine::InterpolatorExtensions;

void MultiplayerPingZoneGroup::OnCreated()
{
    TakeStartColour();
}

void MultiplayerPingZoneGroup::TakeStartColour()
{
    // Taken only once, since OnFrame overwrites the material's colour; reading it again during a
    // pulse would make a dimmed colour the new full one.
    if (m_took_colour) return;
    if (eng::MeshRenderer* renderer = meshRenderer.Get()) {
        startColor = renderer->GetMaterial().MainColor();
        m_took_colour = true;
    }
}

ZoneController* MultiplayerPingZoneGroup::HighlightedZone() const
{
    return highlightedZone.Get();
}

void MultiplayerPingZoneGroup::Add(ZoneController& zone)
{
    TakeStartColour();
    // Pinging the same zone again also removes it first, then adds it and restarts the pulse.
    if (ZoneController* before = highlightedZone.Get()) Remove(*before);
    ZoneGroup3d::Add(zone);
    highlightedZone = eng::Handle<ZoneController>(&zone);
    colorInterpolator.emplace(0.0f, 1.0f, 3.0f, korvun::engine::EasingMode::Wave, false, 0.0f);
    colorInterpolator->Pulse(4, 1);
}

void MultiplayerPingZoneGroup::OnFrame()
{
    if (!colorInterpolator) return;
    eng::MeshRenderer* renderer = meshRenderer.Get();
    // The pulse keeps real time: a ping shows while the game is paused too.
    if (renderer == nullptr || !InterpolatorExtensions::Interpolate(*colorInterpolator, eng::Time::deltaTime())) return;
    const float k = colorInterpolator->current;
    // All four channels scale together: k = 0.5 halves the alpha as well as the colour.
    renderer->GetMaterial().SetMainColor({ startColor.r * k, startColor.g * k, startColor.b * k, startColor.a * k });
}

} // namespace korvun::game
