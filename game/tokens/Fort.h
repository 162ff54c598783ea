#pragma once

#include "game/tokens/Token.h"
#include "game/tokens/TokenLook.h"

#include <optional>
#include <string>
#include <utility>

namespace korvun::game {

/// A garrison: a fixed government post. The zone and the region count it while it stands; it wears down
/// while insurgents hold its zone unopposed and mends slowly otherwise, and at zero health it goes. With the
/// region's option its fall blows up the insurgents of its zone and of the zones around.
class Fort : public Token {
    ENG_SCRIPT(Fort, 10)

public:
    static constexpr const char* kTemplatePath = "prefabs/tokens/Fort";
    void OnSpawn(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnStart(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnSimulate(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnStop(WorldSimulation& global, WorldController& world, ZoneController& zone) override;

    /// ("garrison", the garrison's state in the player's language).
    std::optional<std::pair<std::string, std::string>> GetTopBarStatus() override;
    std::optional<float> HandleFill() const override { return look.fill; }
    MinimapToken::TokenType GetMinimapTokenType() const override { return MinimapToken::TokenType::Garrison; }
    std::string GetStatus() const;
    std::string SelectBottomBar() const { return "generic"; }

    TokenLook look;
};

} // namespace korvun::game
