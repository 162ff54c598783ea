/*
 * Builds three kinds of desktop help screen: a hub with buttons to further screens, credits that
 * scroll by themselves, and a scrollable page of text. Each Build makes a framed screen under the
 * canvas, fills it, connects its buttons and leaves it inactive. Moving between screens goes
 * through the DoRUV menu that a screen holds, both forward from the hub and back. The credits are
 * moved a little each frame, while the text page only has its scroll position reset on a forward
 * visit.
 */
#include "game/menus/MenuHelpInfo3d.h"

#include "game/menus/DoRUV.h"
#include "game/menus/InfoTexts.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/shell/VeskoUtils.h"

#include "foundation/data/Locale.h"

#include "eng/core/Entity.h"
#include "eng/core/Time.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"
#include "eng/ui/RectMask2D.h"
#include "eng/ui/ScrollRect.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

using korvun::engine::Locale;

namespace {
// Returns the connection instead of storing it, because m_connections is private to each screen
// class; every Build here puts it in its own list.
eng::Connection BackButton(MenuScreen& screen, eng::Transform& root)
{
    eng::Button& back = AddButton(root, "Back", Locale::Text("Back"), { 0.14f, 0.07f }, { 220, 56 });
    return back.onClick.Connect([&screen] {
        if (DoRUV* menu = screen.doRUV.Get()) menu->GoBackwardWithSound();
    });
}

// Does nothing when the screen has no menu or the target handle is empty. Build leaves the hub's
// four targets unset, so they have to be assigned before its buttons lead anywhere.
void GoTo(const MenuScreen& from, const eng::Handle<MenuScreen>& to)
{
    if (DoRUV* menu = from.doRUV.Get(); menu != nullptr && to) menu->GoForwardWithSound(*to);
}
} // namespace

MenuHelpInfo3d& MenuHelpInfo3d::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "Help Info 3d", "<b>" + Locale::Text("Help") + "</b>", true);
    MenuHelpInfo3d& screen = rect.GetEntity().Add<MenuHelpInfo3d>();
    screen.rectTransform = &rect;
    eng::Transform& root = rect.GetTransform();
    AddLabel(root, "Product", "Vesko", 56, { 0.3f, 0.64f }, { 0.7f, 0.78f }, MenuLook::kTitle);
    screen.version = &AddLabel(root, "Version", VeskoUtils::GetAppVersion(), 20, { 0.3f, 0.58f }, { 0.7f, 0.64f });
    // One row of the hub: the caption is both the button's object name and its Locale key, and the
    // two member pointers say which handle receives the button and which method a click runs.
    struct Entry {
        const char* caption;
        eng::Handle<eng::Button> MenuHelpInfo3d::*button;
        void (MenuHelpInfo3d::*go)();
    };
    static constexpr Entry kEntries[] { { "Contact Us", &MenuHelpInfo3d::contactButton, &MenuHelpInfo3d::GoContactUs },
        { "Credits", &MenuHelpInfo3d::creditsButton, &MenuHelpInfo3d::GoCredits },
        { "Privacy Policy", &MenuHelpInfo3d::privacyButton, &MenuHelpInfo3d::GoPrivacyPolicy },
        { "Licences", &MenuHelpInfo3d::licencesButton, &MenuHelpInfo3d::GoLicenses } };
    float y = 0.48f;
    for (const Entry& entry : kEntries) {
        eng::Button& button = AddButton(root, entry.caption, Locale::Text(entry.caption), { 0.5f, y }, { 300, 56 });
        screen.*entry.button = &button;
        // The method pointer is copied into the callback, so the click does not depend on the
        // loop's variable; the screen is held by reference and has to outlive the connection.
        screen.m_connections.push_back(button.onClick.Connect([&screen, go = entry.go] { (screen.*go)(); }));
        // The four buttons sit at heights 0.48, 0.385, 0.29 and 0.195 of the frame; a fifth would
        // land at 0.1, close to the Back button at 0.07.
        y -= 0.095f;
    }
    screen.m_connections.push_back(BackButton(screen, root));
    rect.GetEntity().SetActive(false);
    return screen;
}

void MenuHelpInfo3d::GoContactUs()
{
    GoTo(*this, contact);
}

void MenuHelpInfo3d::GoCredits()
{
    GoTo(*this, credits);
}

void MenuHelpInfo3d::GoPrivacyPolicy()
{
    GoTo(*this, privacyPolicy);
}

void MenuHelpInfo3d::GoLicenses()
{
    GoTo(*this, licenses);
}

