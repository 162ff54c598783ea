#pragma once

#include "foundation/core/CountSet.h"
#include "foundation/core/Log.h"
#include "foundation/data/Serializable.h"

#include "eng/core/Event.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvun::engine {

/// A reference count with names: several parts of the game can each hold the same switch on (a pause, a shown
/// dialog, a hidden interface) and it is off only when nobody holds it. Each holder retains and releases under
/// its own name, so nobody can release what another retained; listeners hear every change. The saved record is
/// the total alone.
class Counter : public Serializable {
public:
    /// Listeners get the counter and the change (+1, -1, or minus the old total on SetToZero).
    using Event = eng::Event<Counter&, int32_t>;

    /// The name used when a caller gives none.
    static constexpr std::string_view defaultName = "default";

    /// The initial total belongs to no name.
    Counter(int32_t initial, std::string ident);

    void Retain(std::optional<std::string_view> name = std::nullopt);
    /// Does nothing, silently, when the name holds no retain. A total that would fall below zero is logged and
    /// reset to 0.
    void Release(std::optional<std::string_view> name = std::nullopt);
    bool IsNamedRetainRetained(std::optional<std::string_view> name = std::nullopt) const;
    /// Drops every retain; listeners hear minus the old total, even when it was 0.
    void SetToZero();

    int32_t Count() const { return count; }
    /// Nobody holds the switch.
    bool Available() const { return count == 0; }

    /// Saves or loads the total; loading leaves the named retains and the listeners as they are.
    void Serialize(Context& context, Phase phase) override;

    /// Reports the ident with the total, then every name with its count (zero counts included).
    void LogToLogger(Log::IVisitor& logger) const;

    Event OnChange;
    int32_t count;
    std::string ident; ///< Names the counter in error lines and debug views.
    CountSet<std::string> namedRetains;
};

} // namespace korvun::engine
