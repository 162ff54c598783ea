/*
 * Builds and drives the two flat governor screens, the standard one and the special one, on top of
 * the choice rules in MenuPartnerBase. Build creates each screen inactive; the standard screen
 * adds its governor buttons later, in WillShowFirstTime, while the special screen has its four
 * from the start. ReloadGui then brings the buttons up to date with UnlockManager, and on the
 * standard screen it also grants and announces new unlocks. Taps on a governor end in
 * SelectPartner, except for a special button marked as coming soon, which only opens a popup.
 */
#include "game/menus/MenuPartnerSelect.h"

#include "game/menus/DoRUV.h"
#include "game/menus/MenuMapBase.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/PartnerSelectButton.h"

#include "game/app/progress/UnlockManager.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/windows/MenuPopup.h"

#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/UiRect.h"

#include <algorithm>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::SoundController;

namespace {

/// The bottom row holds the last two standard governors and the way to the special ones.
constexpr size_t kBottomRowCount = 3;

} // namespace

MenuPartnerSelect& MenuPartnerSelect::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = BuildFrame(canvas, "Governor Select", "<b>Choose a governor</b>");
    MenuPartnerSelect& screen = rect.GetEntity().Add<MenuPartnerSelect>();
    screen.rectTransform = &rect;
    screen.topRow = &AddRect(rect.GetTransform(), "Top Row", { 0.02f, 0.53f }, { 0.98f, 0.82f }).GetTransform();
    screen.bottomRow = &AddRect(rect.GetTransform(), "Bottom Row", { 0.02f, 0.22f }, { 0.98f, 0.51f }).GetTransform();
    screen.BindBack(rect.GetTransform());
    // The full name is needed because the member AddButton, which takes a governor, hides the free
    // function of the same name inside this class.
    screen.specialPartners = &korvun::game::AddButton(rect.GetTransform(), "Special Governors",
        "<b>Special Governors</b>", { 0.5f, 0.5f }, PartnerSelectButton::kSize, 22);
    // The button has no slot yet, so it stays hidden until WillShowFirstTime has placed it after
    // the standard governors.
    screen.specialPartners->GetEntity().SetActive(false);
    screen.m_clicks.push_back(screen.specialPartners->onClick.Connect([&screen] { screen.GoSpecialPartners(); }));
    rect.GetEntity().SetActive(false);
    return screen;
}

void MenuPartnerSelect::AddButton(const Partner& partner)
{
    if (!topRow || !bottomRow) return;
    // The number of buttons so far is the index of the new slot, so the slot must be made before
    // the button is added to the list below.
    eng::UiRect& slot = MenuMapBase::AddMapSlot(*topRow, *bottomRow, buttons.size(), kBottomRowCount, partner.ident);
    PartnerSelectButton& entry = PartnerSelectButton::Build(slot.GetTransform());
    // Both flags are only starting values; ReloadGui draws the button again with the real
    // availability and notification.
    InitButton(entry, partner, false, false);
    // The handler keeps the governor's address, so the argument must outlive the screen, as the
    // entries of Partner::All() do.
    m_clicks.push_back(entry.button->onClick.Connect([this, target = &partner] { SelectPartner(*target); }));
    buttons.emplace_back(&entry);
}

PartnerSelectButton* MenuPartnerSelect::ButtonFor(const Partner& partner) const
{
    // Governors are compared by address, so only the table's own object finds its button; an equal
    // copy would not.
    for (const eng::Handle<PartnerSelectButton>& handle : buttons)
        if (PartnerSelectButton* button = handle.Get(); button != nullptr && button->partner == &partner) return button;
    return nullptr;
}

void MenuPartnerSelect::WillShowFirstTime()
{
    for (const Partner* partner : Partner::All())
        if (partner->contentTier == ContentTier::Standard) AddButton(*partner);
    // The special button takes the next free slot but is not added to the list. With five standard
    // governors in places 0 to 4, it lands in place 5.
    if (eng::Button* special = specialPartners.Get(); special != nullptr && topRow && bottomRow) {
        eng::UiRect& slot
            = MenuMapBase::AddMapSlot(*topRow, *bottomRow, buttons.size(), kBottomRowCount, "Special Governors Slot");
        special->GetEntity().GetTransform().SetParent(&slot.GetTransform(), false);
        if (auto* rect = special->GetEntity().Get<eng::UiRect>()) {
            // Anchors at the slot's corners with no extra size or offset make the button fill its
            // slot, in place of the fixed size it was built with.
            rect->SetAnchors({ 0, 0 }, { 1, 1 });
            rect->SetSizeDelta({ 0, 0 });
            rect->SetAnchoredPosition({ 0, 0 });
        }
        special->GetEntity().SetActive(true);
    }
}

