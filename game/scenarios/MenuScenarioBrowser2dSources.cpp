// Where the phone browser's rows come from: the official scenarios among the resources, the folders downloaded
// to the device and the sharing server's pages of 50, taken ten at a time, each row appended once its icon came.

#include "game/scenarios/MenuScenarioBrowser2d.h"

#include "game/app/tables/Constants.h"

#include "customscenarios/Scenario.h"
#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/data/R.h"

#include "eng/io/Files.h"
#include "eng/io/Json.h"
#include "eng/render/Sprite.h"
#include "eng/res/Resources.h"

#include <algorithm>
#include <charconv>

namespace korvun::game {

using com::korvunworks::foundation::Error;
using com::korvunworks::foundation::MetaVariables;
using korvun::engine::Locale;
using korvun::engine::Log;
using ListType = MenuScenarioBrowser::BrowserListType;
namespace fs = std::filesystem;

// Picks the row source for the current tab; the number of rows added is reported through
// onItemsLoaded. Popular, New and Random go on with a page held in cachedQuery, while Search asks
// the server for its page again and, as cachedQuery is still set, goes on from the row it had
// reached.
void MenuScenarioBrowser2d::OnRequestScenarioItems(int maxExpectedItems, OnItemsLoadedCallback onItemsLoaded)
{
    // Lowered first, because the official and downloaded sources raise it again to drop server
    // answers still under way.
    cancelCurrentQuery = false;
    switch (displayType) {
    case ListType::Official:
        return OnRequestOfficialScenarios(maxExpectedItems, std::move(onItemsLoaded));
    case ListType::Subscribed:
        return OnRequestDownloadedScenario(maxExpectedItems, std::move(onItemsLoaded));
    case ListType::Popular:
    case ListType::New:
    case ListType::Random:
        if (cachedQuery)
            return HandleKorvunQueryResults(*cachedQuery, std::move(onItemsLoaded), maxExpectedItems, displayType);
        return StartServerQuery(maxExpectedItems, std::move(onItemsLoaded));
    case ListType::Search:
        if (!searchScreen || searchScreen->searchedText().empty()) {
            HideOverlay();
            onItemsLoaded(0);
            return;
        }
        return StartServerQuery(maxExpectedItems, std::move(onItemsLoaded));
    default:
        Log::Error("Nothing implemented to handle scenario of type {0}", static_cast<int32_t>(displayType));
        onItemsLoaded(0);
    }
}

// The tab is copied here since displayType may have changed by the time the answer comes. Random
// and Search both ask for the All list; only the search text sets them apart.
void MenuScenarioBrowser2d::StartServerQuery(int maxExpectedItems, OnItemsLoadedCallback onItemsLoaded)
{
    const ListType requestTab = displayType;
    const auto list = requestTab == ListType::Popular ? KorvunUGC::ScenarioListType::Featured
        : requestTab == ListType::New                 ? KorvunUGC::ScenarioListType::New
                                                      : KorvunUGC::ScenarioListType::All;
    const std::string search = requestTab == ListType::Search && searchScreen ? searchScreen->searchedText() : "";
    // Pages count from 1: with a querySize of 50, a pagingProgress of 0 to 49 gives page 1 and 50
    // gives page 2.
    const auto page = static_cast<uint32_t>(pagingProgress) / querySize + 1;
    StartCoro(korvunUGC->QueryFilteredScenarios(list, search, page, querySize, std::nullopt, std::nullopt, std::nullopt,
        std::nullopt, false, "", [this, onItemsLoaded, maxExpectedItems, requestTab](const ServerPage& result) {
            HandleKorvunQueryResults(result, onItemsLoaded, maxExpectedItems, requestTab);
        }));
}

// Takes the next batch from a page, fresh or held, and starts an icon request for each of its
// rows; OnIconArrived appends them. An error becomes an empty page and so runs down the same path
// as the end of a list, while serverProblem keeps its text.
void MenuScenarioBrowser2d::HandleKorvunQueryResults(
    const ServerPage& given, OnItemsLoadedCallback onItemsLoaded, int maxExpectedItems, BrowserListType requestTab)
{
    // The copy is needed: given can be the value inside cachedQuery, which is assigned below while
    // page is still being read.
    ServerPage result = given;
    serverProblem = result.HasError() ? result.ErrorText() : std::string();
    if (result.HasError()) {
        Log::Info("Server returned error: '{0}'", result.ErrorText());
        result = ServerPage(std::vector<KorvunUGC::ScenarioServerMeta> {});
    }
    // A fresh page is read from its first row; a held one goes on where the last batch stopped.
    if (!cachedQuery) numItemsLoadedFromCachedQuery = 0;
    const auto& page = result.GetValue();
    Log::Debug("Received {0} scenarios from the server.", static_cast<int64_t>(page.size()));
    for (const auto& scenario : page)
        Log::Debug("From server: {0}", scenario.title);
    const int count = static_cast<int>(page.size());
    // With 23 rows in the page and a batch of 10, the calls use 10, 10, 3 and then 0 rows.
    const int numUsed = std::clamp(count - numItemsLoadedFromCachedQuery, 0, maxExpectedItems);
    // Tested before cachedQuery is set, so that a page arriving too late is not kept for the next
    // request.
    if (cancelCurrentQuery) {
        Log::Info("Tab was changed to Official or Downloaded, cancelling current query");
        return;
    }
    cachedQuery = result;
    // Each icon that arrives raises the counter, so the start of the batch is fixed before the
    // loop.
    const int first = numItemsLoadedFromCachedQuery;
    for (int i = first; i < first + numUsed; ++i) {
        const KorvunUGC::ScenarioServerMeta& scenario = page[static_cast<std::size_t>(i)];
        const std::string tags = JoinTags(scenario.tags);
        // The scenario and its tags are captured by value, because page ends with this call and
        // the icon may come later.
        StartCoro(korvunUGC->GetIcon(
            scenario.iconUrl,
            [this, scenario, i, tags, requestTab, numUsed, maxExpectedItems, onItemsLoaded](const auto& icon) {
                OnIconArrived(scenario, static_cast<std::size_t>(i), tags, icon, requestTab, numUsed, maxExpectedItems,
                    onItemsLoaded);
            },
            true));
    }
    // Nothing left in the page: no icon will come to report the batch, so zero is reported here,
    // and dropping the page makes the next request ask the server.
    if (numUsed == 0) {
        HideOverlay();
        cachedQuery.reset();
        onItemsLoaded(0);
        // A tab left empty says why where a scenario's page would stand (offline, the server's refusal).
        if (CurrentRows().empty()) UpdateDetailsPanel(nullptr);
    }
    GoSelectItem(0);
}

// Appends one row, so rows stand in the order their icons arrive, which need not be the server's.
// The last icon of a batch reports the whole batch.
void MenuScenarioBrowser2d::OnIconArrived(const KorvunUGC::ScenarioServerMeta& scenario, std::size_t indexInPage,
    std::string tags, const Error<std::shared_ptr<eng::Sprite>>& icon, BrowserListType requestTab, int numUsed,
    int maxExpectedItems, OnItemsLoadedCallback onItemsLoaded)
{
    // A late icon returns before the counters move, so the new tab's paging is left as it is.
    if (displayType != requestTab || cancelCurrentQuery) {
        Log::Info(
            "Icon download finished for '{0}', not showing - the tab changed in the mean time from '{1}' to '{2}'",
            scenario.title, static_cast<int32_t>(requestTab), static_cast<int32_t>(displayType));
        return;
    }
    ++numItemsLoadedFromCachedQuery;
    ++pagingProgress;
    std::shared_ptr<eng::Sprite> picture = icon.HasError() ? eng::Resources::LoadSprite("unflag") : icon.GetValue();
    const auto id = static_cast<uint64_t>(scenario.uniqId);
    CurrentRows().emplace_back(ScenarioBrowserEntry(id, KorvunUGC::GetScenarioRoot(id).string(), scenario.author,
        scenario.title, scenario.description, scenario.dateUpdated, picture, scenario.score, 0, std::move(tags),
        ScenarioBrowserEntry::OfficialScenario::None, true, -1, static_cast<int32_t>(scenario.voteUps), 0.0f, false));
    ++loadedItemCount;
    // The first scenario of a page is selected only while nothing beyond row 0 is chosen, which
    // keeps the player's own choice when a further page loads.
    if (indexInPage == 0 && selectedScenarioIndex <= 0) GoSelectItem(0);
    // A batch is complete at each multiple of M, or at the end of a short last batch. With C = 23
    // and M = 10, R is 3: P = 10 and 20 are complete, 21 and 22 are not, and 23 is, since 23 > 20
    // and 20 % 10 == 0. The test P > C - R keeps 3 and 13 from passing.
    const int P = pagingProgress;
    const int C = cachedQuery ? static_cast<int>(cachedQuery->GetValue().size()) : 0;
    const int M = std::max(1, maxExpectedItems);
    const int R = C % M;
    const bool complete = P % M == 0 || (R != 0 && P > C - R && (P - R) % M == 0);
    if (complete && displayType == requestTab && numItemsLoadedFromCachedQuery <= C) {
        HideOverlay();
        onItemsLoaded(numUsed);
    }
    // A full page that is used up may have a successor, so it is asked for at once. The reset must
    // come first, or the old page would be taken again and yield no rows. A page shorter than
    // querySize ends the list.
    if (numItemsLoadedFromCachedQuery >= C && C >= static_cast<int>(querySize)) {
        cachedQuery.reset();
        HideOverlay();
        OnRequestScenarioItems(10, onItemsLoaded);
    }
}

// Loads all the official scenarios in one go, whatever number was asked for. One unreadable record
// gives up the whole load before a row is added.
void MenuScenarioBrowser2d::OnRequestOfficialScenarios(int, OnItemsLoadedCallback onItemsLoaded)
{
    cancelCurrentQuery = true;
    const std::vector<std::string>& folders = korvun::engine::R::officialscenarios::folder_array_representation;
    std::vector<MetaVariables> records;
    for (std::size_t i = static_cast<std::size_t>(loadedItemCount); i < folders.size(); ++i) {
        const std::string& folder = folders[i];
        auto text = eng::Resources::TryLoadText(
            com::korvunworks::foundation::Scenario::GetOfficialScenarioMetaFilepath(folder));
        if (!text || text->empty()) {
            Log::Error("Failed to load official scenario: " + folder);
            onItemsLoaded(0);
            return;
        }
        MetaVariables meta(folder);
        if (auto read = eng::FromJsonText(meta, *text); read.HasError()) {
            Log::Error("Failed to load official scenario: " + folder + " (" + read.ErrorText() + ")");
            onItemsLoaded(0);
            return;
        }
        records.push_back(std::move(meta));
    }
    const auto& order = Constants::officialScenarioOrder();
    const auto& marked = Constants::markTheseAsNew();
    const int previous = loadedItemCount;
    // The rows follow the order table, not the folders. An entry of the table without a loaded
    // record is passed over, and a record the table does not name gets no row.
    for (std::size_t i = static_cast<std::size_t>(loadedItemCount); i < folders.size() && i < order.size(); ++i) {
        auto found = std::find_if(
            records.begin(), records.end(), [&](const MetaVariables& m) { return m.officialScenario == order[i]; });
        if (found == records.end()) continue;
        const bool isNew = std::find(marked.begin(), marked.end(), found->officialScenario) != marked.end();
        CurrentRows().emplace_back(ScenarioBrowserEntry(0, found->uniqueDir, "", Locale::Text(found->title),
            Locale::Text(found->description), GetLastEditText(*found), LoadPreviewSprite(*found), 0.0f, 0, "",
            found->officialScenario, true, -1, -1, found->previewIconBrowserYOffset, isNew));
    }
    // Counts folders rather than rows, so a repeated request finds nothing left to read and
    // reports zero.
    loadedItemCount = static_cast<int32_t>(folders.size());
    HideOverlay();
    onItemsLoaded(loadedItemCount - previous);
    GoSelectItem(0);
}

// Lists the downloaded folders newest first. A folder that can't be read is logged or passed over,
// and the others still load.
void MenuScenarioBrowser2d::OnRequestDownloadedScenario(int max, OnItemsLoadedCallback onItemsLoaded)
{
    cancelCurrentQuery = true;
    std::vector<fs::path> folders = KorvunUGC::GetDownloadScenarioFolders();
    std::vector<std::pair<fs::file_time_type, fs::path>> dated;
    for (const fs::path& folder : folders) {
        std::error_code error;
        // With an error code this call does not throw; a folder whose time can't be read gets the
        // smallest time and sorts last.
        dated.emplace_back(fs::last_write_time(folder, error), folder);
    }
    std::stable_sort(dated.begin(), dated.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    const int count = static_cast<int>(dated.size());
    // The expected count, lowered for each folder skipped below: with 12 folders, a max of 10 and
    // nothing loaded yet it starts at 10, and two bad folders make it 8.
    int total = std::min(max + loadedItemCount, count);
    const int n = std::max(0, std::min(max, count - pagingProgress));
    const int previous = loadedItemCount;
    for (int k = 0; k < n; ++k) {
        const fs::path& folder = dated[static_cast<std::size_t>(pagingProgress)].second;
        // Moved on before anything can fail, so a bad folder is not tried again by the next
        // request.
        ++pagingProgress;
        const std::string full = folder.string();
        // The id is what follows the last underscore: "name_123" gives "123". Without an
        // underscore the text is empty and the id becomes 0.
        const std::string digits
            = full.substr(full.rfind('_') == std::string::npos ? full.size() : full.rfind('_') + 1);
        uint64_t id = 0;
        const std::string idText = digits.empty() ? "0" : digits;
        // The whole text must be a number that fits: "12ab" stops at the "a" and is refused, and
        // the row then carries id 0.
        if (auto [end, error] = std::from_chars(idText.data(), idText.data() + idText.size(), id);
            error != std::errc() || end != idText.data() + idText.size()) {
            Log::Warning("Failed to parse scenario id for path: {0}", full);
            id = 0;
        }
        auto text = eng::ReadFileText(folder / "meta.json", 1u << 20);
        if (text.HasError()) {
            Log::Error("Failed to read meta.json with exception: {0}", text.ErrorText());
            --total;
            continue;
        }
        if (text.Value().empty()) {
            --total;
            continue;
        }
        MetaVariables meta(folder.filename().string());
        if (auto read = eng::FromJsonText(meta, text.Value()); read.HasError()) {
            Log::Error("Failed to parse meta.json with exception: {0}", read.ErrorText());
            --total;
            continue;
        }
        std::vector<uint8_t> picture;
        const fs::path previewFile = folder / "images" / meta.preview;
        // A scenario may lack a preview, but one whose preview file exists and is empty or
        // unreadable is left out.
        if (!meta.preview.empty() && eng::FileExists(previewFile)) {
            auto bytes = eng::ReadFileBytes(previewFile, 16u << 20);
            if (bytes.HasError() || bytes.Value().empty()) {
                Log::Error(
                    "Failed to parse scenario: {0}'s preview icon at path {1}", meta.title, previewFile.string());
                --total;
                continue;
            }
            picture = std::move(bytes.Value());
        }
        MobileScenarioMeta author;
        if (auto authorText = eng::ReadFileText(folder / "AuthorData.json", 1u << 16);
            authorText.HasError() || eng::FromJsonText(author, authorText.Value()).HasError()) {
            Log::Error("Unable to find the author meta data {0}", (folder / "AuthorData.json").string());
            // Reset, because a failed parse may have filled some of the fields. The row stays,
            // with the default author and vote.
            author = MobileScenarioMeta {};
        }
        entries[ListType::Subscribed].emplace_back(ScenarioBrowserEntry(id, full, author.author, meta.title,
            meta.description, GetLastEditTextDateFormat(meta), std::span<const uint8_t>(picture), 0.0f, author.vote, "",
            meta.AsCustom().officialScenario, true, -1, -1, 0.0f, false));
    }
    loadedItemCount = total;
    auto& rows = entries[ListType::Subscribed];
    // Blank rows fill the list up to eight: three scenarios are followed by five. They are not in
    // the reported count, and whoever reads the rows must test for them.
    while (rows.size() < 8)
        rows.emplace_back(std::nullopt);
    HideOverlay();
    onItemsLoaded(total - previous);
    GoSelectItem(0);
}

} // namespace korvun::game
