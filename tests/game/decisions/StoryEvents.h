#pragma once

#include "game/events/BaseGameEvents.h"
#include "game/world/WorldController.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace korvun::game::test {

/// Stand-ins for the scripted story events that decisions wait on: each waits for its trigger and fires at the
/// next pass once released, so a chain of cards can be played through on the fixture world.
class StoryEvents : public BaseGameEvents {
public:
    /// (event ident, trigger it waits for)
    using Waits = std::vector<std::pair<std::string, std::string>>;

    StoryEvents(WorldController& world_controller, Waits waits)
        : BaseGameEvents(world_controller)
        , m_waits(std::move(waits))
    {
    }

    void LoadEvents(const com::korvunworks::foundation::Scenario*) override
    {
        for (const auto& [ident, trigger] : m_waits)
            RegisterEvent(
                ident, [this] { return Told(); },
                VeskoEventAttribute(1, 0, false, trigger, 0, 0, false, CoreEventSystem::Tag::None));
    }

    /// Joins the world, which runs it in its first quarter.
    static StoryEvents& Join(WorldController& world, Waits waits)
    {
        BaseGameEvents* joined = JoinWorld(world, std::make_unique<StoryEvents>(world, std::move(waits)));
        if (joined == nullptr) throw std::runtime_error("the world has no place for its story events");
        return static_cast<StoryEvents&>(*joined);
    }

    /// One firing pass, as the clock's first quarter runs it.
    void Pass() { SimulateQ1(global(), world); }

private:
    std::optional<bool> Told()
    {
        if (condition_global) return true;
        return std::nullopt;
    }

    Waits m_waits;
};

} // namespace korvun::game::test
