#pragma once

#include "eng/net/HttpMessage.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

class WebRequest;

/// Carries web requests. Requests are started and answered on the main thread: Poll, once a frame (the backend
/// calls it when it presents), hands finished answers to their requests. A transport going away answers what
/// it still carries with a connection error.
class Transport {
public:
    Transport() = default;
    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;
    virtual ~Transport();

    void Poll();
    /// Requests sent and not yet answered.
    std::size_t InFlight() const { return m_in_flight.size(); }

protected:
    /// Starts carrying a request; its answer is handed back by Collect.
    virtual void Start(uint64_t id, const HttpRequest& request) = 0;
    /// Forgets a request that was aborted.
    virtual void Stop(uint64_t id) = 0;
    /// Answers that arrived since the last call.
    virtual void Collect(std::vector<std::pair<uint64_t, HttpResponse>>& finished) = 0;

private:
    friend class WebRequest;
    void Begin(const std::shared_ptr<WebRequest>& request);
    void Cancel(WebRequest& request);

    std::map<uint64_t, std::shared_ptr<WebRequest>> m_in_flight;
    uint64_t m_next_id = 1;
};

/// The running engine's transport (its backend's), or nullptr.
Transport* CurrentTransport();

} // namespace eng
