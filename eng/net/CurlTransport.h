#pragma once

#include "eng/net/Transport.h"

#include <cstddef>
#include <memory>

namespace eng {

/// The game's transport: libcurl's multi interface, driven without blocking from Poll on the main thread.
/// Certificates are checked; redirects are followed over http and https only; loopback is never proxied.
class CurlTransport final : public Transport {
public:
    /// Answers larger than this are dropped with an error rather than kept in memory.
    static constexpr std::size_t kLargestReply = 64u << 20;

    CurlTransport();
    ~CurlTransport() override;

protected:
    void Start(uint64_t id, const HttpRequest& request) override;
    void Stop(uint64_t id) override;
    void Collect(std::vector<std::pair<uint64_t, HttpResponse>>& finished) override;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace eng
