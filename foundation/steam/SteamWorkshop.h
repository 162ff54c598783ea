#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace com::korvunworks::foundation {

/// The desktop store's workshop of user items as the scenario browsers use it. This build has no store: the
/// handler answers every query with an empty page, every preview with a failure and every vote with none, each
/// on the main thread at the next frame, as a store answers later.
class SteamWorkshop {
public:
    /// One result page of a workshop query; `response` is the store's result code (0 for success).
    struct QueryData {
        /// The items of the page, one entry per item in each array; tags are comma-separated.
        struct Body {
            int32_t total = 0;
            std::vector<uint64_t> ids;
            std::vector<std::string> tags;
            std::vector<std::string> titles;
            std::vector<std::string> descriptions;
            std::vector<int32_t> scores;
        };
        int32_t response = 0;
        int32_t pagingProgress = 0;
        int32_t totalResultsAvailable = 0;
        int32_t page = 0;
        Body body;
        Body meta;
    };

    enum class UserUGCList { k_EUserUGCList_Subscribed };
    enum class UserUGCListSortOrder { k_EUserUGCListSortOrder_LastUpdatedDesc };
    enum class UGCMatchingUGCType { k_EUGCMatchingUGCType_Items_ReadyToUse };
    enum class UGCQuery : int32_t {
        k_EUGCQuery_RankedByVote = 0,
        k_EUGCQuery_RankedByPublicationDate = 1,
        k_EUGCQuery_RankedByTrend = 2,
    };

    using OnQueryResult = std::function<void(const QueryData&)>;
    using OnPreview = std::function<void(const std::vector<uint8_t>& data, uint64_t itemId, bool success)>;
    using OnAuthorName = std::function<void(const std::optional<std::string>& name, uint64_t itemId)>;
    using OnVote = std::function<void(int32_t vote, uint64_t itemId, int32_t result)>;

    /// The store's user-content handler.
    class SteamUGCHandler {
    public:
        /// The store's number of results per page.
        static constexpr int32_t MaxResultsPerQuery = 50;

        void QueryFilteredUGCContent(UserUGCList list, UserUGCListSortOrder order, UGCMatchingUGCType type,
            int32_t pageNumber, OnQueryResult onResult);
        void QueryAllUGCContent(UGCQuery query, OnQueryResult onResult, bool matchAnyTags, int32_t pageNumber,
            std::vector<std::string> tagTexts, std::optional<std::string> searchText);
        void DownloadPreviewFile(uint64_t itemId, OnPreview callback);
        void GetCachedUGCFileAuthorName(uint64_t itemId, OnAuthorName callback);
        void GetUGCUserPublishedItemVoteType(uint64_t publishId, OnVote callback);
        void SetItemVote(uint64_t publishId, int32_t vote, OnVote callback);
        /// The item's install state flags; none without a store.
        uint32_t GetItemState(uint64_t publishId) const;
        /// The install folder of an installed item; none without a store.
        std::optional<std::string> GetItemInstallInfo(uint64_t itemId) const;

    private:
        static void AnswerEmpty(int32_t pageNumber, OnQueryResult onResult);
    };

    SteamUGCHandler steamUGCHandler;
};

} // namespace com::korvunworks::foundation
