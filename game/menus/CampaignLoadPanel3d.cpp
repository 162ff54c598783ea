/*
 * Shows the campaign in progress before play goes on, in one of two layouts that depend on whether
 * a campaign quick save exists. Build creates both layouts in the same block. GetRedirect sends an
 * ended campaign to its end screen; OnWillBecomeVisible notes in containsQuickSave which layout
 * applies and fills it from the save's meta or from the campaign itself. Load follows that same
 * flag, so the button does what the screen shows. The campaign belongs to DoRUV and is fetched
 * anew by each step, as it may be missing.
 */
#include "game/menus/CampaignLoadPanel3d.h"

#include "game/menus/DoRUV.h"
#include "game/menus/LoadSavePanel3d.h"
#include "game/menus/MenuCampaignOverview.h"
#include "game/menus/MenuLoad3d.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/PerkRows.h"

#include "game/app/perks/Perk.h"
#include "game/app/shell/Analytics.h"
#include "game/app/shell/App.h"
#include "game/app/shell/Campaign.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Constants.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Launcher.h"
#include "game/view/PerkIcon.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <string>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SaveMeta;
using korvun::engine::SoundController;

namespace {

/// A label row of the header block: its caption on the left, its value on the right.
eng::Label& AddValueRow(eng::Transform& parent, const std::string& caption, float top, eng::Entity*& row)
{
    // The row hangs down from `top` and takes 0.09 of the block's height. With callers stepping by
    // 0.1, a row at 1.0 ends at 0.91 and the next starts at 0.9.
    eng::UiRect& rect = AddRect(parent, caption, { 0, top - 0.09f }, { 1, top });
    AddLabel(rect.GetTransform(), "Caption", Locale::Text(caption), 20, { 0, 0 }, { 0.45f, 1 }).alignment
        = eng::TextAlignment::MiddleLeft;
    eng::Label& value = AddLabel(rect.GetTransform(), "Value", "", 20, { 0.45f, 0 }, { 1, 1 }, MenuLook::kTitle);
    value.alignment = eng::TextAlignment::MiddleRight;
    // Handed back beside the value label so that the caller can hide caption and value together.
    row = &rect.GetEntity();
    return value;
}

} // namespace

