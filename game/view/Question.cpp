/*
 * Shows a dialog copied from a layout prefab and hands the typed text to the caller's handler
 * once. Opening stores the handler, starts the fade-in and takes the dialog hold; the button
 * answers only if it can drop that hold, so the hold also marks the question as unanswered.
 */
#include "game/view/Question.h"

#include "foundation/view/Fader.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/TextField.h"

#include <utility>

namespace korvun::game {

Question::Question() = default;
Question::~Question() = default;

Question* Question::CreateInstance(eng::Transform& root, bool desktop)
{
    return dialog_parts::CopyLayout<Question>(desktop ? kDesktopLayout : kLayout, root);
}

void Question::OnCreated()
{
    m_fader = korvun::engine::Fader::ForDialog(*this, group.Get(), m_hidden);
    if (eng::Button* button = right.Get()) m_click = button->onClick.Connect([this] { OnRight(); });
}

void Question::OnDestroyed()
{
    // A dialog destroyed before it was answered still gives its hold back here.
    m_hold.Drop();
    if (m_fader) m_fader->Destroy();
}

void Question::Open(const std::string& message, std::function<void(const std::string&)> answerHandler)
{
    rightAction = std::move(answerHandler);
    if (eng::Label* label = question.Get()) label->SetText(message);
    if (m_fader) m_fader->FadeIn();
    m_hold.Take();
}

void Question::OnRight()
{
    // Must come first: a second press during the fade-out finds no hold to drop, so the handler is
    // not called again.
    if (!m_hold.Drop()) return;
    if (m_fader) m_fader->FadeOut();
    const eng::TextField* field = inputField.Get();
    if (rightAction) rightAction(field != nullptr ? field->text() : std::string());
}

void Question::Reflect(eng::Fields& f)
{
    f.Add("question", question);
    f.Add("inputField", inputField);
    f.Add("right", right);
    f.Add("group", group);
}

} // namespace korvun::game
