// The slow dangers of the region: corruption, inflation, a poor public-relations standing, the falling
// reputation that loses the game, and the elections. Only explain_authority changes the game: it shows the
// reputation bar.

#include "game/events/GameEvents.h"

#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "foundation/core/Utils.h"

namespace korvun {

using OfficialScenario = com::korvunworks::foundation::MetaVariables::OfficialScenario;

namespace {

/// What the public-relations initiatives would add to the support the people see.
float PublicRelationsGap(const game::WorldSimulation& region)
{
    // Both terms scale the same visual support, so the gap is that support times the difference
    // between the two modifiers. With support 50, total_pr_mod 0.9 and modified_pr_mod() 0.7 it is
    // 45 - 35 = 10, enough for pr_needed_tip_1 (7.5) but not for pr_needed_tip_2 (18). With zero
    // support the gap is zero and neither tip can hold.
    return region.total_visual_pro_gov() * region.total_pr_mod
        - region.total_visual_pro_gov() * region.modified_pr_mod();
}

} // namespace

// Like the other events, this method is asked one phase at a time through the condition and
// outcome flags. A condition phase returns its bool at once; the outcome phase acts and then ends
// in nullopt, which is also the reply to a phase the event has no test for. A new condition must
// return from inside its own if, or its result would be lost in that nullopt.
std::optional<bool> GameEvents::high_corruption_warning()
{
    if (condition_global) return global().corruption > 0.75f;
    if (outcome)
        ShowDialog(EventText("Warning: Corruption very high"),
            EventText("Corruption is reducing your Support Level and Reputation. Immediate anti-corruption focused "
                      "Initiatives are needed."),
            "corruption", nullptr, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::corruption_intro()
{
    // Both parts must hold: corruption of 0.3 on turn 10 stays silent, and turn 11 is the first
    // that can pass. The mark lies below the 0.75 of high_corruption_warning, so corruption that
    // climbs gradually passes this one first.
    if (condition_global) return global().corruption > 0.2f && game::WorldSimulation::gameturn() > 10;
    if (outcome)
        ShowDialog(EventText("Warning: Corruption rising"),
            EventText("Every Initiative brings new opportunities for bribe taking, fraud and general corruption. "
                      "Corruption reduces your Reputation and Support Level. Anti-corruption Initiatives reduce "
                      "it over time."),
            "corruption", nullptr, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::corruption_due_to_no_procurement()
{
    // The dialog recommends Procurement Teams, so the test on procurement_team keeps it from
    // advising an Initiative that is already applied.
    if (condition_global) return global().corruption > 0.6f && !TechApplied("procurement_team");
    if (outcome)
        ShowDialog(EventText("Inadequate procurement boosting Corruption"),
            EventText("A study finds that inefficient and wasteful procurement is significantly increasing "
                      "corruption. Procurement Teams, in the government Initiatives tab, would avoid it."),
            "corruption", nullptr, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::anti_corruption_team_help()
{
    if (condition_global) {
        const game::WorldSimulation& region = global();
        // At least some team must exist but fewer than four, so counts of 0 and 4 both fail; the
        // dialog speaks of overwhelmed teams and needs one to exist. The && chain stops at the
        // first failed test, so the one-in-ten draw is made only after the team tests pass, yet
        // before corruption is looked at.
        return region.corr_team_need_help && region.num_anti_corrupt_team > 0.0f && region.num_anti_corrupt_team < 4.0f
            && Utils::Chance(0.1f) && region.corruption > 0.5f;
    }
    if (outcome)
        ShowDialog(EventText("Warning: Anti-corruption teams overwhelmed"),
            EventText("The head of the anti-corruption unit warns that the teams are being overwhelmed by rising "
                      "corruption. Without immediate action, things will get out of hand."),
            "corruption", nullptr, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::inflation_intro()
{
    // The introduction passes above 3 and inflation_warning above 7, both read from the same
    // total. Inflation of 5 therefore satisfies this event alone, while 8 satisfies both.
    if (condition_global) return global().total_inflation() > 3.0f;
    if (outcome)
        ShowDialog(EventText("Watch out for Inflation"),
            EventText("Inflation raises the cost of other Initiatives. It comes from spending a lot quickly in one "
                      "Initiative area. When it is too high, wait for it to fall to avoid wasting money."),
            "inflation", nullptr, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::inflation_warning()
{
    if (condition_global) return global().total_inflation() > 7.0f;
    if (outcome)
        ShowDialog(EventText("Warning - high Inflation increases costs"),
            EventText("So much money spent in one Initiative area has caused high inflation. Wait before getting "
                      "more Initiatives."),
            "inflation", nullptr, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::pr_needed_tip_1()
{
    if (condition_global) return PublicRelationsGap(global()) >= 7.5f;
    if (outcome) {
        // The insurgency decides the wording only, not whether the tip is shown: before it starts
        // there is no Insurgent propaganda for the text to blame.
        const std::string body = global().insurgency_started
            ? EventText("{operation} is struggling to compete with the Insurgents' propaganda and is failing to "
                        "communicate its achievements to local people. PR and Media government Initiatives are "
                        "needed so that people appreciate our work.")
            : EventText("{operation} is struggling to educate local people about its aims. PR and Media government "
                        "Initiatives would significantly increase the Support Level.");
        ShowDialog(EventText("{operation} losing the public relations battle"), body, "news_interview", nullptr, true);
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::pr_needed_tip_2()
{
    // The larger gap alone is not enough: the first tip must have fired, so the player never meets
    // this stronger wording without the milder one. The string is the id of that event and has to
    // follow it if it is renamed.
    if (condition_global) return PublicRelationsGap(global()) >= 18.0f && EventFired("pr_needed_tip_1");
    if (outcome) {
        const std::string body = global().insurgency_started
            ? EventText("{operation} is failing to communicate its achievements to local people. PR and Media "
                        "government Initiatives are needed, so that the Insurgents' propaganda does not stop people "
                        "appreciating our work.")
            : EventText("{operation} is failing to communicate its achievements to local people. PR and Media "
                        "government Initiatives are needed, so that people appreciate what is being done instead of "
                        "it all being for nothing.");
        ShowDialog(EventText("Public Relations improvements vital"), body, "news", nullptr, true);
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::explain_authority()
{
    // The enable phase is separate from the test on the region below. In the OilControl scenario
    // it answers false, as it does for the four authority_falling_warning events, so a change to
    // this rule concerns all five.
    if (condition_enable) return !InScenario(OfficialScenario::OilControl);
    if (condition_global) {
        const game::WorldSimulation& region = global();
        // Either time or a first loss is enough. From turn 21 on the test passes whatever the
        // reputation; earlier it needs the reputation to be under 99.9 percent of its maximum.
        // With a maximum of 100, 99.8 passes and 99.95 does not, so a tiny rounding difference
        // does not count as a loss.
        return game::WorldSimulation::gameturn() >= 21 || region.authority() / region.max_authority < 0.999f;
    }
    if (outcome) {
        world.events.barExplained.Invoke(game::RegionBar::Reputation);
        ShowDialog(EventText("Tip: The Reputation bar shows how long until you lose"),
            EventText("{operation_s} Reputation is limited. The bar on the right shows how much is left. It "
                      "normally decreases over time, and when it reaches zero the game is lost."),
            "authority", nullptr, true);
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::authority_falling_warning_1()
{
    if (condition_enable) return !InScenario(OfficialScenario::OilControl);
    if (condition_global) {
        const game::WorldSimulation& region = global();
        // The four warnings climb with scale_of_loss(): 0.22, 0.45, 0.7 and 0.9. This first step
        // and the second also stay silent while lastTipPast is set, and all four stay silent once
        // peace or control has won the game.
        return region.scale_of_loss() > 0.22f && !region.lastTipPast && !region.peace_or_control_victory();
    }
    if (outcome) {
        // The reason is fetched once and kept, so that the title and the body speak of the same
        // cause.
        const game::LoseReason reason = global().GetLoseTip();
        ShowDialog(EventText("{0} slightly impacting your Reputation", reason.lose_reason),
            EventText("{0}. You need to keep your Reputation as high as possible.", reason.lose_tip), "authority",
            nullptr, true);
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::authority_falling_warning_2()
{
    if (condition_enable) return !InScenario(OfficialScenario::OilControl);
    if (condition_global) {
        const game::WorldSimulation& region = global();
        // The second step needs the first to have fired and is dropped once the third has. If the
        // loss jumps from 0.3 to 0.75 and the third warning fires first, this milder text can no
        // longer follow it.
        return region.scale_of_loss() > 0.45f && EventFired("authority_falling_warning_1") && !region.lastTipPast
            && !region.peace_or_control_victory() && !EventFired("authority_falling_warning_3");
    }
    if (outcome) {
        const game::LoseReason reason = global().GetLoseTip();
        ShowDialog(EventText("{0} impacting your Reputation", reason.lose_reason),
            EventText("{0}. If you run out of Reputation, you will lose the game.", reason.lose_tip), "authority",
            nullptr, true);
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::authority_falling_warning_3()
{
    if (condition_enable) return !InScenario(OfficialScenario::OilControl);
    if (condition_global) {
        const game::WorldSimulation& region = global();
        // Unlike the fourth warning, this one does not wait for an earlier step, so a sudden loss
        // above 0.7 can bring it directly. It does not look at lastTipPast either; the outcome
        // handles a past reason by changing the wording instead.
        return region.scale_of_loss() > 0.7f && !region.peace_or_control_victory();
    }
    if (outcome) {
        const game::LoseReason reason = global().GetLoseTip();
        // A past reason is shown as the whole body under a general title. Any other reason is a
        // cause still at work, so it is named in the title and its tip is set between an urgent
        // opening and the collapse warning.
        if (reason.past_lose_tip)
            ShowDialog(EventText("{operation} is close to collapse."), EventText("{0}", reason.lose_tip), "authority",
                nullptr, true);
        else
            ShowDialog(EventText("{0} significantly impacting your Reputation", reason.lose_reason),
                EventText("Important! {0}. {operation} is close to collapse.", reason.lose_tip), "authority", nullptr,
                true);
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::authority_falling_warning_4()
{
    if (condition_enable) return !InScenario(OfficialScenario::OilControl);
    if (condition_global) {
        const game::WorldSimulation& region = global();
        // This step waits for the third warning, so at a loss of 0.95 the third has to be shown
        // before this one can pass.
        return region.scale_of_loss() > 0.9f && EventFired("authority_falling_warning_3")
            && !region.peace_or_control_victory();
    }
    if (outcome) {
        const game::LoseReason reason = global().GetLoseTip();
        if (reason.past_lose_tip)
            ShowDialog(EventText("{operation} critically close to collapse."), EventText("{0}", reason.lose_tip),
                "authority", nullptr, true);
        else
            ShowDialog(EventText("{0} critically impacting your Reputation", reason.lose_reason),
                EventText("Urgent! {0}. {operation} is close to collapse.", reason.lose_tip), "authority", nullptr,
                true);
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::elections_starting_soon()
{
    // The test is for equality, so it holds only while the countdown stands at exactly 20. A
    // change to the step or the start of the countdown must still let it reach this value.
    if (condition_global) return global().election_count_down == 20;
    if (outcome)
        ShowDialog(EventText("Elections due to be held"),
            EventText("Election campaigns are under way, with the polls opening in three months. The Insurgents "
                      "will try to disrupt them and reduce turnout: protect as much of the population as "
                      "possible."),
            "news", nullptr, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::elections_at_risk()
{
    if (condition_global) {
        const game::WorldSimulation& region = global();
        // The second part is the share of people outside secured zones. With 70,000 of 100,000
        // secured it is 1 - 0.7 = 0.3, which passes; with 85,000 it is 0.15, which does not. The
        // cast keeps the division from being done in whole numbers, which would turn a partial
        // share into 0. Like the announcement at 20, the count must be met exactly.
        return region.election_count_down == 4
            && 1.0f - region.election_secure_zone_population / static_cast<float>(region.total_population()) > 0.2f;
    }
    if (outcome)
        ShowDialog(EventText("Major security concerns over elections"),
            EventText("The upcoming elections could be disrupted by the Insurgents. Soldiers are needed to secure "
                      "as much of the population as possible."),
            "news_onsite", nullptr, true);
    return std::nullopt;
}

} // namespace korvun
