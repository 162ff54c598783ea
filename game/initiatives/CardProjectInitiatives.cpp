/*
 * Looks an ident up in the card afresh for each question about an initiative and keeps nothing but
 * a reference to the card, which must outlive this object.
 */
#include "game/initiatives/CardProjectInitiatives.h"

#include "game/initiatives/TechCard.h"

namespace korvun::ui {

std::optional<CardProjectInitiatives::Initiative> CardProjectInitiatives::Find(const std::string& ident) const
{
    const game::Tech* tech = m_card.Find(ident);
    if (tech == nullptr) return std::nullopt;
    return Initiative { tech->is_applied, tech->tab_classification };
}

const bool* CardProjectInitiatives::AppliedFlagOf(const std::string& ident) const
{
    const game::Tech* tech = m_card.Find(ident);
    // Points into the initiative itself, so the caller sees later changes without another lookup,
    // but only while that initiative exists.
    return tech != nullptr ? &tech->is_applied : nullptr;
}

uint32_t CardProjectInitiatives::Reading() const
{
    return m_card.Readings();
}

bool CardProjectInitiatives::CountCompleted(const std::string& ident, int32_t dir, int32_t turn)
{
    game::Tech* tech = m_card.Find(ident);
    if (tech == nullptr) return false;
    // Zero undoes as well. The turn of the last completion stays, and true means the initiative
    // was found, even when the count was already 0.
    if (dir < 1) {
        // The count is a byte: a project undone twice must not wrap it round to 255.
        if (tech->num_actions_completed > 0) --tech->num_actions_completed;
        return true;
    }
    ++tech->num_actions_completed;
    tech->num_actions_last_completed = turn;
    return true;
}

} // namespace korvun::ui
