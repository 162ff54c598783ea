/*
 * Fills one result box from a decision's result and reports its closing to the decision window. A
 * control that is not bound is skipped. Closing destroys nothing here: the window keeps the stack
 * of boxes and removes the top one itself.
 */
#include "game/hud/DecisionOutcome.h"

#include "game/hud/DecisionWindow.h"

#include "foundation/core/Log.h"
#include "foundation/view/StateSprite.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/res/Resources.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

void DecisionOutcome::Init(const BaseGameDecisions::DecisionResult& result)
{
    if (korvun::engine::StateSprite* look = background.Get()) look->SwitchState(result.ident);
    if (eng::Label* line = title.Get()) line->SetText(result.title);
    if (eng::Label* line = body.Get()) line->SetText(result.body);
    eng::Image* corner = cornerImage.Get();
    if (corner == nullptr) return;
    // No name and an empty name both mean no picture, so the corner goes off without a warning.
    if (!result.cornerImage || result.cornerImage->empty()) {
        corner->GetEntity().SetActive(false);
        return;
    }
    static constexpr std::string_view kPicture[] = { ".png" };
    corner->sprite = eng::Resources::FindFile(*result.cornerImage, kPicture)
        ? eng::Resources::LoadSprite(*result.cornerImage)
        : nullptr;
    if (corner->sprite == nullptr)
        korvun::engine::Log::Warning("Couldn't load asset '{0}' for showing in decision outcome.", *result.cornerImage);
    // Set in both directions, so the corner's state never depends on how the copied template left
    // it.
    corner->GetEntity().SetActive(corner->sprite != nullptr);
}

void DecisionOutcome::OnClose()
{
    if (DecisionWindow* window = decisionWindow.Get()) window->OutcomeClose();
}

void DecisionOutcome::Reflect(eng::Fields& f)
{
    // decisionWindow is not listed, since the window sets it on each copy before Init.
    f.Add("rect", rect);
    f.Add("title", title);
    f.Add("body", body);
    f.Add("button", button);
    f.Add("background", background);
    f.Add("cornerImage", cornerImage);
}

} // namespace korvun::game
