/*
 * Drives two small buttons of the game screen from numbers handed to them: one shows a count in a
 * bubble, the other a fill or a number of waiting decisions. Both prepare their picture when
 * created and then change it when a setter is called, tolerating parts the layout lacks.
 */
#include "game/view/GameScreenWidgets.h"

#include "game/view/GameView.h"

#include "foundation/data/Locale.h"
#include "foundation/view/Fader.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/render/Material.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"

#include <string>

namespace korvun::game {

GovernmentButton::GovernmentButton() = default;
GovernmentButton::~GovernmentButton() = default;

// The fader is not copied, as a unique_ptr cannot be. It belongs to one bubble, and a copy gets
// its own in OnCreated.
GovernmentButton::GovernmentButton(const GovernmentButton& other)
    : Script(other)
    , counter(other.counter)
    , bubble(other.bubble)
    , countValue(other.countValue)
{
}

void GovernmentButton::OnCreated()
{
    if (eng::Image* shown = bubble.Get()) m_fader = std::make_unique<korvun::engine::Fader>(*shown, 0.0f);
}

void GovernmentButton::OnDestroyed()
{
    if (m_fader) m_fader->Destroy();
}

void GovernmentButton::SetCount(int count)
{
    // The count starts at -1, so a first call with 0 gets through and hides the bubble. Repeating
    // the present count does not start the fade again.
    if (count == countValue) return;
    countValue = count;
    eng::Image* shown = bubble.Get();
    if (count != 0) {
        if (shown) shown->SetEnabled(true);
        if (eng::Label* label = counter.Get()) label->SetText(korvun::engine::Locale::Number(count, false));
        if (m_fader) m_fader->FadeIn();
    } else {
        if (shown) shown->SetEnabled(false);
        if (m_fader) m_fader->FadeOut();
    }
}

void GovernmentButton::Reflect(eng::Fields& f)
{
    f.Add("counter", counter);
    f.Add("bubble", bubble);
}

void NumberFillButton::OnCreated()
{
    eng::Image* background = backgroundImage.Get();
    if (!background || !background->material) return;
    // Each button fills its own copy: the shared material would fill them all together.
    background->material = std::make_shared<eng::Material>(*background->material);
    // These values must be set after the copy above, or they would change the shared material.
    background->material->SetFloat("_Alpha", 0.0f);
    background->material->SetFloat("_FillAlpha", 0.0f);
}

void NumberFillButton::SetProgress(float progress, int numDecisions)
{
    eng::Image* background = backgroundImage.Get();
    eng::Material* material = background ? background->material.get() : nullptr;
    eng::Image* circle = circleImage.Get();
    // Progress counts only while no decision waits: (0.4, 0) fills the background to 0.4 with the
    // circle hidden, while (0.4, 2) shows the number 2 over a full fill.
    if (numDecisions == 0) {
        if (circle) circle->GetEntity().SetActive(false);
        if (material) {
            material->SetFloat("_Fill", progress);
            material->SetFloat("_FillAlpha", 0.0f);
        }
        return;
    }
    if (circle) circle->GetEntity().SetActive(true);
    if (eng::Label* number = numberText.Get()) number->SetText(std::to_string(numDecisions));
    if (material) {
        material->SetFloat("_Fill", 1.0f);
        material->SetFloat("_FillAlpha", 1.0f);
    }
}

void NumberFillButton::Reflect(eng::Fields& f)
{
    f.Add("gameView", gameView);
    f.Add("numberText", numberText);
    f.Add("panelGroup", panelGroup);
    f.Add("backgroundImage", backgroundImage);
    f.Add("circleImage", circleImage);
    f.Add("button", button);
}

} // namespace korvun::game
