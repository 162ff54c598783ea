/*
 * Checks publishing, updating and deleting scenarios as a logged-in author against a local test
 * server. A publish first sends the metadata, and the id in the answer then addresses the requests
 * for the archive and the icon. A publish record in the scenario folder turns the creation into an
 * update. The helpers wrap the callback calls and wait, so each test reads as a plain sequence of
 * steps.
 */
#include "foundation/data/PublishItem.h"
#include "foundation/server/KorvunUGC.h"
#include "foundation/server/KorvunUser.h"

#include "tests/foundation/server/ServerTestRig.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace server_tests {
namespace {

using com::korvunworks::foundation::Error;
using com::korvunworks::foundation::KorvunUGC;
using com::korvunworks::foundation::KorvunUser;
using com::korvunworks::foundation::NetworkError;
using korvun::engine::PublishItem;
using ::testing::HasSubstr;
using Meta = KorvunUGC::ScenarioServerMeta;

class KorvunUGCPublishTest : public ServerTestRig {
protected:
    void SetUp() override
    {
        // The base must be set up before the login, which needs the running server. The account
        // has to exist before it can log in.
        ServerTestRig::SetUp();
        server.AddAccount("mara@example.org", "Mara", "correct horse");
        std::optional<NetworkError> in;
        user->Login("mara@example.org", "correct horse", [&](const NetworkError& e) { in = e; });
        // Login answers later through its callback, so the test waits for it. A fatal failure in
        // SetUp keeps the test body from running without a session.
        ASSERT_TRUE(RunUntil([&] { return in.has_value(); }));
        ASSERT_FALSE(in->HasError()) << in->ErrorText();
    }
    /// A local scenario folder with a preview, optionally with a publish record.
    fs::path Folder(const std::string& name, std::optional<PublishItem> record = std::nullopt)
    {
        const fs::path folder = scratch.Path() / name;
        for (const auto& [file, bytes] : files) {
            // The preview lies in a subfolder, so the parent of each file is created before it is
            // written.
            fs::create_directories((folder / file).parent_path());
            EXPECT_FALSE(eng::WriteFileText(folder / file, bytes).HasError());
        }
        if (record) PublishItem::SaveLocalItem(folder.string(), *record);
        return folder;
    }
    // Starts a publish and waits for its answer. If none comes, the result is a failure reading
    // "no answer", so callers can look at the error without testing for an empty value.
    Error<Meta> Upload(const KorvunUGC& by, const fs::path& folder, const std::string& icon, bool onlyMeta = false)
    {
        Meta meta;
        meta.author = "Mara";
        meta.title = "Dust Devil";
        meta.description = "Storms over the valley";
        meta.tags = { "Real World" };
        std::optional<Error<Meta>> result;
        by.PublishOrUpdateScenario(
            folder.string(), icon, meta, [&](const Error<Meta>& r) { result = r; }, onlyMeta);
        EXPECT_TRUE(RunUntil([&] { return result.has_value(); }));
        return result.value_or(Error<Meta>::Failure("no answer"));
    }
    // The outer optional is empty when no answer came. The pair holds the id reported back and the
    // outcome of the deletion.
    std::optional<std::pair<std::string, Error<>>> Delete(const KorvunUGC& by, const std::string& id, bool byServerId)
    {
        std::optional<std::pair<std::string, Error<>>> result;
        by.DeleteScenario(
            id, [&](const std::string& publishId, const Error<>& e) { result.emplace(publishId, e); }, byServerId);
        RunUntil([&] { return result.has_value(); });
        return result;
    }

