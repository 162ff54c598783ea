#pragma once

#include "game/scenarios/MenuScenarioBrowser.h"

#include "foundation/steam/SteamWorkshop.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace com::korvunworks::foundation {
class KorvunUser;
} // namespace com::korvunworks::foundation

namespace eng {
class Button;
class TextField;
} // namespace eng

namespace korvun::game {

class Launcher;
class Partner;
class ScenarioAccountPanel;
class ScenarioBrowserItem3d;

/// The desktop screen for custom scenarios: official scenarios, the player's subscribed (downloaded) ones, the
/// sharing server's popular, new and searched scenarios (and the store workshop's, where the store runs), and the
/// player's local folders; a paged list on the left, the selected row's details, votes, play, unsubscribe and
/// report on the right.
class MenuScenarioBrowser3d final : public MenuScenarioBrowser {
    ENG_SCRIPT(MenuScenarioBrowser3d, 0)

public:
    struct TabBundle {
        bool showLanguage = false;
        bool showCategory = false;
        bool showSearch = false;
        bool showRatings = false;
        bool showWorkshopFunctionality = false;
        std::string secondaryHeader;
    };
    using ServerPage = com::korvunworks::foundation::Error<std::vector<KorvunUGC::ScenarioServerMeta>>;
    using QueryData = com::korvunworks::foundation::SteamWorkshop::QueryData;

    MenuScenarioBrowser3d();
    static MenuScenarioBrowser3d& Build(eng::Transform& canvas);

    eng::Handle<eng::Label> secondaryHeader;
    eng::Handle<eng::Button> playButton;
    eng::Handle<eng::Label> playButtonText;
    eng::Handle<eng::UiRect> leftPanel;
    eng::Handle<ScenarioBrowserItem3d> scenarioBrowserItem;
    eng::Handle<eng::UiRect> empty;
    eng::Handle<eng::Label> emptyText;
    eng::Handle<eng::Label> emptyButtonText;
    eng::Handle<eng::Image> voteup;
    eng::Handle<eng::Image> votedown;
    eng::Handle<eng::Button> unsubscribeButton;
    eng::Handle<eng::Label> downloadIndicator;
    std::optional<QueryData> cachedQuery;
    std::optional<ServerPage> mobileCachedQuery;
    /// The filters: each press steps to the next option; option 0 means no filter.
    eng::Handle<eng::Button> categoryDropdown;
    eng::Handle<eng::Button> languageDropdown;
    int32_t categoryIndex = 0;
    int32_t languageIndex = 0;
    eng::Handle<eng::TextField> textSearchField;
    eng::Handle<eng::UiRect> filterSearchParent;
    std::string searchTerm;
    static constexpr int32_t popularTabCapacityCap = 65;
    int32_t popularEntriesLoaded = 0;
    bool localTabOverride = false;
    bool showingStars = false;
    int32_t numItemsLoadedFromSteamQuery = 0;
    int32_t cachedPageMobile = -1;
    int32_t steamPagingProgress = 0;
    std::vector<MetaVariables::OfficialScenario> releasedOfficialScenarios;
    std::map<BrowserListType, TabBundle> tabBundles;
    uint32_t querySize = 50;

    // ---- Publishing the player's own scenarios ----
    eng::Handle<eng::Button> accountButton;
    /// On the local tab: publishes the selected scenario, or sends its changes when it is already published.
    eng::Handle<eng::Button> publishButton;
    /// On the local tab, for a published scenario: takes it off the sharing server.
    eng::Handle<eng::Button> takeDownButton;
    eng::Handle<ScenarioAccountPanel> accountPanel;
    /// The creator's account on the sharing server, restored from the device's record when the screen is made.
    std::shared_ptr<com::korvunworks::foundation::KorvunUser> account;
    /// A publication or a take-down is under way.
    bool publishing = false;

    void GoAccount();
    void GoPublish();
    void GoTakeDown();
    /// Shows the publishing buttons as the selected local scenario and the account stand.
    void RefreshPublishButtons();
    /// The sharing server's id of a local scenario folder's publication; 0 when it is not published.
    static int64_t PublishedId(const std::string& folder);

