/*
 * Builds the about screen and sends its buttons to mail, web links or back through the menu. Build
 * makes the labels and a table of captions and member functions, from which each link button gets
 * its handler. The credits start empty and are filled in by OnWillBecomeVisible when the screen is
 * entered going forward. Most targets are looked up by key through InfoTexts at the moment of the
 * click, so the screen itself stores no addresses.
 */
#include "game/menus/MenuAbout.h"

#include "game/menus/DoRUV.h"
#include "game/menus/InfoTexts.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/shell/VeskoUtils.h"
#include "game/app/tables/Constants.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Entity.h"
#include "eng/core/Screen.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <array>
#include <string>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SoundController;

MenuAbout& MenuAbout::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "About", "", false);
    MenuAbout& screen = rect.GetEntity().Add<MenuAbout>();
    screen.rectTransform = &rect;
    eng::Transform& root = rect.GetTransform();
    screen.title = &AddLabel(root, "Product", "Vesko", 52, { 0.05f, 0.86f }, { 0.95f, 0.95f }, MenuLook::kTitle);
    screen.versionString
        = &AddLabel(root, "Version", VeskoUtils::GetAppVersion(), 18, { 0.05f, 0.82f }, { 0.95f, 0.86f });
    screen.creditText = &AddLabel(root, "Credits", "", 19, { 0.06f, 0.45f }, { 0.94f, 0.8f });
    screen.creditText->alignment = eng::TextAlignment::UpperLeft;
    struct Link {
        const char* caption;
        void (MenuAbout::*go)();
    };
    // The caption serves as both the entity's name and the key for the translated text. A new link
    // needs just a row here and its method, with the array size raised to match.
    static constexpr std::array<Link, 7> kLinks { { { "Contact Us", &MenuAbout::GoContactUs },
        { "Korvun Works", &MenuAbout::GoKorvunWorks }, { "Facebook", &MenuAbout::GoFacebook },
        { "Twitter", &MenuAbout::GoTwitter }, { "Rate Us", &MenuAbout::GoRateUs },
        { "Legal", &MenuAbout::GoLegalPopup }, { "Translators", &MenuAbout::GoTranslatorsWebsite } } };
    for (size_t i = 0; i < kLinks.size(); ++i) {
        // Links fill two columns from left to right, and i / 2 drops the remainder to give the
        // row. Link 3 lands at 0.72 and 0.335, while the seventh stands alone on the left at
        // 0.205.
        const float column = i % 2 == 0 ? 0.28f : 0.72f;
        const float row = 0.4f - 0.065f * static_cast<float>(i / 2);
        eng::Button& button
            = AddButton(root, kLinks[i].caption, Locale::Text(kLinks[i].caption), { column, row }, { 220, 48 }, 20);
        screen.links.emplace_back(&button);
        // The member pointer is copied into the handler, while the screen is held by reference and
        // must stay in place as long as the button can be clicked.
        screen.m_connections.push_back(button.onClick.Connect([&screen, go = kLinks[i].go] { (screen.*go)(); }));
    }
    screen.legalPopup = &AddRect(root, "Legal Popup", { 0, 0 }, { 1, 1 });
    screen.legalPopup->GetEntity().SetActive(false);
    screen.backButton = &AddButton(root, "Back", Locale::Text("Back"), { 0.5f, 0.1f }, { 200, 56 });
    screen.m_connections.push_back(screen.backButton->onClick.Connect([&screen] {
        if (DoRUV* menu = screen.doRUV.Get()) menu->GoBackwardWithSound();
    }));
    rect.GetEntity().SetActive(false);
    return screen;
}

void MenuAbout::UpdateCredits()
{
    if (creditText) creditText->SetText(InfoTexts::CreditText("Tap here"));
}

void MenuAbout::OnWillBecomeVisible(MenuScreen* previous, bool forward)
{
    MenuScreen2d::OnWillBecomeVisible(previous, forward);
    // Coming back from a later screen keeps the credits set on the way in.
    if (forward) UpdateCredits();
}

void MenuAbout::GoContactUs()
{
    SoundController::Click();
    const std::string address = InfoTexts::Link("Links.supportEmail");
    // With no address set, a warning is logged and no mail opens, though the click has already
    // sounded.
    if (address.empty()) {
        Log::Warning("No support address is configured");
        return;
    }
    VeskoUtils::OpenEmail(address, "Feedback");
}

void MenuAbout::GoKorvunWorks()
{
    SoundController::Click();
    InfoTexts::OpenLink("Links.website");
}

void MenuAbout::GoFacebook()
{
    SoundController::Click();
    InfoTexts::OpenLink("Links.facebook");
}

void MenuAbout::GoTwitter()
{
    SoundController::Click();
    InfoTexts::OpenLink("Links.twitter");
}

void MenuAbout::GoRateUs()
{
    SoundController::Click();
    // This address comes from Constants, not from a link key as with the other web buttons.
    eng::Screen::OpenURL(Constants::RateusURL());
}

void MenuAbout::GoLegalPopup()
{
    SoundController::Click();
    InfoTexts::OpenLink("Links.legal");
}

void MenuAbout::GoTranslatorsWebsite()
{
    SoundController::Click();
    InfoTexts::OpenLink("Links.translators");
}

void MenuAbout::CloseLegalPopup()
{
    SoundController::Clack();
}

} // namespace korvun::game
