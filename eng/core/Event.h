#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

namespace detail {
/// What a Connection needs from its event without knowing the event's arguments.
class EventListeners {
public:
    virtual ~EventListeners() = default;
    virtual void Disconnect(uint64_t listener_id) = 0;
    virtual bool IsConnected(uint64_t listener_id) const = 0;
};
} // namespace detail

/// A listener's subscription: it disconnects when destroyed, so a listener that dies never gets called.
/// A copy starts empty (a copied object subscribes for itself), and copy assignment leaves the subscription
/// as it was, so objects that hold connections keep their compiler-made copies.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::EventListeners> listeners, uint64_t listener_id)
        : m_listeners(std::move(listeners))
        , m_listener_id(listener_id)
    {
    }
    Connection(const Connection&) noexcept { }
    Connection& operator=(const Connection&) noexcept { return *this; }
    Connection(Connection&& other) noexcept
        : m_listeners(std::move(other.m_listeners))
        , m_listener_id(std::exchange(other.m_listener_id, 0))
    {
    }
    Connection& operator=(Connection&& other) noexcept
    {
        if (this != &other) {
            Disconnect();
            m_listeners = std::move(other.m_listeners);
            m_listener_id = std::exchange(other.m_listener_id, 0);
        }
        return *this;
    }
    ~Connection() { Disconnect(); }

    void Disconnect()
    {
        if (auto listeners = m_listeners.lock()) listeners->Disconnect(m_listener_id);
        m_listeners.reset();
        m_listener_id = 0;
    }
    bool Connected() const
    {
        auto listeners = m_listeners.lock();
        return listeners && listeners->IsConnected(m_listener_id);
    }

private:
    std::weak_ptr<detail::EventListeners> m_listeners;
    uint64_t m_listener_id = 0;
};

/// A multicast notification. Listeners run in connection order. During Invoke a listener may connect or
/// disconnect listeners (itself included), or destroy the event's owner: listeners connected during an Invoke
/// are first called by the next Invoke, and listeners disconnected before their turn are skipped.
/// A copy starts without listeners (they subscribed to the original), and copy assignment keeps the event's
/// own listeners.
template <class... Args> class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) { }
    Event& operator=(const Event&) { return *this; }

    [[nodiscard]] Connection Connect(Listener listener)
    {
        uint64_t id = m_state->next_id++;
        m_state->listeners.push_back(std::make_shared<Entry>(Entry { id, std::move(listener), true }));
        return Connection(m_state, id);
    }

    template <class... CallArgs> void Invoke(CallArgs&&... args) const
    {
        std::shared_ptr<State> state = m_state; // a listener may destroy this event
        InvokeGuard guard(*state);
        size_t count = state->listeners.size();
        // Entries leave the list only once no Invoke runs, so the list's own pointers stay valid throughout,
        // even when a listener connects more and the list grows.
        for (size_t i = 0; i < count; ++i) {
            Entry& entry = *state->listeners[i];
            if (entry.connected) entry.listener(args...);
        }
    }

    size_t ListenerCount() const
    {
        return static_cast<size_t>(std::count_if(m_state->listeners.begin(), m_state->listeners.end(),
            [](const std::shared_ptr<Entry>& entry) { return entry->connected; }));
    }

private:
    struct Entry {
        uint64_t id;
        Listener listener;
        bool connected; ///< Cleared at once; the entry (and what its listener captured) goes after the Invoke.
    };

    struct State final : detail::EventListeners {
        std::vector<std::shared_ptr<Entry>> listeners;
        uint64_t next_id = 1;
        int invoking = 0;
        /// A listener was disconnected during an Invoke and waits to leave the list: most Invokes disconnect
        /// none, and then the list is not walked again.
        bool leaving = false;

        void Disconnect(uint64_t listener_id) override
        {
            for (auto& entry : listeners)
                if (entry->id == listener_id) entry->connected = false;
            if (invoking == 0)
                RemoveDisconnected();
            else
                leaving = true;
        }
        bool IsConnected(uint64_t listener_id) const override
        {
            return std::any_of(listeners.begin(), listeners.end(),
                [&](const std::shared_ptr<Entry>& entry) { return entry->id == listener_id && entry->connected; });
        }
        void RemoveDisconnected()
        {
            leaving = false;
            std::erase_if(listeners, [](const std::shared_ptr<Entry>& entry) { return !entry->connected; });
        }
    };

    struct InvokeGuard {
        State& state;
        explicit InvokeGuard(State& invoked)
            : state(invoked)
        {
            ++state.invoking;
        }
        ~InvokeGuard()
        {
            if (--state.invoking == 0 && state.leaving) state.RemoveDisconnected();
        }
        InvokeGuard(const InvokeGuard&) = delete;
        InvokeGuard& operator=(const InvokeGuard&) = delete;
    };

    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace eng
