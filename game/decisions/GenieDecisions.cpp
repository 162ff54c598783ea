/*
 * Presents the genie's card and grants the chosen wish. The engine calls wish() for different
 * purposes, and the condition_ and present_decision flags tell which answer is wanted. When
 * presenting, it shuffles the boons and penalties from the shared tables, pairs them into at most
 * three wishes, and adds one option for each. An option's callback describes its pair and, once
 * chosen, applies both halves.
 */
#include "game/decisions/GenieDecisions.h"

#include "game/decisions/GenieWishes.h"

#include "game/world/WorldController.h"

#include "game/app/shell/LaunchData.h"

#include "customscenarios/MetaVariables.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/core/RandomExtensions.h"
#include "foundation/data/Context.h"
#include "foundation/data/Locale.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using OfficialScenario = com::korvunworks::foundation::MetaVariables::OfficialScenario;
using korvun::engine::Rand;
using korvun::engine::RandomExtensions;

const MethodTable<GenieDecisions, VeskoDecisionAttribute>& GenieDecisions::Table()
{
    // (maxfire, recent_event_and_dec_counter, reset_event_counter, repeat_interval, deadline, do_not_serialize,
    //  trigger, token, kibana, mutex, mutex_speed_mod)
    static const MethodTable<GenieDecisions, VeskoDecisionAttribute> table {
        KORVUN_METHOD(GenieDecisions, wish, -1, 1, true, 0, 20, false, std::nullopt, "genie", true, std::nullopt, 1.0f),
    };
    return table;
}

// Only the enable and global questions get a yes or no; the serialize and present passes return
// nullopt.
std::optional<bool> GenieDecisions::wish()
{
    // launchdata is tested first, so without it the answer is false and launch() is not called.
    if (condition_enable) return world.launchdata && world.launch().IsScenario(OfficialScenario::Genie);
    if (condition_global) return false; // only a collected lamp brings the genie
    if (condition_serialize) {
        // Nothing of the genie is written: the engine's record of the card (zone, turn, seed) is enough.
        const korvun::engine::Context* saving = GetCurrentSerializationContext();
        if (saving != nullptr && static_cast<int32_t>(saving->version) > 41)
            Log::Debug("This presents an option to custom save...");
        return std::nullopt;
    }
    if (present_decision) {
        DecisionTitle("‘Tell me, Master... what do you wish for?’");
        DecisionDescription("The genie waits in a cloud of magic smoke. What should {operation} wish for?");
        DecisionIcon("scenario_genie");
        // The card's own seed: a restored card offers what the same world would have been offered.
        Rand rand(decision() != nullptr ? decision()->persistentSeed : 0);
        std::vector<GameDecisions::Upside> upsides = shared.GetUpsides();
        std::vector<GameDecisions::Downside> downsides = shared.GetDownsides();
        // Both shuffles draw from the same generator, so their order matters: swapping them, or
        // drawing another number in between, would change the wishes a given seed produces.
        RandomExtensions::Shuffle(upsides, rand);
        RandomExtensions::Shuffle(downsides, rand);
        // Each callback holds a share of this list, which keeps the wishes alive after wish() has
        // returned.
        auto availableWishes = std::make_shared<std::vector<GameDecisions::Wish>>();
        for (GameDecisions::Upside& up : upsides) {
            if (availableWishes->size() >= 3) break;
            if (up.disabled || !up.condition(world)) continue;
            // Takes the first usable penalty in shuffled order. The boon's ident must not be among
            // the penalty's incompatibilities, so the boon "inflation" is never paired with the
            // penalty that raises inflation.
            const auto fits
                = std::find_if(downsides.begin(), downsides.end(), [&](const GameDecisions::Downside& down) {
                      return std::find(down.incompatibilities.begin(), down.incompatibilities.end(), up.ident)
                          == down.incompatibilities.end()
                          && !down.disabled && down.condition(world);
                  });
            // A boon with no usable penalty is dropped, never offered free of charge, so fewer
            // than three options may appear.
            if (fits == downsides.end()) continue;
            // The penalty is copied before the rotation moves it. With A, B, C and B just used,
            // the order becomes A, C, B: A was unsuitable this time but stays first for the next
            // boon, and B is reused only as a last resort.
            availableWishes->push_back(GameDecisions::Wish { up, *fits });
            // The next upside prefers another downside.
            std::rotate(fits, fits + 1, downsides.end());
        }
        for (size_t i = 0; i < availableWishes->size(); ++i) {
            AddOption("wish" + std::to_string(i), [this, availableWishes, i](bool outcome) {
                const GameDecisions::Wish& granted = (*availableWishes)[i];
                OptionTitle(granted.upside.name);
                // Both descriptions use the same {quantity} symbol, so it is set again before each
                // one; setting both first would leave only the penalty's number.
                Locale::AddSymbol("{quantity}", Locale::Number(granted.upside.quantity, 0, false));
                Flavour(granted.upside.description);
                Locale::AddSymbol("{quantity}", Locale::Number(granted.downside.quantity, 0, false));
                Flavour(granted.downside.description);
                if (!outcome) return;
                ResultNeutral(DecisionOutcomeTitle("Wish Granted"),
                    DecisionOutcomeDescription("‘Your wish is my command, Master. So it shall be.’"));
                // The boon is applied before its penalty, so a penalty acts on values the boon has
                // already changed.
                granted.upside.effect(world, granted.upside.quantity);
                granted.downside.effect(world, granted.downside.quantity);
            });
        }
    }
    return std::nullopt;
}

} // namespace korvun::game
