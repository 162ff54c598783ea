/*
 * Plays one clip through the shared SoundController and keeps a handle to the pool source that
 * took it. Play fills that handle; Stop, volume and SetVolume go through it and do nothing, or
 * give 0, once it is empty.
 */
#include "foundation/geometry/Sound.h"

#include "eng/audio/AudioSource.h"

namespace korvun::engine {

Sound::Sound(std::shared_ptr<const eng::AudioClip> sound)
    : clip(std::move(sound))
{
}

// Reaches for the shared controller at once, so constructing from a path can bring that controller
// into being.
Sound::Sound(const std::string& path)
    : clip(SoundController::sharedInstance().Load(path, true))
{
}

bool Sound::Play(SoundController::Group group, float vol)
{
    // A pool source the service has since given to another clip no longer plays this sound.
    if (const eng::AudioSource* playing = source.Get(); playing && playing->isPlaying() && playing->clip == clip)
        return false;
    if (mute) return false;
    eng::AudioSource* started = SoundController::Play(clip, group, vol);
    // A null answer empties the handle, dropping the earlier playback.
    source = started ? eng::Handle<eng::AudioSource>(*started) : eng::Handle<eng::AudioSource>();
    return true;
}

void Sound::PlayAndForget(SoundController::Group group, float vol)
{
    SoundController::Play(clip, group, vol);
}

void Sound::Stop()
{
    if (eng::AudioSource* playing = source.Get()) playing->Stop();
}

float Sound::volume() const
{
    const eng::AudioSource* playing = source.Get();
    return playing ? playing->volume : 0.0f;
}

void Sound::SetVolume(float value)
{
    if (eng::AudioSource* playing = source.Get()) playing->volume = value;
}

} // namespace korvun::engine
