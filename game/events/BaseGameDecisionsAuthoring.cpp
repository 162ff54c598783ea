/*
 * Fills in the card or option that the engine has made current, and answers questions about past
 * decisions. Titles, descriptions and flavours go through Text, which fills in the zone name and
 * parameters; locked messages and results are stored as passed in. The builders reach their target
 * through contextEngagedDecision or contextOption, so they work only while that pointer is set.
 * The history queries look a decision up by ident.
 */
#include "game/events/BaseGameDecisions.h"

#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "game/app/tables/Partner.h"

#include "foundation/core/Format.h"
#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/data/LocaleSymbolWrites.h"

#include <stdexcept>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;

namespace {

/// Builders write the engine's current card or option; content that calls one outside the engine's questions
/// is a programming error.
template <typename T> T& Current(T* current, const char* what)
{
    if (current == nullptr) throw std::logic_error(std::string("no current decision ") + what);
    return *current;
}

} // namespace

std::string BaseGameDecisions::Text(const std::string& str, const std::vector<std::string>& parameters)
{
    static const std::string kNoZone("N/A");
    // A zone without a simulation is treated like no zone at all and shows as N/A.
    const std::string& zoneName = zone != nullptr && zone->simulation ? zone->simulation->real_zone_name : kNoZone;
    // Most texts follow one that set the same name with nothing written to the symbols since: it holds still.
    if (m_zoneSymbolWrites != korvun::engine::BaseSymbolWrites() || m_zoneSymbol != zoneName) {
        Locale::AddSymbol("{zone}", zoneName);
        m_zoneSymbol = zoneName;
        // Read after AddSymbol, so a write counted there is already included; an earlier reading
        // would make the next call with the same zone add the symbol again.
        m_zoneSymbolWrites = korvun::engine::BaseSymbolWrites();
    }
    std::vector<korvun::engine::FormatArg> args;
    args.reserve(parameters.size());
    for (const std::string& parameter : parameters)
        args.emplace_back(parameter);
    return Locale::TextWithArgs(str, args);
}

void BaseGameDecisions::DecisionTitle(const std::string& str, const std::vector<std::string>& parameters)
{
    // The right side of an assignment is evaluated first, so Text runs, and may update {zone},
    // before Current throws for a missing card.
    Current(contextEngagedDecision, "card").title = Text(str, parameters);
}

void BaseGameDecisions::DecisionDescription(const std::string& str, const std::vector<std::string>& parameters)
{
    Current(contextEngagedDecision, "card").description = Text(str, parameters);
}

void BaseGameDecisions::DecisionIcon(const std::string& image)
{
    Current(contextEngagedDecision, "card").image = image;
}

void BaseGameDecisions::AddOption(std::unique_ptr<OptionBlock> option)
{
    // The card takes ownership. The option's order was already fixed in CreateOption and is not
    // renumbered here.
    Current(contextEngagedDecision, "card").options.push_back(std::move(option));
}

void BaseGameDecisions::AddOption(const std::string& ident, OptionAction action)
{
    AddOption(CreateOption(ident, std::move(action)));
}

void BaseGameDecisions::AddOption(const Achievement* achievement, OptionAction action)
{
    std::unique_ptr<OptionBlock> option = CreateOption(std::nullopt, std::move(action));
    // This overload leaves ident as nullopt, so code that reads an option's ident must cope with
    // none.
    option->achievement = achievement;
    AddOption(std::move(option));
}

void BaseGameDecisions::AddOption(const Achievement* achievement, const std::string& ident, OptionAction action)
{
    std::unique_ptr<OptionBlock> option = CreateOption(ident, std::move(action));
    option->achievement = achievement;
    AddOption(std::move(option));
}

// Builds an option bound to the current card without adding it; the caller still has to hand it to
// AddOption.
std::unique_ptr<BaseGameDecisions::OptionBlock> BaseGameDecisions::CreateOption(
    const std::optional<std::string>& ident, OptionAction action)
{
    EngagedDecision& card = Current(contextEngagedDecision, "card");
    auto option = std::make_unique<OptionBlock>();
    option->option = std::move(action);
    option->ident = ident;
    option->decision = &card;
    // Zero-based and counted from the options already added: with two on the card, this one gets
    // 2. Add each option before creating the next, or both get the same number.
    option->order = static_cast<int32_t>(card.options.size());
    return option;
}

