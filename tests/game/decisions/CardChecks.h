#pragma once

#include "game/events/BaseGameDecisions.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace korvun::game::test {

/// The idents of a card's options in the order they are shown.
inline std::vector<std::string> OptionIdents(const BaseGameDecisions::EngagedDecision& card)
{
    std::vector<std::string> idents;
    for (const auto& option : card.options)
        idents.push_back(option->ident.value_or(""));
    return idents;
}

inline std::vector<std::string> OptionTitles(const BaseGameDecisions::EngagedDecision& card)
{
    std::vector<std::string> titles;
    for (const auto& option : card.options)
        titles.push_back(option->title);
    return titles;
}

/// The card's option of that ident; throws when it has none, so a test stops at the missing option.
inline BaseGameDecisions::OptionBlock& OptionOf(
    const BaseGameDecisions::EngagedDecision& card, const std::string& ident)
{
    for (const auto& option : card.options)
        if (option->ident == ident) return *option;
    throw std::runtime_error("the card has no option " + ident);
}

} // namespace korvun::game::test
