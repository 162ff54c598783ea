/*
 * Puts civil projects to the player as decision cards, from power stations and parks to a sports
 * league, TV and a luxury hotel. A proposal method is one function asked in different modes: flags
 * on the shared decision state select the region-wide test, the test of one zone, or the building
 * of the card. The tests answer true or false, while building the card adds options and answers
 * nullopt. Options are closures called with a bool: false fills in title, flavour and checks, true
 * also applies the result to region or zone. Costs and random factors are drawn while the card is
 * built and captured, so the price a player reads is the price charged.
 */
#include "game/decisions/CivilProjectDecisions.h"

#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "game/app/progress/Achievement.h"
#include "game/app/tables/Partner.h"
#include "game/app/tables/SimulationTypes.h"

#include "foundation/core/Rand.h"
#include "foundation/core/Utils.h"
#include "foundation/data/Locale.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace korvun::game {

using korvun::Utils;
using korvun::engine::Locale;
using korvun::engine::Rand;
using korvun::engine::Rand1;

namespace {

/// Neither chosen to erupt nor erupting.

bool Secure(const ZoneSimulate& zone)
{
    // The share must reach the full 1.0, so a zone at 0.99 does not count as secure. The proposals
    // below use this as a zone condition, apart from the luxury hotel, which accepts less.
    return zone.security_level_perc >= 1.0f;
}

/// A facility the authorities of a zone want to build for the whole region.
struct RegionalBuilding {
    // Key of the initiative that must already be applied in the region before this building can
    // come up.
    const char* initiative;
    // Probability handed to Utils::Chance each time the region-wide test gets that far, so it is a
    // rate per asking and not per game.
    float chance;
    // False limits the proposal to urban zones; true admits rural ones as well. Zones of another
    // type are refused either way.
    bool ruralToo;
    // When true the zone's stability must also have reached 1.0, on top of full security.
    bool needsStability;
    const char* title;
    const char* description;
    // A verb phrase without a subject or full stop, because it is dropped into "Agree to {0}." and
    // "Refuse to {0}.", giving for instance "Agree to build park."
    const char* project;
    const char* done;
    int32_t approveLeast, approveBeyond; ///< the plain approval's cost, the upper end never drawn
    // A pointer to member names which GameDecisions level to use without needing an object, so
    // these constants can be built before a GameDecisions exists. The value is read from the live
    // object when the card is made.
    const NamedFloat GameDecisions::*approveCorruption;
    int32_t oversightLeast, oversightBeyond;
    const NamedFloat GameDecisions::*oversightCorruption;
    const NamedFloat GameDecisions::*support;
};

// The one regional building open to rural zones, and the dearest. Plain approval draws 9 to 11 and
// oversight 15 to 19, since the upper ends are left out.
const RegionalBuilding kPowerStation { "electricity_1", 0.007f, true, false, "New power station proposed",
    "The authorities in {zone} want to build a new power station, bringing a better electricity supply across the "
    "whole region. How should we proceed?",
    "build power station", "Power station built", 9, 12, &GameDecisions::corruption_vhigh, 15, 20,
    &GameDecisions::corruption_low, &GameDecisions::support_high };
// With the upper end left out, the range 4 to 5 can only give 4, so plain approval has a fixed
// price. Oversight draws 6 or 7.
const RegionalBuilding kHospital { "core_health_care", 0.003f, false, false, "New hospital proposed",
    "The authorities in {zone} want to build a new hospital, bringing better healthcare across the whole region. "
    "How should we proceed?",
    "build hospital", "Hospital built", 4, 5, &GameDecisions::corruption_high, 6, 8, &GameDecisions::corruption_medium,
    &GameDecisions::support_medium };
const RegionalBuilding kUniversity { "school_regeneration", 0.002f, false, false, "New university proposed",
    "The authorities in {zone} want to build a new university, bringing better post-school education across the "
    "whole region. How should we proceed?",
    "build university", "University built", 3, 5, &GameDecisions::corruption_medium, 6, 8,
    &GameDecisions::corruption_low, &GameDecisions::support_medium };
// Plain approval is fixed at 2 by its one-value range, and oversight draws 4 or 5.
const RegionalBuilding kMuseum { "development_bank", 0.003f, false, false, "New museum proposed",
    "The authorities in {zone} want to build a new museum celebrating the history and culture of {region}. How "
    "should we proceed?",
    "build museum", "Museum built", 2, 3, &GameDecisions::corruption_medium, 4, 6, &GameDecisions::corruption_low,
    &GameDecisions::support_low };
// The only entry that sets needsStability, so a fully secure urban zone whose stability is still
// 0.9 is refused the park but could be offered the museum.
const RegionalBuilding kPark { "urban_outreach_1", 0.008f, false, true, "New park proposed",
    "The authorities in {zone} want to build a vast park with gardens, public gathering places and a family play "
    "area, a tangible sign of progress. How should we proceed?",
    "build park", "Park built", 2, 3, &GameDecisions::corruption_medium, 4, 6, &GameDecisions::corruption_low,
    &GameDecisions::support_low };

std::optional<bool> AskRegionalBuilding(GameDecisions& d, const RegionalBuilding& b)
{
    // The tests run left to right and stop at the first failure, so the random draws happen only
    // once the initiative is applied and the turn is at least 11. NarrativeDraw comes last and is
    // reached only when the building's own chance has succeeded.
    if (d.condition_global)
        return d.IsInitiativeApplied(b.initiative) && Simulator::gameturn() > 10 && Utils::Chance(b.chance)
            && d.NarrativeDraw();
    if (d.condition_local) {
        const ZoneSimulate& here = d.local();
        const CoreZoneType type = d.zone->core_zone_type;
        // Urban zones qualify for each building, rural ones only where ruralToo is set. The power
        // station therefore passes in a rural zone and the hospital does not.
        const bool kind = type == CoreZoneType::Urban || (b.ruralToo && type == CoreZoneType::Rural);
        return kind && (!b.needsStability || here.stability >= 1.0f) && Secure(here)
            && DecisionTheme::ClearOfEruption(here);
    }
    if (d.present_decision) {
        d.DecisionTitle(b.title);
        d.DecisionDescription(b.description);
        d.DecisionIcon("city");
        const std::string project = Locale::Text(b.project);
        const std::string done = Locale::Text(b.done);
        // Both costs are drawn before the options are made and passed by value. Drawing inside an
        // option's closure would give a new price on each call, so the text and the charge could
        // differ.
        const int32_t approveCost = Rand::Int(b.approveLeast, b.approveBeyond);
        const int32_t oversightCost = Rand::Int(b.oversightLeast, b.oversightBeyond);
        // The member pointers are resolved here against the current GameDecisions. The final 1.0
        // is the random factor, so regional buildings have no spread in corruption or overrun
        // beyond the formulas in the builders.
        d.AddOption("approve_regional_project",
            d.civilProjects().approve_regional_project(project, done, approveCost, d.*b.approveCorruption, d.*b.support,
                Locale::Text("Approve project"), 1.0f));
        d.AddOption("oversight_regional_project",
            d.civilProjects().oversight_regional_project(
                project, done, oversightCost, d.*b.oversightCorruption, d.*b.support, 1.0f));
        // Rejecting reuses the same project phrase and needs no cost, as it changes neither money
        // nor support.
        d.AddOption("reject_civil_project", d.civilProjects().reject_civil_project(project));
    }
    // Reached after the card is built, and also when none of the three flags is set. An empty
    // result means that no condition was judged, which is different from false.
    return std::nullopt;
}

/// A production site proposed for one zone, with its achievement.
struct LocalProduction {
    float chance;
    // True restricts the site to rural zones; false puts no limit on the zone type and leaves the
    // choice to the tag.
    bool ruralOnly;
    // The zone must carry this tag, whatever its type.
    const char* tag;
    const char* title;
    const char* icon;
    const char* description;
    const char* project;
    const char* done;
    // Holds the accessor and not the achievement itself, so building these constants at start-up
    // does not touch the achievements. The function is called when a card is presented.
    const Achievement& (*achievement)();
};

const LocalProduction kJuiceFactory { 0.008f, true, "grassland", "Pomegranate juice factory proposed", "city",
    "The authorities in {zone} want a pomegranate juicing factory whose produce would ship across the region and "
    "to export markets, bringing many new jobs.",
    "build factory", "Factory built", &Achievement::juice_factory };
const LocalProduction kPistachioCentre { 0.026f, false, "forest", "Pistachio cultivation centre proposed", "river",
    "Local people have long picked pistachios here. {operation} could build a cultivation centre in {zone} that "
    "also improves yields and brings many new jobs.",
    "build centre", "Centre built", &Achievement::pistachio_factory };

std::optional<bool> AskLocalProduction(GameDecisions& d, const LocalProduction& p)
{
    // Both production sites hang on the same initiative, so applying it opens the pair together.
    // They then differ in their chance, 0.008 against 0.026.
    if (d.condition_global)
        return d.IsInitiativeApplied("crop_development") && Simulator::gameturn() > 10 && Utils::Chance(p.chance)
            && d.NarrativeDraw();
    if (d.condition_local) {
        const ZoneSimulate& here = d.local();
        // For the juice factory the zone must be both rural and tagged grassland. For the
        // pistachio centre the first part is true at once, because ruralOnly is false, and the
        // forest tag decides.
        return (!p.ruralOnly || d.zone->core_zone_type == CoreZoneType::Rural) && d.zone->HasTag(p.tag) && Secure(here)
            && DecisionTheme::ClearOfEruption(here);
    }
    if (d.present_decision) {
        d.DecisionTitle(p.title);
        d.DecisionDescription(p.description);
        d.DecisionIcon(p.icon);
        const std::string project = d.Text(p.project);
        const std::string done = d.DecisionOutcomeTitle(p.done);
        const int32_t approveCost = Rand::Int(3, 5);
        // Approval and oversight each draw their own factor around 1. It scales corruption and
        // overrun alike, so a draw of 1.25 makes both a quarter larger than the formulas in the
        // builders give at 1.
        const float approveRand = Rand::Float(0.75f, 1.25f);
        // The achievement is attached to both ways of approving but not to the rejection below, so
        // oversight does not cost the player the chance at it.
        d.AddOption(&p.achievement(), "approve_local_project",
            d.civilProjects().approve_local_project(
                "Approve project", project, done, approveCost, d.corruption_medium, d.loc_support_high, approveRand));
        const int32_t oversightCost = Rand::Int(5, 8);
        const float oversightRand = Rand::Float(0.75f, 1.25f);
        d.AddOption(&p.achievement(), "oversight_local_project",
            d.civilProjects().oversight_local_project(
                project, done, oversightCost, d.corruption_medium, d.loc_support_high, oversightRand));
        d.AddOption("reject_civil_project", d.civilProjects().reject_civil_project(project));
    }
    return std::nullopt;
}

/// What the governor Billionaire pays back: 1, plus the drawn investment while his fund invests.
float BillionaireDividend(const WorldSimulation& region, float investment)
{
    // With an investment of 12 this gives 13 while the fund invests and 1 otherwise, so the
    // dividend is never zero as long as the investment is not negative.
    return 1.0f + (region.billionaire_excess_fund_investment ? investment : 0.0f);
}

} // namespace

