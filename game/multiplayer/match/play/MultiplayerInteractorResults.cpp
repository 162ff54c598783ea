// The end of a match: each game decides its own region's fate and tells the other; when both claim a competitive
// win the host decides, and the two end with one winner.

#include "game/app/progress/Achievement.h"
#include "game/app/progress/AchievementController.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/settings/PlayerSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/campaign/ScoreCard.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/multiplayer/match/play/MultiplayerInteractor.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/world/OpponentWorldInfo.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "foundation/core/Log.h"

namespace korvun::game {

using korvun::engine::Log;
using Reason = ScoreCard::CustomReason;
using Target = KorvunPacket::Target;

namespace {

const Achievement& InfectionOf(bool coop)
{
    return coop ? Achievement::contagion_coop() : Achievement::contagion_versus();
}

} // namespace

void MultiplayerInteractor::AddResultReceivers()
{
    m_members
        .Method<float>("OpponentLost", std::function<void(float)>([this](float authority) { OpponentLost(authority); }))
        .Method<int32_t>("OpponentLostBecause",
            std::function<void(int32_t)>([this](int32_t reason) { OpponentLostBecause(reason); }))
        .Method<bool>("HostVerifyWinnerVersus",
            std::function<void(bool)>([this](bool isHost) { HostVerifyWinnerVersus(isHost); }))
        .Method<bool>("ForceVersusWinLose", std::function<void(bool)>([this](bool win) { ForceVersusWinLose(win); }))
        .Method<float, float, float, int32_t, float, float>("ReceiveEndVSStats",
            std::function<void(float, float, float, int32_t, float, float)>(
                [this](float turns, float support, float stability, int32_t difficulty, float reputation, float score) {
                    ReceiveEndVSStats(turns, support, stability, difficulty, reputation, score);
                }))
        .Method<>("BeInfected", std::function<void()>([this] { BeInfected(); }))
        .Method<>("HQDestroyedAchievement", std::function<void()>([this] { HQDestroyedAchievement(); }));
}

int32_t MultiplayerInteractor::OpponentVersusRank() const
{
    return m_world.launchdata && m_world.launchdata->opponentData ? m_world.launchdata->opponentData->versusRank : 0;
}

void MultiplayerInteractor::SetResult(bool win, int32_t turnsToWait, int32_t reason)
{
    m_world.playerScoreCard = std::make_unique<ScoreCard>(
        win, m_world.ScoreCardValues(*m_world.simulation), turnsToWait, static_cast<Reason>(reason));
    m_world.playerScoreCard->versusOpponentRank = OpponentVersusRank();
}

void MultiplayerInteractor::IHaveLost()
{
    const Reason reason = m_world.playerScoreCard != nullptr ? m_world.playerScoreCard->reason : Reason::None;
    network().SendImmediateMethod(Target::Player, "OpponentLostBecause", { static_cast<int32_t>(reason) });
    network().SendImmediateMethod(Target::Player, "OpponentLost", { m_world.simulation->authority() });
}

void MultiplayerInteractor::RetellResult()
{
    const ScoreCard* card = m_world.playerScoreCard.get();
    if (card == nullptr) return;
    if (!m_multiController.isCoopMatch() && hostOnlyVSWinDetermined) {
        if (!network().isHosting()) return; // the host's word came: the host retells it
        if (card->gameWin) network().SendImmediateProperty(Target::Player, "versusWonGame", true);
        network().SendImmediateMethod(Target::Player, "ForceVersusWinLose", { !card->gameWin });
        return;
    }
    if (card->gameWin)
        IHaveWon(true);
    else
        IHaveLost();
}

void MultiplayerInteractor::OpponentLostBecause(int32_t reason)
{
    // Another game's number: one this build does not know reads as none.
    const auto told = static_cast<Reason>(reason);
    opponentLossReason = CustomReasonOfName(CustomReasonName(told)) == told ? told : Reason::None;
}

namespace {

/// How a competitive match was won or lost, as the host's word settles it: the card the game made itself says
/// it best when the word agrees with it (the other's headquarters, a forfeit); else the word is the reason.
Reason SettledReason(const ScoreCard* card, bool win, Reason otherwise)
{
    return card != nullptr && card->gameWin == win ? card->reason : otherwise;
}

} // namespace

void MultiplayerInteractor::IHaveWon(bool haveI)
{
    if (m_multiController.isCoopMatch()) {
        network().SendImmediateProperty(Target::Player, "onlineCoopOpponentWon", haveI);
        network().SendImmediateEmpty(Target::Player);
        return;
    }
    if (!haveI) return;
    network().SendImmediateMethod(Target::Host, "HostVerifyWinnerVersus", { network().isHosting() });
    network().SendImmediateEmpty(Target::Host);
}

void MultiplayerInteractor::OpponentLost(float losingAuthority)
{
    if (m_world.simulator != nullptr) m_world.simulator->SetSpeedInterval(Simulator::GameSpeed::Play);
    if (m_multiController.isCoopMatch()) {
        if (m_world.playerScoreCard == nullptr) {
            // The pair loses together; a partner who gave the region up is named for it, not their headquarters.
            const Reason lost
                = opponentLossReason == Reason::CampaignForfeit ? Reason::OpponentForfeit : Reason::OpponentHQLost;
            SetResult(false, 0, static_cast<int32_t>(lost));
            m_world.playerScoreCard->authority = losingAuthority;
        } else if (!network().isHosting()) {
            m_world.playerScoreCard->authority = losingAuthority;
        }
        return;
    }
    // A region lost at the same time stays lost; a win already standing stands (a repeat of the word).
    if (m_world.CheckLose(true)) return;
    if (m_world.playerScoreCard != nullptr && m_world.playerScoreCard->gameWin) return;
    const Reason won = opponentLossReason == Reason::CampaignForfeit ? Reason::OpponentForfeit : Reason::OpponentHQLost;
    SetResult(true, 1, static_cast<int32_t>(won));
}

void MultiplayerInteractor::HostVerifyWinnerVersus(bool isHost)
{
    if (hostOnlyVSWinDetermined || !network().isHosting()) return;
    hostOnlyVSWinDetermined = true;
    // A host that lost without a card of its own lost by the other's win.
    const Reason reason
        = SettledReason(m_world.playerScoreCard.get(), isHost, isHost ? Reason::None : Reason::VSDefeat);
    SetResult(isHost, 0, static_cast<int32_t>(reason));
    if (isHost)
        network().SendImmediateProperty(Target::Player, "versusWonGame", true);
    else if (OpponentWorldInfo* other = m_multiController.receivedOpponentWorld())
        other->versusWonGame = true;
    network().SendImmediateMethod(Target::Player, "ForceVersusWinLose", { !isHost });
    network().SendImmediateEmpty(Target::Player);
    m_multiController.BookRank();
}

void MultiplayerInteractor::ForceVersusWinLose(bool win)
{
    // The host's word again: the result it settled stands already.
    if (hostOnlyVSWinDetermined && m_world.playerScoreCard != nullptr && m_world.playerScoreCard->gameWin == win)
        return;
    hostOnlyVSWinDetermined = true;
    SetResult(win, 0, static_cast<int32_t>(SettledReason(m_world.playerScoreCard.get(), win, Reason::VSDefeat)));
    m_multiController.BookRank();
}

void MultiplayerInteractor::SendEndVSStats(const ScoreCard& scoreCard)
{
    network().SendImmediateMethod(Target::Player, "ReceiveEndVSStats",
        { scoreCard.gameturn, scoreCard.gov_supporter_perc, m_world.simulation->average_zone_stability_progress,
            scoreCard.difficulty, m_world.simulation->authority(), scoreCard.score });
}

void MultiplayerInteractor::ReceiveEndVSStats(
    float turns, float support, float stability, int32_t difficulty, float reputation, float score)
{
    if (OpponentWorldInfo* other = m_multiController.receivedOpponentWorld())
        other->versusEndStats = OpponentWorldInfo::VersusEndStats { turns, support, stability, difficulty, reputation,
            score, OpponentVersusRank() };
}

void MultiplayerInteractor::InfectOpponent()
{
    const Achievement& infection = InfectionOf(m_multiController.isCoopMatch());
    if (!m_world.playerSettings().Get().progress.completedAchievements.Get(infection.ordinalValue)) return;
    network().SendImmediateMethod(Target::Player, "BeInfected", {});
}

void MultiplayerInteractor::BeInfected()
{
    m_world.Achievements().TryUnlock(true, InfectionOf(m_multiController.isCoopMatch()));
}

void MultiplayerInteractor::HQDestroyedAchievement()
{
    if (m_multiController.isCoopMatch()) return;
    m_world.Achievements().TryUnlock(true, Achievement::core_failure());
}

} // namespace korvun::game
