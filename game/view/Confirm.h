#pragma once

#include "game/view/DialogParts.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <functional>
#include <memory>
#include <string>

namespace eng {
class Button;
class Label;
class PanelGroup;
class Transform;
} // namespace eng

namespace korvun::engine {
class Fader;
}

namespace korvun::game {

/// A throw-away dialog of the game screen: a text and one button that runs an optional action. While shown it
/// counts as a dialog in the global state, which stops game time; it is destroyed once it has faded out.
class Confirm final : public eng::Script {
    ENG_SCRIPT(Confirm, 0)

public:
    static constexpr const char* kLayout = "prefabs/hud/Confirm";
    static constexpr const char* kDesktopLayout = "PC/prefabs/hud/Confirm";
    /// Its hold of the dialog switch.
    static constexpr const char* kDialogHold = "Confirm";

    Confirm();
    ~Confirm() override;

    /// A new dialog made from its layout (the phone's or the desktop's) under the parent; null when the layout
    /// holds none.
    static Confirm* CreateInstance(eng::Transform& root, bool desktop = false);
    void Open(const std::string& message, const std::string& button, std::function<void()> action);
    /// The button: closes and runs the action; only the first press of an opening acts.
    void OnLeft();
    /// The back key acts as the button.
    bool OnBackButton(int32_t key);

    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::PanelGroup> group;
    eng::Handle<eng::Label> text;
    eng::Handle<eng::Button> left;
    eng::Handle<eng::Label> leftLabel;
    std::function<void()> leftAction;

protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    std::unique_ptr<korvun::engine::Fader> m_fader;
    dialog_parts::DialogHold m_hold { kDialogHold };
    eng::Connection m_hidden;
    eng::Connection m_click;
};

} // namespace korvun::game
