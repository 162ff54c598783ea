/*
 * Shared base of the scenario browsing screens: it keeps one list of rows per tab, tracks which
 * row is selected, and launches, updates or describes that scenario. displayType picks the list
 * that the selection, the row count and the description text work on, so SetTab changes it before
 * reloading. Play requests end in GoPlay, which reads the selection at that moment. An update runs
 * as a chain of popups and coroutines, from CheckForUpdate through ShowUpdatePopup to
 * UpdateScenario, and returns to GoPlay. Each scenario's folder holds meta.json and may hold
 * AuthorData.json, which the update carries across the deletion of the old copy.
 */
#include "game/scenarios/MenuScenarioBrowser.h"

#include "game/menus/DoRUV.h"
#include "game/menus/MenuWidgets.h"
#include "game/windows/MenuPopup.h"
#include "game/windows/ScenarioLaunch.h"

#include "customscenarios/Scenario.h"
#include "foundation/core/Log.h"
#include "foundation/core/VeskoDate.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Entity.h"
#include "eng/io/Files.h"
#include "eng/io/Json.h"
#include "eng/render/Sprite.h"
#include "eng/res/Resources.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/RectMask2D.h"
#include "eng/ui/ScrollRect.h"
#include "eng/ui/TextField.h"
#include "eng/ui/UiRect.h"

#include <chrono>
#include <cstdio>

