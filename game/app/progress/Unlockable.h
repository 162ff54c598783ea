#pragma once

#include "eng/core/Fields.h"

#include <cstdint>

namespace korvun::game {

/// The player's earned unlocks, each a bit of the cloud statistics' `unlockables` set. The numbers are stored on
/// every device of the player and never change; numbers without a name here belong to content of other parts.
enum class Unlockable : int32_t {
    Khost = 2,
    Badghis = 3,
    Herat = 4,
    Nangahar = 5,
    CivilServant = 6,
    Economist = 7,
    Warlord = 8,
    Smuggler = 9,
    General = 10,
    Banker = 11,
    FloodPlains = 14,
    TankCommander = 16,
    Journalist = 17,
    Doctor = 18,
    Farmer = 19,
    VillageElder = 20,
    TownPlanner = 21,
    ReligiousLeader = 22,
    MilitiaChief = 23,
    PoliceChief = 24,
    TribalElder = 25,
    Negotiator = 26,
    TrainedMonkey = 27,
    ArmchairArchitect = 28,
    ImpulsiveShopper = 29,
    Tourist = 30,
    Celebrity = 31,
    TaxCollector = 32,
    WealthyExile = 33,
    PrivateDonor = 34,
    Realist = 35,
    InvestigativeReporter = 36,
    Instructor = 37,
    DrillSergeant = 38,
    ArmsDealer = 39,
    Chef = 40,
    Observer = 41,
    LogisticsExpert = 42,
    Engineer = 43,
    Pilot = 44,
    Censor = 45,
    Tactician = 46,
    Asadabad = 47,
    AzureDam = 55,
    ProjectManager = 56,
    OpiumMap = 62,
    Billionaire = 69,
    BlackGoldMap = 80,
    Eruption = 88,
    RuralSpecialist = 89,
    RemoteSpecialist = 90,
    UrbanSpecialist = 91,
    ForeignMinister = 92,
    AttorneyGeneral = 93,
    IntelligenceOfficer = 94,
    FriendlyRobot = 95,
    CreditManager = 96,
    CorruptionConsultant = 97,
    LocalPolitician = 98,
    LocalLiason = 99,
    CivilEngineer = 100,
    SquadronLeader = 101,
    WarHero = 102,
    MilitaryRecruiter = 103,
    DroneProgrammer = 104,
    Quartermaster = 105,
    DefenceMinister = 106,
    /// The game modifiers, earned as one item: the menus offer them once it is.
    Cheats = 107,
};

/// Standard content is there from the start of its chain; special content is earned on the hardest difficulties.
enum class ContentTier : int32_t { Standard = 0, Special = 1 };

} // namespace korvun::game
