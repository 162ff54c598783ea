// The attribute constructors stay out of line: inlined where a default attribute is made, g++ 12 at -O1 with the
// sanitizers takes the moved-from empty trigger for uninitialised and fails the build.

#include "game/events/BaseGameEvents.h"
#include "game/events/VeskoDecisionAttribute.h"

#include <utility>

namespace korvun {

VeskoEventAttribute::VeskoEventAttribute(int32_t maxfire_, int32_t recent_event_and_dec_counter_,
    bool reset_event_counter_, std::optional<std::string> trigger_, int32_t spacing_, int32_t repeat_interval_,
    bool kibana_, CoreEventSystem::Tag tag_)
    : BaseAttribute(maxfire_, repeat_interval_, std::move(trigger_), kibana_)
    , recent_event_and_dec_counter(recent_event_and_dec_counter_)
    , reset_event_counter(reset_event_counter_)
    , spacing(spacing_)
    , tag(tag_)
{
}

} // namespace korvun

namespace korvun::game {

VeskoDecisionAttribute::VeskoDecisionAttribute(int32_t maxfire_, int32_t recent_event_and_dec_counter_,
    bool reset_event_counter_, int32_t repeat_interval_, int32_t deadline_, bool do_not_serialize_,
    std::optional<std::string> trigger_, std::string token_, bool kibana_, std::optional<std::string> mutex_,
    float mutex_speed_mod_)
    : BaseAttribute(maxfire_, repeat_interval_, std::move(trigger_), kibana_)
    , recent_event_and_dec_counter(recent_event_and_dec_counter_)
    , reset_event_counter(reset_event_counter_)
    , deadline(deadline_)
    , do_not_serialize(do_not_serialize_)
    , token(std::move(token_))
    , mutex(std::move(mutex_))
    , mutex_speed_mod(mutex_speed_mod_)
{
}

} // namespace korvun::game
