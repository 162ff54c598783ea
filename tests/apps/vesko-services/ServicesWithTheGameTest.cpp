// vesko-services as the game meets it: started as a process on 127.0.0.1 with a folder of its own, and driven by
// the game's own clients (the news and settings downloaders, the challenge manager, the sharing client with its
// accounts, korvun-sim). What the player sees comes from the service's reply, and its records outlive it.

#include "tests/apps/vesko-services/RawClient.h"

#include "game/app/platform/WebMessages.h"
#include "game/app/settings/CloudSettings.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/Analytics.h"
#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/shell/VeskoUtils.h"
#include "game/app/tables/Launcher.h"
#include "game/campaign/launch/ChallengeDescription.h"
#include "game/campaign/launch/ChallengeManager.h"
#include "game/hud/FeatureToggles.h"
#include "game/matchrecords/lobby/BanListRequestHandler.h"
#include "tests/game/app/platform/GameServiceEndpointTestAccess.h"

#include "foundation/data/PublishItem.h"
#include "foundation/server/KorvunUGC.h"
#include "foundation/server/KorvunUser.h"
#include "platform/CrashReport.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/io/Files.h"
#include "eng/io/Folders.h"
#include "eng/io/Json.h"
#include "eng/net/CurlTransport.h"
#include "eng/net/HttpMessage.h"
#include "eng/net/WebRequest.h"
#include "eng/res/Resources.h"
#include "eng/test/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PersistentTempFolder.h"
#include "tests/support/ProgramSummary.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ServicesProcess.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace services_test {
namespace {

namespace fs = std::filesystem;
using com::korvunworks::foundation::Error;
using com::korvunworks::foundation::KorvunUGC;
using com::korvunworks::foundation::KorvunUser;
using com::korvunworks::foundation::NetworkError;
using korvun::game::App;
using korvun::game::ChallengeManager;
using korvun::game::GameServiceEndpointTestAccess;
using korvun::game::KorvunServerMessage;
using ::testing::HasSubstr;
using namespace std::chrono_literals;

fs::path Source(const std::string& relative)
{
    return fs::path(VESKO_SOURCE_DIR) / relative;
}

using test_support::LastSummary;

/// A service of its own and a headless game with the game's real web transport and a fresh data folder.
class ServicesWithTheGame : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The folder is set before the resources are reset, so whatever is loaded after this looks
        // in the source tree's data.
        eng::SetPackagedDataFolder(Source("data"));
        eng::Resources::Reset();
    }
    void SetUp() override
    {
        // The settings are shared by the whole process. Forgetting them here and again in TearDown
        // keeps one case's cached replies out of the next.
        App::ForgetSharedSettings();
        harness.GetBackend().SetTransport(std::make_unique<eng::CurlTransport>());
    }
    void TearDown() override
    {
        // The service's address and the server's date are process-wide as well. Left in place,
        // they would point the next test at a service that has ended and give it a date it did not
        // ask for.
        GameServiceEndpointTestAccess::SetBaseUrl("");
        ChallengeManager::serverDateTime().reset();
        App::ForgetSharedSettings();
    }
    /// Starts the service on its folder, with the settings of a config.json there when given.
    std::unique_ptr<test_support::ServicesProcess> Start(const std::string& config = "", const std::string& name = "a")
    {
        // The folder and its config.json are made before the process starts, so the service finds
        // its settings when it first looks. Without a config nothing is written, and an existing
        // file stays as it was, which matters when a second service is started on the same folder.
        fs::create_directories(data);
        if (!config.empty()) {
            EXPECT_FALSE(eng::WriteFileText(data / "config.json", config).HasError());
        }
        // The log is named after the service, so two services in one test write to separate files
        // even though they share the data folder.
        auto service = std::make_unique<test_support::ServicesProcess>(
            VESKO_SERVICES_PATH, data, scratch.Path() / ("service-" + name + ".log"));
        EXPECT_TRUE(service->Started()) << service->Output();
        // The game's own clients follow the service started last. A test that runs two has to name
        // the other one by its address.
        GameServiceEndpointTestAccess::SetBaseUrl(service->Url());
        return service;
    }
    bool RunUntil(const std::function<bool()>& condition, int frames = 5000)
    {
        // The condition is tested before each step, so one that already holds costs no frame, and
        // once more after the last step, whose effect would otherwise be missed. With the pause of
        // a millisecond a frame, 5000 frames give the service at least five seconds to answer.
        for (int frame = 0; frame < frames; ++frame) {
            if (condition()) return true;
            harness.Step();
            std::this_thread::sleep_for(1ms);
        }
        return condition();
    }
    bool RunToEnd(eng::Coro routine)
    {
        bool finished = false;
        // The wrapper yields to the routine, and the flag is set when control comes back after its
        // end. The lambda captures nothing: the routine and the flag are parameters, which the
        // coroutine keeps in its own frame after the lambda object is gone.
        auto wrapper = [](eng::Coro inner, bool& done) -> eng::Coro {
            co_yield std::move(inner);
            done = true;
        };
        harness.GetEngine().Coros().Start(wrapper(std::move(routine), finished));
        return RunUntil([&] { return finished; });
    }
    /// A logged-in account of the sharing server, registered first.
    std::shared_ptr<KorvunUser> Account(const std::string& root, const std::string& email, const std::string& name)
    {
        auto user = std::make_shared<KorvunUser>(root + "/account");
        // An empty optional means that no answer has come yet, and one that holds an error object
        // without an error means success. RunUntil waits for the first, and the check after it
        // looks at the second.
        std::optional<Error<>> made;
        user->Register(email, name, "a long secret", [&](const Error<>& e) { made = e; });
        EXPECT_TRUE(RunUntil([&] { return made.has_value(); }));
        EXPECT_FALSE(made && made->HasError()) << (made ? made->ErrorText() : "");
        std::optional<NetworkError> in;
        // Registering does not stand in for logging in: the tests read sessionId from the user
        // returned here, after this call has been answered. The checks are EXPECT because a
        // function that returns a value cannot use ASSERT, so the user comes back after a failure
        // too.
        user->Login(email, "a long secret", [&](const NetworkError& e) { in = e; });
        EXPECT_TRUE(RunUntil([&] { return in.has_value(); }));
        EXPECT_FALSE(in && in->HasError()) << (in ? in->ErrorText() : "");
        return user;
    }
    std::vector<KorvunUGC::ScenarioServerMeta> Browse(const KorvunUGC& client, KorvunUGC::ScenarioListType tab,
        const std::string& search, std::optional<std::vector<std::string>> tags = std::nullopt)
    {
        // A failed query records a failure and then returns an empty list. A caller that expects
        // an empty list therefore cannot pass on a query that went wrong.
        std::optional<Error<std::vector<KorvunUGC::ScenarioServerMeta>>> page;
        EXPECT_TRUE(RunToEnd(client.QueryFilteredScenarios(tab, search, 1, 10, std::nullopt, std::move(tags),
            std::nullopt, std::nullopt, false, "", [&](const auto& result) { page = result; })));
        EXPECT_TRUE(page && !page->HasError()) << (page ? page->ErrorText() : "no answer");
        return page && !page->HasError() ? page->GetValue() : std::vector<KorvunUGC::ScenarioServerMeta> {};
    }
    /// A copy of the fixture scenario, published by the account: its metadata, its archive and its icon.
    int64_t Publish(const std::string& root, const std::shared_ptr<KorvunUser>& account, const std::string& folderName)
    {
        // The work is done on a copy, because publishing writes the server's id into the
        // scenario's folder and the fixture must stay as it is. The folder name has to be new
        // within one test.
        const fs::path folder = scratch.Path() / folderName;
        fs::copy(Source("tests/fixtures/scenarios/Coastline"), folder, fs::copy_options::recursive);
        // A record of its own, which the upload fills with the server's id, so the next upload is an update.
        korvun::engine::PublishItem::SaveLocalItem(folder.string(),
            korvun::engine::PublishItem("", false, korvun::engine::PublishItem::Visibility::Public, 1));
        const KorvunUGC client(root, account);
        KorvunUGC::ScenarioServerMeta meta;
        meta.title = "Coastline";
        meta.description = "Six zones along the sea";
        meta.tags = { "Region", "Flood Plains" };
        std::optional<Error<KorvunUGC::ScenarioServerMeta>> created, updated;
        // The icon goes up last, from a routine of its own that gives the result.
        EXPECT_TRUE(RunToEnd(client.UploadScenario(
            folder.string(), Source("data/unflag.png").string(), meta, [&](const auto& r) { created = r; }, false)));
        // The upload routine can end before its result is there, so the result is awaited
        // separately. Without this wait the update below could start before the scenario has its
        // id and its icon.
        EXPECT_TRUE(RunUntil([&] { return created.has_value(); }));
        EXPECT_TRUE(created && !created->HasError()) << (created ? created->ErrorText() : "no answer");
        // The first upload creates the scenario with its texts alone; the second carries its tags.
        EXPECT_TRUE(RunToEnd(client.UploadScenario(
            folder.string(), "", meta, [&](const auto& r) { updated = r; }, true)));
        EXPECT_TRUE(RunUntil([&] { return updated.has_value(); }));
        EXPECT_TRUE(updated && !updated->HasError()) << (updated ? updated->ErrorText() : "no answer");
        // A failed creation gives 0, which callers can test for before they use the id.
        return created && !created->HasError() ? created->GetValue().uniqId : 0;
    }

    test_support::TempFolder scratch { "vesko-services-game" };
    test_support::PersistentTempFolder persistent { "vesko-services-player" };
    // The path is built from scratch, so scratch has to be declared above it. The folder itself is
    // made by Start.
    fs::path data = scratch.Path() / "services";
    // The harness comes last and is therefore destroyed first, while the folders its game may
    // still use are there.
    eng::test::Harness harness;
};

