// vesko-services against clients that send what no game sends: bodies past their caps, hostile archives, JSON and
// parameters that are not what they should be, ids that climb out of their folder, SQL in every text, and a flood
// from many ports. Each is refused with its reason, nothing it sent is kept, and a fair client is served after.

#include "tests/apps/vesko-services/RawClient.h"

#include "foundation/data/ZipManager.h"

#include "eng/io/Files.h"
#include "tests/support/ServicesProcess.h"
#include "tests/support/SourceDir.h"
#include "tests/support/StoredArchive.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace services_test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

/// The service's data folder, its process and a publisher with one good scenario, made once for the cases.
struct Served {
    // The folder is declared before the service, and members are destroyed in reverse order, so
    // the process object goes first and the folder that holds its data and log goes after it.
    test_support::TempFolder folder { "vesko-services-hostile" };
    std::unique_ptr<test_support::ServicesProcess> service;
    std::string session; ///< The publisher's.
    int64_t scenario = 0; ///< The publisher's scenario, with a good archive.
    std::string goodArchive; ///< As the service serves it.
};

std::string Fixture(const std::string& name)
{
    return eng::ReadFileText(fs::path(VESKO_SOURCE_DIR) / "tests/fixtures/zip" / name).Value();
}

/// A scenario folder's files as a zip archive of its contents, as the game's client packs it for upload.
std::string PackedFolder(const fs::path& scratch, const std::map<std::string, std::string>& files)
{
    // The count is kept across calls, so several calls with one scratch folder stay apart. The
    // folder uses the number and the archive's name raises it afterwards: the first call packs
    // pack-0/contents into pack-0.zip, the next one works with pack-1.
    static int s_count = 0;
    const fs::path folder = scratch / ("pack-" + std::to_string(s_count)) / "contents";
    for (const auto& [name, bytes] : files) {
        // A name may hold folders of its own. For a plain name the parent is the contents folder
        // itself, so this line makes that one too; with an empty map no folder is made.
        fs::create_directories((folder / name).parent_path());
        EXPECT_FALSE(eng::WriteFileText(folder / name, bytes).HasError());
    }
    const fs::path archive = scratch / ("pack-" + std::to_string(s_count++) + ".zip");
    korvun::engine::ZipManager::CreateZipArchive(folder.string(), archive.string(), false);
    return eng::ReadFileText(archive).Value();
}

// SetUpTestSuite makes one service for the whole suite, so a case sees the records that earlier
// cases left behind. The cases keep to that: the refused requests must leave the publisher's
// archive as it was, and the SQL case counts on finding the publisher's scenario beside its own
// and no third one. A new case that creates a scenario changes that total.
class HostileClientsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The shared pointer is set before anything else because Target() and the cases read
        // through it. Each step below needs the one before: the account gives the session, the
        // session creates the scenario, and the scenario's id goes into the address the archive is
        // uploaded to.
        s_served = std::make_unique<Served>();
        Served& served = *s_served;
        served.service = std::make_unique<test_support::ServicesProcess>(
            VESKO_SERVICES_PATH, served.folder.Path() / "data", served.folder.Path() / "service.log");
        ASSERT_TRUE(served.service->Started()) << served.service->Output();
        const RawClient client(served.service->Url());
        // In a form body a plus is a space, so the password registered here is "long enough", 11
        // characters and inside the 8 to 256 that the service asks for. The logins below must
        // spell it the same way.
        ASSERT_EQ(
            client
                .Post("/quellmark/account/register", "email=pub@example.org&username=Publisher&password=long+enough",
                    "application/x-www-form-urlencoded")
                .status,
            200);
        const Answer login = client.Post("/quellmark/account/login", "email=pub@example.org&password=long+enough",
            "application/x-www-form-urlencoded");
        ASSERT_EQ(login.status, 200) << login.body;
        // Without a sid this gives an empty text, for which RawClient::Session sends no
        // Authorization header at all; the creation below then fails its status check.
        served.session = login.json.value("sid", std::string());
        const Answer made = client.Post("/quellmark/scenarios",
            R"({"scenarioMetaDataArray":[{"author":"","title":"Coastline","description":"A good one."}]})",
            "application/json", RawClient::Session(served.session));
        ASSERT_EQ(made.status, 200) << made.body;
        served.scenario = made.json["createdIds"][0].get<int64_t>();
        const std::string archive = PackedFolder(served.folder.Path(), { { "meta.json", R"({"title":"Coastline"})" } });
        ASSERT_EQ(client.Upload(Target("data"), archive, served.session).status, 200);
        // What is kept is the service's own answer, not the bytes uploaded, so the later
        // comparisons hold even if the service stores the archive in another form. It must not be
        // empty, or two empty answers would pass as the same archive.
        served.goodArchive = client.Get("/quellmark/archives/" + std::to_string(served.scenario) + ".zip").body;
        ASSERT_FALSE(served.goodArchive.empty());
    }
    static void TearDownTestSuite() { s_served.reset(); }

    // The id is read at the time of the call, so the address is right only once SetUpTestSuite has
    // stored the scenario's id. The type picks what is uploaded for it: the cases use data and
    // icon.
    static std::string Target(const std::string& type)
    {
        return "/quellmark/scenarios?type=" + type + "&id=" + std::to_string(s_served->scenario);
    }
    RawClient Client() const { return RawClient(s_served->service->Url()); }
    const Served& served() const { return *s_served; }

    /// A request that plays fair is answered in full, whatever came before it.
    void ExpectFairClientServed() const
    {
        const Answer news = Client().Get("/quellmark/dynamicnews/latest?build=1&lang=en&platform=linux&os=6");
        EXPECT_EQ(news.status, 200) << news.body;
        // The document is tested for being an object first, because looking up a key in a
        // discarded document throws and would hide the body printed here.
        EXPECT_TRUE(news.json.is_object() && news.json["scrollers"].is_array() && !news.json["scrollers"].empty())
            << news.body;
    }

    static std::unique_ptr<Served> s_served;
};

