/*
 * Builds a column of developer buttons and carries out their actions on the running game. Build
 * adds the fixed buttons first, then those for the desktop cameras if the current scenes hold such
 * a camera. AddButton places each button by how many came before it and keeps its click connection
 * in the panel. The world is reached through gameView, which Build leaves unset: until the caller
 * sets it, the pot of gold and the minimap background do nothing.
 */
#include "game/debug/DebugButtons.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/initiatives/Tech.h"
#include "game/initiatives/TechCard.h"
#include "game/map/cameras/LerpCamera3d.h"
#include "game/map/cameras/ScreenGrabCamera.h"
#include "game/matchrecords/seams/MultiplayerController.h"
#include "game/menus/MenuHome.h"
#include "game/menus/MenuWidgets.h"
#include "game/tokens/Deployment.h"
#include "game/view/GameView.h"
#include "game/world/LaunchQueries.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "eng/core/Engine.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/ui/Button.h"
#include "eng/ui/UiRect.h"
#include "foundation/core/Log.h"

#include <utility>

namespace korvun::game {

using korvun::engine::Log;

// The button callbacks hold references to the panel and to the settings, so both must outlive the
// buttons.
DebugButtons& DebugButtons::Build(eng::Transform& parent, const std::string& name, GameSettings& settings)
{
    eng::UiRect& rect = AddRect(parent, name, { 0, 0 }, { 1, 1 });
    DebugButtons& panel = rect.GetEntity().Add<DebugButtons>();
    panel.content = &rect;
    panel.AddButton("Pot of Gold", [&panel](eng::Button&, const std::string&) { panel.GivePotOfGold(); });
    // A competitive result against a player of the developer's own rank, to see the rank move without a match.
    for (const bool won : { true, false })
        panel.AddButton(won ? kVersusWinLabel : kVersusLossLabel, [won, &settings](eng::Button&, const std::string&) {
            // The rank is read at the click, not when the panel is built, so the opponent's rank
            // follows earlier wins and losses.
            const int32_t change = MultiplayerController::DebugChangeVersusRank(settings, won, settings.versus_rank);
            Log::Debug("The versus rank moved by {0} to {1}", change, settings.versus_rank);
        });
    // The phone home's beta of two languages, to try their texts wherever the developer stands.
    panel.AddButton(kLanguageBetaLabel, [](eng::Button&, const std::string&) { MenuHome::ShowNewLanguagePopup(); });
    // The desktop map's screen grab writes the map's background picture of the multiplayer map.
    if (eng::Engine::Current().GetScenes().FindOfType<korvun::engine::ScreenGrabCamera>() != nullptr)
        panel.AddButton(
            "Save Minimap Background", [&panel](eng::Button&, const std::string&) { panel.SaveMinimapBackground(); });
    // The desktop map camera's poses, taken where the developer has brought the camera.
    if (eng::Engine::Current().GetScenes().FindOfType<LerpCamera3d>() != nullptr) {
        using Tool = void (LerpCamera3d::*)();
        // Pointers to member functions let one loop make the four buttons. Each callback copies
        // its pointer, since this array is gone by the time of a click.
        const std::pair<const char*, Tool> tools[]
            = { { "Record Overview", &LerpCamera3d::RecordOverview }, { "Record Detail", &LerpCamera3d::RecordDetail },
                  { "Default Overview", &LerpCamera3d::SwitchToDefaultOverview },
                  { "Default Detail", &LerpCamera3d::SwitchToDefaultDetail } };
        for (const auto& [title, tool] : tools)
            panel.AddButton(title, [tool](eng::Button&, const std::string&) {
                // The camera is looked up again at each click, because the one found while
                // building may have left with its scene. Without a camera the click does nothing.
                if (auto* camera = eng::Engine::Current().GetScenes().FindOfType<LerpCamera3d>()) (camera->*tool)();
            });
    }
    return panel;
}

eng::Button& DebugButtons::AddButton(const std::string& title, SliderEvent callback)
{
    eng::Transform& parent = content ? content->GetTransform() : GetTransform();
    // The offset is the button's centre below the parent's top edge, with 6 units between buttons.
    // At a height of 44 the first stands at -28, the second at -78 and the third at -128. It
    // counts the buttons already listed, so it must be worked out before this one is added.
    const float y = -(kButtonHeight + 6.0f) * static_cast<float>(buttons.size()) - kButtonHeight / 2 - 6.0f;
    eng::Button& button = game::AddButton(parent, title, title, { 0.5f, 1.0f }, { 300, kButtonHeight }, 18);
    button.GetEntity().Get<eng::UiRect>()->SetAnchoredPosition({ 0, y });
    buttons.emplace_back(&button);
    m_clicks.push_back(button.onClick.Connect([&button, title, callback] {
        // An empty callback is allowed; the button then appears but does nothing.
        if (callback) callback(button, title);
    }));
    return button;
}

void DebugButtons::ToggleThese(const std::string& name, bool state)
{
    // The search includes inactive objects, otherwise a node switched off here could not be found
    // to switch it on again.
    for (eng::Transform* node : eng::Engine::Current().GetScenes().FindAllOfType<eng::Transform>(true))
        if (node->GetEntity().name == name) node->GetEntity().SetActive(state);
}

void DebugButtons::SaveMinimapBackground()
{
    auto* grab = eng::Engine::Current().GetScenes().FindOfType<korvun::engine::ScreenGrabCamera>();
    WorldController* world = gameView ? gameView->world() : nullptr;
    // The picture needs the camera to take it and the launch data to name it after the region; if
    // either is missing, nothing is written.
    if (grab == nullptr || world == nullptr || world->launchdata == nullptr) return;
    const eng::IoValue<std::filesystem::path> written = grab->SaveMultiplayerMinimapScreenshot(
        korvun::engine::ScreenGrabCamera::MinimapBackgroundsFolder(), world->launchdata->GetActualRegionName());
    if (written.HasError()) Log::Error("The minimap background was not saved: {0}", written.ErrorText());
}

// Without a simulation nothing is given at all. Past that check, the tech card, the training queue
// and the launch data are each optional, and a missing one skips only its own gift. Another click
// adds the money and the trainees again.
void DebugButtons::GivePotOfGold()
{
    WorldController* world = gameView ? gameView->world() : nullptr;
    if (world == nullptr || world->simulation == nullptr) return;
    Log::Info("Gave Pot of Gold");
    world->simulation->dollar_currency += 1500.0f;
    if (korvun::ui::TechCard* card = korvun::ui::TechCard::Of(*world))
        for (Tech* tech : card->Lookup())
            card->PadlockTech(tech, false);
    if (Deployment* queue = Deployment::Of(world)) {
        // Eight international and two national trainees make up the ten, each requested by its own
        // call.
        for (int i = 0; i < 8; ++i)
            queue->SpawnTrainee(1, Partisan::International, 0);
        for (int i = 0; i < 2; ++i)
            queue->SpawnTrainee(1, Partisan::National, 0);
    }
    if (world->launchdata != nullptr) world->launchdata->staff.Add(launch_queries::StaffOrdinal("TrainedMonkey"));
}

} // namespace korvun::game