int32_t BaseGameDecisions::CountOptions() const
{
    return static_cast<int32_t>(Current(contextEngagedDecision, "card").options.size());
}

void BaseGameDecisions::SetPosition(TrackedPosition position)
{
    Current(contextEngagedDecision, "card").transformToTrack = std::move(position);
}

void BaseGameDecisions::OptionTitle(const std::string& str, const std::vector<std::string>& parameters)
{
    // None of the AddOption overloads here sets contextOption, so adding an option does not by
    // itself make it the target of the option builders.
    Current(contextOption, "option").title = Text(str, parameters);
}

void BaseGameDecisions::OptionDescription(const std::string& str, const std::vector<std::string>& parameters)
{
    Current(contextOption, "option").description = Text(str, parameters);
}

void BaseGameDecisions::Flavour(const std::string& str, const std::vector<std::string>& parameters)
{
    // Flavours collect in call order, while a repeated title or description replaces the earlier
    // one.
    Current(contextOption, "option").flavours.push_back(Text(str, parameters));
}

void BaseGameDecisions::Locked(const std::string& title, const std::string& body)
{
    // Both strings bypass Text, so {zone} and parameters are not filled in here; pass text that is
    // already resolved.
    OptionBlock& option = Current(contextOption, "option");
    option.lockedTitle = title;
    option.lockedMessage = body;
}

void BaseGameDecisions::Priority(float priority)
{
    Current(contextOption, "option").priority = priority;
}

namespace {

std::optional<std::string> Portrait(const Partner* partner)
{
    // The sprite name is copied, so a stored result does not need the partner to stay alive.
    return partner != nullptr ? std::optional<std::string>(partner->sprite) : std::nullopt;
}

} // namespace

void BaseGameDecisions::ResultGood(const std::string& title, const std::string& body, const Partner* partner)
{
    // Results are appended, so one card can carry several. The four Result methods differ only in
    // the tag they store.
    Current(contextEngagedDecision, "card").results.emplace_back(title, body, "good", Portrait(partner));
}

void BaseGameDecisions::ResultBad(const std::string& title, const std::string& body, const Partner* partner)
{
    Current(contextEngagedDecision, "card").results.emplace_back(title, body, "bad", Portrait(partner));
}

void BaseGameDecisions::ResultNeutral(const std::string& title, const std::string& body, const Partner* partner)
{
    Current(contextEngagedDecision, "card").results.emplace_back(title, body, "neutral", Portrait(partner));
}

void BaseGameDecisions::ResultSpecial(const std::string& title, const std::string& body, const Partner* partner)
{
    Current(contextEngagedDecision, "card").results.emplace_back(title, body, "special", Portrait(partner));
}

int32_t BaseGameDecisions::NumFired(std::string_view decision) const
{
    // A 0 can come from an existing decision's counter or from a missing decision; only the log
    // tells them apart.
    if (const Decision* found = Find(decision)) return found->numfired;
    Log::Info("Can't determine NumFired({0}). Decision does not exist. Returning 0.", decision);
    return 0;
}

int32_t BaseGameDecisions::DecisionOption(std::string_view decision) const
{
    // numchosen is one number for the whole decision; the overload below reads a single option's
    // entry in optionsChosen.
    if (const Decision* found = Find(decision)) return found->numchosen;
    Log::Info("Can't determine DecisionOption({0}). Decision does not exist. Returning 0.", decision);
    return 0;
}

int32_t BaseGameDecisions::DecisionOption(std::string_view decision, const std::string& option) const
{
    if (const Decision* found = Find(decision)) return found->optionsChosen.Item(option);
    Log::Info("Can't determine DecisionOption({0}, {1}). Decision does not exist.", decision, option);
    return 0;
}

int32_t BaseGameDecisions::LastDecisionMade(std::string_view decision) const
{
    if (const Decision* found = Find(decision)) return found->last_decision_made;
    Log::Info("Can't determine LastDecisionMade({0}). Decision does not exist. Returning 0.", decision);
    return 0;
}

// Lets a decision function read or write data of its own. SerializeDecision sets the pointer just
// before calling that function and clears it afterwards, so use the result only during the call
// and check it for null.
korvun::engine::Context* BaseGameDecisions::GetCurrentSerializationContext()
{
    if (m_serialization_context == nullptr)
        Log::Warning("Invoking GetCurrentSerializationContext outside of a loading or saving context.");
    return m_serialization_context;
}

} // namespace korvun::game
