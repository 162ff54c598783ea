/*
 * Writes a message and its alpha into one row's widgets and switches the row's object on or off.
 */
#include "foundation/view/ErrorMessageRow.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"

namespace korvun::engine {

void ErrorMessageRow::Refresh(const std::optional<std::string>& message, float alpha, bool active)
{
    if (!message) {
        Hide();
        return;
    }
    // Text and alpha are set before activation, so the row does not appear with its previous
    // content.
    if (eng::Label* label = text.Get()) label->SetText(*message);
    UpdateFade(alpha);
    GetEntity().SetActive(active);
}

// Leaves the object active even at 0; Hide is what deactivates it.
void ErrorMessageRow::UpdateFade(float fade)
{
    if (eng::PanelGroup* group = panelGroup.Get()) group->alpha = fade;
}

void ErrorMessageRow::Hide()
{
    GetEntity().SetActive(false);
}

void ErrorMessageRow::Reflect(eng::Fields& f)
{
    f.Add("panelGroup", panelGroup);
    f.Add("text", text);
}

} // namespace korvun::engine
