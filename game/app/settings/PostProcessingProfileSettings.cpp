/*
 * Copies the player's ambient occlusion choice onto the effect in a post-processing volume's
 * profile. It runs at creation and whenever ApplySettings is called, reading the shared settings
 * each time, so the choice must be stored beforehand.
 */
#include "game/app/settings/PostProcessingProfileSettings.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"

#include "eng/core/Fields.h"
#include "eng/render/PostProcessing.h"
#include "foundation/core/Log.h"
#include "foundation/core/Utils.h"

namespace korvun::engine {

void PostProcessingProfileSettings::OnCreated()
{
    ApplySettings();
}

void PostProcessingProfileSettings::ApplySettings()
{
    const eng::PostProcessVolume* post = volume.Get();
    eng::AmbientOcclusion* occlusion
        = post && post->profile ? post->profile->TryGetSettings<eng::AmbientOcclusion>() : nullptr;
    if (!occlusion) {
        Log::Debug("Unable to locate ambient occlussion on {0}", Utils::GetObjectPath(this));
        return;
    }
    bool on = game::App::sharedSettings().video.ambientOcculsion == 1;
    occlusion->active = on;
    // The override state is raised even when switching off, so that the volume's false value takes
    // part instead of being ignored.
    occlusion->enabled.overrideState = true;
    occlusion->enabled.value = on;
}

void PostProcessingProfileSettings::Reflect(eng::Fields& f)
{
    f.Add("volume", volume);
}

} // namespace korvun::engine
