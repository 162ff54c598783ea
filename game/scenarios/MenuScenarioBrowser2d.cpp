/*
 * Lays out the scenario browser and its search page, and runs the browser's tabs, rows, details
 * panel and scenario actions. A tab press goes through SetTab to ReloadGui, which empties the rows
 * and refreshes the scroller; GetScenarioItem then turns rows into cells, and a click on one goes
 * to GoSelectItem. The current tab and the selected index are shared by nearly all of this, so
 * both must be set before the panel or buttons are updated. GoPlay launches, checks for an update
 * or downloads, depending on the tab and on whether the row is installed. Downloads and update
 * checks finish in callbacks that hold copied ids, because a reload discards the rows they started
 * from.
 */
#include "game/scenarios/MenuScenarioBrowser2d.h"

#include "game/scenarios/ScenarioBrowserItem.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/VeskoUtils.h"
#include "game/menus/DoRUV.h"
#include "game/menus/DoRUV2d.h"
#include "game/menus/MenuPlay.h"
#include "game/menus/MenuWidgets.h"
#include "game/windows/MenuPopup.h"

#include "foundation/core/Configuration.h"
#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/io/Files.h"
#include "eng/io/Json.h"
#include "eng/render/Sprite.h"
#include "eng/res/Resources.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/RectMask2D.h"
#include "eng/ui/ScrollRect.h"
#include "eng/ui/TextField.h"
#include "eng/ui/UiRect.h"

#include <chrono>
#include <cstdio>

namespace korvun::game {

using com::korvunworks::foundation::InfiniteScroller;
using com::korvunworks::foundation::InfiniteScrollerLoadingItem;
using korvun::engine::Locale;
using korvun::engine::Log;
using ListType = MenuScenarioBrowser::BrowserListType;

namespace {

} // namespace

// The key is part of the saved format: CacheAuthor writes it into AuthorData.json, so renaming it
// would leave the author unread in files already on a device.
void MenuScenarioBrowser2d::AuthorMeta::Reflect(eng::Fields& f)
{
    f.Add("author", author);
}

// Decides which tabs show the loading overlay, hide the last-edit date and may show stars. It
// names the same four tabs as FromServer in the base, which UpdateDetailsPanel uses for the
// server's error text; a new server tab has to be added to both.
bool MenuScenarioBrowser2d::IsServerTab(BrowserListType tab)
{
    return tab == ListType::Popular || tab == ListType::New || tab == ListType::Search || tab == ListType::Random;
}

MenuScenarioBrowser2d::MenuScenarioBrowser2d()
{
    querySize = 50;
    // GetScenarioItem compares a row's number of ratings with this: on a server tab, a scenario
    // with 4 ratings shows no stars and one with 5 does.
    ratingThreshold = 5;
}

// ---- Layout ----

MenuScenarioSearch2d& MenuScenarioSearch2d::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddRect(canvas, "Scenario Search", { 0, 0 }, { 1, 1 });
    AddBackdrop(rect.GetTransform());
    AddLabel(rect.GetTransform(), "Title", Locale::Text("<b>Search Scenarios</b>"), 40, { 0.05f, 0.8f },
        { 0.95f, 0.9f }, MenuLook::kTitle);
    auto& screen = rect.GetEntity().Add<MenuScenarioSearch2d>();
    screen.rectTransform = &rect;
    eng::TextField& field = AddScenarioSearchField(
        rect.GetTransform(), Locale::Text("Title of a scenario"), 28, { 0.08f, 0.62f }, { 0.92f, 0.7f });
    // The field is held by handle, so searchedText and ResetSearchInput can test whether it still
    // exists before using it.
    screen.inputField = field;
    // Both connections are stored in the screen itself, since their lambdas refer to it by
    // reference.
    screen.m_listeners.push_back(
        field.onEndEdit.Connect([&screen](const std::string& text) { screen.OnSearchFinished(text); }));
    eng::Button& back
        = korvun::game::AddButton(rect.GetTransform(), "Search", Locale::Text("Search"), { 0.5f, 0.5f }, { 220, 60 });
    screen.m_listeners.push_back(back.onClick.Connect([&screen] { screen.GoBack(); }));
    rect.GetEntity().SetActive(false);
    return screen;
}

