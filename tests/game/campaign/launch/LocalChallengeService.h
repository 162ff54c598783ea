/*
 * Answers the challenge-start request over real HTTP, so that a test can drive the client through
 * its own network path. The handler counts each request and then replies as `mode` says at that
 * moment, so a test may change the mode between requests. Both fields are atomic because the
 * server handles requests away from the test's thread.
 */
#pragma once

#include "tests/support/LocalHttpServer.h"

#include <atomic>
#include <string>

namespace korvun::game {

/// The challenge-start service on 127.0.0.1 (a free port): a good reply, a malformed one or a refusal.
class LocalChallengeService {
public:
    enum class Mode { Answer, Malformed, Refused };
    LocalChallengeService()
    {
        m_http.server().Post("/quellmark/challenge/start", [this](const httplib::Request&, httplib::Response& reply) {
            ++requests;
            switch (mode.load()) {
            case Mode::Answer:
                reply.set_content(R"({"seedOffset":31,"seedVersion":2,"timestamp":1766880000,)"
                                  R"("clientUpdateRequired":false})",
                    "application/json");
                break;
            case Mode::Malformed:
                reply.set_content(R"({"seedOffset": "thirty)", "application/json");
                break;
            case Mode::Refused:
                reply.status = 503;
                reply.set_content(R"({"error":"challenge closed"})", "application/json");
                break;
            }
        });
        // The server starts only once the handler is in place, so no request can arrive before it.
        m_http.Start();
    }
    std::string BaseUrl() const { return m_http.Url("/"); }

    std::atomic<Mode> mode { Mode::Answer };
    std::atomic<int> requests { 0 };

private:
    // Declared last and so destroyed first: the handler uses `mode` and `requests`, which must
    // outlive the server.
    test_support::LocalHttpServer m_http;
};

} // namespace korvun::game
