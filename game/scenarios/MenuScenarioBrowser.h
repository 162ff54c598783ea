#pragma once

#include "game/menus/MenuScreen.h"
#include "game/scenarios/ScenarioBrowserEntry.h"

#include "customscenarios/IScenarioLauncher.h"
#include "foundation/server/KorvunUGC.h"
#include "foundation/view/InfiniteScroller.h"

#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/coro/Coro.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Button;
class Image;
class Label;
class TextField;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::game {

class MenuPopup;
class ScenarioBrowserItem;

/// Shows or hides a part of a screen held by handle; nothing when the part has gone.
template <class Part> void ShowPart(const eng::Handle<Part>& part, bool shown)
{
    if (Part* object = part.Get()) object->GetEntity().SetActive(shown);
}

/// A browser's search field, in the menus' button colour over the parent's anchors, with its hint: its box takes
/// the taps and clicks that focus it.
eng::TextField& AddScenarioSearchField(
    eng::Transform& parent, const std::string& hint, int fontSize, eng::Vector2 anchorMin, eng::Vector2 anchorMax);

/// The screen both scenario browsers derive from: one list of rows per tab, the current tab and selected row,
/// the sharing client, the paged list it feeds, the launch of the selected scenario with the update check of a
/// downloaded one, the author data kept beside each download, and the description and date texts.
class MenuScenarioBrowser : public MenuScreen, public com::korvunworks::foundation::IInfiniteScrollerDelegate {
public:
    using KorvunUGC = com::korvunworks::foundation::KorvunUGC;
    using MetaVariables = com::korvunworks::foundation::MetaVariables;

    /// One value per tab.
    enum class BrowserListType : int32_t {
        Official = 0,
        Subscribed = 1,
        Popular = 2,
        New = 3,
        Search = 4,
        Local = 5,
        Random = 6
    };

    /// The author data of one downloaded server scenario ("AuthorData.json" in its folder).
    struct MobileScenarioMeta {
        std::string author;
        uint64_t id = 0;
        int32_t vote = 0;
        float score = 0.0f;
        std::string tags;
        void Reflect(eng::Fields& f);
    };

    /// A row, or an empty download slot (none).
    using Row = std::optional<ScenarioBrowserEntry>;

    MenuScenarioBrowser();

    eng::Handle<com::korvunworks::foundation::InfiniteScroller> scroller;
    eng::Handle<eng::UiRect> rightPanel;
    eng::Handle<eng::Image> preview;
    eng::Handle<eng::Label> title;
    eng::Handle<eng::Label> description;
    eng::Handle<eng::Image> newScenarioMarker;
    int32_t pagingProgress = 0;
    bool cancelCurrentQuery = false;
    int32_t numItemsLoadedFromCachedQuery = 0;
    std::shared_ptr<KorvunUGC> korvunUGC;
    std::map<BrowserListType, std::vector<Row>> entries;
    BrowserListType displayType = BrowserListType::Official;
    int32_t selectedScenarioIndex = -1;
    eng::Handle<MenuPopup> cachedUpdatePopup;
    eng::Coro::Id cachedUpdateCoroutine = 0;
    /// Why the last query of the sharing server gave no list (offline, or the server's refusal); empty once one
    /// came. Shown where the list would stand, so an empty tab is never a silent one.
    std::string serverProblem;
    /// The tabs whose rows come from the sharing server.
    static bool FromServer(BrowserListType type)
    {
        return type == BrowserListType::Popular || type == BrowserListType::New || type == BrowserListType::Search
            || type == BrowserListType::Random;
    }

    /// The row at selectedScenarioIndex of the current tab, or none.
    const ScenarioBrowserEntry* selectedScenario() const;
    std::optional<ScenarioBrowserEntry> GetSelectedScenario() const;
    /// The current tab's rows (an empty list for a tab without one).
    std::vector<Row>& CurrentRows();

