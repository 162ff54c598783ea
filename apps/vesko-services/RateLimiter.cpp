/*
 * Keeps a token bucket for each client behind one mutex: a take first refills the bucket for the
 * time passed, then spends from it or is refused.
 */
#include "apps/vesko-services/RateLimiter.h"

#include <algorithm>
#include <vector>

namespace korvun::services {

RateLimiter::RateLimiter(double perSecond, double burst, size_t largestTable)
    : m_per_second(perSecond)
    , m_burst(burst)
    , m_largest(std::max<size_t>(largestTable, 1))
{
}

bool RateLimiter::Take(std::string_view client, double cost)
{
    return TakeAt(client, cost, Clock::now());
}

bool RateLimiter::TakeAt(std::string_view client, double cost, Clock::time_point now)
{
    std::lock_guard lock(m_mutex);
    auto found = m_buckets.find(client);
    if (found == m_buckets.end()) {
        if (m_buckets.size() >= m_largest) ForgetIdlest();
        found = m_buckets.emplace(std::string(client), Bucket { m_burst, now }).first;
    }
    Bucket& bucket = found->second;
    // At 2 tokens a second and a burst of 10, a bucket holding 1 has 4 after 1.5 seconds and 10
    // after a minute.
    const double elapsed = std::chrono::duration<double>(now - bucket.last).count();
    if (elapsed > 0) {
        bucket.tokens = std::min(m_burst, bucket.tokens + elapsed * m_per_second);
        bucket.last = now;
    }
    if (bucket.tokens < cost) return false;
    bucket.tokens -= cost;
    return true;
}

// The caller must hold m_mutex. A forgotten client starts again with a full bucket.
void RateLimiter::ForgetIdlest()
{
    // A quarter at a time, so a table at its size does not sweep on every new client.
    std::vector<std::pair<Clock::time_point, std::string>> idle;
    idle.reserve(m_buckets.size());
    for (const auto& [client, bucket] : m_buckets)
        idle.emplace_back(bucket.last, client);
    // Of 100 clients 25 go; of 3 still one, so there is room for the newcomer.
    const size_t forget = std::max<size_t>(1, idle.size() / 4);
    std::nth_element(idle.begin(), idle.begin() + static_cast<std::ptrdiff_t>(forget - 1), idle.end());
    for (size_t i = 0; i < forget; ++i)
        m_buckets.erase(idle[i].second);
}

size_t RateLimiter::clients() const
{
    std::lock_guard lock(m_mutex);
    return m_buckets.size();
}

} // namespace korvun::services
