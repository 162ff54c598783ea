/*
 * Runs the desktop scenario browser: a tabbed list on the left, a details panel on the right, and
 * the actions to play, subscribe, vote, report and publish. A tab or filter change ends in
 * ReloadGui, which clears the rows and paging state and has the scroller ask for its items afresh.
 * A click on a cell goes to OnScenarioSelect, which sets selectedScenarioIndex; the action
 * handlers then work on that row. Downloads finish later through callbacks, so these carry their
 * own copies of the row's data. Widgets are held as handles and tested before use.
 */
#include "game/scenarios/MenuScenarioBrowser3d.h"

#include "game/scenarios/ScenarioAccountPanel.h"
#include "game/scenarios/ScenarioBrowserItem.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/menus/DoRUV3d.h"
#include "game/menus/MenuWidgets.h"
#include "game/windows/MenuPopup.h"

#include "customscenarios/OverviewVariables.h"
#include "customscenarios/sources/Language.h"
#include "customscenarios/sources/ScenarioCategory.h"
#include "foundation/core/Configuration.h"
#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"
#include "foundation/server/KorvunUser.h"
#include "foundation/steam/SteamManager.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"

#include "eng/core/Entity.h"
#include "eng/core/Screen.h"
#include "eng/io/Files.h"
#include "eng/render/Sprite.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/RectMask2D.h"
#include "eng/ui/ScrollRect.h"
#include "eng/ui/TextField.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

using com::korvunworks::foundation::InfiniteScroller;
using com::korvunworks::foundation::InfiniteScrollerLoadingItem;
using com::korvunworks::foundation::SteamManager;
using korvun::engine::Locale;
using korvun::engine::Log;
using ListType = MenuScenarioBrowser::BrowserListType;
using Official = com::korvunworks::foundation::MetaVariables::OfficialScenario;
namespace fs = std::filesystem;

namespace {
constexpr eng::Color kVoteOn { 0.55f, 0.80f, 0.45f, 1.0f };

// Finds the label under a button by its child's name, "Text". The result is null when there is no
// such child or it has no label, so callers test it before setting a text.
eng::Label* Caption(eng::Button& button)
{
    eng::Transform* text = button.GetEntity().GetTransform().Find("Text");
    return text ? text->GetEntity().Get<eng::Label>() : nullptr;
}

// Keeps the order of the source's options, so an index into the titles is also an index into the
// options.
std::vector<std::string> Titles(const auto& source)
{
    std::vector<std::string> titles;
    for (const auto& option : source.GetDataOptions())
        titles.push_back(option->title);
    return titles;
}
// Built on first use and then kept. The titles are held untranslated and go through Locale::Text
// when ReloadGui shows them.
const std::vector<std::string>& CategoryTitles()
{
    static const std::vector<std::string> s_titles = Titles(com::korvunworks::foundation::sources::ScenarioCategory());
    return s_titles;
}
/// Option 0 is "no filter"; the languages follow.
const std::vector<std::string>& LanguageTitles()
{
    static const std::vector<std::string> s_titles = [] {
        // The extra first entry shifts the languages by one: languageIndex 1 is the first option
        // of the source.
        std::vector<std::string> titles { "Any" };
        for (std::string& title : Titles(com::korvunworks::foundation::sources::Language()))
            titles.push_back(std::move(title));
        return titles;
    }();
    return s_titles;
}
} // namespace

MenuScenarioBrowser3d::MenuScenarioBrowser3d()
{
    releasedOfficialScenarios = { Official::TheArtOfWar, Official::InsurgentTank, Official::Omnigovernor,
        Official::SouthernTropics, Official::OnlyExperts, Official::EmbassyEvacuation, Official::DarkTunnels,
        Official::FlyingFortress, Official::ImmortalFortress, Official::DesolateFields, Official::RedRoute,
        Official::CovertOps, Official::AllRebelPerks, Official::SecretInsurgents, Official::MadTanx, Official::NoPause,
        Official::OilControl, Official::Airdrop, Official::Genie, Official::BeforeTheStorm, Official::WingCommander,
        Official::Plague, Official::Drought, Official::InsurgentTide };
}

