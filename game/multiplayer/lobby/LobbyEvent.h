#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace korvun::game {

/// A list of subscribers called in subscription order; raising it without subscribers does nothing. A handler
/// may add or remove subscribers: the raise calls those that were there when it began and still are.
template <class... Args> class LobbyEvent {
public:
    using Handler = std::function<void(Args...)>;

    int32_t Add(Handler handler)
    {
        const int32_t id = m_next++;
        m_handlers.emplace(id, std::move(handler));
        return id;
    }
    void Remove(int32_t id) { m_handlers.erase(id); }
    void Clear() { m_handlers.clear(); }
    size_t size() const { return m_handlers.size(); }

    void Raise(Args... args)
    {
        std::vector<int32_t> ids;
        ids.reserve(m_handlers.size());
        for (const auto& [id, handler] : m_handlers)
            ids.push_back(id);
        for (int32_t id : ids) {
            auto found = m_handlers.find(id);
            if (found == m_handlers.end()) continue;
            Handler handler = found->second; // a handler that removes itself stays alive for this call
            handler(args...);
        }
    }

private:
    std::map<int32_t, Handler> m_handlers;
    int32_t m_next = 1;
};

} // namespace korvun::game