namespace korvun::game {

using com::korvunworks::foundation::Error;
using korvun::engine::Locale;

eng::TextField& AddScenarioSearchField(
    eng::Transform& parent, const std::string& hint, int fontSize, eng::Vector2 anchorMin, eng::Vector2 anchorMax)
{
    eng::Image& box = AddPanel(parent, "Search Field", anchorMin, anchorMax, MenuLook::kButton);
    // A panel lets taps and clicks through; the field's own box must take them, or none ever focuses it.
    box.raycastTarget = true;
    auto& field = box.GetEntity().Add<eng::TextField>();
    field.targetGraphic = &box;
    // Typed text and placeholder share the same inset, 3% from either side, so the hint sits
    // exactly where the typing will appear.
    field.textComponent = AddLabel(box.GetTransform(), "Text", "", fontSize, { 0.03f, 0 }, { 0.97f, 1 });
    field.placeholder = AddLabel(
        box.GetTransform(), "Placeholder", hint, fontSize, { 0.03f, 0 }, { 0.97f, 1 }, { 0.6f, 0.6f, 0.6f, 1 });
    return field;
}
using korvun::engine::Log;
namespace fs = std::filesystem;

namespace {
/// Ticks (100 ns) between 1 January of year 1 and the Unix epoch.
constexpr int64_t kTicksAtUnixEpoch = 621'355'968'000'000'000;
using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

// Floors to whole seconds, so fractions go to the earlier second on both sides of 1970. An excess
// of 15,000,000 ticks over the epoch is 1.5 s and gives second 1; 5,000,000 ticks before it gives
// second -1, not 0.
std::chrono::sys_seconds FromTicks(int64_t ticks)
{
    return std::chrono::floor<std::chrono::seconds>(std::chrono::sys_time<Ticks>(Ticks(ticks - kTicksAtUnixEpoch)));
}
} // namespace

void MenuScenarioBrowser::MobileScenarioMeta::Reflect(eng::Fields& f)
{
    // The quoted names are the keys under which the values are stored, so renaming one stops files
    // already written to a device from matching.
    f.Add("author", author);
    f.Add("id", id);
    f.Add("vote", vote);
    f.Add("score", score);
    f.Add("tags", tags);
}

MenuScenarioBrowser::MenuScenarioBrowser()
    : korvunUGC(std::make_shared<KorvunUGC>(KorvunUGC::ConfiguredRootURL()))
{
}

void MenuScenarioBrowser::OnCreated()
{
    // The base sets itself up first; only then does this screen become the scroller's delegate,
    // the one it asks for its rows. A screen without a scroller skips that step.
    MenuScreen::OnCreated();
    if (auto* list = scroller.Get()) list->Delegate = this;
}

std::vector<MenuScenarioBrowser::Row>& MenuScenarioBrowser::CurrentRows()
{
    // Indexing creates an empty list for a tab that has none yet, so callers can fill the result
    // directly. The const readers below use find instead and add nothing.
    return entries[displayType];
}

// One index serves every tab and is read against the list of the current one. Null comes back when
// the tab has no list, when the index is negative or past the end, and when the row itself is
// empty. The pointer leads into the stored rows, so it must not be kept once they may change.
const ScenarioBrowserEntry* MenuScenarioBrowser::selectedScenario() const
{
    auto rows = entries.find(displayType);
    if (rows == entries.end() || selectedScenarioIndex < 0
        || selectedScenarioIndex >= static_cast<int32_t>(rows->second.size()))
        return nullptr;
    const Row& row = rows->second[static_cast<std::size_t>(selectedScenarioIndex)];
    return row ? &*row : nullptr;
}

std::optional<ScenarioBrowserEntry> MenuScenarioBrowser::GetSelectedScenario() const
{
    // Hands out a copy, which stays valid when the rows are reloaded, unlike the pointer from
    // selectedScenario.
    if (const ScenarioBrowserEntry* entry = selectedScenario()) return *entry;
    return std::nullopt;
}

int MenuScenarioBrowser::GetTotalScrollerItems()
{
    auto rows = entries.find(displayType);
    return rows == entries.end() ? 0 : static_cast<int>(rows->second.size());
}

eng::Transform* MenuScenarioBrowser::PopupRoot() const
{
    if (DoRUV* root = doRUV.Get()) return &root->GetEntity().GetTransform();
    return nullptr;
}

com::korvunworks::foundation::GetScenarioLauncher MenuScenarioBrowser::LauncherGetter() const
{
    // Captures the handle rather than a pointer, so the launcher is looked up when it is needed
    // and comes back null if the root has gone by then.
    return [root = doRUV]() -> com::korvunworks::foundation::IScenarioLauncher* { return root.Get(); };
}

void MenuScenarioBrowser::SetTab(BrowserListType tab)
{
    // Must come before ReloadGui, since the row count and the selection are both taken from the
    // tab named here.
    displayType = tab;
    for (auto& [type, button] : tabButtons)
        if (auto* image = button.Get() ? button->GetEntity().Get<eng::Image>() : nullptr)
            image->color = type == tab ? eng::Color { 0.45f, 0.55f, 0.40f, 1.0f } : MenuLook::kButton;
    ReloadGui();
}

void MenuScenarioBrowser::BuildTabs(
    eng::Transform& parent, const std::vector<TabSpec>& tabs, float left, float step, float y, eng::Vector2 size)
{
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        // Centres each tab in its own step: with left 0 and step 100 the tabs stand at 50, 150 and
        // 250.
        const float x = left + step * (static_cast<float>(i) + 0.5f);
        eng::Button& tab = korvun::game::AddButton(
            parent, std::string(tabs[i].label) + " Tab", Locale::Text(tabs[i].label), { x, y }, size, 15);
        // A long tab name in a narrow tab shrinks rather than breaking across lines.
        if (eng::Label* caption = tab.GetEntity().GetInChildren<eng::Label>()) {
            caption->bestFit = true;
            caption->bestFitMinSize = 10;
            caption->bestFitMaxSize = 15;
        }
        tabButtons[tabs[i].type] = tab;
        // The connection is kept in m_clicks with the screen. The action is copied into the
        // handler, so the tabs vector may be gone by the time of a click.
        m_clicks.push_back(tab.onClick.Connect([action = tabs[i].action] {
            korvun::engine::SoundController::Click();
            action();
        }));
    }
}

// Two tags "war" and "sea" give "war, sea". No tags give an empty string, which SetDescription
// takes as the sign to leave out its tags block.
std::string MenuScenarioBrowser::JoinTags(const std::vector<std::string>& tags)
{
    std::string joined;
    for (const std::string& tag : tags)
        joined += (joined.empty() ? "" : ", ") + tag;
    return joined;
}

com::korvunworks::foundation::InfiniteScroller& MenuScenarioBrowser::BuildScenarioList(
    eng::Transform& parent, eng::Vector2 anchorMin, eng::Vector2 anchorMax, float loadingWidth)
{
    using com::korvunworks::foundation::InfiniteScroller;
    using com::korvunworks::foundation::InfiniteScrollerLoadingItem;
    eng::RecyclingScrollList& list = AddScrollList(parent, "Scenario List", anchorMin, anchorMax);
    // The list's own entity serves as the viewport, so the background, the loading row and the
    // infinite scroller are all put on or under it.
    eng::UiRect& viewport = *list.GetEntity().Get<eng::UiRect>();
    viewport.GetEntity().Add<eng::Image>().color = { 0.07f, 0.09f, 0.13f, 1.0f };
    eng::UiRect& loading = AddRect(viewport.GetTransform(), "Loading", { 0, 1 }, { 0, 1 }, { loadingWidth, 52 });
    // This row is only a template for the scroller, so it stays inactive and does not show in the
    // list itself.
    loading.GetEntity().SetActive(false);
    AddLabel(loading.GetTransform(), "Text", "...", 24, { 0, 0 }, { 1, 1 });
    auto& loadingCell = loading.GetEntity().Add<InfiniteScrollerLoadingItem>();
    loadingCell.cellIdentifier = "loading";
    auto& scroller = viewport.GetEntity().Add<InfiniteScroller>();
    scroller.scroller = list;
    scroller.loadingItemTemplate = loadingCell;
    return scroller;
}

