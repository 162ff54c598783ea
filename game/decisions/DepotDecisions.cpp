/*
 * Builds the cards for depots that soldiers have secured. Each decision method answers whichever
 * question is flagged: a flat no to the global condition, a card with two options when one is to
 * be presented, and no answer otherwise. The tank card is written out in full, while the three
 * specialist methods hand their texts to one shared card. Taking the prize goes through the
 * attachment bar; scrapping it adds money drawn when the card was built.
 */
#include "game/decisions/DepotDecisions.h"

#include "game/tokens/TokenAttachments.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "foundation/core/EnumEntries.h"
#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/data/Locale.h"

#include <memory>
#include <string>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::Rand1;
using AttachmentType = com::korvunworks::foundation::TechVariables::AttachmentType;

/// The texts of one kind of specialist depot; the card is otherwise the same for every kind.
struct DepotDecisions::SpecialistDepotTexts {
    // The three specialist methods fill these fields by position. Nearly all are plain strings, so
    // a changed order here would compile and put the wrong text on the card.
    const char* title;
    const char* description;
    const char* takeTitle;
    const char* takeFlavour;
    const char* takeResultTitle;
    const char* takeResultBody;
    AttachmentType attachment;
    const char* scrapTitle;
    // Needs a {0}, which the card fills with the formatted gain.
    const char* scrapFlavour;
    const char* scrapResultTitle;
};

namespace {

/// The money the equipment fetches, fixed while the card is open.
struct DepotCard {
    int32_t dollar_gain = 0;
};

// Shared ownership lets the scrap action keep the amount after the decision method has returned;
// it is freed with the last copy of that action.
std::shared_ptr<DepotCard> DrawDepotCard()
{
    auto card = std::make_shared<DepotCard>();
    card->dollar_gain = Rand1::Int(5, 7);
    return card;
}

} // namespace

// Built on the first call and shared from then on, so the returned reference stays valid. The four
// rows carry the same limits, among them a deadline of 20, and differ only in their method.
const MethodTable<DepotDecisions, VeskoDecisionAttribute>& DepotDecisions::Table()
{
    // (maxfire, recent_event_and_dec_counter, reset_event_counter, repeat_interval, deadline, do_not_serialize,
    //  trigger, token, kibana, mutex, mutex_speed_mod)
    static const MethodTable<DepotDecisions, VeskoDecisionAttribute> table {
        KORVUN_METHOD(DepotDecisions, tank_depot_collected, 0, 0, false, 0, 20, false, std::nullopt, "default", true,
            std::nullopt, 1.0f),
        KORVUN_METHOD(DepotDecisions, specialist_depot_collected_rural, 0, 0, false, 0, 20, false, std::nullopt,
            "default", true, std::nullopt, 1.0f),
        KORVUN_METHOD(DepotDecisions, specialist_depot_collected_remote, 0, 0, false, 0, 20, false, std::nullopt,
            "default", true, std::nullopt, 1.0f),
        KORVUN_METHOD(DepotDecisions, specialist_depot_collected_urban, 0, 0, false, 0, 20, false, std::nullopt,
            "default", true, std::nullopt, 1.0f),
    };
    return table;
}

void DepotDecisions::GrantAttachment(AttachmentType kind)
{
    // Looked up for each grant instead of being kept, so a missing bar costs only a warning and no
    // attachment is given.
    TokenAttachments* bar = TokenAttachments::Of(&world);
    if (bar == nullptr) {
        Log::Warning("No attachment bar to take the {0} attachment.", korvun::engine::EnumName(kind));
        return;
    }
    // The bar adds it to its button, or keeps it for its set-up while its buttons are not made yet.
    bar->AddPerkAttachment(kind, true);
}

std::optional<bool> DepotDecisions::tank_depot_collected()
{
    // No state of the game is consulted: the answer to the global condition is always no.
    if (condition_global) return false;
    if (present_decision) {
        DecisionTitle("Tank depot secured");
        DecisionDescription("{operation} soldiers have secured a tank depot in {zone}. How should we proceed?");
        DecisionIcon("intsoldiers");
        // Drawn once, outside the actions, so the amount shown is the amount paid. Drawing inside
        // the scrap action would give a new number each time it ran.
        const std::shared_ptr<DepotCard> card = DrawDepotCard();
        AddOption("take", [this](bool outcome) {
            OptionTitle("Deploy Tanks");
            Flavour("Gain a Tank upgrade.\nTanks are powerful in combat, but cannot enter difficult terrain, support "
                    "other soldiers or gather intel, and they cause significant disruption to civilian life.");
            // With a false outcome the action stops after its texts; granting before this line
            // would hand out tanks just for showing the option.
            if (!outcome) return;
            ResultGood(DecisionOutcomeTitle("Tanks deployed"),
                DecisionOutcomeDescription("Tank upgrade now available to equip"));
            GrantAttachment(AttachmentType::Tank);
        });
        // Captures the card by value, which keeps the drawn amount alive; with a draw of 6 the
        // text offers $6 and the choice adds 6.0.
        AddOption("scrap", [this, card](bool outcome) {
            // A bare number, because the texts below already have the dollar sign before {0}.
            const std::string gain = std::to_string(card->dollar_gain);
            OptionTitle("Scrap Tanks");
            Flavour("Scrap the tanks and sell them for parts. Gain ${0}", { gain });
            if (!outcome) return;
            ResultNeutral(DecisionOutcomeTitle("Tanks scrapped"),
                DecisionOutcomeDescription("Tank parts sold for ${0}", { gain }));
            global().dollar_currency += static_cast<float>(card->dollar_gain);
        });
    }
    // Reached after the card is filled as well as for questions this decision has no view on.
    return std::nullopt;
}

