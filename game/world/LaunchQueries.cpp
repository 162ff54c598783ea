#include "game/world/LaunchQueries.h"

#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/app/tables/Staff.h"

#include "eng/core/Fields.h"

#include <array>
#include <cctype>
#include <optional>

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
    // Asked several times a zone each turn, and most games hire nobody: the name is not looked up then.
    if (launch.staff.NumItems() == 0) return false;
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
    // Asked by every soldier each turn, and most games run no official scenario: the name is not looked up then.
    if (!launch.scenario || launch.isCustomScenario()) return false;
    // The rules name official scenarios by their enumeration names; None names no official scenario.
    const eng::EnumInfo& names = EngEnumInfo(eng::EnumTag<OfficialScenario> {});
    const std::optional<int64_t> value = names.ValueOf(name, false);
    if (!value || *value == static_cast<int64_t>(OfficialScenario::None)) return false;
    return launch.IsScenario(static_cast<OfficialScenario>(*value));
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