std::unique_ptr<Served> HostileClientsTest::s_served;

// The answer is already in hand when a Refusal is made. A list of them therefore sends its
// requests one after another while the list is being built, and the checks begin after the last
// request has been answered.
struct Refusal {
    const char* what;
    Answer answer;
    int status;
    const char* type;
    const char* reason;
};

// A refusal has four parts that must agree: the status, the machine-readable type, a piece of the
// reason, and an "ok" that is false. The fallback for "ok" is true, so an answer that leaves the
// field out fails as well. The checks do not stop at the first mismatch, and the trace names the
// case.
void ExpectRefused(const Refusal& c)
{
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.answer.status, c.status) << c.answer.body;
    EXPECT_EQ(c.answer.Type(), c.type) << c.answer.body;
    EXPECT_THAT(c.answer.Error(), HasSubstr(c.reason)) << c.answer.body;
    EXPECT_TRUE(c.answer.json.is_object() && !c.answer.json.value("ok", true)) << c.answer.body;
}

TEST_F(HostileClientsTest, BodiesPastTheirCapsAreRefusedBeforeTheyAreRead)
{
    const RawClient client = Client();
    const std::string session = served().session;
    // A client that asks first, as curl does before a large body, is refused before it sends a byte of it.
    const auto asking = [&](const std::string& target, size_t bytes, const std::string& extra = "") {
        // Just the headers are sent. RawClient::Raw takes the status from the first status line
        // that comes back, so a service that first invited the body with "100 Continue" would show
        // as 100 here and fail the expected 413.
        return client.Raw("POST " + target + " HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(bytes)
            + "\r\nExpect: 100-continue\r\n" + extra + "\r\n");
    };
    // The header carries its own line end because it is pasted into raw request text, ahead of the
    // blank line that closes the headers.
    const std::string auth = "Authorization: Session " + session + "\r\n";
    // The caps differ by request: 65536 bytes for the small ones, 8404992 for an archive (8 MiB
    // and 16 KiB) and 1064960 for an icon (1 MiB and 16 KiB). The unasked archive sends 64 KiB of
    // its 9437184 bytes, so the answer has to come before the body is complete. The 10 GB length
    // does not fit 32 bits, where it would become 1410065408, and the reason must quote it whole.
    // A chunked body has no length to compare, hence 411.
    const std::vector<Refusal> cases {
        { "a challenge request of 100 KiB",
            client.Post("/quellmark/challenge/start", std::string(100 * 1024, '{'), "application/json"), 413,
            "toolarge", "more than the 65536 this request may have" },
        { "a registration of 1 MiB", asking("/quellmark/account/register", 1 << 20), 413, "toolarge",
            "1048576 bytes, more than the 65536" },
        { "an archive of 9 MiB", asking(Target("data"), 9 << 20, auth), 413, "toolarge",
            "9437184 bytes, more than the 8404992" },
        { "an icon of 2 MiB", asking(Target("icon"), 2 << 20, auth), 413, "toolarge",
            "2097152 bytes, more than the 1064960" },
        { "an archive of 9 MiB sent unasked",
            client.Raw("POST " + Target("data") + " HTTP/1.1\r\nHost: x\r\nContent-Length: 9437184\r\n" + auth + "\r\n"
                + std::string(64 * 1024, 'z')),
            413, "toolarge", "more than the 8404992" },
        { "a body that says 10 GB and sends nothing",
            client.Raw("POST /quellmark/scenarios_rate HTTP/1.1\r\nHost: x\r\nContent-Length: 10000000000\r\n\r\n"),
            413, "toolarge", "10000000000 bytes" },
        { "a body without its length",
            client.Raw("POST /quellmark/scenarios_rate HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n"
                       "ffffff\r\nid=1"),
            411, "request", "Content-Length" },
    };
    for (const Refusal& c : cases)
        ExpectRefused(c);
    // The refused archives were aimed at the publisher's own scenario, so an unchanged download
    // shows that none of them took its place.
    EXPECT_EQ(
        client.Get("/quellmark/archives/" + std::to_string(served().scenario) + ".zip").body, served().goodArchive);
    ExpectFairClientServed();
}

