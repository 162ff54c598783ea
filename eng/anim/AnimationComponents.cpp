#include "eng/anim/AnimationClip.h"
#include "eng/anim/Animator.h"
#include "eng/anim/AnimatorController.h"
#include "eng/anim/ParticleSystem.h"
#include "eng/anim/Timeline.h"
#include "eng/core/ComponentType.h"
#include "eng/res/Resources.h"

ENG_COMPONENT_LIBRARY(eng_anim, eng::Animator, eng::PlayableDirector, eng::ParticleSystem, eng::ParticleSystemRenderer)

namespace {

// The result shares ownership with the typed pointer. Constness is lost along with the type, so
// code that casts it back must still treat the asset as read-only: one loaded clip is shared by
// its users.
template <class T> std::shared_ptr<void> Erased(std::shared_ptr<const T> asset)
{
    return std::const_pointer_cast<void>(std::static_pointer_cast<const void>(std::move(asset)));
}

// Asset fields name clips, controllers and timelines by path; a missing one animates nothing.
const bool eng_anim_assets = [] {
    eng::Resources::RegisterAssetLoader(
        eng::AssetInfoOf<eng::AnimationClip>(),
        [](std::string_view path) { return Erased(eng::AnimationClip::Load(path)); },
        [] { return Erased<eng::AnimationClip>(std::make_shared<eng::AnimationClip>()); });
    eng::Resources::RegisterAssetLoader(
        eng::AssetInfoOf<eng::AnimatorController>(),
        [](std::string_view path) { return Erased(eng::AnimatorController::Load(path)); },
        [] { return Erased<eng::AnimatorController>(std::make_shared<eng::AnimatorController>()); });
    eng::Resources::RegisterAssetLoader(
        eng::AssetInfoOf<eng::TimelineAsset>(),
        [](std::string_view path) { return Erased(eng::TimelineAsset::Load(path)); },
        [] { return Erased<eng::TimelineAsset>(std::make_shared<eng::TimelineAsset>()); });
    // The value means nothing by itself; returning one lets the registrations run as this
    // constant's initialiser.
    return true;
}();

} // namespace
