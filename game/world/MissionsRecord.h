#pragma once

#include "game/world/SystemRecord.h"

#include <functional>
#include <string>
#include <vector>

namespace korvun::game {

/// The chapter "missions": the insurgents' operation kinds by ident, each followed by the kind's own counters.
class MissionsRecord final : public SystemRecord {
public:
    /// Saving: the kinds' idents in the director's order; loading: those read.
    std::vector<std::string> kinds;
    /// Reads or writes one kind's counters after its ident. Without it (a game without the director) a record that
    /// holds kinds is left unread.
    std::function<void(const std::string& ident, korvun::engine::Context& context)> kind;

    bool Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;
    bool Empty() const override { return kinds.empty(); }
    std::string_view Chapter() const override { return "missions"; }
};

} // namespace korvun::game
