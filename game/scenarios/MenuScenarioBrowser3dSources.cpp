// How the desktop browser fills each tab when its list asks for rows: official scenarios in a fixed order, local
// folders read on a worker thread, downloaded server scenarios from their folders, and pages of the sharing
// server (and of the store's workshop, where the store runs), each row appended once its preview arrived.

#include "game/scenarios/MenuScenarioBrowser3d.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/tables/Constants.h"

#include "customscenarios/Scenario.h"
#include "customscenarios/sources/Language.h"
#include "customscenarios/sources/ScenarioCategory.h"
#include "foundation/core/AsyncTools.h"
#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/data/R.h"
#include "foundation/steam/SteamManager.h"

#include "eng/io/Files.h"
#include "eng/io/Json.h"
#include "eng/render/Sprite.h"
#include "eng/res/Resources.h"

#include <algorithm>

namespace korvun::game {

using com::korvunworks::foundation::Error;
using com::korvunworks::foundation::MetaVariables;
using com::korvunworks::foundation::SteamManager;
using com::korvunworks::foundation::SteamWorkshop;
using korvun::engine::Locale;
using korvun::engine::Log;
using ListType = MenuScenarioBrowser::BrowserListType;
namespace fs = std::filesystem;
using MetaList = std::vector<MetaVariables>;

// Index 0 stands for no language filter, so the list's own entries start at index 1: languageIndex
// 3 reads options[2]. An index past the end also gives no filter.
std::optional<std::string> MenuScenarioBrowser3d::GetLanguageSelection() const
{
    if (languageIndex == 0) return std::nullopt;
    com::korvunworks::foundation::sources::Language languages;
    const auto& options = languages.GetDataOptions();
    if (languageIndex - 1 >= static_cast<int32_t>(options.size())) return std::nullopt;
    return options[static_cast<std::size_t>(languageIndex - 1)]->title;
}

// Unlike the language index, this one is used without a shift: categoryIndex 3 reads options[3],
// and option 0 is never returned because 0 means no filter. The result is a one-element vector in
// the form the sharing server query takes; the workshop query uses its front.
std::optional<std::vector<std::string>> MenuScenarioBrowser3d::GetCategorySelection() const
{
    if (categoryIndex == 0) return std::nullopt;
    com::korvunworks::foundation::sources::ScenarioCategory categories;
    const auto& options = categories.GetDataOptions();
    if (categoryIndex >= static_cast<int32_t>(options.size())) return std::nullopt;
    return std::vector<std::string> { options[static_cast<std::size_t>(categoryIndex)]->title };
}

// The base class handles the request first. Four of the tabs then ask the sharing server as well
// with the same callback, so the callback has to cope with answers from both sources for one
// request.
void MenuScenarioBrowser3d::OnRequestItems(int maxExpectedItems, OnItemsLoadedCallback onItemsLoaded)
{
    MenuScenarioBrowser::OnRequestItems(maxExpectedItems, onItemsLoaded);
    if (displayType == ListType::Subscribed || displayType == ListType::Popular || displayType == ListType::New
        || displayType == ListType::Search)
        OnRequestMobileScenarioItems(displayType, maxExpectedItems, onItemsLoaded);
}

// Each tab ends in its own return. Official answers at once, Local answers from a worker thread,
// and the four store tabs go through the workshop handler. steamPagingProgress is the shared
// position: an index into the sorted list for Official and Local, and the source of the page
// number for the workshop.
void MenuScenarioBrowser3d::OnRequestScenarioItems(int maxExpectedItems, OnItemsLoadedCallback onItemsLoaded)
{
    const bool storeTab = displayType == ListType::Subscribed || displayType == ListType::Popular
        || displayType == ListType::New || displayType == ListType::Search;
    // Without Steam running the store tabs report zero rows here. Official and Local do not take
    // this exit.
    if (storeTab && !SteamManager::Initialized()) {
        onItemsLoaded(0);
        UpdateLeftPanel();
        return;
    }
    cancelCurrentQuery = false;
    const ListType type = displayType;
    // The tab is captured by value, so an answer that arrives after a tab switch can be recognised
    // as stale. Cached pages go through the same handler as fresh ones.
    auto handler = [this, type, onItemsLoaded, maxExpectedItems](
                       const QueryData& page) { HandleSteamQueryResult(type, page, onItemsLoaded, maxExpectedItems); };
    auto& workshop = SteamManager::Workshop().steamUGCHandler;
    // Pages count from 1. If a page held 50 results, positions 0 to 49 would give page 1 and
    // position 50 page 2.
    const int32_t pageNumber = steamPagingProgress / SteamWorkshop::SteamUGCHandler::MaxResultsPerQuery + 1;
    // Both filters travel as plain tags, and only the Popular, New and Search queries pass them
    // on; the Subscribed query takes none.
    std::vector<std::string> tags;
    if (auto category = GetCategorySelection()) tags.push_back(category->front());
    if (auto language = GetLanguageSelection()) tags.push_back(*language);
    switch (displayType) {
    case ListType::Official: {
        cancelCurrentQuery = true;
        Error<MetaList> records = LoadOfficialScenarioItems(maxExpectedItems);
        if (records.HasError()) {
            Log::Warning(records.ErrorText());
            onItemsLoaded(0);
        } else {
            for (const MetaVariables& meta : records.GetValue())
                CurrentRows().emplace_back(ScenarioBrowserEntry(0, meta.uniqueDir, "", Locale::Text(meta.title),
                    Locale::Text(meta.description), GetLastEditText(meta), LoadPreviewSprite(meta), 0.0f, 0, "",
                    meta.officialScenario, false,
                    settings().CalculateHighestDifficultyForScenario(static_cast<int32_t>(meta.officialScenario)), -1,
                    meta.previewIconBrowserYOffset, false));
            // The callback gets the number of rows added by this call, not the total in the list.
            onItemsLoaded(static_cast<int>(records.GetValue().size()));
        }
        UpdateLeftPanel();
        return;
    }
    case ListType::Subscribed:
        // A page that is still held is used again instead of being queried again.
        // HandleSteamQueryResult drops it once nothing in it is left to show.
        if (cachedQuery) return handler(*cachedQuery);
        return workshop.QueryFilteredUGCContent(SteamWorkshop::UserUGCList::k_EUserUGCList_Subscribed,
            SteamWorkshop::UserUGCListSortOrder::k_EUserUGCListSortOrder_LastUpdatedDesc,
            SteamWorkshop::UGCMatchingUGCType::k_EUGCMatchingUGCType_Items_ReadyToUse, pageNumber, handler);
    case ListType::Popular:
    case ListType::New:
    case ListType::Search: {
        if (cachedQuery) return handler(*cachedQuery);
        const auto query = displayType == ListType::Popular ? SteamWorkshop::UGCQuery::k_EUGCQuery_RankedByVote
            : displayType == ListType::New ? SteamWorkshop::UGCQuery::k_EUGCQuery_RankedByPublicationDate
                                           : SteamWorkshop::UGCQuery::k_EUGCQuery_RankedByTrend;
        return workshop.QueryAllUGCContent(query, handler, false, pageNumber, tags,
            displayType == ListType::Search ? std::optional<std::string>(searchTerm) : std::nullopt);
    }
    case ListType::Local: {
        // The worker gets a copy of the position and captures no pointer to the browser. It counts
        // on its own integer and hands the new position back with the records, so
        // steamPagingProgress is written only in the main-thread step.
        auto progress = std::make_shared<int32_t>(steamPagingProgress);
        korvun::engine::AsyncTools::ExecuteThreadedReturnMainThread<std::pair<Error<MetaList>, int32_t>>(
            [maxExpectedItems, progress] {
                int32_t counter = *progress;
                Error<MetaList> records = LoadLocalScenarioItems(maxExpectedItems, counter);
                return std::make_pair(std::move(records), counter);
            },
            [this, onItemsLoaded, type](std::pair<Error<MetaList>, int32_t> result) {
                // After a tab switch steamPagingProgress belongs to the new tab, so a late result
                // must be dropped before the position is stored.
                if (displayType != type) return;
                // Stored ahead of the error check, so after a failed page a later request starts
                // behind the folder that could not be read.
                steamPagingProgress = result.second;
                if (result.first.HasError()) {
                    Log::Error("Failed to load local scenarios: " + result.first.ErrorText());
                    onItemsLoaded(0);
                } else {
                    const fs::path root = com::korvunworks::foundation::Scenario::GetScenarioSaveRoot();
                    for (const MetaVariables& meta : result.first.GetValue()) {
                        const fs::path folder = root / meta.uniqueDir;
                        // Stays empty when the meta data names no picture, or the file is absent
                        // or cannot be read. The row is added all the same. The read limit is 16
                        // MiB.
                        std::vector<uint8_t> picture;
                        if (!meta.preview.empty() && eng::FileExists(folder / "images" / meta.preview))
                            if (auto bytes = eng::ReadFileBytes(folder / "images" / meta.preview, 16u << 20);
                                !bytes.HasError())
                                picture = std::move(bytes.Value());
                        // Local titles and descriptions are shown as written, while the official
                        // ones above are passed through Locale::Text.
                        CurrentRows().emplace_back(ScenarioBrowserEntry(0, folder.string(), "", meta.title,
                            meta.description, GetLastEditText(meta), std::span<const uint8_t>(picture), 0.0f, 0, "",
                            meta.AsCustom().officialScenario, false, -1, -1, 0.0f, false));
                    }
                    onItemsLoaded(static_cast<int>(result.first.GetValue().size()));
                }
                UpdateLeftPanel();
            });
        return;
    }
    default:
        onItemsLoaded(0);
        UpdateLeftPanel();
    }
}

// Each call reads the meta data of all official folders again, filters and orders it, and then
// cuts out the page at steamPagingProgress. A folder that cannot be loaded or parsed is logged and
// skipped, so one bad entry does not cost the others their rows.
Error<MetaList> MenuScenarioBrowser3d::LoadOfficialScenarioItems(int maxExpectedItems)
{
    MetaList kept;
    for (const std::string& folder : korvun::engine::R::officialscenarios::folder_array_representation) {
        auto text = eng::Resources::TryLoadText(
            com::korvunworks::foundation::Scenario::GetOfficialScenarioMetaFilepath(folder));
        if (!text) {
            Log::Warning("Failed to load official scenario at path: {0}", folder);
            continue;
        }
        if (text->empty()) {
            Log::Warning("Failed to read json of official scenario at path: {0}", folder);
            continue;
        }
        MetaVariables meta(folder);
        if (eng::FromJsonText(meta, *text).HasError()) {
            Log::Warning("Failed to read json of official scenario at path: {0}", folder);
            continue;
        }
        // Only scenarios on the released list are kept. The filter runs before paging, so an
        // unreleased one neither takes a place in a page nor moves the position.
        if (std::find(releasedOfficialScenarios.begin(), releasedOfficialScenarios.end(), meta.officialScenario)
            != releasedOfficialScenarios.end())
            kept.push_back(std::move(meta));
    }
    MetaList ordered;
    // Scenarios named in the fixed order come first, and what remains follows in folder order.
    // With the order A, B, C and the kept records C, X, A, the result is A, C, X.
    for (const auto scenario : Constants::officialScenarioOrder()) {
        auto found = std::find_if(
            kept.begin(), kept.end(), [&](const MetaVariables& m) { return m.officialScenario == scenario; });
        if (found == kept.end()) continue;
        ordered.push_back(std::move(*found));
        // Erasing the moved record keeps the loop below from appending its emptied shell a second
        // time.
        kept.erase(found);
    }
    for (MetaVariables& rest : kept)
        ordered.push_back(std::move(rest));
    const int count = static_cast<int>(ordered.size());
    // The inner maximum stops a position beyond the end from giving a negative count. With 12
    // scenarios and a limit of 10, position 0 gives 10 rows, position 10 gives 2 and position 12
    // gives 0.
    const int n = std::min(maxExpectedItems, std::max(count - steamPagingProgress, 0));
    MetaList page;
    for (int i = 0; i < n; ++i)
        page.push_back(ordered[static_cast<std::size_t>(steamPagingProgress++)]);
    return page;
}

// Runs on the worker thread, so it works only with its arguments and the disk. It lists the save
// folder, sorts the newest first and reads one page of meta files from there, advancing the
// caller's progress by one per folder tried. A save folder that cannot be listed gives an empty
// page, not a failure.
Error<MetaList> MenuScenarioBrowser3d::LoadLocalScenarioItems(int maxExpectedItems, int32_t& progress)
{
    const fs::path root = com::korvunworks::foundation::Scenario::GetScenarioSaveRoot();
    std::vector<std::pair<fs::file_time_type, fs::path>> folders;
    auto listed = eng::ListFolder(root);
    if (!listed.HasError())
        for (const auto& entry : listed.Value())
            if (entry.is_folder) {
                // With an error code the call does not throw. A folder whose time cannot be read
                // gets the smallest time value and so sorts to the end.
                std::error_code error;
                folders.emplace_back(fs::last_write_time(root / entry.name, error), root / entry.name);
            }
    // The stable sort keeps folders with equal times in listing order, so the same folders give
    // the same sequence on the next call. That matters because progress is an index into this
    // list, which is rebuilt each time.
    std::stable_sort(folders.begin(), folders.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    const int count = static_cast<int>(folders.size());
    const int n = std::min(maxExpectedItems, std::max(count - progress, 0));
    MetaList page;
    for (int i = 0; i < n; ++i) {
        const fs::path& folder = folders[static_cast<std::size_t>(progress++)].second;
        auto text = eng::ReadFileText(folder / "meta.json", 1u << 20);
        // Here one unreadable or empty meta file fails the whole page, whereas the official loader
        // and the downloaded folders skip a bad entry and go on.
        if (text.HasError() || text.Value().empty())
            return Error<MetaList>::Failure("Failed to load scenario meta file from directory: " + folder.string());
        MetaVariables meta(folder.filename().string());
        if (auto read = eng::FromJsonText(meta, text.Value()); read.HasError())
            return Error<MetaList>::Failure(folder.string() + "/meta.json: " + read.ErrorText());
        page.push_back(std::move(meta));
    }
    return page;
}

// Takes both fresh answers and replays of the held page. An answer for another tab is ignored
// without a callback, and an error drops the held page and reports zero rows.
void MenuScenarioBrowser3d::HandleSteamQueryResult(
    BrowserListType type, const QueryData& result, OnItemsLoadedCallback onItemsLoaded, int maxExpectedItems)
{
    if (type != displayType) return;
    if (result.response != 0) {
        Log::Error("Failed to retrieve subscribed workshop items: {0}", result.response);
        cachedQuery.reset();
        onItemsLoaded(0);
        UpdateLeftPanel();
        return;
    }
    // No held page means this one is new, so its used-up count starts at zero. The test has to
    // come before the assignment below, which would hide the difference.
    if (!cachedQuery) numItemsLoadedFromSteamQuery = 0;
    cachedQuery = result;
    steamPagingProgress = result.pagingProgress;
    // With a total of 30, 25 already loaded and a limit of 10, this gives 5. std::clamp needs an
    // upper bound of at least 0, so maxExpectedItems must not be negative.
    const int used = std::clamp(result.body.total - numItemsLoadedFromSteamQuery, 0, maxExpectedItems);
    // The store of this build lists no items, so its previews never come; a store build fills rows here.
    if (used == 0) {
        cachedQuery.reset();
        onItemsLoaded(0);
        UpdateLeftPanel();
    }
}

// Counterpart of OnRequestScenarioItems for the sharing server. Its position is pagingProgress,
// separate from steamPagingProgress, and the page being worked through is held in
// mobileCachedQuery.
void MenuScenarioBrowser3d::OnRequestMobileScenarioItems(
    BrowserListType type, int maxExpectedItems, OnItemsLoadedCallback onItemsLoaded)
{
    const int32_t pageNumber = pagingProgress / static_cast<int32_t>(querySize) + 1;
    // The same page number with no page held means that page was already requested and is either
    // on its way or used up, so the call ends without a callback. This prevents double queries and
    // endless requests at the end of a list. The Subscribed tab never advances pagingProgress, so
    // a repeated request there stops here too.
    if (cachedPageMobile == pageNumber && !mobileCachedQuery) return;
    cachedPageMobile = pageNumber;
    auto handler = [this, type, onItemsLoaded, maxExpectedItems](const ServerPage& page) {
        HandleKorvunQueryResults(type, page, onItemsLoaded, maxExpectedItems);
    };
    switch (type) {
    case ListType::Subscribed:
        return QueryServerSubscribed(onItemsLoaded);
    case ListType::Popular:
        if (mobileCachedQuery) return handler(*mobileCachedQuery);
        // The featured list is asked for without language or category, so those two selections
        // affect only New and Search.
        StartCoro(korvunUGC->QueryFilteredScenarios(KorvunUGC::ScenarioListType::Featured, "",
            static_cast<uint32_t>(pageNumber), querySize, std::nullopt, std::nullopt, std::nullopt, std::nullopt, false,
            "", handler));
        return;
    case ListType::New:
        if (mobileCachedQuery) return handler(*mobileCachedQuery);
        StartCoro(korvunUGC->QueryFilteredScenarios(KorvunUGC::ScenarioListType::New, "",
            static_cast<uint32_t>(pageNumber), querySize, GetLanguageSelection(), GetCategorySelection(), std::nullopt,
            std::nullopt, false, "", handler));
        return;
    case ListType::Search:
        // An empty search term is answered with zero rows without asking the server.
        if (searchTerm.empty()) {
            onItemsLoaded(0);
            return;
        }
        StartCoro(korvunUGC->QueryFilteredScenarios(KorvunUGC::ScenarioListType::All, searchTerm,
            static_cast<uint32_t>(pageNumber), querySize, GetLanguageSelection(), GetCategorySelection(), std::nullopt,
            std::nullopt, false, "", handler));
        return;
    default:
        onItemsLoaded(0);
        UpdateLeftPanel();
    }
}

// Turns one server page into rows. An error becomes an empty page with its text kept in
// serverProblem, so it leaves through the same zero-row branch as a page with nothing left.
void MenuScenarioBrowser3d::HandleKorvunQueryResults(
    BrowserListType type, const ServerPage& meta, OnItemsLoadedCallback onItemsLoaded, int maxExpectedItems)
{
    if (type != displayType) return;
    serverProblem = meta.HasError() ? meta.ErrorText() : std::string();
    // This is a copy on purpose to the loop's benefit: meta may refer to the held page itself, and
    // HandleSingleMobileScenarioLoaded can reset that page while the loop below is still reading.
    const ServerPage result = meta.HasError() ? ServerPage(std::vector<KorvunUGC::ScenarioServerMeta> {}) : meta;
    if (!mobileCachedQuery) numItemsLoadedFromCachedQuery = 0;
    mobileCachedQuery = result;
    const auto& page = result.GetValue();
    const int count = static_cast<int>(page.size());
    const int numUsed = std::clamp(count - numItemsLoadedFromCachedQuery, 0, maxExpectedItems);
    // Fixed before the loop because the counter moves inside it. With a page of 20, 10 already
    // loaded and a limit of 10, the loop covers indices 10 to 19.
    const int first = numItemsLoadedFromCachedQuery;
    for (int i = first; i < first + numUsed; ++i) {
        const KorvunUGC::ScenarioServerMeta& scenario = page[static_cast<std::size_t>(i)];
        const std::string tags = JoinTags(scenario.tags);
        // Entries that come from the workshop get no row here, but they still advance both
        // counters. Otherwise the page would never count as used up and the next one would not be
        // fetched.
        if (scenario.FromSteamWorkshop()) {
            ++numItemsLoadedFromCachedQuery;
            ++pagingProgress;
            HandleSingleMobileScenarioLoaded(type, maxExpectedItems, count, numUsed, onItemsLoaded);
            continue;
        }
        // Rows are appended as the icons arrive, so their order can differ from the order in the
        // page. The scenario is captured by value because the local page is gone by the time a
        // later answer comes in.
        StartCoro(korvunUGC->GetIcon(
            scenario.iconUrl,
            [this, scenario, tags, type, maxExpectedItems, count, numUsed, onItemsLoaded](const auto& icon) {
                // The counters now belong to the other tab, so a late icon must leave before it
                // touches them.
                if (type != displayType) {
                    Log::Info("Icon download finished for '{0}', not showing - the tab changed in the mean time from "
                              "'{1}' to '{2}'",
                        scenario.title, static_cast<int32_t>(type), static_cast<int32_t>(displayType));
                    return;
                }
                ++numItemsLoadedFromCachedQuery;
                ++pagingProgress;
                const auto id = static_cast<uint64_t>(scenario.uniqId);
                // A failed icon download does not cost the row: the "unflag" sprite takes the
                // picture's place.
                CurrentRows().emplace_back(ScenarioBrowserEntry(id, KorvunUGC::GetScenarioRoot(id).string(),
                    scenario.author, scenario.title, scenario.description, "",
                    icon.HasError() ? eng::Resources::LoadSprite("unflag") : icon.GetValue(), scenario.score, 0, tags,
                    ScenarioBrowserEntry::OfficialScenario::None, true, -1, static_cast<int32_t>(scenario.voteUps),
                    0.0f, false));
                HandleSingleMobileScenarioLoaded(type, maxExpectedItems, count, numUsed, onItemsLoaded);
            },
            true));
    }
    if (numUsed == 0) {
        UpdateLeftPanel();
        mobileCachedQuery.reset();
        onItemsLoaded(0);
    }
}

// Runs after each entry, with or without a row, and decides whether a batch is finished and
// whether the next page is due.
void MenuScenarioBrowser3d::HandleSingleMobileScenarioLoaded(BrowserListType cachedType, int maxExpectedItems,
    int scenarioCount, int numUsed, OnItemsLoadedCallback onItemsLoaded)
{
    // Keeps the remainders below from dividing by zero when no items are expected.
    const int M = std::max(1, maxExpectedItems);
    const int p = pagingProgress;
    const int r1 = scenarioCount % M;
    const int r2 = p % M;
    // Tells when a batch ends, where the last batch may be shorter. On a first page of 23 entries
    // with batches of 10, r1 is 3 and the test holds at positions 10, 20 and 23; with 20 entries
    // r1 is 0 and it holds at 10 and 20.
    const bool complete = r1 == 0 ? r2 == 0 : (r2 == 0 || (p > scenarioCount - r1 && (p - r1) % M == 0));
    if (complete && cachedType == displayType && numItemsLoadedFromCachedQuery <= scenarioCount) {
        UpdateLeftPanel();
        onItemsLoaded(numUsed);
    }
    // A full page that is used up suggests more on the server, so the next page is requested at
    // once. A page shorter than querySize is taken as the last. The held page has to be reset
    // first, or the request would replay it.
    if (numItemsLoadedFromCachedQuery >= scenarioCount && scenarioCount >= static_cast<int>(querySize)) {
        mobileCachedQuery.reset();
        UpdateLeftPanel();
        OnRequestMobileScenarioItems(displayType, 10, onItemsLoaded);
    }
}

// Fills the Subscribed tab from the scenario folders already on disk, without asking the server.
// All folders are read in one call with no paging, and a folder with unusable meta data or no
// preview file is logged and left out.
void MenuScenarioBrowser3d::QueryServerSubscribed(OnItemsLoadedCallback onItemsLoaded)
{
    if (!eng::FolderExists(KorvunUGC::GetScenarioRoot()) && !KorvunUGC::CreateScenarioRoot()) {
        Log::Error("Failed to create scenario folder, scenario downloading will fail");
        return;
    }
    int appended = 0;
    for (const fs::path& folder : KorvunUGC::GetDownloadScenarioFolders()) {
        auto text = eng::ReadFileText(folder / "meta.json", 1u << 20);
        if (text.HasError()) {
            Log::Error("Failed to read meta.json with exception: {0}", text.ErrorText());
            continue;
        }
        if (text.Value().find_first_not_of(" \t\r\n") == std::string::npos) {
            Log::Error("Encountered issues parsing scenario's meta json at path {0}", folder.string());
            continue;
        }
        MetaVariables meta(folder.filename().string());
        if (auto read = eng::FromJsonText(meta, text.Value()); read.HasError()) {
            Log::Error("Failed to parse meta.json with exception: {0}", read.ErrorText());
            continue;
        }
        const fs::path previewFile = folder / "images" / "preview.png";
        auto bytes = eng::ReadFileBytes(previewFile, 16u << 20);
        // A missing or empty preview file drops the scenario, but bytes that fail to decode below
        // only leave the row without a picture.
        if (bytes.HasError() || bytes.Value().empty()) {
            Log::Error("Failed to parse scenario: {0}'s preview icon at path {1}", meta.title, previewFile.string());
            continue;
        }
        std::shared_ptr<eng::Sprite> picture = ScenarioBrowserEntry::DecodePreview(bytes.Value());
        if (!picture)
            Log::Error("Failed to load scenario: {0}'s preview icon at path {1}", meta.title, previewFile.string());
        MobileScenarioMeta author;
        // The author file is optional. The value is parsed only if the read succeeded, since the
        // second test is skipped after a failed read.
        if (auto authorText = eng::ReadFileText(folder / "AuthorData.json", 1u << 16);
            authorText.HasError() || eng::FromJsonText(author, authorText.Value()).HasError()) {
            Log::Warning("Unable to find the author meta data {0}", (folder / "AuthorData.json").string());
            // A parse that fails halfway may have filled some fields, so the record goes back to
            // its defaults.
            author = MobileScenarioMeta {};
        }
        CurrentRows().emplace_back(ScenarioBrowserEntry(author.id, folder.string(), author.author, meta.title,
            meta.description, GetLastEditTextDateFormat(meta), picture, author.score, author.vote, author.tags,
            ScenarioBrowserEntry::OfficialScenario::None, true, -1, -1, 0.0f, false));
        ++appended;
    }
    onItemsLoaded(appended);
    UpdateLeftPanel();
}

} // namespace korvun::game
