/*
 * Runs a window's opening and closing and the effects it has on the rest of the game. OnCreated
 * builds the fader and hangs the camera lock, the hiding of the map's interface and the zoom on
 * its events, so these follow the fade and not the call to Open. Sound, the pause and the
 * open-window count change at once in Open and Close. Holds are counted, so what Open retains
 * Close has to release under the same conditions.
 */
#include "game/view/Window.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/settings/PlayerSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/view/GameView.h"
#include "game/view/IWindowCamera.h"
#include "game/view/Tutorial.h"
#include "game/world/GlobalState.h"
#include "game/world/WorldController.h"

#include "foundation/core/Log.h"
#include "foundation/core/Utils.h"
#include "foundation/geometry/SoundController.h"
#include "foundation/view/Fader.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Transform.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

using korvun::engine::Fader;
using korvun::engine::Log;
using korvun::engine::SoundController;

namespace {
constexpr float kOpenEffectsLevel = -20.0f; ///< dB while a window is open, outside matches.
// The level Close sets, in dB: a fixed value, not the one that was in force before Open.
constexpr float kClosedEffectsLevel = -6.0f;
} // namespace

// Both are defined here because the header only declares Fader, and a unique_ptr needs the
// complete type to destroy it.
Window::Window() = default;
Window::~Window() = default;

void Window::OnCreated()
{
    rect = GetEntity().Get<eng::UiRect>();
    if (eng::PanelGroup* group = panelGroup.Get()) {
        m_fader = std::make_unique<Fader>(*group, 0.0f);
        // Scales the fader's own speeds: a fadeSpeed of 2 doubles both.
        m_fader->showSpeed *= fadeSpeed;
        m_fader->hideSpeed *= fadeSpeed;
    }
    // Overwrites the option fields, so a derived window that wants other rules has to set them
    // after this has run. It comes before the fader check, so a window without a panel group gets
    // the options too.
    SetOptions(true, true, true, true, true, false);
    if (!m_fader) return;
    // When the fade-in ends the map's interface hides first, then the camera zooms out.
    m_did_show_rule = m_fader->OnDidShow.Connect([this](Fader&) { ShowRule(); });
    // The lock spans the whole visit: it is set as the fade-in begins and lifted only when the
    // fade-out has ended.
    m_will_show_lock = m_fader->OnWillShow.Connect([this](Fader&) { SetCameraInteraction(false); });
    m_did_hide_unlock = m_fader->OnDidHide.Connect([this](Fader&) { SetCameraInteraction(true); });
    m_did_show_zoom = m_fader->OnDidShow.Connect([this](Fader&) { AutoZoomOut(false); });
}

void Window::OnDestroyed()
{
    if (m_fader) m_fader->Destroy();
}

void Window::SetOptions(
    bool pause, bool hide_ui, bool autoZoomOut, bool cameraInteraction, bool hide_world, bool camera_off)
{
    autopause = pause;
    hideui = hide_ui;
    autoZoomOutOnOpen = autoZoomOut;
    disableCameraInteraction = cameraInteraction;
    hideWorld = hide_world;
    disableCamera = camera_off;
}

bool Window::IsOpen() const
{
    return m_fader && m_fader->IsFullyVisible();
}

bool Window::IsFading() const
{
    return m_fader && m_fader->IsFading();
}

// An object named "Market" gives "window.cs-Market". Open and Close each build the key afresh, so
// the object's name must not change in between, or the release would miss the hold.
std::string Window::PauseKey() const
{
    return "window.cs-" + GetEntity().name;
}

WorldController* Window::world() const
{
    const GameView* view = gameView.Get();
    return view != nullptr ? view->world() : nullptr;
}

bool Window::TutorialEnabled() const
{
    const GameView* view = gameView.Get();
    const Tutorial* tutorial = view != nullptr ? view->tutorial() : nullptr;
    return tutorial != nullptr && tutorial->Active();
}

// Null means the settings are not known yet; LowEndGraphics takes that as normal graphics.
GameSettings* Window::readSettings() const
{
    WorldController* running = world();
    if (running == nullptr || !running->playerSettings().IsRead()) return nullptr;
    return &running->playerSettings().Get();
}

bool Window::LowEndGraphics() const
{
    const GameSettings* settings = readSettings();
    return settings != nullptr && settings->potato;
}

