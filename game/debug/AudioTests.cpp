/*
 * Plays clips through the sound service in small scenes for a listener to follow, without checking
 * the outcome itself. The tests share the one SoundController, so the quieter effects level that
 * two of them set remains after they return.
 */
#include "game/debug/AudioTests.h"

#include "foundation/core/Rand.h"
#include "foundation/geometry/Sound.h"
#include "foundation/geometry/SoundController.h"

#include "eng/audio/AudioClip.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"

namespace korvun::tests {

using korvun::engine::Sound;
using korvun::engine::SoundController;

namespace {
constexpr const char* kLaugh = "audio/childrenlaugh";
constexpr const char* kCough = "audio/cough";
constexpr int kForgottenCoughs = 100;
} // namespace

void AudioTests::OnCreated()
{
    // TestPresistent loads another scene, which this component has to survive.
    GetEntity().KeepAcrossLoads();
}

void AudioTests::TestSoundWrapper()
{
    Sound laugh(kLaugh);
    laugh.Play(SoundController::Group::sfx, 1.0f);
    // Still playing from this handle: the second request must not start a copy.
    laugh.Play(SoundController::Group::sfx, 1.0f);
    Sound cough(kCough);
    // The flag is set before the first request and cleared before the second, so the same handle
    // is tried both muted and unmuted.
    cough.mute = true;
    cough.Play(SoundController::Group::sfx, 1.0f);
    cough.mute = false;
    cough.Play(SoundController::Group::sfx, 1.0f);
    for (int i = 0; i < kForgottenCoughs; ++i)
        cough.PlayAndForget(SoundController::Group::sfx, 1.0f);
}

std::array<std::string, AudioTests::kBurst> AudioTests::TestMultipleSFX()
{
    SoundController::sharedInstance().SFXChannel.SetLevel(kQuietEffects);
    std::array<std::string, kBurst> chosen;
    // Fifteen draws from six clips must repeat some, so the burst also plays a clip more than
    // once.
    for (std::string& clip : chosen) {
        clip = kEffects[static_cast<size_t>(
            korvun::engine::Rand::Default().RandomInt(0, static_cast<int32_t>(kEffects.size())))];
        SoundController::Play(clip, SoundController::Group::sfx, 1.0f);
    }
    return chosen;
}

void AudioTests::TestRepeatSFX()
{
    StartCoro(RepeatOnce(kLaugh));
}

// The clip name is taken by value because the coroutine runs on after TestRepeatSFX returns, when
// a reference to its temporary string would dangle.
eng::Coro AudioTests::RepeatOnce(std::string clip)
{
    SoundController& sounds = SoundController::sharedInstance();
    const std::shared_ptr<const eng::AudioClip> loaded = sounds.Load(clip, true);
    SoundController::Play(loaded, SoundController::Group::sfx, 1.0f);
    // A clip that failed to load has no length to read, so the wait is then 0 seconds.
    co_yield eng::Seconds { loaded != nullptr ? loaded->length() : 0.0f };
    SoundController::Play(loaded, SoundController::Group::sfx, 1.0f);
}

void AudioTests::TestPresistent()
{
    SoundController& sounds = SoundController::sharedInstance();
    sounds.SFXChannel.SetLevel(kQuietEffects);
    // The clips are requested before the scene change, so they are already loaded when it happens.
    for (const char* clip : kEffects)
        sounds.Load(clip, true);
    GetEntity().GetScene().GetEngine().GetScenes().Load("Game2d");
}

} // namespace korvun::tests
