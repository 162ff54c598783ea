/*
 * Runs the one static handler when a timeline passes its stop marker. On finds or creates the
 * script for a given timeline, and Listen ties it to the current director.
 */
#include "game/menus/TimelineEventStop.h"

#include "eng/anim/Timeline.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"

namespace korvun::playables {

TimelineEventStop::Event TimelineEventStop::action;

TimelineEventStop& TimelineEventStop::On(eng::PlayableDirector& timeline)
{
    eng::Entity& entity = timeline.GetEntity();
    for (TimelineEventStop* marker : entity.GetAll<TimelineEventStop>())
        if (marker->director.Get() == &timeline) return *marker;
    TimelineEventStop& marker = entity.Add<TimelineEventStop>();
    // Adding the script may already have enabled it with another director of the same object, so
    // the connection is moved to the requested timeline.
    if (marker.director.Get() != &timeline) {
        marker.director = &timeline;
        if (marker.IsActiveAndEnabled()) marker.Listen();
    }
    return marker;
}

void TimelineEventStop::Reflect(eng::Fields& fields)
{
    fields.Add("director", director);
}

void TimelineEventStop::OnEnabled()
{
    if (!director) director = GetEntity().Get<eng::PlayableDirector>();
    Listen();
}

void TimelineEventStop::Listen()
{
    // Listen can run twice, from OnEnabled and then from On; the earlier connection must end, or
    // the former timeline would still run the handler.
    m_marker.Disconnect();
    eng::PlayableDirector* timeline = director.Get();
    if (timeline == nullptr) return;
    m_marker = timeline->markerReached.Connect([](eng::PlayableDirector&, const eng::TimelineMarker& marker) {
        // A copy: the handler may install the next move's handler while it runs.
        if (marker.name != kMarker) return;
        if (Event handler = action) handler();
    });
}

void TimelineEventStop::OnDisabled()
{
    m_marker.Disconnect();
}

} // namespace korvun::playables
