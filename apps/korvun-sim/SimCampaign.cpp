/*
 * Turns the command line's choices into the launch description of a headless run, for the next map
 * of a campaign or for a weekly challenge, and writes campaigns and score cards out as JSON.
 * PrepareCampaignMap opens or makes the campaign, settles the perks due, picks a map, makes its
 * launch and then saves. SimCampaign carries the campaign object and notes of those steps, and
 * CampaignSummary reads that same object later, so it shows what has changed in it since. Failures
 * come back as text: in `refused` beside an empty result, or as ApplyCheats' return value.
 */
#include "apps/korvun-sim/SimCampaign.h"

#include "game/app/perks/Perk.h"
#include "game/app/shell/App.h"
#include "game/app/shell/Campaign.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Cheat.h"
#include "game/app/tables/Constants.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/campaign/ScoreCard.h"
#include "game/campaign/launch/ChallengeDescription.h"
#include "game/campaign/launch/ChallengeManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace korvun::sim {

using korvun::game::Campaign;
using korvun::game::Perk;
using korvun::game::PerkType;

namespace {

// Null entries are skipped, so the array can be shorter than `perks`; with no perks it is an empty
// array, not null.
nlohmann::ordered_json Idents(const std::vector<const Perk*>& perks)
{
    nlohmann::ordered_json idents = nlohmann::ordered_json::array();
    for (const Perk* perk : perks)
        if (perk != nullptr) idents.push_back(perk->ident);
    return idents;
}

/// Takes the asked perk, or the first offered, from the offer of a kind.
bool TakeFromOffer(SimCampaign& run, PerkType type, const GameOptions& options, std::string& refused)
{
    const std::vector<const Perk*> offer = run.campaign->OfferPlayerPerks(type, 3);
    // Each offer replaces the one before: when a major and a minor pick are both due, `offered`
    // ends up holding the minor offer, while `taken` keeps both picks.
    run.offered.clear();
    for (const Perk* perk : offer)
        run.offered.push_back(perk->ident);
    // An empty offer is no refusal: nothing is taken and the caller goes on to the map.
    if (offer.empty()) return true;
    const Perk* chosen = offer.front();
    if (options.campaign_perk) {
        const auto asked = std::find_if(
            offer.begin(), offer.end(), [&](const Perk* perk) { return perk->ident == *options.campaign_perk; });
        if (asked == offer.end()) {
            std::string offered;
            // The separator is empty only before the first ident, so 4, 7 and 9 read "4, 7, 9".
            for (const int32_t ident : run.offered)
                offered += (offered.empty() ? "" : ", ") + std::to_string(ident);
            refused = "--campaign-perk " + std::to_string(*options.campaign_perk)
                + " is not on offer (offered: " + offered + ")";
            return false;
        }
        chosen = *asked;
    }
    run.campaign->TakePlayerPerk(*chosen, type == PerkType::PLAYER_MAJOR);
    run.taken.push_back(chosen->ident);
    return true;
}

} // namespace

