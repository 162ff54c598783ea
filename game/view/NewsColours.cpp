/*
 * Maps the priority of a news entry to constants of CustomColors, through one switch for the text
 * and a parallel one for the background. Both read nothing but the priority and keep no state
 * between calls. A priority added to the game needs a case in each switch and in PriorityName;
 * until then it gets the low colours and logs a warning on every call.
 */
#include "game/view/NewsColours.h"

#include "game/view/CustomColors.h"
#include "game/world/NewsSystem.h"

#include "foundation/core/Log.h"

#include <string>

namespace korvun::game {

namespace {

std::string PriorityName(int32_t priority)
{
    switch (priority) {
    case NewsEntry::Low:
        return "Low";
    case NewsEntry::Medium:
        return "Medium";
    case NewsEntry::High:
        return "High";
    case NewsEntry::Real:
        return "Real";
    default:
        // A value without a name is written as its number, so the warning still tells which
        // priority arrived.
        return std::to_string(priority);
    }
}

} // namespace

eng::Color GetTextColourForPriority(const NewsEntry& news)
{
    switch (news.priority) {
    case NewsEntry::Low:
        return CustomColors::NewsTextLowPriority;
    case NewsEntry::Medium:
        return CustomColors::NewsTextMediumPriority;
    case NewsEntry::High:
        return CustomColors::NewsTextHighPriority;
    case NewsEntry::Real:
        return CustomColors::NewsTextRealPriority;
    default:
        korvun::engine::Log::Warning(
            "No text color configured for news '{0}' priority. Using low instead.", PriorityName(news.priority));
        // After the warning the caller still gets a usable colour, so an unknown priority does not
        // stop the line from being drawn.
        return CustomColors::NewsTextLowPriority;
    }
}

eng::Color GetBackgroundColourForPriority(const NewsEntry& news)
{
    switch (news.priority) {
    case NewsEntry::Low:
        return CustomColors::NewsBackgroundLowPriority;
    case NewsEntry::Medium:
        return CustomColors::NewsBackroundMediumPriority;
    case NewsEntry::High:
        return CustomColors::NewsBackgroundHighPriority;
    case NewsEntry::Real:
        return CustomColors::NewsBackgroundRealPriority;
    default:
        korvun::engine::Log::Warning(
            "No background color configured for news '{0}' priority. Using low instead.", PriorityName(news.priority));
        return CustomColors::NewsBackgroundLowPriority;
    }
}

} // namespace korvun::game
