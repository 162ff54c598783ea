/*
 * Checks the client's reading side against a local test server: listing, downloading, update
 * checks, ratings, reports and icons. The calls are coroutines that must be run to their end, and
 * most give their outcome to a callback. Downloads and cached icons leave files on disk, so many
 * tests look at folders as well as answers. Replies that are malformed, too large or misleading
 * must end in a clear error and leave installed scenarios as they were.
 */
#include "foundation/server/KorvunUGC.h"

#include "foundation/server/KorvunUser.h"

#include "eng/io/Png.h"
#include "eng/render/Sprite.h"
#include "eng/render/Texture.h"
#include "tests/foundation/server/ServerTestRig.h"
#include "tests/support/SourceDir.h"

#include <gmock/gmock.h>

namespace server_tests {
namespace {

using com::korvunworks::foundation::Error;
using com::korvunworks::foundation::KorvunUGC;
using com::korvunworks::foundation::KorvunUser;
using test_support::ScenarioSharingServer;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ListType = KorvunUGC::ScenarioListType;
using ScenarioList = std::vector<KorvunUGC::ScenarioServerMeta>;

// Encodes a real picture of 4 by 4 pixels, four bytes each, because the icon test needs bytes that
// decode into a texture.
std::string Png()
{
    const std::vector<uint8_t> rgba(4 * 4 * 4, 200);
    auto png = eng::EncodePng(4, 4, rgba);
    return std::string(png.Value().begin(), png.Value().end());
}

class KorvunUGCTest : public ServerTestRig {
protected:
    // Built without a user, so requests in these tests carry no session.
    KorvunUGC client { server.Root() };

