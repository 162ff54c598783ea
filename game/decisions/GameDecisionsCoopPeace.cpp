/*
 * Offers the peace talks as cards for cooperative matches. While condition_enable is set, a card
 * answers whether the match is cooperative; otherwise it forwards to the shared peace routine with
 * true as the coop argument and returns that routine's answer.
 */
#include "game/decisions/GameDecisions.h"

#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "game/app/shell/LaunchData.h"

namespace korvun::game {

bool GameDecisions::InCoopMatch() const
{
    const LaunchData& launch = world.launch();
    // The pointer test must precede isCoop, which is called through it.
    return launch.isMultiplayer() && launch.multiplayerMetadata && launch.multiplayerMetadata->isCoop();
}

// Splits a reputation change in two: of 10, 5 lands here and 5 is passed to partnerGame. With no
// partner set, only the local half is applied.
void GameDecisions::ShareReputation(float whole)
{
    global().auth_change_other += whole / 2.0f;
    if (partnerGame) partnerGame->ChargeOpponentForAuthChange(whole / 2.0f);
}

std::optional<bool> GameDecisions::taliban_contact_coop()
{
    if (condition_enable) return InCoopMatch();
    return PeaceContact(true);
}

std::optional<bool> GameDecisions::taliban_peace_issue_1_coop()
{
    if (condition_enable) return InCoopMatch();
    return PeaceIssue(PeaceIssueContent(1), true);
}

std::optional<bool> GameDecisions::taliban_peace_issue_2_coop()
{
    if (condition_enable) return InCoopMatch();
    return PeaceIssue(PeaceIssueContent(2), true);
}

std::optional<bool> GameDecisions::taliban_peace_issue_3_coop()
{
    if (condition_enable) return InCoopMatch();
    return PeaceIssue(PeaceIssueContent(3), true);
}

std::optional<bool> GameDecisions::taliban_peace_issue_4_coop()
{
    if (condition_enable) return InCoopMatch();
    return PeaceIssue(PeaceIssueContent(4), true);
}

std::optional<bool> GameDecisions::taliban_peace_issue_5_coop()
{
    if (condition_enable) return InCoopMatch();
    return PeaceIssue(PeaceIssueContent(5), true);
}

std::optional<bool> GameDecisions::taliban_peace_final_coop()
{
    if (condition_enable) return InCoopMatch();
    return PeaceFinal(true);
}

} // namespace korvun::game
