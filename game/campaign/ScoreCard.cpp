/*
 * Turns the end values of a game into a score, and saves and loads the finished card. The
 * constructor first fills the six score parts, then picks one of three formulas: weekly challenge,
 * two-player match or single player, of which only the last adds up the parts. Adjustments for
 * cheats and arcade follow in that order. Serialize() handles both directions, and the reason
 * travels as text through CustomReasonName() and CustomReasonOfName().
 */
#include "game/campaign/ScoreCard.h"

#include "foundation/core/Log.h"
#include "foundation/data/Context.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace korvun::game {

using Difficulty = korvun::engine::Difficulty;

namespace {

/// The score of a weekly challenge or a two-player game: fast wins with a good reputation score best, a loss
/// scores as if it had lasted 5000 turns more. `reputation_share` scales the reputation before it is bounded.
float QuickGameScore(bool win, float weight, float authority, float reputation_share, float turns)
{
    const float offset = win ? 0.0f : 5000.0f;
    const float base = win ? std::clamp(authority * reputation_share, 1.0f, 100.0f) : 1.0f;
    // A win on turn 0 would divide by zero; it counts as a win on turn 1.
    const float length = std::max(offset + turns, 1.0f);
    // A win on turn 125 with weight 1 and a scaled reputation of 32 gives about 2 * 300000 / 25 =
    // 24000; a loss on that turn counts as 5125 turns with base 1 and gives about 1010. The base
    // never drops below 1, so a negative reputation can't reach the fractional power.
    return std::ceil(weight * std::pow(base, 0.2f) * 300000.0f / std::pow(length, 0.6666667f));
}

// Too high a difficulty is capped with a warning, while one below Casual is raised to Casual
// silently.
float SinglePlayerFactor(int32_t difficulty)
{
    if (difficulty >= Difficulty::Count) {
        korvun::engine::Log::Warning("The difficulty index is > than the number of modifiers, capping to the max mod");
        return ScoreCard::kDifficultyFactors[Difficulty::MegaBrutal];
    }
    return ScoreCard::kDifficultyFactors[std::max(difficulty, Difficulty::Casual)];
}

// Clamps at both ends without logging, so the index stays inside the table.
float MatchWeight(int32_t difficulty)
{
    return ScoreCard::kMatchDifficultyWeights[std::clamp(difficulty, Difficulty::Casual, Difficulty::MegaBrutal)];
}

} // namespace

ScoreCard::ScoreCard(bool win, const EndValues& values, int32_t wait, CustomReason why)
    : reason(why)
    , negotiation_peace_perc(values.negotiation_peace_perc)
    , gov_supporter_perc(values.gov_supporter_perc)
    , stability_perc(values.stability_perc)
    , authority(values.authority)
    , gameturn(values.gameturn)
    , difficulty(values.difficulty)
    , dollar_currency(values.dollar_currency)
    , gameWin(win)
    , turns_to_wait(wait)
    , cheats(values.cheats)
{
    // The shares 0..1 become up to 100, 1000 and 100 points, so government support weighs ten
    // times as much as peace or stability.
    negotiation_peace_perc_SCORE = negotiation_peace_perc * 100.0f;
    gov_supporter_perc_SCORE = gov_supporter_perc * 1000.0f;
    stability_perc_SCORE = stability_perc * 100.0f;
    authority_SCORE = authority * 5.0f;
    if (win) {
        // Falls by one point per five turns, reaching 0 on turn 1000 and going negative after it.
        gameturn_SCORE = 200.0f - gameturn / 5.0f;
        // Reputation 80 with a factor of 100 gives 8000 points. A loss skips this line and keeps
        // the member's default of 0.
        difficulty_SCORE = authority * SinglePlayerFactor(difficulty);
    } else {
        // A loss earns points for lasting longer, up to 150 from turn 1500.
        gameturn_SCORE = std::min(gameturn / 10.0f, 150.0f);
    }

    // The presence of a seed decides, not its value, so seed 0 is a challenge too. Being tested
    // first, it wins over a match when both are set.
    if (values.challengeSeed) {
        challengeSeed = values.challengeSeed;
        const float hard = difficulty > Difficulty::Normal ? 4.0f : 1.0f;
        score = QuickGameScore(win, hard, authority, 1.0f, gameturn);
    } else if (values.match) {
        // The two players' weights add up: 1 and 4 give 5. Reputation counts half here, so its
        // upper bound of 100 is reached at 200.
        const float weight = MatchWeight(difficulty) + MatchWeight(values.match->opponentDifficulty);
        score = values.match->pairBonus * QuickGameScore(win, weight, authority, 0.5f, gameturn);
    } else {
        score = std::ceil(negotiation_peace_perc_SCORE + gov_supporter_perc_SCORE + stability_perc_SCORE
            + authority_SCORE + gameturn_SCORE + difficulty_SCORE);
        // A sum of 510000 becomes 500000 + sqrt(10000) = 500100. Challenge and match scores don't
        // pass through this cap.
        if (score > kSoftScoreCap) score = kSoftScoreCap + std::sqrt(score - kSoftScoreCap);
    }
    // Taking the absolute value first keeps a score that was already negative from turning
    // positive.
    if (cheats) score = -std::fabs(score);
    if (values.arcade) score *= 0.7f;
    // A negative best means no earlier run, so the first won speed run counts as a record.
    // Equalling the best does not.
    new_best_speed
        = values.speedrun && win && (values.bestSpeedrun < 0 || gameturn < static_cast<float>(values.bestSpeedrun));
}

