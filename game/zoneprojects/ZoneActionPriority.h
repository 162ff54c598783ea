/*
 * Keeps one priority's identity, icons, targets and weights as public fields that other code reads
 * and writes directly. The type alone identifies a record in comparisons; the numbers play no
 * part.
 */
#pragma once

#include "customscenarios/TechVariables.h"

#include "foundation/data/Serializable.h"

#include <cstdint>
#include <string>

namespace korvun::game::projects {

using PriorityType = com::korvunworks::foundation::TechVariables::ZoneActionPriorityType;

/// One service a zone may ask for, with how much project progress it needs and how strongly it weighs.
class ZoneActionPriority : public korvun::engine::Serializable {
public:
    ZoneActionPriority(PriorityType priority_type, std::string priority_name, std::string off_icon, std::string on_icon,
        float need_ceiling, float speed)
        : type(priority_type)
        , name(std::move(priority_name))
        , icon(std::move(off_icon))
        , onIcon(std::move(on_icon))
        , max_need(need_ceiling)
        , speed_mult(speed)
    {
    }

    PriorityType type;
    std::string name;
    std::string icon;
    std::string onIcon;
    float target = 0.0f;
    float map_wide_target = 0.0f;
    float actual = 0.0f;
    int32_t compulsory_need = 0;
    int32_t min_need = 0;
    float max_need = 0.0f;
    int32_t bonus_need = 0;
    float active_priority_picking_odds = 1.0f;
    float priority_impact_weighting = 2.0f;
    // The constructor sets this and max_need from its arguments, so their initialisers here give
    // way to it, while the other numbers start from theirs.
    float speed_mult = 1.0f;

    std::string ToString() const;
    // Compares with a bare type, so a list of these records can be searched by PriorityType with
    // std::find.
    bool operator==(PriorityType other) const { return type == other; }

    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;
};

} // namespace korvun::game::projects
