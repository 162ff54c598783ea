#include "eng/audio/AudioClip.h"
#include "eng/audio/AudioSource.h"
#include "eng/core/ComponentType.h"
#include "eng/res/Resources.h"

ENG_COMPONENT_LIBRARY(eng_audio, eng::AudioSource, eng::AudioListener)

namespace {
// Asset fields name clips by path. A clip that is missing or broken plays silence (the store prints its line).
const bool eng_audio_assets = [] {
    eng::Resources::RegisterAssetLoader(
        eng::AssetInfoOf<eng::AudioClip>(),
        [](std::string_view path) {
            return std::const_pointer_cast<void>(std::static_pointer_cast<const void>(eng::AudioClip::Load(path)));
        },
        [] {
            return std::static_pointer_cast<void>(
                std::make_shared<eng::AudioClip>("Missing", 48000, 1, std::vector<float> {}));
        });
    return true;
}();
} // namespace
