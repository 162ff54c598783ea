/*
 * Passes a progress level to the gradient's shader and registers the entry's parts as fields.
 */
#include "game/view/PriorityButton.h"

#include "foundation/view/StateSprite.h"

#include "eng/core/Fields.h"
#include "eng/render/Material.h"
#include "eng/ui/Label.h"

namespace korvun::ui {

namespace {

constexpr const char* kFill = "_Fill";

} // namespace

void PriorityButton::SetProgress(float level)
{
    // material() is asked only when the gradient exists. The level is handed on as given, without
    // clamping.
    korvun::engine::StateSprite* fill = gradientFill.Get();
    if (eng::Material* material = fill != nullptr ? fill->material() : nullptr) material->SetFloat(kFill, level);
}

void PriorityButton::Reflect(eng::Fields& f)
{
    f.Add("arrow", arrow);
    f.Add("title", title);
    f.Add("buttonLabel", buttonLabel);
    f.Add("gradientFill", gradientFill);
    f.Add("icon", icon);
}

} // namespace korvun::ui
