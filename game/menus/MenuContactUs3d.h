#pragma once

#include "game/menus/MenuScreen3d.h"

#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {
class Button;
class Dropdown;
class TextField;
class Toggle;
class Transform;
class WebRequest;
} // namespace eng

namespace korvun::game {

/// The desktop's bug report and suggestion form. It posts the subject, the description, the address, the news
/// wish and (when asked) a description of the machine to the support endpoint, only after the player confirms
/// what goes; "ok" back means it arrived, and a new report waits 25 seconds. What the player typed is never
/// written to the log.
class MenuContactUs3d : public MenuScreen3d {
    ENG_SCRIPT(MenuContactUs3d, 0)

public:
    static constexpr float kCooldownSeconds = 25;
    static constexpr float kTimeoutSeconds = 15;
    /// The address the e-mail field shows at first: plainly not one to answer.
    static constexpr const char* kExampleAddress = "your.name@example.com";
    static constexpr std::array<const char*, 4> subjectFields { "Game Crashing", "Found a Bug", "Got a suggestion",
        "Other" };
    static constexpr const char* bodyPlaceholder
        = "Tell us about your issue. Please give as much information as possible including how to reproduce it. The "
          "faster we can find it, the faster we can fix it! Thanks! :)";

    eng::Handle<eng::Dropdown> subject;
    eng::Handle<eng::TextField> email;
    eng::Handle<eng::TextField> body;
    eng::Handle<eng::Toggle> systemInfo;
    eng::Handle<eng::Toggle> notifications;
    eng::Handle<eng::Button> sendButton;
    eng::Handle<eng::Button> privacyButton;
    eng::Handle<eng::Button> backButton;
    eng::Handle<MenuScreen> privacyPolicy;
    /// The support endpoint and the product text of the report; from the configuration when empty.
    std::string endpoint;
    std::string product;
    bool sendingMail = false;
    bool runningCooldown = false;

    static MenuContactUs3d& Build(eng::Transform& canvas);

    bool CanSendMail() const;
    /// Asks the player to confirm the report; "Send" posts it.
    void Send();
    void SendFail();
    void PrivacyPolicy();
    void ToggleSysInfo();
    void ToggleNotif();
    /// The fields posted, in their order.
    std::vector<std::pair<std::string, std::string>> Form() const;

    void WillShowFirstTime() override;
    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;

protected:
    void OnFrame() override;

private:
    void ISend(const std::string& url, const std::vector<std::pair<std::string, std::string>>& form);
    void ICooldown();
    void OnAnswer(eng::WebRequest& request);

    std::shared_ptr<eng::WebRequest> m_request;
    float m_cooldownLeft = 0;
    std::vector<eng::Connection> m_connections;
};

} // namespace korvun::game
