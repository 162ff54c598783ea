/*
 * Passes a timeline's play marker on to every listener of one static event. While enabled, the
 * script is connected to its director's markerReached and calls Raise for markers named kMarker.
 * Raise takes a snapshot of the listener ids, then looks each one up again and calls it with the
 * mutex free. A Subscription holds a plain pointer to its Action, so the Action must outlive it.
 */
#include "game/menus/TimelineEventPlay.h"

#include "eng/anim/Timeline.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"

#include <algorithm>

namespace korvun::playables {

TimelineEventPlay::Action TimelineEventPlay::action;

TimelineEventPlay::Action::Subscription& TimelineEventPlay::Action::Subscription::operator=(
    Subscription&& other) noexcept
{
    // Without this check, assigning a subscription to itself would end it. Otherwise the old one
    // ends first, and the source is emptied so that its destructor does not remove the id taken
    // over here.
    if (this != &other) {
        Reset();
        m_action = std::exchange(other.m_action, nullptr);
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

void TimelineEventPlay::Action::Subscription::Reset()
{
    if (m_action != nullptr) m_action->Unsubscribe(m_id);
    m_action = nullptr;
    m_id = 0;
}

TimelineEventPlay::Action::Subscription TimelineEventPlay::Action::Subscribe(Handler handler)
{
    const std::scoped_lock lock(m_mutex);
    // Ids count up and are not reused, so a late Unsubscribe cannot remove a newer listener.
    const uint64_t id = m_next_id++;
    m_entries.push_back(Entry { id, std::make_shared<Handler>(std::move(handler)) });
    return Subscription(*this, id);
}

void TimelineEventPlay::Action::Unsubscribe(uint64_t id)
{
    const std::scoped_lock lock(m_mutex);
    std::erase_if(m_entries, [id](const Entry& entry) { return entry.id == id; });
}

void TimelineEventPlay::Action::Raise(TimelineEventPlay& sender, eng::PlayableDirector& timeline) const
{
    // The listeners are called outside the lock, so that they may subscribe and unsubscribe; each is asked again
    // just before its turn whether it still listens.
    std::vector<uint64_t> ids;
    {
        const std::scoped_lock lock(m_mutex);
        for (const Entry& entry : m_entries)
            ids.push_back(entry.id);
    }
    for (const uint64_t id : ids) {
        std::shared_ptr<Handler> handler;
        {
            const std::scoped_lock lock(m_mutex);
            const auto found
                = std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry& entry) { return entry.id == id; });
            // The shared pointer keeps the handler alive through its call, even if it unsubscribes
            // itself and its entry is erased meanwhile.
            if (found != m_entries.end()) handler = found->handler;
        }
        if (handler && *handler) (*handler)(sender, timeline);
    }
}

size_t TimelineEventPlay::Action::ListenerCount() const
{
    const std::scoped_lock lock(m_mutex);
    return m_entries.size();
}

void TimelineEventPlay::Reflect(eng::Fields& fields)
{
    fields.Add("director", director);
}

void TimelineEventPlay::OnEnabled()
{
    // A director that was set beforehand is kept; the one found here stays for later enabling.
    if (!director) director = GetEntity().Get<eng::PlayableDirector>();
    eng::PlayableDirector* timeline = director.Get();
    if (timeline == nullptr) return;
    m_marker
        = timeline->markerReached.Connect([this](eng::PlayableDirector& played, const eng::TimelineMarker& marker) {
              if (marker.name == kMarker) action.Raise(*this, played);
          });
}

void TimelineEventPlay::OnDisabled()
{
    m_marker.Disconnect();
}

} // namespace korvun::playables