// Gives the text currently in the field, or an empty string once the field has gone.
std::string MenuScenarioSearch2d::searchedText() const
{
    const eng::TextField* field = inputField.Get();
    return field ? field->text() : "";
}

void MenuScenarioSearch2d::ResetSearchInput()
{
    // Clearing the field must not count as a finished edit, because OnSearchFinished answers one
    // by leaving the screen.
    if (auto* field = inputField.Get()) field->SetTextWithoutNotify("");
}

// Starts no query itself. Going back makes the browser visible with this screen as the previous
// one, and the browser's OnWillBecomeVisible reloads its list on that condition.
void MenuScenarioSearch2d::GoBack()
{
    if (DoRUV* root = doRUV.Get()) root->GoBackwardWithSound();
}

// Ignores the text passed in: it stays in the field, where searchedText reads it. Ending the edit
// thus does the same as pressing the Search button.
void MenuScenarioSearch2d::OnSearchFinished(const std::string&)
{
    if (DoRUV* root = doRUV.Get()) root->GoBackwardWithSound();
}

// Needs the search screen to exist already, because its identity is how OnWillBecomeVisible later
// recognises a return from a search. Anchors are fractions of the parent, so the list takes the
// left half and the details panel the right.
MenuScenarioBrowser2d& MenuScenarioBrowser2d::Build(eng::Transform& canvas, MenuScenarioSearch2d& search)
{
    eng::UiRect& rect = AddRect(canvas, "Scenario Browser", { 0, 0 }, { 1, 1 });
    eng::Transform& root = rect.GetTransform();
    AddBackdrop(root);
    AddLabel(root, "Title", Locale::Text("<b>Custom Scenarios</b>"), 40, { 0.22f, 0.93f }, { 0.98f, 0.99f },
        MenuLook::kTitle);
    // The list and its templates exist before the screen, which makes itself the list's source when created.
    InfiniteScroller& scroller = BuildScenarioList(root, { 0.01f, 0.1f }, { 0.49f, 0.86f }, 258);
    auto& screen = rect.GetEntity().Add<MenuScenarioBrowser2d>();
    screen.rectTransform = &rect;
    screen.searchScreen = search;
    screen.scroller = scroller;
    scroller.Delegate = &screen;
    // The template that GetScenarioItem hands to the scroller for its cells. It has the same
    // width, 258, as the loading cell of the list.
    screen.scenarioBrowserItem = ScenarioBrowserItem2d::Build(scroller.GetEntity().GetTransform(), 258);

    eng::Button& back = korvun::game::AddButton(root, "Back", Locale::Text("Back"), { 0.1f, 0.96f }, { 96, 48 }, 24);
    screen.m_clicks.push_back(back.onClick.Connect([&screen] { screen.GoBack(); }));
    // Six tabs share the full width: with a step of 1/6 from 0, the third one, Popular, starts at
    // 2/6 of the parent's width. A tab added here needs a new step, and a bundle in OnCreated.
    screen.BuildTabs(root,
        { { ListType::Official, "Official", [&screen] { screen.OnOfficialTab(); } },
            { ListType::Subscribed, "Downloaded", [&screen] { screen.OnDownloadedTab(); } },
            { ListType::Popular, "Popular", [&screen] { screen.OnPopularTab(); } },
            { ListType::New, "New", [&screen] { screen.OnNewTab(); } },
            { ListType::Random, "Random", [&screen] { screen.OnRandomTab(); } },
            { ListType::Search, "Search", [&screen] { screen.OnSearchTab(); } } },
        0.0f, 1.0f / 6.0f, 0.895f, { 86, 52 });

    eng::UiRect& panel = AddRect(root, "Details", { 0.51f, 0.1f }, { 0.99f, 0.86f });
    screen.rightPanel = panel;
    eng::Transform& details = panel.GetTransform();
    AddPanel(details, "Backdrop", { 0, 0 }, { 1, 1 }, { 0.13f, 0.16f, 0.23f, 1.0f });
    screen.preview = AddPanel(details, "Preview", { 0.04f, 0.66f }, { 0.96f, 0.98f }, eng::Color::White());
    screen.preview->preserveAspect = true;
    screen.title = AddLabel(details, "Scenario Title", "", 30, { 0.04f, 0.58f }, { 0.96f, 0.66f }, MenuLook::kTitle);
    screen.scenarioDetails = AddLabel(details, "Author", "", 20, { 0.04f, 0.53f }, { 0.96f, 0.58f });
    screen.description = AddLabel(details, "Description", "", 18, { 0.04f, 0.2f }, { 0.96f, 0.53f });
    screen.description->alignment = eng::TextAlignment::UpperLeft;
    // A long description shrinks from size 18 down to 12 to fit its box.
    screen.description->bestFit = true;
    screen.description->bestFitMinSize = 12;
    screen.description->bestFitMaxSize = 18;
    // Four shields, 0.1 wide and 0.16 apart, starting at 0.2, 0.36, 0.52 and 0.68 of the panel's
    // width. Their order matters: ReloadShields compares a shield's position in the list with a
    // difficulty number.
    for (int i = 0; i < 4; ++i) {
        const float left = 0.2f + 0.16f * static_cast<float>(i);
        screen.shields.emplace_back(AddPanel(
            details, "Shield " + std::to_string(i), { left, 0.14f }, { left + 0.1f, 0.19f }, MenuLook::kShieldOff));
    }
    eng::Button& play = korvun::game::AddButton(details, "Play", Locale::Text("Play"), { 0.5f, 0.07f }, { 220, 56 });
    screen.playButton = play;
    // The caption is found by the child's name. Without a child called "Text" the handle stays
    // empty, and UpdatePlayDownloadUI skips the change between Play and Download.
    if (eng::Transform* caption = play.GetEntity().GetTransform().Find("Text"))
        screen.playButtonText = caption->GetEntity().Get<eng::Label>();
    screen.m_clicks.push_back(play.onClick.Connect([&screen] { screen.GoPlay(); }));
    eng::Button& remove
        = korvun::game::AddButton(details, "Delete", Locale::Text("Delete"), { 0.22f, 0.165f }, { 100, 40 }, 18);
    screen.deleteButton = remove;
    screen.m_clicks.push_back(remove.onClick.Connect([&screen] { screen.GoDelete(); }));
    eng::Button& report
        = korvun::game::AddButton(details, "Report", Locale::Text("Report"), { 0.78f, 0.165f }, { 100, 40 }, 18);
    screen.reportButton = report;
    screen.m_clicks.push_back(report.onClick.Connect([&screen] { screen.GoReport(); }));
    // Covers the whole details panel while a server tab loads. ReloadGui shows it and HideOverlay
    // takes it away.
    eng::Image& overlay = AddPanel(details, "Loading Overlay", { 0, 0 }, { 1, 1 }, { 0.07f, 0.09f, 0.13f, 0.92f });
    AddLabel(overlay.GetTransform(), "Text", Locale::Text("Loading..."), 28, { 0, 0.4f }, { 1, 0.6f });
    screen.rightPanelOverlay = overlay.GetEntity().Get<eng::UiRect>();
    overlay.GetEntity().SetActive(false);
    // The first picture stands in for a scenario without a preview and for an empty panel; the
    // second is for the Downloaded tab with nothing selected.
    screen.defaultImage = eng::Resources::LoadSprite("authority");
    screen.downloadImage = eng::Resources::LoadSprite("unflag");
    // The screen starts inactive, and ReloadGui does nothing until it is active in the hierarchy.
    rect.GetEntity().SetActive(false);
    return screen;
}