TEST_F(HostileClientsTest, HostileArchivesAreRefusedWithTheirReasonAndTheGoodVersionStays)
{
    const test_support::TempFolder scratch("vesko-services-archives");
    // A bomb: a few kilobytes that would unpack to 40 MiB.
    const std::string bomb
        = PackedFolder(scratch.Path(), { { "meta.json", "{}" }, { "zones.json", std::string(40u << 20, ' ') } });
    using test_support::StoredEntry;
    // The entry holds ten bytes while its last field is 3. This is the case "a size that lies"
    // below, which has to be caught by what comes out of the entry and not by the size it gives.
    const std::string lying = test_support::StoredArchive(
        { { "meta.json", "{}", std::nullopt, std::nullopt }, { "zones.json", "ten bytes!", std::nullopt, 3u } });
    struct Case {
        const char* what;
        std::string archive;
        const char* reason;
    };
    // The bomb's reason quotes 41943040 bytes, which is 40 << 20 and so the size of zones.json
    // alone, without the two bytes of meta.json. The cap beside it, 33554432, is 32 MiB. The last
    // two archives are well formed, and what is refused is their content.
    const std::vector<Case> cases {
        { "a name with ..", Fixture("hostile-dotdot.zip"), "leaves the target folder" },
        { "an absolute name", Fixture("hostile-absolute.zip"), "absolute name" },
        { "a link", Fixture("hostile-symlink.zip"), "symbolic link" },
        { "an entry said to be 65 MiB", Fixture("hostile-oversized.zip"), "more than the cap" },
        { "a bomb", bomb, "unpacks to 41943040 bytes, more than the cap of 33554432" },
        { "a size that lies", lying, "unpacks to more than it declares" },
        { "no archive at all", "PK\x03\x04 garbage", "cannot be opened" },
        { "no scenario inside", PackedFolder(scratch.Path(), { { "readme.txt", "hello" } }), "no meta.json" },
        { "a meta.json that is no object", PackedFolder(scratch.Path(), { { "meta.json", "[1,2]" } }),
            "not a JSON object" },
    };
    // The bomb has to pass the cap on the request's body, 8404992 bytes, to reach the check on its
    // unpacked size. A larger file would be refused with 413 and the case would test something
    // else.
    ASSERT_LT(bomb.size(), 1u << 20) << "the bomb is small itself";
    const RawClient client = Client();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Answer answer = client.Upload(Target("data"), c.archive, served().session);
        ExpectRefused({ c.what, answer, 400, "archive", c.reason });
    }
    // Nothing of them was kept: the good version is served as before, and no staging is left.
    EXPECT_EQ(
        client.Get("/quellmark/archives/" + std::to_string(served().scenario) + ".zip").body, served().goodArchive);
    // These checks look at the disk itself, since a file left behind would not show in an answer.
    EXPECT_FALSE(fs::exists(served().folder.Path() / "data/escaped.txt"));
    const fs::path staging = served().folder.Path() / "data/staging";
    // A service that has no staging folder is as good as one with an empty folder. The order
    // matters, because asking whether a missing folder is empty throws.
    EXPECT_TRUE(!fs::exists(staging) || fs::is_empty(staging));
    // The second picture is given with its length, 29, because the text holds zero bytes: built
    // from the bare pointer it would end at the first of them, after the 8 bytes of the signature.
    // Just eight zero bytes follow the header, so the size has to be refused from the header,
    // before any picture data is decoded.
    const std::vector<Refusal> icons {
        { "an icon that is no picture", client.Upload(Target("icon"), "GIF89a", served().session), 400, "icon",
            "not a PNG picture" },
        { "an icon of 100000 by 1 pixels",
            client.Upload(Target("icon"),
                std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\0\0\x01\x08\x06\0\0\0", 29)
                    + std::string(8, '\0'),
                served().session),
            400, "icon", "100000 by 1 pixels" },
    };
    for (const Refusal& c : icons)
        ExpectRefused(c);
    ExpectFairClientServed();
}