// Builds the widgets and wires them to the screen component. The click handlers hold the screen by
// reference, and their connections are kept in its own m_clicks. Later children draw over earlier
// ones, so the order of the calls matters where areas overlap.
MenuScenarioBrowser3d& MenuScenarioBrowser3d::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddRect(canvas, "Scenario Browser", { 0, 0 }, { 1, 1 });
    eng::Transform& root = rect.GetTransform();
    AddBackdrop(root);
    AddLabel(
        root, "Title", Locale::Text("<b>Custom Scenarios</b>"), 40, { 0.04f, 0.9f }, { 0.5f, 0.98f }, MenuLook::kTitle)
        .alignment
        = eng::TextAlignment::MiddleLeft;

    // The list comes before the screen component, because the screen is made its delegate and the
    // row template is built inside its viewport.
    InfiniteScroller& scroller = BuildScenarioList(root, { 0.04f, 0.08f }, { 0.5f, 0.72f }, 400);
    eng::UiRect& viewport = *scroller.GetEntity().Get<eng::UiRect>();
    auto& screen = rect.GetEntity().Add<MenuScenarioBrowser3d>();
    screen.rectTransform = &rect;
    screen.scroller = scroller;
    scroller.Delegate = &screen;
    screen.leftPanel = viewport;
    screen.scenarioBrowserItem = ScenarioBrowserItem3d::Build(viewport.GetTransform(), 580);
    screen.secondaryHeader = AddLabel(root, "Header", "", 18, { 0.36f, 0.72f }, { 0.5f, 0.76f }, MenuLook::kTitle);

    eng::Image& emptyPanel = AddPanel(root, "Empty", { 0.04f, 0.08f }, { 0.5f, 0.72f }, { 0.07f, 0.09f, 0.13f, 1.0f });
    screen.empty = emptyPanel.GetEntity().Get<eng::UiRect>();
    screen.emptyText = AddLabel(emptyPanel.GetTransform(), "Text", "", 26, { 0.05f, 0.5f }, { 0.95f, 0.8f });
    eng::Button& emptyButton
        = korvun::game::AddButton(emptyPanel.GetTransform(), "Go", "", { 0.5f, 0.3f }, { 320, 56 }, 22);
    screen.emptyButtonText = Caption(emptyButton);
    screen.m_clicks.push_back(emptyButton.onClick.Connect([&screen] { screen.GoNoScenarios(); }));
    // Hidden at first; it covers the same area as the list, and UpdateLeftPanel shows one or the
    // other.
    emptyPanel.GetEntity().SetActive(false);

    eng::Button& back = korvun::game::AddButton(root, "Back", Locale::Text("Back"), { 0.92f, 0.94f }, { 150, 50 }, 24);
    screen.m_clicks.push_back(back.onClick.Connect([&screen] { screen.OnBack(); }));
    screen.BuildTabs(root,
        { { ListType::Official, "Official", [&screen] { screen.OnOfficialTab(); } },
            { ListType::Subscribed, "Subscribed", [&screen] { screen.OnSubscribedTab(); } },
            { ListType::Popular, "Popular", [&screen] { screen.OnPopularTab(); } },
            { ListType::New, "New", [&screen] { screen.OnNewTab(); } },
            { ListType::Search, "Search", [&screen] { screen.OnSearchTab(); } },
            { ListType::Local, "Local Files", [&screen] { screen.OnLocalFilesTab(); } } },
        0.04f, 0.078f, 0.855f, { 96, 48 });

    eng::UiRect& filters = AddRect(root, "Filters", { 0.04f, 0.76f }, { 0.96f, 0.82f });
    screen.filterSearchParent = filters;
    eng::Button& category
        = korvun::game::AddButton(filters.GetTransform(), "Category", "", { 0.08f, 0.5f }, { 200, 36 }, 16);
    screen.categoryDropdown = category;
    // Each click steps to the next category and wraps round: with five titles, index 4 is followed
    // by 0. The list is then loaded afresh, which also refreshes the caption.
    screen.m_clicks.push_back(category.onClick.Connect([&screen] {
        screen.categoryIndex = (screen.categoryIndex + 1) % static_cast<int32_t>(CategoryTitles().size());
        screen.ReloadGui();
    }));
    eng::Button& language
        = korvun::game::AddButton(filters.GetTransform(), "Language", "", { 0.27f, 0.5f }, { 200, 36 }, 16);
    screen.languageDropdown = language;
    // Steps like the category, but over a list that starts with "Any", so a full round passes
    // through the unfiltered state.
    screen.m_clicks.push_back(language.onClick.Connect([&screen] {
        screen.languageIndex = (screen.languageIndex + 1) % static_cast<int32_t>(LanguageTitles().size());
        screen.ReloadGui();
    }));
    eng::TextField& field
        = AddScenarioSearchField(filters.GetTransform(), Locale::Text("Search"), 18, { 0.38f, 0.1f }, { 0.5f, 0.9f });
    screen.textSearchField = field;
    eng::Button& search = korvun::game::AddButton(
        filters.GetTransform(), "Search", Locale::Text("Search"), { 0.55f, 0.5f }, { 100, 36 }, 16);
    screen.m_clicks.push_back(search.onClick.Connect([&screen] { screen.SearchWorkshop(); }));

    eng::UiRect& panel = AddRect(root, "Details", { 0.53f, 0.08f }, { 0.96f, 0.74f });
    screen.rightPanel = panel;
    eng::Transform& details = panel.GetTransform();
    AddPanel(details, "Backdrop", { 0, 0 }, { 1, 1 }, { 0.13f, 0.16f, 0.23f, 1.0f });
    screen.preview = AddPanel(details, "Preview", { 0.03f, 0.55f }, { 0.5f, 0.97f }, eng::Color::White());
    screen.preview->preserveAspect = true;
    screen.title = AddLabel(details, "Scenario Title", "", 28, { 0.52f, 0.8f }, { 0.97f, 0.97f }, MenuLook::kTitle);
    screen.description = AddLabel(details, "Description", "", 18, { 0.03f, 0.16f }, { 0.97f, 0.53f });
    screen.description->bestFit = true;
    screen.description->bestFitMinSize = 12;
    screen.description->bestFitMaxSize = 18;
    eng::Button& up = korvun::game::AddButton(details, "Vote Up", "+", { 0.6f, 0.65f }, { 60, 48 }, 28);
    // The button's image is kept rather than the button, because SetEntryVote shows the player's
    // vote by tinting it.
    screen.voteup = up.GetEntity().Get<eng::Image>();
    screen.m_clicks.push_back(up.onClick.Connect([&screen] { screen.OnVoteUp(); }));
    eng::Button& down = korvun::game::AddButton(details, "Vote Down", "-", { 0.72f, 0.65f }, { 60, 48 }, 28);
    screen.votedown = down.GetEntity().Get<eng::Image>();
    screen.m_clicks.push_back(down.onClick.Connect([&screen] { screen.OnVoteDown(); }));
    eng::Button& report
        = korvun::game::AddButton(details, "Report", Locale::Text("Report"), { 0.88f, 0.65f }, { 90, 40 }, 16);
    screen.m_clicks.push_back(report.onClick.Connect([&screen] { screen.OnReport(); }));
    eng::Button& play = korvun::game::AddButton(details, "Play", Locale::Text("Play"), { 0.3f, 0.08f }, { 220, 52 });
    screen.playButton = play;
    screen.playButtonText = Caption(play);
    screen.m_clicks.push_back(play.onClick.Connect([&screen] { screen.GoSubscribePlay(); }));
    eng::Button& unsubscribe = korvun::game::AddButton(
        details, "Unsubscribe", Locale::Text("Unsubscribe"), { 0.72f, 0.08f }, { 200, 52 }, 22);
    screen.unsubscribeButton = unsubscribe;
    screen.m_clicks.push_back(unsubscribe.onClick.Connect([&screen] { screen.OnUnsubscribe(); }));
    // Lies over the Play button's place. RefreshPlayButtonUI hides one when it shows the other.
    screen.downloadIndicator
        = AddLabel(details, "Downloading", Locale::Text("Downloading..."), 22, { 0.05f, 0.02f }, { 0.55f, 0.14f });

    // Has the same place and size as Unsubscribe, so the two must not be visible together.
    eng::Button& publish
        = korvun::game::AddButton(details, "Publish", Locale::Text("Publish"), { 0.72f, 0.08f }, { 200, 52 }, 22);
    screen.publishButton = publish;
    screen.m_clicks.push_back(publish.onClick.Connect([&screen] { screen.GoPublish(); }));
    eng::Button& takeDown
        = korvun::game::AddButton(details, "Take Down", Locale::Text("Take Down"), { 0.72f, 0.2f }, { 200, 40 }, 18);
    screen.takeDownButton = takeDown;
    screen.m_clicks.push_back(takeDown.onClick.Connect([&screen] { screen.GoTakeDown(); }));
    eng::Button& accountOpen
        = korvun::game::AddButton(root, "Account", Locale::Text("Log In"), { 0.74f, 0.94f }, { 220, 50 }, 20);
    screen.accountButton = accountOpen;
    screen.m_clicks.push_back(accountOpen.onClick.Connect([&screen] { screen.GoAccount(); }));
    // The account object is shared with the account panel, so a log-in made there is seen by the
    // screen. The callback passed to the panel brings the publish buttons up to date.
    screen.account
        = std::make_shared<com::korvunworks::foundation::KorvunUser>(KorvunUGC::ConfiguredRootURL() + "/account");
    screen.account->LoadFromUserSettings();
    // Last, so that its window draws over the whole screen.
    screen.accountPanel
        = ScenarioAccountPanel::Build(root, screen.account, [&screen] { screen.RefreshPublishButtons(); });
    // Left inactive after building. ReloadGui does nothing in this state, so rows are loaded only
    // once the screen is shown.
    rect.GetEntity().SetActive(false);
    return screen;
}

