/*
 * Builds a screen with saved games beside a campaign block and refills both on each visit. Build
 * leaves the value labels empty; OnWillBecomeVisible sets the panel's back action and calls
 * ReloadGUI, which has the panel list its saves and then runs ShowCampaign. The campaign shown is
 * held by the DoRUV menu as activeCampaign and is loaded from its save file when the menu holds
 * none. The campaign buttons do not act on it here but pass the request to the LoadSavePanel3d.
 */
#include "game/menus/MenuLoad3d.h"

#include "game/menus/CampaignLoadPanel3d.h"
#include "game/menus/DoRUV3d.h"
#include "game/menus/LoadSavePanel3d.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/shell/Campaign.h"
#include "game/app/tables/Constants.h"
#include "game/app/tables/Difficulty.h"

#include "foundation/data/Locale.h"
#include "foundation/data/SaveMeta.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <optional>
#include <string>

namespace korvun::game {

using korvun::engine::Locale;

MenuLoad3d& MenuLoad3d::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddRect(canvas, "Load 3d", { 0, 0 }, { 1, 1 });
    MenuLoad3d& screen = rect.GetEntity().Add<MenuLoad3d>();
    screen.rectTransform = &rect;
    // The saved games on the left, the campaign's block on the right.
    eng::UiRect& saves = AddRect(rect.GetTransform(), "Saved Games", { 0, 0 }, { 0.7f, 1 });
    LoadSavePanel3d& panel = LoadSavePanel3d::Build(saves.GetTransform());
    panel.GetEntity().SetActive(true);
    screen.loadSavePanel = &panel;
    eng::Image& block = AddCard(rect.GetTransform(), "Campaign", { 0.7f, 0 }, { 1, 1 }, MenuLook::kPanel);
    eng::Transform& side = block.GetTransform();
    AddLabel(side, "Heading", Locale::Text("Campaign"), 36, { 0.06f, 0.87f }, { 0.94f, 0.96f }, MenuLook::kTitle);

    // This group and "Yes Campaign" below fill the same area under the heading, so they would
    // overlap if both were active. ShowCampaign turns on exactly one of them.
    eng::UiRect& none = AddRect(side, "No Campaign", { 0, 0 }, { 1, 0.86f });
    screen.noCampaign = &none.GetEntity();
    AddLabel(
        none.GetTransform(), "Nothing", Locale::Text("No campaign in progress"), 22, { 0.06f, 0.55f }, { 0.94f, 0.7f });
    screen.createCampaignButton = &AddButton(
        none.GetTransform(), "Create Campaign", Locale::Text("Create Campaign"), { 0.5f, 0.45f }, { 260, 56 }, 24);

