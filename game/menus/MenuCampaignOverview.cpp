/*
 * Shows the state of a saved campaign and lets the player resume its map, go on with the campaign
 * or forfeit it. The static helpers search the save folder for campaign quick saves and read their
 * headers; OnWillBecomeVisible passes the chosen header to PopulateMeta, which fills the widgets.
 * The buttons work on the menu root's shared state: GoPlay picks the next screen from the
 * campaign's pending choices, while LoadSave puts the opened game into the root's launcher before
 * the preloader is shown.
 */
#include "game/menus/MenuCampaignOverview.h"

#include "game/menus/CampaignSaveHeader.h"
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
    // With the error code passed in, a folder that can't be opened yields an empty range instead
    // of an exception, and so counts as having no saves.
    for (const auto& entry : std::filesystem::directory_iterator(Constants::SaveLocation(), failed))
        if (entry.is_regular_file(failed)
            && entry.path().filename().string().find(Constants::QuickSaveCampaignFilename) != std::string::npos)
            found.push_back(entry.path());
    // Directory iteration has no specified order; sorting makes the result the same on each run.
    std::ranges::sort(found);
    return found;
}

} // namespace

// Goes by file names alone, so a save with an unreadable header still counts. GetQuicksaveMeta may
// therefore return nothing even when this is true.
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
            // One unreadable file doesn't hide the others; the result is empty only if no header
            // could be read.
            continue;
        }
        headers.push_back(header.GetValue());
    }
    if (headers.empty()) return std::nullopt;
    if (headers.size() > 1) {
        Log::Error("Multiple campaign quick save files found");
        // Largest ticks first, and the stable sort keeps name order among equals: with ticks 100,
        // 300 and 300 in name order, the second file is returned.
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
    // The header is a local bundle of handles. They are copied into the screen's own fields, from
    // which PopulateMeta puts a bundle together again.
    const CampaignSaveHeader header = CampaignSaveHeader::Build(frame);
    screen.campaignProgress = header.campaignProgress;
    screen.gauntletName = header.gauntletName;
    screen.preview = header.preview;
    screen.governor = header.governor;
    screen.difficulty = header.difficulty;
    screen.reputation = header.reputation;
    screen.stability = header.stability;
    screen.peaceProgress = header.peaceProgress;
    screen.date = header.date;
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
    // This is logged without returning: the header can still be filled from the quick save, with a
    // null campaign passed along.
    if (root == nullptr || !root->activeCampaign)
        Log::Error("Showing campaign load panel but no campaign exists. This shouldn't happen");
    if (!HasCampaignQuickSave()) {
        Log::Error("On overview screen without a quicksave");
        return;
    }
    const std::optional<SaveMeta> meta = GetQuicksaveMeta();
    // Reached when matching files exist but none has a readable header, which is why it is
    // reported to the player as corruption, unlike the missing save above.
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
    // The handles are matched by position, so this list must stay in the order of
    // CampaignSaveHeader's fields; two swapped labels of the same type would still compile.
    const CampaignSaveHeader header { campaignProgress, gauntletName, preview, governor, difficulty, reputation,
        stability, peaceProgress, date };
    header.Show(meta, root != nullptr ? root->activeCampaign.get() : nullptr);
}

// Pending perk choices come before the map, the rebels' first: with needRebelPerk and
// needPlayerPerkMinor both set, the rebel perk screen opens. The flags are only read here, not
// cleared.
void MenuCampaignOverview::GoPlay()
{
    DoRUV* root = doRUV.Get();
    if (root == nullptr || !root->activeCampaign) return;
    Campaign& campaign = *root->activeCampaign;
    campaign.justWon = false;
    MenuScreen* next = campaign.needRebelPerk                          ? root->exitScreens.rebelPerk.Get()
        : campaign.needPlayerPerkMinor || campaign.needPlayerPerkMajor ? root->exitScreens.perk.Get()
                                                                       : root->gauntletOverview.Get();
    // The map selection stands in when the handle chosen above is empty and the campaign has no
    // current gauntlet. If there is still no screen, nothing opens.
    if (next == nullptr && campaign.currentGauntlet == nullptr) next = root->exitScreens.campaignMapSelect.Get();
    if (next != nullptr) root->GoForwardWithSound(*next);
}

void MenuCampaignOverview::LoadSave()
{
    DoRUV* root = doRUV.Get();
    if (root == nullptr) return;
    // The menus' active campaign is handed over with the file name, whereas MenuCampaignLoad opens
    // the same save by name alone.
    const auto opened = App::OpenSavedGame(Constants::QuickSaveCampaignFilename, root->activeCampaign);
    if (opened.HasError()) {
        Log::Error("{0}", opened.ErrorText());
        Log::Error("Unable to load campaign quicksave");
        root->ShowCampaignCorruptionError(true);
        return;
    }
    // The value is taken only after the error check, and stored before the preloader is opened.
    root->launcher = opened.GetValue();
    if (MenuScreen* preloader = root->setupScreens.preloader.Get()) root->GoForward(*preloader);
}

// Nothing is forfeited here directly; the root asks first, and without a root only the click is
// heard.
void MenuCampaignOverview::GoAbort()
{
    SoundController::Click();
    if (DoRUV* root = doRUV.Get()) root->AskToForfeitCampaign();
}

} // namespace korvun::game