CampaignLoadPanel3d& CampaignLoadPanel3d::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "Campaign Load 3d", "", true);
    eng::Transform& root = rect.GetTransform();
    CampaignLoadPanel3d& screen = rect.GetEntity().Add<CampaignLoadPanel3d>();
    screen.rectTransform = &rect;
    // Relies on AddScreenFrame having made a child named "Title".
    screen.title = root.Find("Title")->GetEntity().Get<eng::Label>();
    eng::Image& preview = AddPanel(root, "Preview", { 0.05f, 0.3f }, { 0.45f, 0.82f }, eng::Color::White());
    preview.preserveAspect = true;
    screen.previewImage = &preview;

    eng::UiRect& details = AddRect(root, "Details", { 0.5f, 0.3f }, { 0.95f, 0.82f });
    eng::Transform& block = details.GetTransform();
    // Overwritten by each AddValueRow call, so a row must be pushed to its list before the next
    // one is added.
    eng::Entity* row = nullptr;
    screen.map = &AddValueRow(block, "Map", 1.0f, row);
    screen.yesQuicksaveUI.push_back(row);
    screen.govenor = &AddValueRow(block, "Governor", 0.9f, row);
    screen.yesQuicksaveUI.push_back(row);
    // This row goes into neither list: the difficulty is filled in with and without a quick save,
    // so it stays visible in both layouts.
    screen.difficulty = &AddValueRow(block, "Difficulty", 0.8f, row);
    screen.reputation = &AddValueRow(block, "Reputation", 0.7f, row);
    screen.yesQuicksaveUI.push_back(row);
    screen.stability = &AddValueRow(block, "Stability", 0.6f, row);
    screen.yesQuicksaveUI.push_back(row);
    screen.peaceProgress = &AddValueRow(block, "Peace", 0.5f, row);
    screen.yesQuicksaveUI.push_back(row);
    screen.gamedate = &AddValueRow(block, "Date", 0.4f, row);
    screen.yesQuicksaveUI.push_back(row);

    // Without a quick save: the next stage and the tactics gained so far.
    eng::Label& next = AddLabel(block, "Next Stage", Locale::Text("Next: choose the campaign's next map"), 22,
        { 0, 0.6f }, { 1, 0.7f }, MenuLook::kTitle);
    // The label stands at 0.6 to 0.7, where the Reputation row also is. They can share the place
    // because ConfigureMetaData shows only one of the two lists at a time.
    screen.nextCampaignStage = &next.GetEntity();
    screen.noQuicksaveUI.push_back(&next.GetEntity());
    const auto perkRow
        = [&](const char* heading, float top, eng::Handle<eng::Entity>& header, eng::Handle<eng::UiRect>& icons) {
              // The caption takes 0.08 below `top` and the icons the next 0.14. For 0.5 that is
              // 0.42 to 0.5 and 0.28 to 0.42, which leaves room for the second block starting at
              // 0.25.
              eng::Label& caption = AddLabel(block, heading, Locale::Text(heading), 18, { 0, top - 0.08f }, { 1, top });
              caption.alignment = eng::TextAlignment::MiddleLeft;
              header = &caption.GetEntity();
              icons = &AddRect(block, std::string(heading) + " Icons", { 0, top - 0.22f }, { 1, top - 0.08f });
              screen.noQuicksaveUI.push_back(&caption.GetEntity());
              screen.noQuicksaveUI.push_back(&icons->GetEntity());
          };
    perkRow("Your tactics", 0.5f, screen.playerPerksHeader, screen.playerIcons);
    perkRow("Insurgent tactics", 0.25f, screen.rebelPerksHeader, screen.rebelIcons);

    eng::Button& back = korvun::game::AddButton(root, "Back", Locale::Text("Back"), { 0.14f, 0.07f }, { 220, 56 });
    eng::Button& forfeit
        = korvun::game::AddButton(root, "Forfeit", Locale::Text("Forfeit"), { 0.5f, 0.07f }, { 220, 56 });
    eng::Button& load
        = korvun::game::AddButton(root, "Continue", Locale::Text("Continue"), { 0.86f, 0.07f }, { 220, 56 });
    // The three handlers capture the screen by reference, so they may run only while it exists;
    // their connections are kept in the screen itself.
    screen.m_connections.push_back(back.onClick.Connect([&screen] {
        if (DoRUV* menus = screen.doRUV.Get()) menus->GoBackwardWithSound();
    }));
    screen.forfeitButton = &forfeit;
    screen.continueButton = &load;
    screen.m_connections.push_back(forfeit.onClick.Connect([&screen] { screen.Delete(); }));
    screen.m_connections.push_back(load.onClick.Connect([&screen] { screen.Load(); }));
    // Building does not show the screen; it starts inactive.
    rect.GetEntity().SetActive(false);
    return screen;
}

bool CampaignLoadPanel3d::HasCampaignQuickSave()
{
    return MenuCampaignOverview::HasCampaignQuickSave();
}

// A meta that cannot be had is logged here and passed on as empty, so the caller need only skip
// the filling.
std::optional<SaveMeta> CampaignLoadPanel3d::GetQuicksaveFileMeta()
{
    std::optional<SaveMeta> found = MenuCampaignOverview::GetQuicksaveMeta();
    if (!found) Log::Error("Failed to find save game meta");
    return found;
}

// Null means that no other screen takes this one's place. It is also the answer when the menus or
// the campaign are missing; in the latter case the corruption error has already been raised.
MenuScreen* CampaignLoadPanel3d::GetRedirect(bool, MenuScreen*)
{
    DoRUV* root = doRUV.Get();
    if (root == nullptr) return nullptr;
    if (!root->activeCampaign) {
        Log::Error("Attempting to access the campaign load panel with no valid campaign");
        root->ShowCampaignCorruptionError(true);
        return nullptr;
    }
    const Campaign& campaign = *root->activeCampaign;
    // The just-won and just-lost marks count as well as a recorded loss, so a campaign that has
    // only now ended goes to its end screen too.
    if (campaign.hasLost || campaign.justLost || campaign.justWon) return root->exitScreens.campaignEnd.Get();
    return nullptr;
}