    // The client shares this user object, so the login in SetUp also gives the client its session.
    // The user must be declared first, because the client is built from it.
    std::shared_ptr<KorvunUser> user = std::make_shared<KorvunUser>(server.AccountRoot());
    KorvunUGC client { server.Root(), user };
    const std::map<std::string, std::string> files { { "meta.json", R"({"title":"Dust Devil"})" },
        { "overview.json", "{}" }, { "images/preview.png", "picture bytes" } };
};

TEST_F(KorvunUGCPublishTest, ANewScenarioIsCreatedThenItsArchiveAndIconGoToItsNewId)
{
    const fs::path folder = Folder("Dust Devil");
    auto published = Upload(client, folder, (folder / "images/preview.png").string());
    ASSERT_FALSE(published.HasError()) << published.ErrorText();
    EXPECT_EQ(published.GetValue().uniqId, 9000);
    auto metadata = server.RequestsTo("/quellmark/scenarios");
    // One request each for metadata, archive and icon. They share a path and differ only in the
    // query, which the path lookup leaves aside.
    ASSERT_EQ(metadata.size(), 3u);
    EXPECT_EQ(metadata[0].target, "/quellmark/scenarios");
    // The text is compared whole: a creation carries no uniqId, and the tags set by Upload are
    // expected only in the update test.
    EXPECT_EQ(metadata[0].body,
        R"({"scenarioMetaDataArray":[{"author":"Mara","title":"Dust Devil","description":"Storms over the valley"}]})");
    EXPECT_EQ(metadata[1].target, "/quellmark/scenarios?type=data&id=9000");
    EXPECT_EQ(metadata[2].target, "/quellmark/scenarios?type=icon&id=9000");
    for (const auto& request : metadata) {
        // The session travels in the header and must not appear in the address.
        EXPECT_EQ(request.headers.at("Authorization"), "Session " + user->sessionId);
        EXPECT_THAT(request.target, ::testing::Not(HasSubstr(user->sessionId)));
    }
    EXPECT_EQ(server.Find(9000)->icon, "picture bytes");
    EXPECT_FALSE(fs::exists(folder / "publish.json")) << "no record is made for a folder without one";
    EXPECT_TRUE(fs::is_empty(KorvunUGC::GetTemporaryCacheFolder())) << "the upload archive is deleted";

    // What went up comes down as the same folder, and plays from there.
    KorvunUGC reader { server.Root() };
    std::optional<Error<KorvunUGC::ScenarioDownloadRequestMeta>> down;
    EXPECT_TRUE(RunToEnd(reader.DownloadScenario(9000, [&](const auto& r) { down = r; })));
    ASSERT_FALSE(down->HasError()) << down->ErrorText();
    EXPECT_EQ(Files(KorvunUGC::GetScenarioRoot(9000)), files);

    // It is taken down again by its author.
    auto deleted = Delete(client, "9000", true);
    ASSERT_TRUE(deleted.has_value());
    EXPECT_EQ(deleted->first, "9000");
    EXPECT_FALSE(deleted->second.HasError()) << deleted->second.ErrorText();
    EXPECT_FALSE(server.Find(9000).has_value());
}

TEST_F(KorvunUGCPublishTest, AFolderWithAPublishRecordIsUpdatedByItsServerIdAndTheRecordNotesIt)
{
    test_support::ScenarioSharingServer::Scenario known;
    // The scenario already stands on the server under the id that the folder's record will name.
    known.uniqId = 321;
    known.author = "Mara";
    server.Add(known);
    // The record holds two ids, 5551 as publishId and 321 as korvunPublishId. The second one
    // selects the scenario to update.
    const fs::path folder = Folder("Known", PublishItem("5551", "321", true, PublishItem::Visibility::Public, 42));
    // The icon path points to a file that does not exist. That costs only a warning in the log,
    // and the upload still succeeds.
    auto updated = Upload(client, folder, (folder / "images/missing.png").string());
    ASSERT_FALSE(updated.HasError()) << updated.ErrorText();
    EXPECT_EQ(updated.GetValue().uniqId, 321);
    const auto body = nlohmann::json::parse(server.RequestsTo("/quellmark/scenarios")[0].body);
    EXPECT_EQ(body["scenarioMetaDataArray"][0]["uniqId"], 321);
    EXPECT_FALSE(body["scenarioMetaDataArray"][0].contains("id"));
    EXPECT_EQ(body["scenarioMetaDataArray"][0]["tags"], nlohmann::json::array({ "Real World" }));
    EXPECT_EQ(server.Find(321)->title, "Dust Devil");
    // Reads the record back from disk: both ids and the publish time of 42 have survived the
    // update.
    auto record = PublishItem::LoadLocalItem(folder.string());
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->korvunPublishId(), "321");
    EXPECT_EQ(record->publishId(), "5551");
    EXPECT_EQ(record->localTicksLastPublished(), 42);
    EXPECT_TRUE(log.Contains("Warning", "Failed to get scenario icon for upload to Korvun server."));

    // Only the metadata: one request, the id as it was.
    const std::size_t before = server.RequestsTo("/quellmark/scenarios").size();
    // The new folder has no record, so there is no id to send, and the result keeps 0. The archive
    // and icon requests are left out.
    auto metaOnly = Upload(client, Folder("Fresh"), "", true);
    ASSERT_FALSE(metaOnly.HasError());
    EXPECT_EQ(metaOnly.GetValue().uniqId, 0);
    EXPECT_EQ(server.RequestsTo("/quellmark/scenarios").size(), before + 1);
}

TEST_F(KorvunUGCPublishTest, PublishingAndDeletionFailWithTheirReasons)
{
    KorvunUGC anonymous { server.Root() };
    // The login in SetUp has already sent requests, so the test compares with a starting count
    // instead of zero.
    const std::size_t before = server.Requests().size();
    EXPECT_EQ(Upload(anonymous, Folder("A"), "").ErrorText(),
        "Failed to upload scenario data: Could not obtain session authentication token, current user session is "
        "not valid.");
    auto notLoggedIn = Delete(anonymous, "9", true);
    EXPECT_THAT(notLoggedIn->second.ErrorText(), HasSubstr("not logged in"));
    EXPECT_EQ(server.Requests().size(), before) << "nothing was sent without a session";

    // The text reports the status code and not the "Banned" of the reply body.
    server.SetCanned("/quellmark/scenarios", { 401, R"({"ok":false,"error":"Banned","type":"auth"})" });
    EXPECT_EQ(Upload(client, Folder("B"), "").ErrorText(), "Failed to make request. Error code received: 401");
    server.SetCanned("/quellmark/scenarios", { 200, R"({"ok":false})" });
    EXPECT_EQ(Upload(client, Folder("C"), "").ErrorText(),
        "Failed to upload scenario data, server did not update any scenarios but no error was given.");
    server.SetCanned("/quellmark/scenarios", { 200, "<html/>", "text/html" });
    EXPECT_THAT(Upload(client, Folder("D"), "").ErrorText(), HasSubstr("Exception when retrieving server response: "));
    // The deletions below need the test server's own answers, not the prepared one.
    server.ClearCanned();

    test_support::ScenarioSharingServer::Scenario other;
    other.uniqId = 44;
    other.author = "Someone else";
    server.Add(other);
    // The logged-in author is Mara, so the server refuses, and scenario 44 must still exist at the
    // end.
    EXPECT_EQ(Delete(client, "44", true)->second.ErrorText(), "This scenario belongs to another author.");
    // With false the id goes out as steamId instead of the server's own id. Only the address of
    // the request matters here, so the answer is ignored.
    Delete(client, "777", false);
    EXPECT_EQ(server.Requests().back().target, "/quellmark/scenarios?steamId=777");
    EXPECT_TRUE(server.Find(44).has_value());
}

} // namespace
} // namespace server_tests
