#pragma once

#include "customscenarios/ScenarioVariables.h"
#include "eng/core/Fields.h"

#include <cstdint>

namespace com::korvunworks::foundation {

/// One initiative of a scenario: a row of its "techs.csv". Sheet cells name the members of its kinds.
class TechVariables : public ScenarioVariables {
public:
    void Reflect(eng::Fields& fields) override;
    const AttributeTable& Attributes() const override;

    enum class AbilityType : int32_t {
        None = 0,
        Airstrike = 1,
        Fort = 2,
        Drone = 3,
        DevAidBuilder = 4,
        Airstrike_Passive = 5,
        Fort_Passive = 6,
        Drone_Passive = 7,
        DevAidBuilder_Passive = 8,
        Ping = 9,
        RebelCamp = 10,
        RebelAttackMission = 11,
        RebelFocus = 12,
        RebelMove = 13,
        RebelSpawn = 14,
        RequestAirstrike = 15,
        RequestDrone = 16,
        RequestFort = 17,
    };
    enum class AttachmentType : int32_t {
        None = 0,
        Tank = 1,
        RuralSpecialist = 2,
        RemoteSpecialist = 3,
        UrbanSpecialist = 4,
        Archaeologist = 5,
        FieldOperative = 6,
    };
    enum class Category : int32_t {
        none = 0,
        airstrikes = 1,
        anticorruption = 2,
        economy = 3,
        education = 4,
        electric = 5,
        forts = 6,
        health = 7,
        government = 8,
        intel = 9,
        international = 10,
        main_roads = 11,
        media = 12,
        military = 13,
        minor_roads = 14,
        outreach = 15,
        production = 16,
        security = 17,
        soldier_outreach = 18,
        telecom = 19,
        trade = 20,
        water = 21,
        highway = 22,
    };
    enum class ZoneActionPriorityType : int32_t {
        None = 0,
        Water = 1,
        Education = 2,
        Health = 3,
        Telecom = 4,
        Electric = 5,
        Jobs = 6,
        Minor_roads = 7,
        Main_roads = 8,
        Highway = 9,
        Security = 10,
    };
};

ENG_ENUM(TechVariables::AbilityType, "TechVariables.AbilityType", { "None", 0 }, { "Airstrike", 1 }, { "Fort", 2 },
    { "Drone", 3 }, { "DevAidBuilder", 4 }, { "Airstrike_Passive", 5 }, { "Fort_Passive", 6 }, { "Drone_Passive", 7 },
    { "DevAidBuilder_Passive", 8 }, { "Ping", 9 }, { "RebelCamp", 10 }, { "RebelAttackMission", 11 },
    { "RebelFocus", 12 }, { "RebelMove", 13 }, { "RebelSpawn", 14 }, { "RequestAirstrike", 15 }, { "RequestDrone", 16 },
    { "RequestFort", 17 })
ENG_ENUM(TechVariables::AttachmentType, "TechVariables.AttachmentType", { "None", 0 }, { "Tank", 1 },
    { "RuralSpecialist", 2 }, { "RemoteSpecialist", 3 }, { "UrbanSpecialist", 4 }, { "Archaeologist", 5 },
    { "FieldOperative", 6 })
ENG_ENUM(TechVariables::Category, "TechVariables.Category", { "none", 0 }, { "airstrikes", 1 }, { "anticorruption", 2 },
    { "economy", 3 }, { "education", 4 }, { "electric", 5 }, { "forts", 6 }, { "health", 7 }, { "government", 8 },
    { "intel", 9 }, { "international", 10 }, { "main_roads", 11 }, { "media", 12 }, { "military", 13 },
    { "minor_roads", 14 }, { "outreach", 15 }, { "production", 16 }, { "security", 17 }, { "soldier_outreach", 18 },
    { "telecom", 19 }, { "trade", 20 }, { "water", 21 }, { "highway", 22 })
ENG_ENUM(TechVariables::ZoneActionPriorityType, "TechVariables.ZoneActionPriorityType", { "None", 0 }, { "Water", 1 },
    { "Education", 2 }, { "Health", 3 }, { "Telecom", 4 }, { "Electric", 5 }, { "Jobs", 6 }, { "Minor_roads", 7 },
    { "Main_roads", 8 }, { "Highway", 9 }, { "Security", 10 })

} // namespace com::korvunworks::foundation
