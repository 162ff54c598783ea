#pragma once

#include "game/zoneprojects/ProjectInitiatives.h"

#include <cstdint>
#include <optional>
#include <string>

namespace korvun::ui {

class TechCard;

/// The card's answer to the zone projects: its initiatives by ident, and the counts of their completed projects.
class CardProjectInitiatives : public game::projects::ProjectInitiatives {
public:
    explicit CardProjectInitiatives(TechCard& card)
        : m_card(card)
    {
    }
    std::optional<Initiative> Find(const std::string& ident) const override;
    const bool* AppliedFlagOf(const std::string& ident) const override;
    uint32_t Reading() const override;
    bool CountCompleted(const std::string& ident, int32_t dir, int32_t turn) override;

private:
    TechCard& m_card;
};

} // namespace korvun::ui
