#pragma once

#include "game/app/tables/SimulationTypes.h"

#include "customscenarios/TechVariables.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Fields;
}

namespace korvun::game {

class PerkSystem;

/// An initiative as a perk changes it before applying it free of charge.
class IPerkTech {
public:
    virtual ~IPerkTech() = default;
    virtual float& inflation_modifier() = 0;
    virtual float& base_corruption_change() = 0;
};

/// What a perk needs of the running game: the region state's fields by name, the initiatives card, the
/// deployment, the token attachments, the abilities and the game's perk system. The world implements it; a perk
/// never sees more of the world than this.
class IPerkWorld {
public:
    using Category = com::korvunworks::foundation::TechVariables::Category;
    using AttachmentType = com::korvunworks::foundation::TechVariables::AttachmentType;
    using AbilityType = com::korvunworks::foundation::TechVariables::AbilityType;
    using ZoneActionPriorityType = com::korvunworks::foundation::TechVariables::ZoneActionPriorityType;

    virtual ~IPerkWorld() = default;

    /// Every public field of the region state, by its exact name, bound to the live values.
    virtual eng::Fields SimulationFields() = 0;
    /// The region state's type name, for messages.
    virtual std::string_view SimulationTypeName() const { return "WorldSimulation"; }
    virtual void SetSuperPriority(ZoneActionPriorityType priority) = 0;

    /// The initiatives card: expensive categories, lookup (the card reports an unknown ident itself), applying.
    virtual void AddExpensiveTechCategory(Category category) = 0;
    virtual IPerkTech* FindTech(const std::string& ident) = 0;
    virtual void ApplyTech(IPerkTech& tech, int32_t dir, bool isFree, bool scaleInflation, bool causesCorruption) = 0;

    virtual void SpawnTrainee(int32_t numSoldiersNeeded, Partisan party, int32_t deployTurns,
        const std::vector<AttachmentType>& attachments, int32_t withdrawTimer, int32_t withdrawExtendedCount)
        = 0;
    virtual void AddPerkAttachment(AttachmentType attachment, bool whileInGame) = 0;
    virtual bool UnlockAbility(AbilityType type, SubAbilityType subAbilityType, bool force) = 0;

    virtual PerkSystem& perks() = 0;
};

} // namespace korvun::game
