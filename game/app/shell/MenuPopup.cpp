/*
 * Shows modal popups built from layout templates, with up to three buttons. The Show variants
 * choose a layout and hand over to Open, which copies it under a canvas, fills in the texts,
 * connects the buttons and starts listening for the back key. A button press runs its action and
 * then Close, while the back key goes straight to Close. Close ends the listening, runs the close
 * action and destroys the entity, and a flag keeps it from running twice.
 */
#include "game/app/shell/MenuPopup.h"

#include "game/app/settings/ButtonEvent.h"
#include "game/app/settings/ButtonEvents.h"
#include "game/app/tables/Staff.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Scenes.h"
#include "eng/core/Time.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/Button.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/ScrollRect.h"
#include "eng/ui/UiRect.h"
#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

namespace korvun::game {

using korvun::engine::Locale;

void MenuPopup::Reflect(eng::Fields& f)
{
    // Layouts differ in which of these parts they have, so a handle can be unset; the other
    // methods test each one before using it.
    f.Add("title", title);
    f.Add("description", description);
    f.Add("button1", button1);
    f.Add("button2", button2);
    f.Add("button3", button3);
    f.Add("button1Text", button1Text);
    f.Add("button2Text", button2Text);
    f.Add("button3Text", button3Text);
    f.Add("icon", icon);
    f.Add("icon_bg", icon_bg);
    f.Add("scrollRect", scrollRect);
    f.Add("loadingMark", loadingMark);
    f.Add("thumbsDown", thumbsDown);
    f.Add("thumbsUp", thumbsUp);
}

eng::Transform* MenuPopup::FindRoot()
{
    eng::Engine* engine = eng::Engine::TryCurrent();
    if (!engine) return nullptr;
    // The canvas drawn last, so the popup is in front of every screen.
    eng::Canvas* front = nullptr;
    // Inactive canvases are passed over, since a popup under one would not be seen. The comparison
    // is strict, so among equal orders the first one found wins: with orders 0, 5 and 5 it is the
    // first 5.
    for (eng::Canvas* canvas : engine->GetScenes().FindAllOfType<eng::Canvas>())
        if (canvas->GetEntity().ActiveInHierarchy() && (!front || canvas->sortOrder > front->sortOrder)) front = canvas;
    return front ? &front->GetEntity().GetTransform() : nullptr;
}

// Shared by all the Show variants. Labels and actions are matched by index, so entry 0 belongs to
// button1. A null root means the front canvas. The result can be null, so callers must test it
// before touching the popup.
MenuPopup* MenuPopup::Open(const char* layout, eng::Transform* root, const std::string& titleText,
    const std::string& descriptionText, const std::array<std::string, 3>& labels, std::array<Action, 3> actions,
    std::function<void()> closeAction)
{
    if (!root) root = FindRoot();
    if (!root) {
        korvun::engine::Log::Error("No canvas to show the popup '{0}' on", titleText);
        return nullptr;
    }
    eng::Entity& copy = eng::Copy(*eng::Resources::LoadTemplate(layout), root);
    auto* popup = copy.Get<MenuPopup>();
    if (!popup) return nullptr;
    popup->m_actions = std::move(actions);
    popup->m_close = std::move(closeAction);
    // The title and the button labels are translated here, but the description is shown as given,
    // so a caller must pass it already translated.
    if (popup->title) popup->title->SetText(Locale::Text(titleText));
    popup->SetDescription(descriptionText);
    const std::array<eng::Handle<eng::Button>*, 3> buttons { &popup->button1, &popup->button2, &popup->button3 };
    const std::array<eng::Handle<eng::Label>*, 3> texts { &popup->button1Text, &popup->button2Text,
        &popup->button3Text };
    for (size_t which = 0; which < buttons.size(); ++which) {
        eng::Button* button = buttons[which]->Get();
        if (button == nullptr) {
            // A layout may lack a button as long as no label was meant for it; a label with
            // nowhere to go is logged and the rest of the popup is still set up.
            if (!labels[which].empty())
                korvun::engine::Log::Warning("A button{0} isn't setup for MenuPopup '{1}'", which + 1, copy.name);
            continue;
        }
        // An empty label hides the button, which is how a caller asks for fewer buttons than the
        // layout has.
        button->GetEntity().SetActive(!labels[which].empty());
        if (eng::Label* text = texts[which]->Get()) text->SetText(Locale::Text(labels[which]));
        // The lambda holds a plain pointer to the popup, so the connection is kept in m_clicks for
        // Close to cut before the entity is destroyed.
        popup->m_clicks[which] = button->onClick.Connect([popup, which] { popup->Press(static_cast<int>(which)); });
    }
    popup->ListenForBack();
    return popup;
}

MenuPopup* MenuPopup::Show(eng::Transform* root, const std::string& titleText, const std::string& descriptionText,
    const std::string& button1Label, const std::string& button2Label, Action action1, Action action2,
    std::function<void()> closeAction)
{
    return Open(kLayout, root, titleText, descriptionText, { button1Label, button2Label, "" },
        { std::move(action1), std::move(action2), {} }, std::move(closeAction));
}

MenuPopup* MenuPopup::Show(eng::Transform* root, const std::string& titleText, const std::string& descriptionText,
    const std::string& button1Label, const std::string& button2Label, const std::string& button3Label, Action action1,
    Action action2, Action action3, std::function<void()> closeAction)
{
    return Open(kThreeButtonsLayout, root, titleText, descriptionText, { button1Label, button2Label, button3Label },
        { std::move(action1), std::move(action2), std::move(action3) }, std::move(closeAction));
}

MenuPopup* MenuPopup::ShowScroll(eng::Transform* root, const std::string& titleText, const std::string& descriptionText,
    const std::string& button1Label, const std::string& button2Label, Action action1, Action action2,
    std::function<void()> closeAction)
{
    MenuPopup* popup = Open(kScrollLayout, root, titleText, descriptionText, { button1Label, button2Label, "" },
        { std::move(action1), std::move(action2), {} }, std::move(closeAction));
    // Done after Open, because by then SetDescription has given the scrolled content its final
    // height.
    if (popup != nullptr)
        if (eng::ScrollRect* scroll = popup->scrollRect.Get()) scroll->SetVerticalNormalizedPosition(1);
    return popup;
}

MenuPopup* MenuPopup::ShowThumbs(const std::string& descriptionText, Action thumbsDownAction, Action thumbsUpAction)
{
    // The root is looked up here first so that the error can quote the description; Open's own
    // error quotes the title.
    eng::Transform* root = FindRoot();
    if (root == nullptr) {
        korvun::engine::Log::Error("No canvas to show the rating popup '{0}' on", descriptionText);
        return nullptr;
    }
    // Actions follow the button order: thumbs down is on button1 and thumbs up on button2.
    MenuPopup* popup = Open(kTextOnlyLayout, root, "", descriptionText, { "", "", "" },
        { std::move(thumbsDownAction), std::move(thumbsUpAction), {} }, {});
    if (popup == nullptr) return nullptr;
    // The buttons carry no label, only their thumbs.
    for (eng::Button* button : { popup->button1.Get(), popup->button2.Get() })
        if (button != nullptr) button->GetEntity().SetActive(true);
    for (eng::Image* thumb : { popup->thumbsDown.Get(), popup->thumbsUp.Get() })
        if (thumb != nullptr) thumb->GetEntity().SetActive(true);
    return popup;
}

MenuPopup* MenuPopup::ShowLoading(eng::Transform* root, const std::string& titleText, const std::string& button1Label,
    Action action1, std::function<void()> closeAction)
{
    // The layout's loadingMark is what makes OnFrame draw the moving dots.
    return Open(kLoadingLayout, root, titleText, "", { button1Label, "", "" }, { std::move(action1), {}, {} },
        std::move(closeAction));
}

MenuPopup* MenuPopup::ShowStaff(eng::Transform* root, const Staff& staff)
{
    // The advisor's name is translated first and then put into the translated sentence, since Open
    // leaves descriptions as they are. The title and "OK" go in untranslated because Open looks
    // them up.
    MenuPopup* popup = Open(kStaffLayout, root, "New Advisor unlocked",
        Locale::Text("Congratulations, you've unlocked the {0}. Check the Advisor screen to hire them for your next "
                     "operation.",
            Locale::Text(staff.name)),
        { "OK", "", "" }, {}, {});
    if (popup == nullptr) return nullptr;
    const eng::Color colour = Staff::GetColor(staff);
    if (eng::Image* picture = popup->icon.Get()) {
        // An advisor without an image clears the sprite, so the template's own picture is not
        // shown in its place.
        picture->sprite = staff.image.empty() ? nullptr : eng::Resources::LoadSprite(staff.image);
        picture->color = colour;
    }
    if (eng::Image* behind = popup->icon_bg.Get()) behind->color = colour;
    return popup;
}

void MenuPopup::SetDescription(const std::string& text)
{
    if (!description) return;
    // The text has to be set before the height is measured below, or the content would be sized
    // for the previous text. The content's width is kept.
    description->SetText(text);
    // In the scroll layout the text's own height is what scrolls.
    if (scrollRect) {
        eng::UiRect* content = scrollRect->content.Get();
        if (content != nullptr) content->SetSizeDelta({ content->SizeDelta().x, description->PreferredHeight() });
    }
}

void MenuPopup::HideAllButtons()
{
    if (button1) button1->GetEntity().SetActive(false);
    if (button2) button2->GetEntity().SetActive(false);
}

void MenuPopup::Press(int which)
{
    if (m_closed) return;
    // The action runs while the popup is still open and receives it as its argument. An empty
    // action is skipped, and the button then just closes the popup.
    if (const Action& action = m_actions[static_cast<size_t>(which)]) action(*this);
    korvun::engine::SoundController::Clack();
    Close();
}

void MenuPopup::Close()
{
    if (m_closed) return;
    // Set before the close action runs, so a close action that calls Close again returns at once
    // instead of running itself a second time.
    m_closed = true;
    for (eng::Connection& click : m_clicks)
        click.Disconnect();
    // The back key is released before the close action, so whatever that action opens does not
    // share the key with this popup.
    StopListeningForBack();
    if (m_close) m_close();
    eng::Engine::Current().Destroy(GetEntity());
}

void MenuPopup::OnFrame()
{
    eng::Label* mark = loadingMark.Get();
    if (mark == nullptr) return;
    // One more dot every third of a second, up to three.
    m_loading_time += eng::Time::deltaTime();
    // The count runs 0, 1, 2, 3 and starts over, a cycle of four thirds of a second. At 0.5 s, 1.5
    // is cut to 1 dot; at 1.4 s, 4.2 is cut to 4, which wraps to none.
    const auto dots = static_cast<size_t>(m_loading_time * 3) % 4;
    mark->SetText(std::string(dots, '.'));
}

void MenuPopup::ListenForBack()
{
    eng::Engine* engine = eng::Engine::TryCurrent();
    ButtonEvents* keys = engine ? engine->GetScenes().FindOfType<ButtonEvents>() : nullptr;
    // The popup still works without the key listener; its buttons remain the way to close it.
    if (keys == nullptr) {
        korvun::engine::Log::Warning(
            "No ButtonEvents instance found. MenuPopup will not close on back button pressed.");
        return;
    }
    m_keys = keys;
    // Registered after everything already listening, so this popup is offered the key first; it always takes it.
    keys->RegisterKeyDown(ButtonEvent::Get(ButtonEvent::Ident::back_button),
        ButtonEvents::ButtonCallback(this, "MenuPopup.OnBackButton", [this](const ButtonEvents::Key&) {
            // With key interaction disabled the popup stays open, yet the key is still reported as
            // handled, so the screens behind do not react to it.
            if (!m_disable_key_interaction) Close();
            return true;
        }));
}

void MenuPopup::StopListeningForBack()
{
    // The handle is empty if listening never started or has already stopped, which makes a second
    // call harmless. The owner and name given here must stay the same as those in ListenForBack.
    if (ButtonEvents* keys = m_keys.Get())
        keys->Remove(ButtonEvents::ButtonCallback(this, "MenuPopup.OnBackButton", {}));
    m_keys = nullptr;
}

void MenuPopup::OnDestroyed()
{
    // Covers a popup destroyed without Close, whose key callback would otherwise keep pointing at
    // it. The close action is not run in that case. After a normal Close there is nothing left to
    // remove.
    StopListeningForBack();
}

} // namespace korvun::game
