#pragma once

#include "game/windows/MenuPopup.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace korvun::game::test {

/// The popups open under the object, oldest first; a closing one, still fading out, is no longer open.
inline std::vector<MenuPopup*> OpenPopupsUnder(const eng::Entity& object)
{
    std::vector<MenuPopup*> open;
    for (MenuPopup* popup : object.GetAllInChildren<MenuPopup>())
        if (!popup->IsClosed()) open.push_back(popup);
    return open;
}

/// The newest popup open under the object; none when there is none.
inline MenuPopup* NewestPopupUnder(const eng::Entity& object)
{
    const std::vector<MenuPopup*> open = OpenPopupsUnder(object);
    return open.empty() ? nullptr : open.back();
}

/// A popup as the player reads it: its shown buttons from the left, whatever slots they fill.
inline std::vector<eng::Button*> ShownButtonsFromTheLeft(const MenuPopup& popup)
{
    // Placed as the next frame would draw it.
    if (eng::UiRect* whole = popup.GetEntity().Get<eng::UiRect>()) whole->ForceUpdate();
    std::vector<eng::Button*> shown;
    for (eng::Button* button : popup.GetEntity().GetAllInChildren<eng::Button>(false))
        if (button->GetEntity().ActiveSelf() && button->GetEntity().Get<eng::UiRect>() != nullptr)
            shown.push_back(button);
    const auto left
        = [](const eng::Button* button) { return button->GetEntity().Get<eng::UiRect>()->GetWorldCorners()[0].x; };
    std::stable_sort(
        shown.begin(), shown.end(), [&left](const eng::Button* a, const eng::Button* b) { return left(a) < left(b); });
    return shown;
}

/// The text a button shows: its first label.
inline std::string LabelOf(const eng::Button& button)
{
    const std::vector<eng::Label*> texts = button.GetEntity().GetAllInChildren<eng::Label>(false);
    return texts.empty() ? std::string() : texts.front()->Text();
}

/// The popup's shown button whose label reads the text; none when there is none.
inline eng::Button* ButtonReading(const MenuPopup& popup, const std::string& label)
{
    for (eng::Button* button : popup.GetEntity().GetAllInChildren<eng::Button>(false))
        if (button->GetEntity().ActiveSelf())
            for (eng::Label* text : button->GetEntity().GetAllInChildren<eng::Label>(false))
                if (text->Text() == label) return button;
    return nullptr;
}

/// The player's press of the shown button reading the label; a failure of the test when there is none.
inline void Choose(const MenuPopup& popup, const std::string& label)
{
    eng::Button* button = ButtonReading(popup, label);
    if (button == nullptr) {
        ADD_FAILURE() << "no shown button reads \"" << label << "\"";
        return;
    }
    button->onClick.Invoke();
}

/// The labels of the shown buttons, from the left.
inline std::vector<std::string> LabelsFromTheLeft(const MenuPopup& popup)
{
    std::vector<std::string> labels;
    for (const eng::Button* button : ShownButtonsFromTheLeft(popup))
        labels.push_back(LabelOf(*button));
    return labels;
}

} // namespace korvun::game::test
