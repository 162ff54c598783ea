#include "game/view/GameView.h"

#include "game/view/Clock.h"
#include "game/view/Tutorial.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "foundation/core/Log.h"
#include "foundation/data/Context.h"
#include "foundation/data/Locale.h"
#include "foundation/view/ErrorBox.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Transform.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

using korvun::engine::Context;
using korvun::engine::Log;
using korvun::engine::Phase;
using korvun::engine::SerializationVersion;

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

bool GameView::Join(WorldController& running)
{
    worldController = running;
    // The map's hover tooltips are kept inside the first area of the map's interface.
    running.mapInterfaceArea = {};
    if (eng::Entity* ui = mainMapUI.Get(); ui != nullptr && !ui->GetTransform().Children().empty())
        running.mapInterfaceArea = ui->GetTransform().Children().front()->GetEntity().Get<eng::UiRect>();
    ShowLook(running.AreAllHQsPlaced() ? Look::Show : Look::PreHq);
    if (running.TakeOverPending("GameView", *this)) return true;
    Log::Warning("The turn clock has no place for the game view; its parts are not refreshed each turn.");
    return false;
}

void GameView::ShowLook(Look value)
{
    look = value;
    if (eng::Entity* ui = mainMapUI.Get()) ui->SetActive(value == Look::Show);
}

void GameView::ReloadGui()
{
    const WorldController* running = world();
    if (running == nullptr || running->simulation == nullptr) return;
    const WorldSimulation& region = *running->simulation;
    if (eng::Label* left = leftText.Get())
        left->SetText(korvun::engine::Locale::Text("{0}", korvun::engine::Locale::Number(region.gov_supporter, false)));
    if (eng::Label* right = rightText.Get())
        right->SetText(
            korvun::engine::Locale::Text("{0}", korvun::engine::Locale::Number(region.hostile_supporter, false)));
}

void GameView::SimulateQ0(WorldSimulation& global, WorldController& running)
{
    if (Clock* controls = clock.Get()) controls->SimulateQ0(global, running);
    ReloadGui();
}

void GameView::Setup(WorldSimulation& global, WorldController& running, LoadPhase phase)
{
    if (Clock* controls = clock.Get()) controls->Setup(global, running, phase);
    if (phase == LoadPhase::NexusPlaced) ShowLook(Look::Show);
}

void GameView::Serialize(Context& context, Phase phase)
{
    if (context.version >= SerializationVersion::V22) context.Chapter("GameView");
    if (phase == Phase::Loading) ShowLook(Look::Show);
    // The windows, the event popup, the news page and the bottom bar keep their records here, in that order.
    context.Chapter("gameview");
    if (phase == Phase::Loading) ReloadGui();
}

void GameView::Reflect(eng::Fields& f)
{
    f.Add("world", worldController);
    f.Add("tutorial", tutorialRef);
    f.Add("tutorialSettingsCog", tutorialSettingsCog);
    f.Add("worldRoot", worldRoot);
    f.Add("clock", clock);
    f.Add("errorBox", errorBox);
    f.Add("leftText", leftText);
    f.Add("rightText", rightText);
    f.Add("mainMapUI", mainMapUI);
}

} // namespace korvun::game
