#pragma once

#include "game/app/shell/LaunchData.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace korvun::game {

/// The game modifiers by their ordinal in a launch's `cheats` set.
enum class CheatOrdinal : int32_t {
    Money = 0,
    Super_soldier = 1,
    Reputation = 2,
    No_corr_or_inflat = 3,
    Airstrike = 4,
    Reshuffle = 5,
    Insurgent = 6,
};

/// What the world asks of a launch description, in the world's own terms.
namespace launch_queries {

using OfficialScenario = com::korvunworks::foundation::MetaVariables::OfficialScenario;

/// The ordinal of an advisor table entry ("PrivateDonor"); -1 for no such entry.
int32_t StaffOrdinal(std::string_view entry);
/// Whether that advisor is among the launch's chosen advisors.
bool HasStaff(const LaunchData& launch, std::string_view entry);
bool HasCheat(const LaunchData& launch, CheatOrdinal cheat);
/// The ident of the launched map; empty without one.
std::string MapIdent(const LaunchData& launch);
std::string PartnerIdent(const LaunchData& launch);
bool IsVersus(const LaunchData& launch);
/// Whether the launch runs the official scenario of that name ("OilControl").
bool IsScenarioNamed(const LaunchData& launch, std::string_view name);
int32_t ChallengeSeed(const LaunchData& launch);
/// Idents compared without regard to case ("Billionaire" names the entry "BILLIONAIRE").
bool SameIdent(std::string_view a, std::string_view b);

} // namespace launch_queries

} // namespace korvun::game
