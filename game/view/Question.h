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
class TextField;
class Transform;
} // namespace eng

namespace korvun::engine {
class Fader;
}

namespace korvun::game {

/// A throw-away question with a text field and one button that hands the typed text to a handler; counted as
/// a dialog while shown, destroyed once it has faded out. The back key does not answer it.
class Question final : public eng::Script {
    ENG_SCRIPT(Question, 0)

public:
    static constexpr const char* kLayout = "prefabs/hud/Question";
    static constexpr const char* kDesktopLayout = "PC/prefabs/hud/Question";
    static constexpr const char* kDialogHold = "Question";

    Question();
    ~Question() override;

    static Question* CreateInstance(eng::Transform& root, bool desktop = false);
    void Open(const std::string& message, std::function<void(const std::string&)> answerHandler);
    /// The button: closes and hands over the field's text (empty included); only the first press acts.
    void OnRight();

    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::Label> question;
    eng::Handle<eng::TextField> inputField;
    eng::Handle<eng::Button> right;
    eng::Handle<eng::PanelGroup> group;
    std::function<void(const std::string&)> rightAction;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    std::unique_ptr<korvun::engine::Fader> m_fader;
    dialog_parts::DialogHold m_hold { kDialogHold };
    eng::Connection m_hidden;
    eng::Connection m_click;
};

} // namespace korvun::game