// The texts must outlive the card, since both actions keep a reference to them and not a copy. The
// callers therefore pass static objects; a local or temporary would be gone by the time an option
// is chosen.
std::optional<bool> DepotDecisions::SpecialistDepotCard(const SpecialistDepotTexts& texts)
{
    if (condition_global) return false;
    if (present_decision) {
        DecisionTitle(texts.title);
        DecisionDescription(texts.description);
        DecisionIcon("intsoldiers");
        const std::shared_ptr<DepotCard> card = DrawDepotCard();
        AddOption("take", [this, &texts](bool outcome) {
            OptionTitle(texts.takeTitle);
            Flavour(texts.takeFlavour);
            if (!outcome) return;
            ResultGood(DecisionOutcomeTitle(texts.takeResultTitle), DecisionOutcomeDescription(texts.takeResultBody));
            GrantAttachment(texts.attachment);
        });
        AddOption("scrap", [this, &texts, card](bool outcome) {
            // The specialist texts have no dollar sign of their own, so the amount is formatted by
            // Locale::Money, unlike on the tank card.
            const std::string gain = Locale::Money(card->dollar_gain);
            OptionTitle(texts.scrapTitle);
            Flavour(texts.scrapFlavour, { gain });
            if (!outcome) return;
            ResultNeutral(DecisionOutcomeTitle(texts.scrapResultTitle),
                DecisionOutcomeDescription("Specialist equipment sold for {0}.", { gain }));
            // Paid from the same drawn number the text was made from, and only past the outcome
            // check.
            global().dollar_currency += static_cast<float>(card->dollar_gain);
        });
    }
    return std::nullopt;
}

std::optional<bool> DepotDecisions::specialist_depot_collected_rural()
{
    // Static because the card's actions refer to it after this method returns.
    static const SpecialistDepotTexts texts { "Rural specialist available",
        "A rural specialist is available to join {operation}. How should we proceed?", "Deploy rural specialist",
        "Gain a rural specialist.\nThe rural specialist attachment will be available, making units more effective "
        "in rural terrain.",
        "Rural specialist deployed", "Rural specialist attachment now available to equip.",
        AttachmentType::RuralSpecialist, "Reject rural specialist",
        "Reject rural specialist and sell their equipment instead. Gain {0}.", "Rural specialist rejected." };
    return SpecialistDepotCard(texts);
}

std::optional<bool> DepotDecisions::specialist_depot_collected_remote()
{
    // Differs from the rural card only in its texts and in the attachment granted; the amount is
    // drawn separately for each card.
    static const SpecialistDepotTexts texts { "Remote specialist available",
        "A remote specialist is available to join {operation}. How should we proceed?", "Deploy remote specialist",
        "Gain a remote specialist.\nThe remote specialist attachment will be available, making units more effective "
        "in remote terrain.",
        "Remote specialist deployed", "Remote specialist upgrade now available to equip.",
        AttachmentType::RemoteSpecialist, "Reject remote specialist",
        "Reject remote specialist and sell their equipment instead. Gain {0}.", "Remote specialist rejected" };
    return SpecialistDepotCard(texts);
}

std::optional<bool> DepotDecisions::specialist_depot_collected_urban()
{
    static const SpecialistDepotTexts texts { "Urban specialist available",
        "An urban specialist is available to join {operation}. How should we proceed?", "Deploy urban specialist",
        "Gain an urban specialist.\nThe urban specialist attachment will be available, making units more effective "
        "in urban terrain.",
        "Urban specialist deployed", "Urban specialist upgrade now available to equip.",
        AttachmentType::UrbanSpecialist, "Reject urban specialist",
        "Reject urban specialist and sell their equipment instead. Gain {0}.", "Urban specialist rejected" };
    // Hands the shared card's answer straight back, so the limits on when it may appear are the
    // same for all three specialists.
    return SpecialistDepotCard(texts);
}

} // namespace korvun::game
