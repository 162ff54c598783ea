/*
 * Fills and opens a dialog window and keeps the global shown-dialog state retained while it is up.
 * Show refuses or retains, configures and opens, in that order; the fader's OnWillHide signal, or
 * destruction, releases. The m_holdsDialog flag pairs one release with one retain.
 */
#include "game/view/GenericPopup.h"

#include "game/world/GlobalState.h"

#include "foundation/core/ImageLoader.h"
#include "foundation/core/Log.h"
#include "foundation/view/Fader.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"

namespace korvun::game {

using korvun::engine::Log;

namespace {

constexpr const char* kDialogKey = "GenericPopup";

} // namespace

void GenericPopup::OnCreated()
{
    Window::OnCreated();
    if (korvun::engine::Fader* fading = fader())
        m_willHide = fading->OnWillHide.Connect([this](korvun::engine::Fader&) { OnWillHide(); });
    SetOptions(false, false, false, true, true, false);
    if (eng::Button* pressed = button.Get()) m_pressed = pressed->onClick.Connect([this] { Close(); });
}

void GenericPopup::OnDestroyed()
{
    // A popup that goes while shown gives its dialog hold back.
    OnWillHide();
    Window::OnDestroyed();
}

bool GenericPopup::Show(
    const std::string& titleText, const std::string& bodyText, const std::string& imagePath, bool allowInteraction)
{
    if (IsOpen() || IsFading()) return false;
    // The flag can still be set from an earlier showing, for instance where no fader reported the
    // hide; the existing hold is then reused.
    if (!m_holdsDialog) GlobalState::IsDialogShown().Retain(kDialogKey);
    m_holdsDialog = true;
    Configure(titleText, bodyText, imagePath, allowInteraction);
    Open();
    return true;
}

void GenericPopup::Configure(
    const std::string& titleText, const std::string& bodyText, const std::string& imagePath, bool allowInteraction)
{
    if (eng::Label* shown = title.Get()) shown->SetText(titleText);
    if (eng::Label* shown = body.Get()) shown->SetText(bodyText);
    // The cloak works inversely to the argument: allowInteraction false enables it.
    if (eng::Image* blocking = cloak.Get()) blocking->SetEnabled(!allowInteraction);
    eng::Image* picture = image.Get();
    if (!imagePath.empty()) {
        std::shared_ptr<eng::Sprite> sprite = com::korvunworks::foundation::ImageLoader::Load(imagePath);
        // A failed load is logged but still assigned, so a null sprite replaces the picture of an
        // earlier showing.
        if (!sprite) Log::Warning("GameDialog image '{0}' is not found. Popup title: '{1}'.", imagePath, titleText);
        if (picture) picture->sprite = std::move(sprite);
    } else if (picture) {
        Log::Warning("GameDialog with title: '{0}', has no image specified.", titleText);
    }
}

void GenericPopup::OnWillHide()
{
    // A hide followed by destruction arrives here twice; the cleared flag makes the second call
    // return without releasing again.
    if (!m_holdsDialog) return;
    m_holdsDialog = false;
    GlobalState::IsDialogShown().Release(kDialogKey);
}

void GenericPopup::CloseAll()
{
    if (IsOpen() || IsFading()) Close();
}

void GenericPopup::Reflect(eng::Fields& f)
{
    Window::Reflect(f);
    f.Add("image", image);
    f.Add("title", title);
    f.Add("body", body);
    f.Add("cloak", cloak);
    f.Add("button", button);
}

} // namespace korvun::game
