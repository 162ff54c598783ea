#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace eng {
class PlayableDirector;
struct TimelineMarker;
} // namespace eng

namespace korvun::playables {

/// Lets a timeline tell whoever listens that a moment of it has come: on the object of a timeline, it raises
/// `action` (itself, its timeline) each time the timeline passes a "TimelineEventPlay" marker. Screens listen to
/// start what goes with their camera move (a sound, a screen lighting up) without knowing the timeline's length.
class TimelineEventPlay final : public eng::Script {
    ENG_SCRIPT(TimelineEventPlay, 0)

public:
    /// The marker in a timeline's file that raises the event.
    static constexpr const char* kMarker = "TimelineEventPlay";
    using Handler = std::function<void(TimelineEventPlay& sender, eng::PlayableDirector& timeline)>;

    /// The listeners of every play marker. Subscribing and unsubscribing may happen from any thread, also while
    /// the event is being raised: a listener added during a raise is first called by the next one, a listener
    /// removed before its turn is not called.
    class Action {
    public:
        /// Ends the subscription when it goes (or when reset); listeners hold one for as long as they listen.
        class Subscription {
        public:
            Subscription() = default;
            Subscription(Action& action, uint64_t id)
                : m_action(&action)
                , m_id(id)
            {
            }
            Subscription(const Subscription&) = delete;
            Subscription& operator=(const Subscription&) = delete;
            Subscription(Subscription&& other) noexcept
                : m_action(std::exchange(other.m_action, nullptr))
                , m_id(std::exchange(other.m_id, 0))
            {
            }
            Subscription& operator=(Subscription&& other) noexcept;
            ~Subscription() { Reset(); }
            void Reset();
            bool Active() const { return m_action != nullptr; }

        private:
            Action* m_action = nullptr;
            uint64_t m_id = 0;
        };

        [[nodiscard]] Subscription Subscribe(Handler handler);
        void Raise(TimelineEventPlay& sender, eng::PlayableDirector& timeline) const;
        size_t ListenerCount() const;

    private:
        void Unsubscribe(uint64_t id);
        struct Entry {
            uint64_t id;
            std::shared_ptr<Handler> handler;
        };
        mutable std::mutex m_mutex;
        std::vector<Entry> m_entries;
        uint64_t m_next_id = 1;
    };

    /// One event for all play markers of the program, as a timeline's listeners cannot know which of its
    /// objects holds the marker.
    static Action action;

    /// The timeline of the object; none takes the one on the same object.
    eng::Handle<eng::PlayableDirector> director;

    void Reflect(eng::Fields& fields) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    eng::Connection m_marker;
};

} // namespace korvun::playables