// A method becomes a decision by having a row here, so a new proposal needs both its method and
// its row. The arguments are positional and follow the order listed below; swapping two numbers
// would still compile. The rows share the mutex "narrative" and the same limits.
const MethodTable<CivilProjectDecisions, VeskoDecisionAttribute>& CivilProjectDecisions::Table()
{
    // (maxfire, recent_event_and_dec_counter, reset_event_counter, repeat_interval, deadline, do_not_serialize,
    //  trigger, token, kibana, mutex, mutex_speed_mod)
    static const MethodTable<CivilProjectDecisions, VeskoDecisionAttribute> table {
        KORVUN_METHOD(CivilProjectDecisions, build_power_station, 1, 6, true, 0, 20, false, std::nullopt, "default",
            true, "narrative", 1.5f),
        KORVUN_METHOD(CivilProjectDecisions, build_hospital, 1, 6, true, 0, 20, false, std::nullopt, "default", true,
            "narrative", 1.5f),
        KORVUN_METHOD(CivilProjectDecisions, build_university, 1, 6, true, 0, 20, false, std::nullopt, "default", true,
            "narrative", 1.5f),
        KORVUN_METHOD(CivilProjectDecisions, build_museum, 1, 6, true, 0, 20, false, std::nullopt, "default", true,
            "narrative", 1.5f),
        KORVUN_METHOD(CivilProjectDecisions, build_park, 1, 6, true, 0, 20, false, std::nullopt, "default", true,
            "narrative", 1.5f),
        KORVUN_METHOD(CivilProjectDecisions, build_juice_factory, 1, 6, true, 0, 20, false, std::nullopt, "default",
            true, "narrative", 1.5f),
        KORVUN_METHOD(CivilProjectDecisions, build_pistachio_production, 1, 6, true, 0, 20, false, std::nullopt,
            "default", true, "narrative", 1.5f),
        KORVUN_METHOD(CivilProjectDecisions, breeding_program, 1, 6, true, 0, 20, false, std::nullopt, "default", true,
            "narrative", 1.5f),
        KORVUN_METHOD(CivilProjectDecisions, fund_a_sport, 1, 6, true, 0, 20, false, std::nullopt, "default", true,
            "narrative", 1.5f),
        KORVUN_METHOD(CivilProjectDecisions, import_tv, 1, 6, true, 0, 20, false, std::nullopt, "default", true,
            "narrative", 1.5f),
        KORVUN_METHOD(CivilProjectDecisions, luxury_hotel, 1, 6, true, 0, 20, false, std::nullopt, "default", true,
            "narrative", 1.5f),
    };
    // The table is a function-local static, built on the first call and kept until the program
    // ends, so callers may hold on to the reference.
    return table;
}