    eng::UiRect& kept = AddRect(side, "Yes Campaign", { 0, 0 }, { 1, 0.86f });
    screen.yesCampaign = &kept.GetEntity();
    eng::Transform& facts = kept.GetTransform();
    screen.operationName = &AddLabel(facts, "Operation", "", 28, { 0.06f, 0.9f }, { 0.94f, 1 }, MenuLook::kTitle);
    screen.campaignProgress = &AddLabel(facts, "Progress", "", 20, { 0.06f, 0.83f }, { 0.94f, 0.9f });
    eng::Image& preview = AddPanel(facts, "Preview", { 0.1f, 0.55f }, { 0.9f, 0.82f }, MenuLook::kButton);
    preview.preserveAspect = true;
    screen.previewImage = &preview;
    screen.campaignDifficulty = &AddLabel(facts, "Difficulty", "", 20, { 0.06f, 0.48f }, { 0.94f, 0.54f });
    // The saved map's figures, shown only while a map is saved half-played.
    const auto stat = [&screen, &facts](const char* name, const std::string& caption, float top) {
        // Rows are placed by their top edge and are 0.055 high, and the calls below step down by
        // the same amount, so they touch without a gap: Governor spans 0.415 to 0.47 and
        // Reputation begins at 0.415. The last row, Date, ends at 0.195, above the centre of the
        // Continue button at 0.16.
        eng::UiRect& row = AddRect(facts, name, { 0.06f, top - 0.055f }, { 0.94f, top });
        eng::Label& heading = AddLabel(row.GetTransform(), "Caption", caption, 18, { 0, 0 }, { 0.45f, 1 });
        heading.alignment = eng::TextAlignment::MiddleLeft;
        eng::Label& value = AddLabel(row.GetTransform(), "Value", "", 18, { 0.45f, 0 }, { 1, 1 });
        value.alignment = eng::TextAlignment::MiddleRight;
        // Registering the row here is what lets ShowCampaign hide the whole line, caption
        // included, and not just its value.
        screen.gaunteltStatsParents.emplace_back(&row.GetEntity());
        return &value;
    };
    screen.campaignPartner = stat("Governor", Locale::Text("Governor"), 0.47f);
    screen.reputation = stat("Reputation", Locale::Text("Reputation"), 0.415f);
    screen.stability = stat("Stability", Locale::Text("Stability"), 0.36f);
    screen.peace = stat("Peace", Locale::Text("Peace"), 0.305f);
    screen.dateTimeMeta = stat("Date", Locale::Text("Date"), 0.25f);
    // Lies over the first four stat rows (0.25 to 0.47), so it must be visible only while they are
    // hidden. ShowCampaign drives both from the same condition.
    eng::UiRect& nextStage = AddRect(facts, "Next Stage", { 0.06f, 0.25f }, { 0.94f, 0.47f });
    AddLabel(nextStage.GetTransform(), "Text", Locale::Text("The next stage of the campaign awaits."), 20, { 0, 0.3f },
        { 1, 0.9f });
    screen.nextStageParent = &nextStage.GetEntity();
    screen.continueCampaignButton
        = &AddButton(facts, "Continue", Locale::Text("Continue"), { 0.5f, 0.16f }, { 240, 52 }, 24);
    screen.forefitButton = &AddButton(facts, "Forfeit", Locale::Text("Forfeit"), { 0.5f, 0.07f }, { 240, 52 }, 24);

    // The connections are stored in the screen because the lambdas refer to it. The panel is
    // resolved again at each click, so if it is gone the click does nothing.
    screen.m_connections.push_back(screen.createCampaignButton->onClick.Connect([&screen] {
        if (LoadSavePanel3d* saved = screen.loadSavePanel.Get()) saved->CreateCampaign();
    }));
    screen.m_connections.push_back(screen.continueCampaignButton->onClick.Connect([&screen] {
        if (LoadSavePanel3d* saved = screen.loadSavePanel.Get()) saved->LoadCampaign();
    }));
    screen.m_connections.push_back(screen.forefitButton->onClick.Connect([&screen] {
        if (LoadSavePanel3d* saved = screen.loadSavePanel.Get()) saved->DeleteCampaign();
    }));
    rect.GetEntity().SetActive(false);
    return screen;
}

// Needs the panel: without it the campaign block is not refreshed either. The panel is given the
// desktop menu when one is set and is otherwise opened to load without it.
void MenuLoad3d::ReloadGUI()
{
    LoadSavePanel3d* panel = loadSavePanel.Get();
    if (panel == nullptr) return;
    if (DoRUV3d* menu = mainMenu.Get())
        panel->OnWillShowToLoad(*menu);
    else
        panel->OnWillShowToLoad();
    ShowCampaign();
}

