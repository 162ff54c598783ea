#pragma once

#include "game/scenarios/MenuScenarioBrowser.h"

#include "foundation/core/Error.h"

#include "eng/core/Math.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Button;
class TextField;
} // namespace eng

namespace korvun::game {

class DoRUV2d;
class MenuPlay;
class ScenarioBrowserItem2d;

/// The phone's search screen: one text field; finishing the edit goes back to the browser, which searches.
class MenuScenarioSearch2d final : public MenuScreen {
    ENG_SCRIPT(MenuScenarioSearch2d, 0)

public:
    static MenuScenarioSearch2d& Build(eng::Transform& canvas);
    eng::Handle<eng::TextField> inputField;
    std::string searchedText() const;
    /// Empties the field without raising its change events.
    void ResetSearchInput();
    void GoBack();
    void OnSearchFinished(const std::string& text);

private:
    std::vector<eng::Connection> m_listeners;
};

/// The phone screen on which the player finds and plays scenarios: official scenarios, the ones downloaded to
/// the device and the sharing server's popular, new, random and search lists, with a details panel and the play,
/// download, update, delete and report actions.
class MenuScenarioBrowser2d final : public MenuScenarioBrowser {
    ENG_SCRIPT(MenuScenarioBrowser2d, 0)

public:
    /// The flags of one tab.
    struct TabBundle {
        bool showRatings = false;
        bool showReport = false;
        bool allowShowDelete = false;
        bool showShields = false;
        bool showDateCreated = false;
        bool showDateUpdated = false;
    };
    /// Written as "AuthorData.json" into a downloaded scenario's folder.
    struct AuthorMeta {
        std::string author;
        void Reflect(eng::Fields& f);
    };
    using ServerPage = com::korvunworks::foundation::Error<std::vector<KorvunUGC::ScenarioServerMeta>>;

    MenuScenarioBrowser2d();
    static MenuScenarioBrowser2d& Build(eng::Transform& canvas, MenuScenarioSearch2d& search);

    eng::Handle<DoRUV2d> mainMenu;
    eng::Handle<ScenarioBrowserItem2d> scenarioBrowserItem;
    eng::Handle<eng::Label> scenarioDetails;
    int32_t loadedItemCount = 0;
    eng::Handle<MenuScenarioSearch2d> searchScreen;
    eng::Handle<eng::Button> playButton;
    eng::Handle<eng::Label> playButtonText;
    std::optional<ServerPage> cachedQuery;
    uint32_t querySize = 50;
    eng::Handle<MenuPopup> cachedDownloadPopup;
    eng::Coro::Id cachedDownloadCoroutine = 0;
    eng::Handle<eng::Button> reportButton;
    eng::Handle<eng::Button> deleteButton;
    std::vector<eng::Handle<eng::Image>> shields; ///< "on" or "off" by colour.
    eng::Handle<eng::UiRect> rightPanelOverlay;
    std::shared_ptr<eng::Sprite> downloadImage;
    std::shared_ptr<eng::Sprite> defaultImage;
    int32_t ratingThreshold = 5;
    std::map<BrowserListType, TabBundle> tabBundles;
    bool wasCancelled = false;
    eng::Handle<MenuPlay> playScreen; ///< Where "Load" of the saved-game question leads.

    void OnOfficialTab();
    void OnDownloadedTab();
    void OnPopularTab();
    void OnNewTab();
    void OnRandomTab();
    void OnSearchTab();
    void GoPlay() override;
    void GoDelete();
    void GoReport();
    void GoBack();

    float GetScenarioItemSize() override;
    eng::CellView* GetScenarioItem(int dataIndex, const GenerateItemFromTemplate& generateItemFromPrefab) override;
    void ReloadGui() override;
    void OnRequestScenarioItems(int maxExpectedItems, OnItemsLoadedCallback onItemsLoaded) override;
    void SetDescription(const std::string& author, const std::string& desc, const std::string& tags) override;
    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;

    void GoSelectItem(int dataIndex);
    void UpdatePlayDownloadUI();
    void UpdateDetailsPanel(const ScenarioBrowserEntry* entry);
    void ReloadShields();
    void QuickSaveCheck(const std::string& file);
    void CheckForUpdate(const ScenarioBrowserEntry& entry);
    void ShowUpdatePopup(uint64_t uniqueID, const std::string& url);
    void UpdateScenario(uint64_t uniqueID, const std::string& url);
    void CancelDownload();
    void DownloadComplete(const com::korvunworks::foundation::Error<KorvunUGC::ScenarioDownloadRequestMeta>& result,
        uint64_t id, const std::string& author);
    static void CacheAuthor(uint64_t id, const std::string& author);

    // ---- Row sources ----
    void OnRequestOfficialScenarios(int max, OnItemsLoadedCallback onItemsLoaded);
    void OnRequestDownloadedScenario(int max, OnItemsLoadedCallback onItemsLoaded);
    void HandleKorvunQueryResults(const ServerPage& result, OnItemsLoadedCallback onItemsLoaded, int maxExpectedItems,
        BrowserListType cachedDisplayType);

    /// The tabs this screen shows, in order.
    static constexpr BrowserListType kTabs[] = { BrowserListType::Official, BrowserListType::Subscribed,
        BrowserListType::Popular, BrowserListType::New, BrowserListType::Random, BrowserListType::Search };
    static bool IsServerTab(BrowserListType tab);

protected:
    void OnCreated() override;
    void OnEnabled() override;

private:
    void ResetEntries();
    void StartServerQuery(int maxExpectedItems, OnItemsLoadedCallback onItemsLoaded);
    void OnIconArrived(const KorvunUGC::ScenarioServerMeta& scenario, std::size_t indexInPage, std::string tags,
        const com::korvunworks::foundation::Error<std::shared_ptr<eng::Sprite>>& icon, BrowserListType requestTab,
        int numUsed, int maxExpectedItems, OnItemsLoadedCallback onItemsLoaded);
    void HideOverlay();
    bool Installed() const;
};

} // namespace korvun::game
