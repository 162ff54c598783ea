#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <functional>
#include <string>

namespace eng {
class Button;
class Label;
class Transform;
} // namespace eng

namespace korvun::game {

class ButtonEvents;

/// A modal question with up to two buttons, copied from its layout "PC/prefabs/menu/MenuPopup" under a root.
/// Each button runs its action (when given) with the popup, plays the clack sound and closes the popup; closing
/// (by a button or the back key) runs the close action first, then removes the popup. An open popup takes the
/// back key from the scene's key listener before everything registered earlier, so the newest popup closes
/// first and the screens behind never see the key.
class MenuPopup : public eng::Script {
    ENG_SCRIPT(MenuPopup, 0)
public:
    using Action = std::function<void(MenuPopup&)>;
    static constexpr const char* kLayout = "PC/prefabs/menu/MenuPopup";

    /// Opens a popup under root (the frontmost canvas when none is given); a missing button label
    /// hides that button. None when there is no canvas to show it on.
    static MenuPopup* Show(eng::Transform* root, const std::string& title, const std::string& description,
        const std::string& button1, const std::string& button2, Action action1, Action action2,
        std::function<void()> closeAction = {});
    /// The frontmost canvas of the running scenes, where popups go when no root is given.
    static eng::Transform* FindRoot();

    void HideAllButtons();
    void Close();
    /// The back key no longer closes the popup (it is still taken, so nothing behind sees it).
    void DisableKeyInteraction() { m_disable_key_interaction = true; }
    bool IsClosed() const { return m_closed; }
    void SetDescription(const std::string& text);

    eng::Handle<eng::Label> title;
    eng::Handle<eng::Label> description;
    eng::Handle<eng::Button> button1;
    eng::Handle<eng::Button> button2;
    eng::Handle<eng::Label> button1Text;
    eng::Handle<eng::Label> button2Text;

    void Reflect(eng::Fields& f) override;

protected:
    void OnDestroyed() override;

private:
    void Press(const Action& action);
    /// Registers the back key with the scene's key listener; a scene without one gets a warning.
    void ListenForBack();
    void StopListeningForBack();

    Action m_action1;
    Action m_action2;
    std::function<void()> m_close;
    eng::Connection m_click1;
    eng::Connection m_click2;
    bool m_closed = false;
    bool m_disable_key_interaction = false;
    eng::Handle<ButtonEvents> m_keys;
};

} // namespace korvun::game
