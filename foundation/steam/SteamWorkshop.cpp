/*
 * Answers workshop queries without a store. Query methods return early when given no callback;
 * otherwise they pack the arguments into a closure and hand it to one helper, whose coroutine
 * waits a frame before calling it. A callback therefore does not run inside the call that asked
 * for it. The two item getters answer directly.
 */
#include "foundation/steam/SteamWorkshop.h"

#include "foundation/core/RoutineRunner.h"

#include "eng/coro/Coro.h"

namespace com::korvunworks::foundation {

using korvun::engine::RoutineRunner;
using Handler = SteamWorkshop::SteamUGCHandler;

namespace {
/// Runs the answer on the main thread at the next frame, as the store's answers come.
void Later(std::function<void()> answer)
{
    // The answer is passed as a parameter because parameters move into the coroutine frame and
    // outlive the yield; a capture would die with the temporary lambda.
    RoutineRunner::Start([](std::function<void()> then) -> eng::Coro {
        co_yield eng::NextFrame {};
        then();
    }(std::move(answer)));
}
} // namespace

void Handler::AnswerEmpty(int32_t pageNumber, OnQueryResult onResult)
{
    if (!onResult) return;
    Later([pageNumber, onResult = std::move(onResult)] {
        // Only the page number is filled in: a query for page 3 gets page 3, response 0 and no
        // items.
        QueryData empty;
        empty.page = pageNumber;
        onResult(empty);
    });
}

void Handler::QueryFilteredUGCContent(
    UserUGCList, UserUGCListSortOrder, UGCMatchingUGCType, int32_t pageNumber, OnQueryResult onResult)
{
    AnswerEmpty(pageNumber, std::move(onResult));
}

void Handler::QueryAllUGCContent(
    UGCQuery, OnQueryResult onResult, bool, int32_t pageNumber, std::vector<std::string>, std::optional<std::string>)
{
    AnswerEmpty(pageNumber, std::move(onResult));
}

void Handler::DownloadPreviewFile(uint64_t itemId, OnPreview callback)
{
    if (!callback) return;
    Later([itemId, callback = std::move(callback)] { callback({}, itemId, false); });
}

void Handler::GetCachedUGCFileAuthorName(uint64_t itemId, OnAuthorName callback)
{
    if (!callback) return;
    Later([itemId, callback = std::move(callback)] { callback(std::nullopt, itemId); });
}

void Handler::GetUGCUserPublishedItemVoteType(uint64_t publishId, OnVote callback)
{
    if (!callback) return;
    Later([publishId, callback = std::move(callback)] { callback(0, publishId, 0); });
}

void Handler::SetItemVote(uint64_t publishId, int32_t vote, OnVote callback)
{
    if (!callback) return;
    // The requested vote is echoed with result 0 but not stored, so a later vote query still
    // answers 0.
    Later([publishId, vote, callback = std::move(callback)] { callback(vote, publishId, 0); });
}

uint32_t Handler::GetItemState(uint64_t) const
{
    return 0;
}

std::optional<std::string> Handler::GetItemInstallInfo(uint64_t) const
{
    return std::nullopt;
}

} // namespace com::korvunworks::foundation
