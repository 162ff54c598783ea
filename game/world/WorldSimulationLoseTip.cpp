// The region's lose tip (the main cause of the reputation loss and what to do about it) and the region's
// debug sliders and debug value block.

#include "game/app/tables/Constants.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "foundation/core/Format.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/Extrema.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace korvun::game {

using korvun::engine::Format;
using korvun::engine::Locale;

namespace {

// Picks the reputation account that best explains a region's losses, words it as a tip in one of
// three tenses, and exposes the region's state to debug sliders and log visitors. FindLoseCause
// does all the choosing from the account scores and returns a text-free result. GetLoseTip turns
// that result into localised strings, while LoseTipSpeaksOfPast reads the tense alone, so the two
// agree as long as both go through it. OnLogger prints the finished tip beside the raw account
// values it came from, and a slider change to the region is seen by the next call, since nothing
// is cached.
enum class TipCase { Now, Recent, Past };

struct TipTexts {
    // Index into the region's reputation accounts and also into the eight-entry values array in
    // FindLoseCause, so it must stay below 8.
    size_t account;
    const char* reason;
    // Must not be null: GetLoseTip starts from this text and replaces it only when the tense has
    // its own.
    const char* now;
    const char* recent; ///< none: as now
    const char* past; ///< none: as now
};

// The causes in the order they are tested.
constexpr TipTexts kTips[] = {
    { 0, "Insurgent Activity",
        "You need to stop the Insurgents controlling zones. High population zones are particularly important to keep "
        "safe",
        nullptr,
        "Insurgent activity reduced Reputation a lot in the past. Stopping them taking over as many zones would have "
        "helped" },
    { 3, "Lack of Stability",
        "You need to quickly stabilise zones. Fund more Civilian initiatives to gain Supporters in zones", nullptr,
        "Lack of Stability reduced Reputation a lot in the past. Getting Civilian initiatives sooner would have "
        "helped" },
    { 2, "Corruption", "You need to use Anti-Corruption Initiatives to reduce Corruption", nullptr,
        "Corruption reduced Reputation a lot in the past. Getting Anti-Corruption Initiatives quickly would have "
        "helped" },
    { 1, "Coalition Soldier Redeployment",
        "You need to be careful when redeploying Coalition soldiers. Try to use national soldiers instead",
        "You need to be careful when redeploying Coalition soldiers - try to use national soldiers instead",
        "Coalition soldier redeployment reduced Reputation a lot in the past. Using more national soldiers would have "
        "helped" },
    { 7, "Opium Production", "You need to disrupt the Opium Trade. Use soldiers to destroy Poppy Fields.", nullptr,
        nullptr },
    { 4, "Government actions", "You need to be careful when making decisions which might impact reputation", nullptr,
        "Your decisions reduced Reputation a lot in the past. Sometimes - the reputation loss isn't worth it" },
};

/// The cause the tip names and how it speaks of it, before any text is made.
struct LoseCause {
    // Points into the constant kTips table, so it stays valid after the search returns.
    const TipTexts* texts = nullptr; ///< None when no cause was found.
    // Means nothing while texts is null, because the default is a real tense.
    TipCase which = TipCase::Past;
    // Stays at -3 when no cause is found; otherwise it is the cause's value divided by the total,
    // so -20 out of -26 gives about 0.77.
    float proportion_of_loss = -3.0f;
    // Filled in even when no cause is found.
    float total_relevant_auth_loss = 0.0f;
};

// Compares two minima over the loss accounts: the lowest running value and, among accounts already
// low enough to matter, the lowest recent change. Whether they name the same account decides the
// tense.
LoseCause FindLoseCause(const WorldSimulation& region)
{
    LoseCause found;
    const auto& accounts = region.reputationAccounts.Accounts();
    const bool victory = region.control_point_victory || region.peace_complete || region.peace_victory_override;
    const float a = victory ? 0.0f : accounts[0].lastValue;
    // Positions match the account indices, with 5 and 6 held at zero because they are left out of
    // the total. The fixed indices need at least eight accounts.
    const float values[] = { a, accounts[1].lastValue, accounts[2].lastValue, accounts[3].lastValue,
        accounts[4].lastValue, 0.0f, 0.0f, accounts[7].lastValue };
    float total = a + accounts[2].lastValue + accounts[3].lastValue + accounts[1].lastValue + accounts[4].lastValue
        + accounts[7].lastValue;
    // A match's co-operative and online-perk accounts are not kept by the region window here; they count as 0.

    // Asked every turn: only the first account at the lowest score is needed, not the lists of ties.
    korvun::engine::FirstMinimum<size_t> recent;
    korvun::engine::FirstMinimum<size_t> overall;
    // A tenth of the missing authority, as a negative number: with a maximum of 100 and authority
    // at 60, an account must be below -4 to count as recent. At full authority the bar is zero, so
    // any negative account passes.
    const float threshold = (region.max_authority - region.authority()) * -0.1f;
    for (size_t i = 0; i < accounts.size(); ++i) {
        if (!accounts[i].isLoss) continue;
        if (accounts[i].lastValue < threshold) recent.Consider(accounts[i].RecentChange(), i);
        overall.Consider(accounts[i].lastValue, i);
    }
    // A score card on the world forces the Now wording for the overall worst account, whatever the
    // recent changes say.
    const bool ended = region.world != nullptr && region.world->playerScoreCard != nullptr;
    const std::optional<size_t> total_min = overall.first;
    const std::optional<size_t> recent_min = recent.first;
    TipCase which = TipCase::Past;
    std::optional<size_t> cause = total_min;
    // The observations test comes first because two empty searches would also compare equal.
    // Example with the -4 bar: account 2 at -20 with change -0.5 and account 1 at -6 with change
    // -3 give different minima, so this branch is skipped.
    if ((recent.observations > 0 && recent_min == total_min) || ended) {
        which = TipCase::Now;
    } else if (recent.observations > 0 && recent.minimum < -1.0f) {
        // In that example -3 is below -1, so account 1 is named as Recent. Had its change been
        // -0.8, the result would stay Past and name account 2.
        which = TipCase::Recent;
        cause = recent_min;
    }
    found.total_relevant_auth_loss = total;
    for (const TipTexts& texts : kTips) {
        // An empty cause, or an account without a table entry, matches nothing and leaves texts
        // null.
        if (!cause || *cause != texts.account) continue;
        found.texts = &texts;
        found.which = which;
        found.proportion_of_loss = values[texts.account] / total;
        return found;
    }
    return found;
}

} // namespace