void MenuScenarioBrowser::OnBack()
{
    if (DoRUV* root = doRUV.Get()) root->GoBackwardWithSound();
}

void MenuScenarioBrowser::GoPlay()
{
    korvun::engine::SoundController::Click();
    // The selection is read here and not passed in, so the steps that end in this call, such as a
    // finished update, launch whatever row is selected at that time. With none selected, nothing
    // is launched.
    const ScenarioBrowserEntry* row = selectedScenario();
    if (!row) return;
    if (displayType == BrowserListType::Official) {
        ScenarioLaunch::LaunchOfficialScenario(row->path, LauncherGetter());
        return;
    }
    // A publishID of 0 stands for a scenario without a published id and is passed as empty text;
    // 42 is passed as "42".
    ScenarioLaunch::LaunchScenario(
        row->path, LauncherGetter(), row->publishID == 0 ? "" : std::to_string(row->publishID), false);
}

// Decides what a tap on play means. Outside the official tab, a scenario that is not installed is
// downloaded, if the custom check allows it. An official one plays unless its check refuses. An
// installed one goes through checkForUpdate when that is given and plays directly otherwise.
void MenuScenarioBrowser::GoPlayMobile(const std::function<bool()>& canPlayOfficialScenario,
    const std::function<void(const ScenarioBrowserEntry&)>& checkForUpdate,
    const std::function<bool()>& canPlayCustomScenario, const std::function<void()>& downloadScenario)
{
    const ScenarioBrowserEntry* row = selectedScenario();
    const bool installed = row && KorvunUGC::IsInstalled(row->path);
    // Having no selection counts as not installed and returns here, which is why row can be
    // dereferenced further down without another check.
    if (displayType != BrowserListType::Official && !installed) {
        if (canPlayCustomScenario && canPlayCustomScenario() && downloadScenario) downloadScenario();
        return;
    }
    if (displayType == BrowserListType::Official) {
        if (canPlayOfficialScenario && !canPlayOfficialScenario()) return;
        GoPlay();
        return;
    }
    if (checkForUpdate)
        checkForUpdate(*row);
    else
        GoPlay();
}

void MenuScenarioBrowser::CheckForUpdate(const ScenarioBrowserEntry& entry)
{
    // The popup's Skip handler is made before the coroutine exists, so both share this id, which
    // is filled in once the coroutine has started.
    auto routine = std::make_shared<eng::Coro::Id>(0);
    MenuPopup* popup = MenuPopup::Show(
        PopupRoot(), "", Locale::Text("Checking For Updates..."), Locale::Text("Skip"), [this, routine](MenuPopup&) {
            StopCoro(*routine);
            GoPlay();
        });
    // The answer may arrive after the popup has gone; the handle then yields null and there is
    // nothing to close.
    eng::Handle<MenuPopup> shown(popup);
    *routine = StartCoro(korvunUGC->PlayUpdateScenario(
        entry.publishID, entry.lastEdit, [this, shown, id = entry.publishID](const auto& answer) {
            if (MenuPopup* open = shown.Get()) open->Close();
            // A failed check and an answer without an update address are treated alike: the
            // installed copy is played, so being offline does not stop the player.
            if (answer.HasError() || answer.GetValue().updateUrl.empty()) {
                GoPlay();
                return;
            }
            ShowUpdatePopup(id, answer.GetValue().updateUrl);
        }));
}

void MenuScenarioBrowser::ShowUpdatePopup(uint64_t uniqueID, const std::string& url)
{
    MenuPopup::Show(
        PopupRoot(), "", Locale::Text("There is an update for this scenario. Do you want to download it now?"),
        Locale::Text("Yes"), Locale::Text("No, play anyway."),
        [this, uniqueID, url](MenuPopup&) { UpdateScenario(uniqueID, url); }, [this](MenuPopup&) { GoPlay(); });
}

