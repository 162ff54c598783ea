#pragma once

#include "foundation/core/Difficulty.h"

#include <cstdint>
#include <optional>
#include <string>

namespace korvun::engine {
class Context;
enum class Phase : int32_t;
} // namespace korvun::engine

namespace korvun::game {

/// The result of one game as the world's end check makes it: won or lost, why, the region's end values, the six
/// parts of the score they give and the score itself, and how many game turns the world waits before it ends
/// the game.
class ScoreCard {
public:
    enum class CustomReason : int32_t {
        None = 0,
        DamDestroyedDidStart = 1,
        DamDestroyedNotStarted = 2,
        VipDestroyed = 3,
        CampaignForfeit = 4,
        Debug = 5,
        TutorialEnd = 6,
        LipDestroyedDidStart = 7,
        LipDestroyedNotStarted = 8,
        PlayerDisconnect = 9,
        OpponentHQLost = 10,
        Opium = 11,
        VSDefeat = 12,
        /// The other player gave the match up: a competitive match is won by it, a co-operative one lost with it.
        OpponentForfeit = 13,
    };

    /// What a two-player game adds to the score: the pair's bonus and the other player's difficulty.
    struct Match {
        float pairBonus = 1.0f; ///< 1 + 0.1 per win of this pair, when their record is kept and not paused.
        int32_t opponentDifficulty = korvun::engine::Difficulty::Normal;
    };

    /// Everything the score is made of: the region's values at the end and the kind of game they were played in.
    struct EndValues {
        float negotiation_peace_perc = 0.0f; ///< Peace progress 0..1.
        float gov_supporter_perc = 0.0f; ///< Government supporters' share 0..1.
        float stability_perc = 0.0f; ///< Stability 0..1.
        float authority = 0.0f; ///< Reputation.
        float gameturn = 0.0f;
        int32_t difficulty = korvun::engine::Difficulty::Normal;
        float dollar_currency = 0.0f;
        bool cheats = false; ///< Game modifiers were on.
        bool arcade = false;
        std::optional<int32_t> challengeSeed; ///< A weekly challenge's seed; none outside challenges.
        std::optional<Match> match; ///< None outside two-player games.
        bool speedrun = false;
        int32_t bestSpeedrun = -1; ///< The governor's best speed run on this map, in turns; negative for none.
    };

    /// Single-player difficulty factors and two-player difficulty weights, by difficulty.
    static constexpr float kDifficultyFactors[korvun::engine::Difficulty::Count] { 2.0f, 10.0f, 100.0f, 1000.0f };
    static constexpr float kMatchDifficultyWeights[korvun::engine::Difficulty::Count] { 0.25f, 1.0f, 4.0f, 8.0f };
    /// Above this a single-player score grows with the square root of the excess only.
    static constexpr float kSoftScoreCap = 500000.0f;

    /// The card of a game that ended with these values; the score is computed here, once.
    ScoreCard(bool win, const EndValues& values, int32_t wait, CustomReason why);
    /// An empty card filled from its save record; it has no challenge seed and no rank.
    explicit ScoreCard(korvun::engine::Context& loader);

    /// The one symmetric save and load of the card. Fields added later keep their defaults in older saves.
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase);

    CustomReason reason = CustomReason::None;
    float negotiation_peace_perc_SCORE = 0.0f;
    float gov_supporter_perc_SCORE = 0.0f;
    float stability_perc_SCORE = 0.0f;
    float authority_SCORE = 0.0f;
    float gameturn_SCORE = 0.0f;
    float difficulty_SCORE = 0.0f; ///< 0 for a loss.
    float negotiation_peace_perc = 0.0f;
    float gov_supporter_perc = 0.0f;
    float stability_perc = 0.0f;
    float authority = 0.0f;
    float gameturn = 0.0f; ///< The last game turn.
    int32_t difficulty = korvun::engine::Difficulty::Normal;
    std::optional<int32_t> challengeSeed;
    float dollar_currency = 0.0f;
    float score = 0.0f;
    bool gameWin = false;
    int32_t turns_to_wait = 0;
    bool cheats = false;
    bool new_best_speed = false; ///< A won speed run beat the governor's best time on this map.
    int32_t versusOpponentRank = 0;
    int32_t skillChange = 0;
};

const char* CustomReasonName(ScoreCard::CustomReason reason);
/// The reason of a name, in any case; none for a name no reason has.
std::optional<ScoreCard::CustomReason> CustomReasonOfName(std::string_view name);

} // namespace korvun::game
