/*
 * Applies visibility, text and size to the parts of a tooltip panel through handles, and skips a
 * part whose handle is empty instead of reporting it. Whether the panel shows is read back from
 * the root's own active flag, not kept in a field.
 */
#include "game/view/ToolTipComponent.h"

#include "foundation/data/LocalizedText.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/ui/UiRect.h"

namespace korvun::ui {

void ToolTipComponent::Reflect(eng::Fields& f)
{
    f.Add("toolTipRoot", toolTipRoot);
    f.Add("toolTipRect", toolTipRect);
    f.Add("toolTipTextRect", toolTipTextRect);
    f.Add("toolTipText", toolTipText);
}

void ToolTipComponent::Show(bool enable)
{
    if (eng::Entity* root = toolTipRoot.Get()) root->SetActive(enable);
}

bool ToolTipComponent::IsShown() const
{
    const eng::Entity* root = toolTipRoot.Get();
    return root != nullptr && root->ActiveSelf();
}

void ToolTipComponent::SetText(std::string text)
{
    korvun::engine::LocalizedText* label = toolTipText.Get();
    if (label == nullptr) return;
    if (text.find('[') != std::string::npos) label->isEntirelyEnglish = true;
    label->SetText(std::move(text));
}

// Call it after SetText, since the backing takes its height from the text area. Without a text
// area nothing is resized; without a backing only the text area gets the width.
void ToolTipComponent::Resize(float fixedWidth)
{
    eng::UiRect* textRect = toolTipTextRect.Get();
    if (textRect == nullptr) return;
    textRect->ForceUpdate(); // a panel made this frame has not been laid out yet
    const float height = textRect->Size().y;
    if (eng::UiRect* backing = toolTipRect.Get()) {
        backing->SetSizeWithCurrentAnchors(eng::RectAxis::Horizontal, fixedWidth);
        backing->SetSizeWithCurrentAnchors(eng::RectAxis::Vertical, height);
    }
    textRect->SetSizeWithCurrentAnchors(eng::RectAxis::Horizontal, fixedWidth);
    // Measured in this same frame by whoever places the panel next.
    if (eng::UiRect* backing = toolTipRect.Get())
        backing->ForceUpdate();
    else
        textRect->ForceUpdate();
}

} // namespace korvun::ui