TEST_F(ServicesWithTheGame, AWeeklyChallengeStartsFromTheServiceReplyAndKorvunSimReplaysItBySeed)
{
    auto service = Start(R"({"Services": {"challengeSeedOffset": "37"}})");
    // The words are read into a variable first because their two halves are moved into the manager
    // as separate arguments.
    ChallengeManager::OperationWords words = ChallengeManager::ReadOperationWords();
    ChallengeManager manager(App::SharedPlayerSettings(), std::move(words.left), std::move(words.right));
    int built = 0;
    const eng::Connection whenBuilt = manager.onChallengeDataCreated.Connect([&] { ++built; });
    manager.GetLatestChallengeData(harness.GetEngine(), 0);
    // Nothing has arrived when GetLatestChallengeData returns. The count rises once the reply has
    // been turned into challenges, and the lines below index into those.
    ASSERT_TRUE(RunUntil([&] { return built > 0; }));
    ASSERT_TRUE(ChallengeManager::serverDateTime().has_value());
    // The expected seed is worked out from the date the service sent, not from this machine's
    // clock, so the test also holds when a week turns while it runs. The second challenge takes
    // the number after the first.
    const int32_t seed = ChallengeManager::WeeklySeed(*ChallengeManager::serverDateTime(), 37);
    EXPECT_EQ(manager.weeklyChallenges[0]->challenge->seed, seed);
    EXPECT_EQ(manager.weeklyChallenges[1]->challenge->seed, seed + 1);
    EXPECT_EQ(App::sharedSettings().challengeSettings.challengeSeedCache.seedOffset, 37) << "the reply is kept";
    // This turns the seed back into its week: the offset of 37 is taken off and the rest divided
    // by the seeds each week has. The division drops any remainder, and the result is what --week
    // is given further down.
    const int32_t week = (seed - 37) / ChallengeManager::kSeedsPerWeek;

    // korvun-sim asks the same service as the window does, and plays the challenge the window shows.
    const auto sim = [&](const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
        std::vector<std::string> command { KORVUN_SIM_PATH, "--challenge", "normal", "--turns", "4" };
        command.insert(command.end(), arguments.begin(), arguments.end());
        // Each run gets a new player folder. The game keeps the seed offset it was sent, so with a
        // shared folder the later runs could answer from the first one's settings and the run
        // without a service would prove nothing.
        const test_support::TempFolder player("vesko-services-sim");
        std::vector<std::string> settings = environment;
        settings.push_back("VESKO_DATA_DIR=" + player.Path().string());
        return test_support::RunProgram(command, player.Path() / "out.txt", settings);
    };
    const test_support::ProgramRun online = sim({}, { "VESKO_GAMESERVICE_BASEURL=" + service->Url() });
    ASSERT_EQ(online.exit_code, 0) << online.output;
    const nlohmann::json asked = LastSummary(online.output);
    // The summary must name the offset and the week it was given, as these two numbers are all
    // that the replay below is started with.
    EXPECT_EQ(asked["challengeService"], nlohmann::json({ { "seedOffset", 37 }, { "week", week } }));
    EXPECT_EQ(asked["challenge"]["seed"], seed) << asked["challenge"];
    EXPECT_EQ(asked["challenge"],
        nlohmann::json::parse(eng::ToJsonText(korvun::game::ChallengeDescription::Of(*manager.weeklyChallenges[0]))))
        << "the window's challenge, field by field";
    // Its seed replays it with no service at all.
    const test_support::ProgramRun offline
        = sim({ "--seed-offset", "37", "--week", std::to_string(week) }, { "VESKO_GAMESERVICE_BASEURL=" });
    ASSERT_EQ(offline.exit_code, 0) << offline.output;
    const nlohmann::json replayed = LastSummary(offline.output);
    // No service took part, and the summary says so with a null. The challenge and the hash after
    // four turns must still equal those of the run that asked, so offset and week are enough to
    // repeat the game.
    EXPECT_EQ(replayed["challengeService"], nullptr);
    EXPECT_EQ(replayed["challenge"], asked["challenge"]);
    EXPECT_EQ(replayed["hash"], asked["hash"]);

    // With the service gone and no offset given, korvun-sim says so rather than playing another week.
    EXPECT_EQ(service->Stop(), 0);
    // The address is still given but nobody listens there any more. The run has to end with an
    // error and not fall back on an offset of its own.
    const test_support::ProgramRun gone = sim({}, { "VESKO_GAMESERVICE_BASEURL=" + service->Url() });
    EXPECT_NE(gone.exit_code, 0);
    EXPECT_THAT(gone.output, HasSubstr("gave no weekly challenge"));
    EXPECT_THAT(gone.output, HasSubstr("You are currently offline."));
}

