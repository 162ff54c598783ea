/*
 * Finds where a popup belongs in the active scene and turns a template into a prepared popup.
 * Place copies either a live entity or a loaded resource, checks the copy's kind through the
 * isType callback, and hides its optional parts before handing it over. FindSceneRoot and Place
 * log their failures and return null, so callers need to test the result.
 */
#include "foundation/view/PopupBuilder.h"

#include "foundation/core/ImageLoader.h"
#include "foundation/core/Log.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/Canvas.h"

namespace com::korvunworks::foundation::popups {

using korvun::engine::Log;

namespace {

constexpr const char* kRootTag = "master canvas";

} // namespace

eng::Transform* FindSceneRoot()
{
    eng::Scene& scene = eng::Engine::Current().GetScenes().ActiveScene();
    const std::vector<eng::Entity*> roots = scene.RootEntities();
    // Every root is searched for the tag first, so a tagged object under the last root wins over a
    // canvas under the first.
    for (eng::Entity* top : roots)
        for (eng::Transform* each : top->GetAllInChildren<eng::Transform>(true))
            if (each->GetEntity().tag == kRootTag) return each;
    for (eng::Entity* top : roots)
        if (eng::Canvas* canvas = top->GetInChildren<eng::Canvas>()) {
            Log::Warning("No object tagged '{0}' was found: popups go under the scene's first canvas '{1}' instead.",
                kRootTag, canvas->GetEntity().name);
            return &canvas->GetTransform();
        }
    Log::Error("No object tagged '{0}' and no canvas in the scene: the popup has no parent.", kRootTag);
    return nullptr;
}

Popup* Place(const eng::Entity* original, const std::shared_ptr<const eng::Template>& resource, eng::Transform* root,
    bool (*isType)(const Popup&))
{
    if (!original && !resource) {
        Log::Error("A popup builder has no template to copy.");
        return nullptr;
    }
    // When both sources are given, the live entity is the one copied.
    eng::Entity& copy = original ? eng::Instantiate(*original, root) : eng::Copy(*resource, root);
    Popup* popup = copy.Get<Popup>();
    // The null test has to come first, as isType takes a reference. A copy that fails either test
    // is destroyed, so no stray object stays under the root.
    if (!popup || !isType(*popup)) {
        Log::Error(
            "Popup template '{0}' holds no popup of the kind asked for.", resource ? resource->Path() : copy.name);
        eng::Destroy(copy);
        return nullptr;
    }
    // A template object kept inactive in the scene copies inactive: its parts are hidden here all the same,
    // before any command runs.
    popup->PrepareCopy();
    return popup;
}

std::shared_ptr<const eng::Template> LoadTemplate(const std::string& path)
{
    return eng::Resources::LoadTemplate(path);
}

std::shared_ptr<eng::Sprite> LoadPicture(const std::string& path)
{
    return ImageLoader::Load(path);
}

} // namespace com::korvunworks::foundation::popups
