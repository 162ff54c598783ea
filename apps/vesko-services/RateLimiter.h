#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace korvun::services {

/// Requests a client may make: a bucket of `burst` requests per client, refilled at `perSecond`. The table of
/// clients is bounded: when it is full, clients idle longest are forgotten first (an idle client's bucket is
/// full again anyway), so a flood from many addresses cannot grow it. Safe from any thread.
class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    RateLimiter(double perSecond, double burst, size_t largestTable = 4096);

    /// Takes `cost` requests from the client's bucket; false, taking nothing, when it holds fewer.
    bool Take(std::string_view client, double cost = 1.0);
    /// The same at a given time (tests and the benchmark run their own clock).
    bool TakeAt(std::string_view client, double cost, Clock::time_point now);

    size_t clients() const;

private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point last;
    };
    void ForgetIdlest();

    double m_per_second;
    double m_burst;
    size_t m_largest;
    mutable std::mutex m_mutex;
    std::map<std::string, Bucket, std::less<>> m_buckets;
};

} // namespace korvun::services
