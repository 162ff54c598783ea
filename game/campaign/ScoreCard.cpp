#include "game/campaign/ScoreCard.h"

namespace korvun::game {

ScoreCard::ScoreCard(bool win, const Standing& standing, int32_t wait, CustomReason why)
    : gameWin(win)
    , difficulty(standing.difficulty)
    , gameturn(static_cast<float>(standing.gameturn))
    , turns_to_wait(wait)
    , reason(why)
{
}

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
    }
    return "None";
}

} // namespace korvun::game
