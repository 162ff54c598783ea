#pragma once

#include "game/decisions/DecisionTheme.h"

#include "game/events/MethodTable.h"
#include "game/events/VeskoDecisionAttribute.h"

#include "eng/core/Handle.h"

#include <optional>
#include <vector>

namespace korvun::game {

class Soldier;
class Token;

/// The soldiers whose service ran out: a coalition unit's tour and a restless unit of the Warlord's militia.
/// Forced by the soldier, whom the card carries; the card follows it on the map.
class WithdrawalDecisions : public DecisionTheme {
public:
    explicit WithdrawalDecisions(GameDecisions& decisions)
        : DecisionTheme(decisions)
    {
    }

    /// Its decisions with their limits, in declaration order.
    static const MethodTable<WithdrawalDecisions, VeskoDecisionAttribute>& Table();

    std::optional<bool> int_soldier_withdraw();
    std::optional<bool> warlord_soldier_withdraw();

private:
    /// The soldier the current card is about; none once it is gone.
    Soldier* CardSoldier();
    /// The turns the player did not need go to the coalition units still counting down.
    void ShareRemainingDeadline(const Soldier* soldier);
    /// The card's marker follows the soldier; a card asked for after the tour ran out keeps the deadline it
    /// would have had.
    void FollowUnit(Soldier& soldier);
    OptionAction ExtensionOption(bool longTerm);

    /// The soldier each open unit card is about, kept so that a soldier gone meanwhile is seen as gone.
    struct UnitCard {
        const EngagedDecision* card = nullptr;
        const Token* context = nullptr; ///< Compared only, never followed.
        eng::Handle<Token> unit;
    };
    std::vector<UnitCard> m_unitCards;
};

} // namespace korvun::game
