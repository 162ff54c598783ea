#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <functional>

namespace eng {
class PlayableDirector;
} // namespace eng

namespace korvun::playables {

/// Lets a timeline tell the desktop root that a screen move may go on: on the object of a timeline, it runs the
/// one shared stop handler `action` each time the timeline passes a "TimelineEventStop" marker. The root installs
/// its continuation there before it plays a move's timeline; the handler stays installed until the next move
/// replaces it.
class TimelineEventStop final : public eng::Script {
    ENG_SCRIPT(TimelineEventStop, 0)

public:
    /// The marker in a timeline's file that runs the handler.
    static constexpr const char* kMarker = "TimelineEventStop";
    using Event = std::function<void()>;

    /// Assigned, never combined: one move waits at a time, whichever timeline holds the marker.
    static Event action;

    /// The timeline of the object; none takes the one on the same object.
    eng::Handle<eng::PlayableDirector> director;

    /// The marker that listens to that timeline, on the timeline's object: the one there, or a new one.
    static TimelineEventStop& On(eng::PlayableDirector& timeline);

    void Reflect(eng::Fields& fields) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Listen();

    eng::Connection m_marker;
};

} // namespace korvun::playables
