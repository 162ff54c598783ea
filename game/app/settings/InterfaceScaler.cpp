/*
 * Copies the chosen resolution's interface scaling to the canvas on the scaler's own entity, first
 * when the scaler is enabled and later through FollowResolution, which updates a single root.
 */
#include "game/app/settings/InterfaceScaler.h"

#include "game/app/settings/KorvunResolution.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/ui/Canvas.h"

#include <vector>

namespace korvun::game {

void InterfaceScaler::Reflect(eng::Fields& f)
{
    f.Add("root", root);
}

void InterfaceScaler::OnEnabled()
{
    Apply();
}

void InterfaceScaler::Apply()
{
    if (eng::Canvas* canvas = GetEntity().Get<eng::Canvas>())
        canvas->matchWidthOrHeight = KorvunResolution::ScalingFromCurrent();
}

bool InterfaceScaler::FollowResolution()
{
    eng::Engine* engine = eng::Engine::TryCurrent();
    if (engine == nullptr) return false;
    const std::vector<InterfaceScaler*> scalers = engine->GetScenes().FindAllOfType<InterfaceScaler>(false);
    // The outer loop sets the priority: with both roots running, the menus' scaler is updated and
    // the in-game one keeps its old value.
    for (const InterfaceRoot wanted : { InterfaceRoot::Menus, InterfaceRoot::GameView })
        for (InterfaceScaler* scaler : scalers)
            if (scaler->root == wanted) {
                scaler->Apply();
                return true;
            }
    return false;
}

} // namespace korvun::game