    void OnOfficialTab();
    void OnSubscribedTab();
    void OnPopularTab();
    void OnNewTab();
    void OnSearchTab();
    void OnLocalFilesTab();
    void SearchWorkshop();
    void ReloadGui() override;
    void OnScenarioSelect(ScenarioBrowserItem3d* item);
    void SetEntryVote(ScenarioBrowserEntry& entry, int32_t vote);
    void OnVoteUp();
    void OnVoteDown();
    void GoSubscribePlay();
    void MobileDownloadComplete(const KorvunUGC::ScenarioDownloadRequestMeta& downloadMeta, uint64_t id,
        const std::string& author, int32_t vote, float score, const std::string& tags);
    void OnUnsubscribe();
    void GoUnsubscribeServer(const ScenarioBrowserEntry& entry);
    void SharedUnsubscribe();
    void ShowErrorPopup(const std::string& error);
    void OnReport();
    void GoNoScenarios();
    void GoSteamWorkshop();
    /// The menu root's scenario-creator popup.
    void GoEditor();
    /// Opens this screen (when it is not the top one) on the local tab.
    void BrowseLocalFiles();
    void RefreshPlayButtonUI(bool isInstalled, bool isDownloading);
    void UpdateLeftPanel();
    static bool CheckIsInstalled(const ScenarioBrowserEntry* entry);
    static bool CheckIsDownloading(const ScenarioBrowserEntry* entry);
    void CheckIfShouldShowSubscribedIcon(bool shouldShow);
    void CheckIfShouldShowSubscribedIcon(ScenarioBrowserItem3d& cellView, const ScenarioBrowserEntry* entry);
    int32_t OfficialVote(MetaVariables::OfficialScenario scenario) const;
    /// The official map a row's scenario is played on: its overview's choice, else the region its tags name;
    /// none for official rows and when neither tells.
    static const Launcher* GetLauncherForCustomScenario(const ScenarioBrowserEntry& entry);
    /// The governor a row's scenario gives, found the same way.
    static const Partner* GetPartnerForCustomScenario(const ScenarioBrowserEntry& entry);

    float GetScenarioItemSize() override;
    eng::CellView* GetScenarioItem(int dataIndex, const GenerateItemFromTemplate& generateItemFromPrefab) override;
    void OnRequestItems(int maxExpectedItems, OnItemsLoadedCallback onItemsLoaded) override;
    void OnRequestScenarioItems(int maxExpectedItems, OnItemsLoadedCallback onItemsLoaded) override;
    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;

    // ---- Sources ----
    void OnRequestMobileScenarioItems(BrowserListType type, int maxExpectedItems, OnItemsLoadedCallback onItemsLoaded);
    com::korvunworks::foundation::Error<std::vector<MetaVariables>> LoadOfficialScenarioItems(int maxExpectedItems);
    static com::korvunworks::foundation::Error<std::vector<MetaVariables>> LoadLocalScenarioItems(
        int maxExpectedItems, int32_t& progress);
    void QueryServerSubscribed(OnItemsLoadedCallback onItemsLoaded);
    void HandleSteamQueryResult(
        BrowserListType type, const QueryData& result, OnItemsLoadedCallback onItemsLoaded, int maxExpectedItems);
    void HandleKorvunQueryResults(
        BrowserListType type, const ServerPage& meta, OnItemsLoadedCallback onItemsLoaded, int maxExpectedItems);
    void HandleSingleMobileScenarioLoaded(BrowserListType cachedType, int maxExpectedItems, int scenarioCount,
        int numUsed, OnItemsLoadedCallback onItemsLoaded);
    std::optional<std::string> GetLanguageSelection() const;
    std::optional<std::vector<std::string>> GetCategorySelection() const;

protected:
    void OnCreated() override;

private:
    std::shared_ptr<eng::Sprite> CellPreview(int index) const;
    /// Publishing's answers come after the screen may have gone: they check this first.
    std::shared_ptr<bool> m_publishingAlive = std::make_shared<bool>(true);
};

} // namespace korvun::game
