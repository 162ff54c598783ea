/*
 * Follows one infrastructure project turn by turn and decides whether its bar or the negotiation
 * bar holds their shared place. SimulateQ0 drives it: it finds the negotiation bar, binds the
 * project through Init, then either updates the bar, gives up the place, or keeps the place with
 * the window closed. The active flag and the timer carry the state between turns, and once active
 * is cleared nothing here but OnCreated sets it again. ShowPopUp runs apart from this, on the
 * button, and reads the same bound project.
 */
#include "game/hud/ProgressBarLIP.h"

#include "game/map/PeaceBar.h"
#include "game/tokens/Infrastructure.h"
#include "game/tokens/WorldTokens.h"
#include "game/view/EventPopup.h"
#include "game/view/GameView.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/view/AnimatorHelper.h"
#include "foundation/view/FlyingText.h"
#include "foundation/view/ProgressIndicator.h"

#include "eng/anim/Animator.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/res/Resources.h"
#include "eng/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace korvun::game {

using korvun::engine::Locale;

// Constructor and destructor are defined here because the header only forward-declares
// AnimatorHelper, and the unique_ptr that owns it needs the complete type to delete it.
ProgressBarLIP::ProgressBarLIP() = default;
ProgressBarLIP::~ProgressBarLIP() = default;

void ProgressBarLIP::OnCreated()
{
    Window::OnCreated();
    if (eng::Animator* played = animator.Get())
        helper = std::make_unique<korvun::engine::AnimatorHelper>(played, "complete", false, true);
    // It stands over the map without pausing the game or taking the map's interface away.
    SetOptions(false, false, false, false, true, false);
    active = true;
}

Infrastructure* ProgressBarLIP::lip() const
{
    return m_lip.Get();
}

void ProgressBarLIP::Init(Infrastructure& project)
{
    m_lip = project;
    // The handle holds a plain Window, so the cast picks out a real PeaceBar; any other window in
    // that place is not told about the project.
    if (auto* negotiation = dynamic_cast<PeaceBar*>(peaceBar.Get())) negotiation->InitLIP(project.GetEntity());
    eng::Image* shown = icon.Get();
    if (shown == nullptr || project.iconProgressBar.empty()) return;
    static constexpr std::string_view kPicture[] = { ".png" };
    if (eng::Resources::FindFile(project.iconProgressBar, kPicture))
        shown->sprite = eng::Resources::LoadSprite(project.iconProgressBar);
    else
        korvun::engine::Log::Warning("The project's bar icon '{0}' is not found.", project.iconProgressBar);
}

int32_t ProgressBarLIP::Percent(float health)
{
    // Rounding down keeps 100 for a whole project: 0.999 gives 99 and 0.567 gives 56. Values
    // outside 0 to 1 are clamped first, so 1.2 gives 100.
    return static_cast<int32_t>(std::floor(std::clamp(health, 0.0f, 1.0f) * 100.0f));
}

void ProgressBarLIP::ShowHolder(bool show)
{
    if (eng::Entity* place = holder.Get())
        place->SetActive(show);
    else
        GetEntity().SetActive(show);
}

