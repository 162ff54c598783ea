#pragma once

#include "game/menus/MenuScreen2d.h"

#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <vector>

namespace eng {
class Button;
class Label;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::game {

/// The phone's about screen: the product title, the version, the credits and the outside links (support e-mail,
/// the maker's site and social pages, the store rating, the legal page and the translators' page).
class MenuAbout : public MenuScreen2d {
    ENG_SCRIPT(MenuAbout, 0)

public:
    eng::Handle<eng::Label> versionString;
    eng::Handle<eng::Label> title;
    eng::Handle<eng::Label> creditText;
    eng::Handle<eng::UiRect> legalPopup;
    eng::Handle<eng::Button> backButton;
    /// The link buttons, in the order of `kLinks`.
    std::vector<eng::Handle<eng::Button>> links;

    static MenuAbout& Build(eng::Transform& canvas);

    void GoContactUs();
    void GoKorvunWorks();
    void GoFacebook();
    void GoTwitter();
    void GoRateUs();
    void GoLegalPopup();
    void GoTranslatorsWebsite();
    void CloseLegalPopup();
    /// Fills the credits; the home screen calls it right before it shows this screen.
    void UpdateCredits();

    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;

private:
    std::vector<eng::Connection> m_connections;
};

} // namespace korvun::game
