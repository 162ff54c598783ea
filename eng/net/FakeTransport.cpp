/*
 * Plays back prepared replies, measuring time in polls rather than by a clock. Start copies the
 * reply chosen for a request into a queue, Collect ages that queue by one poll and hands over what
 * is due, and Stop takes an entry out early. Since the reply is picked in Start, a route has to be
 * added before the request that needs it is sent.
 */
#include "eng/net/FakeTransport.h"

#include <algorithm>

namespace eng {

FakeTransport::FakeTransport(double frame_seconds)
    : m_frame_seconds(frame_seconds > 0.0 ? frame_seconds : 1.0 / 60.0)
{
}

FakeTransport::~FakeTransport() = default;

void FakeTransport::Answer(std::string method, std::string url, Reply reply)
{
    m_routes.push_back({ std::move(method), std::move(url), std::move(reply) });
}

void FakeTransport::Start(uint64_t id, const HttpRequest& request)
{
    m_requests.push_back(request);
    Pending pending;
    pending.id = id;
    pending.timeout_seconds = request.timeout_seconds;
    // Searching from the back lets the newest match win, even a "*" route over an older one that
    // names the method.
    auto route = std::find_if(m_routes.rbegin(), m_routes.rend(), [&](const Route& candidate) {
        return candidate.url == request.url && (candidate.method == "*" || candidate.method == request.method);
    });
    if (route != m_routes.rend()) {
        pending.reply = route->reply;
    } else {
        pending.reply.failure = "Cannot connect to destination host";
    }
    m_pending.push_back(std::move(pending));
}

void FakeTransport::Stop(uint64_t id)
{
    std::erase_if(m_pending, [&](const Pending& pending) { return pending.id == id; });
}

void FakeTransport::Collect(std::vector<std::pair<uint64_t, HttpResponse>>& finished)
{
    for (std::size_t i = 0; i < m_pending.size();) {
        Pending& pending = m_pending[i];
        ++pending.polls;
        // At 0.25 seconds a poll, a timeout of 1 second is reached on poll 4. A reply due on that
        // same poll still wins, because answered is tested first below.
        bool timed_out = pending.timeout_seconds > 0.0 && pending.polls * m_frame_seconds >= pending.timeout_seconds;
        bool answered = !pending.reply.never && pending.polls >= pending.reply.frames;
        if (!answered && !timed_out) {
            ++i;
            continue;
        }
        HttpResponse response;
        if (answered) {
            response.status = pending.reply.status;
            response.headers = pending.reply.headers;
            response.body.assign(pending.reply.body.begin(), pending.reply.body.end());
            response.failure = pending.reply.failure;
        } else {
            response.failure = "Request timeout";
        }
        finished.emplace_back(pending.id, std::move(response));
        // The next entry slides into slot i, so i must not advance; pending no longer refers to
        // this entry.
        m_pending.erase(m_pending.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

} // namespace eng