// ---- Option builders ----

CivilProjectDecisions::OptionAction CivilProjectDecisions::approve_regional_project(const std::string& thing_to_approve,
    const std::string& title_thing_done, int32_t dollar_cost, const NamedFloat& corruption_level,
    const NamedFloat& support_gain, const std::string& option_title, float rand_float)
{
    // Capturing with = copies the strings and both NamedFloat values, although they arrive as
    // references. That matters because the closure runs after this function and its caller have
    // returned. Only this is held as a pointer, so the theme object must outlive the option.
    return [=, this](bool outcome) {
        // The title arrives already localised from the callers, so it goes in as an argument to a
        // bare placeholder and not as the text to look up.
        OptionTitle("{0}", { option_title });
        Flavour(
            "Agree to {0}.\n{1}.\nCosts ${2}.", { thing_to_approve, support_gain.name, std::to_string(dollar_cost) });
        dollar_funds_check(dollar_cost);
        // Reach of the government in the zone dampens corruption. With a factor of 1, reach 0
        // gives 0.8, reach 0.5 gives 0.6 and reach 1 gives 0.4 of the level.
        corruption_increase(outcome, corruption_level, rand_float * (1.0f - 0.5f * local().gov_reach) * 0.8f);
        cost_overrun(outcome, dollar_cost, rand_float, 1.0f);
        // The funds check, corruption and overrun above run in both passes and are told which one
        // it is. From here on the world itself changes, so a preview must leave first or it would
        // spend money and add support.
        if (!outcome) return;
        ResultGood(DecisionOutcomeTitle("{0}", { title_thing_done }),
            DecisionOutcomeDescription("The project has been completed.\n{0}.", { support_gain.name }));
        WorldSimulation& region = global();
        region.gov_perception_max += support_gain.value;
        // Hostile support falls by half of what the government gains, so a gain of 4 lowers the
        // hostile maximum by 2.
        region.hostile_perception_max += -0.5f * support_gain.value;
        region.dollar_currency -= static_cast<float>(dollar_cost);
    };
}