    // Runs a list query to its end and returns what the callback received. The starting value is a
    // failure, so a callback that never runs shows up as "no answer" and not as an empty list.
    // Language, tags and the other optional filters stay unset.
    Error<ScenarioList> Query(ListType type, const std::string& search, uint32_t page, uint32_t perPage)
    {
        Error<ScenarioList> result = Error<ScenarioList>::Failure("no answer");
        EXPECT_TRUE(RunToEnd(client.QueryFilteredScenarios(type, search, page, perPage, std::nullopt, std::nullopt,
            std::nullopt, std::nullopt, false, "", [&](const Error<ScenarioList>& r) { result = r; })));
        return result;
    }
    // Works like Query: the failure set at the start remains if the callback is never called.
    Error<KorvunUGC::ScenarioDownloadRequestMeta> Download(uint64_t id)
    {
        auto result = Error<KorvunUGC::ScenarioDownloadRequestMeta>::Failure("no answer");
        EXPECT_TRUE(RunToEnd(client.DownloadScenario(id, [&](const auto& r) { result = r; })));
        return result;
    }
    void AddScenarios(int count)
    {
        // Ids and titles both count from 1, so scenario 23 is the last of 23.
        for (int i = 0; i < count; ++i) {
            ScenarioSharingServer::Scenario s;
            s.uniqId = 1 + i;
            s.title = "Scenario " + std::to_string(1 + i);
            s.author = "Mara";
            server.Add(s);
        }
    }
    // Kept as a map from relative path to content, the form Files returns, so an unpacked folder
    // can be compared in one step.
    const std::map<std::string, std::string> scenarioFiles { { "meta.json", R"({"title":"Dust Devil"})" },
        { "overview.json", "{}" }, { "images/preview.png", "not really a picture" } };
};

TEST_F(KorvunUGCTest, AListQueryAsksWhatItsFiltersSayAndNeverSendsASpaceAsPlus)
{
    struct Case {
        ListType type;
        std::string search;
        uint32_t page, perPage;
        std::optional<std::string> language;
        std::optional<std::vector<std::string>> tags;
        std::string address; ///< After the root.
    };
    // Pages count from 1, so page 3 of 50 starts at (3 - 1) * 50 = 100, while pages 0 and 1 both
    // send no start. Favourites have no tab. Blank tags are dropped before joining, and if none
    // remain the category is left out. A language that is set but empty is still sent, unlike one
    // that is not set. The ç becomes its two UTF-8 bytes, %C3%A7.
    const std::vector<Case> cases {
        { ListType::Featured, "", 3, 50, {}, {}, "/scenarios?count=50&full=0&from=100&tab=featured" },
        { ListType::New, "", 1, 50, {}, {}, "/scenarios?count=50&full=0&tab=new" },
        { ListType::All, "", 0, 50, {}, {}, "/scenarios?count=50&full=0&tab=all" },
        { ListType::Favourites, "", 0, 10, {}, {}, "/scenarios?count=10&full=0" },
        { ListType::All, "dust devil+1", 0, 10, {}, {}, "/scenarios?count=10&full=0&search=dust%20devil%2B1&tab=all" },
        { ListType::All, "", 0, 10, {}, std::vector<std::string> { "Real World", "", "Hard" },
            "/scenarios?count=10&full=0&tab=all&category=Real%20World%2CHard" },
        { ListType::All, "", 0, 10, {}, std::vector<std::string> { "", "" }, "/scenarios?count=10&full=0&tab=all" },
        { ListType::New, "", 0, 10, std::string(""), {}, "/scenarios?count=10&full=0&tab=new&language=" },
        { ListType::New, "", 0, 10, std::string("Français"), {},
            "/scenarios?count=10&full=0&tab=new&language=Fran%C3%A7ais" },
    };
    // The whole address is compared, so the order of the parameters counts as well as their
    // values.
    for (const Case& c : cases)
        EXPECT_EQ(client.QueryAddress(c.type, c.search, c.page, c.perPage, c.language, c.tags, false, ""),
            server.Root() + c.address);
    // A user id goes in as given when it is a number, and never when it could add parameters of its own.
    EXPECT_THAT(client.QueryAddress(ListType::All, "", 0, 25, {}, {}, true, "42"), HasSubstr("&full=1&uid=42"));
    EXPECT_THAT(
        client.QueryAddress(ListType::All, "", 0, 25, {}, {}, true, "42&tab=x"), ::testing::Not(HasSubstr("uid")));
}

TEST_F(KorvunUGCTest, PagesOfTheServersListArriveAsScenarioRecords)
{
    AddScenarios(23);
    auto first = Query(ListType::All, "", 1, 10);
    ASSERT_FALSE(first.HasError()) << first.ErrorText();
    ASSERT_EQ(first.GetValue().size(), 10u);
    EXPECT_EQ(first.GetValue()[0].title, "Scenario 1");
    EXPECT_EQ(first.GetValue()[0].uniqId, 1);
    EXPECT_EQ(first.GetValue()[0].author, "Mara");
    // With 23 scenarios in pages of 10, the third page starts at offset 20 and holds the last
    // three.
    auto third = Query(ListType::All, "", 3, 10);
    ASSERT_EQ(third.GetValue().size(), 3u);
    EXPECT_EQ(third.GetValue()[2].title, "Scenario 23");
    // This looks at the newest request, so it must come before the search query below.
    EXPECT_THAT(server.RequestsTo("/quellmark/scenarios").back().target, HasSubstr("&from=20"));
    EXPECT_EQ(Query(ListType::All, "Scenario 2", 0, 50).GetValue().size(), 5u); // 2, 20 to 23
}

TEST_F(KorvunUGCTest, AHostileListingIsRefusedOrCappedWithAClearMessage)
{
    // A well-formed listing that claims the largest 32-bit total and holds 500 rows, though a page
    // of 50 is asked for. Every row but the first gets a comma in front.
    std::string absurd = R"({"totalResults":2147483647,"scenarioMetaDataArray":[)";
    for (int i = 0; i < 500; ++i)
        absurd += std::string(i ? "," : "") + R"({"title":"spam","uniqId":)" + std::to_string(i) + "}";
    absurd += "]}";
    struct Case {
        const char* what;
        ScenarioSharingServer::Canned reply;
        std::optional<std::size_t> rows; ///< None: refused.
        std::string message;
    };
    // Too many rows are not an error: the list is cut to the 50 asked for and a warning is logged.
    // The other replies are refused. The last one is 5 MiB of spaces before an empty object, which
    // is valid JSON, so it is its size that rules it out.
    const std::vector<Case> cases {
        { "more rows than the page", { 200, absurd }, 50, "The scenario server listed 500 scenarios for a page of 50" },
        { "an error status", { 503, "overloaded", "text/plain" }, {}, "HTTP/1.1 503" },
        { "not JSON", { 200, "<html>maintenance</html>", "text/html" }, {},
            "Exception when retrieving server response: " },
        { "a list of the wrong kind", { 200, R"({"scenarioMetaDataArray":{"title":1}})" }, {},
            "Exception when retrieving server response: " },
        { "too large", { 200, std::string(5u << 20, ' ') + "{}" }, {}, "larger than a listing may be" },
    };
    for (const Case& c : cases) {
        server.SetCanned("/quellmark/scenarios", c.reply);
        auto result = Query(ListType::All, "", 0, 50);
        if (c.rows) {
            ASSERT_FALSE(result.HasError()) << c.what;
            EXPECT_EQ(result.GetValue().size(), *c.rows) << c.what;
            EXPECT_THAT(log.At("Warning"), testing::Contains(HasSubstr(c.message))) << c.what;
        } else {
            ASSERT_TRUE(result.HasError()) << c.what;
            EXPECT_THAT(result.ErrorText(), HasSubstr(c.message)) << c.what;
        }
    }
    // Without a callback the refusal is logged as an error.
    server.SetCanned("/quellmark/scenarios", { 200, "garbage", "text/plain" });
    // With no callback to receive the error, the log is the one place where it can be seen.
    EXPECT_TRUE(RunToEnd(client.QueryFilteredScenarios(ListType::All, "", 0, 50, {}, {}, {}, {}, false, "", nullptr)));
    EXPECT_THAT(log.At("Error"), testing::Contains(HasSubstr("Exception when retrieving server response: ")));
}

TEST_F(KorvunUGCTest, ADownloadIsUnpackedIntoItsScenarioFolderAndLeavesNoStagingBehind)
{
    ScenarioSharingServer::Scenario s;
    s.uniqId = 77;
    s.title = "Dust Devil";
    // The files are packed under the top folder "scenario", which the client looks for and which
    // does not appear in the installed path.
    s.archive = ArchiveOf(scenarioFiles);
    s.dateUpdated = "11/02/2026 09:30:00";
    server.Add(s);
    auto result = Download(77);
    ASSERT_FALSE(result.HasError()) << result.ErrorText();
    // The date comes through as the server's text, unchanged.
    EXPECT_EQ(result.GetValue().dateUpdated, "11/02/2026 09:30:00");
    const fs::path root = persistent.Path() / "custom_scenarios";
    EXPECT_EQ(KorvunUGC::GetScenarioRoot(77), root / "scenario_77");
    EXPECT_EQ(Files(root / "scenario_77"), scenarioFiles);
    // Both the unpacking folder and the downloaded zip must be gone once the scenario is in place.
    EXPECT_FALSE(fs::exists(root / "temp"));
    EXPECT_FALSE(fs::exists(root / "77.zip"));
    EXPECT_TRUE(KorvunUGC::IsInstalled(KorvunUGC::GetScenarioRoot(77)));
    // A download takes two steps: this request returns the archive's address, and the archive is
    // then fetched from there. Only the first step goes to this path, hence one request.
    auto asked = server.RequestsTo("/quellmark/scenarios_download");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].target, "/quellmark/scenarios_download?id=77");
    EXPECT_EQ(asked[0].headers["Accept"], "application/json");
    EXPECT_EQ(asked[0].body, ""); // no account: no session in the form

