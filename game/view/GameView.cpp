#include "game/view/GameView.h"

#include "game/view/Tutorial.h"
#include "game/world/WorldController.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"

namespace korvun::game {

GameView::GameView()
    : openWindows(0, "openWindows")
    , hideUI(0, "hideUI")
{
}

WorldController* GameView::world() const
{
    return worldController.Get();
}

Tutorial* GameView::tutorial() const
{
    return tutorialRef.Get();
}

void GameView::Reflect(eng::Fields& f)
{
    f.Add("world", worldController);
    f.Add("tutorial", tutorialRef);
    f.Add("tutorialSettingsCog", tutorialSettingsCog);
    f.Add("worldRoot", worldRoot);
}

} // namespace korvun::game
