#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace korvun::game {

class WorldController;
class WorldSimulation;
class ZoneController;

/// The initiative a zone project belongs to, as far as the world's pieces pay for it.
struct ProjectInitiative {
    std::string ident;
    bool is_applied = false;
    float dollar_cost_discount = 0.0f; ///< Subtracted from the initiative's money cost.
};

/// A zone project of an initiative, running in one zone.
struct LocalZoneAction {
    enum class State : int32_t { Unknown = 0, ForcedActive = 1, Active = 2, Canceled = 3, Completed = 4 };

    bool shouldBeDeleted() const { return state == State::Canceled || state == State::Completed; }

    std::string ident;
    State state = State::Unknown;
    ProjectInitiative* tech = nullptr;
};

/// What the zone projects' system offers the pieces that start, speed and cancel projects (experts).
class IZoneProjects {
public:
    /// The relaxations of a forced start.
    struct ForceBeginOptions {
        bool ignore_gov_reach = false;
        bool ignore_tech_dependencies = false;
        bool tags_only = false;
        bool always_check_intel = false;
        bool prioritise_zone_priorities = false;
        bool applied_techs_only = false;
    };

    virtual ~IZoneProjects() = default;
    /// Starts one civilian project applicable in the zone, chosen at random; none when nothing applies.
    virtual std::shared_ptr<LocalZoneAction> ForceBegin(
        WorldSimulation& global, WorldController& world, ZoneController& zone, const ForceBeginOptions& options)
        = 0;
    /// False when the project had already stopped.
    virtual bool CancelAction(LocalZoneAction& action, ZoneController& zone, bool displayNotification) = 0;
    /// The number of projects the zone has seen started.
    virtual int32_t HistoryCount(const ZoneController& zone) const = 0;
};

} // namespace korvun::game