TEST_F(ServicesWithTheGame, ScriptsPlaysServiceStartsForTheGameStopsWithItAndGivesWayToOneConfigured)
{
    // The command scripts/play runs the game with, given korvun-sim instead: the service it starts answers the
    // challenge, keeps its records in the player's data folder and is gone once the command ends.
    const test_support::TempFolder player("vesko-with-services");
    // Both runs below use this one command, and what differs is the environment. The script takes
    // the program to run and that program's arguments as its own arguments.
    const std::vector<std::string> command { Source("scripts/with-services").string(), KORVUN_SIM_PATH, "--challenge",
        "normal", "--turns", "3" };
    const std::vector<std::string> environment { "VESKO_DATA_DIR=" + player.Path().string(),
        std::string("VESKO_SERVICES_PROGRAM=") + VESKO_SERVICES_PATH, "VESKO_GAMESERVICE_BASEURL=" };
    const test_support::ProgramRun own = test_support::RunProgram(command, player.Path() / "own.txt", environment);
    ASSERT_EQ(own.exit_code, 0) << own.output;
    EXPECT_TRUE(LastSummary(own.output)["challengeService"].is_object()) << own.output;
    // The records lie in a services folder inside the player's data folder. The last check of this
    // test uses that: where no such folder appears, no service was started.
    EXPECT_TRUE(fs::exists(player.Path() / "services" / "services.sqlite"));
    // The log is read after the command has returned, so the line about stopping was written
    // before the script gave control back or it is missing here.
    const std::string log = eng::ReadFileText(player.Path() / "services" / "vesko-services.log").Value();
    EXPECT_THAT(log, HasSubstr("listening on http://127.0.0.1:"));
    EXPECT_THAT(log, HasSubstr("stopped after")) << "the service ended with the command";

    // A game service named already: the command runs against it, and nothing is started.
    auto service = Start(R"({"Services": {"challengeSeedOffset": "71"}})");
    // A second player folder is needed, because the first already has a services folder from the
    // run above.
    const test_support::TempFolder other("vesko-with-another");
    const test_support::ProgramRun named = test_support::RunProgram(command, other.Path() / "named.txt",
        { "VESKO_DATA_DIR=" + other.Path().string(), std::string("VESKO_SERVICES_PROGRAM=") + VESKO_SERVICES_PATH,
            "VESKO_GAMESERVICE_BASEURL=" + service->Url() });
    ASSERT_EQ(named.exit_code, 0) << named.output;
    // The offset of 71 was given to the service started by this test, so the number shows which
    // service answered.
    EXPECT_EQ(LastSummary(named.output)["challengeService"]["seedOffset"], 71);
    EXPECT_FALSE(fs::exists(other.Path() / "services"));
}