TEST_F(HostileClientsTest, MalformedJsonAndParametersAreRefusedWithTheirReason)
{
    const RawClient client = Client();
    const std::string session = served().session;
    const std::string form = "application/x-www-form-urlencoded";
    const std::vector<Refusal> cases {
        { "a challenge request that is not JSON", client.Post("/quellmark/challenge/start", "{", "application/json"),
            400, "request", "not the JSON the game sends" },
        { "a challenge build that is a text",
            client.Post("/quellmark/challenge/start", R"({"platform":"linux","build":"nine","branch":"public"})",
                "application/json"),
            400, "request", "build" },
        { "metadata that is an array",
            client.Post("/quellmark/scenarios", "[]", "application/json", RawClient::Session(session)), 400, "request",
            "one scenario in scenarioMetaDataArray" },
        { "metadata of two scenarios",
            client.Post("/quellmark/scenarios", R"({"scenarioMetaDataArray":[{"title":"a"},{"title":"b"}]})",
                "application/json", RawClient::Session(session)),
            400, "request", "one scenario" },
        { "a title of control characters",
            client.Post("/quellmark/scenarios", R"({"scenarioMetaDataArray":[{"title":"\u0007\u0008"}]})",
                "application/json", RawClient::Session(session)),
            400, "request", "title" },
        { "metadata without a session",
            client.Post("/quellmark/scenarios", R"({"scenarioMetaDataArray":[{"title":"a"}]})", "application/json"),
            401, "auth", "Log in" },
        { "a session that was never handed out",
            client.Post("/quellmark/scenarios", R"({"scenarioMetaDataArray":[{"title":"a"}]})", "application/json",
                RawClient::Session(std::string(64, 'a'))),
            401, "auth", "Log in" },
        { "a count that is no number", client.Get("/quellmark/scenarios?count=abc"), 400, "request", "count" },
        { "a count of 0", client.Get("/quellmark/scenarios?count=0"), 400, "request", "count" },
        { "a count of 201", client.Get("/quellmark/scenarios?count=201"), 400, "request", "1 to 200" },
        { "a negative from", client.Get("/quellmark/scenarios?count=5&from=-1"), 400, "request", "from" },
        { "an unknown tab", client.Get("/quellmark/scenarios?count=5&tab=secret"), 400, "request", "tab" },
        { "nine categories", client.Get("/quellmark/scenarios?count=5&category=a,b,c,d,e,f,g,h,i"), 400, "request",
            "at most 8" },
        { "an id with words", client.Post("/quellmark/scenarios_download?id=1%20OR%201%3D1", "", form), 400, "request",
            "whole number" },
        { "a rating of 5", client.Post("/quellmark/scenarios_rate", "id=1&rating=5", form), 400, "request", "rating" },
        { "a news language of 200 bytes", client.Get("/quellmark/dynamicnews/latest?lang=" + std::string(200, 'x')),
            400, "request", "lang" },
        { "a ban check of another kind", client.Get("/quellmark/mpstats/banlist/check?type=email&id=1"), 400, "request",
            "steamid" },
        { "a ban check of no id", client.Get("/quellmark/mpstats/banlist/check?type=steamid&id=-1"), 400, "request",
            "store user id" },
        { "a match report of words", client.Post("/quellmark/mpstats/gamestart?gameID=abc&clientID=1", "", form), 400,
            "request", "gameID" },
        { "a contact report without an address", client.Post("/quellmark/support/contact", "desc=broken", form), 400,
            "request", "e-mail address" },
        { "analytics lines without their check value",
            client.Post("/2/quellmark", "e=gamestart&uid=1&cs=1\ne=hit&uid=1", "text/plain"), 400, "request",
            "check value" },
        { "an e-mail address with a second @",
            client.Post("/quellmark/account/register", "email=a@b@c.de&username=Someone&password=long+enough", form),
            400, "request", "e-mail address" },
        { "a password of 3 characters",
            client.Post("/quellmark/account/register", "email=x@example.org&username=Someone&password=abc", form), 400,
            "request", "8 to 256" },
        { "an unknown request", client.Get("/quellmark/secrets"), 404, "notfound", "no such request" },
    };
    for (const Refusal& c : cases)
        ExpectRefused(c);
    ExpectFairClientServed();
}

