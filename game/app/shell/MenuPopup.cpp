#include "game/app/shell/MenuPopup.h"

#include "game/app/settings/ButtonEvent.h"
#include "game/app/settings/ButtonEvents.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Scenes.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/Button.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Label.h"
#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

namespace korvun::game {

using korvun::engine::Locale;

void MenuPopup::Reflect(eng::Fields& f)
{
    f.Add("title", title);
    f.Add("description", description);
    f.Add("button1", button1);
    f.Add("button2", button2);
    f.Add("button1Text", button1Text);
    f.Add("button2Text", button2Text);
}

eng::Transform* MenuPopup::FindRoot()
{
    eng::Engine* engine = eng::Engine::TryCurrent();
    if (!engine) return nullptr;
    // The canvas drawn last, so the popup is in front of every screen.
    eng::Canvas* front = nullptr;
    for (eng::Canvas* canvas : engine->GetScenes().FindAllOfType<eng::Canvas>())
        if (canvas->GetEntity().ActiveInHierarchy() && (!front || canvas->sortOrder > front->sortOrder)) front = canvas;
    return front ? &front->GetEntity().GetTransform() : nullptr;
}

MenuPopup* MenuPopup::Show(eng::Transform* root, const std::string& titleText, const std::string& descriptionText,
    const std::string& button1Label, const std::string& button2Label, Action action1, Action action2,
    std::function<void()> closeAction)
{
    if (!root) root = FindRoot();
    if (!root) return nullptr;
    eng::Entity& copy = eng::Copy(*eng::Resources::LoadTemplate(kLayout), root);
    auto* popup = copy.Get<MenuPopup>();
    if (!popup) return nullptr;
    popup->m_action1 = std::move(action1);
    popup->m_action2 = std::move(action2);
    popup->m_close = std::move(closeAction);
    if (popup->title) popup->title->SetText(Locale::Text(titleText));
    popup->SetDescription(descriptionText);
    const auto setUp = [popup](eng::Handle<eng::Button>& button, eng::Handle<eng::Label>& text,
                           const std::string& label, int which) -> eng::Connection {
        if (!button) return {};
        button->GetEntity().SetActive(!label.empty());
        if (text) text->SetText(Locale::Text(label));
        return button->onClick.Connect(
            [popup, which] { popup->Press(which == 1 ? popup->m_action1 : popup->m_action2); });
    };
    popup->m_click1 = setUp(popup->button1, popup->button1Text, button1Label, 1);
    popup->m_click2 = setUp(popup->button2, popup->button2Text, button2Label, 2);
    popup->ListenForBack();
    return popup;
}

void MenuPopup::SetDescription(const std::string& text)
{
    if (description) description->SetText(text);
}

void MenuPopup::HideAllButtons()
{
    if (button1) button1->GetEntity().SetActive(false);
    if (button2) button2->GetEntity().SetActive(false);
}

void MenuPopup::Press(const Action& action)
{
    if (m_closed) return;
    if (action) action(*this);
    korvun::engine::SoundController::Clack();
    Close();
}

void MenuPopup::Close()
{
    if (m_closed) return;
    m_closed = true;
    m_click1.Disconnect();
    m_click2.Disconnect();
    StopListeningForBack();
    if (m_close) m_close();
    eng::Engine::Current().Destroy(GetEntity());
}

void MenuPopup::ListenForBack()
{
    eng::Engine* engine = eng::Engine::TryCurrent();
    ButtonEvents* keys = engine ? engine->GetScenes().FindOfType<ButtonEvents>() : nullptr;
    if (keys == nullptr) {
        korvun::engine::Log::Warning(
            "No ButtonEvents instance found. MenuPopup will not close on back button pressed.");
        return;
    }
    m_keys = keys;
    // Registered after everything already listening, so this popup is offered the key first; it always takes it.
    keys->RegisterKeyDown(ButtonEvent::Get(ButtonEvent::Ident::back_button),
        ButtonEvents::ButtonCallback(this, "MenuPopup.OnBackButton", [this](const ButtonEvents::Key&) {
            if (!m_disable_key_interaction) Close();
            return true;
        }));
}

void MenuPopup::StopListeningForBack()
{
    if (ButtonEvents* keys = m_keys.Get())
        keys->Remove(ButtonEvents::ButtonCallback(this, "MenuPopup.OnBackButton", {}));
    m_keys = nullptr;
}

void MenuPopup::OnDestroyed()
{
    StopListeningForBack();
}

} // namespace korvun::game
