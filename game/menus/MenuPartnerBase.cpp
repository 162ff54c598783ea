/*
 * Turns a tap on a governor into a choice stored in the shared LaunchData, or into a popup that
 * explains, warns or suggests. SelectPartner makes that decision: it asks IsLocked first, then
 * follows separate rules for a campaign and for a single map, and moves on through DoRUV. Derived
 * screens draw their buttons with InitButton and override ReloadGui, which OnWillBecomeVisible
 * calls on each showing. The root, the launch and the next screen may each be missing, and the
 * choice then stops without moving on.
 */
#include "game/menus/MenuPartnerBase.h"

#include "game/menus/DoRUV.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/PartnerSelectButton.h"

#include "game/app/progress/UnlockManager.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/shell/LaunchNeighbours.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/windows/MenuPopup.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SoundController;

// Without a launch, or with one that has no map yet, the first launcher in the table stands in, so
// that table must not be empty.
const Launcher& MenuPartnerBase::ChosenMap() const
{
    const LaunchData* launch = Launch();
    return launch != nullptr && launch->meta != nullptr ? *launch->meta : *Launcher::All().front();
}

eng::UiRect& MenuPartnerBase::BuildFrame(eng::Transform& canvas, const std::string& name, const std::string& title)
{
    return AddScreenFrame(canvas, name, title, false);
}

void MenuPartnerBase::BindBack(eng::Transform& frame)
{
    eng::Button& back = korvun::game::AddButton(frame, "Back", "Back", { 0.5f, 0.1f }, { 200, 56 });
    // The root is looked up at the click and not while the frame is built, so the button can be
    // bound before doRUV is set.
    m_clicks.push_back(back.onClick.Connect([this] {
        if (DoRUV* root = doRUV.Get()) root->GoBackwardWithSound();
    }));
}

void MenuPartnerBase::InitButton(
    PartnerSelectButton& button, const Partner& governor, bool available, bool notification) const
{
    const LaunchData* launch = Launch();
    DoRUV* root = doRUV.Get();
    // An active campaign takes precedence over the launch. Outside one, the last argument is false
    // for a scenario alone; a missing launch counts as an ordinary map.
    if (root != nullptr && root->activeCampaign)
        button.InitWithPartnerCampaign(governor, ChosenMap(), available, notification, *root->activeCampaign);
    else
        button.InitWithPartner(
            governor, ChosenMap(), available, notification, launch == nullptr || !launch->isScenario());
}

void MenuPartnerBase::OnWillBecomeVisible(MenuScreen*, bool)
{
    const DoRUV* root = doRUV.Get();
    const bool campaign = root != nullptr && root->activeCampaign != nullptr;
    if (eng::Button* perks = perkButton.Get()) perks->GetEntity().SetActive(campaign);
    if (eng::Button* info = infoButton.Get()) info->GetEntity().SetActive(!campaign);
    ReloadGui();
}

// SelectPartner asks this at each click, so the answer does not depend on how the button was last
// drawn.
bool MenuPartnerBase::IsLocked(const Partner& partner) const
{
    const DoRUV* root = doRUV.Get();
    const bool campaign = root != nullptr && root->activeCampaign != nullptr;
    const bool available = UnlockManager::IsAvailable(partner.unlockable_ident);
    // A campaign lends every standard governor; the special ones must be earned first.
    return campaign ? partner.contentTier == ContentTier::Special && !available : !available;
}

std::pair<std::string, std::string> MenuPartnerBase::LockedTexts(const Partner& partner)
{
    // The governor's own message wins, then the map that unlocks it, then a general line. An empty
    // message counts as none, and a message without a title gets the standard one.
    if (partner.unlock_popup_message && !partner.unlock_popup_message->empty())
        return { Locale::Text(partner.unlock_popup_title.value_or("Governor Locked")),
            Locale::Text(*partner.unlock_popup_message) };
    if (const Launcher* map = Launcher::WhoUnlocks(partner))
        return { Locale::Text("Governor Locked"),
            Locale::Text("Beat <b>{0}</b> on <b>'Normal'</b> or <b>'Brutal'</b> difficulty to unlock this governor.",
                Locale::Text(map->region_name)) };
    return { Locale::Text("Governor Locked"), Locale::Text("This governor is locked.") };
}

