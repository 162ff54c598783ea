#pragma once

#include "game/events/BaseGameDecisions.h"

namespace korvun::game {

/// The decision system of a game whose built-in decisions are still to be written: it holds the decisions of
/// the launched scenario's custom file only.
class ScenarioDecisions final : public BaseGameDecisions {
public:
    using BaseGameDecisions::BaseGameDecisions;
    void LoadDecisions(const com::korvunworks::foundation::Scenario* scenario) override;
};

} // namespace korvun::game
