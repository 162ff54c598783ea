/*
 * Ties a theme to the decision system: the constructor points its references at the fields of one
 * GameDecisions, and a zone test that needs no theme object sits beside it.
 */
#include "game/decisions/DecisionTheme.h"

#include "game/world/ZoneSimulate.h"

namespace korvun::game {

// Only binds references and copies no values, so what changes later on GameDecisions shows up in
// the theme. The entries follow the declaration order in the class, which is the order in which
// members are initialised.
DecisionTheme::DecisionTheme(GameDecisions& decisions)
    : shared(decisions)
    , world(decisions.world)
    , zone(decisions.zone)
    , condition_enable(decisions.condition_enable)
    , condition_global(decisions.condition_global)
    , condition_local(decisions.condition_local)
    , present_decision(decisions.present_decision)
    , valid_check(decisions.valid_check)
    , always_outcome(decisions.always_outcome)
    , on_valid_check_fail(decisions.on_valid_check_fail)
    , condition_serialize(decisions.condition_serialize)
    , corruption_low(decisions.corruption_low)
    , corruption_medium(decisions.corruption_medium)
    , corruption_high(decisions.corruption_high)
    , corruption_vhigh(decisions.corruption_vhigh)
    , support_medium(decisions.support_medium)
    , support_high(decisions.support_high)
    , support_vhigh(decisions.support_vhigh)
    , support_fall_low(decisions.support_fall_low)
    , support_fall_medium(decisions.support_fall_medium)
    , support_fall_high(decisions.support_fall_high)
    , support_fall_vhigh(decisions.support_fall_vhigh)
    , support_fall_mega(decisions.support_fall_mega)
    , loc_support_low(decisions.loc_support_low)
    , loc_support_medium(decisions.loc_support_medium)
    , loc_support_high(decisions.loc_support_high)
    , loc_support_vhigh(decisions.loc_support_vhigh)
    , loc_support_fall_low(decisions.loc_support_fall_low)
    , loc_support_fall_medium(decisions.loc_support_fall_medium)
    , loc_support_fall_high(decisions.loc_support_fall_high)
    , loc_support_fall_vhigh(decisions.loc_support_fall_vhigh)
    , campaign_narrative(decisions.campaign_narrative)
    , partnerGame(decisions.partnerGame)
{
}

bool DecisionTheme::ClearOfEruption(const ZoneSimulate& zone)
{
    // Both flags must be clear: a zone that is picked but not yet active already gives false. The
    // parameter hides the member of the same name, which a static method could not use anyway.
    return !zone.eruption_zone_picked && !zone.eruption_zone_active;
}

} // namespace korvun::game
