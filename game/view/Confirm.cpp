/*
 * Shows one message with one button, answered by a click or the back key, both of which end in
 * OnLeft. Open fills the labels, stores the action and takes the dialog hold; OnLeft gives the
 * hold back, fades out and runs the action. The hold doubles as the mark that an answer is still
 * due.
 */
#include "game/view/Confirm.h"

#include "game/app/settings/ButtonEvent.h"

#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"
#include "foundation/view/Fader.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/input/Input.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"

#include <utility>

namespace korvun::game {

// Defined here, where Fader is a complete type, as the unique_ptr member needs for its deletion.
Confirm::Confirm() = default;
Confirm::~Confirm() = default;

Confirm* Confirm::CreateInstance(eng::Transform& root, bool desktop)
{
    return dialog_parts::CopyLayout<Confirm>(desktop ? kDesktopLayout : kLayout, root);
}

void Confirm::OnCreated()
{
    m_fader = korvun::engine::Fader::ForDialog(*this, group.Get(), m_hidden);
    if (eng::Button* button = left.Get()) m_click = button->onClick.Connect([this] { OnLeft(); });
}

void Confirm::OnDestroyed()
{
    m_hold.Drop();
    if (m_fader) m_fader->Destroy();
}

void Confirm::Open(const std::string& message, const std::string& button, std::function<void()> action)
{
    if (eng::Label* label = text.Get()) label->SetText(message);
    if (eng::Label* label = leftLabel.Get()) label->SetText(button);
    leftAction = std::move(action);
    if (m_fader) m_fader->FadeIn();
    m_hold.Take();
}

void Confirm::OnLeft()
{
    // A second press finds no hold and stops here, so the action cannot run twice. Dropping it
    // first also means the action runs with this dialog's hold already released.
    if (!m_hold.Drop()) return;
    korvun::engine::SoundController::Click();
    if (m_fader) m_fader->FadeOut();
    if (leftAction) leftAction();
}

bool Confirm::OnBackButton(int32_t)
{
    OnLeft();
    return true;
}

void Confirm::OnFrame()
{
    // The back key answers like the button, polled until the scene's key listener takes it over.
    const int32_t back = ButtonEvent::Get(ButtonEvent::Ident::back_button).key;
    // Key code 0 counts as no key and is not polled.
    if (back != 0 && eng::Engine::Current().GetInput().KeyDown(eng::KeyFromCode(back))) OnBackButton(back);
}

void Confirm::Reflect(eng::Fields& f)
{
    f.Add("group", group);
    f.Add("text", text);
    f.Add("left", left);
    f.Add("leftLabel", leftLabel);
}

} // namespace korvun::game
