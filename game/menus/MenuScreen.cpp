#include "game/menus/MenuScreen.h"

#include "game/menus/DoRUV.h"

#include "game/app/shell/App.h"

#include "eng/core/Entity.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

GameSettings& MenuScreen::settings()
{
    return App::sharedSettings();
}

void MenuScreen::OnCreated()
{
    eng::Entity& entity = GetEntity();
    if (!canvasGroup) {
        eng::PanelGroup* group = entity.Get<eng::PanelGroup>();
        canvasGroup = group != nullptr ? group : &entity.Add<eng::PanelGroup>();
    }
    if (!rectTransform) rectTransform = entity.Get<eng::UiRect>();
    if (!doRUV) doRUV = entity.GetInParents<DoRUV>();
}

} // namespace korvun::game
