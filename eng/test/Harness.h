#pragma once

#include "eng/backends/headless/HeadlessBackend.h"
#include "eng/core/Engine.h"

#include <functional>

namespace eng::test {

/// A headless engine for tests: the backend and engine of one test, stepped frame by frame.
class Harness {
public:
    explicit Harness(Clock::UtcTime epoch = HeadlessBackend::DefaultEpoch());
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Engine& GetEngine() { return m_engine; }
    HeadlessBackend& GetBackend() { return m_backend; }
    Scenes& GetScenes() { return m_engine.GetScenes(); }

    /// Runs this many frames.
    void Step(int frames = 1);
    /// Runs frames until the condition holds (checked before each frame and after the last), at most
    /// max_frames of them; whether it came to hold.
    bool RunUntil(const std::function<bool()>& condition, int max_frames);

private:
    HeadlessBackend m_backend;
    Engine m_engine;
};

} // namespace eng::test