// ---- Creation, tabs and reload ----

void MenuScenarioBrowser2d::OnCreated()
{
    MenuScenarioBrowser::OnCreated();
    ResetEntries();
    displayType = ListType::Official;
    // The flags are given by position, in the order TabBundle declares them, so reordering its
    // fields would change what the tabs show without an error. The four server tabs share one
    // bundle.
    const TabBundle official { false, false, false, true, false, false };
    const TabBundle downloaded { false, true, true, false, true, true };
    const TabBundle server { true, true, true, false, true, true };
    tabBundles
        = { { ListType::Official, official }, { ListType::Subscribed, downloaded }, { ListType::Popular, server },
              { ListType::New, server }, { ListType::Random, server }, { ListType::Search, server } };
}

void MenuScenarioBrowser2d::OnEnabled()
{
    MenuScenarioBrowser::OnEnabled();
    // The Search tab is left out because its list is reloaded in OnWillBecomeVisible, on the way
    // back from the search screen.
    if (displayType != ListType::Search) ReloadGui();
}

// Drops the rows of all tabs, then gives each tab in kTabs an empty list. Pointers obtained
// earlier from selectedScenario are dangling after this, which is why the callbacks in this class
// copy what they need from a row.
void MenuScenarioBrowser2d::ResetEntries()
{
    entries.clear();
    for (ListType tab : kTabs)
        entries[tab] = {};
}

