/*
 * Keeps the list of playing voices and moves it on by frame time. Voices refer to their sources by
 * id and are looked up again each frame, so a source that has gone ends its voices at the next
 * Advance. Advance sets gains and pitch, passes the voices to Output, then moves them on. Every
 * removal goes through End, which tells the backend through Ended.
 */
#include "eng/audio/AudioDevice.h"

#include "eng/audio/AudioClip.h"
#include "eng/audio/AudioMixer.h"
#include "eng/audio/AudioSource.h"
#include "eng/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
AudioSource* SourceOf(const AudioVoice& voice)
{
    return dynamic_cast<AudioSource*>(FindObject(voice.source));
}
} // namespace

uint64_t AudioDevice::Start(
    AudioSource& source, std::shared_ptr<const AudioClip> clip, bool one_shot, float volume_scale)
{
    // One-shots already playing through the source are left to finish.
    if (!one_shot) StopSource(source.GetObjectId(), false);
    AudioVoice voice;
    voice.id = m_next_voice++;
    voice.source = source.GetObjectId();
    voice.clip = std::move(clip);
    voice.group = source.outputAudioMixerGroup;
    voice.one_shot = one_shot;
    voice.volume_scale = volume_scale;
    m_voices.push_back(std::move(voice));
    return m_voices.back().id;
}

void AudioDevice::End(std::size_t index)
{
    // Moved out before the erase, so Ended gets a whole voice that is no longer in the list, its
    // clip still held.
    AudioVoice ended = std::move(m_voices[index]);
    m_voices.erase(m_voices.begin() + static_cast<std::ptrdiff_t>(index));
    Ended(ended);
}

void AudioDevice::StopSource(ObjectId source, bool one_shots_too)
{
    // Backwards, because End erases: the indices still to visit stay valid.
    for (std::size_t i = m_voices.size(); i-- > 0;)
        if (m_voices[i].source == source && (one_shots_too || !m_voices[i].one_shot)) End(i);
}

bool AudioDevice::IsPlaying(ObjectId source, bool one_shots_too) const
{
    return std::any_of(m_voices.begin(), m_voices.end(),
        [&](const AudioVoice& voice) { return voice.source == source && (one_shots_too || !voice.one_shot); });
}

float AudioDevice::SourceTime(ObjectId source) const
{
    for (const AudioVoice& voice : m_voices)
        if (voice.source == source && !voice.one_shot)
            return static_cast<float>(voice.position / voice.clip->frequency());
    return 0.0f;
}

void AudioDevice::SetSourceTime(ObjectId source, float seconds)
{
    for (AudioVoice& voice : m_voices)
        if (voice.source == source && !voice.one_shot) {
            double frames = std::max(0.0, static_cast<double>(seconds)) * voice.clip->frequency();
            // A seek past the end stops at the clip's length; the next Advance then ends the
            // voice, or wraps it to 0 if it loops.
            voice.position = std::min(frames, static_cast<double>(voice.clip->samples()));
        }
}

void AudioDevice::AddListener(AudioListener& listener)
{
    if (std::find(m_listeners.begin(), m_listeners.end(), listener.GetObjectId()) == m_listeners.end())
        m_listeners.push_back(listener.GetObjectId());
}

void AudioDevice::RemoveListener(AudioListener& listener)
{
    std::erase(m_listeners, listener.GetObjectId());
}

float AudioDevice::ListenerVolume() const
{
    // The first listener still there is the one heard.
    for (ObjectId id : m_listeners)
        if (auto* listener = dynamic_cast<AudioListener*>(FindObject(id)))
            return std::clamp(listener->volume, 0.0f, 1.0f);
    // With no listener every gain is 0, but voices still advance and end on time.
    return 0.0f;
}

void AudioDevice::Advance(double seconds)
{
    float heard = ListenerVolume();
    for (std::size_t i = m_voices.size(); i-- > 0;) {
        AudioSource* source = SourceOf(m_voices[i]);
        if (!source) {
            End(i);
            continue;
        }
        AudioVoice& voice = m_voices[i];
        float group_gain = voice.group ? voice.group->Gain() : 1.0f;
        float volume = std::clamp(source->volume, 0.0f, 1.0f);
        voice.gain = volume * std::max(voice.volume_scale, 0.0f) * group_gain * heard;
        // A pitch of zero or below holds the voice at its position; a pitch that is not finite
        // plays at normal speed.
        voice.step = std::isfinite(source->pitch) ? std::max(source->pitch, 0.0f) : 1.0;
        voice.loop = !voice.one_shot && source->loop;
    }
    Output(m_voices, seconds);
    for (std::size_t i = m_voices.size(); i-- > 0;) {
        AudioVoice& voice = m_voices[i];
        double length = static_cast<double>(voice.clip->samples());
        voice.position += seconds * voice.clip->frequency() * voice.step;
        if (voice.position < length) continue;
        // Wrapping keeps the overshoot: in a 48000-frame clip, 48380 becomes 380. An empty clip
        // ends even when looping, since fmod by 0 gives NaN.
        if (voice.loop && length > 0.0)
            voice.position = std::fmod(voice.position, length);
        else
            End(i);
    }
}

AudioDevice* CurrentAudioDevice()
{
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetBackend().GetAudioDevice() : nullptr;
}

} // namespace eng