bool MenuPartnerBase::MapNeedsRequiredGovernor(const Launcher& map)
{
    // A map that leads nowhere needs no particular governor, and neither does one whose next map
    // is already available, so the suggestion ends once that map is open.
    const Launcher* next = map.leads_to();
    return next != nullptr && !UnlockManager::IsAvailable(next->unlockable_ident);
}

MenuScreen* MenuPartnerBase::NextScreen() const
{
    DoRUV* root = doRUV.Get();
    LaunchData* launch = Launch();
    if (root == nullptr || launch == nullptr) return nullptr;
    return root->NextSetupScreen(*launch, DoRUV::SetupStep::DifficultyLevel);
}

void MenuPartnerBase::GoOn(bool withSound)
{
    DoRUV* root = doRUV.Get();
    // NextScreen returns null when the root or the launch is missing, so its result has to be
    // tested before it is dereferenced.
    MenuScreen* next = NextScreen();
    if (root == nullptr || next == nullptr) return;
    if (withSound)
        root->GoForwardWithSound(*next);
    else
        root->GoForward(*next);
}

void MenuPartnerBase::SelectPartner(const Partner& partner)
{
    DoRUV* root = doRUV.Get();
    LaunchData* launch = Launch();
    if (root == nullptr || launch == nullptr) return;
    eng::Transform* over = &root->GetTransform();
    if (IsLocked(partner)) {
        SoundController::Click();
        const auto [title, text] = LockedTexts(partner);
        popup = MenuPopup::Show(over, title, text, Locale::Text("OK"), {}, {});
        return;
    }
    // The launch keeps the address, so the governor must be a lasting table entry and not a
    // temporary. It is stored before the popups below, which means that cancelling the exhaustion
    // warning leaves the governor chosen.
    launch->partner = &partner;
    Log::Info("Setup with partner '{0}'", partner.ident);
    if (launch->isCampaign()) {
        MenuScreen* advisors = root->setupScreens.advisors.Get();
        // The advisors screen comes first in a campaign; the ordinary next step is used only when
        // there is no such screen.
        if (advisors == nullptr) advisors = NextScreen();
        if (advisors == nullptr) return;
        const Campaign* campaign = root->activeCampaign.get();
        // A governor with a use count of 0 goes straight on, while a count of 1 or more brings up
        // the warning.
        if (campaign == nullptr || campaign->GetPartnerCount(partner) == 0) {
            SaveSettings();
            root->GoForward(*advisors);
            return;
        }
        popup = MenuPopup::Show(
            over, Locale::Text("Warning!"),
            Locale::Text("This governor has already been used. Using them while exhausted will hinder your operation."),
            Locale::Text("OK"), Locale::Text("Cancel"),
            [root_handle = eng::Handle<DoRUV>(root), next = eng::Handle<MenuScreen>(advisors)](MenuPopup&) {
                if (root_handle && next) root_handle->GoForward(*next);
            },
            nullptr);
        return;
    }
    const Launcher& map = ChosenMap();
    // The suggestion appears only when all three tests fail: the launch is no scenario, the next
    // map is still closed and this governor is not one the map accepts as prime.
    if (launch->isScenario() || !MapNeedsRequiredGovernor(map) || map.IsPrime(partner)) {
        GoOn(true);
        return;
    }
    const std::string required
        = map.partner_required != nullptr ? Locale::Text(map.partner_required->title) : Locale::Text("Governor");
    popup = MenuPopup::Show(
        over, Locale::Text("Suggested Governor: {0}", required),
        Locale::Text("Tip: To unlock the next map, you need to win with the <b>{0}</b> on <b>'Normal'</b> or "
                     "<b>'Brutal'</b> difficulty.",
            required),
        Locale::Text("Go back"), Locale::Text("Continue anyway"),
        [handle = eng::Handle<MenuPartnerBase>(this)](MenuPopup&) {
            // Going back clears the choice. The launch is fetched again through the handle,
            // because the screen or the launch may have gone while the popup was open.
            if (LaunchData* chosen = handle ? handle->Launch() : nullptr) chosen->partner = nullptr;
        },
        [handle = eng::Handle<MenuPartnerBase>(this)](MenuPopup&) {
            if (handle) handle->GoOn(true);
        });
}

} // namespace korvun::game
