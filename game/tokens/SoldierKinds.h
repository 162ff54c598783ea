/*
 * Declares the two concrete soldiers, which differ from Soldier only in side, template and minimap
 * type.
 */
#pragma once

#include "game/tokens/Soldier.h"

namespace korvun::game {

/// The coalition soldier.
class IntSoldier : public Soldier {
    ENG_SCRIPT(IntSoldier, 10)

public:
    static constexpr const char* kTemplatePath = "prefabs/tokens/IntSoldier";

    MinimapToken::TokenType GetMinimapTokenType() const override;

protected:
    void OnCreated() override;
};

/// The soldier of the national army.
class NatSoldier : public Soldier {
    ENG_SCRIPT(NatSoldier, 10)

public:
    // Soldier::Withdraw spells out this same path to spawn a relief unit, so a change here needs
    // one there.
    static constexpr const char* kTemplatePath = "prefabs/tokens/NatSoldier";

    MinimapToken::TokenType GetMinimapTokenType() const override;

protected:
    void OnCreated() override;
};

} // namespace korvun::game