void Window::Open()
{
    if (!CanOpen()) return;
    GameView* view = gameView.Get();
    if (autoZoomOutOnOpen) {
        SoundController::FadeBGM(0.75f, 0.0f, -1);
        // A match keeps its effects level. With no world running there is no match, so the effects
        // are lowered.
        const WorldController* running = world();
        const bool match = running != nullptr && running->launchdata != nullptr && running->launchdata->isMultiplayer();
        if (!match) SoundController::sharedInstance().SFXChannel.SetLevel(kOpenEffectsLevel);
    }
    if (TutorialEnabled() && view != nullptr)
        if (eng::Entity* cog = view->tutorialSettingsCog.Get()) cog->SetActive(false);
    if (!GetEntity().ActiveInHierarchy()) GetEntity().SetActive(true);
    if (m_fader) {
        // Retained only with both a fader and a view, the same test that guards the release in
        // Close.
        if (view != nullptr) view->openWindows.Retain();
        m_fader->FadeIn();
    } else {
        Log::Warning("Can't open window '{0}', it's fader component isn't initialized. Maybe the window isn't active?",
            korvun::Utils::GetObjectPath(&GetEntity()));
    }
    if (autopause) {
        // Counts the holds this window has made, so that Close can return exactly that many: after
        // two opens it releases twice.
        ++numPauseRetains;
        GlobalState::IsMenuShown().Retain(PauseKey());
    }
}

// Runs at the end of the fade-in, so the map and its interface stay in view while the window
// appears.
void Window::ShowRule()
{
    GameView* view = gameView.Get();
    if (!hideui || view == nullptr) return;
    view->hideUI.Retain();
    if (hideWorld && LowEndGraphics())
        if (eng::Entity* root = view->worldRoot.Get()) root->SetActive(false);
}

void Window::Close()
{
    // The derived window's own work comes while the pause and the other holds are still in place.
    CloseActions();
    GameView* view = gameView.Get();
    if (autopause) {
        const std::string key = PauseKey();
        for (; numPauseRetains > 0; --numPauseRetains)
            GlobalState::IsMenuShown().Release(key);
        numPauseRetains = 0;
    }
    if (hideui && view != nullptr) {
        view->hideUI.Release();
        if (hideWorld && LowEndGraphics())
            if (eng::Entity* root = view->worldRoot.Get()) root->SetActive(true);
    }
    if (autoZoomOutOnOpen) {
        SoundController::FadeBGM(1.0f, 1.0f, 1);
        SoundController::sharedInstance().SFXChannel.SetLevel(kClosedEffectsLevel);
    }
    if (TutorialEnabled() && m_fader && view != nullptr) {
        // Connected before FadeOut below, so the coming hide event reaches it. The settings button
        // returns only after the fade, and only if no other window holds openWindows.
        m_cog_back = m_fader->OnDidHide.Connect([this](Fader&) {
            GameView* shown = gameView.Get();
            if (shown != nullptr && shown->openWindows.Available())
                if (eng::Entity* cog = shown->tutorialSettingsCog.Get()) cog->SetActive(true);
            m_cog_back = {};
        });
    }
    if (m_fader) {
        // Released before the fade, so this window's own hold no longer counts when the hide event
        // above tests openWindows.
        if (view != nullptr) view->openWindows.Release();
        m_fader->FadeOut();
    }
}

void Window::OpenWithSound()
{
    // Asked here as well as in Open, so that a refused window makes no click.
    if (!CanOpen()) return;
    SoundController::Click();
    Open();
}

void Window::CloseWithSound()
{
    SoundController::Clack();
    Close();
}

void Window::Toggle()
{
    if (IsOpen())
        Close();
    else
        Open();
}

void Window::ToggleWithSound()
{
    if (!IsOpen()) {
        OpenWithSound();
        // OpenWithSound plays its own click; going on would add the closing sound.
        return;
    }
    SoundController::Clack();
    Close();
}

void Window::SetCameraInteraction(bool enabled)
{
    if (Tutorial::IsActive() || !disableCameraInteraction) return;
    const WorldController* running = world();
    if (running == nullptr || !running->AreAllHQsPlaced()) return;
    const GameView* view = gameView.Get();
    // The sense turns round: enabled = false locks the camera.
    if (view != nullptr && view->camera != nullptr) view->camera->LockInteraction(!enabled);
}

void Window::AutoZoomOut(bool ignoreThreshold)
{
    if (!autoZoomOutOnOpen) return;
    const GameView* view = gameView.Get();
    IWindowCamera* camera = view != nullptr ? view->camera : nullptr;
    if (camera == nullptr) return;
    // With the threshold at 0.8 a zoom of 0.7 is left alone, while 0.8 or more animates.
    if (!ignoreThreshold && camera->GetZoom() < autoZoomOutThreshold) return;
    const WorldController* running = world();
    // Without a running world the camera heads for the default vector in place of the world's
    // centre.
    const eng::Vector3 centre = running != nullptr ? running->GetTransform().Position() : eng::Vector3 {};
    camera->AnimateTo({ centre.x, centre.y }, 1.0f, 2.0f);
}

void Window::Reflect(eng::Fields& f)
{
    f.Add("gameView", gameView);
    f.Add("fadeSpeed", fadeSpeed).Min(0.1f).Max(10.0f);
    f.Add("panelGroup", panelGroup);
    f.Add("autoZoomOutThreshold", autoZoomOutThreshold);
}

} // namespace korvun::game