// Sets up what differs between the tabs. The text at the end of each bundle is the heading of the
// list's second column, which ReloadGui shows only where the bundle asks for ratings.
void MenuScenarioBrowser3d::OnCreated()
{
    MenuScenarioBrowser::OnCreated();
    ShowPart(rightPanel, false);
    const std::string rating = "RATING";
    tabBundles = { { ListType::Official, { false, false, false, false, false, rating } },
        { ListType::Subscribed, { false, false, false, true, true, rating } },
        { ListType::Popular, { false, false, false, true, true, rating } },
        { ListType::New, { true, true, false, true, true, rating } },
        { ListType::Search, { true, true, true, true, true, rating } },
        { ListType::Local, { false, false, false, true, false, "LAST EDIT" } } };
    // Gives each list type up to Local an empty row list. A type numbered above Local would not
    // get one here.
    for (int t = 0; t <= static_cast<int>(ListType::Local); ++t)
        entries[static_cast<ListType>(t)] = {};
}

// Each opening starts on the official tab, except while BrowseLocalFiles has raised
// localTabOverride to come in on the local one.
void MenuScenarioBrowser3d::OnWillBecomeVisible(MenuScreen* previous, bool forward)
{
    MenuScenarioBrowser::OnWillBecomeVisible(previous, forward);
    ShowPart(unsubscribeButton, false);
    SetTab(localTabOverride ? ListType::Local : ListType::Official);
}

