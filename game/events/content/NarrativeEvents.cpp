// The region's story between the rules: follow-ups of the narrative decisions, rare news stories, the end of
// the coalition surge, the governor's welcome and a news item of one calendar month. Most of them share the
// decision engine's quiet period "narrative", so the player meets at most one story in 30 turns.

#include "game/events/GameEvents.h"

#include "foundation/core/Utils.h"

#include "game/events/BaseGameDecisions.h"
#include "game/events/WorldDecisions.h"
#include "game/initiatives/TechCard.h"
#include "game/tokens/SoldierKinds.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Partner.h"

#include "foundation/core/Rand.h"
#include "foundation/core/RandomPicker.h"
#include "foundation/core/VeskoDate.h"
#include "foundation/data/Locale.h"

#include <array>
#include <limits>

namespace korvun {

using game::Simulator;

namespace {

// Checking and resetting must use the same key, or a story would start a quiet period that no
// other story looks at. That is why the string is kept in one constant.
constexpr const char* kNarrativeMutex = "narrative";
// Stands for a turn that never comes. The turn tests below ask whether a stored turn is less than
// the current one, and no int32_t turn is greater than this maximum, so storing it switches such a
// test off for good.
constexpr int32_t kNever = std::numeric_limits<int32_t>::max();

/// Priorities of a news line (0 low .. 3 real).
constexpr int32_t kNewsHigh = 2;

} // namespace

// Story conditions call this and their outcomes call ResetNarrativeMutex, which is how separate
// stories hold each other back.
bool GameEvents::NarrativeMutexElapsed() const
{
    // Without a decision system no story has claimed the quiet period.
    const game::BaseGameDecisions* decisions = game::DecisionsOf(world);
    return decisions == nullptr || decisions->MutexElapsed(kNarrativeMutex, 1.0f);
}

// Called from an outcome, once the story is really told; calling it from a condition would use up
// the quiet period for a story that may not appear. Without a decision system it does nothing, and
// NarrativeMutexElapsed then stays true, leaving only the stories' own conditions to limit them.
void GameEvents::ResetNarrativeMutex()
{
    if (game::BaseGameDecisions* decisions = game::DecisionsOf(world)) decisions->MutexReset(kNarrativeMutex);
}

// The region-wide test decides whether the story comes at all, the local one which zones suit it.
// The dialog itself gets nullptr for its zone, as neither text names one.
std::optional<bool> GameEvents::womens_rights_narrative()
{
    // The quiet period is tested first, so no random number is drawn while it still runs.
    if (condition_global) return NarrativeMutexElapsed() && Utils::Chance(0.01f);
    if (condition_local) return zone->core_zone_type == game::CoreZoneType::Urban && local().zone_gov_control;
    if (outcome) {
        // One draw picks between two texts with equal chance. Both share the picture and have no
        // effect on the rules, so only the wording differs.
        if (Utils::Chance(0.5f))
            ShowDialog(EventText("Women's TV network ratings soar"),
                EventText("A new television network founded by women and aimed at women has become the most watched "
                          "channel in the region. Its lead presenter credits the reforms of {operation} for making it "
                          "possible."),
                "news_interview", nullptr, true);
        else
            ShowDialog(EventText("Female pilot makes headlines"),
                EventText("A local airline has hired its first female pilot. She says {operation_s} reforms have "
                          "opened career paths that were closed to women only a few years ago."),
                "news_interview", nullptr, true);
        // Stands after the if/else so that either text starts the quiet period.
        ResetNarrativeMutex();
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::womens_rights_failstate()
{
    // At least two zones must be under government control, since the comparison with 1 is strict.
    if (condition_global) return NarrativeMutexElapsed() && Utils::Chance(0.01f) && global().num_zone_gov_control > 1;
    if (outcome) {
        ShowDialog(EventText("Women sentenced to death"),
            EventText("A local court has sentenced women accused of adultery to death. Human rights groups blame "
                      "{operation} for failing to back women's rights. 5 Reputation lost."),
            "news", nullptr, true);
        // The 5 is also written out in the dialog text above, so the two must be changed together.
        global().auth_change_other -= 5;
        ResetNarrativeMutex();
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::refugee_resettlement_narrative()
{
    // The checks run from cheap to random: in turns 1 and 2, or during the quiet period, the
    // answer is false before any decision is looked up or any number drawn.
    if (condition_global) {
        if (Simulator::gameturn() <= 2 || !NarrativeMutexElapsed()) return false;
        const game::BaseGameDecisions* decisions = game::DecisionsOf(world);
        // A missing decision system counts as no full support, which leaves the lower chance.
        const bool fullSupport
            = decisions != nullptr && decisions->DecisionOption("refugee_resettlement_1", "full_support") > 0;
        // Two draws must both succeed, so the chances multiply. With full support and an activity
        // chance of 0.5 that is 0.06 * 0.5 = 0.03 per check; without the decision it is 0.02 * 0.5
        // = 0.01.
        return Utils::Chance(fullSupport ? 0.06f : 0.02f)
            && Utils::Chance(global().narrative_lack_of_activity_chance());
    }
    // Rebels in the zone and the count for its neighbours are added, so one on either side rules
    // the zone out. An active eruption zone matters only while eruptions are enabled, which is why
    // the two flags are tested as a pair.
    if (condition_local)
        return zone->core_zone_type == game::CoreZoneType::Rural
            && local().rebel_rebel + local().neighbours_with_rebels <= 0
            && !(global().eruption_enabled && local().eruption_zone_active);
    if (outcome) {
        ShowDialog(EventText("Refugees being re-housed in {zone}"),
            EventText("{operation} is funding the move of refugee families out of the camps and into new homes. Many "
                      "of them now lean towards {operation}."),
            "news", zone, true);
        // Both shifts scale with the people concerned. With 100 neutral supporters n2g rises by 2,
        // and with 100 hostile ones n2r falls by 5; a group of zero leaves its value as it was.
        local().n2g += 0.02f * local().neutral_supporter;
        local().n2r -= 0.05f * local().hostile_supporter;
        ResetNarrativeMutex();
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::refugee_resettlement_failstate()
{
    // The same damping by activity as in refugee_resettlement_narrative, but with a fixed base of
    // 0.03 and no look at turn or decisions.
    if (condition_global)
        return NarrativeMutexElapsed() && Utils::Chance(0.03f)
            && Utils::Chance(global().narrative_lack_of_activity_chance());
    if (outcome) {
        ShowDialog(EventText("Refugees illegally entering region"),
            EventText("{operation} was unprepared for the refugees now entering the region without papers. Tension "
                      "rises in the towns and the Support Level decreases."),
            "news", nullptr, true);
        // Moves the region-wide limits of perception and not the current values: the hostile one
        // goes up by 3, the government one down by 2.
        global().hostile_perception_max += 3;
        global().gov_perception_max -= 2;
        ResetNarrativeMutex();
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::police_chief_narrative()
{
    // The rare draw comes first, so in most checks the initiative, the quiet period and the
    // insurgency are not looked at. The initiative must have been applied, since the story tells
    // of its result.
    if (condition_global)
        return Utils::Chance(0.005f) && TechApplied("local_police_recruitment") && NarrativeMutexElapsed()
            && global().insurgency_started;
    if (outcome) {
        ShowDialog(EventText("New police chief boosts security"),
            EventText("The new police chief, a former militia commander, has taken a 'no nonsense' approach to "
                      "policing. Zones are now harder for Insurgents to capture."),
            "natsoldiers", nullptr, true);
        // Added to what is already there, so bonuses from elsewhere are kept.
        global().global_security_level_bonus += 0.3f;
        ResetNarrativeMutex();
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::military_resource_narrative()
{
    // Needs at least three international soldiers, as the story speaks of forces the partner could
    // divert.
    if (condition_global) return Utils::Chance(0.004f) && NarrativeMutexElapsed() && global().total_int_soldiers > 2;
    if (outcome) {
        ShowDialog(EventText("Another war distracts Coalition"),
            EventText("{int_partner} is having to divert resources to deal with a war in another country. Advisors "
                      "warn that we should make the most of {int_partner}'s forces while we can."),
            "news", nullptr, true);
        // The outcome changes no soldiers itself; beyond the dialog it only starts the quiet
        // period.
        ResetNarrativeMutex();
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::military_resource_replace()
{
    // Strictly less, so a stored turn of 40 first passes in turn 41. The story follows from an
    // earlier withdrawal and therefore ignores the quiet period.
    if (condition_global) return global().reenforcements_available_turn < Simulator::gameturn();
    if (outcome) {
        // Clears the appointment, so that one stored turn brings one replacement. Left in place,
        // the old turn would keep the condition true in every later turn.
        global().reenforcements_available_turn = kNever;
        ShowDialog(EventText("Replacement ready for withdrawn soldiers"),
            EventText("The {int_partner} has provided a new soldier unit to replace the one that had to be sent to a "
                      "war in another country. It can be deployed as normal."),
            "news", nullptr, true);
        world.SpawnTrainee(1, game::Partisan::International, 0, {}, -1, 0);
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::hotel_secure()
{
    // The first chance grows with stability: at an average progress of 0.5 it is 0.02 * 0.5 =
    // 0.01, and at 0 the story can't come. EventFired makes this story and hotel_not_secure
    // exclude each other, so a game doesn't report the hotel both as a success and as a disaster.
    if (condition_global)
        return NarrativeMutexElapsed() && Utils::Chance(0.02f * global().average_zone_stability_progress)
            && Utils::Chance(global().narrative_lack_of_activity_chance()) && global().insurgency_started
            && !EventFired("hotel_not_secure");
    // Rules out zones already picked for an eruption as well as those where it is active.
    if (condition_local) return !local().eruption_zone_active && !local().eruption_zone_picked;
    if (outcome) {
        ShowDialog(EventText("Luxury hotel in {zone} getting rave reviews"),
            EventText("Tourism is creating jobs across the region. The economic boost gives {operation} {0} "
                      "reputation and increases your Support level.",
                3),
            "city", zone, true);
        // The reputation gain of 3 a few lines down is the number given to {0} in the dialog; both
        // are literals and have to stay equal.
        global().gov_perception_max += 2;
        ResetNarrativeMutex();
        global().auth_change_other += 3;
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::hotel_not_secure()
{
    // The chance grows with the number of rebels: 10 give 0.002 * 10 = 0.02 and none give 0. The
    // cast makes the product a float whatever the type of the count.
    if (condition_global)
        return NarrativeMutexElapsed() && Utils::Chance(0.002f * static_cast<float>(global().total_rebels()))
            && global().insurgency_started && !EventFired("hotel_secure");
    // Picks a zone without rebels and outside their control, which is what makes the attack a
    // surprise.
    if (condition_local) return local().rebel_rebel < 1 && !local().zone_rebel_control;
    if (outcome) {
        ShowDialog(EventText("Insurgents fire rockets from luxury hotel rooftop"),
            EventText("The luxury hotel in {zone} was a security risk, and Insurgents exploited it to launch a "
                      "surprise attack from its rooftop."),
            "explosion", zone, true);
        ResetNarrativeMutex();
        // A reference and not a copy, so the changes below reach the zone itself.
        game::ZoneSimulate& here = local();
        here.rebel_visual_activity = true;
        here.local_autospawn += 1;
        here.force_rebels_visible = true;
        // Multiplied and not subtracted: a maximum of 1.0 becomes 0.2, and a positive one can't
        // fall below zero this way. The neighbouring lines add to their values, so earlier changes
        // to those survive.
        here.security_level_max *= 0.2f;
        here.attack_priority_mod += 0.5f;
    }
    return std::nullopt;
}

// Ends the surge in all the places it touched: soldiers on the map, an open decision about them
// and the initiatives that would bring more. Each part is skipped on its own when its system is
// absent, so the rest still takes place.
std::optional<bool> GameEvents::surge_withdraw()
{
    if (condition_global) return global().troop_surge_turn < Simulator::gameturn();
    if (outcome) {
        // Disarms the condition, which would otherwise hold in every turn after the surge and add
        // to the rebel limits again each time.
        global().troop_surge_turn = kNever;
        ShowDialog(EventText("Military surge ends"),
            EventText("The {int_partner} is now withdrawing all its soldiers as the Military surge has ended. "
                      "Insurgent morale increases."),
            "news", nullptr, true);
        global().rebel_max_strength_local += 4;
        global().max_num_rebel_base += 2;
        if (world.tokens != nullptr)
            for (game::IntSoldier* soldier : world.tokens->GetTokens<game::IntSoldier>())
                soldier->Withdraw();
        // With all soldiers leaving, a waiting decision about withdrawing some of them has lost
        // its subject.
        if (game::BaseGameDecisions* decisions = game::DecisionsOf(world))
            decisions->DestroyDecisions("int_soldier_withdraw");
        // Locks every initiative that raises international manpower; those with a change of zero
        // or below stay as they are.
        if (ui::TechCard* card = Techs())
            for (game::Tech* tech : card->Lookup())
                if (tech->int_manpower_change > 0) card->PadlockTech(tech, true);
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::hq_journalist_story()
{
    if (condition_global) return Utils::Chance(0.01f) && NarrativeMutexElapsed();
    if (outcome) {
        // Counts zones held by rebels together with those they contest. Above 4 they are strong,
        // at 0 absent, and 1 to 4 is middling, a state with no military story of its own.
        const int32_t m = global().num_zone_rebel_control + global().num_zone_rebels_contesting;
        const bool strong = m > 4, absent = m == 0, middling = !strong && !absent;
        const float s = global().average_zone_stability_progress;
        const char* body = nullptr;
        bool praise = false;
        // Poor civilian progress is certain to be the topic when the rebels are middling;
        // otherwise a coin decides between it and the military topic. With s = 0.2 and m = 2 this
        // branch is taken, with m = 6 only half the time, and a failed draw then falls through to
        // the branch for strong rebels.
        if (s < 0.25f && (middling || Utils::Chance(0.5f))) {
            body = "The journalist who embedded in the HQ has written a scathing criticism of {operation_s} civilian "
                   "progress - claiming that not enough is being done to stabilise the region. Reputation falls by "
                   "{0}.";
        } else if (s > 0.55f && (middling || Utils::Chance(0.5f))) {
            body = "The journalist who embedded in the HQ has written a positive article about {operation_s} civilian "
                   "progress - claiming that the region is rapidly stabilising. Reputation increases by {0}.";
            praise = true;
        } else if (strong) {
            body = "The journalist who embedded in the HQ has written a scathing criticism of {operation_s} military "
                   "progress - claiming that Insurgents are out of control. Reputation falls by {0}.";
        } else if (absent) {
            body = "The journalist who embedded in the HQ has written a positive article about {operation_s} military "
                   "progress - claiming that the Insurgents are extremely weak. Reputation increases by {0}.";
            praise = true;
        }
        // Reached without a text when progress is between 0.25 and 0.55 and the rebels are
        // middling, for example s = 0.4 and m = 2. There is nothing to report then, so neither
        // reputation nor dialog follows.
        if (body == nullptr) return std::nullopt;
        // Drawn once and used for both the reputation change and {0} in the text, so the article
        // names the amount really applied. The value is positive; the sign comes from praise on
        // the next line.
        const int32_t amount = praise ? engine::Rand1::Int(3, 4) : engine::Rand1::Int(4, 5);
        global().auth_change_other += praise ? static_cast<float>(amount) : -static_cast<float>(amount);
        ShowDialog(EventText(praise ? "Journalist praises {operation}" : "Journalist slams {operation}"),
            EventText(body, amount), "natsoldiers", nullptr, true);
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::governor_welcome_event()
{
    // Turn 6 is the first that passes, and scenarios get no welcome.
    if (condition_global) return Simulator::gameturn() > 5 && !world.launch().isScenario();
    if (outcome) {
        // The governor is held by reference because the loop compares addresses. A copy would have
        // an address of its own and never match world.partner.
        struct Welcome {
            const game::Partner& governor;
            const char* image;
            const char* body;
        };
        using game::Partner;
        // The 8 must match the number of entries: one more is too many initialisers, and one fewer
        // leaves a reference member without an object, so both fail to compile. The picture key is
        // written out for each, as it need not follow the governor's name: DevelopmentDirector
        // uses "governor_projectmanager".
        const std::array<Welcome, 8> welcomes { {
            { Partner::Warlord(), "governor_warlord",
                "The Warlord can convert his old militia into National Soldiers cheaply and quickly. However, the "
                "militia fighters have a different mindset to normal troops..." },
            { Partner::Economist(), "governor_economist",
                "The Economist is trusted to receive the year's budget in advance rather than monthly. This gives "
                "freedom to respond to events but also increases Corruption." },
            { Partner::General(), "governor_general",
                "The General is able to fund Military Initiatives immediately and starts with bonus Garrisons. His "
                "Military focus increases Civilian costs." },
            { Partner::Banker(), "governor_banker",
                "The Banker earns extra interest on all money that Operation hasn't spent yet. Your starting budget is "
                "lower due to her outrageously high salary." },
            { Partner::Smuggler(), "governor_smuggler",
                "The Smuggler gets extra money in return for turning a blind eye to Corruption. Support Level becomes "
                "more vulnerable to Corruption." },
            { Partner::TankCommander(), "governor_tankcommander",
                "The Tank Commander equips starting soldiers with tanks, regardless of practicality. If only the "
                "Insurgents would stay still..." },
            { Partner::DevelopmentDirector(), "governor_projectmanager",
                "The Development Director can deploy civilian Experts to prioritise Initiatives in specific zones but "
                "has limited access to Coalition Soldiers." },
            { Partner::Billionaire(), "governor_billionaire",
                "The Billionaire deploys Coalition Facilitators instead of soldiers. Although weak in combat, they "
                "spend funds to bribe Insurgents to stop fighting." },
        } };
        // A governor missing from the table, or a null partner, matches nothing and gets no
        // dialog.
        for (const Welcome& welcome : welcomes)
            if (world.partner == &welcome.governor)
                ShowDialog(
                    EventText("Governor chosen: {governor}"), EventText(welcome.body), welcome.image, nullptr, true);
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::morbix_release_date()
{
    // True in each turn whose calendar date falls in that month, not on one particular day.
    // Without a simulator there is no date to ask for, hence the early false.
    if (condition_global) {
        if (world.simulator == nullptr) return false;
        const engine::VeskoDate date = world.simulator->GetDate(Simulator::gameturn());
        return date.year == 2012 && date.month == 4;
    }
    if (outcome) {
        engine::RandomPicker<std::string> titles;
        // The three titles have the same weight, so each is picked in about one of three cases.
        titles.Add(engine::Locale::News("Morbix. releases today"), 1.0f);
        titles.Add(engine::Locale::News("'Morbix.' has over 120 million players"), 1.0f);
        titles.Add(engine::Locale::News("Morbix. soars to top of charts"), 1.0f);
        // The dialog is a rare extra: at a progress of 0.5 its chance is 0.005, and at 0 it can't
        // appear. The news line below is sent in either case.
        if (Utils::Chance(0.01f * global().average_zone_stability_progress))
            ShowDialog(EventText("{operation} staff playing Morbix."),
                EventText("The 'infectiously' popular mobile game released today and {operation} staff are spending "
                          "all their free time trying to infect the world..."),
                "news", nullptr, true);
        world.events.news.Invoke(titles.Pick(), kNewsHigh);
    }
    return std::nullopt;
}

} // namespace korvun
