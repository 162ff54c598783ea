/*
 * Turns the state of the world simulation into the texts and bar fills of the security card. On
 * reload, Describe computes a complete Texts value from the simulation and its clock, and OnReload
 * then copies it into whichever labels and bars are assigned. The describing functions are static
 * and touch no widgets, so wording and thresholds can be changed apart from the display.
 */
#include "game/view/SecurityCard.h"

#include "game/view/RegionWindow.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "foundation/core/Log.h"
#include "foundation/core/VeskoDate.h"
#include "foundation/data/Locale.h"
#include "foundation/view/FillImage.h"

#include "eng/core/Fields.h"
#include "eng/ui/Label.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::VeskoDate;

void SecurityCard::DescribeRebels(const WorldSimulation& global, Texts& texts)
{
    // The bar and the capability text share this capacity. With 80 + 20 = 100 and a strength of 45
    // both come to 0.45; at 120 the bar stops at 1 while the text is given 1.2. Each use checks
    // for a capacity above zero before dividing.
    const float capacity = static_cast<float>(global.starting_rebel_max) + static_cast<float>(global.invasion_shock);
    const bool hidden = global.rebel_hidden;
    const float strength = global.rebel_max_strength_total_float();
    texts.rebelStrengthFill
        = !hidden && global.insurgency_started && !global.peace_or_control_victory() && capacity > 0.0f
        ? std::min(static_cast<float>(global.rebel_max_strength_total()) / capacity, 1.0f)
        : 0.0f;
    // The hidden case comes first so that neither disbanding nor presence shows through. Presence
    // needs both `rebel_rebel` and the total strength to be non-zero.
    if (hidden)
        texts.rebelPresence = Locale::Text("??");
    else if (global.peace_or_control_victory())
        texts.rebelPresence = Locale::Text("Insurgents are disbanding");
    else if (global.rebel_rebel != 0 && global.rebel_max_strength_total() != 0)
        texts.rebelPresence = Locale::Text("Insurgents have some presence in the region");
    else
        texts.rebelPresence = Locale::Text("Insurgents have no presence in the region");
    const std::string capability
        = hidden ? Locale::Text("??") : Locale::Percent(capacity > 0.0f ? strength / capacity : 0.0f, 0, false);
    std::string fighters = hidden ? Locale::Text("??") : Locale::Number(global.total_rebels(), false);
    // The modifier is a factor, so 1.25 is shown as the 0.25 above 1. Splitting the hidden text
    // between its question marks keeps compilers before C++17 from reading a trigraph there; the
    // joined string is the same.
    if (global.opium_enabled)
        fighters += " "
            + (hidden ? Locale::Text("(Opium: ?"
                                     "?)")
                      : Locale::Text("(Opium: {0:P0})", global.opium_rebel_combat_mod - 1.0f));
    texts.rebelStrength = Locale::Text("Insurgent Capability: {0}", capability);
    texts.rebelActive = Locale::Text("Active Fighters: {0}", fighters);
    texts.rebelDefeated = Locale::Text("Defeated Fighters: {0}", global.total_rebels_killed);
}

