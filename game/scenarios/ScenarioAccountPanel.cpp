/*
 * Shows a window for logging in to, registering with and logging out of the sharing account. Build
 * creates it hidden; Show refreshes it to match the session and registers for the back key, and
 * Hide undoes both. Each account action takes the input, sets the busy state and hands a callback
 * to the shared Account object. The answer may come after the window is destroyed, so the
 * callbacks first ask the check from StillHere. A successful log-in and any answered log-out then
 * refresh the window and call onChanged.
 */
#include "game/scenarios/ScenarioAccountPanel.h"

#include "game/app/settings/ButtonEvent.h"
#include "game/app/settings/ButtonEvents.h"
#include "game/menus/MenuWidgets.h"
#include "game/scenarios/MenuScenarioBrowser.h"

#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"
#include "foundation/server/KorvunUser.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/TextField.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

using com::korvunworks::foundation::Error;
using com::korvunworks::foundation::NetworkError;
using korvun::engine::Locale;

namespace {
/// The longest e-mail address, name and password the window takes (the server's own limits are lower).
constexpr int32_t kAccountFieldLimit = 254;

// Places one caption and its field side by side in a band 0.1 high below top: 0.82 gives the band
// from 0.72 to 0.82. The caption is also collected in the list, because Refresh has to hide it
// along with its field.
eng::TextField& AccountField(eng::Transform& window, const std::string& name, const std::string& caption, float top,
    eng::ContentType type, std::vector<eng::Handle<eng::Label>>& captions)
{
    eng::Label& label = AddLabel(window, name + " Caption", caption, 20, { 0.06f, top - 0.1f }, { 0.32f, top });
    label.alignment = eng::TextAlignment::MiddleLeft;
    captions.emplace_back(label);
    eng::TextField& field = AddTextField(window, name, "", 20, { 0.32f, top - 0.1f }, { 0.94f, top });
    field.contentType = type;
    field.characterLimit = kAccountFieldLimit;
    return field;
}

// Cuts spaces and tabs from both ends. A tab, "Ann Lee" and a space give first 1, last 7 and so 7
// characters. Text of blanks alone becomes empty, which the callers treat as missing input.
std::string TrimmedAccountText(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}
} // namespace

// The component sits on the full-size veil, and window refers to that veil rather than to the
// card, so hiding it takes the darkened background away too.
ScenarioAccountPanel& ScenarioAccountPanel::Build(
    eng::Transform& parent, std::shared_ptr<Account> account, std::function<void()> onChanged)
{
    eng::UiRect& veil = AddRect(parent, "Scenario Account", { 0, 0 }, { 1, 1 });
    AddPanel(veil.GetTransform(), "Veil", { 0, 0 }, { 1, 1 }, { 0, 0, 0, 0.6f });
    eng::Image& card
        = AddCard(veil.GetTransform(), "Window", { 0.3f, 0.2f }, { 0.7f, 0.8f }, { 0.13f, 0.16f, 0.23f, 1.0f });
    eng::Transform& window = card.GetTransform();
    auto& panel = veil.GetEntity().Add<ScenarioAccountPanel>();
    panel.window = veil;
    panel.account = std::move(account);
    panel.onChanged = std::move(onChanged);
    AddLabel(window, "Title", "<b>" + Locale::Text("Scenario Sharing Account") + "</b>", 26, { 0.05f, 0.86f },
        { 0.95f, 0.97f }, MenuLook::kTitle);
    panel.emailField = AccountField(
        window, "Email", Locale::Text("E-mail"), 0.82f, eng::ContentType::EmailAddress, panel.m_captions);
    panel.usernameField
        = AccountField(window, "Username", Locale::Text("Name"), 0.69f, eng::ContentType::Standard, panel.m_captions);
    panel.passwordField = AccountField(
        window, "Password", Locale::Text("Password"), 0.56f, eng::ContentType::Password, panel.m_captions);
    panel.status = AddLabel(window, "Status", "", 18, { 0.06f, 0.26f }, { 0.94f, 0.44f });
    panel.loginButton = AddButton(window, "Log In", Locale::Text("Log In"), { 0.27f, 0.17f }, { 190, 46 }, 20);
    panel.registerButton
        = AddButton(window, "Create Account", Locale::Text("Create Account"), { 0.73f, 0.17f }, { 190, 46 }, 20);
    // Shares its row with the two buttons above; Refresh shows either those or this one.
    panel.logoutButton = AddButton(window, "Log Out", Locale::Text("Log Out"), { 0.5f, 0.17f }, { 190, 46 }, 20);
    panel.closeButton = AddButton(window, "Close", Locale::Text("Close"), { 0.5f, 0.06f }, { 160, 40 }, 18);
    panel.m_clicks.push_back(panel.loginButton->onClick.Connect([&panel] { panel.GoLogin(); }));
    panel.m_clicks.push_back(panel.registerButton->onClick.Connect([&panel] { panel.GoRegister(); }));
    panel.m_clicks.push_back(panel.logoutButton->onClick.Connect([&panel] { panel.GoLogout(); }));
    panel.m_clicks.push_back(panel.closeButton->onClick.Connect([&panel] { panel.Hide(); }));
    veil.GetEntity().SetActive(false);
    return panel;
}