// Copies the numbers before looking at the texts, so the unclear result carries them too.
LoseReason WorldSimulation::GetLoseTip() const
{
    const LoseCause cause = FindLoseCause(*this);
    LoseReason tip;
    tip.proportion_of_loss = cause.proportion_of_loss;
    tip.total_relevant_auth_loss = cause.total_relevant_auth_loss;
    if (cause.texts == nullptr) {
        tip.lose_reason = Locale::Text("unclear");
        tip.lose_tip = Locale::Text("Very unclear");
        return tip;
    }
    const TipTexts& texts = *cause.texts;
    const char* advice = texts.now;
    if (cause.which == TipCase::Recent && texts.recent != nullptr) advice = texts.recent;
    if (cause.which == TipCase::Past && texts.past != nullptr) advice = texts.past;
    tip.lose_reason = Locale::Text(texts.reason);
    tip.lose_tip = Locale::Text(advice);
    // Follows the tense, not the text used: opium production has no past text, yet a past case
    // still sets this.
    tip.past_lose_tip = cause.which == TipCase::Past;
    return tip;
}

bool WorldSimulation::LoseTipSpeaksOfPast() const
{
    // Asked every turn: the tense alone, without the two translations the texts cost.
    const LoseCause cause = FindLoseCause(*this);
    // The null check is needed because a search without a cause also reports Past.
    return cause.texts != nullptr && cause.which == TipCase::Past;
}

void WorldSimulation::OnSliders(DebugSliders& sliders)
{
    // The setters refer to the region's own fields, not to locals, so they outlive this call but
    // must not run after the region is gone. Truncation turns 42.9 into 42.
    const auto whole = [](float& field) { return [&field](float value) { field = std::trunc(value); }; };
    // Used for the fractional ranges, where truncating would turn 0.7 into 0.
    const auto exact = [](float& field) { return [&field](float value) { field = value; }; };
    sliders.Register("gov_perception_max", gov_perception_max, 0.0f, 100.0f, whole(gov_perception_max));
    sliders.Register("hostile_perception_max", hostile_perception_max, 0.0f, 100.0f, whole(hostile_perception_max));
    sliders.Register(
        "rural_civilian_terrain_mod", rural_civilian_terrain_mod, 0.0f, 100.0f, whole(rural_civilian_terrain_mod));
    sliders.Register(
        "urban_civilian_terrain_mod", urban_civilian_terrain_mod, 0.0f, 100.0f, whole(urban_civilian_terrain_mod));
    sliders.Register("turns_since_insurgency_started", static_cast<float>(turns_since_insurgency_started), 0.0f,
        1000.0f, [this](float value) { turns_since_insurgency_started = static_cast<int32_t>(value); });
    // Goes through the getter and setter instead of binding a field as its neighbours do.
    sliders.Register("stability", stability(), 0.0f, 100.0f, [this](float value) { SetStability(std::trunc(value)); });
    sliders.Register("corruption", corruption, 0.0f, 1.0f, exact(corruption));
    sliders.Register("corruption_max", corruption_max, 0.0f, 1.0f, exact(corruption_max));
    sliders.Register("Civil Inflation", civ_base_inflation, 0.0f, 1.0f, exact(civ_base_inflation));
    sliders.Register("Gov Inflation", gov_base_inflation, 0.0f, 1.0f, exact(gov_base_inflation));
    sliders.Register("Military Inflation", mil_base_inflation, 0.0f, 1.0f, exact(mil_base_inflation));
    sliders.Register("Inflation Multiplier", inflation_multiplier, 0.0f, 1.0f, exact(inflation_multiplier));
    sliders.Register("intel", intel, 0.0f, 1.0f, exact(intel));
    // Shows the combined victory state but writes peace_complete alone; any nonzero value sets it.
    // That flag also removes account 0 from the total in FindLoseCause.
    sliders.Register("peace_complete", peace_or_control_victory() ? 1.0f : 0.0f, 0.0f, 1.0f,
        [this](float value) { peace_complete = value != 0.0f; });
    sliders.Register("expert_travel_boost", expert_travel_boost, -1.0f, 1.0f, exact(expert_travel_boost));
}

