#pragma once

#include "game/tokens/Token.h"
#include "game/tokens/TokenLook.h"

#include <optional>
#include <string>
#include <utility>

namespace korvun::game {

/// A cave complex where insurgents hide. Found when its zone has full intel while insurgents hide there;
/// soldiers in the zone build up clearing points until the hidden insurgents are killed, and without soldiers
/// the points drain and the insurgents may come out. A cave is never removed by its own step.
class CaveToken final : public Token {
    ENG_SCRIPT(CaveToken, 10)

public:
    static constexpr const char* kTemplatePath = "prefabs/tokens/CaveToken";
    void OnSpawn(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnSimulate(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    /// A site's badge does not come up under the pointer while its model stands in.
    void ToggleTokenHandleVisibility(bool doShow) override { SwitchTokenHandleByZoom(doShow); }

    /// The zone's cave, found or hidden; none when it has none. Asked of every zone each turn.
    static CaveToken* In(const ZoneController& zone);
    /// The zone's discovered cave; none when it has none.
    static CaveToken* DiscoveredIn(const ZoneController& zone);
    /// One soldier's turn of clearing: points by the region's cave tactics, the whole sum doubled by a specialist
    /// of the zone's kind, and a chance to kill one hidden insurgent that grows with the points.
    void ClearingTurn(bool caveTactics, bool specialistMatches);

    /// Whether insurgents hide in the cave's zone.
    bool isOccupied() const;
    std::optional<std::pair<std::string, std::string>> GetTopBarStatus() override;
    std::optional<float> HandleFill() const override { return look.fill; }
    MinimapToken::TokenType GetMinimapTokenType() const override
    {
        return isOccupied() ? MinimapToken::TokenType::CaveOccupied : MinimapToken::TokenType::Cave;
    }
    /// The clearing look while insurgents hide there, else the health.
    float GetMinimapHealth() const override { return isOccupied() ? ClearingLook() : health; }
    /// The token record, then the clearing points.
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;

    float clearing_points = 0.0f;
    float clearing_points_needed = 0.0f;
    TokenLook look;

protected:
    void OnCreated() override;

private:
    float ClearingLook() const;
};

} // namespace korvun::game
