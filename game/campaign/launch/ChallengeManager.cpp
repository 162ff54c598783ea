/*
 * Gets the week's seed offset, from the settings or from the service, and builds the standard and
 * brutal launches from it. `GetLatestChallengeData` either reuses the kept reply at once or starts
 * a download whose outcome arrives in one of the two retrieval handlers. Both ways set the service
 * time and the offset before `GenerateNewChallengeLaunchData`, which reads them to work out the
 * seed. The service time and the next refresh time are shared by all managers, while the offset,
 * the popup and the subscriptions belong to one. The download callbacks hold a bare `this`, so
 * they are withdrawn before the manager goes.
 */
#include "game/campaign/launch/ChallengeManager.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/settings/PlayerSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/GameServiceEndpoint.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Constants.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/campaign/ChallengeCalendar.h"
#include "game/campaign/launch/ChallengeModeLaunchDataGenerator.h"
#include "game/windows/MenuPopup.h"

#include "foundation/core/Log.h"
#include "foundation/core/OffsetSeed.h"
#include "foundation/core/Rand.h"
#include "foundation/data/CSVContainer.h"
#include "foundation/data/Locale.h"

#include "eng/core/Engine.h"
#include "eng/io/Json.h"
#include "eng/net/WebRequest.h"

#include <algorithm>
#include <chrono>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;

namespace {

using namespace std::chrono;

eng::Clock::UtcTime Now()
{
    return eng::Engine::Current().GetClock().NowUtc();
}

/// Whole days from one time to another, cut toward zero.
int64_t WholeDays(eng::Clock::UtcTime from, eng::Clock::UtcTime to)
{
    // 6 days 23 hours gives 6, and 12 hours backwards gives 0, not -1. The week checks below rely
    // on this cut.
    return duration_cast<days>(to - from).count();
}

/// 100-nanosecond ticks since 0001-01-01 00:00 UTC, as the settings keep the time the challenges were opened.
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksAtUnixEpoch = 621'355'968'000'000'000;

int64_t TicksOf(eng::Clock::UtcTime time)
{
    // One second after 1970 began gives the epoch's ticks plus 10,000,000.
    return kTicksAtUnixEpoch + duration_cast<nanoseconds>(time.time_since_epoch()).count() / 100;
}

eng::Clock::UtcTime TimeOfTicks(int64_t ticks)
{
    // The inverse of `TicksOf`: 15,000,000 ticks past the epoch split into 1 second and 5,000,000
    // ticks, which are 500,000,000 ns, so 1.5 seconds in all.
    const int64_t since_epoch = ticks - kTicksAtUnixEpoch;
    return eng::Clock::UtcTime(duration_cast<eng::Clock::UtcTime::duration>(
        seconds(since_epoch / kTicksPerSecond) + nanoseconds((since_epoch % kTicksPerSecond) * 100)));
}

} // namespace

ChallengeManager::OperationWords ChallengeManager::ReadOperationWords()
{
    OperationWords words;
    const std::optional<korvun::engine::CSVContainer> sheet
        = korvun::engine::CSVContainer::CreateFromAsset(Constants::RandomNameData, true, 0);
    // Without the sheet both lists stay empty, and the generator then sets no operation name.
    if (!sheet) return words;
    const int left_column = sheet->GetColumnIndex("left_word");
    const int right_column = sheet->GetColumnIndex("right_word");
    for (int row = 0; row < sheet->Count(); ++row) {
        // Blank cells are skipped column by column, so the two lists may differ in length and a
        // left word is not tied to the right word of its row.
        if (std::string word = sheet->GetValue(row, left_column); !word.empty()) words.left.push_back(std::move(word));
        if (std::string word = sheet->GetValue(row, right_column); !word.empty())
            words.right.push_back(std::move(word));
    }
    return words;
}

ChallengeManager::ChallengeManager(
    PlayerSettings& settings, std::vector<std::string> leftWords, std::vector<std::string> rightWords)
    : m_settings(settings)
    , leftOperationWords(std::move(leftWords))
    , rightOperationWords(std::move(rightWords))
{
}

ChallengeManager::~ChallengeManager()
{
    UnsubscribeDownloadListeners();
}

