/*
 * Fills a popup's hidden parts one call at a time, builds its buttons by copying the template's
 * own, and closes it after a click. The parts are hidden once, before they are filled, and each
 * call then shows what it fills. The click handlers capture the popup, so the popup holds their
 * connections and lets them go on closing. Finalise belongs after the last button, as it sorts
 * just those added so far.
 */
#include "foundation/view/Popup.h"

#include "foundation/view/LabelIconButton.h"

#include "foundation/core/ImageLoader.h"
#include "foundation/core/Log.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"

#include <exception>

namespace com::korvunworks::foundation {

using korvun::engine::Log;

namespace {

template <class T> void HideOf(const eng::Handle<T>& part)
{
    if (T* present = part.Get()) present->GetEntity().SetActive(false);
}

} // namespace

void Popup::OnCreated()
{
    PrepareCopy();
}

void Popup::PrepareCopy()
{
    // Both the creation hook and the builders' Place get here; without the flag, a second call
    // would hide parts that were already filled.
    if (m_prepared.value) return;
    m_prepared.value = true;
    HideParts();
}

void Popup::HideParts()
{
    HideOf(buttonNeutral);
    HideOf(buttonPositive);
    HideOf(buttonNegative);
    HideOf(title);
    HideOf(description);
    HideOf(image);
    HideOf(closeButton);
    if (eng::Entity* container = spinningWheelContainer.Get()) container->SetActive(false);
}

void Popup::AddTitle(const std::string& text)
{
    if (eng::Label* label = title.Get()) {
        label->SetText(text);
        label->GetEntity().SetActive(true);
    }
}

void Popup::AddDescription(const std::string& text)
{
    if (eng::Label* label = description.Get()) {
        label->SetText(text);
        label->GetEntity().SetActive(true);
    }
}

void Popup::ShowImage()
{
    if (eng::Image* shown = image.Get()) shown->GetEntity().SetActive(true);
}

void Popup::SetImage(std::shared_ptr<eng::Sprite> picture)
{
    if (eng::Image* shown = image.Get()) {
        // A null picture still shows the image here; the overload that takes a path returns before
        // this when loading fails.
        shown->sprite = std::move(picture);
        shown->GetEntity().SetActive(true);
    }
}

void Popup::SetImage(const std::string& resourcePath)
{
    std::shared_ptr<eng::Sprite> picture = ImageLoader::Load(resourcePath);
    if (!picture) {
        Log::Warning("Failed to load SetImage for resource '{0}'", resourcePath);
        return;
    }
    SetImage(std::move(picture));
}

LabelIconButton* Popup::GetButtonTemplate(std::initializer_list<LabelIconButton*> candidates) const
{
    for (LabelIconButton* candidate : candidates)
        if (candidate) return candidate;
    Log::Error("Popup has no buttons.");
    return nullptr;
}

LabelIconButton* Popup::AddPositiveButton(const std::string& text, std::shared_ptr<eng::Sprite> icon, Action callback)
{
    // The order is the fallback: a popup with no positive template builds this button from the
    // neutral one, then from the negative one.
    LabelIconButton* chosen = GetButtonTemplate({ buttonPositive.Get(), buttonNeutral.Get(), buttonNegative.Get() });
    return chosen ? AddButton(*chosen, text, std::move(icon), std::move(callback)) : nullptr;
}

LabelIconButton* Popup::AddNeutralButton(const std::string& text, std::shared_ptr<eng::Sprite> icon, Action callback)
{
    LabelIconButton* chosen = GetButtonTemplate({ buttonNeutral.Get(), buttonNegative.Get(), buttonPositive.Get() });
    return chosen ? AddButton(*chosen, text, std::move(icon), std::move(callback)) : nullptr;
}

LabelIconButton* Popup::AddNegativeButton(const std::string& text, std::shared_ptr<eng::Sprite> icon, Action callback)
{
    LabelIconButton* chosen = GetButtonTemplate({ buttonNegative.Get(), buttonNeutral.Get(), buttonPositive.Get() });
    return chosen ? AddButton(*chosen, text, std::move(icon), std::move(callback)) : nullptr;
}

void Popup::RunThenClose(const Action& callback)
{
    // The failure is held back so that the popup closes even when the callback throws, and the
    // caller still gets the exception.
    std::exception_ptr failure;
    if (callback) {
        try {
            callback();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    // The callback belongs to a click handler whose connection is dropped here, so it must not be
    // read after this call.
    CloseAndDestroy();
    if (failure) std::rethrow_exception(failure);
}

LabelIconButton* Popup::AddButton(
    LabelIconButton& buttonTemplate, const std::string& text, std::shared_ptr<eng::Sprite> icon, Action callback)
{
    eng::Entity& original = buttonTemplate.GetEntity();
    eng::Entity& copy = eng::Instantiate(original, original.GetTransform().Parent());
    // Finalise searches this name for Positive or Negative, so the copy takes over the template's
    // exactly; a button built from a fallback template is sorted by that template's name.
    copy.name = original.name;
    LabelIconButton* made = copy.Get<LabelIconButton>();
    if (eng::Button* button = made->button.Get())
        m_buttonClicks.push_back(
            button->onClick.Connect([this, callback = std::move(callback)] { RunThenClose(callback); }));
    if (eng::Image* iconImage = made->icon.Get()) {
        // An icon image without a picture would draw a blank square: it shows only with an icon.
        iconImage->GetEntity().SetActive(icon != nullptr);
        iconImage->sprite = std::move(icon);
    } else if (icon) {
        Log::Warning("Popup button '{0}' has no Image component.", original.name);
    }
    if (eng::Label* label = made->label.Get())
        label->SetText(text);
    else
        Log::Warning("Popup button '{0}' has no Text component.", original.name);
    buttons.emplace_back(*made);
    // A template hidden by HideParts gives an inactive copy, so the copy is switched on
    // explicitly, after its icon and label are set.
    copy.SetActive(true);
    return made;
}

void Popup::AddCloseButton(Action callback)
{
    eng::Button* button = closeButton.Get();
    // Without a close button in the template, the callback is dropped and never runs.
    if (!button) return;
    button->GetEntity().SetActive(true);
    m_closeClick = button->onClick.Connect([this, callback = std::move(callback)] { RunThenClose(callback); });
}

void Popup::AddSpinningWheel()
{
    if (eng::Entity* container = spinningWheelContainer.Get()) container->SetActive(true);
}

void Popup::CloseAndDestroy()
{
    // The handlers capture this, so their connections are let go before the entity is destroyed.
    m_buttonClicks.clear();
    m_closeClick = {};
    eng::Destroy(GetEntity());
}

void Popup::Finalise()
{
    // Buttons added as Positive, Neutral, Negative end up as Negative, Neutral, Positive. Each
    // move goes to the very end or the very front, so positives keep their order of creation,
    // while a later negative lands before an earlier one.
    for (const eng::Handle<LabelIconButton>& added : buttons) {
        LabelIconButton* button = added.Get();
        if (!button) continue;
        const std::string& name = button->GetEntity().name;
        if (name.find("Positive") != std::string::npos)
            button->GetTransform().SetAsLastSibling();
        else if (name.find("Negative") != std::string::npos)
            button->GetTransform().SetAsFirstSibling();
    }
}

void Popup::Reflect(eng::Fields& f)
{
    // The added buttons and the click connections aren't listed, as they come from calls made at
    // run time.
    f.Add("panelGroup", panelGroup);
    f.Add("cloak", cloak);
    f.Add("buttonNeutral", buttonNeutral);
    f.Add("buttonPositive", buttonPositive);
    f.Add("buttonNegative", buttonNegative);
    f.Add("title", title);
    f.Add("description", description);
    f.Add("image", image);
    f.Add("closeButton", closeButton);
    f.Add("spinningWheelContainer", spinningWheelContainer);
    f.Add("spinningWheel", spinningWheel);
}

} // namespace com::korvunworks::foundation