void WorldSimulation::OnLogger(korvun::engine::Log::IVisitor& logger, korvun::engine::Log::IVisitor& more)
{
    // The visitor receives a view of a string that is often a temporary, so it must copy any text
    // it keeps beyond the call.
    const auto text = [](korvun::engine::Log::IVisitor& visitor, std::string_view key, const std::string& value) {
        visitor.Log(key, std::optional<std::string_view>(value));
    };
    logger.Log("hostile_perception_max", static_cast<double>(hostile_perception_max));
    logger.Log("---hostile_perception", static_cast<double>(hostile_perception));
    text(logger, "Rebmax_st:",
        Format("{0:0}= {1:0}for,{2:0}loc,{3:0}gov", rebel_max_strength_total(), rebel_max_strength_foreign,
            rebel_max_strength_local, rebel_max_strength_gov_sup));
    // Built once and reused for the three tip entries below; a proportion of -3 in the log means
    // no cause was found.
    const LoseReason tip = GetLoseTip();
    text(logger, "lose_reason", tip.lose_reason);
    logger.Log("-proportion_of_loss", static_cast<double>(tip.proportion_of_loss));
    logger.Log("-scale_of_loss", static_cast<double>(scale_of_loss()));
    logger.Log("---total_relevant_auth_loss", static_cast<double>(tip.total_relevant_auth_loss));
    // Two entries per account, the running value under L and the recent change under R, which are
    // the inputs FindLoseCause compares.
    for (const ReputationAccounts::Account& account : reputationAccounts.Accounts()) {
        const std::string suffix = account.isLoss ? " LOSS" : " GAIN";
        logger.Log("L " + account.title + suffix, static_cast<double>(account.lastValue));
        logger.Log("R " + account.title + suffix, static_cast<double>(account.RecentChange()));
    }
    logger.Log("---rebel_battle_belief_mod", static_cast<double>(rebel_battle_belief_mod));
    logger.Log("+++gov_battle_belief_mod", static_cast<double>(gov_battle_belief_mod));
    logger.Log("initiatives_money_spend", static_cast<double>(initiatives_money_spend));
    logger.Log("money_spent_inflation", static_cast<double>(money_spent_inflation()));
    text(more, "R",
        Format("{0} train + {1} auto + {2} respwn", rebels_trained_count, total_autospawn_count,
            total_reb_control_respawn_count));
    // The total adds the travelling and hiding counts to the base count, so the three are kept as
    // separate tallies.
    text(more, "R2",
        Format("{0} total| {1} needed | {2}max", rebel_rebel + rebel_rebel_traveling + rebel_rebel_hiding,
            rebels_needed, rebel_max_strength_total()));
    more.Log("\t\ttotal_rebels_despawned", static_cast<double>(max_rebels_reduced_count));
    text(more, "difficulty", Format("{0} ({1})", Difficulty::ByName(difficulty), difficulty));
    more.Log("total_negotiation_points", static_cast<double>(total_negotiation_points));
    more.Log("negotiation_progress", static_cast<double>(negotiation_progress));
    more.Log("negotiation_modifier", static_cast<double>(negotiation_modifier));
    more.Log("taliban_walk_out", taliban_walk_out);
    more.Log("peace_deal_succeed_perc", static_cast<double>(peace_deal_succeed_perc));
}

} // namespace korvun::game
