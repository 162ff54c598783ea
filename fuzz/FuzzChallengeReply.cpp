// The maker's game service answering the weekly challenge's start request and the match statistics service's
// questions, each answer taken the way the game takes it: the first byte picks the question (the challenge start,
// the active games, the ban check) and how it was answered (a status of 200, 404 or 500, or no answer at all),
// the rest is the body. The challenge manager asks with no reply kept (as it asks once its waiting popup is up);
// a good reply builds the week's two
// challenges on the weekly seed of its offset and time (the offset plus 100 a week since Wednesday 1999-12-29
// noon, in 32 bits, the brutal one on the next seed) and is kept in the settings file, where it reads back the
// same; a refusal shows the failure popup with a reason; a reply asking for an update builds and keeps nothing.
// The active games read as a count whose digits the body holds, or fail; the ban check calls one of its two
// answers, "banned" only for a JSON record whose "ban" is "true".

#include "fuzz/FuzzSupport.h"

#include "game/app/platform/WebMessages.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/campaign/launch/ChallengeManager.h"
#include "game/matchrecords/lobby/BanListRequestHandler.h"
#include "game/windows/MenuPopup.h"

#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/io/Json.h"
#include "eng/net/FakeTransport.h"
#include "eng/net/WebRequest.h"
#include "eng/res/Resources.h"
#include "eng/test/Harness.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Label.h"
#include "foundation/data/Locale.h"
#include "tests/game/app/platform/GameServiceEndpointTestAccess.h"
#include "tests/support/SourceDir.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace korvun::game;

constexpr const char* kService = "https://challenge.fuzz.invalid";
/// Frames enough for a reply that comes on the next poll, and the routine that hands it over.
constexpr int kFrames = 6;

/// One engine, one service address and the packaged data for the whole run.
struct Service {
    Service()
    {
        vesko_fuzz::Environment::Get();
        eng::SetPackagedDataFolder(std::filesystem::path(VESKO_SOURCE_DIR) / "data");
        eng::Resources::Reset();
        GameServiceEndpointTestAccess::SetBaseUrl(kService);
        words = ChallengeManager::ReadOperationWords();
        // The menus' canvas, which the popups open over.
        eng::CreateEntity("Canvas").Add<eng::Canvas>();
    }

    void Answer(const std::string& path, uint8_t pick, std::string body)
    {
        eng::FakeTransport::Reply reply = eng::FakeTransport::Reply::Status(
            (pick & 0x40) != 0 ? 404 : ((pick & 0x80) != 0 ? 500 : 200), std::move(body));
        if ((pick & 0x40) != 0 && (pick & 0x80) != 0) reply.failure = "Could not resolve host";
        harness.GetBackend().GetFakeTransport().Answer("*", GameServiceEndpoint::Url(path), std::move(reply));
    }

    /// Destroys the popups an input opened and lets the destruction happen.
    void Clear()
    {
        for (MenuPopup* popup : harness.GetScenes().FindAllOfType<MenuPopup>(true))
            eng::Destroy(popup->GetEntity());
        harness.Step();
    }

    eng::test::Harness harness;
    ChallengeManager::OperationWords words;
};

Service& TheService()
{
    static Service service;
    return service;
}

/// The weekly seed by the rule, in whole seconds and 64 bits, wrapped into 32 bits as the seeds are.
int32_t SeedByTheRule(int64_t timestamp, int32_t offset)
{
    constexpr int64_t kFirstWeek = 946468800; // Wednesday 1999-12-29 12:00 UTC
    // A time before 1970 or past the clock's last second is held at the nearest of the two.
    using Held = eng::Clock::UtcTime::duration;
    const int64_t latest = std::chrono::duration_cast<std::chrono::seconds>(Held::max()).count();
    const int64_t held = std::clamp<int64_t>(timestamp, 0, latest);
    const int64_t weeks = (held - kFirstWeek) / 86400 / 7;
    return static_cast<int32_t>(static_cast<uint32_t>(offset) + 100u * static_cast<uint32_t>(weeks));
}

