#pragma once

#include "game/events/BaseGameDecisions.h"
#include "game/hud/ForcedPauseFocus.h"
#include "game/view/Window.h"

#include "foundation/geometry/Interpolator.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Methods.h"

#include <array>
#include <memory>
#include <vector>

namespace eng {
class Image;
class Label;
class UiRect;
} // namespace eng

namespace korvun::engine {
class Cloak;
}

namespace korvun::game {

class DecisionOutcome;
class GameDecisionButton;

/// The window of one open decision card: its title, description and picture and up to three options. Pressing
/// an option runs a radial fill on it (pressing it again, or the cloak around it, cancels); when the fill is
/// full the decision system carries the option out and the window stacks one box per result, the first on
/// top, which the player closes one by one. While shown it counts as a dialog, which stops game time outside a
/// match. While an overdue card holds the game, the screen brings the camera to its marker (`ForcedPauseFocus`).
class DecisionWindow final : public Window {
    ENG_SCRIPT(DecisionWindow, 0)
    ENG_METHODS(PickCloak, OutcomeClose)

public:
    using Card = BaseGameDecisions::EngagedDecision;
    /// The fill's speed: a little under a second to confirm.
    static constexpr float kFillSpeed = 1.3f;
    /// Each result box lies this far up and right of the one below it.
    static constexpr float kOutcomeStep = 15.0f;

    DecisionWindow();

    /// The decision system whose cards it shows; every open card's marker then opens the window on it.
    void InitWithDecisions(BaseGameDecisions& engine);
    /// Opens on the card, unless the card no longer holds (then the window closes).
    void ShowDecision(const std::shared_ptr<Card>& decision, bool autoZoomActive, bool multiChosen);
    void PickOption(GameDecisionButton& button);
    void PickCloak();
    void OutcomeClose();
    /// Gives every open card without one the way to open this window.
    void HookCards();

    void Reflect(eng::Fields& fields) override;

    BaseGameDecisions* decisions = nullptr; ///< The world's, which outlives the interface of its game.
    eng::Handle<DecisionOutcome> decisionOutcomeTemplate;
    eng::Handle<eng::Entity> cloakAll;
    eng::Handle<korvun::engine::Cloak> cloakSelective;
    std::array<eng::Handle<GameDecisionButton>, 3> buttons;
    float disabledAlphaValue = 0.75f;
    eng::Handle<eng::Label> title;
    eng::Handle<eng::Label> description;
    eng::Handle<eng::Image> image;
    eng::Handle<eng::UiRect> topContainer;
    eng::Handle<eng::UiRect> bottomContainer;
    GameDecisionButton* selected = nullptr; ///< One of `buttons`, which live as long as the window.
    std::vector<eng::Handle<DecisionOutcome>> outcomes;
    korvun::engine::Interpolator<float> radialFill;
    std::shared_ptr<Card> activeDecision;
    bool isHistorical = false;
    bool playerMade = true;

protected:
    void OnCreated() override;
    /// Takes its place on the game screen and the world's decision system, once both are there.
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void JoinScreen();
    void Focus(GameDecisionButton& button);
    void Focus();
    void HideCloaks();
    void MakeDecision(GameDecisionButton& button);
    void RemoveOutcomes();
    /// The event popup stays out of sight while the window shows.
    void HoldEventDialogsBack(bool held);

    eng::Connection m_will_show;
    eng::Connection m_will_hide;
    eng::Connection m_cloak_click;
    eng::Connection m_auto_decided;
    ForcedPauseFocus m_focus;
    bool m_dialog_held = false;
    bool m_dialogs_held_back = false;
    bool m_decided = false; ///< The shown card's option is carried out; the fill may not carry it out again.
};

} // namespace korvun::game
