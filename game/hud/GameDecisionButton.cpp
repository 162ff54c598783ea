/*
 * Shows one option of a card, or the card's results, through handles to labels, an image and a
 * panel group, skipping those that are not set. ConfigureWithOption binds the card and option, and
 * Refresh later redraws text and alpha from that same pair. A press is passed to the decision
 * window, which does the picking.
 */
#include "game/hud/GameDecisionButton.h"

#include "game/hud/DecisionWindow.h"

#include "foundation/data/Locale.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

using korvun::engine::Locale;

// Keeps plain pointers to both arguments, so they must outlive their use here. The intel line and
// the fill are reset first, so that a reused button carries nothing over from its last option.
void GameDecisionButton::ConfigureWithOption(Card& card, Option& shown)
{
    decision = &card;
    option = &shown;
    SetIntelAvailable(true);
    SetFill(0.0f);
    GetEntity().name = shown.title;
    if (eng::Label* line = title.Get()) line->SetText(shown.title);
    UpdateFlavourText();
    Show(true);
    UpdateAlpha();
}

void GameDecisionButton::UpdateFlavourText()
{
    eng::Label* line = outcome.Get();
    if (line == nullptr || option == nullptr) return;
    // A locked message replaces the flavour lines entirely.
    if (option->lockedMessage) {
        line->SetText(*option->lockedMessage);
        return;
    }
    std::string text = option->flavours.empty() ? Locale::Text("Nothing happens") : std::string();
    for (const std::string& flavour : option->flavours)
        text += Locale::Text("{0} \n", flavour);
    line->SetText(text);
}

void GameDecisionButton::UpdateAlpha()
{
    // The window's own value takes precedence; 0.75 applies only when no window is set.
    const float locked = decisionWindow.Get() != nullptr ? decisionWindow.Get()->disabledAlphaValue : kLockedAlpha;
    if (eng::PanelGroup* faded = group.Get()) faded->alpha = option != nullptr && option->isLocked() ? locked : 1.0f;
}

void GameDecisionButton::Refresh()
{
    if (decision == nullptr || option == nullptr) return;
    UpdateFlavourText();
    UpdateAlpha();
}

void GameDecisionButton::SetIntelAvailable(bool hasIntel)
{
    if (eng::Label* line = outcome.Get()) line->GetEntity().SetActive(hasIntel);
}

// Leaves the bound card and option as they were, so a later Refresh with both set writes the
// flavour text over the results.
void GameDecisionButton::ConfigureWithOutcome(Card& card)
{
    std::string text;
    for (const BaseGameDecisions::DecisionResult& result : card.results)
        text += result.body + "\n";
    if (text.empty()) text = Locale::Text("No outcome.");
    if (eng::Label* line = outcome.Get()) {
        line->SetText(text);
        // The line may still be hidden by an earlier SetIntelAvailable(false).
        line->GetEntity().SetActive(true);
    }
}

void GameDecisionButton::SetFill(float amount)
{
    if (eng::Image* radial = fill.Get()) radial->fillAmount = amount;
}

// The image holds the only copy of the progress, so without one this returns 0 whatever SetFill
// was given.
float GameDecisionButton::Fill() const
{
    const eng::Image* radial = fill.Get();
    return radial != nullptr ? radial->fillAmount : 0.0f;
}

void GameDecisionButton::Show(bool shown)
{
    // Hiding just the content part keeps the button's own entity active; the whole entity is
    // switched only when no content is set.
    if (eng::Entity* shownPart = content.Get())
        shownPart->SetActive(shown);
    else
        GetEntity().SetActive(shown);
}

void GameDecisionButton::OnPressed()
{
    if (DecisionWindow* window = decisionWindow.Get()) window->PickOption(*this);
}

void GameDecisionButton::Reflect(eng::Fields& f)
{
    f.Add("rect", rect);
    f.Add("content", content);
    f.Add("group", group);
    f.Add("title", title);
    f.Add("outcome", outcome);
    f.Add("button", button);
    f.Add("fill", fill);
}

} // namespace korvun::game