TEST_F(ServicesWithTheGame, TheNewsAndRemoteSettingsTheOperatorEditsReachThePlayer)
{
    auto service = Start();
    // Each call is one full download. The callback writes into a variable of this call, while the
    // downloader is shared and lives on, so the subscription is taken back before returning. If
    // nothing comes, the expectation fails and an empty message is returned.
    const auto download = [&] {
        std::optional<KorvunServerMessage> got;
        korvun::game::DownloadComms& news = korvun::game::DownloadComms::sharedInstance();
        const auto subscription = news.SubscribeSuccessCallback([&](const KorvunServerMessage& m) { got = m; });
        news.BeginDownload(&harness.GetEngine(), 0);
        EXPECT_TRUE(RunUntil([&] { return got.has_value(); }));
        korvun::game::DownloadComms::Unsubscribe(subscription);
        return got.value_or(KorvunServerMessage {});
    };
    // The first start made the files from the game's own data: the weekly challenge and its official scenarios.
    const KorvunServerMessage first = download();
    // The sizes are asserted before the entries are read, since the next lines index the first two
    // scrollers and the first news item.
    ASSERT_GE(first.scrollers.size(), 2u);
    EXPECT_EQ(first.scrollers[0].button1Action, "weekly-challenge");
    // A search backwards that may start no later than position 0 finds the text at the very
    // beginning or not at all, so this asks whether the line starts with those words.
    EXPECT_EQ(first.scrollers[1].scrollbar.rfind("Official scenario: ", 0), 0u) << first.scrollers[1].scrollbar;
    ASSERT_EQ(first.news.size(), 1u);
    EXPECT_TRUE(first.news[0].enabled);

    struct Edit {
        const char* what;
        const char* file;
        std::string text;
        std::string ticker; ///< The first ticker line afterwards.
    };
    // The order matters. The broken file is expected to leave the ticker of the edit before it,
    // since the service goes on with the last text it could read, and the mended file then shows
    // that it still watches for changes.
    const std::vector<Edit> edits {
        { "a new ticker", "news.json", R"({"scrollers":[{"scrollbar":"Wells reopen in the valley","popup":false}]})",
            "Wells reopen in the valley" },
        { "an edit that breaks the file", "news.json", R"({"scrollers":[{"scrollbar": )",
            "Wells reopen in the valley" },
        { "the file mended", "news.json", R"({"scrollers":[{"scrollbar":"Ceasefire holds"}]})", "Ceasefire holds" },
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        // The file's time moves on by at least its clock's step, so the service sees the edit.
        std::this_thread::sleep_for(20ms);
        // The file is replaced in one go, so the service finds the old text or the new one and no
        // half-written mixture. The broken edit is then broken by its text alone.
        ASSERT_FALSE(eng::WriteFileTextAtomic(data / edit.file, edit.text).HasError());
        const KorvunServerMessage now = download();
        ASSERT_FALSE(now.scrollers.empty());
        EXPECT_EQ(now.scrollers[0].scrollbar, edit.ticker);
    }
    // The edit that could not be read has to leave a line in the log that names the file, because
    // the player's news shows no sign of it.
    EXPECT_THAT(service->Output(), HasSubstr("news.json: "));

    // The remote settings: the toggles keep the service's value in the player's cloud settings.
    ASSERT_FALSE(
        eng::WriteFileTextAtomic(data / "remotesettings.json", R"({"push_token_version": 3, "motd": "x"})").HasError());
    korvun::game::FeatureToggles& toggles = korvun::game::FeatureToggles::sharedInstance();
    ASSERT_TRUE(RunUntil([&] { return !toggles.remote.values.empty(); }));
    // Of the two settings the whole number arrives and the text "motd" does not: the toggles hold
    // 32-bit numbers by name. Comparing the whole map also catches an entry too many.
    EXPECT_EQ(toggles.remote.values, (std::map<std::string, int32_t> { { "push_token_version", 3 } }));
    EXPECT_EQ(korvun::game::FeatureToggles::pushTokenVersion(), 3);
}

TEST_F(ServicesWithTheGame, TheMatchStatisticsAnswerWhatTheGamesReadersTake)
{
    auto service = Start();
    // The list holds one id a line, and a line that starts with # is a remark. It is written while
    // the service is running, so the check below also needs the service to see a list that came
    // after its start.
    ASSERT_FALSE(eng::WriteFileTextAtomic(data / "banlist.txt", "# cheats\n76561190000000666\n").HasError());
    const RawClient raw(service->Url());
    // Two hosts report their matches; one of them ends.
    for (const char* report : { "gamestart?gameID=1&clientID=11", "gamestart?gameID=2&clientID=22",
             "ping?gameID=2&clientID=22", "finish?gameID=1&clientID=11" })
        ASSERT_EQ(raw.Post(std::string("/quellmark/mpstats/") + report + "&wait=0", "", "text/plain").status, 200);
    // Two matches were started, the second sent a ping and the first was finished, which leaves
    // one in progress. A count of 2 would mean the finish was lost, a count of 0 that it closed
    // both.
    std::optional<int32_t> games;
    korvun::game::DownloadGamesInProgress& counter = korvun::game::DownloadGamesInProgress::sharedInstance();
    const auto subscription
        = counter.SubscribeSuccessCallback([&](const korvun::game::GamesInProgressMessage& m) { games = m.numGames; });
    counter.BeginDownload(&harness.GetEngine(), 0);
    ASSERT_TRUE(RunUntil([&] { return games.has_value(); }));
    // The callback refers to a variable of this test, and the counter is shared by the process, so
    // the subscription ends here.
    korvun::game::DownloadGamesInProgress::Unsubscribe(subscription);
    EXPECT_EQ(*games, 1);
    struct Check {
        uint64_t player;
        bool banned;
    };
    // One id is in the list and the other is not, so a service that gives everyone the same answer
    // fails one of the two.
    for (const Check& check : { Check { 76561190000000666u, true }, Check { 76561190000000001u, false } }) {
        std::optional<bool> answer;
        std::optional<std::string> failure;
        ASSERT_TRUE(RunToEnd(korvun::game::BanListRequestHandler::GetBanStatus(
            check.player, [&](bool banned) { answer = banned; }, [&](const std::string& e) { failure = e; })));
        // The handler reports through one of two callbacks. If the answer is missing, the text of
        // the failure is printed in its place.
        ASSERT_TRUE(answer.has_value()) << failure.value_or("");
        EXPECT_EQ(*answer, check.banned) << check.player;
    }
}

