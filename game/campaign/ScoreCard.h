#pragma once

#include <cstdint>
#include <string>

namespace korvun::game {

/// The result of one game as the world's end check makes it: won or lost, why, and how many game turns the
/// world waits before it ends the game.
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
    };

    /// What the card reads of the region and the world when it is made; the world fills it, so the card needs
    /// none of the world's code.
    struct Standing {
        int32_t difficulty = 0; ///< The launch's difficulty.
        int32_t gameturn = 0; ///< The current game turn.
    };

    ScoreCard(bool win, const Standing& standing, int32_t wait, CustomReason why);

    bool gameWin = false;
    int32_t difficulty = 0;
    float score = 0.0f;
    float gameturn = 0.0f; ///< The last game turn.
    int32_t turns_to_wait = 0;
    CustomReason reason = CustomReason::None;
};

const char* CustomReasonName(ScoreCard::CustomReason reason);

} // namespace korvun::game
