#pragma once

#include "game/decisions/DecisionTheme.h"

#include "game/events/MethodTable.h"
#include "game/events/VeskoDecisionAttribute.h"

#include <optional>

namespace korvun::game {

/// The rare natural disasters, at most one a game, each answered with the aid builders of `GameDecisions`.
class DisasterDecisions : public DecisionTheme {
public:
    explicit DisasterDecisions(GameDecisions& decisions)
        : DecisionTheme(decisions)
    {
    }

    /// Its decisions with their limits, in declaration order.
    static const MethodTable<DisasterDecisions, VeskoDecisionAttribute>& Table();

    std::optional<bool> earthquake();
    std::optional<bool> flood();
    std::optional<bool> drought();
    std::optional<bool> mudslide();

    /// Where a disaster strikes and how its card reads.
    struct Disaster;

private:
    std::optional<bool> AskDisaster(const Disaster& disaster);
    /// At most one disaster a game: none may come once another was engaged.
    bool NoOtherDisasterYet(const char* self) const;
};

} // namespace korvun::game