// Returns the stored optional itself, so callers set the shared time by assigning to the result.
// It is empty until a reply has been used.
std::optional<eng::Clock::UtcTime>& ChallengeManager::serverDateTime()
{
    static std::optional<eng::Clock::UtcTime> s_time;
    return s_time;
}

std::optional<eng::Clock::UtcTime>& ChallengeManager::nextRefreshTime()
{
    static std::optional<eng::Clock::UtcTime> s_time;
    return s_time;
}

eng::Clock::UtcTime ChallengeManager::GetNextFrefreshDateTime()
{
    return ChallengeCalendar::GetNextFrefreshDateTime();
}

void ChallengeManager::CalculateNextRefreshTime()
{
    nextRefreshTime() = GetNextFrefreshDateTime();
}

// Takes whole seconds since 1970-01-01 UTC: 86,400 gives 1970-01-02 00:00, and -5 is held at
// 1970-01-01 00:00.
eng::Clock::UtcTime ChallengeManager::DateTimeFromServerTimestamp(int64_t serverTimestamp)
{
    // The service's number comes from outside: a time before 1970 or past the clock's last second is held at the
    // nearest of the two, so that no time the game reckons with can overflow the clock.
    const int64_t latest = duration_cast<seconds>(eng::Clock::UtcTime::duration::max()).count();
    return eng::Clock::UtcTime(
        duration_cast<eng::Clock::UtcTime::duration>(seconds(std::clamp<int64_t>(serverTimestamp, 0, latest))));
}

eng::Clock::UtcTime::duration ChallengeManager::countdownToNextChallenge() const
{
    // Worked out here only when no time is set yet. A time that has passed is kept, which is why
    // the result can turn negative until another call recalculates it.
    if (!nextRefreshTime()) CalculateNextRefreshTime();
    return *nextRefreshTime() - Now();
}

int32_t ChallengeManager::WeeklySeed(eng::Clock::UtcTime serverTime, int32_t offset)
{
    // Wednesday 1999-12-29 12:00 UTC: the first challenge week begins there.
    const eng::Clock::UtcTime base = sys_days(year(1999) / December / 29) + hours(RESET_TIME_HOUR);
    // Weeks turn at Wednesday noon because the base does. With offset 40, 2000-01-12 12:00 is 14
    // days on, so 2 weeks and seed 240; one second earlier is 13 whole days, so 1 week and seed
    // 140.
    const int64_t weeks = WholeDays(base, serverTime) / 7;
    // The offset comes from the service: the sum wraps round in 32 bits rather than overflow.
    return korvun::engine::OffsetSeed(offset, kSeedsPerWeek * weeks);
}

void ChallengeManager::GenerateNewChallengeLaunchData(std::optional<int32_t> seedOverride)
{
    // An explicit seed wins, then the service's time; the engine's clock is used only when no
    // reply has set a time.
    const int32_t seed
        = seedOverride ? *seedOverride : WeeklySeed(serverDateTime() ? *serverDateTime() : Now(), seedOffset);
    // The generator erases what it picks, so it gets copies of the tables. One governor,
    // `Billionaire`, is kept out of the draw.
    std::vector<const Launcher*> maps(Launcher::All().begin(), Launcher::All().end());
    std::vector<const Partner*> governors;
    for (const Partner* governor : Partner::All())
        if (governor != &Partner::Billionaire()) governors.push_back(governor);
    // One generator, one pair of lists: the brutal challenge never repeats the standard one's map or governor.
    ChallengeModeLaunchDataGenerator generator(leftOperationWords, rightOperationWords);
    std::shared_ptr<LaunchData> standard = generator.GenerateLaunchData(seed, Difficulty::Normal, governors, maps);
    const int32_t brutalSeed = korvun::engine::OffsetSeed(seed, 1);
    std::shared_ptr<LaunchData> brutal = generator.GenerateLaunchData(brutalSeed, Difficulty::Brutal, governors, maps);
    const ChallengeSettings& kept = m_settings.Get().challengeSettings;
    // A completed challenge is recognised by its seed alone. With weekly seed 240 the standard
    // launch is checked against 240 and the brutal one against 241; next week's pair is 340 and
    // 341, so an old completion does not carry over.
    if (seed == kept.lastCompletedNormalChallengeSeed) standard->challenge->isCompleted = true;
    if (brutalSeed == kept.lastCompletedBrutalChallengeSeed) brutal->challenge->isCompleted = true;
    // The list is replaced before the event is raised, so subscribers already find the new pair in
    // it.
    weeklyChallenges = { std::move(standard), std::move(brutal) };
    onChallengeDataCreated.Invoke();
}

