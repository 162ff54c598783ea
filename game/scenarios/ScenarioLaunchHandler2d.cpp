/*
 * Asks the player before launching a scenario folder, and builds the popup that advertises the
 * creator app. A launch request raises a flag, shows a confirmation and passes the path on only
 * after "Yes"; the answers arrive later through callbacks that share state with the request. The
 * advert is built transparent, faded in by Show and faded out by GoClose.
 */
#include "game/scenarios/ScenarioLaunchHandler2d.h"

#include "game/scenarios/MenuScenarios.h"

#include "game/app/shell/App.h"
#include "game/menus/DoRUV2d.h"
#include "game/menus/MenuWidgets.h"
#include "game/windows/MenuPopup.h"
#include "game/windows/ScenarioLaunch.h"
#include "game/world/WorldController.h"

#include "foundation/data/Locale.h"
#include "foundation/view/Fader.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Screen.h"
#include "eng/ui/Button.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"

#include <filesystem>

namespace korvun::game {

using korvun::engine::Locale;

ScenarioLaunchHandler2d::ScenarioLaunchHandler2d(DoRUV2d& root)
    : launcher(root)
{
}

void ScenarioLaunchHandler2d::HandleLaunchQuery(const std::string&) { }

void ScenarioLaunchHandler2d::LaunchScenarioAtPath(const std::string& path, bool isTest)
{
    // Requests arriving while a confirmation is open are dropped, not queued.
    if (isLaunchingScenario) return;
    isLaunchingScenario = true;
    std::filesystem::path folder(path);
    // A trailing separator leaves the filename empty: "maps/castle/" is cut to "maps/castle", so
    // the popup names "castle".
    if (!folder.has_filename()) folder = folder.parent_path();
    const std::string name = folder.filename().string();
    const DoRUV2d* menus = launcher.Get();
    // A loaded world means a game is running, which selects the text that warns about unsaved
    // progress.
    const bool playing
        = menus != nullptr && App::GetWorld(menus->GetEntity().GetScene().GetEngine().GetScenes()) != nullptr;
    const std::string text = playing
        ? Locale::Text("Vesko has been requested to load custom scenario \"{0}\". You will lose any unsaved "
                       "progress. Would you like to continue?",
            name)
        : Locale::Text("Vesko has been requested to load custom scenario \"{0}\". Would you like to continue?", name);
    // The popup can outlive this handler, so its answers test this weak pointer before touching
    // any member.
    std::weak_ptr<bool> alive = m_alive;
    // Shared by both callbacks, because the closing one has to know whether "Yes" came first;
    // otherwise it would lower the flag during a launch.
    auto accepted = std::make_shared<bool>(false);
    eng::Transform* root = launcher ? &launcher->GetEntity().GetTransform() : nullptr;
    MenuPopup::Show(
        root, Locale::Text("Launch Custom Scenario?"), text, Locale::Text("No"), Locale::Text("Yes"), [](MenuPopup&) {},
        [this, alive, accepted, path, isTest](MenuPopup&) {
            if (alive.expired()) return;
            *accepted = true;
            // Passes a lookup rather than a pointer, so the menu root is resolved through its
            // handle whenever the launch asks for it, and may then be null.
            ScenarioLaunch::LaunchScenario(
                path, [menus = launcher]() -> com::korvunworks::foundation::IScenarioLauncher* { return menus.Get(); },
                "", isTest);
        },
        // "No" and closing without an answer end the confirmation; after "Yes" the flag stays for the handler's life.
        [this, alive, accepted] {
            if (!alive.expired() && !*accepted) isLaunchingScenario = false;
        });
}

MenuPopupScenarioCreatorAd& MenuPopupScenarioCreatorAd::Build(eng::Transform& parent)
{
    eng::UiRect& rect = AddRect(parent, "Scenario Creator Advert", { 0, 0 }, { 1, 1 });
    auto& group = rect.GetEntity().Add<eng::PanelGroup>();
    AddPanel(rect.GetTransform(), "Shade", { 0, 0 }, { 1, 1 }, { 0, 0, 0, 0.6f });
    AddCard(rect.GetTransform(), "Box", { 0.08f, 0.3f }, { 0.92f, 0.7f }, MenuLook::kPanel);
    AddLabel(rect.GetTransform(), "Title", Locale::Text("<b>Scenario Creator</b>"), 36, { 0.12f, 0.58f },
        { 0.88f, 0.68f }, MenuLook::kTitle);
    AddLabel(rect.GetTransform(), "Text",
        Locale::Text("Make your own scenarios with the free Scenario Creator app, then play and share them here."), 24,
        { 0.12f, 0.44f }, { 0.88f, 0.58f });
    auto& popup = rect.GetEntity().Add<MenuPopupScenarioCreatorAd>();
    // Show needs this group for its fader, so it is set before the popup is returned.
    popup.canvasGroup = group;
    eng::Button& close = AddButton(rect.GetTransform(), "Close", Locale::Text("Close"), { 0.3f, 0.36f }, { 180, 56 });
    popup.m_clicks.push_back(close.onClick.Connect([&popup] { popup.GoClose(); }));
    eng::Button& buy
        = AddButton(rect.GetTransform(), "Store", Locale::Text("Get the App"), { 0.7f, 0.36f }, { 180, 56 });
    popup.m_clicks.push_back(buy.onClick.Connect([&popup] { popup.GoBuy(); }));
    group.alpha = 0;
    return popup;
}

// Both are defined here because the header only declares Fader, and the unique_ptr member needs
// the complete type to destroy it.
MenuPopupScenarioCreatorAd::MenuPopupScenarioCreatorAd() = default;
MenuPopupScenarioCreatorAd::~MenuPopupScenarioCreatorAd() = default;

void MenuPopupScenarioCreatorAd::Show()
{
    // The fader is made on the first Show and reused afterwards; GoClose does nothing before that.
    if (!m_fader) m_fader = korvun::engine::Fader::ForDialog(*this, canvasGroup.Get(), m_hidden);
    if (m_fader) m_fader->FadeIn();
}

void MenuPopupScenarioCreatorAd::GoClose()
{
    if (m_fader) m_fader->FadeOut();
}

void MenuPopupScenarioCreatorAd::GoBuy()
{
    // The market scheme opens the app's page in Android's store app. The advert is not closed by
    // this.
    eng::Screen::OpenURL("market://details?id=" + MenuScenarios::CreatorPackageId());
}

} // namespace korvun::game
