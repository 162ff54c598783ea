#pragma once

#include "game/app/settings/ButtonEvents.h"
#include "game/initiatives/TechCard.h"
#include "game/view/Window.h"

#include "foundation/data/Serializable.h"
#include "foundation/view/CardLayout.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Button;
class Entity;
class Label;
class UiRect;
} // namespace eng

namespace korvun::ui {
class ProgressIndicator;
class Tab;
class TabGroup;
class TouchZone;
} // namespace korvun::ui

namespace korvun::engine {
class MiniView;
} // namespace korvun::engine

namespace korvun::game {

class BuffCard;
class CommandWorld;

class CommandOverview;
class CommandWindowTutorial;
class TechCardView;

/// The full-screen window in which the player reviews the operation and funds initiatives: an overview card and
/// the initiatives card on its hex grid, switched by a row of tabs, under a header of the region's money,
/// pro-government support, corruption and inflation, each bar with the preview of what the selected initiative
/// would change. The game view's command button and the command key open it; the same key, the close button and
/// the back key close it. Whether it is open, and on which tab, is kept in the saved game.
class CommandWindow final : public Window, public korvun::engine::Serializable {
    ENG_SCRIPT(CommandWindow, 0)

public:
    using Tab = ui::TechCard::Tab;
    static constexpr const char* kLayout = "prefabs/hud/CommandWindow";
    static constexpr const char* kDesktopLayout = "PC/prefabs/hud/CommandWindow";
    /// The card shown: the overview, or one initiative tab.
    enum class Shown : int32_t { Overview = -1, Government = 0, Civilian = 1, Military = 2 };

    CommandWindow();
    ~CommandWindow() override;

    // ---- Keys (each answers whether it used the key) ----

    bool OnButtonOpen(const ButtonEvents::Key& key);
    bool OnButtonClose(const ButtonEvents::Key& key);
    bool OnButtonOverview(const ButtonEvents::Key& key);
    bool OnButtonSwitchGov(const ButtonEvents::Key& key);
    bool OnButtonSwitchCivilian(const ButtonEvents::Key& key);
    bool OnButtonSwitchMilitary(const ButtonEvents::Key& key);
    bool OnButtonSwitchMultiplayer(const ButtonEvents::Key& key);
    /// Why the window may not open now (an ability aimed, a tutorial running, no headquarters yet, ...); none
    /// when it may. In a tutorial the keys are refused; the command button, which the tutorial points at, is not.
    std::optional<std::string> OpenRefusal(bool byKey = true) const;
    /// The command button: opens the window when it may, else says why in the screen's error box.
    void TryOpen();
    /// The tutorial steps that run inside the window.
    CommandWindowTutorial& tutorialSteps() { return *m_tutorial; }

    // ---- Cards ----

    void SwitchOverview();
    void SwitchGovernmentTechs();
    void SwitchCivilianTechs();
    void SwitchMilitaryTechs();
    void SwitchMultiplayerTechs() { }
    /// Switches to the card and selects its tab, as its key does.
    void Show(Shown card);
    Shown CurrentCard() const { return m_shown; }

    // ---- The header ----

    /// The money, support, corruption and inflation bars and the money text, then the current card.
    void ReloadGui();
    void ResetPreviewIndicators();
    void SetPreviewIndicators(const ui::TechCard::PurchasePreview& preview);

    // ---- The command centre's scene ----

    /// Binds the scene to the window: its floor follows the map's kind, its camera films into the window's
    /// picture while the window shows, and it grows with every initiative applied. A scene bound to a game that
    /// has already grown (a loaded one) replays the world's count.
    void ConfigureCommandWorld(CommandWorld& scene, int32_t floorType);

    /// Open or closed, and the card shown; then the command centre's count.
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;

    void Reflect(eng::Fields& fields) override;

    bool desktop = false;
    eng::Handle<CommandOverview> overview;
    eng::Handle<TechCardView> techs;
    eng::Handle<ui::TabGroup> tabs;
    eng::Handle<ui::Tab> tabOverview;
    eng::Handle<ui::Tab> tabGovernment;
    eng::Handle<ui::Tab> tabCivilian;
    eng::Handle<ui::Tab> tabMilitary;
    eng::Handle<ui::Tab> tabMultiplayer;
    std::vector<eng::Handle<ui::TouchZone>> touchZones;
    eng::Handle<eng::Label> teamCapacity;
    eng::Handle<ui::ProgressIndicator> fundsFill;
    eng::Handle<ui::ProgressIndicator> proGovernment;
    eng::Handle<ui::ProgressIndicator> corruption;
    eng::Handle<ui::ProgressIndicator> inflationIndicator;
    eng::Handle<eng::Button> closeButton;
    eng::Handle<eng::Entity> perksButton;
    /// The list of the game's perks and advisors, shown on the overview tab only; may be absent.
    eng::Handle<BuffCard> buffCard;
    eng::Handle<eng::Label> operationTitle;
    // What the tutorial's bubbles highlight.
    eng::Handle<eng::UiRect> govSupportBox;
    eng::Handle<eng::UiRect> corruptionIndicatorBox;
    eng::Handle<eng::UiRect> corruptionBox;
    eng::Handle<eng::UiRect> inflationBox;
    /// The command centre's scene, and the picture that shows it; either may be absent.
    eng::Handle<CommandWorld> commandWorld;
    eng::Handle<korvun::engine::MiniView> commandWorldMiniView;

protected:
    void OnCreated() override;
    /// Takes its place on the game screen, its command button and its keys, once the screen is there.
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void JoinScreen();
    void ListenTo(ButtonEvents& keys);
    void StopListening();
    void OnWillShow();
    void OnDidShow();
    void OnWillHide();
    void SwitchTechs(Tab tab);
    bool SwitchKey(ui::Tab* tab, void (CommandWindow::*to)());
    bool TutorialActive() const;
    /// The scene and its camera on or off with the window.
    void ShowCommandWorld(bool shown);

    std::unique_ptr<korvun::engine::CardLayout<CommandWindow>> m_layout;
    Shown m_shown = Shown::Overview;
    eng::Handle<ButtonEvents> m_keys;
    eng::Connection m_will_show;
    eng::Connection m_did_show;
    eng::Connection m_will_hide;
    eng::Connection m_close_click;
    eng::Connection m_open_click;
    std::vector<eng::Connection> m_tab_clicks;
    eng::Connection m_improved;
    std::optional<Shown> m_open_after_load; ///< A saved game had the window open on that card.
    std::unique_ptr<CommandWindowTutorial> m_tutorial;
};

} // namespace korvun::game
