/*
 * Lists the co-operative peace cards for the framework and routes them into the routines shared
 * with the single-player talks. Each card method answers condition_enable with InCoopMatch, so the
 * cards are enabled in co-operative matches alone; in every other phase it hands over to the
 * shared contact, round or final routine with coop set to true. ShareReputation splits a
 * Reputation change between the partners.
 */
#include "game/decisions/PeaceDecisions.h"

#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "game/app/shell/LaunchData.h"

namespace korvun::game {

// The five rounds have maxfire 1 and repeat_interval 0, while contact and the final deal have
// maxfire -1 with intervals of 50 and 10. The values are positional, so a dropped one shifts the
// meaning of those after it.
const MethodTable<PeaceDecisions, VeskoDecisionAttribute>& PeaceDecisions::CoopTable()
{
    // (maxfire, recent_event_and_dec_counter, reset_event_counter, repeat_interval, deadline, do_not_serialize,
    //  trigger, token, kibana, mutex, mutex_speed_mod)
    static const MethodTable<PeaceDecisions, VeskoDecisionAttribute> table {
        KORVUN_METHOD(PeaceDecisions, taliban_contact_coop, -1, 5, true, 50, 20, false, std::nullopt, "peace", true,
            std::nullopt, 1.0f),
        KORVUN_METHOD(PeaceDecisions, taliban_peace_issue_1_coop, 1, 5, true, 0, 20, false, std::nullopt, "peace", true,
            std::nullopt, 1.0f),
        KORVUN_METHOD(PeaceDecisions, taliban_peace_issue_2_coop, 1, 5, true, 0, 20, false, std::nullopt, "peace", true,
            std::nullopt, 1.0f),
        KORVUN_METHOD(PeaceDecisions, taliban_peace_issue_3_coop, 1, 5, true, 0, 20, false, std::nullopt, "peace", true,
            std::nullopt, 1.0f),
        KORVUN_METHOD(PeaceDecisions, taliban_peace_issue_4_coop, 1, 5, true, 0, 20, false, std::nullopt, "peace", true,
            std::nullopt, 1.0f),
        KORVUN_METHOD(PeaceDecisions, taliban_peace_issue_5_coop, 1, 5, true, 0, 20, false, std::nullopt, "peace", true,
            std::nullopt, 1.0f),
        KORVUN_METHOD(PeaceDecisions, taliban_peace_final_coop, -1, 1, true, 10, 20, false, std::nullopt, "peace", true,
            std::nullopt, 1.0f),
    };
    return table;
}

bool PeaceDecisions::InCoopMatch() const
{
    const LaunchData& launch = world.launch();
    // The metadata is tested before isCoop is called through it, so a multiplayer launch without
    // metadata counts as not co-operative.
    return launch.isMultiplayer() && launch.multiplayerMetadata && launch.multiplayerMetadata->isCoop();
}

void PeaceDecisions::ShareReputation(float whole)
{
    // A whole of 5 adds 2.5 here and passes 2.5 on, unrounded; without a partnerGame only this
    // region's half is applied.
    global().auth_change_other += whole / 2.0f;
    if (partnerGame) partnerGame->ChargeOpponentForAuthChange(whole / 2.0f);
}

std::optional<bool> PeaceDecisions::taliban_contact_coop()
{
    if (condition_enable) return InCoopMatch();
    return PeaceContact(true);
}

std::optional<bool> PeaceDecisions::taliban_peace_issue_1_coop()
{
    if (condition_enable) return InCoopMatch();
    // The number picks the round's content, so it must match the one in the method's name.
    return PeaceIssue(PeaceIssueContent(1), true);
}

std::optional<bool> PeaceDecisions::taliban_peace_issue_2_coop()
{
    if (condition_enable) return InCoopMatch();
    return PeaceIssue(PeaceIssueContent(2), true);
}

std::optional<bool> PeaceDecisions::taliban_peace_issue_3_coop()
{
    if (condition_enable) return InCoopMatch();
    return PeaceIssue(PeaceIssueContent(3), true);
}

std::optional<bool> PeaceDecisions::taliban_peace_issue_4_coop()
{
    if (condition_enable) return InCoopMatch();
    return PeaceIssue(PeaceIssueContent(4), true);
}

std::optional<bool> PeaceDecisions::taliban_peace_issue_5_coop()
{
    if (condition_enable) return InCoopMatch();
    return PeaceIssue(PeaceIssueContent(5), true);
}

std::optional<bool> PeaceDecisions::taliban_peace_final_coop()
{
    if (condition_enable) return InCoopMatch();
    return PeaceFinal(true);
}

} // namespace korvun::game