CivilProjectDecisions::OptionAction CivilProjectDecisions::oversight_regional_project(
    const std::string& thing_to_approve, const std::string& title_thing_done, int32_t dollar_cost,
    const NamedFloat& corruption_level, const NamedFloat& support_gain, float rand_float)
{
    return [=, this](bool outcome) {
        // Oversight of a regional project asks for intel as well as money, which plain approval
        // does not. Both checks are made in the preview too.
        intel_check();
        dollar_funds_check(dollar_cost);
        OptionTitle("Approve with oversight");
        Flavour("Agree to {0} with rigorous oversight.\n{1}.\nCosts ${2}.",
            { thing_to_approve, support_gain.name, std::to_string(dollar_cost) });
        WorldSimulation& region = global();
        // Oversight starts lower and gains more from reach than plain approval. With a factor of
        // 1, reach 0 gives 0.5 and reach 1 gives 0.1, against 0.8 and 0.4 there.
        corruption_increase(outcome, corruption_level, rand_float * (1.0f - 0.8f * local().gov_reach) * 0.5f);
        // Popular backing shrinks the overrun. With 40 percent supporters and a factor of 1 the
        // third argument is 0.6 times 0.5, or 0.3, and at full support it is 0. Plain approval
        // passes the factor unreduced.
        cost_overrun(outcome, dollar_cost, rand_float * (1.0f - region.gov_supporter_perc) * 0.5f, 0.5f);
        if (!outcome) return;
        region.gov_perception_max += support_gain.value;
        region.hostile_perception_max += -0.5f * support_gain.value;
        region.dollar_currency -= static_cast<float>(dollar_cost);
        ResultGood(DecisionOutcomeTitle("{0}", { title_thing_done }),
            DecisionOutcomeDescription(
                "The project has been completed with rigorous oversight.\n{0}.", { support_gain.name }));
    };
}

CivilProjectDecisions::OptionAction CivilProjectDecisions::approve_local_project(const std::string& option_title,
    const std::string& thing_to_approve, const std::string& title_thing_done, int32_t dollar_cost,
    const NamedFloat& corruption_level, const NamedFloat& support_gain, float rand_float)
{
    return [=, this](bool outcome) {
        OptionTitle(option_title);
        Flavour(
            "Agree to {0}.\n{1}.\nCosts ${2}.", { thing_to_approve, support_gain.name, std::to_string(dollar_cost) });
        dollar_funds_check(dollar_cost);
        ZoneSimulate& here = local();
        // Reach weighs more here than in the regional version. With a factor of 1, reach 0 gives
        // 0.9, reach 0.5 gives 0.495 and reach 1 gives 0.09.
        corruption_increase(outcome, corruption_level, rand_float * (1.0f - 0.9f * here.gov_reach) * 0.9f);
        cost_overrun(outcome, dollar_cost, rand_float, 1.0f);
        if (!outcome) return;
        ResultGood(DecisionOutcomeTitle("{0}", { title_thing_done }),
            DecisionOutcomeDescription("The project has been completed.\n{0}.", { support_gain.name }));
        // A local project moves this zone's own modifiers, where the regional builders move the
        // region's maxima. The money still comes from the regional purse.
        here.gov_perception_local_mod += support_gain.value;
        // Hostile support drops by 0.6 of the gain, a little more than the 0.5 used for regional
        // projects.
        here.hostile_perception_local_gov_mod += -0.6f * support_gain.value;
        global().dollar_currency -= static_cast<float>(dollar_cost);
    };
}