// Save is called here only after every check has passed, so a refusal on the way returns before
// it. Perks are drawn and taken on the campaign object in memory first.
std::optional<SimCampaign> PrepareCampaignMap(
    const GameOptions& options, const korvun::game::Partner* governor, std::string& refused)
{
    SimCampaign run;
    // Only the exact text "NEW" starts a campaign; other text goes to Campaign::Read as the file
    // to open.
    if (options.campaign == "NEW") {
        run.campaign
            = std::make_shared<Campaign>(std::string(korvun::game::Constants::CampaignFilename), options.difficulty);
        if (const auto generated = run.campaign->GenerateGauntlets(); generated.HasError()) {
            refused = generated.ErrorText();
            return std::nullopt;
        }
        // The campaign was given the bare file name; the folder is joined on here for the messages
        // and the summary.
        run.file = (korvun::game::Constants::SaveLocation() / korvun::game::Constants::CampaignFilename).string();
    } else {
        const auto read = Campaign::Read(options.campaign);
        if (read.HasError()) {
            refused = read.ErrorText();
            return std::nullopt;
        }
        run.campaign = read.GetValue();
        // A read can succeed and still hold a null pointer, which is reported as a file that is
        // not there. This has to come before the dereference below.
        if (run.campaign == nullptr) {
            refused = "no campaign file \"" + options.campaign + "\"";
            return std::nullopt;
        }
        run.file = options.campaign;
    }
    Campaign& campaign = *run.campaign;
    // Refused before a perk is drawn or a map selected. When both flags hold, the message says
    // "lost".
    if (campaign.hasLost || campaign.hasWon()) {
        refused = "the campaign \"" + run.file + "\" is over (" + (campaign.hasLost ? "lost" : "won") + ")";
        return std::nullopt;
    }
    // Asking for a perk when none is due is refused rather than ignored, and before the
    // insurgents' perk is added.
    if (options.campaign_perk && !campaign.needPlayerPerkMajor && !campaign.needPlayerPerkMinor) {
        refused = "--campaign-perk: no player perk is due before this map";
        return std::nullopt;
    }
    // No perk may come back; `insurgentPerk` then stays empty and the summary shows null.
    if (campaign.needRebelPerk)
        if (const Perk* added = campaign.AddRebelPerk()) run.insurgentPerk = added->ident;
    // The major pick comes first, and a refused one returns before the minor offer is made.
    if (campaign.needPlayerPerkMajor && !TakeFromOffer(run, PerkType::PLAYER_MAJOR, options, refused))
        return std::nullopt;
    if (campaign.needPlayerPerkMinor && !TakeFromOffer(run, PerkType::PLAYER_MINOR, options, refused))
        return std::nullopt;
    const std::vector<std::shared_ptr<korvun::game::Gauntlet>> playable = campaign.GetPlayableGauntlets();
    // Checked ahead of the index so that a campaign with nothing left gets its own message rather
    // than an offer of 0 maps.
    if (playable.empty()) {
        refused = "the campaign \"" + run.file + "\" has no map left to play";
        return std::nullopt;
    }
    // The place counts from 0: with two playable maps, 0 and 1 pass and 2 is refused. A negative
    // number becomes a huge size_t in the cast and is refused here too.
    if (static_cast<size_t>(options.campaign_map) >= playable.size()) {
        refused = "--campaign-map " + std::to_string(options.campaign_map) + ": the campaign offers "
            + std::to_string(playable.size()) + " map" + (playable.size() == 1 ? "" : "s") + " to play next";
        return std::nullopt;
    }
    const std::shared_ptr<korvun::game::Gauntlet>& chosen = playable[static_cast<size_t>(options.campaign_map)];
    campaign.SelectGauntlet(chosen);
    run.launch = campaign.CreateLaunchData(chosen);
    // The launch leaves here with a partner set: the default one stands in when no governor was
    // asked for.
    run.launch->partner = governor != nullptr ? governor : &korvun::game::Partner::Default();
    // The campaign's own advisors are the starting point; DescribeTheGame replaces them when the
    // command line names some.
    run.launch->staff = campaign.staffSelected;
    campaign.SyncPlayedPerks();
    // A failed write refuses the map even though its launch is ready, so a run does not play a map
    // whose selection was not saved.
    if (!campaign.Save()) {
        refused = "the campaign file \"" + run.file + "\" could not be written";
        return std::nullopt;
    }
    return run;
}

// Needs a campaign: `run.campaign` is dereferenced unchecked, which holds for a run returned by
// PrepareCampaignMap.
nlohmann::ordered_json CampaignSummary(const SimCampaign& run)
{
    const Campaign& campaign = *run.campaign;
    nlohmann::ordered_json maps = nlohmann::ordered_json::array();
    for (const auto& map : campaign.gauntlets) {
        // A map without a launcher gets an empty "map" text, and one without a score card counts
        // as not won. "current" compares pointers, so it marks the very object the campaign holds
        // as its gauntlet.
        nlohmann::ordered_json entry = { { "name", map->gauntletName },
            { "map", map->launcher != nullptr ? map->launcher->ident : std::string() }, { "completed", map->completed },
            { "won", map->scoreCard != nullptr && map->scoreCard->gameWin }, { "playable", campaign.IsPlayable(*map) },
            { "perks", Idents(map->perks) }, { "current", map == campaign.gauntlet() } };
        maps.push_back(std::move(entry));
    }
    nlohmann::ordered_json governors = nlohmann::ordered_json::object();
    // Governors with a count of zero are left out, so the object is empty until one has been
    // played.
    for (const korvun::game::Partner* governor : korvun::game::Partner::All())
        if (const int32_t won = campaign.partnersPlayed[governor->ident]; won > 0) governors[governor->ident] = won;
    // "taken", "offered" and "insurgent_added" tell what was done before the map; "due" holds the
    // campaign's flags as they stand when the summary is made.
    return { { "file", run.file }, { "name", campaign.campaignName }, { "difficulty", campaign.difficulty },
        { "maps", maps }, { "maps_won", campaign.GetNumWon() }, { "map_number", campaign.GetMapNumber() },
        { "lost", campaign.hasLost }, { "won", campaign.hasWon() },
        { "perks",
            { { "player", Idents(campaign.playerUnlockedPerks) }, { "insurgent", Idents(campaign.rebelUnlockedPerks) },
                { "taken", run.taken }, { "offered", run.offered },
                { "insurgent_added",
                    run.insurgentPerk ? nlohmann::ordered_json(*run.insurgentPerk) : nlohmann::ordered_json(nullptr) },
                { "due",
                    { { "player_major", campaign.needPlayerPerkMajor },
                        { "player_minor", campaign.needPlayerPerkMinor },
                        { "insurgent", campaign.needRebelPerk } } } } },
        { "exhaustion",
            { { "governors", governors }, { "advisors", campaign.staffPlayed.Members() },
                { "count", campaign.exhaustionCount }, { "intel_reduction", campaign.exhaustion_intel_reduction },
                { "base_pot_turn_decrease", campaign.exhaustion_base_pot_turn_decrease },
                { "starting_rebel_multiplier", campaign.exhaustion_starting_rebel_multiplier },
                { "dollar_currency_reduction", campaign.exhaustion_dollar_currency_reduction } } } };
}