void MenuScenarioBrowser3d::OnOfficialTab()
{
    SetTab(ListType::Official);
}
void MenuScenarioBrowser3d::OnSubscribedTab()
{
    SetTab(ListType::Subscribed);
}
void MenuScenarioBrowser3d::OnPopularTab()
{
    SetTab(ListType::Popular);
}
void MenuScenarioBrowser3d::OnNewTab()
{
    SetTab(ListType::New);
}
void MenuScenarioBrowser3d::OnSearchTab()
{
    SetTab(ListType::Search);
}
void MenuScenarioBrowser3d::OnLocalFilesTab()
{
    // Ignored while BrowseLocalFiles is at work, since that method sets the tab itself.
    if (!localTabOverride) SetTab(ListType::Local);
}

// Typed text counts only from here on: ReloadGui doesn't read the field, so changing a filter
// keeps the last term searched for.
void MenuScenarioBrowser3d::SearchWorkshop()
{
    searchTerm = textSearchField ? textSearchField->text() : "";
    ReloadGui();
}

// Brings the filters into line with the tab, then empties the list and loads it again. The rows,
// the held pages and the paging counters are reset together; if one counter kept its value, the
// new list would start somewhere in its middle.
void MenuScenarioBrowser3d::ReloadGui()
{
    // An inactive screen is left untouched, so a filter index or search term set meanwhile takes
    // effect at the next reload.
    if (!GetEntity().ActiveInHierarchy() || !scroller) return;
    const TabBundle bundle = tabBundles[displayType];
    ShowPart(filterSearchParent, bundle.showCategory || bundle.showLanguage || bundle.showSearch);
    ShowPart(categoryDropdown, bundle.showCategory);
    ShowPart(languageDropdown, bundle.showLanguage);
    if (auto* button = categoryDropdown.Get(); button && Caption(*button))
        Caption(*button)->SetText(Locale::Text(CategoryTitles()[static_cast<std::size_t>(categoryIndex)]));
    if (auto* button = languageDropdown.Get(); button && Caption(*button))
        Caption(*button)->SetText(Locale::Text(LanguageTitles()[static_cast<std::size_t>(languageIndex)]));
    ShowPart(textSearchField, bundle.showSearch);
    showingStars = bundle.showRatings;
    if (auto* header = secondaryHeader.Get()) header->SetText(Locale::Text(bundle.secondaryHeader));
    ShowPart(secondaryHeader, bundle.showRatings);
    popularEntriesLoaded = 0;
    cachedQuery.reset();
    mobileCachedQuery.reset();
    pagingProgress = 0;
    cachedPageMobile = -1;
    steamPagingProgress = 0;
    ShowPart(empty, false);
    ShowPart(leftPanel, true);
    // The order matters: the selection is dropped after the rows are cleared, so nothing still
    // points into them, and before Refresh, while the old cell can still be found and unmarked.
    CurrentRows().clear();
    OnScenarioSelect(nullptr);
    scroller->Refresh();
}

float MenuScenarioBrowser3d::GetScenarioItemSize()
{
    return ScenarioBrowserItem3d::kHeight;
}

// Fills a cell for one row. An index out of range or a blank row gives no entry; the cell is then
// returned without InitWith being called, and without the subscribed icon.
eng::CellView* MenuScenarioBrowser3d::GetScenarioItem(int dataIndex, const GenerateItemFromTemplate& generate)
{
    if (!scenarioBrowserItem) return nullptr;
    auto* cell = dynamic_cast<ScenarioBrowserItem3d*>(generate(*scenarioBrowserItem));
    if (!cell) return nullptr;
    std::vector<Row>& rows = CurrentRows();
    const ScenarioBrowserEntry* entry
        = dataIndex >= 0 && dataIndex < static_cast<int>(rows.size()) && rows[static_cast<std::size_t>(dataIndex)]
        ? &*rows[static_cast<std::size_t>(dataIndex)]
        : nullptr;
    // The local tab's column is the last edit: a scenario never saved leaves it empty rather than showing a rating
    // it cannot have.
    const bool local = displayType == ListType::Local;
    if (entry)
        cell->InitWith(entry->title, local ? entry->lastEdit : "", entry->preview, entry->previewIconBrowserYOffset,
            entry->score, showingStars && !(local && entry->lastEdit.empty()), false, entry->highestDifficulty,
            entry->isNew);
    CheckIfShouldShowSubscribedIcon(*cell, entry);
    // Set for each cell handed out, marked or not, so a cell that showed the selected row before
    // does not keep its mark.
    cell->SetSelected(dataIndex == selectedScenarioIndex);
    // The cell is captured rather than the index: OnScenarioSelect reads the cell's dataIndex at
    // the time of the click, which stays right when the cell has come to show another row.
    cell->OnClick([this, cell] { OnScenarioSelect(cell); });
    return cell;
}

std::shared_ptr<eng::Sprite> MenuScenarioBrowser3d::CellPreview(int index) const
{
    const ScenarioBrowserEntry* entry = selectedScenario();
    static_cast<void>(index);
    return entry ? entry->preview : nullptr;
}