void ChallengeManager::SelectChallenge(int32_t index)
{
    // Before the first build the list is empty and every index is refused. A refused index leaves
    // the earlier selection in place.
    if (index < 0 || index >= static_cast<int32_t>(weeklyChallenges.size())) {
        Log::Error("Attempted to select challenge at index {0} which is out-of-bounds.", index);
        return;
    }
    // The selection shares ownership, so a later rebuild of the list does not destroy the launch
    // that was picked.
    selectedChallengeLaunchData = weeklyChallenges[static_cast<size_t>(index)];
}

void ChallengeManager::GetLatestChallengeData(eng::Engine& engine, float downloadMinimumdelay)
{
    SubscribeDownloadListeners();
    const SeedMessage& cache = m_settings.Get().challengeSettings.challengeSeedCache;
    // A timestamp below 1 counts as no kept reply.
    if (cache.timestamp >= 1) {
        CalculateNextRefreshTime();
        const eng::Clock::UtcTime cached = DateTimeFromServerTimestamp(cache.timestamp);
        // A reply from Wednesday 13:00 is 6 days 23 hours before the next refresh, which counts as
        // 6, so it still serves. One from the Tuesday noon before is 8 days away and leads to a
        // new download.
        if (WholeDays(cached, *nextRefreshTime()) <= 6) {
            serverDateTime() = cached;
            seedOffset = cache.seedOffset;
            GenerateNewChallengeLaunchData();
            return;
        }
    }
    awaitingDownload = true;
    // The popup is stored before the download begins because both handlers close it through the
    // handle. A callback that came first would find no popup, log a warning and leave the waiting
    // message on screen.
    MenuPopup* shown = MenuPopup::ShowLoading(nullptr, Locale::Text("Deploying latest challenge"),
        Locale::Text("Cancel"), {}, [self = std::weak_ptr<ChallengeManager*>(m_self)] {
            // Cancelling withdraws the callbacks, so a late reply builds nothing. Once the manager
            // is gone the lock fails and closing does nothing.
            if (const std::shared_ptr<ChallengeManager*> alive = self.lock()) (*alive)->UnsubscribeDownloadListeners();
        });
    popup = eng::Handle<MenuPopup>(shown);
    DownloadSeed::sharedInstance().BeginDownload(&engine, downloadMinimumdelay);
}

void ChallengeManager::SubscribeDownloadListeners()
{
    // Dropping any earlier pair first keeps one subscription of each kind, so a repeated request
    // does not handle the same reply twice.
    UnsubscribeDownloadListeners();
    DownloadSeed& downloader = DownloadSeed::sharedInstance();
    successSubscription = downloader.SubscribeSuccessCallback(
        [this](const SeedMessage& message) { OnChallengeDataRetrieved(message); });
    failSubscription = downloader.SubscribeFailCallback(
        [this](const eng::WebRequest& request) { OnChallengeDataRetrievalFailed(request); });
}

void ChallengeManager::UnsubscribeDownloadListeners()
{
    // Clearing the optionals makes a second call do nothing, which matters because the handlers,
    // the popup's close action, `OnDestroy` and the destructor all come through here.
    if (successSubscription) DownloadSeed::Unsubscribe(*successSubscription);
    if (failSubscription) DownloadSeed::Unsubscribe(*failSubscription);
    successSubscription.reset();
    failSubscription.reset();
}

void ChallengeManager::ClosePopup(const char* whenGone)
{
    awaitingDownload = false;
    // The handle is cleared before closing, so the close action already finds the manager without
    // a popup.
    MenuPopup* open = popup.Get();
    popup = nullptr;
    if (open == nullptr) {
        Log::Warning(whenGone);
        return;
    }
    // Closing runs the close action, which withdraws the callbacks a second time: harmless.
    open->Close();
}

