/*
 * Builds modal popups by copying a layout under a root, filling in its texts and buttons, and
 * fading it in. The static entry points go through Make, which wires the clicks, the fader and the
 * back key; the texts and actions are filled in next, and the fade-in comes last. A click leads to
 * Press, which runs the stored action and then Close; the back key goes to Close directly. The
 * m_closed flag makes closing happen once, whichever path reaches it first. The layout handles are
 * checked before use, because layouts differ in which parts they hold.
 */
#include "game/windows/MenuPopup.h"

#include "game/app/settings/ButtonEvent.h"
#include "game/app/settings/ButtonEvents.h"
#include "game/app/tables/Staff.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/core/Time.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/Button.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/ScrollRect.h"
#include "eng/ui/UiRect.h"
#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"
#include "foundation/view/Fader.h"

#include <algorithm>

namespace korvun::game {

using korvun::engine::Locale;

// Both are defined here because the header only forward-declares Fader, and the unique_ptr holding
// it needs the complete type to destroy it.
MenuPopup::MenuPopup() = default;
MenuPopup::~MenuPopup() = default;

// Only the handles to the layout's parts are listed. The actions, the key setting and the closed
// state belong to one open popup and are set in code.
void MenuPopup::Reflect(eng::Fields& f)
{
    f.Add("canvasGroup", canvasGroup);
    f.Add("title", title);
    f.Add("description", description);
    f.Add("containerSingle", containerSingle);
    f.Add("button0", button0);
    f.Add("button0Text", button0Text);
    f.Add("containerMultiple", containerMultiple);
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
    // TryCurrent lets a caller ask before an engine runs and get null, which Make reports as
    // having no canvas.
    eng::Engine* engine = eng::Engine::TryCurrent();
    if (!engine) return nullptr;
    // The canvas drawn last, so the popup is in front of every screen.
    eng::Canvas* front = nullptr;
    // Inactive canvases are skipped, since a popup under one would not be seen. The comparison is
    // strict, so of two canvases with the same sortOrder the one found first wins.
    for (eng::Canvas* canvas : engine->GetScenes().FindAllOfType<eng::Canvas>())
        if (canvas->GetEntity().ActiveInHierarchy() && (!front || canvas->sortOrder > front->sortOrder)) front = canvas;
    return front ? &front->GetEntity().GetTransform() : nullptr;
}

MenuPopup* MenuPopup::Make(const char* layout, eng::Transform* root, const std::string& titleText)
{
    // A given root is used as it is; the search for the front canvas is only the fallback. The
    // title is passed in just for the error message and is not written to the popup here.
    if (!root) root = FindRoot();
    if (!root) {
        korvun::engine::Log::Error("No canvas to show the popup '{0}' on", titleText);
        return nullptr;
    }
    eng::Entity& copy = eng::Copy(*eng::Resources::LoadTemplate(layout), root);
    auto* popup = copy.Get<MenuPopup>();
    if (!popup) return nullptr;
    // Every press goes through the button's own Go operation, whatever the popup shows.
    const std::array<eng::Button*, 4> buttons { popup->button0.Get(), popup->button1.Get(), popup->button2.Get(),
        popup->button3.Get() };
    // Layouts may lack some of the four buttons, so missing ones are skipped. The index is
    // captured as the number Press expects, and each connection is kept in the same slot of
    // m_clicks so that Close can cut them all.
    for (size_t which = 0; which < buttons.size(); ++which)
        if (buttons[which] != nullptr)
            popup->m_clicks[which]
                = buttons[which]->onClick.Connect([popup, which] { popup->Press(static_cast<int>(which)); });
    // Made transparent; opening fades it in, and the end of the fade-out destroys it.
    popup->m_fader = korvun::engine::Fader::ForDialog(*popup, popup->canvasGroup.Get(), popup->m_faded_out);
    // The key is taken as soon as the popup exists, before its texts and actions are filled in.
    popup->ListenForBack();
    return popup;
}

// Shared by the one-button Show, by Open when only the first label is given, and by OpenStaff. It
// does not start the fade; the caller does that once everything is set.
void MenuPopup::OpenSingle(const std::string& titleText, const std::string& descriptionText, const std::string& label,
    Action action, Action closeAction)
{
    if (title) title->SetText(titleText);
    SetDescription(descriptionText);
    if (button0) {
        if (containerSingle) containerSingle->GetEntity().SetActive(true);
        if (containerMultiple) containerMultiple->GetEntity().SetActive(false);
        // The label is a plain string here, so Configure always sees one present and never puts in
        // the default. A caller that wants "OK" has to pass it, as Show does.
        ConfigureButton0(label, std::move(action));
        if (button2) button2->GetEntity().SetActive(false);
        if (button1) button1->GetEntity().SetActive(false);
    } else {
        // A layout with only the row: its first button is the single one, alone in it and so in its middle.
        ConfigureButton1(label, std::move(action));
        for (eng::Button* other : { button2.Get(), button3.Get() })
            if (other != nullptr) other->GetEntity().SetActive(false);
        // Only x is reset to centre the button; y keeps the height the layout gave it.
        if (eng::Button* single = button1.Get())
            if (eng::UiRect* place = single->GetEntity().Get<eng::UiRect>())
                place->SetAnchoredPosition({ 0, place->AnchoredPosition().y });
    }
    closePopupAction = std::move(closeAction);
}

// Keeps apart two cases that Open treats differently: no value hides the button, while an empty
// string still shows it without text. ShowThumbs relies on the second and therefore does not use
// this helper.
std::optional<std::string> MenuPopup::Given(const std::string& label)
{
    if (label.empty()) return std::nullopt;
    return label;
}

// Expects labels and actions in the caller's order, with count no larger than 3. Every label below
// count is looked at; row buttons from count upward are left as the layout has them.
MenuPopup* MenuPopup::Open(const char* layout, eng::Transform* root, const std::string& titleText,
    const std::string& descriptionText, size_t count, const Labels& labels, std::array<Action, 3> actions,
    std::function<void()> closeAction, bool localise)
{
    MenuPopup* popup = Make(layout, root, titleText);
    if (popup == nullptr) return nullptr;
    Action onClose = Closing(std::move(closeAction));
    const auto shown = [localise](const std::string& text) { return localise ? Locale::Text(text) : text; };
    const auto localised
        = [&shown](const std::optional<std::string>& label) { return label ? shown(*label) : std::string(); };
    // Without a second or third label the one-button form is used, whatever count says.
    // ShowLoading always ends up here.
    if (!labels[1] && !labels[2]) {
        popup->OpenSingle(
            shown(titleText), descriptionText, localised(labels[0]), std::move(actions[0]), std::move(onClose));
        // OpenSingle has just switched the button on, so a missing first label has to hide it
        // afterwards. Which button that is depends on whether the layout has a button0 or only the
        // row.
        if (!labels[0] && popup->button1 && !popup->button0) popup->button1->GetEntity().SetActive(false);
        if (!labels[0] && popup->button0) popup->button0->GetEntity().SetActive(false);
    } else {
        if (popup->title) popup->title->SetText(shown(titleText));
        popup->SetDescription(descriptionText);
        if (popup->containerSingle) popup->containerSingle->GetEntity().SetActive(false);
        if (popup->containerMultiple) popup->containerMultiple->GetEntity().SetActive(true);
        // The row's first slot takes the caller's last button; the layout reads the row from the other end.
        const std::array<eng::Button*, 3> row { popup->button1.Get(), popup->button2.Get(), popup->button3.Get() };
        for (size_t slot = 0; slot < count; ++slot) {
            // With count 2, slot 0 (button1) takes caller 1 and slot 1 (button2) takes caller 0.
            // With count 3, button1, button2 and button3 take callers 2, 1 and 0.
            const size_t caller = count - 1 - slot;
            // A left-out button is hidden in its own slot and the others do not move up. With
            // count 3 and no middle label, button2 is hidden while button1 and button3 keep their
            // places.
            if (!labels[caller]) {
                if (row[slot] != nullptr) row[slot]->GetEntity().SetActive(false);
                continue;
            }
            popup->Configure(static_cast<int>(slot) + 1, localised(labels[caller]), std::move(actions[caller]));
        }
        popup->closePopupAction = std::move(onClose);
    }
    if (popup->m_fader) popup->m_fader->FadeIn();
    return popup;
}

// The number must be 0 to 3, as it indexes the arrays directly. When the layout lacks the button,
// the return comes before the action is stored, so an earlier action in that place survives.
void MenuPopup::Configure(int which, const std::optional<std::string>& label, Action action)
{
    const std::array<eng::Button*, 4> buttons { button0.Get(), button1.Get(), button2.Get(), button3.Get() };
    const std::array<eng::Label*, 4> texts { button0Text.Get(), button1Text.Get(), button2Text.Get(),
        button3Text.Get() };
    const auto slot = static_cast<size_t>(which);
    if (buttons[slot] == nullptr) {
        // The single button and the row's first are both the popup's first button to whoever writes the layout.
        korvun::engine::Log::Warning(
            "A button{0} isn't setup for MenuPopup '{1}'", std::max(which, 1), GetEntity().name);
        return;
    }
    // Only an absent label becomes the default; an empty string is written as it is.
    if (texts[slot] != nullptr) texts[slot]->SetText(label ? *label : GetDefaultButtonLabel());
    buttons[slot]->GetEntity().SetActive(true);
    (which <= 1 ? action1 : which == 2 ? action2 : action3) = std::move(action);
}

void MenuPopup::ConfigureButton0(const std::optional<std::string>& label, Action action)
{
    Configure(0, label, std::move(action));
}

void MenuPopup::ConfigureButton1(const std::optional<std::string>& label, Action action)
{
    Configure(1, label, std::move(action));
}

void MenuPopup::ConfigureButton2(const std::optional<std::string>& label, Action action)
{
    Configure(2, label, std::move(action));
}

void MenuPopup::ConfigureButton3(const std::optional<std::string>& label, Action action)
{
    Configure(3, label, std::move(action));
}

std::string MenuPopup::GetDefaultButtonLabel()
{
    return Locale::Text("OK");
}

MenuPopup::Action MenuPopup::Closing(std::function<void()> closeAction)
{
    // An empty function must stay an empty Action. Wrapped in the lambda it would pass the test in
    // Close, and calling it would then throw std::bad_function_call.
    if (!closeAction) return {};
    return [close = std::move(closeAction)](MenuPopup&) { close(); };
}

MenuPopup* MenuPopup::Show(eng::Transform* root, const std::string& titleText, const std::string& descriptionText,
    const std::optional<std::string>& button1Label, Action onButton1, std::function<void()> closeAction)
{
    MenuPopup* popup = Make(kLayout, root, titleText);
    if (popup == nullptr) return nullptr;
    // The default label is filled in here because OpenSingle takes a plain string. The description
    // is passed on unlocalised, unlike the title and the label.
    popup->OpenSingle(Locale::Text(titleText), descriptionText,
        button1Label ? Locale::Text(*button1Label) : GetDefaultButtonLabel(), std::move(onButton1),
        Closing(std::move(closeAction)));
    if (popup->m_fader) popup->m_fader->FadeIn();
    return popup;
}

MenuPopup* MenuPopup::Show(eng::Transform* root, const std::string& titleText, const std::string& descriptionText,
    const std::string& button1Label, const std::string& button2Label, Action onButton1, Action onButton2,
    std::function<void()> closeAction)
{
    return Open(kLayout, root, titleText, descriptionText, 2, { Given(button1Label), Given(button2Label), {} },
        { std::move(onButton1), std::move(onButton2), {} }, std::move(closeAction));
}

MenuPopup* MenuPopup::Show(eng::Transform* root, const std::string& titleText, const std::string& descriptionText,
    const std::string& button1Label, const std::string& button2Label, const std::string& button3Label, Action onButton1,
    Action onButton2, Action onButton3, std::function<void()> closeAction)
{
    return Open(kThreeButtonsLayout, root, titleText, descriptionText, 3,
        { Given(button1Label), Given(button2Label), Given(button3Label) },
        { std::move(onButton1), std::move(onButton2), std::move(onButton3) }, std::move(closeAction));
}

MenuPopup* MenuPopup::ShowNotLocalised(eng::Transform* root, const std::string& titleText,
    const std::string& descriptionText, const std::string& button1Label, const std::string& button2Label,
    Action onButton1, Action onButton2)
{
    // The final false turns off localisation for the title and labels. No close action is passed,
    // so one is run only if ConfigureCloseButton sets it later.
    return Open(kNotLocalisedLayout, root, titleText, descriptionText, 2,
        { Given(button1Label), Given(button2Label), {} }, { std::move(onButton1), std::move(onButton2), {} }, {},
        false);
}

MenuPopup* MenuPopup::ShowScroll(eng::Transform* root, const std::string& titleText, const std::string& descriptionText,
    const std::string& button1Label, const std::string& button2Label, Action onButton1, Action onButton2,
    std::function<void()> closeAction)
{
    MenuPopup* popup
        = Open(kScrollLayout, root, titleText, descriptionText, 2, { Given(button1Label), Given(button2Label), {} },
            { std::move(onButton1), std::move(onButton2), {} }, std::move(closeAction));
    // The scroll position is set only after Open, because SetDescription gives the content its
    // height during that call.
    if (popup != nullptr)
        if (eng::ScrollRect* scroll = popup->scrollRect.Get()) scroll->SetVerticalNormalizedPosition(1);
    return popup;
}

MenuPopup* MenuPopup::ShowThumbs(const std::string& descriptionText, Action thumbsDownAction, Action thumbsUpAction)
{
    eng::Transform* root = FindRoot();
    // Make would log the same failure, but with the empty title used below, so the root is looked
    // up here and the error names the text instead.
    if (root == nullptr) {
        korvun::engine::Log::Error("No canvas to show the rating popup '{0}' on", descriptionText);
        return nullptr;
    }
    // Empty labels, not missing ones: both buttons show, carrying only their thumbs.
    MenuPopup* popup = Open(kTextOnlyLayout, root, "", descriptionText, 2, { std::string(), std::string(), {} },
        { std::move(thumbsDownAction), std::move(thumbsUpAction), {} }, {});
    if (popup == nullptr) return nullptr;
    // The thumbs are switched on separately, after the buttons. By the reversed row, the
    // thumbs-down action sits on button2 and the thumbs-up action on button1.
    for (eng::Image* thumb : { popup->thumbsDown.Get(), popup->thumbsUp.Get() })
        if (thumb != nullptr) thumb->GetEntity().SetActive(true);
    return popup;
}

MenuPopup* MenuPopup::ShowLoading(eng::Transform* root, const std::string& titleText, const std::string& button1Label,
    Action onButton1, std::function<void()> closeAction)
{
    return Open(kLoadingLayout, root, titleText, "", 1, { Given(button1Label), {}, {} },
        { std::move(onButton1), {}, {} }, std::move(closeAction));
}

MenuPopup* MenuPopup::ShowStaff(eng::Transform* root, const Staff& staff)
{
    // Goes through Make and OpenStaff instead of Open, so the texts are localised here. The
    // advisor's name is localised on its own and then placed into the sentence. Both actions are
    // empty: pressing the button only plays the sound and closes.
    MenuPopup* popup = Make(kStaffLayout, root, "New Advisor unlocked");
    if (popup == nullptr) return nullptr;
    popup->OpenStaff(Locale::Text("New Advisor unlocked"),
        Locale::Text("Congratulations, you've unlocked the {0}. Check the Advisor screen to hire them for your next "
                     "operation.",
            Locale::Text(staff.name)),
        Locale::Text("OK"), {}, staff, {});
    return popup;
}

void MenuPopup::OpenStaff(const std::string& titleText, const std::string& descriptionText, const std::string& label,
    Action action, const Staff& staff, Action closeAction)
{
    OpenSingle(titleText, descriptionText, label, std::move(action), std::move(closeAction));
    const eng::Color colour = Staff::GetColor(staff);
    if (eng::Image* picture = icon.Get()) {
        // An advisor without an image clears the sprite, so the layout's own picture is not shown
        // in its place; the tint is applied either way.
        picture->sprite = staff.image.empty() ? nullptr : eng::Resources::LoadSprite(staff.image);
        picture->color = colour;
    }
    if (eng::Image* behind = icon_bg.Get()) behind->color = colour;
    // The fade starts here because this path does not pass through Open.
    if (m_fader) m_fader->FadeIn();
}

void MenuPopup::SetDescription(const std::string& text)
{
    // Without a description label nothing is resized either, since the content's height is
    // measured from that label.
    if (!description) return;
    description->SetText(text);
    // In the scroll layout the text's own height is what scrolls.
    if (scrollRect) {
        eng::UiRect* content = scrollRect->content.Get();
        // Measured at the width the text will have: a popup just copied has not been placed yet.
        if (eng::UiRect* whole = GetEntity().Get<eng::UiRect>()) whole->ForceUpdate();
        if (content != nullptr) content->SetSizeDelta({ content->SizeDelta().x, description->PreferredHeight() });
    }
}

void MenuPopup::HideAllButtons()
{
    for (eng::Button* button : { button0.Get(), button1.Get(), button2.Get() })
        if (button != nullptr) button->GetEntity().SetActive(false);
}

void MenuPopup::GoButton0()
{
    Press(0);
}

void MenuPopup::GoButton1()
{
    Press(1);
}

void MenuPopup::GoButton2()
{
    Press(2);
}

void MenuPopup::GoButton3()
{
    Press(3);
}

// Button 0 and button 1 both lead to action1, matching how Configure stores it. Once the popup is
// closed a press does nothing, so an action cannot run again during the fade-out.
void MenuPopup::Press(int which)
{
    if (m_closed) return;
    // The action may close or reopen things; it runs on its own copy so that it outlives a reconfiguration.
    const Action action = which <= 1 ? action1 : which == 2 ? action2 : action3;
    // The popup is still open while its action runs. If the action calls Close itself, the Close
    // at the end returns at once and the close action is not run a second time.
    if (action) action(*this);
    korvun::engine::SoundController::Clack();
    Close();
}

void MenuPopup::Close()
{
    if (m_closed) return;
    // Set before the close action runs, so a Close called from inside that action returns at once
    // instead of running it again.
    m_closed = true;
    for (eng::Connection& click : m_clicks)
        click.Disconnect();
    // The key is given up before the close action and the fade, so a popup that is fading out no
    // longer takes it.
    StopListeningForBack();
    // Run from a copy, so the action may call ConfigureCloseButton without replacing the function
    // that is running.
    if (const Action close = closePopupAction) close(*this);
    // With a fader the entity lives on until the fade-out ends; without one it is destroyed right
    // here.
    if (m_fader)
        m_fader->FadeOut();
    else
        eng::Engine::Current().Destroy(GetEntity());
}

void MenuPopup::CloseWithSound()
{
    korvun::engine::SoundController::Clack();
    Close();
}

bool MenuPopup::OnBackButton()
{
    // Calls Close directly, so the back key runs neither a button's action nor the clack sound.
    if (!disableKeyInteraction) Close();
    return true;
}

void MenuPopup::OnFrame()
{
    // Only a layout with a loading mark does any work here; for the others the time is not
    // counted.
    eng::Label* mark = loadingMark.Get();
    if (mark == nullptr) return;
    // One more dot every third of a second, up to three.
    m_loading_time += eng::Time::deltaTime();
    // The remainder by 4 runs through 0, 1, 2 and 3 dots and starts again. At 0.5 s the product is
    // 1.5, giving one dot; at 1.0 s three dots; at 1.4 s it is 4.2, giving 4 % 4, so none.
    const auto dots = static_cast<size_t>(m_loading_time * 3) % 4;
    mark->SetText(std::string(dots, '.'));
}

void MenuPopup::ListenForBack()
{
    ButtonEvents* keys = GetEntity().GetScene().GetEngine().GetScenes().FindOfType<ButtonEvents>();
    if (keys == nullptr) {
        korvun::engine::Log::Warning(
            "No ButtonEvents instance found. MenuPopup will not close on back button pressed.");
        return;
    }
    // Remembered so that the removal goes to the same listener that took the registration, without
    // a second search.
    m_keys = keys;
    // Registered after everything already listening, so this popup is offered the key first; it always takes it.
    keys->RegisterKeyDown(ButtonEvent::Get(ButtonEvent::Ident::back_button),
        ButtonEvents::ButtonCallback(
            this, "MenuPopup.OnBackButton", [this](const ButtonEvents::Key&) { return OnBackButton(); }));
}

void MenuPopup::StopListeningForBack()
{
    // The callback built here has the owner and name used in ListenForBack but no function, so the
    // two names must be kept the same. Clearing the handle afterwards makes a repeated call do
    // nothing, as when OnDestroyed follows Close.
    if (ButtonEvents* keys = m_keys.Get())
        keys->Remove(ButtonEvents::ButtonCallback(this, "MenuPopup.OnBackButton", {}));
    m_keys = nullptr;
}

void MenuPopup::OnDestroyed()
{
    // Covers a popup destroyed without Close, for instance together with its scene: its registered
    // callback captures this popup and must not outlive it.
    StopListeningForBack();
    if (m_fader) m_fader->Destroy();
}

} // namespace korvun::game