CivilProjectDecisions::OptionAction CivilProjectDecisions::oversight_local_project(const std::string& thing_to_approve,
    const std::string& title_thing_done, int32_t dollar_cost, const NamedFloat& corruption_level,
    const NamedFloat& support_gain, float rand_float)
{
    return [=, this](bool outcome) {
        OptionTitle("Approve with oversight");
        Flavour("Agree to {0} with rigorous oversight.\n{1}.\nCosts ${2}.",
            { thing_to_approve, support_gain.name, std::to_string(dollar_cost) });
        dollar_funds_check(dollar_cost);
        ZoneSimulate& here = local();
        WorldSimulation& region = global();
        // The same dampening by reach as plain local approval, but on a base of 0.5 and not 0.9.
        // At a factor of 1 and reach 0.5 that is 0.275 against 0.495.
        corruption_increase(outcome, corruption_level, rand_float * (1.0f - 0.9f * here.gov_reach) * 0.5f);
        cost_overrun(outcome, dollar_cost, rand_float * (1.0f - region.gov_supporter_perc) * 0.5f, 0.5f);
        if (!outcome) return;
        ResultGood(DecisionOutcomeTitle("{0}", { title_thing_done }),
            DecisionOutcomeDescription(
                "The project has been completed with rigorous oversight.\n{0}.", { support_gain.name }));
        here.gov_perception_local_mod += support_gain.value;
        here.hostile_perception_local_gov_mod += -0.6f * support_gain.value;
        region.dollar_currency -= static_cast<float>(dollar_cost);
    };
}

CivilProjectDecisions::OptionAction CivilProjectDecisions::reject_civil_project(const std::string& thing_to_approve)
{
    // With outcome true this reports the refusal and does nothing else: no cost, no corruption and
    // no change in support. The preview sets just the title and flavour.
    return [=, this](bool outcome) {
        OptionTitle("Reject project");
        Flavour("Refuse to {0}.", { thing_to_approve });
        if (outcome)
            ResultNeutral(DecisionOutcomeTitle("Project rejected"),
                DecisionOutcomeDescription("Refused to {0}.", { thing_to_approve }));
    };
}

// ---- The proposals ----

std::optional<bool> CivilProjectDecisions::build_power_station()
{
    // The method holds no logic of its own: shared is the GameDecisions whose flags tell the
    // helper which question is being asked, and the constant supplies the numbers and texts.
    return AskRegionalBuilding(shared, kPowerStation);
}

std::optional<bool> CivilProjectDecisions::build_hospital()
{
    return AskRegionalBuilding(shared, kHospital);
}

std::optional<bool> CivilProjectDecisions::build_university()
{
    return AskRegionalBuilding(shared, kUniversity);
}

std::optional<bool> CivilProjectDecisions::build_museum()
{
    return AskRegionalBuilding(shared, kMuseum);
}

std::optional<bool> CivilProjectDecisions::build_park()
{
    return AskRegionalBuilding(shared, kPark);
}

std::optional<bool> CivilProjectDecisions::build_juice_factory()
{
    // Local production goes through the other helper, which adds the zone tag and the achievement
    // to the conditions and options.
    return AskLocalProduction(shared, kJuiceFactory);
}

std::optional<bool> CivilProjectDecisions::build_pistachio_production()
{
    return AskLocalProduction(shared, kPistachioCentre);
}

