#pragma once

#include <chrono>

namespace eng {

/// The one source of real time. Rules take a Clock& and never read the system clock, so headless runs (with a
/// virtual clock) replay exactly.
class Clock {
public:
    using UtcTime = std::chrono::system_clock::time_point;

    virtual ~Clock() = default;
    /// Monotonic seconds since an arbitrary start.
    virtual double RealSeconds() const = 0;
    /// Wall time in UTC.
    virtual UtcTime NowUtc() const = 0;
};

/// Time that moves only when told: starts at a UTC epoch and advances by what the backend says passed.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(UtcTime epoch)
        : m_epoch(epoch)
    {
    }

    void Advance(double seconds) { m_elapsed += seconds; }
    double RealSeconds() const override { return m_elapsed; }
    UtcTime NowUtc() const override
    {
        return m_epoch + std::chrono::duration_cast<UtcTime::duration>(std::chrono::duration<double>(m_elapsed));
    }

private:
    UtcTime m_epoch;
    double m_elapsed = 0.0;
};

/// The machine's clocks, for the window backend.
class SystemClock final : public Clock {
public:
    double RealSeconds() const override
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    UtcTime NowUtc() const override { return std::chrono::system_clock::now(); }
};

} // namespace eng
