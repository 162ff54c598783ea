#pragma once

#include "game/windows/MenuPopup.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <functional>
#include <optional>
#include <string>

namespace eng {
class Image;
class Label;
class Transform;
} // namespace eng

namespace korvun::game {

class DoRUV;

/// One small button in the home screen's row of news flags: it advertises one piece of the game's content and
/// opens a popup whose buttons lead straight to it. The phone's flags hold their popup's content; the desktop's
/// hold a function that builds a fresh popup on each click. A flag knows nothing of the content itself.
class MenuFlag : public eng::Script {
    ENG_SCRIPT(MenuFlag, 0)

public:
    using Action = MenuPopup::Action;
    /// Builds and shows the flag's popup (the desktop form).
    using Builder = std::function<MenuPopup*()>;

    eng::Handle<DoRUV> mainMenu;
    /// The flag's icon name, shown on its face where its picture is not packaged.
    eng::Handle<eng::Label> image;
    /// The face's picture: the icon's, "ui/flags/" and the icon name.
    eng::Handle<eng::Image> picture;
    std::string icon;
    std::string title;
    std::string description;
    std::string button;
    Action onClick;
    std::string button2;
    Action onClick2;
    std::string popupIcon;
    std::string prefabPath;
    Builder optionalBuilder;

    /// The desktop form: the icon and the popup's builder; the flag object is activated.
    void Init(const std::string& flagImage, Builder builderGetter);
    /// The phone form: the icon and everything the popup shows; the flag object is activated.
    void Init(const std::string& flagImage, std::string flagTitle, std::string flagPopupIcon,
        std::string flagDescription, std::string flagButton, Action flagOnClick, std::string flagButton2,
        Action flagOnClick2, std::string flagPrefabPath);
    /// The flag's button: the click sound, then its popup.
    void GoClick();

    /// The face of that icon: its picture, else its name in words.
    void ShowIcon(const std::string& flagImage);

    /// An inactive flag of the row's look under the container (the row's template, or a flag to fill).
    static MenuFlag& Build(eng::Transform& container, const std::string& name);
    /// A new flag after the row's shown ones, in its place among `slots`; filled and shown by Init.
    static MenuFlag& AddToRow(eng::Transform& row, const std::string& name, int slots);
    /// The face a flag of that icon shows: the icon's words without "flag_", in capitals.
    static std::string FaceOf(const std::string& flagImage);

protected:
    void OnCreated() override;

private:
    eng::Connection m_click;
};

} // namespace korvun::game