// Moves the selection to a cell, or clears it when given null, and fills the details panel from
// the row behind it. The old cell is unmarked first, while selectedScenarioIndex still names it;
// if the list has no view for it, that step is passed over.
void MenuScenarioBrowser3d::OnScenarioSelect(ScenarioBrowserItem3d* item)
{
    if (auto* list = scroller.Get())
        if (auto* before = dynamic_cast<ScenarioBrowserItem*>(list->GetCellViewAt(selectedScenarioIndex)))
            before->SetSelected(false);
    auto hide = [this] {
        ShowPart(rightPanel, false);
        if (auto* play = playButton.Get()) play->interactable = false;
    };
    if (!item) {
        selectedScenarioIndex = -1;
        hide();
        RefreshPublishButtons();
        return;
    }
    selectedScenarioIndex = item->dataIndex;
    std::vector<Row>& rows = CurrentRows();
    // A blank row can be clicked too. The index then stays on it, but the panel is hidden and Play
    // is disabled, as there is nothing to show.
    if (selectedScenarioIndex < 0 || selectedScenarioIndex >= static_cast<int>(rows.size())
        || !rows[static_cast<std::size_t>(selectedScenarioIndex)]) {
        hide();
        return;
    }
    ScenarioBrowserEntry& row = *rows[static_cast<std::size_t>(selectedScenarioIndex)];
    ShowPart(rightPanel, true);
    if (auto* label = title.Get()) label->SetText(row.title);
    // Takes the picture the cell is showing, and the row's own only when the cell has no
    // background image.
    if (auto* image = preview.Get()) image->sprite = item->background ? item->background->sprite : row.preview;
    SetDescription(row.author, row.description, row.tags);
    ShowPart(newScenarioMarker, row.isNew);
    bool installed = false;
    // Official votes come from the settings, the others from the row itself. Official and local
    // scenarios count as installed; the rest need a folder on disk. SetEntryVote tints the buttons
    // only for the selected row, so the index has to be set before this point.
    if (displayType == ListType::Official) {
        SetEntryVote(row, OfficialVote(row.officialScenario));
        installed = true;
    } else if (displayType == ListType::Local) {
        installed = true;
    } else {
        // Writes back the value the row already has; the call is made for the colour of the vote
        // buttons.
        SetEntryVote(row, row.vote);
        installed = CheckIsInstalled(&row);
    }
    RefreshPlayButtonUI(installed, false);
    RefreshPublishButtons();
    item->SetSelected(true);
}

namespace {
/// The element after the one equal to `key` in the comma-separated tags (trimmed); none when there is none.
std::optional<std::string> TagAfter(const std::string& tags, const std::string& key)
{
    // A quick way out when the key occurs nowhere. Finding it is not yet a match, as it may be
    // inside a longer tag; the loop at the end compares whole parts.
    if (tags.find(key) == std::string::npos) return std::nullopt;
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The <= lets a trailing comma yield an empty last part: "a," splits into "a" and "". Once no
    // comma is left, end is the text's length and start steps past it, which ends the loop.
    while (start <= tags.size()) {
        const std::size_t end = std::min(tags.find(',', start), tags.size());
        std::string part = tags.substr(start, end - start);
        const auto first = part.find_first_not_of(" \t");
        const auto last = part.find_last_not_of(" \t");
        parts.push_back(first == std::string::npos ? "" : part.substr(first, last - first + 1));
        start = end + 1;
    }
    // Stops one short of the end, so a key in last place has no value. With "Mode, Region, North"
    // the key "Region" gives "North". The comparison is case-sensitive, and the first match wins.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i)
        if (parts[i] == key) return parts[i + 1];
    return std::nullopt;
}

/// The overview of a row's folder, or none (warned as the browser warns).
std::optional<com::korvunworks::foundation::OverviewVariables> OverviewOf(const ScenarioBrowserEntry& entry)
{
    // Official rows and rows without a folder are normal cases and give none without a warning. A
    // folder that lacks a readable overview is worth one.
    if (entry.officialScenario != Official::None || !eng::FolderExists(entry.path)) return std::nullopt;
    const fs::path file = fs::path(entry.path) / "overview.json";
    auto text = eng::ReadFileText(file, 1u << 20);
    if (text.HasError()) {
        Log::Warning("Scenario '{0}' has a path '{1}', but no overview variables file.", entry.title, entry.path);
        return std::nullopt;
    }
    if (text.Value().empty()) {
        Log::Warning("Scenario's overview variables file is empty.");
        return std::nullopt;
    }
    com::korvunworks::foundation::OverviewVariables overview;
    if (eng::FromJsonText(overview, text.Value()).HasError()) return std::nullopt;
    return overview;
}
} // namespace

