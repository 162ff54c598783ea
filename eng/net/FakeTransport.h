#pragma once

#include "eng/net/Transport.h"

#include <string>
#include <vector>

namespace eng {

/// Answers requests from a table set up by a test, after a number of frames (polls), so request code runs
/// headless, offline and exactly the same every time. Unknown addresses fail as an unreachable host would.
class FakeTransport final : public Transport {
public:
    struct Reply {
        int64_t status = 200;
        HttpHeaders headers;
        std::string body;
        std::string failure; ///< Set: no answer, this transport failure instead.
        int frames = 1; ///< Polls before the answer arrives.
        bool never = false; ///< Never answers (a stalled server): only a timeout or an abort ends it.

        static Reply Ok(std::string body, int frames = 1)
        {
            Reply reply;
            reply.body = std::move(body);
            reply.frames = frames;
            return reply;
        }
        static Reply Status(int64_t status, std::string body)
        {
            Reply reply = Ok(std::move(body));
            reply.status = status;
            return reply;
        }
        static Reply Stalled()
        {
            Reply reply;
            reply.never = true;
            return reply;
        }
    };

    /// Seconds a poll stands for, to time requests out.
    explicit FakeTransport(double frame_seconds = 1.0 / 60.0);
    ~FakeTransport() override;

    /// Answers this method ("*" for any) and exact URL with the reply; a later answer for the same pair wins.
    void Answer(std::string method, std::string url, Reply reply);
    /// Every request started, in order.
    const std::vector<HttpRequest>& Requests() const { return m_requests; }

protected:
    void Start(uint64_t id, const HttpRequest& request) override;
    void Stop(uint64_t id) override;
    void Collect(std::vector<std::pair<uint64_t, HttpResponse>>& finished) override;

private:
    struct Route {
        std::string method;
        std::string url;
        Reply reply;
    };
    struct Pending {
        uint64_t id = 0;
        Reply reply;
        int polls = 0;
        double timeout_seconds = 0.0;
    };

    double m_frame_seconds;
    std::vector<Route> m_routes;
    std::vector<HttpRequest> m_requests;
    std::vector<Pending> m_pending;
};

} // namespace eng