std::optional<bool> CivilProjectDecisions::breeding_program()
{
    // Unlike the regional buildings, this sets no minimum turn. NarrativeDraw stays last so that
    // it is made only after the chance and the initiative have passed.
    if (condition_global)
        return Utils::Chance(0.002f) && IsInitiativeApplied("livestock_development") && NarrativeDraw();
    if (condition_local) {
        const ZoneSimulate& here = local();
        // Excludes urban zones and does not insist on rural ones, so the card below has to cope
        // with other zone types too.
        return zone->core_zone_type != CoreZoneType::Urban && Secure(here) && DecisionTheme::ClearOfEruption(here);
    }
    if (present_decision) {
        // Poultry is the fallback. Half the cards speak of goats in whatever zone; the other half
        // speak of cattle in a rural zone and poultry elsewhere. The word affects the texts alone,
        // not cost or effect.
        std::string livestock = Locale::Text("poultry");
        if (Utils::Chance(0.5f))
            livestock = Locale::Text("goats");
        else if (zone->core_zone_type == CoreZoneType::Rural)
            livestock = Locale::Text("cattle");
        DecisionTitle("New Breeding programme for {0}", { livestock });
        DecisionDescription("Agricultural scientists propose a livestock breeding programme for {0} in {zone}. What "
                            "will {operation} do?",
            { livestock });
        DecisionIcon("river");
        const std::string project = Locale::Text("breeding programme");
        const std::string done = Locale::Text("Breeding programme done");
        const int32_t fullCost = Rand1::Int(4, 5);
        const float fullRand = Rand::Float(0.75f, 1.25f);
        AddOption("approve",
            approve_local_project(
                "Approve Project", project, done, fullCost, corruption_medium, loc_support_medium, fullRand));
        const int32_t limitedCost = Rand1::Int(1, 2);
        const float limitedRand = Rand::Float(0.75f, 1.25f);
        // The limited programme uses the same builder at a lower price with a smaller support
        // gain, but at the same corruption level. What separates the two options is therefore
        // cost, support and their own random factor.
        AddOption("limited",
            approve_local_project(
                "Approve (limited)", project, done, limitedCost, corruption_medium, loc_support_low, limitedRand));
        // Rejection gets its own phrase with a verb, since the noun used for approval would not
        // fit after "Refuse to".
        AddOption("rejected", reject_civil_project(Locale::Text("do breeding programme")));
    }
    return std::nullopt;
}

std::optional<bool> CivilProjectDecisions::fund_a_sport()
{
    // More than two zones means at least three under government control. This count is tested
    // last, after the chance and the narrative draw.
    if (condition_global) return Utils::Chance(0.002f) && NarrativeDraw() && global().num_zone_gov_control > 2;
    if (condition_local) {
        const ZoneSimulate& here = local();
        // Stricter than the buildings: besides full security the zone needs full intel and
        // government control.
        return zone->core_zone_type == CoreZoneType::Urban && Secure(here) && here.full_intel && here.zone_gov_control
            && DecisionTheme::ClearOfEruption(here);
    }
    if (present_decision) {
        const std::string sport = Utils::Chance(0.5f) ? "wrestling" : "football";
        DecisionTitle("New {0} league proposed", { sport });
        DecisionDescription("A prominent {0} association plans an official {0} tournament for the region. Will "
                            "{operation} commit funding?",
            { sport });
        DecisionIcon("news");
        const int32_t significantCost = Rand1::Int(6, 8);
        const float significantRand = Rand::Float(0.75f, 1.25f);
        // Both funding levels carry the sports achievement. The larger one costs more and is
        // paired with the high corruption and support levels, where the limited one uses the
        // medium levels.
        AddOption(&Achievement::sports_league(), "significant",
            approve_local_project("Significant funding", Text("fund a region-wide tournament"),
                DecisionOutcomeTitle("Significant funding"), significantCost, corruption_high, loc_support_high,
                significantRand));
        const int32_t limitedCost = Rand1::Int(2, 4);
        const float limitedRand = Rand::Float(0.75f, 1.25f);
        AddOption(&Achievement::sports_league(), "limited",
            approve_local_project("Limited funding", Text("fund a single team in the zone"),
                DecisionOutcomeTitle("Limited funding"), limitedCost, corruption_medium, loc_support_medium,
                limitedRand));
        AddOption("reject", reject_civil_project(Text("provide funds")));
    }
    return std::nullopt;
}