    // A new version replaces the old folder whole.
    const std::map<std::string, std::string> newer { { "meta.json", R"({"title":"Dust Devil II"})" } };
    s.archive = ArchiveOf(newer);
    server.Add(s);
    EXPECT_FALSE(Download(77).HasError());
    // Every folder under the root counts, so 1 means that the second download left neither a
    // staging folder nor a second copy.
    EXPECT_EQ(KorvunUGC::GetNumDownloadedScenarios(), 1);
    EXPECT_TRUE(KorvunUGC::DeleteDownloadedScenario(77));
    EXPECT_FALSE(fs::exists(root / "scenario_77"));
    // Deleting a scenario that is not installed returns false, and the check below shows that it
    // logs no error.
    EXPECT_FALSE(KorvunUGC::DeleteDownloadedScenario(12345));
    EXPECT_TRUE(log.At("Error").empty());
}

TEST_F(KorvunUGCTest, HostileDownloadRepliesAndArchivesAreRefusedAndTheCopyOnTheDeviceIsKept)
{
    const fs::path root = persistent.Path() / "custom_scenarios";
    // An earlier copy that no refused download may touch.
    fs::create_directories(root / "scenario_5");
    ASSERT_FALSE(eng::WriteFileText(root / "scenario_5" / "meta.json", "kept").HasError());
    auto fixture = [](const std::string& name) {
        return eng::ReadFileText(fs::path(VESKO_SOURCE_DIR) / "tests/fixtures/zip" / name).Value();
    };
    // A row either replaces the reply that gives the address or leaves that reply to the test
    // server and varies the archive behind it.
    struct Case {
        const char* what;
        std::string archive; ///< Served as the scenario's archive.
        std::optional<ScenarioSharingServer::Canned> addressReply;
        std::string message;
    };
    // The number in brackets tells the stage that failed: 1 is the request for the address, 2 the
    // fetch of the archive and 3 a refusal in the server's reply. An empty archive is answered
    // with 404. The rows with archive bytes get through both requests and fail while unpacking or
    // when the top folder is looked for.
    const std::vector<Case> cases {
        { "a refusal", "", ScenarioSharingServer::Canned { 200, R"({"error":"Scenario withdrawn"})" },
            "Scenario withdrawn (3)" },
        { "no address", "", ScenarioSharingServer::Canned { 200, R"({"downloadUrl":""})" },
            "The server returned an empty download URL. Sorry." },
        { "a local file as address", "",
            ScenarioSharingServer::Canned { 200, R"({"downloadUrl":"file:///etc/passwd"})" },
            "not a web address: file:///etc/passwd" },
        { "an address request that fails", "", ScenarioSharingServer::Canned { 500, "<html>oops</html>", "text/html" },
            "HTTP/1.1 500 Internal Server Error (1)" },
        { "an address reply that is not JSON", "",
            ScenarioSharingServer::Canned { 200, "<html>hi</html>", "text/html" },
            "Exception when retrieving server response: " },
        { "a missing archive", "", {}, "HTTP/1.1 404 Not Found (2)" },
        { "an entry leading out of the folder", fixture("hostile-dotdot.zip"), {}, "leaves the target folder" },
        { "an absolute entry", fixture("hostile-absolute.zip"), {}, "absolute name" },
        { "a link", fixture("hostile-symlink.zip"), {}, "symbolic link" },
        { "an entry over the size cap", fixture("hostile-oversized.zip"), {}, "more than the cap" },
        { "bytes that are no archive", "PK\x03\x04 garbage", {},
            "Failed to decompress temporary scenario zip file at " },
        { "no top folder \"scenario\"", ArchiveOf(scenarioFiles, "elsewhere"), {},
            "the archive holds no top folder \"scenario\"" },
    };
    for (const Case& c : cases) {
        // Clears the address reply of the previous row, which would otherwise keep the archive
        // rows from reaching their archive.
        server.ClearCanned();
        if (c.addressReply) server.SetCanned("/quellmark/scenarios_download", *c.addressReply);
        ScenarioSharingServer::Scenario s;
        s.uniqId = 5;
        s.archive = c.archive;
        server.Add(s);
        auto result = Download(5);
        ASSERT_TRUE(result.HasError()) << c.what;
        EXPECT_THAT(result.ErrorText(), HasSubstr(c.message)) << c.what;
        // Compares everything under the root, so it proves both that the earlier copy is unchanged
        // and that no downloaded or half-unpacked file remains.
        EXPECT_EQ(Files(root), (std::map<std::string, std::string> { { "scenario_5/meta.json", "kept" } })) << c.what;
        // The listing of the root cannot see files written elsewhere, so two places outside it are
        // checked separately.
        EXPECT_FALSE(fs::exists(persistent.Path().parent_path() / "escaped.txt")) << c.what;
        EXPECT_FALSE(fs::exists("/tmp/vesko-absolute-escape.txt")) << c.what;
    }
    // Without a callback a refusal is logged as an error.
    server.SetCanned("/quellmark/scenarios_download", { 200, R"({"error":"Gone"})" });
    EXPECT_TRUE(RunToEnd(client.DownloadScenario(5, nullptr)));
    EXPECT_THAT(log.At("Error"), testing::Contains("Gone (3)"));
}

TEST_F(KorvunUGCTest, TheUpdateCheckSendsTheCopysDateAndHearsOfANewerVersion)
{
    ScenarioSharingServer::Scenario s;
    s.uniqId = 12;
    s.dateUpdated = "03/04/2021 10:00:00";
    server.Add(s);
    // Asks about scenario 12 with the date of a local copy and returns the answer, or "no answer"
    // if the callback never ran.
    auto check = [&](const std::string& date) {
        auto result = Error<KorvunUGC::ScenarioUpdateRequestMeta>::Failure("no answer");
        EXPECT_TRUE(RunToEnd(client.PlayUpdateScenario(12, date, [&](const auto& r) { result = r; })));
        return result;
    };
    auto same = check("03/04/2021 10:00:00");
    ASSERT_FALSE(same.HasError()) << same.ErrorText();
    // Equal dates are a success with an empty address, which means there is nothing to fetch.
    EXPECT_EQ(same.GetValue().updateUrl, "");
    // The date is encoded as a query value: each slash becomes %2F, the space %20 and each colon
    // %3A.
    EXPECT_EQ(server.RequestsTo("/quellmark/scenarios_play").back().target,
        "/quellmark/scenarios_play?id=12&dateUpdated=03%2F04%2F2021%2010%3A00%3A00");
    // The copy is older than the server's version, so the answer carries the address of the
    // archive.
    auto older = check("01/01/2020 00:00:00");
    EXPECT_THAT(older.GetValue().updateUrl, HasSubstr("/quellmark/archives/12.zip"));
    // Scenario 99 was never added, so the server answers 404. This failure goes to the callback
    // and is also logged as an error.
    auto unknown = [&] {
        auto result = Error<KorvunUGC::ScenarioUpdateRequestMeta>::Failure("no answer");
        EXPECT_TRUE(RunToEnd(client.PlayUpdateScenario(99, "", [&](const auto& r) { result = r; })));
        return result;
    }();
    EXPECT_THAT(unknown.ErrorText(), HasSubstr("404"));
    EXPECT_THAT(log.At("Error"), testing::Contains("Failed to get the last updated date for the scenario"));
}

TEST_F(KorvunUGCTest, RatingsAndReportsPostTheirFormText)
{
    EXPECT_TRUE(RunToEnd(client.RateScenario(31, -1)));
    EXPECT_TRUE(RunToEnd(client.ReportScenario(31)));
    auto rate = server.RequestsTo("/quellmark/scenarios_rate");
    auto report = server.RequestsTo("/quellmark/scenarios_report");
    // The sizes are asserted first because the lines below index into both lists.
    ASSERT_EQ(rate.size(), 1u);
    ASSERT_EQ(report.size(), 1u);
    // The rating is sent as a signed number, so a negative vote keeps its minus sign.
    EXPECT_EQ(rate[0].body, "id=31&rating=-1");
    EXPECT_EQ(rate[0].headers["Content-Type"], "application/x-www-form-urlencoded");
    // A rating may go without a User-Agent or with an empty one, while a report must name the
    // client. Counting first keeps the lookup from adding the missing header to the map.
    EXPECT_EQ(rate[0].headers.count("User-Agent") ? rate[0].headers["User-Agent"] : "", "");
    EXPECT_EQ(report[0].body, "id=31");
    EXPECT_EQ(report[0].headers["User-Agent"], "quellforge android");
}

TEST_F(KorvunUGCTest, IconsComeFromTheServerOnceAndFromTheCacheForHalfAnHour)
{
    ScenarioSharingServer::Scenario s;
    s.uniqId = 3;
    s.icon = Png();
    server.Add(s);
    const std::string url = server.Url("/quellmark/icons/3.png");
    std::vector<std::string> outcomes;
    // The outcomes pile up over the calls, so the argument is the total expected so far and not
    // the number of new ones. The extra wait covers a callback that runs after the coroutine has
    // ended.
    auto fetch = [&](std::size_t expected) {
        EXPECT_TRUE(RunToEnd(client.GetIcon(url, 3, [&](const Error<std::shared_ptr<eng::Sprite>>& icon) {
            outcomes.push_back(
                icon.HasError() ? icon.ErrorText() : std::to_string(icon.GetValue()->texture->Width()) + " wide");
        })));
        RunUntil([&] { return outcomes.size() == expected; }, 2000);
    };
    fetch(1);
    ASSERT_THAT(outcomes, ElementsAre("4 wide"));
    // The number of requests is what tells the two fetches apart: it is 1 here and still 1 after
    // the second, although both give the same picture.
    EXPECT_EQ(server.RequestsTo("/quellmark/icons/3.png").size(), 1u);
    fetch(2);
    EXPECT_THAT(outcomes, ElementsAre("4 wide", "4 wide"));
    EXPECT_EQ(server.RequestsTo("/quellmark/icons/3.png").size(), 1u) << "the second came from the cache";

    // The cache rule itself: cached 29 minutes ago serves, 31 minutes ago does not.
    const std::vector<uint8_t> bytes { 1, 2, 3 };
    // The time is passed in as text, so the age limit can be tested without waiting. Cached at
    // 12:00, the icon is served at 12:29 and refused at 12:31.
    ASSERT_TRUE(KorvunUGC::CacheIconFile(8, bytes, "06/15/2026 12:00:00"));
    EXPECT_TRUE(KorvunUGC::GetCachedIconFile(8, "06/15/2026 12:29:00").has_value());
    EXPECT_FALSE(KorvunUGC::GetCachedIconFile(8, "06/15/2026 12:31:00").has_value());
    // The date is in another format than the one above, so caching returns false and logs the
    // exception with the scenario's id.
    EXPECT_FALSE(KorvunUGC::CacheIconFile(8, bytes, "2026-06-15 12:00"));
    EXPECT_THAT(log.At("Error"), testing::Contains(HasSubstr("Failed to cache scenario ID 8's icon with exception")));

    // A failed icon reports its address.
    std::optional<std::string> failure;
    EXPECT_TRUE(RunToEnd(client.GetIcon(
        server.Url("/quellmark/icons/404.png"), [&](const auto& icon) { failure = icon.ErrorText(); }, true)));
    EXPECT_EQ(failure, "Was unable to get preview image at url " + server.Url("/quellmark/icons/404.png"));
}

TEST_F(KorvunUGCTest, TheDownloadFoldersAreTheFoldersUnderTheRoot)
{
    // The root does not need to exist yet: a missing one counts as no downloads.
    EXPECT_EQ(KorvunUGC::GetNumDownloadedScenarios(), 0);
    EXPECT_TRUE(KorvunUGC::GetDownloadScenarioFolders().empty());
    ASSERT_TRUE(KorvunUGC::CreateScenarioRoot());
    // Folders are counted whatever their name, so "temp" is listed beside scenario 4, while the
    // plain file 4.zip is not.
    fs::create_directories(KorvunUGC::GetScenarioRoot() / "temp");
    fs::create_directories(KorvunUGC::GetScenarioRoot(4));
    ASSERT_FALSE(eng::WriteFileText(KorvunUGC::GetScenarioRoot() / "4.zip", "x").HasError());
    // The order is checked too: "scenario_4" comes before "temp", as it does by name.
    EXPECT_THAT(KorvunUGC::GetDownloadScenarioFolders(),
        ElementsAre(KorvunUGC::GetScenarioRoot(4), KorvunUGC::GetScenarioRoot() / "temp"));
    EXPECT_EQ(KorvunUGC::GetNumDownloadedScenarios(), 2);
}

} // namespace
} // namespace server_tests