void ChallengeManager::OnChallengeDataRetrieved(const SeedMessage& seedMessage)
{
    UnsubscribeDownloadListeners();
    ClosePopup("popup is null when OnChallengeDataRetrieved got invoked.");
    // In this case the reply is not stored, the challenges stay as they were and neither event is
    // raised.
    if (seedMessage.clientUpdateRequired) {
        ShowClientUpdateMessage();
        return;
    }
    serverDateTime() = DateTimeFromServerTimestamp(seedMessage.timestamp);
    seedOffset = seedMessage.seedOffset;
    CalculateNextRefreshTime();
    // Needs the time and offset set just above. Its event runs before the reply is saved, and a
    // failed save costs only the cache: the challenges are already built.
    GenerateNewChallengeLaunchData();
    GameSettings& settings = m_settings.Get();
    settings.challengeSettings.challengeSeedCache = seedMessage;
    if (auto saved = settings.Save(); saved.HasError())
        Log::Warning("The weekly challenge's reply could not be kept: {0}", saved.ErrorText());
}

void ChallengeManager::OnChallengeDataRetrievalFailed(const eng::WebRequest& request)
{
    UnsubscribeDownloadListeners();
    ClosePopup("popup is null when OnChallengeDataRetrievalFailed got invoked.");
    std::string message;
    // "Request aborted" or a transport's own words tell a player nothing: with no service reached, the game is
    // offline, and the popup says so.
    if (GameServiceEndpoint::Unreached(request))
        message = GameServiceEndpoint::OfflineText();
    else if (request.result() == eng::WebRequestResult::ProtocolError)
        message = Locale::Text("Unable to download the latest challenge. Please try again later. Status code: {0}.",
            request.responseCode());
    // The service's own words take precedence: a 503 whose body parses with the error
    // "Maintenance" shows that instead of the status text. A parsed body with an empty error
    // empties the message, and the fallback below fills it.
    if (!request.text().empty()) {
        SeedMessage::ErrorResponse reply;
        if (!eng::FromJsonText(reply, std::string_view(request.text())).HasError()) message = reply.error;
    }
    if (message.empty()) message = request.error().empty() ? Locale::Text("Please try again later.") : request.error();
    Log::Warning(message);
    MenuPopup::Show(nullptr, Locale::Text("Failed to retrieve challenge data"), message, Locale::Text("Cancel"));
    onChallengeDataRetrievalFailed.Invoke();
}

void ChallengeManager::ShowClientUpdateMessage()
{
    MenuPopup::Show(
        nullptr, "", Locale::Text("Update your game to play the latest challenges"), Locale::Text("Cancel"));
}

void ChallengeManager::DismissChallengeNotification()
{
    GameSettings& settings = m_settings.Get();
    // This is the engine clock's time, not the service's. `HasSeenLatestChallenges` reads it back.
    settings.challengeSettings.challengeNotificationDismissedServerTicks = TicksOf(Now());
    if (auto saved = settings.Save(); saved.HasError())
        Log::Warning("The weekly challenges' opening could not be kept: {0}", saved.ErrorText());
}

bool ChallengeManager::HasSeenLatestChallenges(const GameSettings& settings)
{
    const int64_t ticks = settings.challengeSettings.challengeNotificationDismissedServerTicks;
    if (ticks < 1) return false;
    CalculateNextRefreshTime();
    // Opened on Thursday noon, the next Wednesday noon is 6 days off, so this week counts as seen.
    // Opened on the Tuesday noon before this week began, it is 8 days off and does not.
    return WholeDays(TimeOfTicks(ticks), *nextRefreshTime()) < 7;
}

void ChallengeManager::OnDestroy()
{
    UnsubscribeDownloadListeners();
}

void ChallengeManager::DebugReseed(std::optional<int32_t> seed)
{
    // The override changes nothing: the week's challenges keep the seed of the service's reply.
    if (seed) Log::Info("Challenge seed override {0} ignored: the week's challenges keep the service's seed.", *seed);
}

} // namespace korvun::game