// Marks the panel as gone for answers still on their way and gives up the back key.
void ScenarioAccountPanel::OnDestroyed()
{
    StopListeningForBack();
    *m_alive = false;
}

// The returned check holds only a weak pointer, so it does not keep the flag alive. It answers
// false both when the panel's memory is gone and when OnDestroyed has run but the object still
// exists.
std::function<bool()> ScenarioAccountPanel::StillHere() const
{
    return [alive = std::weak_ptr<bool>(m_alive)] {
        auto held = alive.lock();
        return held && *held;
    };
}

void ScenarioAccountPanel::Show(const std::string& reason)
{
    if (auto* shown = window.Get()) {
        shown->GetEntity().SetActive(true);
        shown->GetTransform().SetAsLastSibling();
    }
    Refresh();
    // Comes after Refresh, which writes its own status text and would replace the reason.
    if (!reason.empty()) SetStatus(reason);
    ListenForBack();
}

void ScenarioAccountPanel::Hide()
{
    StopListeningForBack();
    korvun::engine::SoundController::Click();
    // The password does not stay in the hidden window; the e-mail and the name do.
    if (auto* password = passwordField.Get()) password->SetTextWithoutNotify("");
    if (auto* shown = window.Get()) shown->GetEntity().SetActive(false);
}

bool ScenarioAccountPanel::OnBackButton()
{
    Hide();
    return true;
}

void ScenarioAccountPanel::ListenForBack()
{
    // A set handle means the key is already registered, so calling Show on an open window does not
    // register twice.
    if (m_keys.Get() != nullptr) return;
    ButtonEvents* keys = GetEntity().GetScene().GetEngine().GetScenes().FindOfType<ButtonEvents>();
    if (keys == nullptr) return;
    m_keys = keys;
    // Registered after the menus' root, so the window is offered the key first.
    keys->RegisterKeyDown(ButtonEvent::Get(ButtonEvent::Ident::back_button),
        ButtonEvents::ButtonCallback(
            this, "ScenarioAccountPanel.OnBackButton", [this](const ButtonEvents::Key&) { return OnBackButton(); }));
}

void ScenarioAccountPanel::StopListeningForBack()
{
    // Carries the same owner and name as the registration but no function, so the name has to be
    // changed in both places together.
    if (ButtonEvents* keys = m_keys.Get())
        keys->Remove(ButtonEvents::ButtonCallback(this, "ScenarioAccountPanel.OnBackButton", {}));
    // Cleared so that the next Show registers again.
    m_keys = nullptr;
}

bool ScenarioAccountPanel::IsShown() const
{
    const auto* shown = window.Get();
    return shown && shown->GetEntity().ActiveInHierarchy();
}

// Sets every part from the session alone: fields, captions and two buttons when logged out, the
// log-out button when logged in. A panel without an account counts as logged out.
void ScenarioAccountPanel::Refresh()
{
    const bool in = account && account->isLoggedIn();
    ShowPart(emailField, !in);
    ShowPart(usernameField, !in);
    ShowPart(passwordField, !in);
    for (const auto& caption : m_captions)
        ShowPart(caption, !in);
    ShowPart(loginButton, !in);
    ShowPart(registerButton, !in);
    ShowPart(logoutButton, in);
    // The account is read only when logged in, which already implies that it is not null.
    SetStatus(in ? Locale::Text("Logged in as {0}.", account->username)
                 : Locale::Text("Log in to publish your scenarios, or create an account with a name of your own."));
    SetBusy(false);
}