void MenuScenarioBrowser2d::OnOfficialTab()
{
    SetTab(ListType::Official);
}
void MenuScenarioBrowser2d::OnDownloadedTab()
{
    SetTab(ListType::Subscribed);
}
void MenuScenarioBrowser2d::OnPopularTab()
{
    SetTab(ListType::Popular);
}
void MenuScenarioBrowser2d::OnNewTab()
{
    SetTab(ListType::New);
}
void MenuScenarioBrowser2d::OnRandomTab()
{
    SetTab(ListType::Random);
}

// The order matters. The selection is dropped first, so that coming back does not select a row of
// the old list, and the field is emptied before SetTab reloads, so that the reload cannot find the
// previous search text. The search screen opens last.
void MenuScenarioBrowser2d::OnSearchTab()
{
    selectedScenarioIndex = -1;
    if (auto* search = searchScreen.Get()) search->ResetSearchInput();
    SetTab(ListType::Search);
    if (auto* search = searchScreen.Get())
        if (DoRUV* root = doRUV.Get()) root->GoForwardWithSound(*search);
}

void MenuScenarioBrowser2d::GoBack()
{
    if (DoRUV* root = doRUV.Get()) root->GoBackwardWithSound();
}

// Returns the current tab to its unloaded state and starts the list again. The rows, cached query
// and counters are cleared before Refresh, so the list cannot continue from the previous tab's
// position. The selected index is left alone: a caller that wants no selection must set it to -1
// first, as GoDelete does.
void MenuScenarioBrowser2d::ReloadGui()
{
    if (!scroller || !GetEntity().ActiveInHierarchy()) return;
    ResetEntries();
    const TabBundle bundle = tabBundles[displayType];
    // Hidden and disabled until a row is selected; UpdatePlayDownloadUI brings it back for an
    // installed scenario outside the Official tab.
    if (auto* remove = deleteButton.Get()) {
        remove->interactable = false;
        remove->GetEntity().SetActive(false);
    }
    for (const auto& shield : shields)
        ShowPart(shield, bundle.showShields);
    ShowPart(reportButton, bundle.showReport);
    cachedQuery.reset();
    pagingProgress = 0;
    loadedItemCount = 0;
    UpdateDetailsPanel(nullptr);
    scroller->Refresh();
    ShowPart(rightPanelOverlay, IsServerTab(displayType));
}

void MenuScenarioBrowser2d::HideOverlay()
{
    ShowPart(rightPanelOverlay, false);
}

void MenuScenarioBrowser2d::OnWillBecomeVisible(MenuScreen* previous, bool forward)
{
    MenuScenarioBrowser::OnWillBecomeVisible(previous, forward);
    HideOverlay();
    // Selecting the same row again refreshes its details and buttons when the list is kept. If a
    // reload follows below, it blanks the details panel again.
    if (selectedScenarioIndex >= 0) GoSelectItem(selectedScenarioIndex);
    // Coming back from the search screen runs the search; coming forward shows the current tab afresh.
    if (forward || (previous != nullptr && previous == searchScreen.Get())) ReloadGui();
    if (DoRUV* root = doRUV.Get(); previous != nullptr && previous == root->homeScreen.Get())
        QuickSaveCheck("quicksave.vesko.save");
}

