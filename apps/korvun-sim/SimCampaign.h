#pragma once

#include "apps/korvun-sim/SimGame.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game {
class Campaign;
class LaunchData;
class Partner;
class ScoreCard;
} // namespace korvun::game

namespace korvun::sim {

/// A campaign map made ready as the campaign screens make it: the perk picks due before it (the insurgents'
/// drawn, the player's taken from the offer), the next playable map chosen, and the campaign file written.
struct SimCampaign {
    std::shared_ptr<korvun::game::Campaign> campaign;
    std::shared_ptr<korvun::game::LaunchData> launch;
    std::vector<int32_t> taken; ///< Player perks taken before this map.
    std::vector<int32_t> offered; ///< What the last offer held.
    std::optional<int32_t> insurgentPerk; ///< The insurgents' perk added before this map.
    std::string file; ///< Where the campaign file is.
};

/// The map to play, or none after setting `refused` to why (a damaged, foreign or finished campaign file, a
/// perk not on offer, a presets sheet that cannot be read).
std::optional<SimCampaign> PrepareCampaignMap(
    const GameOptions& options, const korvun::game::Partner* governor, std::string& refused);

/// The campaign after the run: its maps, results, perks and the wearing out of governors and advisors.
nlohmann::ordered_json CampaignSummary(const SimCampaign& run);
/// The weekly challenge of a run, its seed from the week and the offset; none when its sheets are missing.
std::shared_ptr<korvun::game::LaunchData> ChallengeLaunch(const GameOptions& options, int32_t seedOffset, int32_t week);
/// Every part of a score card.
nlohmann::ordered_json ScoreSummary(const korvun::game::ScoreCard& card);
/// The launch's game modifiers from a list of idents joined by commas; the first unknown one is refused.
std::string ApplyCheats(const std::string& list, korvun::game::LaunchData& launch);

} // namespace korvun::sim