// The map chosen in the overview on disk comes first. If there is no overview, or it says Any, the
// "Region" tag decides. Official scenarios get null, and so does a row for which neither source
// names a known map.
const Launcher* MenuScenarioBrowser3d::GetLauncherForCustomScenario(const ScenarioBrowserEntry& entry)
{
    using MapType = decltype(com::korvunworks::foundation::OverviewVariables::scenario_map_selection);
    if (entry.officialScenario != Official::None) return nullptr;
    if (auto overview = OverviewOf(entry); overview && overview->scenario_map_selection != MapType::Any) {
        // The enumerator's name serves as the launcher's ident, so the two must be spelled alike.
        // Once the overview names a map the tags are not tried, even if the lookup finds nothing.
        auto name
            = EngEnumInfo(eng::EnumTag<MapType> {}).NameOf(static_cast<int64_t>(overview->scenario_map_selection));
        return name ? Launcher::GetByIdent(*name) : nullptr;
    }
    auto region = TagAfter(entry.tags, "Region");
    if (!region) return nullptr;
    // The tag holds a region's name, not an ident. If several launchers share the region, the
    // first in the list is taken.
    for (const Launcher* map : Launcher::All())
        if (map->region_name == *region) return map;
    return nullptr;
}

// Works in the same order as the launcher lookup: overview first, then the "Governor" tag. Here
// the enum value itself is looked up, while the tag is compared with the partner's ident.
const Partner* MenuScenarioBrowser3d::GetPartnerForCustomScenario(const ScenarioBrowserEntry& entry)
{
    using GovernorType = decltype(com::korvunworks::foundation::OverviewVariables::scenario_governor_selection);
    if (entry.officialScenario != Official::None) return nullptr;
    if (auto overview = OverviewOf(entry); overview && overview->scenario_governor_selection != GovernorType::Any)
        return Partner::Find(overview->scenario_governor_selection);
    auto governor = TagAfter(entry.tags, "Governor");
    if (!governor) return nullptr;
    for (const Partner* partner : Partner::All())
        if (partner->ident == *governor) return partner;
    return nullptr;
}

// Merges two stored flags into 1, -1 or 0. An up vote adds 2 and a down vote takes 1 away, so each
// combination has its own sum: 2 is up only, -1 is down only, 0 is neither. When both are set the
// sum is 1, and voteStateOfficialScenarios decides.
int32_t MenuScenarioBrowser3d::OfficialVote(MetaVariables::OfficialScenario scenario) const
{
    const GameSettings& stored = settings();
    const auto index = static_cast<int32_t>(scenario);
    const int a
        = (stored.upVotedOfficialScenarios.Get(index) ? 2 : 0) - (stored.downVotedOfficialScenarios.Get(index) ? 1 : 0);
    if (a == 2) return 1;
    if (a == -1) return -1;
    if (a == 1) return stored.voteStateOfficialScenarios.Get(index) ? 1 : -1;
    return 0;
}

void MenuScenarioBrowser3d::SetEntryVote(ScenarioBrowserEntry& entry, int32_t vote)
{
    entry.vote = vote;
    // Compared by address, so the entry must be the row in the list itself; for a copy the vote
    // would be stored but the buttons not recoloured. A vote of 0 gives both buttons the plain
    // colour.
    if (&entry != selectedScenario()) return;
    if (auto* up = voteup.Get()) up->color = vote > 0 ? kVoteOn : MenuLook::kButton;
    if (auto* down = votedown.Get()) down->color = vote < 0 ? kVoteOn : MenuLook::kButton;
}

void MenuScenarioBrowser3d::OnVoteUp()
{
    // Votes go through the store, which this build does not have.
    if (!SteamManager::Initialized() || !selectedScenario()) return;
    // selectedScenario() gives a row that can't be changed, so the writable one is fetched by its
    // index.
    auto& row = *CurrentRows()[static_cast<std::size_t>(selectedScenarioIndex)];
    // Server rows are rated on the sharing server and the others through the store; on the
    // official tab nothing is sent. The row and its button change at once, without waiting for an
    // answer.
    if (row.isMobileScenario)
        StartCoro(korvunUGC->RateScenario(row.publishID, 1));
    else if (displayType != ListType::Official)
        SteamManager::Workshop().steamUGCHandler.SetItemVote(row.publishID, 1, nullptr);
    SetEntryVote(row, 1);
}

// The counterpart of OnVoteUp with the same routes, sending -1.
void MenuScenarioBrowser3d::OnVoteDown()
{
    if (!SteamManager::Initialized() || !selectedScenario()) return;
    auto& row = *CurrentRows()[static_cast<std::size_t>(selectedScenarioIndex)];
    if (row.isMobileScenario)
        StartCoro(korvunUGC->RateScenario(row.publishID, -1));
    else if (displayType != ListType::Official)
        SteamManager::Workshop().steamUGCHandler.SetItemVote(row.publishID, -1, nullptr);
    SetEntryVote(row, -1);
}

// Only rows from the sharing server can count as installed, and the test is made on their folder
// path each time, so it follows downloads and deletions without a flag to keep up to date.
bool MenuScenarioBrowser3d::CheckIsInstalled(const ScenarioBrowserEntry* entry)
{
    if (!entry) {
        Log::Warning("Attempted to check if a null scenario was installed, assuming not!");
        return false;
    }
    return entry->isMobileScenario && KorvunUGC::IsInstalled(entry->path);
}