// The two lists are switched in opposite directions in one go. A widget belonging to one layout
// must be in exactly one of them, and one shared by both in neither.
void CampaignLoadPanel3d::ConfigureMetaData(bool quicksave)
{
    for (const eng::Handle<eng::Entity>& shown : noQuicksaveUI)
        if (shown) shown->SetActive(!quicksave);
    for (const eng::Handle<eng::Entity>& shown : yesQuicksaveUI)
        if (shown) shown->SetActive(quicksave);
}

void CampaignLoadPanel3d::OnWillBecomeVisible(MenuScreen*, bool)
{
    DoRUV* root = doRUV.Get();
    if (root == nullptr) return;
    if (!root->activeCampaign) {
        Log::Error("Showing campaign load panel but no campaign exists. This shouldn't happen");
        root->ShowCampaignCorruptionError(true);
        return;
    }
    const Campaign& campaign = *root->activeCampaign;
    // Asked once per showing and remembered: Load reads the flag instead of looking for the save
    // again. The layout is switched before anything is filled in.
    containsQuickSave = HasCampaignQuickSave();
    ConfigureMetaData(containsQuickSave);
    if (eng::Label* shown = title.Get())
        shown->SetText(Locale::Text("{2} Progress {0}/{1}", campaign.GetMapNumber(),
            static_cast<int32_t>(campaign.gauntlets.size()), campaign.campaignName));
    if (containsQuickSave) {
        Log::Info("Loading campaign quick save meta");
        // If the meta is missing, the save's rows stay on screen with the texts they had before.
        if (const std::optional<SaveMeta> meta = GetQuicksaveFileMeta()) PopulateMeta(*meta);
        return;
    }
    Log::Info("Loading campaign meta");
    if (eng::Entity* stage = nextCampaignStage.Get()) stage->SetActive(true);
    if (eng::Image* shown = previewImage.Get()) {
        // Before a map is chosen there may be no current gauntlet, or one without a launcher; the
        // picture is then cleared so that an earlier one does not linger.
        const Launcher* next = campaign.currentGauntlet ? campaign.currentGauntlet->launcher : nullptr;
        shown->sprite = next != nullptr ? LoadPortrait(next->preview_image) : nullptr;
    }
    // Must come after ConfigureMetaData, which switches on the header and icon row of both sides;
    // these calls hide them again for a side without perks.
    CreatePerkIcons(campaign.playerUnlockedPerks, true);
    CreatePerkIcons(campaign.rebelUnlockedPerks, false);
    if (eng::Label* shown = difficulty.Get()) shown->SetText(Locale::Text(Difficulty::ByName(campaign.difficulty)));
}

// The bundle supplies ready values from the save's meta and the active campaign, which may be null
// here. Map, governor and difficulty are still looked up in the locale; reputation, stability,
// peace and date are shown as they come.
void CampaignLoadPanel3d::PopulateMeta(const SaveMeta& meta)
{
    SoundController::Click();
    const DoRUV* root = doRUV.Get();
    const Campaign* campaign = root != nullptr ? root->activeCampaign.get() : nullptr;
    const CampaignSaveMetaBundle bundle = CampaignSaveMetaBundle::GetCampaignMeta(meta, campaign);
    if (eng::Label* shown = map.Get()) shown->SetText(Locale::Text(bundle.mapName));
    if (eng::Label* shown = govenor.Get()) shown->SetText(Locale::Text(bundle.partnerName));
    if (eng::Label* shown = difficulty.Get()) shown->SetText(Locale::Text(bundle.difficulty));
    if (eng::Label* shown = reputation.Get()) shown->SetText(bundle.reputation);
    if (eng::Label* shown = stability.Get()) shown->SetText(bundle.stability);
    if (eng::Label* shown = peaceProgress.Get()) shown->SetText(bundle.peaceProgress);
    if (eng::Image* shown = previewImage.Get()) shown->sprite = LoadPortrait(bundle.preview);
    if (eng::Label* shown = gamedate.Get()) shown->SetText(bundle.dateTimeMeta);
}

