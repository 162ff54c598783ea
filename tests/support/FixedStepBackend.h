#pragma once

#include "eng/core/Backend.h"

namespace test_support {

/// A headless backend whose every frame lasts the same time, for tests that only drive the engine's frames.
class FixedStepBackend final : public eng::Backend {
public:
    explicit FixedStepBackend(double frame_seconds = 1.0 / 60.0)
        : m_frame_seconds(frame_seconds)
    {
    }
    double FrameDeltaSeconds() override { return m_frame_seconds; }
    void PollEvents(eng::Input&, eng::AppEvents&) override { }
    void Present() override { }
    void ApplyFrameSettings(const eng::FrameSettings&) override { }
    bool IsHeadless() const override { return true; }

private:
    double m_frame_seconds;
};

} // namespace test_support
