/*
 * Runs the desktop report form from input to answer. Send checks the form and asks for
 * confirmation, the popup's handler checks again and passes Form() to ISend, and OnAnswer turns
 * the service's reply into a cooldown or an error popup. CanSendMail is the shared gate: it reads
 * the fields together with sendingMail and runningCooldown, which the later steps set and clear.
 * The example address and the body placeholder are real field text, so the gate has to recognise
 * them as "nothing entered".
 */
#include "game/menus/MenuContactUs3d.h"

#include "game/menus/DoRUV.h"
#include "game/menus/InfoTexts.h"
#include "game/menus/MenuWidgets.h"

#include "game/windows/MenuPopup.h"

#include "foundation/core/Log.h"
#include "foundation/core/Utils.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Entity.h"
#include "eng/core/Time.h"
#include "eng/net/WebRequest.h"
#include "eng/ui/Button.h"
#include "eng/ui/Dropdown.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/TextField.h"
#include "eng/ui/Toggle.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SoundController;

// Creates the widgets, wires their handlers and leaves the screen inactive. The subject list gets
// its entries later, in WillShowFirstTime, and the starting field texts are written in
// OnWillBecomeVisible.
MenuContactUs3d& MenuContactUs3d::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "Contact Us 3d", "<b>" + Locale::Text("Contact Us") + "</b>", true);
    MenuContactUs3d& screen = rect.GetEntity().Add<MenuContactUs3d>();
    screen.rectTransform = &rect;
    eng::Transform& root = rect.GetTransform();
    AddLabel(root, "Subject Caption", Locale::Text("Subject"), 22, { 0.1f, 0.74f }, { 0.3f, 0.8f }).alignment
        = eng::TextAlignment::MiddleLeft;
    AddLabel(root, "Email Caption", Locale::Text("Your e-mail"), 22, { 0.1f, 0.66f }, { 0.3f, 0.72f }).alignment
        = eng::TextAlignment::MiddleLeft;
    screen.email = &AddTextField(root, "Email", "", 22, { 0.3f, 0.66f }, { 0.9f, 0.72f });
    screen.email->contentType = eng::ContentType::EmailAddress;
    screen.body = &AddTextField(root, "Description", "", 18, { 0.1f, 0.3f }, { 0.9f, 0.64f });
    screen.body->multiLine = true;
    screen.body->textComponent->alignment = eng::TextAlignment::UpperLeft;
    screen.body->placeholder->alignment = eng::TextAlignment::UpperLeft;
    screen.systemInfo = &AddSwitch(
        root, "System Info", Locale::Text("Add a description of my computer"), { 0.1f, 0.22f }, { 0.48f, 0.28f });
    screen.notifications = &AddSwitch(root, "News", Locale::Text("Send me news"), { 0.52f, 0.22f }, { 0.9f, 0.28f });
    // Added last so that its open list draws over the fields below it.
    screen.subject = &AddDropdown(root, "Subject", { 0.3f, 0.74f }, { 0.9f, 0.8f });
    screen.backButton = &AddButton(root, "Back", Locale::Text("Back"), { 0.14f, 0.07f }, { 220, 56 });
    screen.privacyButton
        = &AddButton(root, "Privacy Policy", Locale::Text("Privacy Policy"), { 0.5f, 0.07f }, { 240, 56 });
    screen.sendButton = &AddButton(root, "Send", Locale::Text("Send"), { 0.86f, 0.07f }, { 220, 56 });
    screen.m_connections.push_back(screen.backButton->onClick.Connect([&screen] {
        if (DoRUV* menu = screen.doRUV.Get()) menu->GoBackwardWithSound();
    }));
    screen.m_connections.push_back(screen.privacyButton->onClick.Connect([&screen] { screen.PrivacyPolicy(); }));
    screen.m_connections.push_back(screen.sendButton->onClick.Connect([&screen] { screen.Send(); }));
    screen.m_connections.push_back(
        screen.systemInfo->onValueChanged.Connect([&screen](bool) { screen.ToggleSysInfo(); }));
    screen.m_connections.push_back(
        screen.notifications->onValueChanged.Connect([&screen](bool) { screen.ToggleNotif(); }));
    rect.GetEntity().SetActive(false);
    return screen;
}