void MenuPartnerSelect::Announce(const std::string& title, const std::string& text)
{
    DoRUV* root = doRUV.Get();
    // The handle lets the popup outlive this screen: its button does nothing if the screen is gone
    // by then.
    unlockPopup = MenuPopup::Show(
        root != nullptr ? &root->GetTransform() : nullptr, title, text, Locale::Text("Play now"), "",
        [handle = eng::Handle<MenuPartnerSelect>(this)](MenuPopup&) {
            if (handle) handle->GoSpecialPartners();
        },
        nullptr);
}

void MenuPartnerSelect::ReloadGui()
{
    for (const Partner* unlocked : UnlockManager::GetBrutalPartnerUnlocks()) {
        if (UnlockManager::IsAvailable(unlocked->unlockable_ident)) continue;
        // Marking the governor as available is what stops the next reload from announcing it
        // again, since the test above then skips it.
        UnlockManager::MakeAvailable(unlocked->unlockable_ident);
        const std::string name = Locale::Text(unlocked->title);
        Announce(Locale::Text("Vesko {0}", name),
            Locale::Text("You have beaten every previous Governor at Brutal difficulty and unlocked {0}!", name));
    }
    const Partner& warlord = Partner::Warlord();
    // The Warlord has a rule of its own, apart from the list above. Both run before the buttons
    // are drawn, so anything granted here already counts below.
    if (UnlockManager::EligibleForWarlord() && !UnlockManager::IsAvailable(warlord.unlockable_ident)) {
        UnlockManager::MakeAvailable(warlord.unlockable_ident);
        Announce(Locale::Text("Vesko Warlord"),
            Locale::Text("You have beaten every map at Brutal difficulty and unlocked the Warlord!"));
    }
    const Launcher& map = ChosenMap();
    const bool needs = MapNeedsRequiredGovernor(map);
    for (const eng::Handle<PartnerSelectButton>& handle : buttons) {
        PartnerSelectButton* button = handle.Get();
        if (button == nullptr || button->partner == nullptr) continue;
        const Partner& governor = *button->partner;
        // In a campaign each button on this screen shows as available. That agrees with IsLocked,
        // because the list holds standard governors only.
        const bool available
            = doRUV && doRUV->activeCampaign ? true : UnlockManager::IsAvailable(governor.unlockable_ident);
        // The notification marks the governors that the map accepts as prime, and only while the
        // next map is still closed.
        InitButton(*button, governor, available, needs && map.IsPrime(governor));
    }
}

void MenuPartnerSelect::GoSpecialPartners()
{
    DoRUV* root = doRUV.Get();
    if (root != nullptr && specialPartnersScreen) root->GoForwardWithSound(*specialPartnersScreen);
}

