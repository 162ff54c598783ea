/*
 * Mixes the voices of each device frame into stereo samples by stepping through their clips with
 * linear interpolation. Positions advance only in local copies, as the voices are read-only here.
 */
#include "eng/audio/MixingAudioDevice.h"

#include "eng/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace eng {

void MixingAudioDevice::StartCapture()
{
    m_captured.clear();
    m_capturing = true;
}

void MixingAudioDevice::Output(const std::vector<AudioVoice>& voices, double seconds)
{
    // Whole frames are taken and the rest is carried: at 0.0001 s a call, 4.8 gives 4 and leaves
    // 0.8, then 5.6 gives 5. The carry also runs outside a capture.
    m_pending_frames += std::max(seconds, 0.0) * kOutputRate;
    auto frames = static_cast<std::size_t>(m_pending_frames);
    m_pending_frames -= static_cast<double>(frames);
    m_last_peak = 0.0f;
    if (!m_capturing) return;
    m_frame.assign(frames * kOutputChannels, 0.0f);
    for (const AudioVoice& voice : voices) {
        if (voice.gain <= 0.0f) continue;
        const AudioClip& clip = *voice.clip;
        int64_t length = clip.samples();
        if (length == 0) continue;
        // Clip frames per output frame: the clip's rate against ours, times the pitch.
        double step = voice.step * clip.frequency() / kOutputRate;
        double position = voice.position;
        for (std::size_t frame = 0; frame < frames; ++frame, position += step) {
            if (position >= static_cast<double>(length)) {
                if (!voice.loop) break;
                // A large step can pass the end of a short clip several times over, which one
                // subtraction would not undo.
                position = std::fmod(position, static_cast<double>(length));
            }
            auto at = static_cast<int64_t>(position);
            // The last frame blends into the first when looping and into itself otherwise, so no
            // read passes the end.
            auto next = at + 1 < length ? at + 1 : (voice.loop ? 0 : at);
            auto blend = static_cast<float>(position - static_cast<double>(at));
            for (int channel = 0; channel < kOutputChannels; ++channel) {
                float sample = clip.Sample(at, channel) * (1.0f - blend) + clip.Sample(next, channel) * blend;
                m_frame[frame * kOutputChannels + static_cast<std::size_t>(channel)] += sample * voice.gain;
            }
        }
    }
    for (float& sample : m_frame) {
        // Limited only after the voices are summed, so the peak is at most 1.
        sample = std::clamp(sample, -1.0f, 1.0f);
        m_last_peak = std::max(m_last_peak, std::abs(sample));
    }
    m_captured.insert(m_captured.end(), m_frame.begin(), m_frame.end());
}

} // namespace eng
