#pragma once

#include "foundation/core/Log.h"
#include "foundation/core/RoutineRunner.h"

#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace korvun::engine {

/// Work on a worker thread whose result comes back on the main thread. Must be started from the main thread.
class AsyncTools {
public:
    /// Runs `func` on a worker and, in a later frame, `onComplete` with its result on the main thread. Returns at
    /// once. When `func` throws, `onComplete` is not called and the failure is logged with its message: functions
    /// should report their own failures in their result (an Error<T>).
    template <class T>
    static void ExecuteThreadedReturnMainThread(std::function<T()> func, std::function<void(T)> onComplete)
    {
        RunOnWorker([func = std::move(func), onComplete = std::move(onComplete)]() mutable {
            try {
                auto result = std::make_shared<T>(func());
                RoutineRunner::StartMainThread([result, onComplete]() mutable { onComplete(std::move(*result)); });
            } catch (const std::exception& e) {
                RoutineRunner::StartMainThread(
                    [message = std::string(e.what())] { Log::Error("A background task failed: {0}", message); });
            }
        });
    }

    /// Runs `func` here and hands its result to `onComplete` at once.
    template <class T> static void ExecuteRightNow(std::function<T()> func, std::function<void(T)> onComplete)
    {
        onComplete(func());
    }

private:
    /// The shared workers of these tasks.
    static void RunOnWorker(std::function<void()> job);
};

} // namespace korvun::engine