void ScenarioAccountPanel::SetStatus(const std::string& text)
{
    if (auto* label = status.Get()) label->SetText(text);
}

// The flag stops the three account actions and the buttons show it. Close is not in the list, so
// the window can be closed while an answer is pending.
void ScenarioAccountPanel::SetBusy(bool waiting)
{
    busy = waiting;
    for (eng::Button* button : { loginButton.Get(), registerButton.Get(), logoutButton.Get() })
        if (button) button->interactable = !waiting;
}

// Empties the field as it reads it, so the password has to be typed again after any attempt,
// including one refused because another field was blank.
std::string ScenarioAccountPanel::TakePassword()
{
    eng::TextField* field = passwordField.Get();
    if (!field) return {};
    std::string password = field->text();
    field->SetTextWithoutNotify("");
    return password;
}

void ScenarioAccountPanel::GoLogin()
{
    if (busy || !account) return;
    korvun::engine::SoundController::Click();
    // The e-mail is trimmed, but the password is used exactly as typed because blanks may be part
    // of it.
    const std::string email = TrimmedAccountText(emailField ? emailField->text() : "");
    std::string password = TakePassword();
    if (email.empty() || password.empty()) {
        SetStatus(Locale::Text("Enter your e-mail and your password."));
        return;
    }
    // Set before the call, so that an answer given straight away can clear it again.
    SetBusy(true);
    SetStatus(Locale::Text("Logging in..."));
    account->Login(email, std::move(password), LoginAnswer());
}

// Shared by the plain log-in and the one that follows registration. A failure frees the buttons
// and shows the server's text; a success leaves both to Refresh.
std::function<void(const NetworkError&)> ScenarioAccountPanel::LoginAnswer()
{
    return [this, here = StillHere()](const NetworkError& result) {
        // Must come first, because the captured panel may no longer exist.
        if (!here()) return;
        if (result.HasError()) {
            SetBusy(false);
            SetStatus(result.ErrorText());
            return;
        }
        Refresh();
        if (onChanged) onChanged();
    };
}

// Registers and then logs in with the same data. The window stays busy across both steps, and only
// a failure or the log-in's answer ends the wait.
void ScenarioAccountPanel::GoRegister()
{
    if (busy || !account) return;
    korvun::engine::SoundController::Click();
    const std::string email = TrimmedAccountText(emailField ? emailField->text() : "");
    const std::string name = TrimmedAccountText(usernameField ? usernameField->text() : "");
    std::string password = TakePassword();
    if (email.empty() || name.empty() || password.empty()) {
        SetStatus(Locale::Text("Enter an e-mail, a name and a password to create an account."));
        return;
    }
    SetBusy(true);
    SetStatus(Locale::Text("Creating the account..."));
    // The log-in that follows needs the password again: the callback holds its own copy until then.
    auto onMade = [this, here = StillHere(), email, password](const Error<>& made) mutable {
        if (!here()) return;
        if (made.HasError()) {
            SetBusy(false);
            SetStatus(made.ErrorText());
            return;
        }
        // Moving the password out needs the mutable lambda and means it can serve one answer only.
        // If this log-in fails, the account exists already and the player can use Log In.
        account->Login(email, std::move(password), LoginAnswer());
    };
    // The callback took its copy of the password when it was created above, so moving the original
    // away here does not empty it.
    account->Register(email, name, std::move(password), std::move(onMade));
}

void ScenarioAccountPanel::GoLogout()
{
    if (busy || !account) return;
    korvun::engine::SoundController::Click();
    SetBusy(true);
    account->Logout([this, here = StillHere()](const Error<>& result) {
        if (!here()) return;
        // The device forgets the session whatever the server answered.
        Refresh();
        // Written after Refresh, which would otherwise overwrite the error. onChanged runs even
        // after an error, unlike with a failed log-in.
        if (result.HasError()) SetStatus(result.ErrorText());
        if (onChanged) onChanged();
    });
}

} // namespace korvun::game
