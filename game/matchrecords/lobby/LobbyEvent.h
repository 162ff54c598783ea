#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace korvun::game {

/// One listener's hold on a lobby event: it leaves the event when it goes, and an event that went first is left
/// alone (the listener no longer reaches it).
class LobbySubscription {
public:
    LobbySubscription() = default;
    explicit LobbySubscription(std::function<void()> leave)
        : m_leave(std::move(leave))
    {
    }
    LobbySubscription(LobbySubscription&& other) noexcept
        : m_leave(std::exchange(other.m_leave, nullptr))
    {
    }
    LobbySubscription& operator=(LobbySubscription&& other) noexcept
    {
        if (this != &other) {
            Reset();
            m_leave = std::exchange(other.m_leave, nullptr);
        }
        return *this;
    }
    /// A copy of its holder (a cloned component) holds no subscription: the original's stays the original's.
    LobbySubscription(const LobbySubscription&) { }
    LobbySubscription& operator=(const LobbySubscription& other)
    {
        if (this != &other) Reset();
        return *this;
    }
    ~LobbySubscription() { Reset(); }

    void Reset()
    {
        if (m_leave) std::exchange(m_leave, nullptr)();
    }

private:
    std::function<void()> m_leave;
};

/// A list of subscribers called in subscription order; raising it without subscribers does nothing. A handler
/// may add or remove subscribers, or destroy the event's owner: the raise calls those that were there when it
/// began and still are. A copy starts with no subscribers.
template <class... Args> class LobbyEvent {
public:
    using Handler = std::function<void(Args...)>;

    LobbyEvent() = default;
    LobbyEvent(const LobbyEvent&) { }
    LobbyEvent& operator=(const LobbyEvent&) { return *this; }
    ~LobbyEvent() = default;

    int32_t Add(Handler handler)
    {
        const int32_t id = m_list->next++;
        m_list->handlers.emplace(id, std::move(handler));
        return id;
    }
    /// Adds the handler for as long as the answer is kept.
    [[nodiscard]] LobbySubscription Listen(Handler handler)
    {
        const int32_t id = Add(std::move(handler));
        return LobbySubscription([list = std::weak_ptr<List>(m_list), id] {
            if (const std::shared_ptr<List> alive = list.lock()) alive->handlers.erase(id);
        });
    }
    void Remove(int32_t id) { m_list->handlers.erase(id); }
    void Clear() { m_list->handlers.clear(); }
    size_t size() const { return m_list->handlers.size(); }

    void Raise(Args... args)
    {
        // Held for the raise: a handler may destroy the event with its owner.
        const std::shared_ptr<List> list = m_list;
        std::vector<int32_t> ids;
        ids.reserve(list->handlers.size());
        for (const auto& [id, handler] : list->handlers)
            ids.push_back(id);
        for (int32_t id : ids) {
            auto found = list->handlers.find(id);
            if (found == list->handlers.end()) continue;
            Handler handler = found->second; // a handler that removes itself stays alive for this call
            handler(args...);
        }
    }

private:
    struct List {
        std::map<int32_t, Handler> handlers;
        int32_t next = 1;
    };
    std::shared_ptr<List> m_list = std::make_shared<List>();
};

} // namespace korvun::game