std::optional<SeedMessage> ReadAsSeed(std::string_view body)
{
    SeedMessage message;
    if (eng::FromJsonText(message, body).HasError()) return std::nullopt;
    return message;
}

/// What the popups open now say.
std::vector<std::string> PopupTexts(Service& service)
{
    std::vector<std::string> texts;
    for (MenuPopup* popup : service.harness.GetScenes().FindAllOfType<MenuPopup>())
        if (eng::Label* description = popup->description.Get()) texts.push_back(description->Text());
    return texts;
}

void AskForTheChallenge(Service& service, uint8_t pick, std::string_view body)
{
    service.Answer("/quellmark/challenge/start", pick, std::string(body));
    App::sharedSettings().challengeSettings.challengeSeedCache = SeedMessage {};
    ChallengeManager::serverDateTime().reset();
    ChallengeManager manager(App::SharedPlayerSettings(), service.words.left, service.words.right);
    int built = 0;
    int failed = 0;
    const eng::Connection whenBuilt = manager.onChallengeDataCreated.Connect([&] { ++built; });
    const eng::Connection whenFailed = manager.onChallengeDataRetrievalFailed.Connect([&] { ++failed; });
    // As GetLatestChallengeData asks when no reply is kept, without its waiting popup (a third of an input's
    // time, and no part of the reply's way).
    manager.SubscribeDownloadListeners();
    DownloadSeed::sharedInstance().BeginDownload(&service.harness.GetEngine(), 0);
    service.harness.RunUntil([&] { return !DownloadSeed::sharedInstance().isDownloading(); }, kFrames);
    service.harness.Step();
    if (DownloadSeed::sharedInstance().isDownloading()) vesko_fuzz::Broken("a challenge reply was never handed over");
    if (built + failed > 1) vesko_fuzz::Broken("a challenge reply both built the week and failed");

    const bool good = (pick & 0xC0) == 0;
    const std::optional<SeedMessage> read = good ? ReadAsSeed(body) : std::nullopt;
    const SeedMessage& kept = App::sharedSettings().challengeSettings.challengeSeedCache;
    if (built == 1) {
        if (!read || read->clientUpdateRequired) vesko_fuzz::Broken("a reply that is not a start built the week");
        if (manager.weeklyChallenges.size() != 2) vesko_fuzz::Broken("a week of other than two challenges");
        const int32_t seed = SeedByTheRule(read->timestamp, read->seedOffset);
        const int32_t next = static_cast<int32_t>(static_cast<uint32_t>(seed) + 1u);
        if (manager.weeklyChallenges[0]->challenge->seed != seed)
            vesko_fuzz::Broken("the standard challenge is off its seed");
        if (manager.weeklyChallenges[1]->challenge->seed != next)
            vesko_fuzz::Broken("the brutal challenge is off its seed");
        const std::string written = eng::ToJsonText(*read);
        if (eng::ToJsonText(kept) != written) vesko_fuzz::Broken("the reply was not kept as it came");
        App::ForgetSharedSettings();
        if (eng::ToJsonText(App::sharedSettings().challengeSettings.challengeSeedCache) != written)
            vesko_fuzz::Broken("the kept reply did not read back from the settings file");
    } else {
        if (!manager.weeklyChallenges.empty()) vesko_fuzz::Broken("challenges built without a good reply");
        if (kept.timestamp != 0 || kept.seedOffset != 0) vesko_fuzz::Broken("a reply kept that built nothing");
        const std::vector<std::string> shown = PopupTexts(service);
        if (failed == 1) {
            if (shown.size() != 1 || shown.front().empty())
                vesko_fuzz::Broken("a failed challenge reply shown without a reason");
        } else {
            if (!read || !read->clientUpdateRequired)
                vesko_fuzz::Broken("a reply neither built, failed nor asked for an update");
            const std::string update = korvun::engine::Locale::Text("Update your game to play the latest challenges");
            if (shown != std::vector<std::string> { update }) vesko_fuzz::Broken("the update request was not shown");
        }
    }
}

