/*
 * Follows each request by id from Begin until it is answered, cancelled or cut off by the
 * destructor. The map shares ownership, so a request its caller has let go of still gets its
 * answer. Entries leave the map before completion handlers run, so a handler never finds its own
 * request still listed.
 */
#include "eng/net/Transport.h"

#include "eng/core/Engine.h"
#include "eng/net/WebRequest.h"

namespace eng {

Transport::~Transport()
{
    // Whoever still waits hears why; completion handlers may not start new requests here.
    std::map<uint64_t, std::shared_ptr<WebRequest>> left = std::move(m_in_flight);
    // A moved-from map is valid but not guaranteed to be empty.
    m_in_flight.clear();
    for (auto& [id, request] : left) {
        request->m_transport = nullptr;
        HttpResponse none;
        none.failure = "Transport closed";
        request->Complete(std::move(none));
    }
}

void Transport::Begin(const std::shared_ptr<WebRequest>& request)
{
    uint64_t id = m_next_id++;
    request->m_transport = this;
    request->m_id = id;
    m_in_flight.emplace(id, request);
    Start(id, request->ToHttp());
}

void Transport::Cancel(WebRequest& request)
{
    auto found = m_in_flight.find(request.m_id);
    if (found == m_in_flight.end()) return;
    // The map may hold the last owner; without this copy the erase could destroy the request while
    // it is still used below.
    std::shared_ptr<WebRequest> keep = found->second;
    m_in_flight.erase(found);
    Stop(request.m_id);
    request.m_transport = nullptr;
}

void Transport::Poll()
{
    std::vector<std::pair<uint64_t, HttpResponse>> finished;
    Collect(finished);
    for (auto& [id, response] : finished) {
        auto found = m_in_flight.find(id);
        // A handler run earlier in this loop can cancel a request whose answer is already in
        // finished.
        if (found == m_in_flight.end()) continue; // aborted meanwhile
        std::shared_ptr<WebRequest> request = std::move(found->second);
        m_in_flight.erase(found);
        request->m_transport = nullptr;
        request->Complete(std::move(response));
    }
}

Transport* CurrentTransport()
{
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetBackend().GetTransport() : nullptr;
}

} // namespace eng