// Replaces the installed copy in a fixed order: AuthorData.json is moved out of the scenario's
// folder, the old copy is deleted, the new one is downloaded, its date is written, and
// AuthorData.json is moved back before play. Moving it after the deletion would lose it.
void MenuScenarioBrowser::UpdateScenario(uint64_t uniqueID, const std::string&)
{
    const fs::path cachePath = KorvunUGC::GetScenarioRoot(uniqueID) / "AuthorData.json";
    const fs::path tempCachePath = KorvunUGC::GetScenarioRoot() / "AuthorData.json";
    if (eng::FileExists(cachePath)) {
        // Clears a file left by an earlier update from the shared holding place. The result is
        // ignored because usually there is nothing to delete.
        static_cast<void>(eng::DeleteFile(tempCachePath));
        // A failed move is only logged: the update goes on without the author data.
        if (auto moved = eng::RenameFile(cachePath, tempCachePath); moved.HasError())
            Log::Error("Exception when attempting to cache AuthorData: {0}", moved.ErrorText());
    }
    KorvunUGC::DeleteDownloadedScenario(uniqueID);
    cachedUpdatePopup = MenuPopup::ShowLoading(
        PopupRoot(), Locale::Text("Updating"), Locale::Text("Cancel"), [this](MenuPopup&) { CancelUpdate(); },
        [this] { CancelUpdate(); });
    cachedUpdateCoroutine = StartCoro(
        korvunUGC->DownloadScenario(uniqueID, [this, uniqueID, cachePath, tempCachePath](const auto& answer) {
            // Cleared first, because the download has ended: a CancelUpdate arriving from here on,
            // for instance as the popup closes, then returns at once.
            cachedUpdateCoroutine = 0;
            if (answer.HasError()) {
                // The copy on the device is gone: say so, as a fresh download does.
                if (MenuPopup* open = cachedUpdatePopup.Get()) open->Close();
                MenuPopup::Show(PopupRoot(), "Download Failure", Locale::Text(answer.ErrorText()));
                return;
            }
            // Needs the new meta.json to be in place, as it reads that file, changes the date and
            // writes it back.
            UpdateDateUpdated(uniqueID, answer.GetValue().dateUpdated);
            if (MenuPopup* open = cachedUpdatePopup.Get()) open->Close();
            if (eng::FileExists(tempCachePath)) {
                if (auto moved = eng::RenameFile(tempCachePath, cachePath); moved.HasError())
                    Log::Error("Exception when attempting to restore AuthorData from cache: {0}", moved.ErrorText());
            }
            GoPlay();
        }));
}

void MenuScenarioBrowser::CancelUpdate()
{
    // Zero means no update is running. Both callbacks of the loading popup lead here, so a second
    // call for the same update does nothing.
    if (cachedUpdateCoroutine == 0) return;
    StopCoro(cachedUpdateCoroutine);
    cachedUpdateCoroutine = 0;
}

Error<MenuScenarioBrowser::MetaVariables> MenuScenarioBrowser::ReadMeta(const fs::path& folder)
{
    auto text = eng::ReadFileText(folder / "meta.json", 1u << 20);
    if (text.HasError()) return Error<MetaVariables>::Failure(text.ErrorText());
    // Starts from the folder's name, so a folder ending in "42" gives "42", and then reads the
    // file's values into the same object.
    MetaVariables meta(folder.filename().string());
    // The path is added to a parsing error so the log tells which scenario's file is malformed.
    if (auto read = eng::FromJsonText(meta, text.Value()); read.HasError())
        return Error<MetaVariables>::Failure(folder.string() + "/meta.json: " + read.ErrorText());
    return meta;
}