TEST_F(ServicesWithTheGame, AnalyticsTheShareLinkThePollAndTheContactFormAreTakenAsTheGameSendsThem)
{
    auto service = Start();
    const RawClient raw(service->Url());
    // A batch of the game's own lines is counted; a line whose check value does not match its text is left out.
    std::string batch = korvun::game::Analytics::BuildLine("gamestart", 42, korvun::game::Analytics::SessionFields())
        + "\n"
        + korvun::game::Analytics::BuildLine("age_gate", 42, korvun::game::Analytics::SessionFields() + "&d1=ok");
    // Both lines were built by the game, each with a check value over its own text, and the plain
    // "ok" means that the batch was taken.
    EXPECT_EQ(raw.Post("/2/quellmark", batch, "text/plain").body, "ok");
    std::string tampered = korvun::game::Analytics::BuildLine("gamewon", 42, "&d1=1");
    // The line is changed after its check value was worked out: one digit becomes another, the
    // length stays, and the value no longer matches the text.
    tampered.replace(tampered.find("&d1=1"), 5, "&d1=2");
    EXPECT_THAT(raw.Post("/2/quellmark", tampered, "text/plain").Error(), HasSubstr("check value"));
    // Sent alone, the bad line leaves nothing to count, so the request is refused and the log has
    // no word of lines left out. The same line at the end of a good batch is dropped while the
    // others are taken, and then the log counts one. The order of these checks matters, as the log
    // grows and keeps what it has.
    EXPECT_THAT(service->Output(), ::testing::Not(HasSubstr("lines with a wrong check value")));
    EXPECT_EQ(raw.Post("/2/quellmark", batch + "\n" + tampered, "text/plain").body, "ok");
    EXPECT_THAT(service->Output(), HasSubstr("analytics: 1 lines with a wrong check value left out"));

    // The end of a game's share link opens a page of its own, the texts shown as text.
    korvun::game::LaunchData launch(korvun::game::Launcher::FloodPlains());
    const std::string share = korvun::game::VeskoUtils::GetShareUrl(&launch, "We held <the> valley & won");
    // The link must begin with the service's address, because the next line cuts off just that
    // many characters to get the target for RawClient.
    ASSERT_EQ(share.rfind(service->Url() + "/quellmark/share/generic?", 0), 0u) << share;
    const Answer page = raw.Get(share.substr(service->Url().size()));
    EXPECT_EQ(page.status, 200);
    // The player's text comes back with its angle brackets and ampersand turned into entities, so
    // the browser shows them as characters and does not read them as markup.
    EXPECT_THAT(page.body, HasSubstr("We held &lt;the&gt; valley &amp; won"));
    EXPECT_THAT(page.body, HasSubstr("floodplains"));

    // The billboard's poll takes one vote an address, the latest.
    const std::string form = "application/x-www-form-urlencoded";
    EXPECT_THAT(raw.Get("/quellmark/poll").body, HasSubstr("What should we work on next for Vesko?"));
    // Both votes come from 127.0.0.1. The second replaces the first, so after choice 2 and then
    // choice 1 the editor has one vote and the two-player line stands at 0.
    raw.Post("/quellmark/poll", "choice=2", form);
    EXPECT_THAT(
        raw.Post("/quellmark/poll", "choice=1", form).body, HasSubstr("More for the scenario editor</label> (1)"));
    EXPECT_THAT(raw.Get("/quellmark/poll").body, HasSubstr("More two-player modes</label> (0)"));

    // The contact form's fields as the desktop's form posts them.
    const Answer sent = raw.Post("/quellmark/support/contact",
        eng::FormUrlEncode({ { "email", "mara@example.org" }, { "news", "1" }, { "cat", "Bug Report" },
            { "desc", "The map froze\nafter turn 40." }, { "prod", "Vesko Desktop Edition" } }),
        form);
    // The form holds an address, a list of fields and a text with a line break, all encoded by the
    // game's own function, so the answer shows that the service decodes what that function writes.
    EXPECT_EQ(sent.body, "ok");
}

TEST_F(ServicesWithTheGame, ACrashReportAsTheGameWritesItIsKeptAndADamagedOrOversizedOneIsRefusedWithItsReason)
{
    auto service = Start();
    const RawClient raw(service->Url());
    // The report is filled by hand but rendered by the game's own code, so the service is tested
    // against the form the game really writes. One key has no value, which must be accepted too.
    platform::CrashReport report;
    report.build = "1.4.2 (build 512)";
    report.fault = "SIGSEGV";
    report.keys = { { "level_ident", "floodplains" }, { "official_scenario", std::nullopt } };
    report.log = { "[0040] Info: Saved the game", "[0041] Info: Turn 41" };
    const std::string json = "application/json";
    EXPECT_EQ(raw.Post("/quellmark/support/crashreport", report.Render(), json).status, 200);
    // The line in the log is put together from the report: the fault, the build as it was given
    // with its own brackets, and the number of lines in its log, here two.
    EXPECT_THAT(
        service->Output(), HasSubstr("a crash report was kept (SIGSEGV, build 1.4.2 (build 512), 2 log lines)"));

    std::string withPassword = report.Render();
    // Position 1 is right after the opening brace, so the result is still valid JSON with one
    // field more. It is refused for that field and not for its form.
    withPassword.insert(1, "\"password\":\"hunter2\",");
    const struct {
        std::string what;
        std::string body;
        int status;
        // The texts are wrong in different places: no JSON at all, a field too many, an empty
        // fault, and too many bytes. The last one is a valid report followed by spaces, which JSON
        // allows, so its size is the one thing wrong with it.
        std::string reason;
    } refused[] = {
        { "not JSON", "the game fell over", 400, "The crash report is refused: the report is not a JSON object." },
        { "a field of its own", withPassword, 400, "holds a field 'password' it should not" },
        { "no fault", report.Render().replace(report.Render().find("SIGSEGV"), 7, ""), 400,
            "the report's fault must be a line of text" },
        { "larger than a report", report.Render() + std::string(platform::CrashReport::kLargestBytes, ' '), 413,
            "more than the 65536 this request may have" },
    };
    for (const auto& c : refused) {
        const Answer answer = raw.Post("/quellmark/support/crashreport", c.body, json);
        EXPECT_EQ(answer.status, c.status) << c.what;
        EXPECT_THAT(answer.Error(), HasSubstr(c.reason)) << c.what;
    }
    // The refusal may name the field, but the value that was sent in it must not reach the log.
    EXPECT_THAT(service->Output(), ::testing::Not(HasSubstr("hunter2")));
    const std::string output = service->Output();
    // The first find gives the good report's line, which was checked above. The second starts one
    // character later and must find nothing, so no refused report was kept.
    const size_t kept = output.find("a crash report was kept");
    EXPECT_EQ(output.find("a crash report was kept", kept + 1), std::string::npos) << "only the good one is kept";
}

