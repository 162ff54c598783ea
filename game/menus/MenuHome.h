#pragma once

#include "game/menus/MenuScreen2d.h"

#include "eng/core/Event.h"
#include "game/windows/MenuPopup.h"

#include "foundation/core/Rand.h"

#include "eng/core/Handle.h"
#include "eng/core/Math.h"

#include <memory>
#include <string>

namespace eng {
class Button;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::game {

class MenuFlag;
class NewsBar;

/// The phone's home screen at the bottom of the stack: the game's title, the way to play and the settings, and the
/// news ticker along its foot. Each time it shows, the game being prepared starts again from the first official
/// map. A settings file that exists but cannot be read is kept as it is: the player is told so on the first
/// showing and chooses between playing on without saving settings and quitting.
class MenuHome : public MenuScreen2d {
    ENG_SCRIPT(MenuHome, 0)

public:
    /// The home screens' common look under the canvas: the title, and Play with Settings below it.
    struct Layout {
        eng::UiRect* rect = nullptr;
        eng::Button* play = nullptr;
        eng::Button* settings = nullptr;
    };

    eng::Handle<eng::Button> playButton;
    eng::Handle<eng::Button> settingsButton;
    eng::Handle<MenuScreen> playScreen;
    eng::Handle<MenuScreen> settingsScreen;
    eng::Handle<MenuScreen> howToPlayScreen;
    eng::Handle<NewsBar> newsBar;
    /// The row of news flags and its inactive template.
    eng::Handle<eng::UiRect> flagContainer;
    eng::Handle<MenuFlag> flagTemplate;
    /// The flags shown in each drawing.
    static constexpr int kFlagsShown = 4;

    /// The screen's objects and script under the menu canvas.
    static MenuHome& Build(eng::Transform& canvas);
    static Layout BuildLayout(eng::Transform& canvas);
    /// A home's first showing with a settings file that exists but cannot be read: the player chooses between
    /// playing on without saving settings and quitting.
    static void OfferToPlayWithUnreadableSettings(const MenuScreen& home);

    void GoPlay();
    void GoSettings();
    /// To the screen that leads to the tutorials and the manual.
    void GoHowToPlay();
    /// The platform's game services' sign-in button, in its state "games_services".
    eng::Handle<eng::Button> socialLoginImage;
    /// Shown only once a sign-in has answered in this run and nobody is signed in.
    void ConfigureSocialLoginButton();
    /// Offers the sign-in; its "Okay" signs in with the platform's own sign-in and, signed in, syncs the saved
    /// game.
    void GoSocialLogin();

    /// The beta of the Pashto and Dari translations: asks for feedback by e-mail and switches to either language.
    /// Its texts read the same in every language. Nothing when a language or the popup's canvas is missing.
    static void ShowNewLanguagePopup();
    static constexpr const char* kNewLanguageTitle = "Pashto and Dari Language Beta";
    static constexpr const char* kPashtoLabel = "پښتو Pashto";
    static constexpr const char* kDariLabel = "درى Dari";

    /// A flag of the row: a new flag after the template, named after its title, with its popup's content.
    MenuFlag& AddFlag(const std::string& flagIcon, const std::string& title, const std::string& popupIcon,
        const std::string& description, const std::string& button, MenuPopup::Action onClick,
        const std::string& button2 = {}, MenuPopup::Action onClick2 = {});
    /// Removes the row's flags; the template stays.
    void ClearFlags();
    /// Four flags drawn by weight, none twice, in the order drawn.
    void LoadFlags();
    /// The row's place under the title, the same on both layouts.
    static eng::UiRect& BuildFlagRow(eng::Transform& screen);

    void WillShowFirstTime() override;
    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;

private:
    eng::Connection m_play;
    eng::Connection m_settings;
    eng::Connection m_socialLogin;
    /// The flags' draws are the menus' own, never the game's, so a drawing moves no game's random numbers.
    std::unique_ptr<korvun::engine::Rand> m_flagDraws;
};

} // namespace korvun::game