ScoreCard::ScoreCard(korvun::engine::Context& loader)
{
    Serialize(loader, korvun::engine::Phase::Loading);
}

// The order of these calls is the save format, for reading and writing alike. Fields can't be
// reordered, and a new one needs its own version check so that older records still line up.
void ScoreCard::Serialize(korvun::engine::Context& context, korvun::engine::Phase phase)
{
    using korvun::engine::SerializationVersion;
    context.Serialize(gameWin);
    for (float* part : { &negotiation_peace_perc_SCORE, &gov_supporter_perc_SCORE, &stability_perc_SCORE,
             &authority_SCORE, &gameturn_SCORE, &difficulty_SCORE })
        context.Serialize(*part);
    for (float* value : { &negotiation_peace_perc, &gov_supporter_perc, &stability_perc, &authority, &gameturn })
        context.Serialize(*value);
    context.Serialize(difficulty);
    context.Serialize(cheats);
    context.Serialize(score);
    if (context.version >= SerializationVersion::V4) {
        context.Serialize(turns_to_wait);
        // When saving, this text is written out. When loading, it is overwritten by the stored
        // name and parsed back; an unknown name is logged and leaves `reason` as it was.
        std::string name = CustomReasonName(reason);
        context.Serialize(name);
        if (phase == korvun::engine::Phase::Loading) {
            if (const std::optional<CustomReason> read = CustomReasonOfName(name))
                reason = *read;
            else
                korvun::engine::Log::Error("Cannot parse enum value '{0}' into enum instance.", name);
        }
    }
    if (context.version >= SerializationVersion::V14) context.Serialize(dollar_currency);
    if (context.version >= SerializationVersion::V18) context.Serialize(new_best_speed);
}

// Compares case-folded names against each enum value in turn. The loop ends at OpponentForfeit, so
// a reason added after it must become the new bound.
std::optional<ScoreCard::CustomReason> CustomReasonOfName(std::string_view name)
{
    const auto lower = [](std::string_view text) {
        std::string folded(text);
        std::transform(folded.begin(), folded.end(), folded.begin(),
            [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return folded;
    };
    const std::string wanted = lower(name);
    for (int32_t value = 0; value <= static_cast<int32_t>(ScoreCard::CustomReason::OpponentForfeit); ++value) {
        const auto reason = static_cast<ScoreCard::CustomReason>(value);
        if (lower(CustomReasonName(reason)) == wanted) return reason;
    }
    return std::nullopt;
}

// These names are stored in saves, so renaming one makes older records fail to parse. Values
// outside the enum read as "None".
const char* CustomReasonName(ScoreCard::CustomReason reason)
{
    switch (reason) {
    case ScoreCard::CustomReason::None:
        return "None";
    case ScoreCard::CustomReason::DamDestroyedDidStart:
        return "DamDestroyedDidStart";
    case ScoreCard::CustomReason::DamDestroyedNotStarted:
        return "DamDestroyedNotStarted";
    case ScoreCard::CustomReason::VipDestroyed:
        return "VipDestroyed";
    case ScoreCard::CustomReason::CampaignForfeit:
        return "CampaignForfeit";
    case ScoreCard::CustomReason::Debug:
        return "Debug";
    case ScoreCard::CustomReason::TutorialEnd:
        return "TutorialEnd";
    case ScoreCard::CustomReason::LipDestroyedDidStart:
        return "LipDestroyedDidStart";
    case ScoreCard::CustomReason::LipDestroyedNotStarted:
        return "LipDestroyedNotStarted";
    case ScoreCard::CustomReason::PlayerDisconnect:
        return "PlayerDisconnect";
    case ScoreCard::CustomReason::OpponentHQLost:
        return "OpponentHQLost";
    case ScoreCard::CustomReason::Opium:
        return "Opium";
    case ScoreCard::CustomReason::VSDefeat:
        return "VSDefeat";
    case ScoreCard::CustomReason::OpponentForfeit:
        return "OpponentForfeit";
    }
    return "None";
}

} // namespace korvun::game