std::optional<bool> CivilProjectDecisions::import_tv()
{
    if (condition_global) return Utils::Chance(0.004f) && IsInitiativeApplied("telecoms_1") && NarrativeDraw();
    if (condition_local) {
        const ZoneSimulate& here = local();
        return zone->core_zone_type == CoreZoneType::Urban && Secure(here) && here.full_intel && here.zone_gov_control
            && DecisionTheme::ClearOfEruption(here);
    }
    if (present_decision) {
        DecisionTitle("Demand for TV and media soars");
        DecisionDescription("Television viewing is growing fast and commercial networks have been set up. How "
                            "should {operation} engage with the industry?");
        DecisionIcon("news");
        // Values belonging to one presented card. The closures outlive this method, so the card is
        // held by shared_ptr, and the options that use it see the same draw on each call.
        struct Card {
            int32_t randomRange = 0;
            float billionaire_tv_bonus = 1.0f;
            float billionaire_investment_bonus = 0.0f;
        };
        auto card = std::make_shared<Card>();
        card->randomRange = Rand1::Int(-1, 1);
        // The investment is what the purse holds above 40, kept between 5 and 25. A purse of 52
        // gives 12, one of 30 gives 5 and one of 100 gives 25. It is fixed when the card is built,
        // even if the purse changes before a choice is made.
        card->billionaire_investment_bonus = std::clamp(global().dollar_currency - 40.0f, 5.0f, 25.0f);
        const int32_t subsidyCost = Rand1::Int(5, 8);
        // The subsidy borrows the regional builder, so it raises the region's support maxima and
        // carries the overrun rule, although no building is involved.
        AddOption("subsidise",
            approve_regional_project(Locale::Text("subsidise the rollout of TV equipment to the region."),
                Locale::Text("TV subsidised."), subsidyCost, corruption_high, support_medium,
                Locale::Text("Subsidise TV"), 1.0f));
        AddOption("tax_tv", [this, card](bool outcome) {
            WorldSimulation& region = global();
            // The added 1 makes the tax yield at least something without any supporters. At 0.5
            // supporters it is 16 and at 0 it is 1. The figure is worked out again on each call,
            // so it follows current support and is not fixed with the card.
            const auto gain = static_cast<int32_t>(std::floor(30.0f * region.gov_supporter_perc + 1.0f));
            // The investment stays as drawn, but whether it is added depends on the region's flag
            // at the time of the call.
            card->billionaire_tv_bonus = BillionaireDividend(region, card->billionaire_investment_bonus);
            OptionTitle("Tax networks");
            Flavour("Tax profitable commercial networks.\nGain ${0}.", { std::to_string(gain) });
            const float dividend = card->billionaire_tv_bonus;
            // The payout is passed as a callback that captures the dividend by value and fetches
            // the region itself, so it does not depend on this closure's locals still existing
            // when it runs.
            PartnerBonus(outcome, Partner::Billionaire(),
                Text("The Billionaire personally profits from this decision and pays a dividend to "
                     "{operation}.\nGain {0}.",
                    { Locale::Money(dividend, 0) }),
                [this, dividend] {
                    WorldSimulation& governed = global();
                    // The maximum and the current corruption rise by the same amount, so the
                    // dividend has a price that goes with it.
                    governed.corruption_max += corruption_low.value;
                    governed.corruption += corruption_low.value;
                    governed.dollar_currency += dividend;
                });
            if (outcome) {
                ResultNeutral(DecisionOutcomeTitle("Networks taxed"),
                    DecisionOutcomeDescription(
                        "Windfall taxes collected from commercial TV networks.\nGain ${0}.", { std::to_string(gain) }));
                region.dollar_currency += static_cast<float>(gain);
            }
            // Taxing grows more corrupting as support rises: with 0.5 supporters the factor is
            // 0.8. The call stands outside the outcome test so that the preview goes through it
            // too.
            corruption_increase(outcome, corruption_medium, region.gov_supporter_perc + 0.3f);
        });
        AddOption("get_involved", [this, card](bool outcome) {
            // The drawn offset shifts a base of 4, so a draw of -1 makes the cost 3. The check,
            // the text and the deduction all use this one number.
            const int32_t cost = card->randomRange + 4;
            dollar_funds_check(cost);
            OptionTitle("Get involved");
            Flavour("Fund a state broadcaster to cover {operation_s} achievements.\nGain {0} Reputation.\nCosts "
                    "${1}.",
                { std::to_string(3), std::to_string(cost) });
            if (outcome) {
                ResultNeutral(DecisionOutcomeTitle("Got involved"),
                    DecisionOutcomeDescription(
                        "Funded a state broadcaster to cover {operation_s} achievements.\nGain {0} Reputation.",
                        { std::to_string(3) }));
                WorldSimulation& region = global();
                // Must stay equal to the 3 written into the two texts above, which is a separate
                // literal.
                region.auth_change_other += 3.0f;
                region.dollar_currency -= static_cast<float>(cost);
            }
            corruption_increase(outcome, corruption_medium, 0.8f);
        });
    }
    return std::nullopt;
}

