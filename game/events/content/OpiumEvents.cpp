// The opium trade on maps with poppy fields: rumours, discoveries, destroyed fields and the anger they cause,
// runaway production, hidden fields, counter-narcotics, the summers, the first reputation loss and the collapse
// of the trade. On maps without fields their triggers never come and their production tests stay false.

#include "game/events/GameEvents.h"

#include "game/initiatives/TechCard.h"
#include "game/tokens/OpiumField.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/GameDifficulty.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"
#include "foundation/core/Utils.h"
#include "foundation/data/Locale.h"

#include <array>

namespace korvun {

using engine::Locale;
using game::Simulator;

namespace {

/// How a summer scales the region's opium production, by difficulty; an unknown difficulty scales nothing.
float SummerFactor(const std::array<float, 4>& byDifficulty, const game::WorldSimulation& region)
{
    // The lookup happens only for a named difficulty, because operator[] on std::array does not
    // check its index. Such a difficulty must lie between 0 and 3 to fit the table.
    return game::IsNamedDifficulty(region) ? byDifficulty[static_cast<size_t>(game::RulesDifficulty(region))] : 1.0f;
}

} // namespace

// Both a missing card and an unknown ident end in the fallback, so callers always get a text to
// put into their message. A wrong ident thus shows up as a raw ident on screen and a warning in
// the log.
std::string GameEvents::InitiativeName(std::string_view ident) const
{
    if (const ui::TechCard* card = Techs())
        if (const game::Tech* tech = card->Find(ident)) return tech->name;
    engine::Log::Warning("The initiative '{0}' is not in this game; its ident stands for its name.", ident);
    return std::string(ident);
}

// Part of most region-wide conditions below, so that warnings about the trade stop once the player
// has won by peace or control.
bool GameEvents::NoVictory() const
{
    return !global().peace_or_control_victory();
}

std::optional<bool> GameEvents::opium_rumours()
{
    if (outcome) {
        // Takes the lock off the initiative that allows fields to be destroyed. Without a card the
        // rumour is still told. The handler has no condition of its own and answers std::nullopt
        // to those questions.
        if (ui::TechCard* card = Techs()) card->PadlockTech("opium_start", false);
        ShowDialog(EventText("Opium farming rumoured"),
            EventText("Intel reports that hidden Poppy Fields are being used to produce opium. The drug trade will "
                      "significantly increase Insurgent strength and make the region harder to stabilise. New "
                      "initiatives unlocked."),
            "opiumfield", nullptr, true);
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::opium_discovered()
{
    // The field is announced only where intel is complete.
    if (condition_local) return local().full_intel;
    if (outcome) {
        // The advice depends on what the player can already do: with opium_start set, soldiers can
        // act at once; without it, the initiative has to be funded first.
        const std::string advice = global().opium_start
            ? EventText("Use soldiers to destroy it.")
            : Locale::Text("Fund {0} to enable soldiers to destroy Poppy Fields.", Locale::Text("Counter-Narcotics"));
        ShowDialog(EventText("Poppy Field discovered"),
            EventText("A Poppy Field in {zone} is being used to produce opium.") + " " + advice, "opiumfield", zone,
            true);
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::opium_out_of_control()
{
    // The limit of 3 is inclusive. Before the insurgency starts, production is not reported
    // however high it is, as the text speaks of Insurgent strength.
    if (condition_global) return global().opium_total_production >= 3 && NoVictory() && global().insurgency_started;
    if (outcome)
        ShowDialog(EventText("{operation} losing War on Drugs"),
            EventText("Opium production is out of control, greatly increasing Insurgent strength and threatening "
                      "{operation_s} reputation. Destroying Poppy Fields disrupts the trade."),
            "opiumfieldbusy", nullptr, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::opium_destroyed()
{
    if (condition_global) return global().opium_start && NoVictory();
    if (outcome) {
        // Chooses the half of the message that differs: with compensation the locals stay calm,
        // without it the text names the initiative that would calm them. The closing sentence is
        // joined on for both.
        const std::string consequence = global().opium_compensation
            ? EventText("Employment support programmes prevent wide scale loss of livelihoods and avoid local "
                        "hostility.")
            : Locale::Text("Fund {0} to prevent locals from becoming hostile when a Poppy Field is destroyed. Hostile "
                           "population increased.",
                Locale::Text(InitiativeName("opium_compensation")));
        ShowDialog(EventText("Poppy Field in {zone} destroyed"),
            consequence + " " + Locale::Text("No opium will be produced here, for now..."), "opiumfielddestroyed", zone,
            true);
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::opium_destruction_anger()
{
    // Three destroyed fields are needed, and compensation silences the message, since its advice
    // is to fund just that.
    if (condition_global)
        return global().opium_start && NoVictory() && global().opium_fields_destroyed >= 3
            && !global().opium_compensation;
    if (outcome)
        ShowDialog(EventText("Poppy Field destruction causing hostility"),
            EventText("When Poppy Fields are destroyed, locals blame {operation} for destroying their livelihoods. "
                      "Fund {0} to prevent locals from becoming hostile when a Poppy Field is destroyed.",
                InitiativeName("opium_compensation")),
            "opiumfielddestroyed", nullptr, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::opium_uprising()
{
    // Starts one field later than the warning in opium_destruction_anger, so with 3 destroyed
    // fields the player can be warned while an uprising is still impossible. From 4 on, each check
    // has a chance of 0.05.
    if (condition_global)
        return !global().opium_compensation && NoVictory() && global().opium_fields_destroyed >= 4
            && Utils::Chance(0.05f);
    // Only zones that lost a field, had one within the last 5 turns and are below 0.25 stability
    // qualify; the anger fades with time or with progress.
    if (condition_local)
        return local().opium_local_fields_destroyed >= 1 && local().opium_turns_since_last_had_field <= 5
            && local().stability < 0.25f;
    if (outcome) {
        // The + 1 makes sure the lowest difficulty counts too: difficulty 0 adds 1, difficulty 3
        // adds 4.
        local().r2rr += static_cast<float>(game::RulesDifficulty(global()) + 1);
        ShowDialog(EventText("Local Uprising in {zone}"),
            EventText("Destruction of Poppy Fields in {zone} have left locals without income, sparking a local "
                      "Insurgent uprising."),
            "opiumfielddestroyed", zone, true);
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::opium_undiscovered_zone()
{
    // Waits until opium_discovered has fired, so the player knows what a Poppy Field is before
    // being told to suspect one. Three discovered fields end the hints.
    if (condition_global)
        return NoVictory() && global().opium_total_production > 0.4f && global().opium_num_fields_discovered < 3
            && EventFired("opium_discovered");
    if (condition_local) {
        // Soldiers or full intel in the zone rule out the hint, as does a production of 0.7 or
        // less. These plain values are tested before the zone's tokens are searched.
        if (local().full_intel || local().num_soldiers() > 0 || !local().has_opium || local().opium_production <= 0.7f)
            return false;
        // The search may find no field, so the pointer is tested before discovered() is called; a
        // zone without a field token is not suspected.
        const game::OpiumField* field = game::WorldTokens::PickToken<game::OpiumField>(zone->tokens);
        return field != nullptr && !field->discovered();
    }
    if (outcome)
        ShowDialog(EventText("Suspected Poppy Field in {zone}"),
            EventText("Increased Opium Production points to the existence of an undiscovered Poppy Field. Use "
                      "soldiers to discover it."),
            "opiumfield", zone, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::opium_undiscovered_region()
{
    // The remainder limits the test to every twelfth turn, such as 12, 24 and 36. It also needs
    // opium_undiscovered_zone to have fired, so the hints run in order: a field found, a zone
    // suspected, then the whole region.
    if (condition_global)
        return NoVictory() && Simulator::gameturn() % 12 == 0 && global().opium_total_production > 2
            && global().opium_num_fields_undiscovered() >= 5 && global().opium_num_fields_discovered <= 2
            && EventFired("opium_undiscovered_zone");
    if (outcome)
        ShowDialog(EventText("Large number of undiscovered Poppy Fields"),
            EventText("Significantly increased Opium Production points to the existence of multiple undiscovered "
                      "Poppy Fields. Use a soldier to discover them."),
            "opiumfieldbusy", nullptr, true);
    return std::nullopt;
}

// Shared by the two reminders below so that their wording stays the same. A null zone gives the
// reminder for the region, otherwise it belongs to the zone passed in.
void GameEvents::ShowCounterNarcoticsPrompt(game::ZoneController* at)
{
    ShowDialog(EventText("Fund {0} initiative", Locale::Text("Counter-Narcotics")),
        EventText("This will let soldiers destroy Poppy Fields and prevent insurgents from benefiting from the Opium "
                  "Trade."),
        "opiumfield", at, true);
}

std::optional<bool> GameEvents::opium_no_remove()
{
    // Looks at the region alone: production above 1.5 is enough, wherever the soldiers are.
    if (condition_global) return !global().opium_start && global().opium_total_production > 1.5f;
    if (outcome) ShowCounterNarcoticsPrompt(nullptr);
    return std::nullopt;
}

std::optional<bool> GameEvents::opium_soldiers_no_remove()
{
    // Any production will do here, because the local test adds the pressing part: soldiers stand
    // in an opium zone without rebels and still can't act.
    if (condition_global) return !global().opium_start && global().opium_total_production > 0;
    // The timer must exceed 10, so units passing through don't set off the reminder.
    if (condition_local)
        return local().has_opium && local().num_soldiers() > 0 && local().total_rebels() < 1
            && local().soldier_present_timer > 10;
    if (outcome) ShowCounterNarcoticsPrompt(zone);
    return std::nullopt;
}

std::optional<bool> GameEvents::opium_favorable_summer()
{
    // EventFired keeps the two summers apart: once one has been told, the other can't follow in
    // the same game.
    if (condition_global)
        return global().opium_total_production >= 1 && Utils::Chance(0.002f) && NoVictory()
            && !EventFired("opium_bad_summer");
    if (outcome) {
        // The factors rise along the table, from 1.08 at difficulty 0 to 1.2 at 3, so production
        // of 2 becomes 2.16 or 2.4.
        const float factor = SummerFactor({ 1.08f, 1.12f, 1.15f, 1.2f }, global());
        // An exact comparison is enough: 1.0f is the literal SummerFactor returns for an unknown
        // difficulty, and no entry in the table equals it.
        if (factor != 1.0f) global().MultiplyOpiumProduction(factor);
        global().gov_perception_max += 0.5f;
        ShowDialog(EventText("Farmers celebrate exceptional harvest"),
            EventText("A favorable summer for crop growing has increased region wide support, but also boosted the "
                      "growth of Poppy Fields."),
            "rural", nullptr, true);
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::opium_bad_summer()
{
    if (condition_global)
        return global().opium_total_production >= 1 && Utils::Chance(0.002f) && NoVictory()
            && !EventFired("opium_favorable_summer");
    if (outcome) {
        // All factors are below 1, and the relief shrinks along the table: production of 2 falls
        // to 1.6 at difficulty 0 but only to 1.84 at 3.
        const float factor = SummerFactor({ 0.8f, 0.85f, 0.9f, 0.92f }, global());
        if (factor != 1.0f) global().MultiplyOpiumProduction(factor);
        // Takes away as much as the favorable summer gives, since its sign is the only difference.
        global().gov_perception_max -= 0.5f;
        ShowDialog(EventText("Drought impacts harvest"),
            EventText("A poor summer for crop growing has reduced region wide support, but also reduced the growth of "
                      "Poppy Fields used for Opium Production."),
            "desert", nullptr, true);
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::opium_first_auth_loss()
{
    // Tests only for a victory. Neither production nor the loss of reputation is checked here, so
    // the handler relies on being asked at the right moment.
    if (condition_global) return NoVictory();
    if (outcome)
        ShowDialog(EventText("Poppy Field in {zone} damaging Reputation"),
            EventText("If you let Poppy Fields grow without taking action, {operation}\u2019s Reputation will suffer. "
                      "Use soldiers to destroy established fields as a priority."),
            "opiumfieldbusy", zone, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::opium_winning_drug_war()
{
    // Low production alone would also fit a region where the trade never grew, so the initiative
    // must be active and stability above 0.65. Like the hint about the whole region, it is tested
    // only in every twelfth turn.
    if (condition_global)
        return global().opium_start && NoVictory() && Simulator::gameturn() % 12 == 0 && global().stability_perc > 0.65f
            && global().opium_total_production < 0.6f;
    if (outcome)
        ShowDialog(EventText("Opium Production has collapsed region wide"),
            EventText("Thanks to the efforts of {operation}, Opium Production in this region has effectively ceased."),
            "rural", nullptr, true);
    return std::nullopt;
}

} // namespace korvun