/// The count a body holds by the rule: line feeds dropped, white space around, a 32-bit decimal integer.
std::optional<int32_t> CountByTheRule(std::string_view body)
{
    std::string text;
    for (const char c : body)
        if (c != '\n') text += c;
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    std::string_view digits = text;
    while (!digits.empty() && space(digits.front()))
        digits.remove_prefix(1);
    while (!digits.empty() && space(digits.back()))
        digits.remove_suffix(1);
    return vesko_fuzz::DecimalInteger(digits, false);
}

void AskForTheActiveGames(Service& service, uint8_t pick, std::string_view body)
{
    service.Answer("/quellmark/mpstats/activegames", pick, std::string(body));
    DownloadGamesInProgress& downloader = DownloadGamesInProgress::sharedInstance();
    std::optional<int32_t> games;
    int failed = 0;
    const auto success
        = downloader.SubscribeSuccessCallback([&](const GamesInProgressMessage& m) { games = m.numGames; });
    const auto failure = downloader.SubscribeFailCallback([&](const eng::WebRequest&) { ++failed; });
    downloader.BeginDownload(&service.harness.GetEngine(), 0);
    service.harness.RunUntil([&] { return !downloader.isDownloading(); }, kFrames);
    DownloadGamesInProgress::Unsubscribe(success);
    DownloadGamesInProgress::Unsubscribe(failure);
    if (games.has_value() == (failed == 1) || failed > 1)
        vesko_fuzz::Broken("the active games neither counted nor failed once");
    const std::optional<int32_t> rule = (pick & 0xC0) == 0 ? CountByTheRule(body) : std::nullopt;
    if (games != rule) vesko_fuzz::Broken("the active games read against the rule");
}

void AskWhetherBanned(Service& service, uint8_t pick, std::string_view body)
{
    service.Answer("/quellmark/mpstats/banlist/check", pick, std::string(body));
    std::optional<bool> banned;
    int failed = 0;
    service.harness.GetEngine().Coros().Start(BanListRequestHandler::GetBanStatus(
        7, [&](bool answer) { banned = answer; },
        [&](const std::string& why) {
            ++failed;
            if (why.empty()) vesko_fuzz::Broken("a failed ban check without a reason");
        }));
    service.harness.RunUntil([&] { return banned.has_value() || failed > 0; }, kFrames);
    if (banned.has_value() == (failed == 1) || failed > 1) vesko_fuzz::Broken("the ban check answered other than once");
    if ((pick & 0xC0) != 0 && banned) vesko_fuzz::Broken("a failed ban check answered");
    if (banned.value_or(false)) {
        BanListGETResponse reply;
        if (eng::FromJsonText(reply, body).HasError() || reply.ban != "true")
            vesko_fuzz::Broken("banned by a reply that does not say so");
    }
}

} // namespace

// Every input keeps the shared settings it read back and the engine's caches of what it showed, so libFuzzer's
// check of an input that ends with more allocations than releases ran on most inputs, each time scanning the
// whole game's memory: nineteen twentieths of the run. The sanitizer tree's replay of the corpus still looks
// for leaks when it ends. A run that names -detect_leaks itself keeps its own choice.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return vesko_fuzz::DefaultFlags(argc, argv, { "-detect_leaks=0" });
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    Service& service = TheService();
    const uint8_t pick = data[0];
    const std::string_view body = vesko_fuzz::Text(data + 1, size - 1);
    switch (pick % 3) {
    case 0:
        AskForTheChallenge(service, pick, body);
        break;
    case 1:
        AskForTheActiveGames(service, pick, body);
        break;
    default:
        AskWhetherBanned(service, pick, body);
        break;
    }
    service.Clear();
    return 0;
}