TEST_F(HostileClientsTest, IdsThatClimbOutOfTheirFolderNeverReachAFile)
{
    const RawClient client = Client();
    // The targets go out through Raw, so the dots and escapes reach the service as written here.
    // The last id has twenty digits and is larger than an unsigned 64-bit number can hold.
    for (const std::string target : { "/quellmark/archives/..%2Fservices.sqlite",
             "/quellmark/archives/../services.sqlite", "/quellmark/icons/1.png/../../services.sqlite",
             "/quellmark/archives/1.zip%00.png", "/quellmark/archives/99999999999999999999.zip" }) {
        SCOPED_TRACE(target);
        const Answer answer = client.Raw("GET " + target + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        // Either status will do, as it depends on whether the address or the id is what the
        // service stumbles on. What counts is below: the text that begins an SQLite file is not in
        // the body, and the answer is a JSON refusal. On a body that is no JSON object the lookup
        // throws, which fails the case too.
        EXPECT_TRUE(answer.status == 404 || answer.status == 400) << answer.body;
        EXPECT_EQ(answer.body.find("SQLite format"), std::string::npos);
        EXPECT_FALSE(answer.json.value("ok", true)) << answer.body;
    }
    // The deletion carries a valid session, so it gets past the login and is refused for its id.
    const Answer climbing = client.Delete("/quellmark/scenarios?id=..%2F1", served().session);
    ExpectRefused({ "a deletion by a climbing id", climbing, 400, "request", "whole number" });
    ExpectFairClientServed();
}

TEST_F(HostileClientsTest, SqlInEveryTextIsKeptAndSearchedAsText)
{
    const RawClient client = Client();
    // Once the JSON is decoded, the title holds single and double quotes and a statement of its
    // own, and the description is: 100% of '_' and \. The searches below look for pieces of both.
    const Answer made = client.Post("/quellmark/scenarios",
        R"({"scenarioMetaDataArray":[{"title":"O'Brien's \"last\" stand'); DROP TABLE scenarios; --",)"
        R"("description":"100% of '_' and \\"}]})",
        "application/json", RawClient::Session(served().session));
    ASSERT_EQ(made.status, 200) << made.body;
    const int64_t id = made.json["createdIds"][0].get<int64_t>();
    ASSERT_EQ(
        client
            .Upload("/quellmark/scenarios?type=data&id=" + std::to_string(id),
                test_support::StoredArchive({ { "meta.json", "{}", std::nullopt, std::nullopt } }), served().session)
            .status,
        200);
    struct Search {
        const char* text; ///< Already escaped for the address.
        std::vector<std::string> titles;
    };
    const std::string title = "O'Brien's \"last\" stand'); DROP TABLE scenarios; --";
    // Decoded, the second search is ' OR '1'='1, which would find every scenario if it became part
    // of the query, and here finds none. The fourth is found through the description, where an
    // underscore, a quote and "and" follow each other.
    const std::vector<Search> searches {
        { "O%27Brien", { title } },
        { "%27%20OR%20%271%27%3D%271", {} },
        { "%25", { title } }, // the description's own "%", not every scenario
        { "_%27%20and", { title } },
        { "DROP%20TABLE", { title } },
        { "zzz%25", {} },
    };
    for (const Search& search : searches) {
        SCOPED_TRACE(search.text);
        const Answer found = client.Get(std::string("/quellmark/scenarios?count=50&search=") + search.text);
        ASSERT_EQ(found.status, 200) << found.body;
        std::vector<std::string> titles;
        for (const auto& row : found.json["scenarioMetaDataArray"])
            titles.push_back(row["title"].get<std::string>());
        EXPECT_EQ(titles, search.titles);
    }
    const Answer all = client.Get("/quellmark/scenarios?count=50");
    // The two are the publisher's Coastline and the scenario made above. The other cases of the
    // suite had their creations refused and add nothing.
    EXPECT_EQ(all.json["totalResults"].get<int>(), 2) << "both scenarios are still there";
    // The name ends in a quote and two dashes, which in SQL would close the text and turn the rest
    // into a comment. The password is the publisher's real one, so the 401 shows that the whole
    // text was taken as the address.
    EXPECT_EQ(client
                  .Post("/quellmark/account/login", "email=pub%40example.org%27--&password=long+enough",
                      "application/x-www-form-urlencoded")
                  .status,
        401);
    ExpectFairClientServed();
}

