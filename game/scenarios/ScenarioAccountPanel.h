#pragma once

#include "foundation/core/Error.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace com::korvunworks::foundation {
class KorvunUser;
} // namespace com::korvunworks::foundation

namespace eng {
class Button;
class Label;
class TextField;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::game {

class ButtonEvents;

/// The creator's account on the scenario-sharing server, a window over the desktop scenario browser: log in with
/// an e-mail and a password, create an account (then logged in at once), log out. Only the session the server
/// answers is kept (by the account, enciphered on the device); the password leaves its field as soon as it is
/// sent and is never kept or shown. While open it takes the back key as the menus' popups do: the key closes the
/// window and leaves the browser where it is.
class ScenarioAccountPanel final : public eng::Script {
    ENG_SCRIPT(ScenarioAccountPanel, 0)

public:
    using Account = com::korvunworks::foundation::KorvunUser;

    /// The window under parent, hidden; `onChanged` runs after each login and logout.
    static ScenarioAccountPanel& Build(
        eng::Transform& parent, std::shared_ptr<Account> account, std::function<void()> onChanged);

    eng::Handle<eng::UiRect> window;
    eng::Handle<eng::TextField> emailField;
    eng::Handle<eng::TextField> usernameField;
    eng::Handle<eng::TextField> passwordField;
    eng::Handle<eng::Label> status;
    eng::Handle<eng::Button> loginButton;
    eng::Handle<eng::Button> registerButton;
    eng::Handle<eng::Button> logoutButton;
    eng::Handle<eng::Button> closeButton;
    std::shared_ptr<Account> account;
    std::function<void()> onChanged;
    /// A request to the server is under way: the buttons wait for its answer.
    bool busy = false;

    /// Opens the window; `reason` (when not empty) says why it was opened.
    void Show(const std::string& reason = {});
    void Hide();
    bool IsShown() const;
    void GoLogin();
    void GoRegister();
    void GoLogout();
    /// Shows the fields or the logged-in name, as the account stands.
    void Refresh();
    /// The back key while the window is open: it closes the window, and the key goes no further.
    bool OnBackButton();

protected:
    void OnDestroyed() override;

private:
    void SetStatus(const std::string& text);
    void SetBusy(bool waiting);
    /// The password typed, taken out of its field.
    std::string TakePassword();
    /// What a log-in's answer does: the logged-in name, or the server's refusal.
    std::function<void(const com::korvunworks::foundation::NetworkError&)> LoginAnswer();
    /// A callback's guard: false once the window has gone.
    std::function<bool()> StillHere() const;
    /// Offered the back key before every listener already registered, while the window is open.
    void ListenForBack();
    void StopListeningForBack();

    std::vector<eng::Connection> m_clicks;
    std::vector<eng::Handle<eng::Label>> m_captions;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    eng::Handle<ButtonEvents> m_keys;
};

} // namespace korvun::game
