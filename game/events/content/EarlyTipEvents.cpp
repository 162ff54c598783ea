// Early-game tips and progress reports: how to win, how to spend the budget, intel, and the initiatives sheet's
// own reports on initiatives whose zone projects are well under way.

#include "game/events/GameEvents.h"

#include "foundation/core/Utils.h"

#include "game/initiatives/TechCard.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneSimulate.h"

#include "game/app/tables/Partner.h"

#include "foundation/core/Rand.h"

#include <vector>

namespace korvun {

using game::Simulator;

namespace {

/// The share of its zone projects an initiative of that civilian group must pass before it is reported.
float ProgressThreshold(const std::string& group)
{
    // Groups without a line of their own, including an empty group name, get the middle value of
    // 0.3. The caller compares strictly, so a services Initiative at exactly 0.4 has not passed.
    if (group == "services") return 0.4f;
    if (group == "development") return 0.2f;
    return 0.3f;
}

} // namespace

// There are two ways to be far enough: past the group's threshold with more than five completed
// projects, or past half whatever the count. A services Initiative at 0.45 passes with 6 completed
// but not with 5, while one at 0.55 passes with 2.
bool GameEvents::IsProgressReportCandidate(const game::Tech& tech)
{
    const float progress = tech.num_actions_progress();
    const bool farEnough
        = (progress > ProgressThreshold(tech.init_group_1) && tech.num_actions_completed > 5) || progress > 0.5f;
    // The remaining tests drop Initiatives that are practically finished, have no projects
    // available, were reported before or carry no report text. Both the title and the text are
    // needed because the dialog is built from nothing else.
    return progress < 0.999f && farEnough && tech.num_actions_available != 0 && !tech.num_actions_event_fired
        && !tech.event_progress_title.empty() && !tech.event_progress_text.empty();
}

std::optional<bool> GameEvents::explain_stability()
{
    if (condition_enable) return !world.IsTutorialActive();
    if (condition_global) return Simulator::gameturn() > 5;
    if (outcome) {
        world.events.barExplained.Invoke(game::RegionBar::Stability);
        ShowDialog(EventText("To Win: Stabilise 100% of the region"),
            EventText("The stability bar at the top of the screen shows your progress and the number of Supporters "
                      "you have won. Funding Initiatives raises the Support Level and wins over Supporters across the "
                      "region."),
            "fort", nullptr, true);
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::initiative_progress_report()
{
    // The two draws multiply: if narrative_lack_of_activity_chance() gives 0.5, a check passes
    // about one time in twenty. Whether there is anything to report is not known yet; the outcome
    // finds that out.
    if (condition_global)
        return Simulator::gameturn() > 30 && Utils::Chance(global().narrative_lack_of_activity_chance())
            && Utils::Chance(0.1f);
    if (outcome) {
        ui::TechCard* card = Techs();
        // The outcome may end without a dialog, either here or when no Initiative qualifies.
        // Nothing has been marked at that point, so a later report loses nothing.
        if (card == nullptr) return std::nullopt;
        std::vector<game::Tech*> candidates;
        for (game::Tech* tech : card->Lookup())
            if (IsProgressReportCandidate(*tech)) candidates.push_back(tech);
        if (candidates.empty()) return std::nullopt;
        // The list is known not to be empty here. The index relies on RandomInt leaving out its
        // upper bound, since the size itself lies one past the last entry.
        game::Tech& chosen = *candidates[static_cast<size_t>(
            korvun::engine::Rand::Default().RandomInt(0, static_cast<int32_t>(candidates.size())))];
        // This mark is what IsProgressReportCandidate tests, and it is why an Initiative is
        // reported only once. It is set on the Initiative itself, as the list holds pointers and
        // not copies.
        chosen.num_actions_event_fired = true;
        ShowDialog(Text(chosen.event_progress_title), Text(chosen.event_progress_text), "news", nullptr, true);
    }
    return std::nullopt;
}

// A zone held through force_gov_control does not count, because the dialog credits the player with
// having won over its people.
std::optional<bool> GameEvents::first_zone_stabilised()
{
    // Only a zone the player sees: one still "Gathering Intel" in its console would contradict the tip.
    if (condition_local) return local().zone_gov_control && !local().force_gov_control && local().full_intel;
    if (outcome)
        ShowDialog(EventText("{zone} is now Stable"),
            EventText("You have won over enough local people to stabilise the zone and your Reputation has increased."),
            "authority", zone, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::explain_initiatives_1()
{
    if (condition_enable) return !world.IsTutorialActive();
    if (condition_global) {
        const ui::TechCard* card = Techs();
        // A missing card counts as no Initiative applied, so the tip can still appear; the null
        // test must stay first, as it guards the call after it.
        return Simulator::gameturn() > 10 && (card == nullptr || card->NumApplied() == 0);
    }
    if (outcome)
        ShowDialog(EventText("Authorise Initiatives in the Operation screen"),
            EventText("Initiatives let {operation} influence the region: they raise the Support Level or improve "
                      "military capability. The budget is limited, so choose the Initiatives that make the biggest "
                      "impact."),
            "unflag", nullptr, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::explain_civ_initiatives()
{
    // This follows up explain_initiatives_1 and cannot pass until that tip has fired, however late
    // the turn. It then needs low visible support, below 7, together with more than 5 in funds.
    if (condition_global)
        return Simulator::gameturn() > 45 && EventFired("explain_initiatives_1") && global().total_visual_pro_gov() < 7
            && global().dollar_currency > 5;
    if (outcome)
        ShowDialog(EventText("Get Civilian Initiatives to increase your Support Level"),
            EventText("If you have enough Supporters in a zone (and there are no Insurgents present), the zone "
                      "becomes 'stable'."),
            "city", nullptr, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::explain_money()
{
    // The partner is compared by address, not by content, so this works only while Economist()
    // refers to the same object that world.partner points to.
    if (condition_enable) return world.partner != &game::Partner::Economist();
    // The text explains the budget through Reputation, so it waits for explain_authority to have
    // introduced that bar. Whatever holds that event back holds this one back too.
    if (condition_global) return Simulator::gameturn() > 35 && EventFired("explain_authority");
    if (outcome)
        ShowDialog(EventText("Tip: {operation} receives funds every month"),
            EventText("Your budget is based on your Reputation and the number of zones you have stabilised (your "
                      "superiors need confidence in your ability to get the job done)."),
            "unflag", nullptr, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::explain_intel()
{
    // The dialog recommends District Representatives, so it is dropped once that Initiative is
    // applied.
    if (condition_global) return Simulator::gameturn() > 45 && !TechApplied("district_representatives");
    if (outcome)
        ShowDialog(EventText("{operation} needs local Intel"),
            EventText("Intel on zones is important for both military and civilian activities. The District "
                      "Representatives Government Initiative gathers Intel. Zones without Intel are shaded grey."),
            "newintel", nullptr, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::too_much_money()
{
    if (condition_global) return global().dollar_currency >= 70;
    if (outcome)
        ShowDialog(EventText("{operation} accused of wasting budget"),
            EventText("{operation} has money that could be improving stability across the region. Press the "
                      "Operation button to authorise Civilian, Government and Military Initiatives."),
            "unflag", nullptr, true);
    return std::nullopt;
}

} // namespace korvun