TEST_F(ServicesWithTheGame, AScenarioPublishedByOneAccountIsFoundDownloadedPlayedAndRatedByAnother)
{
    auto service = Start();
    // KorvunUGC takes this address as it is, while Account adds "/account" to it for the login.
    const std::string root = service->Url() + "/quellmark";
    const auto mara = Account(root, "mara@example.org", "Mara");
    const int64_t id = Publish(root, mara, "Coastline");
    ASSERT_NE(id, 0);

    const auto jun = Account(root, "jun@example.org", "Jun");
    const KorvunUGC browser(root, jun);
    using Tab = KorvunUGC::ScenarioListType;
    // Three ways to the same scenario: the new list without a search, a lower-case "coast" that
    // finds the title Coastline, and "sea", which occurs in the description alone. Each must give
    // exactly one entry, with the tags that the second upload carried.
    for (const auto& [tab, search] : { std::pair { Tab::New, std::string() },
             std::pair { Tab::All, std::string("coast") }, std::pair { Tab::Featured, std::string("sea") } }) {
        const auto listed = Browse(browser, tab, search);
        ASSERT_EQ(listed.size(), 1u) << search;
        EXPECT_EQ(listed[0].uniqId, id);
        EXPECT_EQ(listed[0].author, "Mara") << "the account's own name, whatever the metadata said";
        EXPECT_EQ(listed[0].tags, (std::vector<std::string> { "Region", "Flood Plains" }));
        EXPECT_FALSE(listed[0].iconUrl.empty());
    }
    // The tag filter is tried with a tag the scenario has and one it does not have, and the search
    // with a word found in neither text. A filter that was ignored would return the scenario each
    // time.
    EXPECT_EQ(Browse(browser, Tab::All, "", std::vector<std::string> { "Flood Plains" }).size(), 1u);
    EXPECT_TRUE(Browse(browser, Tab::All, "", std::vector<std::string> { "Desert" }).empty());
    EXPECT_TRUE(Browse(browser, Tab::All, "volcano").empty());

    // Downloaded into the player's scenario folder, it is the folder that was published.
    std::optional<Error<KorvunUGC::ScenarioDownloadRequestMeta>> downloaded;
    ASSERT_TRUE(RunToEnd(browser.DownloadScenario(static_cast<uint64_t>(id), [&](const auto& r) { downloaded = r; })));
    ASSERT_TRUE(downloaded && !downloaded->HasError()) << (downloaded ? downloaded->ErrorText() : "no answer");
    const fs::path installed = KorvunUGC::GetScenarioRoot(static_cast<uint64_t>(id));
    // The download is compared with the fixture and not with the published copy, since publishing
    // changed the record in that copy. Going through the fixture's files means that a missing or
    // altered one fails.
    for (const auto& entry : fs::directory_iterator(Source("tests/fixtures/scenarios/Coastline")))
        EXPECT_EQ(
            eng::ReadFileText(installed / entry.path().filename()).Value(), eng::ReadFileText(entry.path()).Value())
            << entry.path().filename();

    // It plays headless as it would in the window.
    const test_support::TempFolder player("vesko-services-play");
    // The simulator is given the installed folder by its path and a player folder of its own, so
    // it plays the files that were just downloaded.
    const test_support::ProgramRun played
        = test_support::RunProgram({ KORVUN_SIM_PATH, "--scenario", installed.string(), "--level",
                                       Source("tests/fixtures/world/levels/Fixture2d.json").string(), "--turns", "3" },
            player.Path() / "out.txt", { "VESKO_DATA_DIR=" + player.Path().string() });
    ASSERT_EQ(played.exit_code, 0) << played.output;
    EXPECT_EQ(LastSummary(played.output)["scenario"]["title"], "Coastline");

    // The update check finds the version played current; the rating is seen in the list, one vote an account.
    std::optional<Error<KorvunUGC::ScenarioUpdateRequestMeta>> checked;
    // The date is the one that came with the download. For the version the server has now, the
    // answer holds no address to update from.
    ASSERT_TRUE(RunToEnd(browser.PlayUpdateScenario(
        static_cast<uint64_t>(id), downloaded->GetValue().dateUpdated, [&](const auto& r) { checked = r; })));
    ASSERT_TRUE(checked && !checked->HasError());
    EXPECT_TRUE(checked->GetValue().updateUrl.empty());
    struct Vote {
        const KorvunUGC* by;
        int32_t rating;
        uint32_t ups, downs;
        float score;
    };
    const KorvunUGC own(root, mara);
    // Each row is a vote and the totals after it, so the rows build on each other. Jun votes up: 1
    // up, score 1. Jun votes up again and nothing changes. Mara votes down: 1 and 1, score 0.5.
    // Jun turns to down: 0 and 2, score 0. The scores are the share of up votes.
    for (const Vote& vote : { Vote { &browser, 1, 1, 0, 1.0f }, Vote { &browser, 1, 1, 0, 1.0f },
             Vote { &own, -1, 1, 1, 0.5f }, Vote { &browser, -1, 0, 2, 0.0f } }) {
        ASSERT_TRUE(RunToEnd(vote.by->RateScenario(static_cast<uint64_t>(id), vote.rating)));
        const auto listed = Browse(browser, Tab::Featured, "");
        ASSERT_EQ(listed.size(), 1u);
        EXPECT_EQ(listed[0].voteUps, vote.ups);
        EXPECT_EQ(listed[0].voteDowns, vote.downs);
        EXPECT_FLOAT_EQ(listed[0].score, vote.score);
        // One download and one update check for playing were made above. Voting and listing must
        // leave both counts alone.
        EXPECT_EQ(listed[0].numDownloaded, 1);
        EXPECT_EQ(listed[0].numPlayed, 1);
    }
    // Only its owner takes it down.
    std::optional<Error<>> refused, deleted;
    // Jun's attempt comes first, while the scenario is still there, so the refusal is about who
    // owns it. Mara's deletion then succeeds on the same id, which shows that the refused one
    // removed nothing.
    ASSERT_TRUE(RunToEnd(browser.DeleteScenarioAsync(
        std::to_string(id), [&](const std::string&, const Error<>& e) { refused = e; }, true)));
    ASSERT_TRUE(refused.has_value());
    EXPECT_THAT(refused->ErrorText(), HasSubstr("belongs to another author"));
    ASSERT_TRUE(RunToEnd(own.DeleteScenarioAsync(
        std::to_string(id), [&](const std::string&, const Error<>& e) { deleted = e; }, true)));
    ASSERT_TRUE(deleted && !deleted->HasError()) << (deleted ? deleted->ErrorText() : "");
    EXPECT_TRUE(Browse(browser, Tab::New, "").empty());
    // The service's log names what happened, never a session or a password; its records hold neither in the clear.
    const std::string log = service->Output();
    EXPECT_THAT(log, HasSubstr("published by account"));
    for (const std::string& secret : { mara->sessionId, jun->sessionId, std::string("a long secret") }) {
        EXPECT_EQ(log.find(secret), std::string::npos);
        // With write-ahead logging SQLite keeps recent writes in the -wal file until they are
        // moved into the database. The service is still running here, so both files have to be
        // searched.
        for (const char* file : { "services.sqlite", "services.sqlite-wal" })
            EXPECT_EQ(eng::ReadFileText(data / file, 64u << 20).Value().find(secret), std::string::npos) << file;
    }
}

