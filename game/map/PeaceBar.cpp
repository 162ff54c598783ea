/*
 * Runs the peace negotiation window from the region's state. On creation it registers itself with
 * the game view and the HUD above it. Each SimulateQ0 then refreshes the bar and the cross, asks
 * ShouldOpen for the verdict, and opens or closes the window together with the container it shares
 * with the large project.
 */
#include "game/map/PeaceBar.h"

#include "game/view/BottomBar.h"
#include "game/view/GameHUD3d.h"
#include "game/view/GameView.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "foundation/data/Context.h"
#include "foundation/view/ProgressIndicator.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Transform.h"
#include "eng/ui/Image.h"

namespace korvun::game {

using Official = com::korvunworks::foundation::MetaVariables::OfficialScenario;

void PeaceBar::OnCreated()
{
    Window::OnCreated();
    // It stands over the map and leaves the game, the interface and the camera as they are.
    SetOptions(false, false, false, false, true, false);
    if (GameView* view = GetEntity().GetInParents<GameView>(true)) {
        view->peaceButton = *this;
        if (GameHUD3d* hud = view->GetEntity().GetInChildren<GameHUD3d>(true)) {
            hud->peaceBar = *this;
            hud->peaceBarProgress = progressIndicator;
        }
    }
}

// Two scenarios go by progress alone, so any percentage above zero opens the bar; the embassy
// scenario follows the visibility of the reputation bar. Multiplayer is tested first, so there the
// started flag decides whatever the scenario.
bool PeaceBar::ShouldOpen(const WorldSimulation& global, const WorldController& world, bool reputationShown)
{
    const LaunchData* launch = world.launchdata.get();
    if (launch == nullptr || launch->isMultiplayer()) return global.taliban_negotiation_started;
    if (launch->IsScenario(Official::InsurgentTank) || launch->IsScenario(Official::BeforeTheStorm))
        return global.negotiation_peace_perc > 0.0f;
    if (launch->IsScenario(Official::EmbassyEvacuation)) return reputationShown;
    return global.taliban_negotiation_started;
}

eng::Entity& PeaceBar::Container()
{
    eng::Transform* parent = GetEntity().GetTransform().Parent();
    return parent != nullptr ? parent->GetEntity() : GetEntity();
}

void PeaceBar::SimulateQ0(WorldSimulation& global, WorldController& running)
{
    // Stays false when the view, the bottom bar or the reputation bar is absent, which keeps the
    // embassy scenario's window closed.
    bool reputationShown = false;
    if (const GameView* view = gameView.Get())
        if (const BottomBar* bar = view->bottomBar.Get())
            if (const korvun::ui::ProgressIndicator* reputation = bar->authorityBar.Get())
                reputationShown = reputation->GetEntity().ActiveInHierarchy();
    const bool open = ShouldOpen(global, running, reputationShown);
    const bool multiplayer = running.launchdata != nullptr && running.launchdata->isMultiplayer();
    // Progress is a fraction, shown as a percentage: 0.35 sets the bar to 35. In multiplayer
    // neither the bar nor the cross is touched here.
    if (!multiplayer) {
        if (korvun::ui::ProgressIndicator* bar = progressIndicator.Get())
            bar->SetValue(global.negotiation_peace_perc * 100.0f);
        if (eng::Image* mark = cross.Get()) mark->GetEntity().SetActive(global.taliban_walk_out);
    }
    if (open) {
        Container().SetActive(true);
        if (!IsOpen()) Open();
        return;
    }
    // Without a large project the container stays active even while the window is closed. Once one
    // is bound, closing hides the container too, unless MakeActive has been called.
    Container().SetActive(lip.Get() == nullptr || activeOverride);
    if (IsOpen()) Close();
}

void PeaceBar::MakeActive()
{
    Container().SetActive(true);
    // No method of this class resets the override, so one call keeps the place shown on later
    // turns.
    activeOverride = true;
}

void PeaceBar::InitLIP(eng::Entity& project)
{
    lip = project;
}

void PeaceBar::Serialize(korvun::engine::Context& context, korvun::engine::Phase)
{
    if (korvun::ui::ProgressIndicator* bar = progressIndicator.Get()) {
        context.Serialize(*bar);
        return;
    }
    // A layout without the bar still keeps the record's three values.
    float values[3] = {};
    // The count must match the indicator's record, or whatever follows in the stream would be read
    // from the wrong place. Loaded values are dropped.
    for (float& value : values)
        context.Serialize(value);
}

void PeaceBar::Reflect(eng::Fields& f)
{
    Window::Reflect(f);
    f.Add("progressIndicator", progressIndicator);
    f.Add("cross", cross);
}

} // namespace korvun::game