void ProgressBarLIP::SimulateQ0(WorldSimulation& global, WorldController& running)
{
    // The negotiation bar shares the place; a layout that does not name it finds it on the game screen.
    if (peaceBar.Get() == nullptr)
        if (const GameView* view = gameView.Get()) peaceBar = view->peaceButton;
    // The project spawns with the map's set-up or a later event; the bar takes it up on the next turn.
    if (m_lip.Get() == nullptr && running.tokens != nullptr) {
        // Only the first project found is followed. Init comes after the negotiation bar lookup
        // above because it hands that bar the project's entity.
        const std::vector<Infrastructure*> projects = running.tokens->GetTokens<Infrastructure>();
        if (!projects.empty()) Init(*projects.front());
    }
    Infrastructure* project = m_lip.Get();
    // While active holds, this branch wins even if the project has already been introduced. On
    // turn 4 a bound project falls through to the branches below; from turn 5 it is handled here.
    if (project != nullptr && active && Simulator::gameturn() >= kFirstTurn) {
        // The scripted events act on an introduction once per game.
        running.events.trigger.Invoke(project->TriggerName("intro"), nullptr);
        const float health = project->health;
        const int32_t percent = Percent(health);
        if (korvun::ui::FlyingText* change = flyingtext.Get()) change->SetValue(static_cast<float>(percent), false);
        if (health > 0.0f && health < 1.0f) {
            ShowHolder(true);
            if (!IsOpen()) Open();
            if (eng::Image* mark = cross.Get()) mark->GetEntity().SetActive(false);
        } else {
            // Health is at or beyond one end of its range here. The first such turn starts the
            // countdown, 12 turns for a completed project or 6 for a destroyed one by default. A
            // later turn that finds it elapsed clears active, and the place is given up or kept by
            // the code below from the next call on.
            const bool whole = health >= 1.0f;
            if (whole && helper != nullptr) helper->Play("complete");
            if (!timer.running())
                timer.Restart(static_cast<float>(whole ? turnsHideSinceRepair : turnsHideSinceBreak), false);
            else if (timer.Elapsed())
                active = false;
        }
        if (korvun::ui::ProgressIndicator* bar = progressIndicator.Get()) bar->SetValue(static_cast<float>(percent));
        return;
    }
    // Reached before the first turn, after the countdown, or without a project. The window is
    // closed before its holder is hidden, then the negotiation bar takes the place; a window that
    // is not a PeaceBar is simply activated.
    if (global.dam_introduced || project == nullptr) {
        if (IsOpen()) Close();
        ShowHolder(false);
        if (auto* negotiation = dynamic_cast<PeaceBar*>(peaceBar.Get()))
            negotiation->MakeActive();
        else if (Window* other = peaceBar.Get())
            other->GetEntity().SetActive(true);
        return;
    }
    // A project exists but is not yet introduced, so its holder stays visible with the window
    // closed and the negotiation bar is left alone.
    ShowHolder(true);
    if (IsOpen()) Close();
}

std::string ProgressBarLIP::PopupBody(const Infrastructure& project, const WorldSimulation& global)
{
    const std::string integrity = Locale::Text("Dam integrity is at {0:P0}.", std::clamp(project.health, 0.0f, 1.0f));
    if (!global.lip_started) return integrity + " " + Locale::Text(project.popupPreBuild);
    // With a base of 3, a modifier of 1 and additional supplies, this is 3 + 1 + 1 + 1 = 6 trucks.
    const int32_t trucks = global.convoy_base_num_trucks + global.convoy_num_trucks_mod
        + (global.convoy_additional_supplies ? 1 : 0) + 1;
    // Six turns make a month. A delay count of 6 gives 1 month by whole division, 13 turns until
    // the spawn give 3 by rounding up, and the longer one, 3, is shown.
    const int32_t months = std::max(global.convoy_delay_count / 6,
        static_cast<int32_t>(std::ceil(static_cast<float>(global.convoy_turns_until_spawn()) / 6.0f)));
    const std::string convoy = Locale::Text(
        " Materials per convoy: ~{0:F1}.\nMonths until next convoy: {1}, Total number of trucks lost: {2}.",
        global.convoy_truck_actual_value() * static_cast<float>(trucks) * 100.0f, months,
        global.convoy_num_trucks_destroyed_total);
    return integrity + " " + Locale::Text(project.popupPostBuild) + convoy;
}

void ProgressBarLIP::ShowPopUp()
{
    Infrastructure* project = m_lip.Get();
    GameView* view = gameView.Get();
    WorldController* running = view != nullptr ? view->world() : nullptr;
    // A missing view leaves running null, so this return also guards the uses of view below.
    if (project == nullptr || running == nullptr || running->simulation == nullptr) return;
    if (!view->CanShowDialog()) return;
    view->ShowDialog(Locale::Text(project->popupTitle), PopupBody(*project, *running->simulation), project->popupImage,
        project->lipZone, true, static_cast<int32_t>(EventPopup::Category::Default));
}

// The bound project, the active flag and the timer are running state and are not listed as fields.
void ProgressBarLIP::Reflect(eng::Fields& f)
{
    Window::Reflect(f);
    f.Add("progressIndicator", progressIndicator);
    f.Add("cross", cross);
    f.Add("flyingtext", flyingtext);
    f.Add("icon", icon);
    f.Add("turnsHideSinceBreak", turnsHideSinceBreak);
    f.Add("turnsHideSinceRepair", turnsHideSinceRepair);
    f.Add("animator", animator);
    f.Add("holder", holder);
    f.Add("peaceBar", peaceBar);
}

} // namespace korvun::game