TEST_F(ServicesWithTheGame, EveryRecordOutlivesARestartOfTheService)
{
    // These outlive the block below, in which the first service runs and ends. They carry what the
    // second one is measured against: the listing, a session and the scenario's id.
    std::string listed, session;
    int64_t id = 0;
    {
        auto service = Start();
        const std::string root = service->Url() + "/quellmark";
        const auto mara = Account(root, "mara@example.org", "Mara");
        session = mara->sessionId;
        id = Publish(root, mara, "Coastline");
        ASSERT_TRUE(RunToEnd(
            KorvunUGC(root, Account(root, "jun@example.org", "Jun")).RateScenario(static_cast<uint64_t>(id), 1)));
        const RawClient raw(service->Url());
        // Both ids are larger than 32 bits can hold. The match is started and not finished, so it
        // must still count as active after the restart.
        ASSERT_EQ(raw.Post("/quellmark/mpstats/gamestart?gameID=76561190000000001&clientID=109775240917843969&wait=0",
                         "", "text/plain")
                      .status,
            200);
        listed = raw.Get("/quellmark/scenarios?count=10&tab=featured").body;
        EXPECT_THAT(listed, HasSubstr("\"voteUps\":1"));
        // The service is stopped and has ended before the second one opens the same folder, so
        // what the second one knows it has read from the disk.
        EXPECT_EQ(service->Stop(), 0) << service->Output();
    }
    auto again = Start("", "b");
    const RawClient raw(again->Url());
    const std::string root = again->Url() + "/quellmark";
    // The listing, with its icon and download addresses now at the new port.
    std::string before = listed;
    for (size_t at = 0; (at = before.find("127.0.0.1:", at)) != std::string::npos;) {
        const size_t end = before.find('/', at);
        before.replace(at, end - at, again->Url().substr(7));
        at = end;
    }
    // The whole body is compared, so ids, texts, votes and the order of the fields must all have
    // come through the restart unchanged.
    EXPECT_EQ(raw.Get("/quellmark/scenarios?count=10&tab=featured").body, before);
    EXPECT_EQ(raw.Get("/quellmark/mpstats/activegames").body, "1\n");
    // The accounts, with their passwords and sessions.
    auto mara = std::make_shared<KorvunUser>(root + "/account");
    std::optional<NetworkError> in;
    mara->Login("mara@example.org", "a long secret", [&](const NetworkError& e) { in = e; });
    ASSERT_TRUE(RunUntil([&] { return in.has_value(); }));
    EXPECT_FALSE(in->HasError()) << in->ErrorText();
    // This session was handed out by the first service, and a newer login has been made since;
    // both are accepted. The deletion comes last because the listing compared above needs the
    // scenario.
    EXPECT_EQ(raw.Delete("/quellmark/scenarios?id=" + std::to_string(id), session).status, 200)
        << "the session from before the restart still stands";
    EXPECT_EQ(again->Stop(), 0);
}