// Asks what to do with an existing save before a new game can overwrite it; without a save nothing
// is shown. New Game deletes the save and stays here, Load goes on to the load screen, and
// dismissing the popup leaves the browser.
void MenuScenarioBrowser2d::QuickSaveCheck(const std::string& file)
{
    if (!App::HasSavedGame(file)) return;
    // Assumes dismissal until a button says otherwise. Both buttons clear the flag, so the closing
    // callback steps back only when neither was chosen. It is a member because the callbacks run
    // after this method has returned.
    wasCancelled = true;
    MenuPopup::Show(
        PopupRoot(), Locale::Text("Start New Game?"),
        Locale::Text("You have an existing save game. Starting a new game will overwrite your save. Would you like to "
                     "start a new game or load a previous save?"),
        Locale::Text("New Game"), Locale::Text("Load"),
        [this, file](MenuPopup&) {
            App::DeleteSavedGame(file);
            wasCancelled = false;
        },
        [this](MenuPopup&) {
            wasCancelled = false;
            if (MenuPlay* play = playScreen.Get()) play->GoLoadGame();
        },
        [this] {
            if (wasCancelled)
                if (DoRUV* root = doRUV.Get()) root->GoBackward();
        });
}

// ---- Rows ----

float MenuScenarioBrowser2d::GetScenarioItemSize()
{
    return ScenarioBrowserItem2d::kHeight;
}

// Fills a cell for one index of the current tab. An index beyond the rows and a row holding none
// are treated alike and give a blank cell; a missing template or a cell of another type gives
// null.
eng::CellView* MenuScenarioBrowser2d::GetScenarioItem(int dataIndex, const GenerateItemFromTemplate& generate)
{
    if (!scenarioBrowserItem) return nullptr;
    auto* cell = dynamic_cast<ScenarioBrowserItem2d*>(generate(*scenarioBrowserItem));
    if (!cell) return nullptr;
    std::vector<Row>& rows = CurrentRows();
    const Row* row = dataIndex >= 0 && dataIndex < static_cast<int>(rows.size())
        ? &rows[static_cast<std::size_t>(dataIndex)]
        : nullptr;
    const bool serverTab = IsServerTab(displayType);
    if (!row || !*row) {
        cell->InitWith("", "", nullptr, 0, 0, false, true, -1, false);
    } else {
        const ScenarioBrowserEntry& entry = **row;
        // A score from few ratings says little, so stars need the threshold as well as a server
        // tab.
        const bool stars = serverTab && entry.ratings >= ratingThreshold;
        cell->InitWith(entry.title, serverTab ? "" : entry.lastEdit, entry.preview, entry.previewIconBrowserYOffset,
            entry.score, stars, false, -1, entry.isNew);
    }
    // Cells are generated as the list asks for them, so the highlight has to be applied here too
    // and not just in GoSelectItem.
    cell->SetSelected(dataIndex == selectedScenarioIndex);
    // Captures the index and not the row, since ReloadGui replaces the rows while a cell may still
    // hold this callback.
    cell->OnClick([this, dataIndex] {
        korvun::engine::SoundController::Click();
        GoSelectItem(dataIndex);
    });
    return cell;
}

// Moves the highlight, then updates buttons, shields and details for the new row. An empty row
// blanks the details panel, while an index outside the list leaves it as it was.
void MenuScenarioBrowser2d::GoSelectItem(int dataIndex)
{
    if (auto* list = scroller.Get()) {
        auto* now = dynamic_cast<ScenarioBrowserItem*>(list->GetCellViewAt(dataIndex));
        if (now) now->SetSelected(true);
        // The old cell is looked up while selectedScenarioIndex still holds the old value.
        // Selecting the current row again gives the same cell twice, and the comparison keeps it
        // from losing its highlight.
        if (auto* before = dynamic_cast<ScenarioBrowserItem*>(list->GetCellViewAt(selectedScenarioIndex));
            before && before != now)
            before->SetSelected(false);
    }
    // Must come before the calls below: Installed and ReloadShields find their row through this
    // index.
    selectedScenarioIndex = dataIndex;
    UpdatePlayDownloadUI();
    ReloadShields();
    std::vector<Row>& rows = CurrentRows();
    if (dataIndex >= 0 && dataIndex < static_cast<int>(rows.size())) {
        const Row& row = rows[static_cast<std::size_t>(dataIndex)];
        UpdateDetailsPanel(row ? &*row : nullptr);
    }
}