void MenuContactUs3d::WillShowFirstTime()
{
    eng::Dropdown* list = subject.Get();
    if (list == nullptr) return;
    // Takes the first option's picture before the list is cleared, so the new entries can carry
    // the same one. With no options there is no picture to carry over.
    std::shared_ptr<eng::Sprite> image = list->options.empty() ? nullptr : list->options.front().image;
    list->options.clear();
    for (const char* field : subjectFields)
        list->options.push_back({ Locale::Text(field), image });
    list->SetValue(0);
    // Writes the caption directly, so the closed list reads the first translated subject.
    if (list->captionText) list->captionText->SetText(list->options.front().text);
}

void MenuContactUs3d::OnWillBecomeVisible(MenuScreen* previous, bool forward)
{
    MenuScreen3d::OnWillBecomeVisible(previous, forward);
    runningCooldown = false;
    sendingMail = false;
    m_cooldownLeft = 0;
    // These two texts make CanSendMail refuse until the player has changed both fields.
    if (body) body->SetText(Locale::Text(bodyPlaceholder));
    if (email) email->SetText(Locale::Text(kExampleAddress));
    // Set without notifying, because the change handlers play a sound and opening the screen
    // should not.
    if (systemInfo) systemInfo->SetIsOnWithoutNotify(false);
    if (notifications) notifications->SetIsOnWithoutNotify(false);
}

// Switching on clicks, switching off clacks; the form itself reads the switch later, so nothing is
// stored here.
void MenuContactUs3d::ToggleSysInfo()
{
    if (systemInfo && systemInfo->IsOn())
        SoundController::Click();
    else
        SoundController::Clack();
}

void MenuContactUs3d::ToggleNotif()
{
    if (notifications && notifications->IsOn())
        SoundController::Click();
    else
        SoundController::Clack();
}

// Both texts are compared with their translated defaults, the same strings OnWillBecomeVisible
// puts in. A typed address with an untouched description is therefore still refused, as is a
// complete form while a request is out or the cooldown runs.
bool MenuContactUs3d::CanSendMail() const
{
    if (!email || !body) return false;
    const std::string& address = email->text();
    const std::string& description = body->text();
    return !address.empty() && address != Locale::Text(kExampleAddress) && !description.empty()
        && description != Locale::Text(bodyPlaceholder) && !sendingMail && !runningCooldown;
}

std::vector<std::pair<std::string, std::string>> MenuContactUs3d::Form() const
{
    const eng::Dropdown* list = subject.Get();
    // The category is the option's displayed, translated text, not its index. With four subjects,
    // value 1 gives "Found a Bug" in the player's language, while -1 or 4 is out of range and
    // falls back to the first subject.
    const std::string category
        = list != nullptr && list->value() >= 0 && static_cast<size_t>(list->value()) < list->options.size()
        ? list->options[static_cast<size_t>(list->value())].text
        : Locale::Text(subjectFields.front());
    std::vector<std::pair<std::string, std::string>> form { { "email", email ? email->text() : "" },
        { "news", notifications && notifications->IsOn() ? "1" : "0" }, { "cat", category },
        { "desc", body ? body->text() : "" },
        { "prod", product.empty() ? InfoTexts::Link("Support.product") : product } };
    // The machine description is gathered and added just when its switch is on; otherwise the
    // field is absent rather than empty.
    if (systemInfo && systemInfo->IsOn()) form.emplace_back("sysinfo", korvun::Utils::SystemInformation());
    return form;
}