std::shared_ptr<korvun::game::LaunchData> ChallengeLaunch(const GameOptions& options, int32_t seedOffset, int32_t week)
{
    korvun::game::ChallengeManager::OperationWords words = korvun::game::ChallengeManager::ReadOperationWords();
    korvun::game::ChallengeManager manager(
        korvun::game::App::SharedPlayerSettings(), std::move(words.left), std::move(words.right));
    // Weeks start kSeedsPerWeek apart: offset 5 in week 3 gives 5 + 3 * kSeedsPerWeek.
    manager.GenerateNewChallengeLaunchData(seedOffset + korvun::game::ChallengeManager::kSeedsPerWeek * week);
    // "brutal" selects index 1; other text falls to index 0.
    manager.SelectChallenge(options.challenge == "brutal" ? 1 : 0);
    // May be null, which DescribeTheGame turns into a refusal.
    return manager.selectedChallengeLaunchData;
}

// The members ending in _SCORE stand beside the plain ones of the same name. An unset challenge
// seed is written as null, so the key is present either way.
nlohmann::ordered_json ScoreSummary(const korvun::game::ScoreCard& card)
{
    return { { "win", card.gameWin }, { "reason", korvun::game::CustomReasonName(card.reason) },
        { "negotiation_peace_perc_SCORE", card.negotiation_peace_perc_SCORE },
        { "gov_supporter_perc_SCORE", card.gov_supporter_perc_SCORE },
        { "stability_perc_SCORE", card.stability_perc_SCORE }, { "authority_SCORE", card.authority_SCORE },
        { "gameturn_SCORE", card.gameturn_SCORE }, { "difficulty_SCORE", card.difficulty_SCORE },
        { "negotiation_peace_perc", card.negotiation_peace_perc }, { "gov_supporter_perc", card.gov_supporter_perc },
        { "stability_perc", card.stability_perc }, { "authority", card.authority }, { "gameturn", card.gameturn },
        { "difficulty", card.difficulty },
        { "challengeSeed",
            card.challengeSeed ? nlohmann::ordered_json(*card.challengeSeed) : nlohmann::ordered_json(nullptr) },
        { "dollar_currency", card.dollar_currency }, { "score", card.score }, { "turns_to_wait", card.turns_to_wait },
        { "cheats", card.cheats }, { "new_best_speed", card.new_best_speed } };
}

// Modifiers are added as they are read, so a refusal leaves the earlier ones in the launch: with
// "a,b,x" and x unknown, a and b are already added. The caller stops the run on a non-empty
// answer.
std::string ApplyCheats(const std::string& list, korvun::game::LaunchData& launch)
{
    std::stringstream items(list);
    std::string ident;
    while (std::getline(items, ident, ',')) {
        // Doubled or leading commas are harmless: "a,,b" adds a and b. Spaces are not trimmed, so
        // "a, b" looks for " b".
        if (ident.empty()) continue;
        const auto all = korvun::game::Cheat::All();
        const auto found = std::find_if(
            all.begin(), all.end(), [&](const korvun::game::Cheat* cheat) { return cheat->ident == ident; });
        if (found == all.end()) return "no game modifier \"" + ident + "\"";
        launch.cheats.Add(**found);
    }
    return {};
}

} // namespace korvun::sim
