#include "game/menus/MenuCampaignOverview.h"

#include "game/menus/DoRUV2d.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/shell/Analytics.h"
#include "game/app/shell/App.h"
#include "game/app/shell/Campaign.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Constants.h"
#include "game/app/tables/Launcher.h"
#include "game/windows/MenuPopup.h"

#include "foundation/core/Log.h"
#include "foundation/data/LoadContext.h"
#include "foundation/data/Locale.h"
#include "foundation/data/SaveMeta.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SaveMeta;
using korvun::engine::SoundController;

namespace {

/// The files of the save folder whose names hold the campaign quick save's name, in name order.
std::vector<std::filesystem::path> CampaignQuickSaves()
{
    std::vector<std::filesystem::path> found;
    std::error_code failed;
    for (const auto& entry : std::filesystem::directory_iterator(Constants::SaveLocation(), failed))
        if (entry.is_regular_file(failed)
            && entry.path().filename().string().find(Constants::QuickSaveCampaignFilename) != std::string::npos)
            found.push_back(entry.path());
    std::ranges::sort(found);
    return found;
}

} // namespace

bool MenuCampaignOverview::HasCampaignQuickSave()
{
    return !CampaignQuickSaves().empty();
}

std::optional<SaveMeta> MenuCampaignOverview::GetQuicksaveMeta()
{
    std::vector<SaveMeta> headers;
    for (const std::filesystem::path& file : CampaignQuickSaves()) {
        auto header = SaveMeta::ReadFromFile(file.string());
        if (header.HasError()) {
            Log::Error("Couldn't load save game meta: {0}", header.ErrorText());
            continue;
        }
        headers.push_back(header.GetValue());
    }
    if (headers.empty()) return std::nullopt;
    if (headers.size() > 1) {
        Log::Error("Multiple campaign quick save files found");
        std::ranges::stable_sort(headers,
            [](const SaveMeta& a, const SaveMeta& b) { return a.ParseFilename().ticks > b.ParseFilename().ticks; });
    }
    return headers.front();
}

MenuCampaignOverview& MenuCampaignOverview::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "Campaign Overview", Locale::Text("Campaign"), false);
    auto& screen = rect.GetEntity().Add<MenuCampaignOverview>();
    screen.rectTransform = &rect;
    eng::Transform& frame = rect.GetTransform();
    screen.campaignProgress = &AddLabel(frame, "Progress", "", 24, { 0.05f, 0.79f }, { 0.95f, 0.84f });
    screen.gauntletName = &AddLabel(frame, "Region", "", 34, { 0.05f, 0.73f }, { 0.95f, 0.79f }, MenuLook::kTitle);
    eng::Image& picture = AddPanel(frame, "Preview", { 0.15f, 0.5f }, { 0.85f, 0.72f }, MenuLook::kButton);
    picture.preserveAspect = true;
    screen.preview = &picture;
    const auto row = [&frame](const char* name, const std::string& caption, float top) {
        eng::Label& heading
            = AddLabel(frame, std::string(name) + " Label", caption, 22, { 0.08f, top - 0.045f }, { 0.5f, top });
        heading.alignment = eng::TextAlignment::MiddleLeft;
        eng::Label& value = AddLabel(frame, name, "", 22, { 0.5f, top - 0.045f }, { 0.92f, top });
        value.alignment = eng::TextAlignment::MiddleRight;
        return &value;
    };
    screen.governor = row("Governor", Locale::Text("Governor"), 0.48f);
    screen.difficulty = row("Difficulty", Locale::Text("Difficulty"), 0.43f);
    screen.reputation = row("Reputation", Locale::Text("Reputation"), 0.38f);
    screen.stability = row("Stability", Locale::Text("Stability"), 0.33f);
    screen.peaceProgress = row("Peace", Locale::Text("Peace Progress"), 0.28f);
    screen.date = row("Date", Locale::Text("Date"), 0.23f);
    screen.finishButton = &AddButton(frame, "Continue", Locale::Text("Continue Map"), { 0.5f, 0.16f }, { 300, 56 });
    screen.playButton = &AddButton(frame, "Campaign", Locale::Text("Campaign"), { 0.27f, 0.09f }, { 220, 56 });
    screen.deleteButton = &AddButton(frame, "Forfeit", Locale::Text("Forfeit"), { 0.73f, 0.09f }, { 220, 56 });
    screen.backButton = &AddButton(frame, "Back", Locale::Text("Back"), { 0.5f, 0.03f }, { 180, 48 });
    screen.m_connections.push_back(screen.finishButton->onClick.Connect([&screen] { screen.LoadSave(); }));
    screen.m_connections.push_back(screen.playButton->onClick.Connect([&screen] { screen.GoPlay(); }));
    screen.m_connections.push_back(screen.deleteButton->onClick.Connect([&screen] { screen.GoAbort(); }));
    screen.m_connections.push_back(screen.backButton->onClick.Connect([&screen] {
        if (DoRUV* root = screen.doRUV.Get()) root->GoBackwardWithSound();
    }));
    rect.GetEntity().SetActive(false);
    return screen;
}

