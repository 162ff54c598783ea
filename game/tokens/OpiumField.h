#pragma once

#include "game/tokens/Token.h"
#include "game/tokens/TokenLook.h"
#include "game/world/Timer.h"

#include <optional>
#include <string>
#include <utility>

namespace korvun::game {

/// A poppy field. While no soldiers are in its zone the zone's opium production grows, and the field's crop
/// (its health) ripens up to that production. A ripe field raises the region's corruption ceiling and, once
/// found, costs reputation from time to time. Once the eradication campaign has begun, soldiers burn a found
/// field in a zone free of insurgents; burning pays the farmers or turns people hostile.
class OpiumField : public Token {
    ENG_SCRIPT(OpiumField, 10)

public:
    static constexpr const char* kTemplatePath = "prefabs/tokens/OpiumField";

    /// What the flying text last showed: the money before and after a compensation.
    struct CompensationText {
        bool show = false;
        float before = 0.0f;
        float after = 0.0f;
    };

    void OnSpawn(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnStart(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnDiscovered(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnSimulate(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnStop(WorldSimulation& global, WorldController& world, ZoneController& zone) override;

    /// The token record, then (from the fields' first saves) discovery, age, the reputation count and the
    /// discovery timer.
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;

    /// 1 once discovered, else how far the discovery timer has come.
    float DiscoveredProgression() const;
    std::optional<std::pair<std::string, std::string>> GetTopBarStatus() override;
    std::optional<float> HandleFill() const override { return look.fill; }
    /// Burning turns part of the zone's people against the government: neutrals become hostile, government
    /// supporters neutral.
    virtual void populationMovement(ZoneController& zone, float amount);

    int32_t lifetime = 0; ///< Turns the field has stood.
    float auth_loss_timer = 0.0f; ///< Counts towards a reputation loss.
    Timer undiscoveredTimer { 60.0f, TimerType::GameTurns, false };
    std::optional<CompensationText> showCompensationFlyingText;
    TokenLook look;

protected:
    void OnCreated() override;

private:
    bool m_reading = false; ///< The saved record is being read: the region already counts this field as found.
    void Production(WorldSimulation& global, ZoneController& zone) const;
    void DiscoveryTimer(WorldController& world, ZoneController& zone);
};

} // namespace korvun::game