MenuCredits3d& MenuCredits3d::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "Credits 3d", "<b>" + Locale::Text("Credits") + "</b>", true);
    MenuCredits3d& screen = rect.GetEntity().Add<MenuCredits3d>();
    screen.rectTransform = &rect;
    eng::Transform& root = rect.GetTransform();
    eng::UiRect& window = AddRect(root, "Mask", { 0.2f, 0.16f }, { 0.8f, 0.84f });
    window.GetEntity().Add<eng::RectMask2D>();
    screen.mask = &window;
    const std::string text
        = "<b>Vesko</b>\n\n" + InfoTexts::CreditText("") + "\n\n" + Locale::Text("Thank you for playing!");
    eng::Label& credits = AddLabel(window.GetTransform(), "Text", text, 26, { 0, 0.5f }, { 1, 0.5f });
    // The label's anchors stretch it across the window but meet at half its height, so its height
    // comes from this size alone. StartPosition and OnFrame both reckon with it, and a changed
    // text needs a new size.
    credits.GetEntity().Get<eng::UiRect>()->SetSizeDelta({ 0, TextBlockHeight(text, 60, 36) + 40 });
    screen.textTransform = credits.GetEntity().Get<eng::UiRect>();
    screen.m_connections.push_back(BackButton(screen, root));
    rect.GetEntity().SetActive(false);
    return screen;
}

// The offset is for the text's position relative to the window's middle. With a window 600 high
// and a text 2000 high it is -(600 + 1000) = -1600. Without a window or text there is nothing to
// measure, and the answer is 0.
float MenuCredits3d::StartPosition() const
{
    if (!mask || !textTransform) return 0;
    return -(mask->Size().y + textTransform->Size().y / 2);
}

// The roll restarts on every showing, whether the player comes forward or back to it.
void MenuCredits3d::OnWillBecomeVisible(MenuScreen* previous, bool forward)
{
    MenuScreen3d::OnWillBecomeVisible(previous, forward);
    if (eng::UiRect* text = textTransform.Get()) text->SetAnchoredPosition({ 0, StartPosition() });
}

void MenuCredits3d::OnFrame()
{
    eng::UiRect* text = textTransform.Get();
    if (text == nullptr) return;
    // Scaling by the frame time keeps the pace the same at any frame rate. In the example of a 600
    // high window and a 2000 high text, the roll runs from -1600 to 1000 + 300 = 1300, which is
    // 2900 units or 29 seconds at the default speed.
    const float y = text->AnchoredPosition().y + speed * eng::Time::deltaTime();
    // Once the whole text has passed above the window, it starts again from below.
    text->SetAnchoredPosition({ 0, y >= text->Size().y / 2 + (mask ? mask->Size().y / 2 : 0) ? StartPosition() : y });
}

// The title serves as the screen's object name and as the Locale key of its heading, while page
// selects the text from InfoTexts.
MenuLegal3d& MenuLegal3d::Build(eng::Transform& canvas, const std::string& title, const char* page)
{
    eng::UiRect& rect = AddScreenFrame(canvas, title, "<b>" + Locale::Text(title) + "</b>", true);
    MenuLegal3d& screen = rect.GetEntity().Add<MenuLegal3d>();
    screen.rectTransform = &rect;
    eng::Transform& root = rect.GetTransform();
    eng::ScrollRect& scroll = AddRowList(root, "Page", { 0.08f, 0.16f }, { 0.92f, 0.84f }, false);
    screen.scrollRect = &scroll;
    eng::UiRect& content = *scroll.content;
    const std::string text = InfoTexts::Page(page);
    const float height = TextBlockHeight(text, 110, 24) + 40;
    // The scrolled content must be as tall as the text block, since the label is stretched over it
    // and would otherwise have too little room.
    content.SetSizeDelta({ 0, height });
    screen.legalText = &AddLabel(content.GetTransform(), "Text", text, 18, { 0, 0 }, { 1, 1 });
    screen.legalText->alignment = eng::TextAlignment::UpperLeft;
    screen.legalText->GetEntity().Get<eng::UiRect>()->SetSizeDelta({ -40, -20 });
    screen.m_connections.push_back(BackButton(screen, root));
    rect.GetEntity().SetActive(false);
    return screen;
}

void MenuLegal3d::OnWillBecomeVisible(MenuScreen* previous, bool forward)
{
    MenuScreen3d::OnWillBecomeVisible(previous, forward);
    // Coming back to the page keeps the place where the reader left it; only a forward visit
    // returns to the top.
    if (forward)
        if (eng::ScrollRect* scroll = scrollRect.Get()) scroll->SetVerticalNormalizedPosition(1);
}

} // namespace korvun::game
