#pragma once

#include "game/decisions/DecisionTheme.h"

#include "game/events/MethodTable.h"
#include "game/events/VeskoDecisionAttribute.h"

#include <cstdint>
#include <optional>
#include <string>

namespace korvun::game {

/// The civil projects: power, hospitals, schooling, culture, farming, sport, television and a hotel, each paid for
/// region-wide or in its zone, plainly or under oversight.
class CivilProjectDecisions : public DecisionTheme {
public:
    explicit CivilProjectDecisions(GameDecisions& decisions)
        : DecisionTheme(decisions)
    {
    }

    /// Its decisions with their limits, in declaration order.
    static const MethodTable<CivilProjectDecisions, VeskoDecisionAttribute>& Table();

    std::optional<bool> build_power_station();
    std::optional<bool> build_hospital();
    std::optional<bool> build_university();
    std::optional<bool> build_museum();
    std::optional<bool> build_park();
    std::optional<bool> build_juice_factory();
    std::optional<bool> build_pistachio_production();
    std::optional<bool> breeding_program();
    std::optional<bool> fund_a_sport();
    std::optional<bool> import_tv();
    std::optional<bool> luxury_hotel();

    /// Paying for a project of the whole region, with its corruption and overrun risks.
    OptionAction approve_regional_project(const std::string& thing_to_approve, const std::string& title_thing_done,
        int32_t dollar_cost, const NamedFloat& corruption_level, const NamedFloat& support_gain,
        const std::string& option_title, float rand_float);
    /// Paying more for the same under oversight: lower risks, and the zone must be known.
    OptionAction oversight_regional_project(const std::string& thing_to_approve, const std::string& title_thing_done,
        int32_t dollar_cost, const NamedFloat& corruption_level, const NamedFloat& support_gain, float rand_float);
    /// Paying for a project of the card's zone.
    OptionAction approve_local_project(const std::string& option_title, const std::string& thing_to_approve,
        const std::string& title_thing_done, int32_t dollar_cost, const NamedFloat& corruption_level,
        const NamedFloat& support_gain, float rand_float);
    OptionAction oversight_local_project(const std::string& thing_to_approve, const std::string& title_thing_done,
        int32_t dollar_cost, const NamedFloat& corruption_level, const NamedFloat& support_gain, float rand_float);
    OptionAction reject_civil_project(const std::string& thing_to_approve);
};

} // namespace korvun::game