// Tests the selected row's folder at each call, so the answer changes as soon as a download or
// deletion has finished. With no selection it is false.
bool MenuScenarioBrowser2d::Installed() const
{
    const ScenarioBrowserEntry* entry = selectedScenario();
    return entry && KorvunUGC::IsInstalled(entry->path);
}

// Brings the Delete button and the Play caption in line with what is on the device. A Popular row
// not yet downloaded reads "Download" with Delete hidden; when DownloadComplete calls this again,
// it reads "Play" with Delete shown. Official rows need no download, and their Delete button stays
// as ReloadGui hid it.
void MenuScenarioBrowser2d::UpdatePlayDownloadUI()
{
    const bool installed = Installed();
    if (displayType != ListType::Official) {
        if (auto* remove = deleteButton.Get()) {
            remove->GetEntity().SetActive(installed);
            remove->interactable = installed;
        }
    }
    const bool play = displayType == ListType::Official || installed;
    if (auto* label = playButtonText.Get()) label->SetText(Locale::Text(play ? "Play" : "Download"));
}

// Shows one scenario, or with null the empty state: no title, no Play or Report button, and a text
// that tells why nothing is there. That text is a hint on the Downloaded tab, the last server
// problem on a server tab, and blank elsewhere.
void MenuScenarioBrowser2d::UpdateDetailsPanel(const ScenarioBrowserEntry* entry)
{
    if (entry) {
        if (auto* label = title.Get()) label->SetText(entry->title);
        SetDescription(entry->author, entry->description, entry->tags);
        if (auto* image = preview.Get()) image->sprite = entry->preview ? entry->preview : defaultImage;
        ShowPart(playButton, true);
        ShowPart(newScenarioMarker, entry->isNew);
        // Two conditions must hold: the scenario is not an official one, and the current tab's
        // bundle allows reports.
        ShowPart(reportButton,
            entry->officialScenario == ScenarioBrowserEntry::OfficialScenario::None
                && tabBundles[displayType].showReport);
        return;
    }
    if (auto* label = title.Get()) label->SetText("");
    if (auto* label = description.Get())
        label->SetText(displayType == ListType::Subscribed
                ? Locale::Text("You have no scenarios downloaded. Use the tabs above "
                               "to find new scenarios and download them to your device.")
                : FromServer(displayType) ? serverProblem
                                          : "");
    if (auto* image = preview.Get()) image->sprite = displayType == ListType::Subscribed ? downloadImage : defaultImage;
    if (auto* label = scenarioDetails.Get()) label->SetText("");
    ShowPart(reportButton, false);
    ShowPart(playButton, false);
    ShowPart(newScenarioMarker, false);
}

// Without tags the heading is left out as well. A description "Hold the pass" with tags "hard,
// snow" becomes the description, a blank line, the bold heading and then the tags on their own
// line. On the Official tab a fixed author replaces the one passed in.
void MenuScenarioBrowser2d::SetDescription(const std::string& author, const std::string& desc, const std::string& tags)
{
    const std::string tagsBlock = tags.empty() ? "" : Locale::Text("<b>Tags:</b>\n{0}", tags);
    if (auto* label = description.Get()) label->SetText(Locale::Text("{0}\n\n{1}", desc, tagsBlock));
    if (auto* label = scenarioDetails.Get())
        label->SetText(Locale::Text(
            "<b>Author: </b>{0}", displayType == ListType::Official ? std::string("Korvun Works") : author));
}

void MenuScenarioBrowser2d::ReloadShields()
{
    const ScenarioBrowserEntry* entry = selectedScenario();
    if (displayType != ListType::Official || !entry
        || entry->officialScenario == ScenarioBrowserEntry::OfficialScenario::None)
        return;
    const int32_t highest
        = settings().CalculateHighestDifficultyForScenario(static_cast<int32_t>(entry->officialScenario));
    // Shields up to and including the highest difficulty are lit: a result of 1 lights the first
    // two, 0 lights one, and -1 would light none.
    for (std::size_t i = 0; i < shields.size(); ++i)
        if (auto* shield = shields[i].Get())
            shield->color = static_cast<int32_t>(i) <= highest ? MenuLook::kShieldOn : MenuLook::kShieldOff;
}

// ---- Play, download, update, delete, report ----