TEST_F(ServicesWithTheGame, TwoServicesOnOneFolderAtOnceKeepEveryWrite)
{
    // Many registrations from one address: this test's own allowance.
    const std::string config
        = R"({"Services": {"accountRequestsPerMinute": "6000", "requestsPerSecond": "10000", "requestBurst": "10000", "passwordIterations": "10000"}})";
    // Both services run on the same data folder. The second start writes the same config.json
    // again, so the two have equal settings.
    auto first = Start(config, "first");
    auto second = Start(config, "second");
    const std::vector<std::string> urls { first->Url(), second->Url() };
    constexpr int kEach = 12;
    std::vector<std::thread> writers;
    std::atomic<int> refused { 0 };
    // Two writers work at each service: writers 0 and 2 at the first, 1 and 3 at the second. Four
    // writers with 12 rounds make 48 accounts and 48 scenarios.
    for (int w = 0; w < 4; ++w)
        writers.emplace_back([&, w] {
            const RawClient client(urls[static_cast<size_t>(w % 2)]);
            for (int i = 0; i < kEach; ++i) {
                // The writer's and the round's number make the name unique, such as Writer2x7, so
                // no registration can fail for a name already taken.
                const std::string name = "Writer" + std::to_string(w) + "x" + std::to_string(i);
                if (client
                        .Post("/quellmark/account/register",
                            "email=" + name + "@example.org&username=" + name + "&password=a+long+secret",
                            "application/x-www-form-urlencoded")
                        .status
                    != 200)
                    ++refused;
                const Answer login = client.Post("/quellmark/account/login",
                    "email=" + name + "@example.org&password=a+long+secret", "application/x-www-form-urlencoded");
                // The name is set into the JSON as it is, which works because it holds letters and
                // digits alone. A failed login gives an empty session and no header, so the
                // creation fails and is counted as refused.
                const Answer made
                    = client.Post("/quellmark/scenarios", R"({"scenarioMetaDataArray":[{"title":")" + name + R"("}]})",
                        "application/json", RawClient::Session(login.json.value("sid", std::string())));
                if (made.status != 200) ++refused;
            }
        });
    for (std::thread& writer : writers)
        writer.join();
    EXPECT_EQ(refused.load(), 0);
    // Every account logs in at either service, and each sees every scenario (by its owner's listing).
    for (const std::string& url : urls) {
        const RawClient client(url);
        int found = 0;
        for (int w = 0; w < 4; ++w)
            for (int i = 0; i < kEach; ++i) {
                const std::string name = "Writer" + std::to_string(w) + "x" + std::to_string(i);
                const Answer login = client.Post("/quellmark/account/login",
                    "email=" + name + "@example.org&password=a+long+secret", "application/x-www-form-urlencoded");
                EXPECT_EQ(login.status, 200) << name << " at " << url;
                // The listing by uid shows the scenarios of one owner, and each account made
                // exactly one. Since both services are asked about all accounts, half of what each
                // finds was written through the other.
                const Answer own
                    = client.Get("/quellmark/scenarios?count=5&uid=" + std::to_string(login.json.value("uid", 0)),
                        RawClient::Session(login.json.value("sid", std::string())));
                if (own.json.is_object() && own.json["totalResults"] == 1) ++found;
            }
        // All 48 must be found at both addresses. A smaller number here with no refusals above
        // would mean that a write was confirmed and then lost.
        EXPECT_EQ(found, 4 * kEach) << url;
    }
}

TEST_F(ServicesWithTheGame, AHostsMatchReportsFromKorvunSimReachTheServiceAndTheGuestSendsNone)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the headless matches are timed for an unsanitized build";
#endif
    auto service = Start();
    // Port 0 lets the system choose a free port, so the test cannot collide with another program.
    // The port chosen is known from the lobby's output alone, which is why that line is awaited
    // before the output is read.
    test_support::BackgroundProgram lobby(
        { VESKO_LOBBY_PATH, "--listen", "127.0.0.1:0" }, scratch.Path() / "lobby.txt");
    ASSERT_TRUE(lobby.WaitForLine("listening on 127.0.0.1:", 10s)) << lobby.Output();
    const std::string listening = lobby.Output();
    const size_t at = listening.find("listening on ") + 13;
    const std::string address = listening.substr(at, listening.find_first_not_of("0123456789.:", at) - at);
    // The name serves as the player's name, the folder and the output file, so two games need
    // different names. The orders are the inside of a JSON array, and an empty text gives a game
    // without orders. The arguments given come first and the shared ones are added behind them.
    const auto game = [&](const std::string& name, std::vector<std::string> arguments, const std::string& orders) {
        const fs::path folder = scratch.Path() / name;
        fs::create_directories(folder);
        EXPECT_FALSE(eng::WriteFileText(folder / "orders.json", "{\"orders\": [" + orders + "]}").HasError());
        std::vector<std::string> command { KORVUN_SIM_PATH };
        command.insert(command.end(), arguments.begin(), arguments.end());
        for (const std::string& more : { std::string("--lobby"), address, std::string("--name"), name,
                 std::string("--data-dir"), folder.string(), std::string("--orders"), (folder / "orders.json").string(),
                 std::string("--lobby-wait"), std::string("20") })
            command.push_back(more);
        return std::make_unique<test_support::BackgroundProgram>(command, scratch.Path() / (name + ".txt"),
            std::vector<std::string> {
                "VESKO_MULTIPLAYERSTATS_BASEURL=" + service->Url(), "VESKO_GAMESERVICE_BASEURL=" + service->Url() });
    };
    // The host is started first and opens the match that the guest joins with "any". The guest
    // gives up on turn 12, so the match ends long before the 200 turns and the host must have won.
    auto host = game("Aino", { "--host", "versus", "--turns", "200" }, "");
    auto guest = game("Bruno", { "--join", "any", "--turns", "200" }, R"({ "turn": 12, "order": "forfeit" })");
    // The guest is awaited first, since its order ends the match, and the host then gets a further
    // minute to finish and send its report. Both summaries are read after the programs have ended.
    ASSERT_EQ(guest->Wait(120s), 0) << guest->Output();
    ASSERT_EQ(host->Wait(60s), 0) << host->Output();
    const nlohmann::json hosted = LastSummary(host->Output());
    const nlohmann::json joined = LastSummary(guest->Output());
    ASSERT_EQ(hosted["result"], "won") << hosted["reason"];
    // The host's start and end reached the service; the guest reports nothing.
    EXPECT_EQ(hosted["match"]["statsReports"]["starts"], 1) << hosted["match"]["statsReports"];
    // One end belongs to the one start. The count of failures must be 0, as a report that did not
    // get through would still have been sent by the host.
    EXPECT_EQ(hosted["match"]["statsReports"]["ends"], 1);
    EXPECT_EQ(hosted["match"]["statsReports"]["failures"], 0) << "none answered \"Cannot connect\"";
    // A guest may leave the reports out of its summary or give them with no starts. Both mean that
    // it sent nothing about a match.
    const nlohmann::json& guestReports = joined["match"]["statsReports"];
    EXPECT_TRUE(guestReports.is_null() || guestReports["starts"] == 0) << guestReports;
    const std::string log = service->Output();
    EXPECT_THAT(log, HasSubstr("match report gamestart of host "));
    EXPECT_THAT(log, HasSubstr("match report finish of host "));
    // The count comes from the service itself and agrees with the host's summary: the match was
    // opened and closed again, and a report started by the guest would have left one open.
    EXPECT_EQ(RawClient(service->Url()).Get("/quellmark/mpstats/activegames").body, "0\n") << "the match is over";
}

} // namespace
} // namespace services_test
