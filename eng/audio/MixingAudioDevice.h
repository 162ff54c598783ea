#pragma once

#include "eng/audio/AudioDevice.h"

#include <cstdint>
#include <vector>

namespace eng {

/// The headless backend's sound: while a capture runs, every frame's voices are mixed into stereo float samples
/// at a fixed rate, so tests can read what played. Nobody hears the mix otherwise, so frames outside a capture
/// are not mixed (the voices still advance and end on time), which keeps long simulation runs fast.
class MixingAudioDevice final : public AudioDevice {
public:
    static constexpr int kOutputRate = 48000;
    static constexpr int kOutputChannels = 2;

    /// Starts keeping mixed samples (dropping any kept before).
    void StartCapture();
    void StopCapture() { m_capturing = false; }
    bool Capturing() const { return m_capturing; }
    /// Interleaved left/right samples kept since the capture started.
    const std::vector<float>& Captured() const { return m_captured; }
    /// The largest absolute sample of the last frame mixed (0 for a frame outside a capture).
    float LastFramePeak() const { return m_last_peak; }

protected:
    void Output(const std::vector<AudioVoice>& voices, double seconds) override;

private:
    std::vector<float> m_frame;
    std::vector<float> m_captured;
    double m_pending_frames = 0.0; ///< Fractions of an output frame carried between frames.
    float m_last_peak = 0.0f;
    bool m_capturing = false;
};

} // namespace eng
