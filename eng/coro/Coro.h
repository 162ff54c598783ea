#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <variant>

namespace eng {

/// Resume on the next frame.
struct NextFrame { };

/// Resume once this many game seconds (the sum of Time::deltaTime) have passed.
struct Seconds {
    float seconds = 0.0f;
};

/// Resume once this many seconds of the clock have passed, whatever the game does with its time.
struct RealSeconds {
    float seconds = 0.0f;
};

/// Resume on the first frame on which the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
};

/// Work that finishes on its own (a scene load, a web request); a routine can wait for it.
class AsyncOp {
public:
    virtual ~AsyncOp() = default;
    virtual bool IsDone() const = 0;
};

struct Wait;

/// A routine that spans frames: a C++20 coroutine that yields what it waits for (`co_yield eng::NextFrame{}`,
/// `co_yield eng::Seconds{0.5f}`, `co_yield request` for an AsyncOp, `co_yield Inner()` for a nested routine).
/// A Coro does nothing until stepped: the scheduler runs its first step when it is started. Destroying a Coro
/// destroys the routine's frame and everything it holds.
class Coro {
public:
    using Id = uint64_t; ///< A started routine on its scheduler; 0 names none.
    struct promise_type;

    Coro() = default;
    Coro(Coro&& other) noexcept;
    Coro& operator=(Coro&& other) noexcept;
    Coro(const Coro&) = delete;
    Coro& operator=(const Coro&) = delete;
    ~Coro();

    /// Runs the routine to its next yield. True when it yielded (Current() holds the wait), false when it has
    /// finished (or never had a body). A failure inside the routine is rethrown here, and the routine is over.
    bool MoveNext();
    /// What the routine yielded last; a routine that steps an inner one may move this out and yield it again.
    Wait& Current();
    bool Done() const;

private:
    explicit Coro(std::coroutine_handle<promise_type> handle)
        : m_handle(handle)
    {
    }

    std::coroutine_handle<promise_type> m_handle;
};

/// One of the wait kinds a routine yields. A shared AsyncOp stays alive while a routine waits for it.
struct Wait : std::variant<NextFrame, Seconds, RealSeconds, WaitUntil, std::shared_ptr<AsyncOp>, Coro> {
    using variant::variant;
};

struct Coro::promise_type {
    Wait current;
    std::exception_ptr failure;

    Coro get_return_object() { return Coro(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(Wait wait)
    {
        current = std::move(wait);
        return {};
    }
    void return_void() { }
    void unhandled_exception() { failure = std::current_exception(); }
};

} // namespace eng