    // ---- The paged list ----
    int GetTotalScrollerItems() override;
    float GetItemSize() override { return GetScenarioItemSize(); }
    eng::CellView* GetItem(int dataIndex, const GenerateItemFromTemplate& generateItemFromPrefab) override
    {
        return GetScenarioItem(dataIndex, generateItemFromPrefab);
    }
    void OnRequestItems(int maxExpectedItems, OnItemsLoadedCallback onItemsLoaded) override
    {
        OnRequestScenarioItems(maxExpectedItems, std::move(onItemsLoaded));
    }
    virtual float GetScenarioItemSize() = 0;
    virtual eng::CellView* GetScenarioItem(int dataIndex, const GenerateItemFromTemplate& generateItemFromPrefab) = 0;
    virtual void ReloadGui() = 0;
    virtual void OnRequestScenarioItems(int maxExpectedItems, OnItemsLoadedCallback onItemsLoaded) = 0;

    // ---- Playing ----
    void OnBack();
    /// Launches the selected row: an official scenario from the resources, any other from its folder.
    virtual void GoPlay();
    /// Plays, checks for an update or downloads the selected row, as it is installed or not.
    void GoPlayMobile(const std::function<bool()>& canPlayOfficialScenario,
        const std::function<void(const ScenarioBrowserEntry&)>& checkForUpdate,
        const std::function<bool()>& canPlayCustomScenario, const std::function<void()>& downloadScenario);
    void CheckForUpdate(const ScenarioBrowserEntry& entry);
    void ShowUpdatePopup(uint64_t uniqueID, const std::string& url);
    void UpdateScenario(uint64_t uniqueID, const std::string& url);
    void CancelUpdate();
    /// Records the server's date of a downloaded version as its copy's last-saved time.
    static void UpdateDateUpdated(uint64_t uniqueID, const std::string& dateUSformat);
    static void CacheMobileData(
        uint64_t id, const std::string& author, int32_t vote, float score, const std::string& tags);

    // ---- Texts ----
    /// The preview resource of an official scenario's record; none when missing.
    static std::shared_ptr<eng::Sprite> LoadPreviewSprite(const MetaVariables& meta);
    /// "7 Mar 2021"; empty for a scenario never saved.
    static std::string GetLastEditText(const MetaVariables& meta);
    /// "03/07/2021 14:05:00".
    static std::string GetLastEditTextDateFormat(const MetaVariables& meta);
    /// The details text for the current tab.
    virtual void SetDescription(const std::string& author, const std::string& desc, const std::string& tags);
    /// The popups' root: the menus' canvas.
    eng::Transform* PopupRoot() const;
    /// A server scenario's tags as a row shows them, joined by ", ".
    static std::string JoinTags(const std::vector<std::string>& tags);
    /// A clipped, scrolled list under parent fed by an infinite scroller, with its loading cell.
    static com::korvunworks::foundation::InfiniteScroller& BuildScenarioList(
        eng::Transform& parent, eng::Vector2 anchorMin, eng::Vector2 anchorMax, float loadingWidth);

    /// One tab button: its tab, its English label and what pressing it does.
    struct TabSpec {
        BrowserListType type;
        const char* label;
        std::function<void()> action;
    };
    /// A row of tab buttons from `left`, `step` apart (both as parts of the parent's width), at height y; each
    /// press plays the click and runs its action.
    void BuildTabs(
        eng::Transform& parent, const std::vector<TabSpec>& tabs, float left, float step, float y, eng::Vector2 size);

    /// The tab buttons; the current tab's is highlighted.
    std::map<BrowserListType, eng::Handle<eng::Button>> tabButtons;

protected:
    void OnCreated() override;
    /// Reads a folder's "meta.json" into a record for that folder; the reason when it cannot.
    static com::korvunworks::foundation::Error<MetaVariables> ReadMeta(const std::filesystem::path& folder);
    /// Answers the launcher of a scenario picked here: the menu root.
    com::korvunworks::foundation::GetScenarioLauncher LauncherGetter() const;
    /// Makes the tab current, highlights its button and reloads the list.
    void SetTab(BrowserListType tab);

    std::vector<eng::Connection> m_clicks;
};

} // namespace korvun::game