void MenuScenarioBrowser2d::GoPlay()
{
    const ScenarioBrowserEntry* entry = selectedScenario();
    if (displayType == ListType::Official) {
        MenuScenarioBrowser::GoPlay();
        return;
    }
    if (!entry) return;
    if (Installed()) {
        CheckForUpdate(*entry);
        return;
    }
    cachedDownloadPopup = MenuPopup::ShowLoading(
        PopupRoot(), Locale::Text("Downloading..."), Locale::Text("Cancel"), [this](MenuPopup&) { CancelDownload(); },
        [this] { CancelDownload(); });
    // The id and author are copied into the callback, because the row may be gone when the
    // download ends. The coroutine's id is kept so that CancelDownload can stop it.
    cachedDownloadCoroutine = StartCoro(korvunUGC->DownloadScenario(
        entry->publishID, [this, id = entry->publishID, author = entry->author](const auto& result) {
            DownloadComplete(result, id, author);
        }));
}

void MenuScenarioBrowser2d::CancelDownload()
{
    // Zero means no download is running. The popup's button and its closing both lead here, so a
    // second call has to do nothing.
    if (cachedDownloadCoroutine == 0) return;
    StopCoro(cachedDownloadCoroutine);
    cachedDownloadCoroutine = 0;
}

// Ends a download. On failure it returns before the date and author are written, so neither is
// recorded for a scenario that did not arrive.
void MenuScenarioBrowser2d::DownloadComplete(
    const com::korvunworks::foundation::Error<KorvunUGC::ScenarioDownloadRequestMeta>& result, uint64_t id,
    const std::string& author)
{
    if (MenuPopup* popup = cachedDownloadPopup.Get()) popup->Close();
    cachedDownloadPopup = nullptr;
    cachedDownloadCoroutine = 0;
    if (result.HasError()) {
        MenuPopup::Show(PopupRoot(), "Download Failure", Locale::Text(result.ErrorText()));
        return;
    }
    // The server's date becomes the copy's last-saved time; a row's last edit is what
    // CheckForUpdate later sends for comparison.
    UpdateDateUpdated(id, result.GetValue().dateUpdated);
    CacheAuthor(id, author);
    // Turns "Download" into "Play" and shows Delete without reloading the list.
    UpdatePlayDownloadUI();
}

// Keeps the author's name beside the download, in the scenario's own folder. The atomic write
// leaves no half-written file, and a failure is just logged: the scenario stays playable without
// this data.
void MenuScenarioBrowser2d::CacheAuthor(uint64_t id, const std::string& author)
{
    const std::string json = eng::ToJsonText(AuthorMeta { author });
    Log::Debug(json);
    if (auto written = eng::WriteFileTextAtomic(KorvunUGC::GetScenarioRoot(id) / "AuthorData.json", json);
        written.HasError())
        Log::Exception(std::runtime_error(written.ErrorText()), "CacheAuthor");
}

// Asks the server whether a newer version exists, then plays or offers it. An error or an empty
// address both lead to playing the installed copy, so being offline does not block a downloaded
// scenario.
void MenuScenarioBrowser2d::CheckForUpdate(const ScenarioBrowserEntry& entry)
{
    // The popup is made before the coroutine starts, so its Skip button cannot know the id yet.
    // The shared value is filled in afterwards and read when Skip is pressed.
    auto routine = std::make_shared<eng::Coro::Id>(0);
    MenuPopup* popup = MenuPopup::Show(
        PopupRoot(), "", Locale::Text("Checking For Updates..."), Locale::Text("Skip"), [this, routine](MenuPopup&) {
            StopCoro(*routine);
            // The base's version is named explicitly here and in the callbacks below. This class's
            // own GoPlay would find the scenario installed and start the update check again.
            MenuScenarioBrowser::GoPlay();
        });
    // A handle, because the popup may already have closed when the answer arrives.
    eng::Handle<MenuPopup> shown(popup);
    *routine = StartCoro(korvunUGC->PlayUpdateScenario(
        entry.publishID, entry.lastEdit, [this, shown, id = entry.publishID](const auto& answer) {
            if (MenuPopup* open = shown.Get()) open->Close();
            if (answer.HasError() || answer.GetValue().updateUrl.empty()) {
                MenuScenarioBrowser::GoPlay();
                return;
            }
            ShowUpdatePopup(id, answer.GetValue().updateUrl);
        }));
}

