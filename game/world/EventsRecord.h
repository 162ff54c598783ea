#pragma once

#include "game/world/SystemRecord.h"

#include "foundation/core/HashSet.h"

#include <cstdint>
#include <string>
#include <vector>

namespace korvun::game {

/// The chapter "GameEvents": the scripted events' counter, each event's firings and zone (those running, then
/// those waiting for their triggers), and the triggers fired so far.
class EventsRecord final : public SystemRecord {
public:
    struct Event {
        std::string ident;
        int32_t numfired = 0;
        std::string zone = "(NULL)"; ///< The zone's ident, "(NULL)" for none.
    };

    int32_t turnsSinceLastEvent = 0;
    std::vector<Event> active;
    std::vector<Event> pending;
    int32_t numEventsFired = 0;
    /// Loading adds to the set (nothing is removed first), in the file's order.
    korvun::engine::Set<std::string> triggers;

    bool Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;
    bool Empty() const override { return active.empty() && pending.empty() && triggers.Count() == 0; }
    std::string_view Chapter() const override { return "GameEvents"; }
};

} // namespace korvun::game
