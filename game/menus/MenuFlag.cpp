/*
 * Makes the small flag buttons of a row and opens a popup when one is clicked. Build creates a
 * button with a MenuFlag on it, switched off; AddToRow also gives it a place in the row; one of
 * the two Init forms then fills it, draws its face and switches it on. A click ends in GoClick,
 * which either hands over to the stored builder or puts the popup together from the flag's own
 * texts and actions.
 */
#include "game/menus/MenuFlag.h"

#include "game/menus/DoRUV.h"
#include "game/menus/MenuWidgets.h"

#include "foundation/geometry/SoundController.h"

#include "eng/core/Entity.h"
#include "eng/res/Resources.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <cctype>

namespace korvun::game {

std::string MenuFlag::FaceOf(const std::string& flagImage)
{
    // Only a leading "flag_" is cut: "flag_new_map" becomes "NEW MAP", while "big_flag_day" keeps
    // its middle word and becomes "BIG FLAG DAY".
    std::string face = flagImage.starts_with("flag_") ? flagImage.substr(5) : flagImage;
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold for bytes outside ASCII.
    for (char& c : face)
        c = c == '_' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return face;
}

MenuFlag& MenuFlag::Build(eng::Transform& container, const std::string& name)
{
    eng::Button& face = AddButton(container, name, "", { 0.5f, 0.5f }, { 96, 64 }, 12);
    MenuFlag& flag = face.GetEntity().Add<MenuFlag>();
    flag.image = face.GetEntity().GetInChildren<eng::Label>(true);
    flag.picture = face.GetEntity().Get<eng::Image>();
    // A long name shrinks rather than breaking inside a word.
    if (eng::Label* text = flag.image.Get()) {
        text->bestFit = true;
        text->bestFitMinSize = 7;
        text->bestFitMaxSize = 12;
    }
    face.GetEntity().SetActive(false);
    return flag;
}

MenuFlag& MenuFlag::AddToRow(eng::Transform& row, const std::string& name, int slots)
{
    constexpr float kStep = 108;
    int shown = 0;
    // Only active children take up a place, so a hidden template in the row does not count. For
    // the same reason a flag must be shown by Init before the next one is added, or both get the
    // same position.
    for (size_t i = 0; i < row.ChildCount(); ++i)
        if (row.GetChild(i).GetEntity().ActiveSelf()) ++shown;
    MenuFlag& flag = Build(row, name);
    // Centres the whole row of slots on the container: with 3 slots the flags land at -108, 0 and
    // 108, and with 2 at -54 and 54.
    const float x = (static_cast<float>(shown) - static_cast<float>(slots - 1) * 0.5f) * kStep;
    flag.GetEntity().Get<eng::UiRect>()->SetAnchoredPosition({ x, 0 });
    return flag;
}

void MenuFlag::OnCreated()
{
    if (eng::Button* face = GetEntity().Get<eng::Button>())
        m_click = face->onClick.Connect([held = eng::Handle<MenuFlag>(this)] {
            if (MenuFlag* flag = held.Get()) flag->GoClick();
        });
}

void MenuFlag::ShowIcon(const std::string& flagImage)
{
    std::shared_ptr<eng::Sprite> drawn = LoadPortrait("ui/flags/" + flagImage);
    if (eng::Image* face = picture.Get()) {
        face->sprite = drawn;
        // The button's own tint would dye the picture.
        if (drawn) face->color = { 1, 1, 1, 1 };
    }
    if (eng::Label* name = image.Get()) {
        name->SetText(FaceOf(flagImage));
        // The words stand in for a picture that could not be loaded, so exactly one of the two is
        // seen.
        name->GetEntity().SetActive(drawn == nullptr);
    }
}

void MenuFlag::Init(const std::string& flagImage, Builder builderGetter)
{
    icon = flagImage;
    optionalBuilder = std::move(builderGetter);
    ShowIcon(flagImage);
    GetEntity().SetActive(true);
}

void MenuFlag::Init(const std::string& flagImage, std::string flagTitle, std::string flagPopupIcon,
    std::string flagDescription, std::string flagButton, Action flagOnClick, std::string flagButton2,
    Action flagOnClick2, std::string flagPrefabPath)
{
    icon = flagImage;
    title = std::move(flagTitle);
    popupIcon = std::move(flagPopupIcon);
    description = std::move(flagDescription);
    button = std::move(flagButton);
    onClick = std::move(flagOnClick);
    button2 = std::move(flagButton2);
    onClick2 = std::move(flagOnClick2);
    prefabPath = std::move(flagPrefabPath);
    ShowIcon(flagImage);
    GetEntity().SetActive(true);
}

void MenuFlag::GoClick()
{
    korvun::engine::SoundController::Click();
    // A builder takes precedence over the stored texts and actions, and it is then responsible for
    // the whole popup.
    if (optionalBuilder) {
        optionalBuilder();
        return;
    }
    eng::Transform* root = mainMenu ? &mainMenu->GetTransform() : nullptr;
    MenuPopup* popup = nullptr;
    if (!button2.empty())
        popup = MenuPopup::Show(root, title, description, button, button2, onClick, onClick2);
    else
        popup = MenuPopup::Show(root, title, description, button, onClick);
    if (popup != nullptr && popup->icon && !popupIcon.empty())
        popup->icon->sprite = eng::Resources::LoadSprite(popupIcon);
}

} // namespace korvun::game
