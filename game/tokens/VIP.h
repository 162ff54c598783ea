#pragma once

#include "game/tokens/Token.h"

#include <optional>
#include <string>
#include <utility>

namespace korvun::game {

/// The embassy: a protected site that loses health while insurgents hold its zone and recovers while the
/// zone is clear. Its removal loses the game unless the evacuation has succeeded.
class VIP : public Token {
    ENG_SCRIPT(VIP, 10)

public:
    static constexpr const char* kTemplatePath = "prefabs/tokens/VIP";

    std::optional<std::pair<std::string, std::string>> GetTopBarStatus() override;
    std::optional<float> HandleFill() const override { return fillAmount; }
    void OnSpawn(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnStart(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnSimulate(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnStop(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    MinimapToken::TokenType GetMinimapTokenType() const override { return MinimapToken::TokenType::VIP; }
    std::string SelectBottomBar() const { return "generic"; }
    /// The bottom bar's line: under siege while its zone fights, else where it stands.
    std::string GetStatus() const;

    bool pulsing = false; ///< The white-to-red colour pulse runs.
    std::string statusSprite = "none"; ///< "none" or "pulse".
    float fillAmount = 1.0f; ///< The health shown, one turn behind.
    int32_t attentionBounces = 0;
};

} // namespace korvun::game
