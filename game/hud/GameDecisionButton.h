#pragma once

#include "game/events/BaseGameDecisions.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Methods.h"
#include "eng/core/Script.h"

namespace eng {
class Button;
class Entity;
class Image;
class Label;
class PanelGroup;
class UiRect;
} // namespace eng

namespace korvun::game {

class DecisionWindow;

/// One option of the decision window: its title, what it will do (or why it is locked) and the radial fill that
/// runs while the player confirms it.
class GameDecisionButton final : public eng::Script {
    ENG_SCRIPT(GameDecisionButton, 0)
    ENG_METHODS(OnPressed)

public:
    using Card = BaseGameDecisions::EngagedDecision;
    using Option = BaseGameDecisions::OptionBlock;

    /// A locked option is drawn at this alpha.
    static constexpr float kLockedAlpha = 0.75f;

    void ConfigureWithOption(Card& card, Option& shown);
    /// The locked message, or the option's flavour lines after "Nothing happens" when it has none.
    void UpdateFlavourText();
    void UpdateAlpha();
    void Refresh();
    void SetIntelAvailable(bool hasIntel);
    /// The bodies of the card's results, one a line, or "No outcome.".
    void ConfigureWithOutcome(Card& card);
    void SetFill(float amount);
    float Fill() const;
    void Show(bool shown);
    /// The button's press: the window picks this option.
    void OnPressed();

    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::UiRect> rect;
    eng::Handle<eng::Entity> content;
    eng::Handle<eng::PanelGroup> group;
    eng::Handle<eng::Label> title;
    eng::Handle<eng::Label> outcome;
    eng::Handle<eng::Button> button;
    eng::Handle<eng::Image> fill; ///< A radial fill from 0 to 1 while the option is being confirmed.
    eng::Handle<DecisionWindow> decisionWindow;
    Option* option = nullptr; ///< Owned by `decision`, which the window keeps alive while it shows.
    Card* decision = nullptr;
};

} // namespace korvun::game
