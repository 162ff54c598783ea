// Messages of single official scenarios that explain what the scenario's own rules are doing: the special
// governors, the southern fever, the gunship, the convoy road, the turrets, the oil-fuelled tanks, hidden
// tactics, the burning oil fields, the lamp and its archaeologists, the seismic survey, the satellites, the
// droughts and the PAX-12 outbreak. Each exists only in its scenario.

#include "game/events/GameEvents.h"

#include "game/initiatives/TechCard.h"
#include "game/tokens/GenericBuildingToken.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "game/app/tables/SimulationTypes.h"

#include <cmath>

namespace korvun {

using game::Simulator;
using OfficialScenario = com::korvunworks::foundation::MetaVariables::OfficialScenario;
using AttachmentType = com::korvunworks::foundation::TechVariables::AttachmentType;

// Shared by lamp_discovered and lamp_insurgents, so a lamp site found by either side brings the
// player one more Archaeologist in training. lamp_rumoured does not call it.
void GameEvents::SpawnArchaeologistTrainee()
{
    world.SpawnTrainee(1, game::Partisan::Expert, 0, { AttachmentType::Archaeologist }, -1, 0);
}

// The first flag found set decides what a call answers: condition_enable asks whether the event
// belongs to the running scenario, condition_global and condition_local ask whether it is due, and
// outcome carries it out. A phase the method does not handle falls through to std::nullopt, which
// is a different answer from false. The other events here follow the same pattern, so a new phase
// needs its own early return above the final one.
std::optional<bool> GameEvents::southern_tropics_governor_welcome()
{
    if (condition_enable) return InScenario(OfficialScenario::SouthernTropics);
    // Strictly greater, so the welcome is first due on turn 6, the same turn as the other governor
    // welcomes here.
    if (condition_global) return Simulator::gameturn() > 5;
    // The {governor} placeholder is passed on unexpanded, and nullptr stands in the zone's place
    // because the message concerns the whole region.
    if (outcome)
        return ShowTip("Governor chosen: {governor}",
            "The Medic has limited access to Coalition Soldiers but can treat infected Soldiers to restore their "
            "combat effectiveness",
            "scenario_governor_medic", nullptr);
    return std::nullopt;
}

// Has no due condition of its own: it answers only for the scenario check and the outcome. The
// outcome changes the game as well as showing text, because it opens an initiative before the tip
// tells the player to treat the Soldier.
std::optional<bool> GameEvents::southern_tropics_infected_unit()
{
    if (condition_enable) return InScenario(OfficialScenario::SouthernTropics);
    if (outcome) {
        // Must run before the return below, or the initiative would stay padlocked while the tip
        // already asks for treatment. Techs() can give null, in which case the unlocking is
        // skipped and the tip is still shown.
        if (ui::TechCard* card = Techs()) card->PadlockTech(card->Find("ef69ce48-169f-4795-aab2-02f3f3149980"), false);
        return ShowTip("Soldier Infected",
            "A Soldier has become infected with the Southern Fever, significantly reducing their combat "
            "effectiveness. Use the HQ Field Hospital to treat them.",
            "scenario_southerntropics", zone);
    }
    return std::nullopt;
}

// Counterpart of southern_tropics_infected_unit for a finished treatment. It only reports, and
// leaves the initiative that the infection unlocked as it is.
std::optional<bool> GameEvents::southern_tropics_infected_unit_cleared()
{
    if (condition_enable) return InScenario(OfficialScenario::SouthernTropics);
    if (outcome)
        return ShowTip("Soldier Treated",
            "A Soldier has been treated for Southern Fever, restoring their combat effectiveness.",
            "scenario_southerntropics", zone);
    return std::nullopt;
}

// Covers infection passed from one Soldier to another, while southern_tropics_infected_unit covers
// a Soldier becoming infected in general. Only that other event unlocks the treatment initiative;
// this one shows a tip and nothing more.
std::optional<bool> GameEvents::southern_tropics_infected_cross()
{
    if (condition_enable) return InScenario(OfficialScenario::SouthernTropics);
    if (outcome)
        return ShowTip("Soldier spreads Southern Fever",
            "A Soldier has caught the Southern Fever from an infected Soldier nearby. Move infected Soldiers to the "
            "HQ for treatment.",
            "scenario_southerntropics", zone);
    return std::nullopt;
}

std::optional<bool> GameEvents::flying_fury_arrived()
{
    if (condition_enable) return InScenario(OfficialScenario::FlyingFortress);
    // A per-zone test: it reads the simulation state of the zone being checked, so the event is
    // due for the zone that holds the gunship and the same zone then fills the tip.
    if (condition_local) return local().scenario_strike_has_heli;
    if (outcome)
        return ShowTip("Helicopter Gunship patrolling {zone}",
            "It will force any Insurgents to flee the zone and provide Intel and build a temporary Garrison",
            "scenario_eyeinthesky", zone);
    return std::nullopt;
}

// Unlike flying_fury_arrived this is not about one zone, so it has no local condition and passes
// nullptr for the zone.
std::optional<bool> GameEvents::flying_fury_ready()
{
    if (condition_enable) return InScenario(OfficialScenario::FlyingFortress);
    if (outcome)
        return ShowTip("Helicopter Gunship ready to relocate",
            "Use the Active Ability button on the bottom of the screen to relocate it to a new zone.",
            "scenario_eyeinthesky", nullptr);
    return std::nullopt;
}

// Needs both a turn and a place: the global condition opens it from turn 29 on, and the local one
// narrows it to a single zone. red_route_send_1 is due from turn 21, so its convoy can already be
// on the road when this explanation becomes due.
std::optional<bool> GameEvents::red_route_intro()
{
    if (condition_enable) return InScenario(OfficialScenario::RedRoute);
    if (condition_global) return Simulator::gameturn() > 28;
    // The zone is picked by its ident, the same name red_route_send_1 looks up as the convoy's
    // starting point. If the map's zone is renamed, both places have to change, or this tip is
    // never due.
    if (condition_local) return zone->ident() == "Victor";
    if (outcome)
        return ShowTip("Convoys driving through the Region",
            "{operation} needs to protect the slow and vulnerable convoys as they drive towards the Azure Dam region. "
            "\nIf any Convoy trucks are destroyed, you will lose Reputation.",
            "scenario_RedRoute", zone);
    return std::nullopt;
}

// Holds no test for damage to a convoy; it only words the result. The zone that is current when
// the outcome runs is the one attached to the tip.
std::optional<bool> GameEvents::red_route_attacked()
{
    if (condition_enable) return InScenario(OfficialScenario::RedRoute);
    if (outcome)
        return ShowTip("Convoy under attack!",
            "Insurgents are targeting the convoys and have caused significant damage. Use soldiers to protect them.",
            "scenario_RedRoute", zone);
    return std::nullopt;
}

std::optional<bool> GameEvents::defence_grid_turret_deployed()
{
    if (condition_enable) return InScenario(OfficialScenario::CovertOps);
    // Read from the checked zone's own state, so a turret elsewhere in the region does not make
    // the event due here.
    if (condition_local) return local().scenario_defense_has_sentry;
    if (outcome)
        return ShowTip("Sentry Turret Deployed in {zone}",
            "It will pin Insurgents down and inflict heavy casualties over time, but will run out of power eventually",
            "scenario_defencegrid", zone);
    return std::nullopt;
}

// Reports the end of a turret and, unlike defence_grid_turret_deployed, does not look at
// scenario_defense_has_sentry. The outcome leaves that flag untouched as well.
std::optional<bool> GameEvents::defence_grid_turret_destroyed()
{
    if (condition_enable) return InScenario(OfficialScenario::CovertOps);
    if (outcome)
        return ShowTip("Self-Destruct initiated in {zone}",
            "A Turret has run out of power and initiated it's self-destruct sequence, preventing the technology "
            "falling into Insurgent hands.",
            "explosion", zone);
    return std::nullopt;
}

// Same shape and same first turn as southern_tropics_governor_welcome; the scenario check keeps
// the two from both being enabled, as each asks for a different official scenario.
std::optional<bool> GameEvents::only_experts_welcome()
{
    if (condition_enable) return InScenario(OfficialScenario::OnlyExperts);
    if (condition_global) return Simulator::gameturn() > 5;
    if (outcome)
        return ShowTip("Governor chosen: {governor}",
            "The Board of Directors has no access to Civilian Initiatives but can hire additional Experts. Use them "
            "wisely.",
            "governor_privatecontractor", nullptr);
    return std::nullopt;
}

// The tip's picture key and wording are tied to this scenario's governor, while the name in the
// title still comes through the {governor} placeholder.
std::optional<bool> GameEvents::omnigovernor_welcome()
{
    if (condition_enable) return InScenario(OfficialScenario::Omnigovernor);
    if (condition_global) return Simulator::gameturn() > 5;
    if (outcome)
        return ShowTip("Governor chosen: {governor}",
            "The Omnigovernor has every governor's initiatives, benefits and drawbacks.", "governor_omnigovernor",
            nullptr);
    return std::nullopt;
}

std::optional<bool> GameEvents::madtanx_maxtanks()
{
    if (condition_enable) return InScenario(OfficialScenario::MadTanx);
    // The text speaks of all the derricks, but the test is a fixed count: three held is not
    // enough, four or more is. A map with another number of derricks would need this threshold
    // changed along with it.
    if (condition_global) return global().num_gov_oil_derricks > 3;
    if (outcome)
        return ShowTip("Tanks fully fuelled!",
            "{operation} has secured all of the Oil Derricks. Tanks have reached maximum strength and speed, "
            "additionally their training time is significantly reduced.",
            "scenario_madtanx", nullptr);
    return std::nullopt;
}

// Opposite end of madtanx_maxtanks: that one needs more than three derricks, this one exactly
// none. With one to three held, neither is due.
std::optional<bool> GameEvents::madtanx_badtanks()
{
    if (condition_enable) return InScenario(OfficialScenario::MadTanx);
    // Holding no derrick is not enough by itself, since that would also be true before the player
    // has secured the first one. The turn and the started insurgency hold the warning back until
    // the count can be read as a loss; turn 200 with no derricks gives false, turn 201 gives true
    // once the insurgency runs.
    if (condition_global)
        return global().num_gov_oil_derricks == 0 && Simulator::gameturn() >= 201 && global().insurgency_started;
    if (outcome)
        return ShowTip("Tanks weakened!",
            "{operation} has lost control of all Oil Derricks, re-secure them to make your tanks stronger again!",
            "scenario_madtanx", nullptr);
    return std::nullopt;
}

std::optional<bool> GameEvents::secret_insurgents_tactics_explain()
{
    if (condition_enable) return InScenario(OfficialScenario::SecretInsurgents);
    // Both parts must hold. An insurgency that starts on turn 150 makes the tip wait until turn
    // 201, and one that starts on turn 230 makes it due from then on.
    if (condition_global) return global().insurgency_started && Simulator::gameturn() > 200;
    if (outcome)
        return ShowTip("Insurgents changing tactics",
            "Intel suggests that Insurgents are masking their movements with Radio Silence and making Intel decay. "
            "They plan to strike stabilised zones with Sleeper Cells.",
            "scenario_shadowwar", nullptr);
    return std::nullopt;
}

std::optional<bool> GameEvents::oil_fire()
{
    if (condition_enable) return InScenario(OfficialScenario::OilControl);
    // The start of the insurgency is the only trigger; the number of burning or secured derricks
    // is not consulted, and no turn limit applies.
    if (condition_global) return global().insurgency_started;
    if (outcome)
        return ShowTip("Oil rains from the skies",
            "Sustained fires at the Oil Derricks have resulted in bizarre environmental impacts that is affecting "
            "soldiers' ability to travel and fight.",
            "scenario_oilandthunder", nullptr);
    return std::nullopt;
}

// Closes what oil_fire opens, but without a condition of its own: the method does not count
// derricks, so whatever decides that they are secured lies outside it.
std::optional<bool> GameEvents::oil_secured()
{
    if (condition_enable) return InScenario(OfficialScenario::OilControl);
    if (outcome)
        return ShowTip("Oil Derricks secured",
            "Soldiers have successfully secured the Oil Derricks, extinguishing the fires. Insurgents are retreating "
            "from the region to avoid capture.",
            "scenario_oilandthunder", nullptr);
    return std::nullopt;
}

// A repeatable event: the outcome clears its own trigger, shows the tip and then sends for an
// Archaeologist. Because work follows the tip, the result of ShowTip is dropped and the method
// ends in std::nullopt, where the plain messages return that result.
std::optional<bool> GameEvents::lamp_discovered()
{
    if (condition_enable) return InScenario(OfficialScenario::Genie);
    if (outcome) {
        // Every lamp site found announces itself.
        UnTrigger("lamp_discovered");
        // The zone is passed along so that {zone} in the title can name the site; with several
        // sites this is what tells one message from the next.
        ShowTip("Magic Lamp rumoured in {zone}", "Use an Archaeologist Unit to find the Lamp before the Insurgents do.",
            "cave", zone);
        SpawnArchaeologistTrainee();
    }
    return std::nullopt;
}

// The insurgents' version of lamp_discovered, with the same sequence of clearing the trigger,
// showing the tip and training an Archaeologist, so the player also has someone to send when the
// other side gets there first.
std::optional<bool> GameEvents::lamp_insurgents()
{
    if (condition_enable) return InScenario(OfficialScenario::Genie);
    if (outcome) {
        // Clears the trigger so that a later find can be announced too. The event is named by a
        // string, which the compiler cannot check against the method's name, so a rename must be
        // carried through here by hand.
        UnTrigger("lamp_insurgents");
        ShowTip("Insurgents find Lamp in {zone}",
            "The Insurgents are magically becoming stronger. Secure the zone quickly and send an Archaeologist to "
            "find the lamp.",
            "cave", zone);
        SpawnArchaeologistTrainee();
    }
    return std::nullopt;
}

// Repeatable like the two lamp events above, but it knows no place: the zone is nullptr, the text
// names none, and no Archaeologist is sent for.
std::optional<bool> GameEvents::lamp_rumoured()
{
    if (condition_enable) return InScenario(OfficialScenario::Genie);
    if (outcome) {
        UnTrigger("lamp_rumoured");
        ShowTip("Insurgents rumoured to control Lamp",
            "Reports suggest Insurgents are magically becoming stronger. Find and secure the Lamp before they become "
            "too powerful!",
            "cave", nullptr);
    }
    return std::nullopt;
}

// Does not clear its trigger, unlike the lamp events, and changes nothing in the game; being
// surrounded is described by the text, not brought about here.
std::optional<bool> GameEvents::archaeologist_danger()
{
    if (condition_enable) return InScenario(OfficialScenario::Genie);
    if (outcome)
        return ShowTip("Archaeologists under attack in {zone}!",
            "Insurgent attacks have forced the Archaeologists back into their compound. They are surrounded and "
            "cannot move. Send soldiers to push the Insurgents back.",
            "rebelfighting", zone);
    return std::nullopt;
}

// The text promises a new team, but this outcome does not train one itself: it never calls
// SpawnArchaeologistTrainee. Keep the wording in step with the code that does replace the team.
std::optional<bool> GameEvents::archaeologist_killed()
{
    if (condition_enable) return InScenario(OfficialScenario::Genie);
    if (outcome)
        return ShowTip("Archaeologists killed in {zone}.",
            "A team was killed in an Insurgent attack. Without soldiers to protect them, they were helpless. A new "
            "team is being trained.",
            "rebelfighting", zone);
    return std::nullopt;
}

std::optional<bool> GameEvents::first_lamp_pickup()
{
    if (condition_enable) return InScenario(OfficialScenario::Genie);
    if (outcome)
        return ShowTip("The Genie awakes...",
            "Upon rubbing the Lamp, a thunderous noise is heard... and in an explosion of colourful smoke, the Genie "
            "appears.\n\n \u2018YOU HAVE SUMMONED ME. I WILL GRANT YOU ONE WISH\u2019.",
            "scenario_genie", nullptr);
    return std::nullopt;
}

std::optional<bool> GameEvents::explain_authority_oilcontrol()
{
    if (condition_enable) return InScenario(OfficialScenario::OilControl);
    // Due at whichever comes first, turn 21 or the first visible loss of reputation. The check for
    // a maximum above zero comes first and so guards the division. The limit of 0.999 rather than
    // 1 ignores tiny rounding differences: with a maximum of 100, a value of 99.95 gives 0.9995
    // and does not count as a loss, while 99.5 gives 0.995 and does.
    if (condition_global)
        return Simulator::gameturn() >= 21
            || (global().max_authority > 0 && global().authority() / global().max_authority < 0.999f);
    if (outcome) {
        // Tells the listeners that the Reputation bar is now being explained. It has to stand
        // before the return, which ends the outcome.
        world.events.barExplained.Invoke(game::RegionBar::Reputation);
        return ShowTip("Tip: The Reputation bar shows how long until you lose",
            "You lose Reputation every month. Secure all the Oil Derricks before your Reputation runs out to win.",
            "scenario_oilandthunder", nullptr);
    }
    return std::nullopt;
}

// Follows explain_authority_oilcontrol as the urgent stage. It measures against the reputation the
// region started with, not the maximum, so raising the maximum during play does not bring the
// warning closer.
std::optional<bool> GameEvents::low_authority_oilcontrol()
{
    if (condition_enable) return InScenario(OfficialScenario::OilControl);
    // A starting value of zero or less never makes this due and never reaches the division.
    // Starting from 50, a reputation of 19 gives 0.38 and triggers the warning, while 21 gives
    // 0.42 and does not.
    if (condition_global)
        return global().starting_authority > 0 && global().authority() / global().starting_authority < 0.4f;
    // The reputation left is used directly as the number of months, passed as the extra argument
    // for {0}. Rounding down avoids promising time that is not there: 7.8 is shown as 7.
    if (outcome)
        return ShowTip("URGENT: Reputation low!",
            "The Oil Derricks have sustained a lot of damage, you have {0} months left to secure them before it's too "
            "late!",
            "scenario_oilandthunder", nullptr, static_cast<int32_t>(std::floor(global().authority())));
    return std::nullopt;
}

// The reputation loss named in the text is not applied here; the outcome only reports it, so the
// two must be kept in step.
std::optional<bool> GameEvents::missed_seismic_decision()
{
    if (condition_enable) return InScenario(OfficialScenario::BeforeTheStorm);
    if (outcome)
        return ShowTip("Failed to collect geological data",
            "Seismic activity in {zone} has subsided before you were able to survey it. Reputation decreased.",
            "authority", zone);
    return std::nullopt;
}

// Due from turn 6 like the other governor welcomes. The free Dirt Roads Initiatives are only
// mentioned, not funded, by this outcome.
std::optional<bool> GameEvents::governor_geologist()
{
    if (condition_enable) return InScenario(OfficialScenario::BeforeTheStorm);
    if (condition_global) return Simulator::gameturn() > 5;
    if (outcome)
        return ShowTip("Governor chosen: {governor}",
            "The Geologist has instant access to Remote Specialists to investigate the seismic disturbances. Dirt "
            "Roads Initiatives have been funded for free.",
            "governor_geologist", zone);
    return std::nullopt;
}

std::optional<bool> GameEvents::devil_peak_is_coming()
{
    if (condition_enable) return InScenario(OfficialScenario::BeforeTheStorm);
    // Uses peace progress as the measure of how far the survey has come. The limit lies just under
    // 1, so a sum of fractions that ends slightly short of the full value still brings on the
    // ending.
    if (condition_global) return global().negotiation_peace_perc >= 0.99f;
    if (outcome)
        return ShowTip("Devil's Peak is going to erupt!",
            "The teams have crunched the data and a disaster is imminent.\n\nTo be continued...", "event_eruption",
            zone);
    return std::nullopt;
}

std::optional<bool> GameEvents::get_intel_satellite()
{
    if (condition_enable) return InScenario(OfficialScenario::WingCommander);
    // True while at least one of the two initiatives is missing, from turn 41 on. With one of them
    // applied the reminder can still come; only with both applied does it stay away.
    if (condition_global)
        return !(TechApplied("2ccb7ce4-987d-4c7b-800c-7819b4c8ec67")
                   && TechApplied("fa82d37f-1646-462f-aec5-2bbc217a9f83"))
            && Simulator::gameturn() > 40;
    if (outcome)
        return ShowTip("URGENT: Intel required",
            "{operation} will be very limited in its options until Intel is gained on Zones.\n\nFund Spy Satellite "
            "Network upgrades in the Military tab to gain Intel on Zones.",
            "newintel", zone);
    return std::nullopt;
}

// Announces a change that it does not make: whether dry river beds can be crossed is set
// elsewhere, and the outcome only shows the tip, for the whole region.
std::optional<bool> GameEvents::drought_start()
{
    if (condition_enable) return InScenario(OfficialScenario::Drought);
    if (outcome)
        return ShowTip("A drought has begun",
            "Dry river beds can be crossed by Insurgents and Operation forces without restriction.", "scenario_drought",
            nullptr);
    return std::nullopt;
}

// Pair of drought_start, sharing its picture key. Neither event clears its trigger in its outcome,
// so nothing here makes the pair repeatable.
std::optional<bool> GameEvents::drought_end()
{
    if (condition_enable) return InScenario(OfficialScenario::Drought);
    if (outcome)
        return ShowTip("The drought has ended",
            "Water levels are rising. Rivers cannot be crossed by Insurgents or Operation forces.", "scenario_drought",
            nullptr);
    return std::nullopt;
}

std::optional<bool> GameEvents::plague_spawned()
{
    if (condition_enable) return InScenario(OfficialScenario::Plague);
    // The outbreak must be in this zone and the zone must be fully known, so an outbreak in a zone
    // without full intel is not given away. The token type is cast because the building check
    // takes a plain integer.
    if (condition_local)
        return zone->HasGenericBuilding(static_cast<int32_t>(game::GenericBuildingToken::Type::Plague))
            && local().full_intel;
    if (outcome)
        return ShowTip("PAX-12 outbreak detected",
            "A concerning new disease has been reported in {zone}.\nDeploy Field Operatives to provide treatment to "
            "the infected.",
            "scenario_plague", zone);
    return std::nullopt;
}

// The later stage of plague_spawned, for a zone whose outbreak has spread. It tests neither the
// plague token nor the intel, and the spreading itself is not done here.
std::optional<bool> GameEvents::plague_outbreak()
{
    if (condition_enable) return InScenario(OfficialScenario::Plague);
    if (outcome)
        return ShowTip("{zone} overwhelmed by PAX-12",
            "High infection rates have resulted in PAX-12 spreading to neighbouring zones.\nDeploy Field Operatives "
            "to contain the disease outbreak.",
            "scenario_plague", zone);
    return std::nullopt;
}

// The Field Operatives' counterpart of archaeologist_danger, using the same picture key. Here
// {zone} stands in the body text instead of the title.
std::optional<bool> GameEvents::doctor_danger()
{
    if (condition_enable) return InScenario(OfficialScenario::Plague);
    if (outcome)
        return ShowTip("Field Operatives under attack!",
            "Insurgent attacks in {zone} have forced the Field Operatives back into their compound, where they are "
            "surrounded. Send soldiers to save them.",
            "rebelfighting", zone);
    return std::nullopt;
}

// As with archaeologist_killed, the replacement team is only announced; this outcome trains
// nobody.
std::optional<bool> GameEvents::doctor_killed()
{
    if (condition_enable) return InScenario(OfficialScenario::Plague);
    if (outcome)
        return ShowTip("Field Operatives killed in {zone}",
            "A team was killed in an Insurgent attack. Without soldiers to protect them, they were helpless.\nA new "
            "team is now being trained.",
            "rebelfighting", zone);
    return std::nullopt;
}

std::optional<bool> GameEvents::plague_reputation_getting_low()
{
    if (condition_enable) return InScenario(OfficialScenario::Plague);
    // Losses are kept as a negative number, so the comparison runs downwards: -19 is not yet
    // enough, -20 and anything lower is.
    if (condition_global) return global().auth_change_plague <= -20;
    if (outcome)
        return ShowTip("PAX-12 impacting your Reputation",
            "Failure to cure the PAX-12 outbreak is causing Reputation loss.\nDeploy Field Operatives to affected "
            "areas to prevent further Reputation losses.",
            "scenario_plague", zone);
    return std::nullopt;
}

} // namespace korvun