void MenuScenarioBrowser2d::ShowUpdatePopup(uint64_t uniqueID, const std::string& url)
{
    MenuPopup::Show(
        PopupRoot(), Locale::Text("Update Available"),
        Locale::Text("There is an update for this scenario. Do you want to download it now?"), Locale::Text("Update"),
        Locale::Text("Play"), [this, uniqueID, url](MenuPopup&) { UpdateScenario(uniqueID, url); },
        [this](MenuPopup&) { MenuScenarioBrowser::GoPlay(); });
}

// Downloads the scenario again by its id; the address is not used. The old copy is deleted first,
// so until the download succeeds there is none on the device. Success records the new date and
// starts the game at once.
void MenuScenarioBrowser2d::UpdateScenario(uint64_t uniqueID, const std::string&)
{
    KorvunUGC::DeleteDownloadedScenario(uniqueID);
    cachedUpdatePopup = MenuPopup::ShowLoading(
        PopupRoot(), Locale::Text("Updating..."), Locale::Text("Cancel"), [this](MenuPopup&) { CancelUpdate(); },
        [this] { CancelUpdate(); });
    cachedUpdateCoroutine = StartCoro(korvunUGC->DownloadScenario(uniqueID, [this, uniqueID](const auto& result) {
        cachedUpdateCoroutine = 0;
        if (MenuPopup* open = cachedUpdatePopup.Get()) open->Close();
        if (result.HasError()) {
            // The copy on the device is gone already: report it as a fresh download does.
            MenuPopup::Show(PopupRoot(), "Download Failure", Locale::Text(result.ErrorText()));
            // The deletion has made the row uninstalled, so its button must read "Download" again.
            UpdatePlayDownloadUI();
            return;
        }
        UpdateDateUpdated(uniqueID, result.GetValue().dateUpdated);
        MenuScenarioBrowser::GoPlay();
    }));
}

void MenuScenarioBrowser2d::GoDelete()
{
    const ScenarioBrowserEntry* entry = selectedScenario();
    if (!entry) return;
    MenuPopup::Show(
        PopupRoot(), Locale::Text("Delete {0}", entry->title),
        Locale::Text("Are you sure you want to delete this scenario? You will have to re-download it if you want to "
                     "play it again."),
        Locale::Text("Delete"), Locale::Text("Cancel"),
        [this, id = entry->publishID](MenuPopup&) {
            // ReloadGui keeps the selected index, so it is cleared first. Otherwise, after
            // deleting row 2 of a list, index 2 would point at the scenario that used to be row 3.
            selectedScenarioIndex = -1;
            KorvunUGC::DeleteDownloadedScenario(id);
            ReloadGui();
        },
        [](MenuPopup&) {});
}

// Reports the selected scenario in two ways: it opens an email with the subject filled in, and it
// also sends the report to the sharing server. Without a selection just the click is heard.
void MenuScenarioBrowser2d::GoReport()
{
    korvun::engine::SoundController::Click();
    const ScenarioBrowserEntry* entry = selectedScenario();
    if (!entry) return;
    const auto now = eng::Engine::CurrentClock().NowUtc();
    const auto day = std::chrono::floor<std::chrono::days>(now);
    // Subtracting the start of the day leaves the time since midnight in UTC, cut to whole
    // seconds, so the subject gets a time such as 14:05:09 whatever the device's time zone.
    const std::chrono::hh_mm_ss time { std::chrono::floor<std::chrono::seconds>(now - day) };
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", static_cast<int>(time.hours().count()),
        static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
    // The configured address is used when there is one, with a built-in address as the fallback.
    const std::string address = korvun::engine::Configuration::Shared()
                                    .GetString("ScenarioServer.supportMail")
                                    .value_or("support@korvunworks.com");
    VeskoUtils::OpenEmail(address,
        Locale::Text("REPORTING - {0} ({1}) - {2} {3} {4}", entry->title, std::to_string(entry->publishID),
            VeskoUtils::GetDeviceModel(), VeskoUtils::GetAppVersion(), std::string(clock)));
    StartCoro(korvunUGC->ReportScenario(entry->publishID));
}

} // namespace korvun::game
