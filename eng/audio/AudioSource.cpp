/*
 * Passes play, stop and seek requests to the current audio device, which knows a source by its
 * object id. The source itself holds only settings, so without a device requests do nothing and
 * queries answer false or 0. Creation turns the authored mixer and group names into an output
 * group, enabling may start the clip, and disabling or destruction stops the source. Listeners
 * join and leave the device as they are enabled and disabled.
 */
#include "eng/audio/AudioSource.h"

#include "eng/audio/AudioClip.h"
#include "eng/audio/AudioDevice.h"
#include "eng/audio/AudioMixer.h"
#include "eng/core/Console.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"

namespace eng {

AudioSource::~AudioSource()
{
    // Stop passes false here so that one-shots play on; a source that goes away passes true
    // instead.
    if (AudioDevice* device = CurrentAudioDevice()) device->StopSource(GetObjectId(), true);
}

void AudioSource::Play()
{
    AudioDevice* device = CurrentAudioDevice();
    if (!device || !IsActiveAndEnabled()) return;
    if (!clip) {
        // The voice of an earlier clip may still be playing after the field was cleared, so it is
        // stopped.
        device->StopSource(GetObjectId(), false);
        return;
    }
    device->Start(*this, clip, false, 1.0f);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> one_shot, float volume_scale)
{
    AudioDevice* device = CurrentAudioDevice();
    if (!device || !one_shot || !IsActiveAndEnabled()) return;
    device->Start(*this, std::move(one_shot), true, volume_scale);
}

void AudioSource::Stop()
{
    if (AudioDevice* device = CurrentAudioDevice()) device->StopSource(GetObjectId(), false);
}

bool AudioSource::isPlaying() const
{
    AudioDevice* device = CurrentAudioDevice();
    return device && device->IsPlaying(GetObjectId(), false);
}

float AudioSource::time() const
{
    AudioDevice* device = CurrentAudioDevice();
    return device ? device->SourceTime(GetObjectId()) : 0.0f;
}

void AudioSource::SetTime(float seconds)
{
    if (AudioDevice* device = CurrentAudioDevice()) device->SetSourceTime(GetObjectId(), seconds);
}

void AudioSource::Reflect(Fields& fields)
{
    fields.Add("clip", clip);
    fields.Add("volume", volume).Min(0).Max(1);
    fields.Add("pitch", pitch).Min(0);
    fields.Add("loop", loop);
    fields.Add("playOnAwake", playOnAwake);
    fields.Add("outputMixer", m_mixer_path);
    fields.Add("outputGroup", m_group_name);
}

void AudioSource::ResolveAuthored()
{
    // A group already set, by code or by copying another source, wins over the authored names.
    if (m_group_name.empty() || outputAudioMixerGroup) return;
    std::shared_ptr<AudioMixer> mixer = m_mixer_path.empty() ? nullptr : AudioMixer::Load(m_mixer_path);
    if (mixer) outputAudioMixerGroup = mixer->FindGroup(m_group_name);
    // An empty mixer path, a mixer that did not load and an unknown group name all end here.
    if (!outputAudioMixerGroup)
        Console::PrintError("Audio source '" + GetEntity().name + "': no group '" + m_group_name + "' in mixer '"
            + m_mixer_path + "'; it plays straight to the listener");
}

void AudioSource::OnCreated()
{
    ResolveAuthored();
}

void AudioSource::OnEnabled()
{
    if (playOnAwake) Play();
}

void AudioSource::OnDisabled()
{
    if (AudioDevice* device = CurrentAudioDevice()) device->StopSource(GetObjectId(), true);
}

AudioListener::~AudioListener()
{
    // Covers a listener destroyed without having been disabled first.
    if (AudioDevice* device = CurrentAudioDevice()) device->RemoveListener(*this);
}

void AudioListener::Reflect(Fields& fields)
{
    fields.Add("volume", volume).Min(0).Max(1);
}

void AudioListener::OnEnabled()
{
    if (AudioDevice* device = CurrentAudioDevice()) device->AddListener(*this);
}

void AudioListener::OnDisabled()
{
    if (AudioDevice* device = CurrentAudioDevice()) device->RemoveListener(*this);
}

} // namespace eng