// Stores the server's date as the scenario's last saved time. An id of 0, a blank date, an
// unreadable meta.json or a date that does not parse each log a warning and leave the file as it
// was.
void MenuScenarioBrowser::UpdateDateUpdated(uint64_t uniqueID, const std::string& dateUSformat)
{
    if (uniqueID == 0) {
        Log::Warning("Invalid ID received when attempting to update date updated");
        return;
    }
    if (dateUSformat.find_first_not_of(" \t\r\n") == std::string::npos) {
        Log::Warning("Invalid US Date received when attempting to update date updated");
        return;
    }
    const fs::path folder = KorvunUGC::GetScenarioRoot(uniqueID);
    Error<MetaVariables> meta = ReadMeta(folder);
    auto when = KorvunUGC::ReadUsDate(dateUSformat);
    if (meta.HasError() || !when) {
        Log::Warning("Failed to read/update meta.json with exception: {0}",
            meta.HasError() ? meta.ErrorText()
                            : "the date \"" + dateUSformat + "\" does not read as MM/dd/yyyy HH:mm:ss");
        return;
    }
    // Works on a copy of what was read, so the other values go back to the file along with the new
    // date.
    MetaVariables updated = meta.GetValue();
    // The reverse of FromTicks: ten seconds past the Unix epoch is 100,000,000 ticks, stored as
    // 621,355,968,100,000,000.
    updated.ticksLastSaved = kTicksAtUnixEpoch + std::chrono::duration_cast<Ticks>(when->time_since_epoch()).count();
    if (auto written = eng::WriteFileTextAtomic(folder / "meta.json", eng::ToJsonText(updated)); written.HasError())
        Log::Warning("Failed to read/update meta.json with exception: {0}", written.ErrorText());
}

void MenuScenarioBrowser::CacheMobileData(
    uint64_t id, const std::string& author, int32_t vote, float score, const std::string& tags)
{
    // Filled by position, so the order here must match the order of the struct's members.
    const MobileScenarioMeta meta { author, id, vote, score, tags };
    const std::string json = eng::ToJsonText(meta);
    Log::Debug(json);
    // Goes into the scenario's own folder, the same place from which UpdateScenario rescues it. A
    // failed write is logged and not reported to the caller.
    if (auto written = eng::WriteFileTextAtomic(KorvunUGC::GetScenarioRoot(id) / "AuthorData.json", json);
        written.HasError())
        Log::Error(written.ErrorText());
}

std::shared_ptr<eng::Sprite> MenuScenarioBrowser::LoadPreviewSprite(const MetaVariables& meta)
{
    return eng::Resources::LoadSprite(
        com::korvunworks::foundation::Scenario::GetOfficialScenarioPreviewFilepath(meta.uniqueDir, meta.preview));
}

std::string MenuScenarioBrowser::GetLastEditText(const MetaVariables& meta)
{
    // A scenario never saved has no time to show: its column stays empty rather than reading the year 1.
    if (meta.ticksLastSaved <= 0) return {};
    // Dropping the time of day leaves the calendar date in UTC, which near midnight can differ
    // from the player's local date.
    const std::chrono::year_month_day date { std::chrono::floor<std::chrono::days>(FromTicks(meta.ticksLastSaved)) };
    // VeskoDate is given months counted from 0, hence the subtraction: March, 3 in the standard
    // library, is passed as 2.
    const korvun::engine::VeskoDate calendar(static_cast<int32_t>(date.year()),
        static_cast<int32_t>(static_cast<unsigned>(date.month())) - 1,
        static_cast<int32_t>(static_cast<unsigned>(date.day())));
    // Only the month's name comes from the locale; the order is always day, month, year, and the
    // day has no leading zero, as in "5 March 2020".
    return std::to_string(static_cast<unsigned>(date.day())) + " " + Locale::Month(calendar) + " "
        + std::to_string(static_cast<int>(date.year()));
}

std::string MenuScenarioBrowser::GetLastEditTextDateFormat(const MetaVariables& meta)
{
    // Keeps the time of day to the whole second, where GetLastEditText shows the date alone.
    return KorvunUGC::WriteUsDate(FromTicks(meta.ticksLastSaved));
}

// The layout follows the current tab: official scenarios show the bare description, local ones add
// a heading to it, and the other tabs put the author first. The author argument therefore has no
// effect on the first two.
void MenuScenarioBrowser::SetDescription(const std::string& author, const std::string& desc, const std::string& tags)
{
    // Without tags the heading goes too, so no empty "Tags:" line is left at the end.
    const std::string tagsBlock = tags.empty() ? "" : Locale::Text("<b>Tags:</b>\n{0}", tags);
    std::string text;
    if (displayType == BrowserListType::Official)
        text = Locale::Text("{0}\n\n", desc) + tagsBlock;
    else if (displayType == BrowserListType::Local)
        text = Locale::Text("<b>Description:</b>\n{0}\n\n", desc) + tagsBlock;
    else
        text = Locale::Text("<b>Author:</b>\n{0}\n\n", author) + Locale::Text("<b>Description:</b>\n{0}\n\n", desc)
            + tagsBlock;
    if (auto* label = description.Get()) label->SetText(text);
}

} // namespace korvun::game