void MenuCampaignOverview::OnWillBecomeVisible(MenuScreen* previous, bool forward)
{
    MenuScreen2d::OnWillBecomeVisible(previous, forward);
    DoRUV* root = doRUV.Get();
    if (root == nullptr || !root->activeCampaign)
        Log::Error("Showing campaign load panel but no campaign exists. This shouldn't happen");
    if (!HasCampaignQuickSave()) {
        Log::Error("On overview screen without a quicksave");
        return;
    }
    const std::optional<SaveMeta> meta = GetQuicksaveMeta();
    if (!meta) {
        Log::Error("Unable to load Campaign quicksave meta");
        if (root != nullptr) root->ShowCampaignCorruptionError(true);
        return;
    }
    PopulateMeta(*meta);
}

void MenuCampaignOverview::PopulateMeta(const SaveMeta& meta)
{
    SoundController::Click();
    const DoRUV* root = doRUV.Get();
    const Campaign* campaign = root != nullptr ? root->activeCampaign.get() : nullptr;
    const CampaignSaveMetaBundle bundle = CampaignSaveMetaBundle::GetCampaignMeta(meta, campaign);
    if (eng::Label* shown = governor.Get()) shown->SetText(Locale::Text(bundle.partnerName));
    if (eng::Label* shown = difficulty.Get()) shown->SetText(Locale::Text(bundle.difficulty));
    if (eng::Label* shown = reputation.Get()) shown->SetText(bundle.reputation);
    if (eng::Label* shown = stability.Get()) shown->SetText(bundle.stability);
    if (eng::Label* shown = peaceProgress.Get()) shown->SetText(bundle.peaceProgress);
    if (eng::Image* shown = preview.Get()) shown->sprite = LoadPortrait(bundle.preview);
    if (eng::Label* shown = campaignProgress.Get(); shown != nullptr && campaign != nullptr)
        shown->SetText(Locale::Text("Campaign: {0} [{1}/{2}]", campaign->campaignName, campaign->GetMapNumber(),
            static_cast<int32_t>(campaign->gauntlets.size())));
    if (eng::Label* shown = gauntletName.Get()) shown->SetText(Locale::Text(bundle.mapName));
    if (eng::Label* shown = date.Get()) shown->SetText(bundle.dateTimeMeta);
}

void MenuCampaignOverview::GoPlay()
{
    DoRUV* root = doRUV.Get();
    if (root == nullptr || !root->activeCampaign) return;
    Campaign& campaign = *root->activeCampaign;
    campaign.justWon = false;
    MenuScreen* next = campaign.needRebelPerk                          ? root->exitScreens.rebelPerk.Get()
        : campaign.needPlayerPerkMinor || campaign.needPlayerPerkMajor ? root->exitScreens.perk.Get()
                                                                       : root->gauntletOverview.Get();
    if (next == nullptr && campaign.currentGauntlet == nullptr) next = root->exitScreens.campaignMapSelect.Get();
    if (next != nullptr) root->GoForwardWithSound(*next);
}

void MenuCampaignOverview::LoadSave()
{
    DoRUV* root = doRUV.Get();
    if (root == nullptr) return;
    const auto opened = App::OpenSavedGame(Constants::QuickSaveCampaignFilename, root->activeCampaign);
    if (opened.HasError()) {
        Log::Error("{0}", opened.ErrorText());
        Log::Error("Unable to load campaign quicksave");
        root->ShowCampaignCorruptionError(true);
        return;
    }
    root->launcher = opened.GetValue();
    if (MenuScreen* preloader = root->setupScreens.preloader.Get()) root->GoForward(*preloader);
}

void MenuCampaignOverview::GoAbort()
{
    SoundController::Click();
    if (DoRUV* root = doRUV.Get()) root->AskToForfeitCampaign();
}

} // namespace korvun::game
