#pragma once

#include "game/menus/MenuScreen3d.h"

#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <vector>

namespace eng {
class Button;
class Label;
class ScrollRect;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::game {

/// The desktop's help hub: the version, and the ways to the contact form, the credits and the two legal pages.
class MenuHelpInfo3d : public MenuScreen3d {
    ENG_SCRIPT(MenuHelpInfo3d, 0)

public:
    eng::Handle<eng::Label> version;
    eng::Handle<eng::Button> contactButton;
    eng::Handle<eng::Button> creditsButton;
    eng::Handle<eng::Button> privacyButton;
    eng::Handle<eng::Button> licencesButton;
    eng::Handle<eng::Button> backButton;
    eng::Handle<MenuScreen> contact;
    eng::Handle<MenuScreen> credits;
    eng::Handle<MenuScreen> privacyPolicy;
    eng::Handle<MenuScreen> licenses;

    static MenuHelpInfo3d& Build(eng::Transform& canvas);

    void GoContactUs();
    void GoCredits();
    void GoPrivacyPolicy();
    void GoLicenses();

private:
    std::vector<eng::Connection> m_connections;
};

/// The desktop's credits, rolling up without end from just below the window.
class MenuCredits3d : public MenuScreen3d {
    ENG_SCRIPT(MenuCredits3d, 0)

public:
    static constexpr float kSpeed = 100; ///< Interface units a second.

    eng::Handle<eng::UiRect> textTransform;
    eng::Handle<eng::UiRect> mask;
    float speed = kSpeed;

    static MenuCredits3d& Build(eng::Transform& canvas);

    /// Where the text starts: just below the window.
    float StartPosition() const;
    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;

protected:
    void OnFrame() override;

private:
    std::vector<eng::Connection> m_connections;
};

/// A desktop text page (the privacy policy, the licences) in a scroll view.
class MenuLegal3d : public MenuScreen3d {
    ENG_SCRIPT(MenuLegal3d, 0)

public:
    eng::Handle<eng::Label> legalText;
    eng::Handle<eng::ScrollRect> scrollRect;

    static MenuLegal3d& Build(eng::Transform& canvas, const std::string& title, const char* page);

    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;

private:
    std::vector<eng::Connection> m_connections;
};

} // namespace korvun::game
