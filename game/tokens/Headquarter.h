#pragma once

#include "game/tokens/Token.h"

namespace korvun::game {

/// The player's headquarters (the world's nexus). Placing it reveals its zone and releases the turn clock;
/// each turn it loses health while insurgents hold or fight in its zone and slowly recovers otherwise. At zero
/// health it stays on the map, and the game is lost.
class Headquarter final : public Token {
    ENG_SCRIPT(Headquarter, 10)

public:
    static constexpr const char* kTemplatePath = "prefabs/tokens/Headquarter";

    void OnSpawn(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    std::optional<float> HandleFill() const override { return health; }
    void OnStart(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnMove(WorldSimulation& global, WorldController& world, ZoneController* from, ZoneController* to) override;
    void OnSimulate(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnStop(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    /// The token record; a loaded headquarters is the world's nexus again before its first frame.
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;
    MinimapToken::TokenType GetMinimapTokenType() const override { return MinimapToken::TokenType::HQ; }

    /// "fine" or "destroyed": the look the health calls for.
    std::string healthLook = "fine";
    int32_t attentionBounces = 0; ///< Attention bounces asked for by attacks.
};

} // namespace korvun::game