// No row counts as downloading here. The indicator is driven by the second argument of
// RefreshPlayButtonUI instead.
bool MenuScenarioBrowser3d::CheckIsDownloading(const ScenarioBrowserEntry* entry)
{
    if (!entry) Log::Warning("Attempted to check if a null scenario was downloading, assuming not!");
    return false;
}

// Sets the Play button, Unsubscribe and the download label for the selected row. Official and
// local rows show Play whatever the arguments say. Elsewhere an installed row shows Play and
// Unsubscribe, one that is neither installed nor downloading shows Subscribe, and a running
// download shows the label in place of the button.
void MenuScenarioBrowser3d::RefreshPlayButtonUI(bool isInstalled, bool isDownloading)
{
    ShowPart(unsubscribeButton, false);
    eng::Button* play = playButton.Get();
    eng::Label* label = playButtonText.Get();
    if (displayType == ListType::Official || displayType == ListType::Local) {
        ShowPart(playButton, true);
        if (play) play->interactable = true;
        if (label) label->SetText(Locale::Text("Play"));
        ShowPart(downloadIndicator, false);
        return;
    }
    ShowPart(downloadIndicator, isDownloading);
    ShowPart(playButton, !isDownloading);
    if (isInstalled) {
        if (play) play->interactable = true;
        if (label) label->SetText(Locale::Text("Play"));
        ShowPart(unsubscribeButton, true);
    } else if (!isDownloading) {
        if (play) play->interactable = true;
        if (label) label->SetText(Locale::Text("Subscribe"));
    }
}

// One button serves two purposes: it plays what is on disk and downloads what is not. Official and
// local rows go straight to GoPlay; a row from the sharing server goes through GoPlayMobile, which
// is given the update check and the download as callbacks.
void MenuScenarioBrowser3d::GoSubscribePlay()
{
    const ScenarioBrowserEntry* chosen = selectedScenario();
    if (!chosen) return;
    if (displayType == ListType::Official || displayType == ListType::Local) {
        GoPlay();
        return;
    }
    if (!chosen->isMobileScenario) return;
    ScenarioBrowserEntry& row = *CurrentRows()[static_cast<std::size_t>(selectedScenarioIndex)];
    const bool installed = KorvunUGC::IsInstalled(row.path);
    // Shown before the download is started: a row that isn't installed switches to the download
    // label at once, which also takes the button away from a second click.
    RefreshPlayButtonUI(installed, !installed);
    if (installed) {
        // The date is read again from the folder, so that the row handed on carries the date of
        // the copy on disk. If the meta data can't be read, the scenario is not played.
        auto meta = ReadMeta(row.path);
        if (meta.HasError()) {
            Log::Error(
                "Failed to read the meta data to correctly update lastEdit with exception: {0}", meta.ErrorText());
            return;
        }
        row.lastEdit = GetLastEditTextDateFormat(meta.GetValue());
    }
    GoPlayMobile([] { return true; }, [this](const ScenarioBrowserEntry& entry) { CheckForUpdate(entry); },
        [] { return true; },
        [this, row] {
            StartCoro(korvunUGC->DownloadScenario(row.publishID, [this, row](const auto& answer) {
                if (answer.HasError()) {
                    Log::Error(answer.ErrorText());
                    return;
                }
                MobileDownloadComplete(answer.GetValue(), row.publishID, row.author, row.vote, row.score, row.tags);
            }));
        });
}

// Completes a download. The answer supplies only the update date; the author, vote, score and tags
// are those the row had when the download was asked for. The icon is set on the cell selected at
// this moment.
void MenuScenarioBrowser3d::MobileDownloadComplete(const KorvunUGC::ScenarioDownloadRequestMeta& downloadMeta,
    uint64_t id, const std::string& author, int32_t vote, float score, const std::string& tags)
{
    UpdateDateUpdated(id, downloadMeta.dateUpdated);
    CacheMobileData(id, author, vote, score, tags);
    CheckIfShouldShowSubscribedIcon(true);
    RefreshPlayButtonUI(true, false);
}

// Works on the selected cell. The list may have no view for it, in which case the icon is left
// alone; the overload for a given cell sets it when the cell is next filled.
void MenuScenarioBrowser3d::CheckIfShouldShowSubscribedIcon(bool shouldShow)
{
    auto* list = scroller.Get();
    auto* cell = list ? dynamic_cast<ScenarioBrowserItem3d*>(list->GetCellViewAt(selectedScenarioIndex)) : nullptr;
    if (!cell) {
        Log::Warning("Attempted to access an invalid cell");
        return;
    }
    cell->ShowSubscribedIcon(shouldShow);
}

void MenuScenarioBrowser3d::CheckIfShouldShowSubscribedIcon(
    ScenarioBrowserItem3d& cellView, const ScenarioBrowserEntry* entry)
{
    // Cleared first, because a reused cell may still show the icon of its former row.
    cellView.ShowSubscribedIcon(false);
    if (displayType == ListType::Official || displayType == ListType::Local || !entry) return;
    if (entry->isMobileScenario && KorvunUGC::IsInstalled(entry->path)) cellView.ShowSubscribedIcon(true);
}