MenuPartnerSpecial& MenuPartnerSpecial::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = BuildFrame(canvas, "Special Governors", "<b>Special governors</b>");
    MenuPartnerSpecial& screen = rect.GetEntity().Add<MenuPartnerSpecial>();
    screen.rectTransform = &rect;
    eng::Transform& top = AddRect(rect.GetTransform(), "Top Row", { 0.02f, 0.53f }, { 0.98f, 0.82f }).GetTransform();
    eng::Transform& bottom
        = AddRect(rect.GetTransform(), "Bottom Row", { 0.02f, 0.22f }, { 0.98f, 0.51f }).GetTransform();
    struct Fixed {
        eng::Handle<PartnerSelectButton>* field;
        void (MenuPartnerSpecial::*go)();
        const char* name;
    };
    // Each row ties a handle to its click method and slot name. The order sets the place: the
    // first two go in the top row, the last two in the bottom row.
    const Fixed fixed[] = { { &screen.warlord, &MenuPartnerSpecial::GoWarlord, "WARLORD" },
        { &screen.tankCommander, &MenuPartnerSpecial::GoTankCommander, "TANKCOMMANDER" },
        { &screen.projectManager, &MenuPartnerSpecial::GoProjectManager, "PROJECTMANAGER" },
        { &screen.billionaire, &MenuPartnerSpecial::GoBillionaire, "BILLIONAIRE" } };
    // Two and two, under the three-wide rows of the standard screen.
    constexpr size_t kSpecialBottomRow = 2;
    for (size_t i = 0; i < std::size(fixed); ++i) {
        // Places continue from the top row into the bottom one, so i = 2 becomes kTopRowCount and
        // i = 3 becomes kTopRowCount + 1.
        const size_t place = i < 2 ? i : MenuMapBase::kTopRowCount + (i - 2);
        eng::UiRect& slot
            = AddRect(i < 2 ? top : bottom, fixed[i].name, { MenuMapBase::RowPlace(place, kSpecialBottomRow), 0.5f },
                { MenuMapBase::RowPlace(place, kSpecialBottomRow), 0.5f }, PartnerSelectButton::kSize);
        if (i < 2) {
            // The top row centres its two buttons as the bottom row does.
            const float x = MenuMapBase::RowPlace(MenuMapBase::kTopRowCount + i, kSpecialBottomRow);
            // Button 0 takes the horizontal place of button 2, and button 1 that of button 3, so
            // the two rows line up as columns.
            slot.SetAnchors({ x, 0.5f }, { x, 0.5f });
        }
        PartnerSelectButton& entry = PartnerSelectButton::Build(slot.GetTransform());
        *fixed[i].field = &entry;
        // The method pointer is copied because the table is local to Build. The comingSoon flag is
        // read at the click, so a button marked later still behaves correctly.
        screen.m_clicks.push_back(entry.button->onClick.Connect([&screen, &entry, go = fixed[i].go] {
            if (entry.comingSoon)
                screen.GoComingSoon();
            else
                (screen.*go)();
        }));
    }
    screen.BindBack(rect.GetTransform());
    rect.GetEntity().SetActive(false);
    return screen;
}

void MenuPartnerSpecial::GoWarlord()
{
    SelectPartner(Partner::Warlord());
}

void MenuPartnerSpecial::GoTankCommander()
{
    SelectPartner(Partner::TankCommander());
}

void MenuPartnerSpecial::GoProjectManager()
{
    // This button stands for the governor called DevelopmentDirector. ReloadGui makes the same
    // pairing, so the two must be changed together.
    SelectPartner(Partner::DevelopmentDirector());
}

void MenuPartnerSpecial::GoBillionaire()
{
    SelectPartner(Partner::Billionaire());
}

void MenuPartnerSpecial::ConfigureAsNotAvailable(PartnerSelectButton& button)
{
    button.ShowAsComingSoon();
}

void MenuPartnerSpecial::GoComingSoon()
{
    SoundController::Click();
    DoRUV* root = doRUV.Get();
    popup = MenuPopup::Show(root != nullptr ? &root->GetTransform() : nullptr, Locale::Text("Coming Soon"),
        Locale::Text("This governor will be available in a future update."), Locale::Text("OK"), {}, {});
}

void MenuPartnerSpecial::ReloadGui()
{
    // The pairs must match the Go methods above, or a button would show one governor and choose
    // another.
    const std::pair<eng::Handle<PartnerSelectButton>*, const Partner*> fixed[]
        = { { &warlord, &Partner::Warlord() }, { &tankCommander, &Partner::TankCommander() },
              { &projectManager, &Partner::DevelopmentDirector() }, { &billionaire, &Partner::Billionaire() } };
    for (const auto& [handle, governor] : fixed)
        if (PartnerSelectButton* button = handle->Get())
            InitButton(*button, *governor, UnlockManager::IsAvailable(governor->unlockable_ident), false);
}

MenuScreen* MenuPartnerSpecial::GetRedirect(bool isGoingForward, MenuScreen*)
{
    // Only a backward move is redirected, to the screen the map menu names as its next one. The
    // cast gives null when the map screen is missing or of another type, and so does this method.
    if (isGoingForward || !doRUV) return nullptr;
    auto* map = dynamic_cast<MenuMapBase*>(doRUV->setupScreens.map.Get());
    return map != nullptr ? map->GetNextScreen() : nullptr;
}

} // namespace korvun::game
