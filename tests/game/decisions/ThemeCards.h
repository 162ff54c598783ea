#pragma once

#include "game/decisions/GameDecisions.h"

#include "tests/game/decisions/CardChecks.h"
#include "tests/game/decisions/DecisionsRig.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvun::game::test {

using ThemeCard = BaseGameDecisions::EngagedDecision;
using ThemeOption = BaseGameDecisions::OptionBlock;

/// One decision's eleven limits as the table of methods gives them.
struct DecisionLimits {
    const char* ident;
    int32_t maxfire;
    int32_t recent;
    bool reset;
    int32_t repeat;
    int32_t deadline;
    bool doNotSerialize;
    std::optional<std::string> trigger;
    const char* token;
    bool kibana;
    std::optional<std::string> mutex;
    float mutexSpeed;
};

inline void ExpectLimits(const DecisionsRig& rig, const DecisionLimits& row)
{
    SCOPED_TRACE(row.ident);
    const BaseGameDecisions::Decision* decision = rig.decisions->Find(row.ident);
    ASSERT_NE(decision, nullptr) << "not registered";
    ASSERT_TRUE(decision->meta.has_value());
    const VeskoDecisionAttribute& meta = *decision->meta;
    EXPECT_EQ(meta.maxfire, row.maxfire);
    EXPECT_EQ(meta.recent_event_and_dec_counter, row.recent);
    EXPECT_EQ(meta.reset_event_counter, row.reset);
    EXPECT_EQ(meta.repeat_interval, row.repeat);
    EXPECT_EQ(meta.deadline, row.deadline);
    EXPECT_EQ(meta.do_not_serialize, row.doNotSerialize);
    EXPECT_EQ(meta.trigger, row.trigger);
    EXPECT_EQ(meta.token, row.token);
    EXPECT_EQ(meta.kibana, row.kibana);
    EXPECT_EQ(meta.mutex, row.mutex);
    EXPECT_FLOAT_EQ(meta.mutex_speed_mod, row.mutexSpeed);
}

/// Whether the region test passes at least once in that many asks (it draws its chances each time).
inline bool OfferedWithin(DecisionsRig& rig, const std::string& ident, int32_t tries)
{
    BaseGameDecisions::Decision* decision = rig.decisions->Find(ident);
    if (decision == nullptr) throw std::runtime_error("no decision " + ident);
    for (int32_t i = 0; i < tries; ++i)
        if (rig.decisions->MeetsGlobalCondition(*decision)) return true;
    return false;
}

inline bool ZoneQualifies(DecisionsRig& rig, const std::string& ident, const std::string& zone)
{
    BaseGameDecisions::Decision* decision = rig.decisions->Find(ident);
    if (decision == nullptr) throw std::runtime_error("no decision " + ident);
    return rig.decisions->meetsLocalCondition(*decision, &rig.Zone(zone));
}

/// The card forced open (in the zone, or region-wide) and made the rig's current card.
inline ThemeCard& Open(DecisionsRig& rig, const std::string& ident, const std::string& zone = {})
{
    rig.card = rig.decisions->ForceDecision(ident, zone.empty() ? nullptr : &rig.Zone(zone), nullptr, {});
    if (!rig.card) throw std::runtime_error("the card " + ident + " did not open");
    return *rig.card;
}

/// The dollars the option says it costs ("Costs $7."), or none.
inline std::optional<int32_t> CostShown(const ThemeOption& option)
{
    for (const std::string& line : option.flavours) {
        const size_t at = line.find("Costs $");
        if (at != std::string::npos) return std::stoi(line.substr(at + 7));
    }
    return std::nullopt;
}

inline bool ShowsLine(const ThemeOption& option, const std::string& line)
{
    for (const std::string& shown : option.flavours)
        if (shown == line) return true;
    return false;
}

/// Chooses the option of the rig's card and answers the title of its first result.
inline std::string ChooseOption(DecisionsRig& rig, const std::string& ident)
{
    ThemeOption& option = OptionOf(*rig.card, ident);
    if (option.isLocked()) throw std::runtime_error("the option " + ident + " is locked");
    rig.Choose(option);
    if (rig.card->results.empty()) throw std::runtime_error("the option " + ident + " gave no result");
    return rig.card->results.front().title;
}

/// Every result title of the rig's card, in order.
inline std::vector<std::string> ResultTitles(const DecisionsRig& rig)
{
    std::vector<std::string> titles;
    for (const auto& result : rig.card->results)
        titles.push_back(result.title);
    return titles;
}

} // namespace korvun::game::test
