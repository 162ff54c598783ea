#pragma once

#include "game/tokens/Token.h"
#include "game/world/WorldEvents.h"

#include "eng/core/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace korvun::game {

/// The marker of an engaged decision card in its zone: its bar fills as the deadline nears, its tint turns
/// from white to orange to red, at the deadline it warns, and a tap opens the decision. It is never saved:
/// the decision system makes it again when a game is resumed.
class DecisionToken : public Token {
    ENG_SCRIPT(DecisionToken, 10)

public:
    static constexpr const char* kTemplatePath = "prefabs/tokens/DecisionToken";
    static constexpr int32_t kEndless = 2147483647;

    std::string GetInitialAnimation() const override { return "DecisionTokenSpawn"; }
    /// The deadline bar's filled share.
    std::optional<float> HandleFill() const override { return fill01; }
    std::string GetSpawnAnimation() const override { return "DecisionTokenSpawn"; }
    void OnSpawn(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnStart(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnSimulate(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnUpdate() override;
    void OnClick(WorldSimulation& global, WorldController& world, ZoneController& zone) override;

    void SetDecision(std::shared_ptr<EngagedDecision> engaged);
    /// The decision system makes a card's marker again as a game loads, unless the card concerns a token (such
    /// cards are not saved; the token asks again).
    bool RemadeWhenLoaded() const override { return decision == nullptr || decision->context == nullptr; }
    /// The bar, the warning and the tint for the current turn.
    void ConfigureGraphics();
    void MakeHistoric(int32_t) { }
    /// (title, description) shown in place of a marker that went away while selected.
    static std::pair<std::string, std::string> GetDeathNote();

    std::shared_ptr<EngagedDecision> decision;
    std::string state; ///< The picture's state: the card's marker state.
    int32_t barSegments = 5; ///< Segments of the deadline bar (template).
    bool hasBar = true;
    float fill01 = 0.0f; ///< The bar's filled share, 0 to 1.
    int32_t fill = 0; ///< Whole segments filled.
    std::string animationState = "DecisionTokenSpawn";
    int32_t animationLoops = 0;
    int32_t warningsStarted = 0;
    bool isHistoric = false;
    bool multiChosenDecision = false; ///< An option chosen in advance: the tint stays white.
    eng::Color tintTarget = eng::Color::White();
    eng::Color tint = eng::Color::White();
    /// The info box notice shown at the deadline; empty before.
    std::string notice;
    int32_t notification_handle = 0; ///< The notice's handle in the game screen's information strip.

protected:
    void OnCreated() override;
    /// Withdraws the marker's notice, once it has been shown long enough.
    void OnDestroyed() override;
};

} // namespace korvun::game