// The click sounds before the check, so a refused press is heard too. Nothing is posted from here:
// the popup's confirm handler does that.
void MenuContactUs3d::Send()
{
    SoundController::Click();
    if (!CanSendMail()) {
        Log::Debug("Unable to Send");
        return;
    }
    // The screen's own endpoint wins over the configured one. If both are empty the player gets
    // the error popup and no request is made.
    const std::string url = endpoint.empty() ? InfoTexts::Link("Support.endpoint") : endpoint;
    if (url.empty()) {
        Log::Warning("No support endpoint is configured: the report cannot be sent");
        SendFail();
        return;
    }
    // Picks the wording of the question, so that a player who adds the computer description is
    // told it will be sent.
    const bool withMachine = systemInfo && systemInfo->IsOn();
    MenuPopup::Show(doRUV ? &doRUV->GetTransform() : nullptr, Locale::Text("Send Report"),
        withMachine ? Locale::Text("Send your report, your e-mail address and a description of your computer to "
                                   "Korvun Works?")
                    : Locale::Text("Send your report and your e-mail address to Korvun Works?"),
        Locale::Text("Cancel"), Locale::Text("Send"), nullptr,
        [handle = eng::Handle<MenuContactUs3d>(this), url](MenuPopup&) {
            // The form is read when the player confirms: what was shown is what goes.
            if (MenuContactUs3d* screen = handle.Get(); screen != nullptr && screen->CanSendMail())
                screen->ISend(url, screen->Form());
        });
}

// Raises sendingMail before the request starts, which closes the CanSendMail gate. The timeout and
// the completion handler must be in place before Send() on the request, and the handler uses a
// handle so that an answer arriving after the screen is gone is dropped.
void MenuContactUs3d::ISend(const std::string& url, const std::vector<std::pair<std::string, std::string>>& form)
{
    sendingMail = true;
    m_request = eng::WebRequest::PostForm(url, form);
    m_request->timeout = kTimeoutSeconds;
    m_request->completed = [handle = eng::Handle<MenuContactUs3d>(this)](eng::WebRequest& request) {
        if (MenuContactUs3d* screen = handle.Get()) screen->OnAnswer(request);
    };
    m_request->Send();
}

void MenuContactUs3d::OnAnswer(eng::WebRequest& request)
{
    // Cleared ahead of the outcome checks, so a failed or refused report can be tried again.
    sendingMail = false;
    m_request.reset();
    if (request.result() != eng::WebRequestResult::Success) {
        // The reason names the endpoint and the failure, never the report.
        Log::Warning("The report could not be sent: {0}", request.error());
        SendFail();
        return;
    }
    const std::string answer = request.text();
    if (answer.empty()) return;
    // The match is exact: "ok" counts as arrived, while "OK" or "ok" followed by a line break is
    // treated as a refusal.
    if (answer == "ok") {
        // Putting the placeholder back also blocks sending until a new description is typed, even
        // after the cooldown. The address is kept for the next report.
        if (body) body->SetText(Locale::Text(bodyPlaceholder));
        ICooldown();
        return;
    }
    // Logs the length of the answer and not its text.
    Log::Warning("The support service refused the report ({0} bytes of answer)", answer.size());
    SendFail();
}

// Thanks the player and starts the wait that OnFrame counts down.
void MenuContactUs3d::ICooldown()
{
    MenuPopup::Show(doRUV ? &doRUV->GetTransform() : nullptr, Locale::Text("Bug Report Sent"),
        Locale::Text(
            "You've successfully sent your bug report. Thanks for taking the time to help us improve the game!"),
        Locale::Text("OK"), "", nullptr, nullptr);
    runningCooldown = true;
    m_cooldownLeft = kCooldownSeconds;
}

void MenuContactUs3d::OnFrame()
{
    if (!runningCooldown) return;
    // Counts in seconds, not frames: from 25, frames of 0.02 seconds take about 1250 steps to
    // reopen the gate.
    m_cooldownLeft -= eng::Time::deltaTime();
    if (m_cooldownLeft <= 0) runningCooldown = false;
}

void MenuContactUs3d::SendFail()
{
    MenuPopup::Show(doRUV ? &doRUV->GetTransform() : nullptr, Locale::Text("Error"),
        Locale::Text("An error has occured whilst attempting to send your report, sorry!"), Locale::Text("OK"), "",
        nullptr, nullptr);
}

void MenuContactUs3d::PrivacyPolicy()
{
    // Build does not fill in privacyPolicy; until it is set, the button does nothing.
    if (DoRUV* menu = doRUV.Get(); menu != nullptr && privacyPolicy) menu->GoForwardWithSound(*privacyPolicy);
}

} // namespace korvun::game