std::optional<bool> CivilProjectDecisions::luxury_hotel()
{
    if (condition_global) {
        const WorldSimulation& region = global();
        // The hotel waits for the insurgency to have started and replaces NarrativeDraw with a
        // chance of its own. The added 0.05 keeps it possible when the region's activity figure is
        // 0; a figure of 0.1 gives 0.15.
        return Utils::Chance(0.002f) && region.insurgency_started
            && Utils::Chance(region.narrative_lack_of_activity_chance() + 0.05f);
    }
    if (condition_local) {
        const ZoneSimulate& here = local();
        // Looser than the other proposals: the zone must not be under rebel control, but neither
        // government control nor full security is required. A contested city with full intel can
        // be offered the hotel.
        return !here.zone_rebel_control && zone->HasTag("city") && here.full_intel
            && DecisionTheme::ClearOfEruption(here);
    }
    if (present_decision) {
        DecisionTitle("Luxury hotel proposed in {zone}");
        DecisionDescription("An international firm wants to build a lavish hotel tower in {zone}, a reassuring sign "
                            "of prosperity. How should we proceed?");
        DecisionIcon("city");
        struct Card {
            int32_t randomRange = 0;
            float billionaire_hotel_bonus = 1.0f;
            float billionaire_investment_bonus = 0.0f;
        };
        auto card = std::make_shared<Card>();
        card->randomRange = Rand1::Int(-1, 1);
        card->billionaire_investment_bonus = std::clamp(global().dollar_currency - 40.0f, 5.0f, 25.0f);
        // Keeps the zone the card was made for. The closures copy this pointer, so the story
        // triggers receive that zone even if the member zone points elsewhere when the option is
        // chosen.
        ZoneController* site = zone;
        AddOption("approve_hotel", [this, card, site](bool outcome) {
            card->billionaire_hotel_bonus = BillionaireDividend(global(), card->billionaire_investment_bonus);
            OptionTitle("Approve project");
            Flavour("Ensure all necessary approvals are given for the new building.\n{0}.\nUnknown chance of long "
                    "term tourism boom.",
                { loc_support_medium.name });
            const float dividend = card->billionaire_hotel_bonus;
            PartnerBonus(outcome, Partner::Billionaire(),
                Text("The Billionaire personally profits from this decision and pays a dividend to "
                     "{operation}.\nGain {0}.",
                    { Locale::Money(dividend, 0) }),
                [this, dividend] {
                    WorldSimulation& governed = global();
                    governed.corruption_max += corruption_low.value;
                    governed.corruption += corruption_low.value;
                    governed.dollar_currency += dividend;
                });
            if (!outcome) return;
            ResultGood(DecisionOutcomeTitle("Approved project"),
                DecisionOutcomeDescription("Ensured all necessary approvals given for the new building.\n{0}.\nUnknown "
                                           "chance of long term tourism boom.",
                    { loc_support_medium.name }));
            ZoneSimulate& here = local();
            here.gov_perception_local_mod += loc_support_medium.value;
            // The hotel moves hostile support by the full gain, where the local project builder
            // uses 0.6 of it.
            here.hostile_perception_local_gov_mod -= loc_support_medium.value;
            // Fired by the unsecured approval alone; it tells the two ways of building the hotel
            // apart, since both go on to fire "hotel_built".
            FireStoryTrigger("hotel_security_not_funded", site);
            FireStoryTrigger("hotel_built", site);
        });
        AddOption("approve_plus_security", [this, card, site](bool outcome) {
            const int32_t cost = card->randomRange + 6;
            dollar_funds_check(cost);
            // Any one of the four initiatives is enough. The strings are lookup keys and have to
            // match the initiatives' identifiers exactly.
            const bool guarded = IsInitiativeApplied("local_militia") || IsInitiativeApplied("local_police_recruitment")
                || IsInitiativeApplied("e306b03b-fa49-41f6-a296-03840537efad")
                || IsInitiativeApplied("eab2e6db-0e23-42bd-896c-fde509b80010");
            // The lock is set ahead of the outcome test, so the preview already carries the reason
            // why the option is unavailable.
            if (!guarded)
                Locked(Text("Security Initiatives required"),
                    Text("You need to have approved more security initiatives to choose this option."));
            OptionTitle("Approve project plus security");
            Flavour("Provide all necessary approvals for the construction project and fund extra security "
                    "measures.\nCosts ${0}.\n{1}.\nUnknown chance of long term tourism boom.",
                { std::to_string(cost), loc_support_medium.name });
            if (!outcome) return;
            ResultGood(DecisionOutcomeTitle("Approved project plus security"),
                DecisionOutcomeDescription("Provided all necessary approvals for the construction project and fund "
                                           "extra security measures.\n{0}.\nUnknown chance of long term tourism "
                                           "boom.",
                    { loc_support_medium.name }));
            // The cost was worked out from the card's drawn offset, so a draw of -1 charges 5 both
            // here and in the flavour text. This option has no partner dividend to offset it.
            global().dollar_currency -= static_cast<float>(cost);
            ZoneSimulate& here = local();
            here.gov_perception_local_mod += loc_support_medium.value;
            here.hostile_perception_local_gov_mod -= loc_support_medium.value;
            FireStoryTrigger("hotel_built", site);
        });
        AddOption("refuse_to_fund_project", [this](bool outcome) {
            OptionTitle("Reject project");
            Flavour("Explain that it is not possible for {operation} to guarantee the security of the project and "
                    "withhold permission.\n{0}",
                { loc_support_fall_high.name });
            if (!outcome) return;
            ResultNeutral(DecisionOutcomeTitle("Reject project"),
                DecisionOutcomeDescription("Explained that it is not possible for {operation} to guarantee the "
                                           "security of the project and withhold permission.\n{0}.",
                    { loc_support_fall_high.name }));
            ZoneSimulate& here = local();
            // The mirror image of approval: the same value is taken from the government's local
            // modifier and added to the hostile one. No money moves and no story trigger is fired.
            here.gov_perception_local_mod -= loc_support_fall_high.value;
            here.hostile_perception_local_gov_mod += loc_support_fall_high.value;
        });
    }
    return std::nullopt;
}

} // namespace korvun::game
