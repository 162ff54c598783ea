#pragma once

#include "game/tokens/Token.h"
#include "game/tokens/TokenLook.h"
#include "game/world/Timer.h"

#include <optional>
#include <string>
#include <utility>

namespace korvun::game {

class ZoneSimulate;

/// An insurgent base (a training camp). It grows in level with the turns of the insurgency, fills a spawn pot
/// in its zone and, when the pot wins a draw, sends a batch of new insurgents into a nearby zone without
/// government presence. Hidden when built; a rumour marker fades in while the player has intel on its zone.
/// Once found, soldiers and fights wear it down; its removal rewards the player and may leave a fort.
class RebelBase : public Token {
    ENG_SCRIPT(RebelBase, 10)

public:
    static constexpr const char* kTemplatePath = "prefabs/tokens/RebelBase";
    /// The zone's insurgent base once the player has found it; none while it is hidden or there is none.
    static RebelBase* DiscoveredIn(const ZoneController& zone);
    void OnSpawn(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnStart(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnDiscovered(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnSimulate(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    /// A site's badge does not come up under the pointer while its model stands in.
    void ToggleTokenHandleVisibility(bool doShow) override { SwitchTokenHandleByZoom(doShow); }
    void OnStop(WorldSimulation& global, WorldController& world, ZoneController& zone) override;

    /// The token record, then the healing delay; the growth and the rumour start again on loading.
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;
    /// How long it has trained insurgents, how far they reach and its rumour's fading.
    void SerializeCourse(korvun::engine::Context& context) override;

    /// 1 once discovered, else how far the rumour has come.
    float DiscoveredProgression() const;
    void SetUndiscoveredOpacity(float opacity) { look.markerAlpha = opacity; }
    std::optional<std::pair<std::string, std::string>> GetTopBarStatus() override;
    std::optional<float> HandleFill() const override { return look.fill; }
    MinimapToken::TokenType GetMinimapTokenType() const override { return MinimapToken::TokenType::InsurgentCamp; }
    std::string SelectBottomBar() const { return "generic"; }

    int32_t turns_active = 0; ///< Turns of insurgency, plus a head start by the bases before it.
    int32_t level = 1; ///< 1 to 4.
    float spawn_reach = 1.0f; ///< Zone steps its insurgents may reach; the fraction is a chance of one more.
    bool never_used = true;
    int32_t healing_delay = 0; ///< Turns without recovery (an air strike sets 15).
    Timer undiscoveredTimer { 150.0f, TimerType::GameTurns, false };
    TokenLook look;

protected:
    void OnCreated() override;

private:
    bool m_reading = false; ///< The saved record is being read: discovery then only restores the look.
    void RumourTimer(WorldSimulation& global, const ZoneSimulate& s);
    void GrowAndSpawn(WorldSimulation& global, WorldController& world, ZoneController& zone);
    void SpawnInsurgents(WorldSimulation& global, WorldController& world, ZoneController& zone);
    void HealthStep(WorldSimulation& global, WorldController& world, ZoneController& zone);
};

} // namespace korvun::game
