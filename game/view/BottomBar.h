#pragma once

#include "game/view/HudSelectable.h"
#include "game/world/SimulationInterfaces.h"

#include "foundation/data/Serializable.h"
#include "foundation/geometry/Interpolator.h"
#include "foundation/view/CardLayout.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Methods.h"
#include "eng/core/Script.h"

#include <memory>
#include <optional>
#include <string>

namespace eng {
class Animator;
class Label;
class PanelGroup;
class UiRect;
} // namespace eng

namespace korvun::ui {
class FlyingText;
class ProgressIndicator;
} // namespace korvun::ui

namespace korvun::engine {
class AnimatorHelper;
class StateSprite;
} // namespace korvun::engine

namespace korvun::game {

class CenterConsole;
class GameView;
class NewsConsole;
class NoIntelConsole;
class RegionConsole;
class YesIntelConsole;

/// The reputation and stability bars and the money's and reputation's change texts of a display that follows the
/// region each turn (the bottom bar, the desktop's top strip); any may be absent.
struct RegionTurnDisplays {
    korvun::ui::ProgressIndicator* authorityBar = nullptr;
    korvun::engine::AnimatorHelper* authorityLoss = nullptr; ///< Plays "AuthorityLoss" on the reputation bar.
    korvun::ui::FlyingText* money = nullptr;
    korvun::ui::FlyingText* authority = nullptr;
    korvun::ui::ProgressIndicator* stability = nullptr;

    /// The reputation bar jolts when its whole number (halves to even) drops, then takes the reputation, within
    /// 0..authorityMax when one is given; the change texts count whole money and reputation; the stability bar
    /// shows the zones' average stability progress in percent.
    void Show(const WorldSimulation& global, std::optional<float> authorityMax) const;
};

/// The strip at the bottom of the game screen: the money, the reputation and stability bars with their rising
/// change texts, and in the middle a console about the object of interest (the region, or the selected zone with
/// or without intel). A change of console fades the old card out and the new one in. The numbers refresh once a
/// turn; the record keeps whether the two bars are shown and their values.
class BottomBar final : public eng::Script, public ISimulateQ0, public korvun::engine::Serializable {
    ENG_SCRIPT(BottomBar, 0)
    ENG_METHODS(GoCenterConsole)

public:
    /// Alpha units a second of a console's fade.
    static constexpr float kSwitchSpeed = 10.0f;

    BottomBar();
    ~BottomBar() override;

    /// Takes the new object of interest; none falls back to the selected zone, then to the region (warned).
    void SetHudSelected(std::optional<HudSelectable> selectable);
    bool IsSelected(const HudSelectable& selectable) const { return hudSelectable == selectable; }
    void SetZoneSelected() { ReloadGui(); }
    /// The money, then the console of the object still on screen.
    void ReloadGui();
    /// Fades the shown console out and the named one in.
    void Switch(const std::string& target);
    /// A click on the centre: the shown console's own action, unless the tutorial keeps it.
    void GoCenterConsole();
    /// The change texts count from the region's values now, so the first turn shows no change from nothing.
    void PrimeChanges();
    void ShowAuthorityBar(bool show);
    void ShowStabilityBar(bool show);
    bool AuthorityBarShown() const;
    bool StabilityBarShown() const;
    /// The console card shown now ("region", "yesintel", "nointel", "news"), or empty.
    std::string CurrentCard() const;

    void SimulateQ0(WorldSimulation& global, WorldController& world) override;
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;
    /// The record of a screen without a bottom bar: two hidden bars at 0; read past on load.
    static void SerializeEmpty(korvun::engine::Context& context, korvun::engine::Phase phase);

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void Reflect(eng::Fields& fields) override;

    korvun::engine::CardLayout<BottomBar> layout;
    eng::Handle<GameView> gameView;
    eng::Handle<korvun::ui::ProgressIndicator> authorityBar;
    eng::Handle<korvun::ui::ProgressIndicator> stabilityBar;
    eng::Handle<korvun::ui::ProgressIndicator> payday;
    eng::Handle<korvun::ui::ProgressIndicator> paydayfill;
    eng::Handle<eng::Label> team_capacity; ///< The money.
    eng::Handle<korvun::ui::FlyingText> flyingtext;
    eng::Handle<korvun::ui::FlyingText> flyingtextAuthority;
    eng::Handle<korvun::ui::FlyingText> flyingtextBubble;
    eng::Handle<korvun::engine::StateSprite> consoleBackground;
    eng::Handle<eng::PanelGroup> centerConsole;
    eng::Handle<eng::Animator> centerConsoleAnimator;
    eng::Handle<eng::Animator> authorityBarProgressAnimator;
    /// The centre console's entrance ("CenterConsoleShow"), played with the first console it shows; it plays on
    /// while the game stands still.
    std::unique_ptr<korvun::engine::AnimatorHelper> helper;
    /// The reputation bar's jolt when its whole number drops ("AuthorityLoss").
    std::unique_ptr<korvun::engine::AnimatorHelper> authBarAnimHelper;
    /// What the tutorial's bubbles point at.
    eng::Handle<eng::UiRect> popSupportSection;
    eng::Handle<eng::UiRect> stabilitySection;
    eng::Handle<eng::UiRect> hqButton;
    eng::Handle<eng::UiRect> regionButton;
    eng::Handle<eng::UiRect> soldierTrainingProgressFill;
    std::optional<HudSelectable> hudSelectable;
    /// Set while a switch runs: the object whose console is fading out.
    std::optional<HudSelectable> previousHudSelected;
    eng::Handle<YesIntelConsole> yesIntelConsole;
    eng::Handle<NoIntelConsole> noIntelConsole;
    eng::Handle<RegionConsole> regionConsole;
    eng::Handle<NewsConsole> newsConsole;
    CenterConsole* toHide = nullptr; ///< Cards of `layout`, which lives as long as they do.
    CenterConsole* toShow = nullptr;
    std::string toShowName;
    korvun::engine::Interpolator<float> toggle;

private:
    CenterConsole* ConsoleNamed(const std::string& name) const;
    bool TutorialAllows(int32_t feature) const;
    /// The region's state, or none before the view joins a world.
    std::optional<HudSelectable> RegionSelectable() const;
};

} // namespace korvun::game
