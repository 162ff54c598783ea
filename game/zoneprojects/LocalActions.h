#pragma once

#include "game/zoneprojects/ZoneActionPriority.h"

#include "game/world/ZoneController.h"

#include "eng/core/Handle.h"
#include "foundation/core/DynBitSet.h"
#include "foundation/core/HashSet.h"
#include "foundation/data/Serializable.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace korvun::game::projects {

class ZoneAction;
class ZoneActions;

enum class Builder : int32_t { Rural = 0, Remote = 1, Urban = 2, Generic = 3, Simple = 4 };
inline constexpr int32_t kBuilderKinds = 5;
const char* BuilderName(Builder builder);

/// One project under construction in one zone.
class LocalZoneAction {
public:
    enum class State : int32_t { Unknown = 0, ForcedActive = 1, Active = 2, Canceled = 3, Completed = 4 };

    LocalZoneAction(ZoneAction& project, int32_t start, State begun, Builder kind, ZoneController::Hammer shown,
        float initial_points)
        : action(&project)
        , hammer(shown)
        , start_turn(start)
        , state(begun)
        , builder(kind)
        , build_points(initial_points)
    {
    }

    ZoneAction* action;
    ZoneController::Hammer hammer;
    int32_t start_turn;
    State state;
    Builder builder;
    float build_points;

    /// The lesser of the points gathered and the turns passed, each as a share of what completion needs.
    float progress(int32_t gameturn) const;
    bool shouldBeDeleted() const { return state == State::Canceled || state == State::Completed; }
};

/// One completion of a project in a zone; `completed` turns false when the project is destroyed.
struct HistoryEntry {
    int32_t turn = 0;
    ZoneAction* action = nullptr;
    bool completed = true;
    bool forced = false;
};

/// A zone's projects: which it started, completed and lost, what is under construction, its families, its
/// history, and the services its people ask for.
class LocalActions : public korvun::engine::Serializable {
public:
    LocalActions(ZoneActions& owner, ZoneController& owning_zone);
    LocalActions(const LocalActions&) = delete;
    LocalActions& operator=(const LocalActions&) = delete;

    ZoneActions& owner;
    ZoneController& zone;
    /// Reads empty once the zone is gone: a scene torn down destroys its zones before the world lets the
    /// projects go, and only a zone still there may have its record taken back.
    eng::Handle<ZoneController> zoneStillThere { zone };
    korvun::engine::DynBitSet completed;
    korvun::engine::DynBitSet started;
    korvun::engine::DynBitSet destroyed_previously;
    std::vector<LocalZoneAction> active;
    korvun::engine::Set<std::string> families;
    std::vector<HistoryEntry> history;

    ZoneActionPriority priority_none;
    ZoneActionPriority priority_water;
    ZoneActionPriority priority_education;
    ZoneActionPriority priority_health;
    ZoneActionPriority priority_telecom;
    ZoneActionPriority priority_electric;
    ZoneActionPriority priority_jobs;
    ZoneActionPriority priority_minor_road;
    ZoneActionPriority priority_main_road;
    ZoneActionPriority priority_highway;
    ZoneActionPriority priority_security;
    /// The same eleven records in type order.
    std::array<ZoneActionPriority*, 11> priorities;
    ZoneActionPriority* active_priority;

    /// The record of that type; none (logged) for a value without one.
    ZoneActionPriority* getPriorityByEnum(PriorityType type);
    ZoneActionPriority* GetPriorityByType(PriorityType type);
    bool ShouldShowConcern() const;

    /// Destroys one completed project of the zone: undoes its effects and marks its history entry.
    void DestroyAction(ZoneAction& action);
    /// Offers every completed project to destruction by its chance and destroys one of those offered; answers
    /// it, or the last project examined when none was offered (none without completed projects).
    ZoneAction* DestroyRandomAction();
    /// The project of the last history entry, whatever its flags.
    ZoneAction* GetLastCompleted() const;
    int32_t CountActive(Builder builder) const;

    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;
};

} // namespace korvun::game::projects