/// What ten thousand refused requests may leave grown: 64 MiB; the address sanitizer also holds up to 256 MiB of
/// freed memory back from reuse, which the service's resident size then counts.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kMostGrowthKilobytes = (64 + 256) * 1024;
#else
constexpr long kMostGrowthKilobytes = 64 * 1024;
#endif

TEST(HostileFloodTest, AFloodFromManyPortsIsRefusedInBoundedMemoryAndAFairClientIsServedAfter)
{
    const test_support::TempFolder folder("vesko-services-flood");
    test_support::ServicesProcess service(VESKO_SERVICES_PATH, folder.Path() / "data", folder.Path() / "service.log");
    ASSERT_TRUE(service.Started()) << service.Output();
    // One client serves all threads: its calls are const and each makes an HTTP client and a
    // connection of its own, so the threads share nothing but the address.
    const RawClient client(service.Url());
    // Warm: the first answers make the service's own lasting allocations.
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(client.Get("/quellmark/dynamicnews/latest").status, 200);
    const long before = service.ResidentKilobytes();
    constexpr int kRequests = 10000;
    constexpr int kThreads = 16;
    // Each thread draws a number from next and stops at the first one past the limit, so exactly
    // 10000 requests are sent however the threads are scheduled. A request without any answer has
    // status 0 and lands in other.
    std::atomic<int> next { 0 }, served { 0 }, limited { 0 }, other { 0 };
    std::vector<std::thread> flooders;
    for (int t = 0; t < kThreads; ++t)
        flooders.emplace_back([&] {
            // A new connection each time: a new source port for every request.
            while (next.fetch_add(1) < kRequests) {
                const Answer answer = client.Get("/quellmark/scenarios?count=10&search=flood");
                if (answer.status == 200)
                    ++served;
                else if (answer.status == 429 && answer.Type() == "ratelimit")
                    ++limited;
                else
                    ++other;
            }
        });
    for (std::thread& flooder : flooders)
        flooder.join();
    const long after = service.ResidentKilobytes();
    EXPECT_EQ(served + limited + other, kRequests);
    EXPECT_EQ(other.load(), 0) << "every request was answered, served or refused for its rate";
    EXPECT_GT(limited.load(), kRequests * 8 / 10);
    // That is 120 at once and 30 a second for a minute, 1920 in all, so the bound holds for a
    // flood that takes up to 60 seconds. It fits the line above: 10000 less 1920 leaves 8080
    // refused, more than the 8000 asked for.
    EXPECT_LE(served.load(), 120 + 30 * 60) << "no more than the burst and the rate";
    EXPECT_LT(after - before, kMostGrowthKilobytes) << "kilobytes grown: " << after - before;
    // The rate refills: after a moment a fair client is served in full.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // At 30 a second the pause gives back about 15 requests, and this takes one of them.
    const Answer fair = client.Get("/quellmark/dynamicnews/latest");
    EXPECT_EQ(fair.status, 200) << fair.body;
    EXPECT_TRUE(fair.json.is_object() && fair.json.contains("scrollers"));
    // The service is stopped before its log is searched, so the log is complete by then.
    EXPECT_EQ(service.Stop(), 0);
    EXPECT_THAT(service.Output(), HasSubstr("over their client's rate refused"));
}

} // namespace
} // namespace services_test