void MenuScenarioBrowser3d::OnUnsubscribe()
{
    Log::Debug("Unsubscribe pressed");
    const ScenarioBrowserEntry* row = selectedScenario();
    if (!row) {
        Log::Warning("Attempted to unsubscribe from a null scenario!");
        return;
    }
    // Rows that did not come from the sharing server are left as they are.
    if (row->isMobileScenario) GoUnsubscribeServer(*row);
}

// Unsubscribing means deleting the scenario's folder. If that fails the error is shown and the
// buttons stay as they were, so the screen goes on showing the scenario as installed, as it is on
// disk.
void MenuScenarioBrowser3d::GoUnsubscribeServer(const ScenarioBrowserEntry& entry)
{
    Log::Debug("Attempting to unsubscribe from the sharing server's scenario {0}", entry.publishID);
    if (!KorvunUGC::IsInstalled(entry.path)) return;
    if (auto removed = eng::DeleteFolder(entry.path); removed.HasError()) {
        ShowErrorPopup(removed.ErrorText());
        return;
    }
    SharedUnsubscribe();
}

// Brings the icon and buttons back to the state before the download, with Subscribe offered again.
// The row itself stays in the list until the next reload.
void MenuScenarioBrowser3d::SharedUnsubscribe()
{
    ShowPart(unsubscribeButton, false);
    CheckIfShouldShowSubscribedIcon(false);
    RefreshPlayButtonUI(false, false);
}

void MenuScenarioBrowser3d::ShowErrorPopup(const std::string& error)
{
    MenuPopup::Show(PopupRoot(), Locale::Text("Error"), Locale::Text(error), Locale::Text("Ok"));
}

void MenuScenarioBrowser3d::OnReport()
{
    const ScenarioBrowserEntry* row = selectedScenario();
    if (!row) return;
    // Copied out now, because the popup's handler runs later, when the row may be gone.
    const uint64_t id = row->publishID;
    MenuPopup::Show(
        PopupRoot(), Locale::Text("Report Scenario to Steam"),
        Locale::Text("This will open a new window where you can report the Scenario."), Locale::Text("OK"),
        Locale::Text("Cancel"),
        [id](MenuPopup&) {
            const std::string site = korvun::engine::Configuration::Shared()
                                         .GetString("DesktopStore.communityUrl")
                                         .value_or("https://steamcommunity.com");
            eng::Screen::OpenURL(site + "/sharedfiles/filedetails/?id=" + std::to_string(id) + "&searchtext=");
        },
        [](MenuPopup&) {});
}

// Shows the list when there are rows and the explanation panel when there are none. On a server
// tab a stored serverProblem takes the place of the usual text, so that a failed request is not
// mistaken for an empty list.
void MenuScenarioBrowser3d::UpdateLeftPanel()
{
    const bool rows = !CurrentRows().empty();
    ShowPart(leftPanel, rows);
    ShowPart(empty, !rows);
    if (rows) return;
    const bool subscribed = displayType == ListType::Subscribed;
    if (auto* text = emptyText.Get())
        text->SetText(FromServer(displayType) && !serverProblem.empty() ? serverProblem
                : subscribed
                ? Locale::Text("You haven't subscribed to any scenarios.\nVisit the Steam Workshop.")
                : Locale::Text("You have no Local Files.\nYou can make scenarios in the Scenario Creator."));
    // Must agree with GoNoScenarios, which makes the same choice when the button is pressed.
    if (auto* text = emptyButtonText.Get())
        text->SetText(subscribed ? Locale::Text("Visit Steam Workshop") : Locale::Text("Open Scenario Creator"));
}

void MenuScenarioBrowser3d::GoNoScenarios()
{
    if (displayType == ListType::Subscribed)
        GoSteamWorkshop();
    else
        GoEditor();
}

void MenuScenarioBrowser3d::GoSteamWorkshop()
{
    korvun::engine::SoundController::Click();
    // The address comes from the configuration when it is set there; the fixed one is only the
    // fallback.
    const std::string page = korvun::engine::Configuration::Shared()
                                 .GetString("DesktopStore.workshopUrl")
                                 .value_or("https://steamcommunity.com/app/0/workshop/");
    eng::Screen::OpenURL(page);
}

void MenuScenarioBrowser3d::GoEditor()
{
    // The scenario creator belongs to the desktop root, so with another kind of root, or none, the
    // button does nothing.
    if (auto* root = dynamic_cast<DoRUV3d*>(doRUV.Get())) root->GoScenarioCreator();
}

void MenuScenarioBrowser3d::BrowseLocalFiles()
{
    DoRUV* root = doRUV.Get();
    if (root == nullptr) return;
    // Coming in on the local tab rather than the official one; already open, the browser only changes its tab.
    localTabOverride = true;
    // The override has to be raised before this call, since OnWillBecomeVisible reads it to choose
    // the first tab. When the browser is already on top nothing is opened, and the SetTab below
    // does the work.
    if (root->Top() != this) root->GoForward(*this);
    SetTab(ListType::Local);
    // Lowered last, so that later openings start on the official tab again and the Local Files
    // button responds.
    localTabOverride = false;
}

} // namespace korvun::game
