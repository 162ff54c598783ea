#pragma once

#include "game/events/CoreEventSystem.h"

#include <cstdint>
#include <optional>
#include <string>

namespace korvun::game {

/// The limits of one decision, declared once beside its method. The defaults are those a custom scenario's
/// decision starts from.
class VeskoDecisionAttribute : public CoreEventSystem::BaseAttribute {
public:
    VeskoDecisionAttribute(int32_t maxfire_ = 1, int32_t recent_event_and_dec_counter_ = 1,
        bool reset_event_counter_ = true, int32_t repeat_interval_ = 0, int32_t deadline_ = 20,
        bool do_not_serialize_ = false, std::optional<std::string> trigger_ = std::nullopt,
        std::string token_ = "default", bool kibana_ = false, std::optional<std::string> mutex_ = std::nullopt,
        float mutex_speed_mod_ = 1.0f); // Implemented in EventAttributes.cpp

    /// The decision may be engaged only when the events' turns since the last reset reach this.
    int32_t recent_event_and_dec_counter;
    bool reset_event_counter; ///< Engaging it resets the events' turns since the last reset.
    int32_t deadline; ///< Game turns before an open card is overdue; -1 never.
    bool do_not_serialize; ///< An open card is not restored from a saved game.
    std::string token; ///< The state the card's marker shows.
    /// A group of decisions of which one card at most is open, sharing a cool-down.
    std::optional<std::string> mutex;
    float mutex_speed_mod; ///< The group's cool-down in units of 30 game turns.
};

} // namespace korvun::game