void MenuLoad3d::ShowCampaign()
{
    DoRUV* root = doRUV.Get();
    // The save is read only while the menu holds no campaign, so a campaign already in memory is
    // shown as it stands. If loading yields nothing, the pointer stays empty and the next call
    // tries again.
    if (root != nullptr && !root->activeCampaign)
        root->activeCampaign = Campaign::LoadFromSave(std::string(Constants::CampaignFilename));
    // A non-null campaign implies a non-null root. The code after the early return below relies on
    // this when it uses root without another check.
    const Campaign* campaign = root != nullptr ? root->activeCampaign.get() : nullptr;
    if (eng::Entity* shown = noCampaign.Get()) shown->SetActive(campaign == nullptr);
    if (eng::Entity* shown = yesCampaign.Get()) shown->SetActive(campaign != nullptr);
    if (campaign == nullptr) return;
    const auto set = [](const eng::Handle<eng::Label>& label, const std::string& text) {
        if (eng::Label* shown = label.Get()) shown->SetText(text);
    };
    set(campaignProgress,
        Locale::Text(
            "Campaign Progress - {0}/{1}", campaign->GetMapNumber(), static_cast<int32_t>(campaign->gauntlets.size())));
    set(operationName, Locale::Text(campaign->campaignName));
    // The quick save flag is also handed to the campaign load panel, when that exit screen is a
    // CampaignLoadPanel3d, so that both go by the same answer.
    const bool quicksave = CampaignLoadPanel3d::HasCampaignQuickSave();
    auto* loadPanel = dynamic_cast<CampaignLoadPanel3d*>(root->exitScreens.loadCampaign.Get());
    if (loadPanel != nullptr) loadPanel->containsQuickSave = quicksave;
    // The details are read only if a quick save exists, and they may still come back empty. From
    // here on the layout follows meta, not the flag, so a quick save without details is shown as a
    // stage still to come.
    const std::optional<korvun::engine::SaveMeta> meta
        = quicksave ? CampaignLoadPanel3d::GetQuicksaveFileMeta() : std::nullopt;
    for (const eng::Handle<eng::Entity>& row : gaunteltStatsParents)
        if (eng::Entity* shown = row.Get()) shown->SetActive(meta.has_value());
    if (eng::Entity* shown = nextStageParent.Get()) shown->SetActive(!meta.has_value());
    // With no saved map the difficulty comes from the campaign itself; its name is translated
    // first and then inserted into the translated line. The picture is cleared because it may
    // still show a map from an earlier call. The stat labels keep their old texts, which is
    // harmless since their rows were just hidden.
    if (!meta) {
        set(campaignDifficulty,
            Locale::Text("Difficulty - {0}", Locale::Text(Difficulty::ByName(campaign->difficulty))));
        if (eng::Image* picture = previewImage.Get()) picture->sprite = nullptr;
        return;
    }
    // With a saved map the difficulty label takes on a second role and shows the map's name and
    // difficulty together. Names go through Locale, while the figures and the date are displayed
    // as the bundle delivers them.
    const CampaignSaveMetaBundle bundle = CampaignSaveMetaBundle::GetCampaignMeta(*meta, campaign);
    set(campaignDifficulty, Locale::Text("{0} - {1}", Locale::Text(bundle.mapName), Locale::Text(bundle.difficulty)));
    set(campaignPartner, Locale::Text(bundle.partnerName));
    set(reputation, bundle.reputation);
    set(stability, bundle.stability);
    set(peace, bundle.peaceProgress);
    set(dateTimeMeta, bundle.dateTimeMeta);
    if (eng::Image* picture = previewImage.Get()) picture->sprite = LoadPortrait(bundle.preview);
}

void MenuLoad3d::OnWillBecomeVisible(MenuScreen* previous, bool forward)
{
    MenuScreen3d::OnWillBecomeVisible(previous, forward);
    if (LoadSavePanel3d* panel = loadSavePanel.Get())
        panel->backaction = [root = doRUV] {
            if (DoRUV* menu = root.Get()) menu->GoBackward();
        };
    ReloadGUI();
}

void MenuLoad3d::OnDidBecomeHidden(MenuScreen* next, bool forward)
{
    MenuScreen3d::OnDidBecomeHidden(next, forward);
    // The rows are made again from the folder on the next visit.
    if (LoadSavePanel3d* panel = loadSavePanel.Get()) panel->ClearEntries();
}

} // namespace korvun::game
