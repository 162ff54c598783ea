#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

namespace eng {
class PostProcessVolume;
} // namespace eng

namespace korvun::engine {

/// Switches the ambient occlusion of a post-processing volume by the player's video setting: at creation, and
/// again whenever the settings card changes the setting.
class PostProcessingProfileSettings final : public eng::Script {
    ENG_SCRIPT(PostProcessingProfileSettings, 0)

public:
    /// Ambient occlusion drawn exactly when the video setting `ambientOcculsion` is 1; a volume without the
    /// effect is logged at debug level and left as it is.
    void ApplySettings();
    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::PostProcessVolume> volume;

protected:
    void OnCreated() override;
};

} // namespace korvun::engine