// Rebuilds one side's icons from nothing, so showing the screen again does not pile them up. The
// flag picks the icon list, the row and the header together. The perks themselves must not be
// null, as each is dereferenced.
void CampaignLoadPanel3d::CreatePerkIcons(const std::vector<const Perk*>& perks, bool player)
{
    std::vector<eng::Handle<PerkIcon>>& made = player ? playerPerkIcons : rebelPerkIcons;
    for (const eng::Handle<PerkIcon>& icon : made)
        if (icon) eng::Destroy(icon->GetEntity());
    made.clear();
    eng::UiRect* row = (player ? playerIcons : rebelIcons).Get();
    eng::Entity* header = (player ? playerPerksHeader : rebelPerksHeader).Get();
    // An empty list hides both heading and row, after the old icons have been removed.
    const bool any = !perks.empty();
    if (row != nullptr) row->GetEntity().SetActive(any);
    if (header != nullptr) header->SetActive(any);
    if (!any || row == nullptr) return;
    // Made when the first perk has to be drawn, then kept for both sides and for later showings.
    if (!m_icons) m_icons.emplace();
    // Icons stand 8 apart. Positions are centres measured from the row's left edge, hence the half
    // icon added for the first one below.
    const float step = PerkRows::kIconSize + 8;
    for (size_t i = 0; i < perks.size(); ++i) {
        PerkIcon& icon = PerkRows::AddPerkIcon(row->GetTransform(), "Perk " + std::to_string(perks[i]->ident),
            { 0, 0.5f }, { 0, 0.5f }, { PerkRows::kIconSize, PerkRows::kIconSize });
        icon.GetEntity().Get<eng::UiRect>()->SetAnchoredPosition(
            { PerkRows::kIconSize / 2 + step * static_cast<float>(i), 0 });
        icon.Init(*perks[i], *m_icons, PerkIconProcessor::IconScale::Small);
        made.push_back(&icon);
    }
}

// With a quick save the saved game is opened and the preloader follows; without one the campaign
// goes on at the next choice it still needs.
void CampaignLoadPanel3d::Load()
{
    DoRUV* root = doRUV.Get();
    if (root == nullptr || !root->activeCampaign) return;
    Campaign& campaign = *root->activeCampaign;
    if (containsQuickSave) {
        SoundController::Click();
        Analytics::Kibana("gameloaded");
        const auto opened = App::OpenSavedGame(Constants::QuickSaveCampaignFilename, root->activeCampaign);
        // On failure the function leaves before the launcher is replaced, so the menus keep the
        // one they had and the player sees the corruption error.
        if (opened.HasError()) {
            Log::Error("Unable to load campaign save game: {0}", opened.ErrorText());
            root->ShowCampaignCorruptionError(true);
            return;
        }
        // Set before the move to the preloader, so the menus already hold the opened game's
        // launcher when that screen comes up.
        root->launcher = opened.GetValue();
        campaign.SyncPlayedPerks();
        if (MenuScreen* preloader = root->setupScreens.preloader.Get()) root->GoForward(*preloader);
        return;
    }
    // The order decides: an ended campaign goes to its end screen even if a perk is still owed,
    // and an owed perk comes before the map choice. With needRebelPerk set and the campaign
    // neither won nor lost, the perk screen opens.
    MenuScreen* next = campaign.hasWon() || campaign.hasLost ? root->exitScreens.campaignEnd.Get()
        : campaign.needPlayerPerkMajor || campaign.needPlayerPerkMinor || campaign.needRebelPerk
        ? root->exitScreens.perk.Get()
        : root->exitScreens.campaignMapSelect.Get();
    if (next != nullptr) root->GoForwardWithSound(*next);
}

// Removes nothing by itself: the menus are asked to forfeit the campaign, and the work on the
// saved games list waits in the callback passed to them.
void CampaignLoadPanel3d::Delete()
{
    SoundController::Click();
    DoRUV* root = doRUV.Get();
    if (root == nullptr) return;
    // Forfeited from the saved games, whose list named the campaign's quick save's place: it is listed anew.
    root->AskToForfeitCampaign([menus = eng::Handle<DoRUV>(root)] {
        // The callback holds a handle, not a pointer, and resolves it when it runs, because the
        // menus may be gone by then.
        DoRUV* shown = menus.Get();
        // The list is cleared only if the saved games screen is on top. The cast gives null for
        // any other screen and for missing menus, so one test covers both.
        if (auto* saves = dynamic_cast<MenuLoad3d*>(shown != nullptr ? shown->Top() : nullptr))
            if (LoadSavePanel3d* panel = saves->loadSavePanel.Get()) panel->ClearEntries();
    });
}

} // namespace korvun::game
