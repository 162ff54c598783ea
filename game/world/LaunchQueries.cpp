#include "game/world/LaunchQueries.h"

#include "game/app/Launcher.h"
#include "game/app/Partner.h"
#include "game/app/Staff.h"

#include <array>
#include <cctype>

namespace korvun::game::launch_queries {

namespace {

/// The advisor table's entries by ordinal, under the names the rules use for them.
constexpr std::array<std::string_view, 48> kStaffEntries { "Journalist", "Doctor", "Farmer", "VillageElder",
    "TownPlanner", "ReligiousLeader", "MilitiaChief", "PoliceChief", "TribalElder", "Negotiator", "TrainedMonkey",
    "ArmchairArchitect", "ImpulsiveShopper", "Tourist", "Celebrity", "TaxCollector", "WealthyExile", "PrivateDonor",
    "Realist", "InvestigativeReporter", "Instructor", "DrillSergeant", "ArmsDealer", "Chef", "Observer",
    "LogisticsExpert", "Engineer", "Pilot", "Censor", "Tactician", "RuralSpecialist", "RemoteSpecialist",
    "UrbanSpecialist", "ForeignMinister", "AttorneyGeneral", "IntelligenceOfficer", "FriendlyRobot", "CreditManager",
    "CorruptionConsultant", "LocalPolitician", "LocalLiaison", "CivilEngineer", "SquadronLeader", "WarHero",
    "MilitaryRecruiter", "DroneProgrammer", "Quartermaster", "DefenceMinister" };

} // namespace

int32_t StaffOrdinal(std::string_view entry)
{
    for (size_t i = 0; i < kStaffEntries.size(); ++i)
        if (kStaffEntries[i] == entry) return static_cast<int32_t>(i);
    return -1;
}

bool HasStaff(const LaunchData& launch, std::string_view entry)
{
    const int32_t ordinal = StaffOrdinal(entry);
    return ordinal >= 0 && launch.staff.Contains(ordinal);
}

bool HasCheat(const LaunchData& launch, CheatOrdinal cheat)
{
    return launch.cheats.Contains(static_cast<int32_t>(cheat));
}

std::string MapIdent(const LaunchData& launch)
{
    return launch.meta != nullptr ? launch.meta->ident : std::string();
}

std::string PartnerIdent(const LaunchData& launch)
{
    return launch.partner != nullptr ? launch.partner->ident : std::string();
}

bool IsVersus(const LaunchData& launch)
{
    return launch.isMultiplayer() && launch.multiplayerMetadata && launch.multiplayerMetadata->isVersus();
}

bool IsScenarioNamed(const LaunchData& launch, std::string_view name)
{
    // The official scenarios in the order of their numbers.
    constexpr std::array<std::string_view, 26> kScenarios { "None", "InsurgentTide", "Plague", "Drought",
        "BeforeTheStorm", "WingCommander", "Airdrop", "Genie", "SecretInsurgents", "OilControl", "MadTanx", "NoPause",
        "CovertOps", "DesolateFields", "RedRoute", "ImmortalFortress", "AllRebelPerks", "OnlyExperts", "DarkTunnels",
        "EmbassyEvacuation", "FlyingFortress", "TheArtOfWar", "InsurgentTank", "Omnigovernor", "SouthernTropics",
        "FlippedMap" };
    for (size_t i = 1; i < kScenarios.size(); ++i)
        if (kScenarios[i] == name) return launch.IsScenario(static_cast<OfficialScenario>(i));
    return false;
}

bool SameIdent(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

int32_t ChallengeSeed(const LaunchData& launch)
{
    return launch.challenge ? launch.challenge->seed : 0;
}

} // namespace korvun::game::launch_queries
