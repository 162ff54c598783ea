#pragma once

#include "game/tokens/Token.h"
#include "game/world/TurnTimer.h"

#include "game/matchrecords/lobby/GiftCard.h"

#include <cstdint>
#include <string>
#include <vector>

namespace korvun::game {

/// A gift box from the partner in a two-player match. A tap opens it: its card's gift is applied. Left
/// unopened for 20 game turns it goes back to the sender, unless it is itself a gift that came back.
class GiftToken : public Token {
    ENG_SCRIPT(GiftToken, 10)

public:
    static constexpr const char* kTemplatePath = "prefabs/tokens/GiftToken";
    static constexpr int32_t kReturnTurns = 20;
    static constexpr const char* kPopEffect = "PC/prefabs/particles/MultiplayerBubblePop3d";
    static constexpr const char* kPopLayer = "Top";

    void OnSpawn(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnUpdate() override;
    void OnClick(WorldSimulation& global, WorldController& world, ZoneController& zone) override;

    void SetType(GiftCard::Type type, int32_t count, const std::vector<float>& floatMeta, bool isReturn);
    /// Gives the gift back to its sender through its card and removes the box.
    void ReturnToken();

    std::string state; ///< The box's icon: the gift kind's name.
    GiftCard::Type giftType = GiftCard::Type::IntSoldier;
    int32_t count = 1;
    std::vector<float> floatMeta;
    TurnTimer returnTime;
    bool returned = false;
    bool isReturn = false;
    bool activated = false;
    std::string popEffect; ///< The one-shot effect of the last opening.

protected:
    void OnCreated() override;

private:
    GiftCard::Card* FindCard() const;
};

} // namespace korvun::game
