/*
 * Checks that the store hooks stay harmless when no store is running: there is no launch handler,
 * and workshop queries still call back, a few frames later, with empty or failed results.
 */
#include "foundation/steam/SteamLaunch.h"
#include "foundation/steam/SteamManager.h"
#include "foundation/steam/SteamShadowUGC.h"

#include "eng/test/Harness.h"

#include <gtest/gtest.h>

namespace server_tests {
namespace {

using com::korvunworks::foundation::SteamLaunchHandler;
using com::korvunworks::foundation::SteamManager;
using com::korvunworks::foundation::SteamShadowUGC;
using com::korvunworks::foundation::SteamWorkshop;

TEST(SteamHooksTest, WithoutTheStoreNothingStartsAndTheWorkshopAnswersEmptyPagesLater)
{
    eng::test::Harness harness;
    EXPECT_FALSE(SteamManager::Initialized());
    EXPECT_EQ(SteamManager::GetLaunchHandler<SteamLaunchHandler>(), nullptr);
    SteamManager::sharedInstance().HandleNewLaunchQuery();

    auto& handler = SteamManager::Workshop().steamUGCHandler;
    std::vector<std::string> answers;
    // Asks for page 2, and the answer repeats that number with a total of 0, so a caller can still
    // match the answer to its request.
    handler.QueryAllUGCContent(
        SteamWorkshop::UGCQuery::k_EUGCQuery_RankedByVote,
        [&](const SteamWorkshop::QueryData& page) {
            answers.push_back("page " + std::to_string(page.page) + " of " + std::to_string(page.body.total));
        },
        false, 2, { "Real World" }, std::nullopt);
    handler.DownloadPreviewFile(41, [&](const std::vector<uint8_t>& bytes, uint64_t id, bool success) {
        // Writes "failed" only if success is false and no bytes came; either one alone would give
        // "came".
        answers.push_back("preview " + std::to_string(id) + (success || !bytes.empty() ? " came" : " failed"));
    });
    handler.GetCachedUGCFileAuthorName(
        41, [&](const std::optional<std::string>& name, uint64_t) { answers.push_back(name.value_or("no author")); });
    EXPECT_TRUE(answers.empty()) << "a store answers later, never inside the call";
    harness.Step(2);
    // The three answers arrive in the order of the calls.
    EXPECT_EQ(answers, (std::vector<std::string> { "page 2 of 0", "preview 41 failed", "no author" }));
    // Unlike the queries above, this one answers directly, with an empty optional for an item that
    // is not installed.
    EXPECT_FALSE(handler.GetItemInstallInfo(41).has_value());

    // The store build's scenario client is a client of the sharing server without an account.
    SteamShadowUGC client("https://scenarios.example.org/quellmark");
    EXPECT_FALSE(client.userSessionValid());
    EXPECT_EQ(client.rootURL, "https://scenarios.example.org/quellmark");
}

} // namespace
} // namespace server_tests