void SecurityCard::DescribeDiplomacy(const WorldSimulation& global, Simulator& clock, Texts& texts)
{
    const bool started = global.taliban_negotiation_started;
    texts.peaceAlpha = started ? 1.0f : 0.35f;
    texts.peaceFill = started ? global.negotiation_peace_perc : 0.0f;
    // Stays at the maximum unless a target date is worked out below, so talks without a date
    // cannot count as wrapping up.
    int32_t months = std::numeric_limits<int32_t>::max();
    const float rate = global.accelerate_negotiation_progress + global.negotiation_progress;
    // Completion is tested before everything else, so a finished deal shows its duration whatever
    // the started flag or the rate says.
    if (global.peace_complete) {
        const VeskoDate took
            = VeskoDate::FromGameTurn(global.peace_completed_date - global.peace_talks_start_date, clock);
        // A duration under one day would read as zero years, so it gets a text without a time, and
        // a warning with both dates is logged.
        if (took.TotalDays(clock) < 1) {
            texts.expectedTime = Locale::Text("Deal negotiated");
            Log::Warning("Peace deal negotation duration took 0 turns. End: {0}, start: {1}.",
                global.peace_completed_date, global.peace_talks_start_date);
        } else if (took.month == 1) {
            // `took` is a length of time held in a date, so its year and month are read as counts.
            // One month has its own singular text, and zero months leaves the month part out.
            texts.expectedTime = Locale::Text("Deal negotiated in: \n{0} year(s) and 1 month", took.year);
        } else if (took.month != 0) {
            texts.expectedTime
                = Locale::Text("Deal negotiated in: \n{0} year(s) and {1} months", took.year, took.month);
        } else {
            texts.expectedTime = Locale::Text("Deal negotiated in: \n{0} year(s)", took.year);
        }
    } else if (!started) {
        texts.expectedTime
            = Locale::Text("Insurgents more likely to agree to talk if they're under military pressure.");
    } else if (global.peace_deal_succeed_perc > 0.0f && rate > 0.0f) {
        // Talks that make no headway have no date to promise; they read as insurgents who need more pressure.
        const double turns
            = std::trunc(static_cast<double>(global.required_negotiation_points - global.total_negotiation_points)
                / static_cast<double>(rate));
        // With 50 points to go at a rate of 4, 12.5 is truncated to 12 turns. The lower bound
        // covers points already reached, and the upper one keeps the value within what an int32_t
        // can hold when the rate is tiny.
        const int32_t ahead = static_cast<int32_t>(std::clamp(turns, 0.0, 1.0e6));
        const VeskoDate target = clock.GetDateFromNow(ahead);
        const VeskoDate now = clock.GetDate();
        // Counts calendar months; the day of the month plays no part. From month 11 of one year to
        // month 2 of the next is 12 + (2 - 11) = 3.
        months = (target.year - now.year) * 12 + (target.month - now.month);
        texts.expectedTime = Locale::Text("Peace deal ready in: \n{0} months ({1})", months, Locale::Date(target));
    } else {
        texts.expectedTime = Locale::Text("Insurgents don't feel they need to negotiate. Put more pressure on them.");
    }
    // The order of the tests matters: a falling or slow rate wins over nearness to a deal, and a
    // rate of exactly zero reads as struggling. At a sufficient rate, progress of 0.8 with 12
    // months left reads as wrapping up, while 0.6 with the same 12 months is still in progress.
    if (global.peace_complete)
        texts.peaceStatus = Locale::Text("Peace Deal agreed");
    else if (!started)
        texts.peaceStatus = Locale::Text("No diplomatic contact");
    else if (rate < 0.0f)
        texts.peaceStatus = Locale::Text("Peace Negotiations failing");
    else if (rate < 0.2f)
        texts.peaceStatus = Locale::Text("Peace Negotiations struggling");
    else if (months <= 19 && global.negotiation_peace_perc > 0.7f)
        texts.peaceStatus = Locale::Text("Peace Negotiations wrapping up");
    else
        texts.peaceStatus = Locale::Text("Negotiations in progress");
    if (started) {
        const std::string progress = Locale::Percent(global.negotiation_peace_perc, 0, false);
        // A finished deal clears the line, and a round awaiting a decision shows no speed.
        // Otherwise a speed of 2 against 120 required points gives 2 * 6 / 120 = 0.1 per month,
        // with zero required points giving 0 instead of a division by zero.
        if (global.peace_complete)
            texts.negotiationProgress.clear();
        else if (global.peace_round_underway)
            texts.negotiationProgress = Locale::Text("Peace Progress: {0} (awaiting decision)", progress);
        else
            texts.negotiationProgress = Locale::Text("Peace Progress: {0} ({1} per month)", progress,
                Locale::Percent(global.required_negotiation_points != 0.0f
                        ? global.new_negotiation_speed * 6.0f / global.required_negotiation_points
                        : 0.0f,
                    1, true));
    } else {
        // Before talks start, the speed itself is shown as a percentage, not divided by the
        // required points. Values below zero are coloured, and without an insurgency the figure
        // gives way to N/A.
        std::string willingness = Locale::Percent(global.new_negotiation_speed, 1, true);
        if (global.new_negotiation_speed < 0.0f) willingness = "<color=#EB5460>" + willingness + "</color>";
        texts.negotiationProgress = global.insurgency_started
            ? Locale::Text("Insurgents' willingness to talk: {0}", willingness)
            : Locale::Text("Insurgents' willingness to talk: N/A");
    }
}

// The two calls fill separate fields of Texts, so neither depends on the other having run first.
SecurityCard::Texts SecurityCard::Describe(const WorldSimulation& global, Simulator& clock)
{
    Texts texts;
    DescribeRebels(global, texts);
    DescribeDiplomacy(global, clock, texts);
    return texts;
}

void SecurityCard::OnReload()
{
    RegionWindow* window = parent();
    WorldController* running = window != nullptr ? window->world() : nullptr;
    // Without a running simulation and clock the card keeps whatever it showed before.
    if (running == nullptr || running->simulation == nullptr || running->simulator == nullptr) return;
    const Texts texts = Describe(*running->simulation, *running->simulator);
    // Any label may be left unassigned; its text is then dropped and the others are still set.
    const auto show = [](const eng::Handle<eng::Label>& label, const std::string& text) {
        if (eng::Label* shown = label.Get()) shown->SetText(text);
    };
    if (korvun::engine::FillImage* bar = rebelStrengthFill.Get()) bar->SetFill(texts.rebelStrengthFill);
    if (korvun::engine::FillImage* bar = peaceFillImage.Get()) {
        // Until negotiations start, the peace bar is drawn faint and empty.
        bar->color.a = texts.peaceAlpha;
        bar->SetFill(texts.peaceFill);
    }
    show(rebelPresence, texts.rebelPresence);
    show(rebelStrength, texts.rebelStrength);
    show(rebelActive, texts.rebelActive);
    show(rebelDefeated, texts.rebelDefeated);
    show(expectedTime, texts.expectedTime);
    show(peaceStatus, texts.peaceStatus);
    show(negotiationProgress, texts.negotiationProgress);
}

// Here `rebelStrengthFill` is the bar's handle; the field of the same name in Texts is the
// fraction it shows.
void SecurityCard::Reflect(eng::Fields& f)
{
    f.Add("peaceFillImage", peaceFillImage);
    f.Add("rebelStrengthFill", rebelStrengthFill);
    f.Add("peaceStatus", peaceStatus);
    f.Add("negotiationProgress", negotiationProgress);
    f.Add("expectedTime", expectedTime);
    f.Add("rebelPresence", rebelPresence);
    f.Add("rebelStrength", rebelStrength);
    f.Add("rebelActive", rebelActive);
    f.Add("rebelDefeated", rebelDefeated);
}

} // namespace korvun::game
