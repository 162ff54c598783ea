/*
 * Loads the player's settings and progress at start-up, migrates older values and names the
 * members that are stored. A constructor holds back writes, loads, takes over statistics, asks for
 * a cloud sync, migrates in two of its three forms, and then releases the held saves as one write.
 * The cloud record shares this object's save through a callback. The Reflect methods define the
 * stored form, so their string keys are a file format: after a rename, the value under the old key
 * is no longer found. The nested records guard their own data, such as the bounded score list and
 * the co-op counts.
 */
#include "game/app/settings/GameSettings.h"

#include "game/app/settings/NativeCloud.h"
#include "game/app/settings/QualitySettings.h"
#include "game/app/settings/ShadowsBundle.h"
#include "game/app/settings/TrackedStats.h"
#include "game/app/shell/App.h"
#include "game/app/tables/Difficulty.h"

#include "eng/core/Engine.h"
#include "eng/core/Fields.h"
#include "eng/io/Folders.h"
#include "foundation/core/Format.h"
#include "foundation/core/Log.h"
#include "foundation/data/FileStreamStrategy.h"

#include <algorithm>

namespace korvun::game {

using korvun::engine::Log;

void HighScoreEntry::Reflect(eng::Fields& f)
{
    f.Add("operation", operation);
    f.Add("map", map);
    f.Add("uploadIdent", uploadIdent);
    f.Add("score", score);
    f.Add("govID", govID);
    f.Add("otherPlayerSteamId", otherPlayerSteamId);
    f.Add("seed", seed);
}

std::string HighScoreEntry::ToString() const
{
    return korvun::engine::Format("{0} on {1}: {2}", operation, map, score);
}

void ChallengeHighScore::Reflect(eng::Fields& f)
{
    f.Add("score", score);
    f.Add("seed", seed);
}

void ChallengeSettings::Reflect(eng::Fields& f)
{
    f.Add("lastCompletedNormalChallengeSeed", lastCompletedNormalChallengeSeed);
    f.Add("lastCompletedBrutalChallengeSeed", lastCompletedBrutalChallengeSeed);
    f.Add("challengeNotificationDismissedServerTicks", challengeNotificationDismissedServerTicks);
    f.Add("challengeNotEnglish", challengeNotEnglish);
    f.Add("challengeSeedCache", challengeSeedCache);
    f.Add("normalChallengeHighScore", normalChallengeHighScore);
    f.Add("brutalChallengeHighScore", brutalChallengeHighScore);
    f.Add("hasDismissedChallengeNotificationsPopup", hasDismissedChallengeNotificationsPopup);
    f.Add("hasEnabledNotifications", hasEnabledNotifications);
    f.Add("lastPlayedNormalSeed", lastPlayedNormalSeed);
    f.Add("lastPlayedBrutalSeed", lastPlayedBrutalSeed);
}

// The Vol keys and the Volume keys are separate stored values, and only the three Volume keys are
// declared with a range, 0 to 1.
void GameSettings::Audio::Reflect(eng::Fields& f)
{
    f.Add("MasterVol", MasterVol);
    f.Add("SFXVol", SFXVol);
    f.Add("MusicVol", MusicVol);
    f.Add("UIVol", UIVol);
    f.Add("MasterVolume", MasterVolume).Min(0).Max(1);
    f.Add("SFXVolume", SFXVolume).Min(0).Max(1);
    f.Add("MusicVolume", MusicVolume).Min(0).Max(1);
}

// Only score and map decide what a duplicate is: a second 1200 on the same map is refused even if
// its operation, governor or seed differs. The scores are floats compared exactly, so a tiny
// difference makes a new entry.
void GameSettings::GameProgress::AddHighScore(const HighScoreEntry& entry)
{
    for (const HighScoreEntry& stored : highScores)
        if (stored.score == entry.score && stored.map == entry.map) {
            Log::Debug("Attempted to add duplicate entry {0} to local high scores.}", entry.ToString());
            return;
        }
    highScores.push_back(entry);
    if (highScores.size() <= maxLocalScores) return;
    // The new entry sits at the last index and takes part in the search, so a score below all the
    // others is dropped again at once. The walk runs from the back and moves only to a strictly
    // lower score: of several equal lowest entries the latest goes, unless index 0 shares that
    // score, in which case index 0 goes. Ending at 1 keeps the unsigned counter from wrapping
    // below zero.
    size_t lowest = 0;
    for (size_t i = highScores.size() - 1; i >= 1; --i)
        if (highScores[i].score < highScores[lowest].score) lowest = i;
    Log::Debug("Removing lowest score {0}", static_cast<int32_t>(lowest));
    highScores.erase(highScores.begin() + static_cast<std::ptrdiff_t>(lowest));
}

void GameSettings::GameProgress::Reflect(eng::Fields& f)
{
    f.Add("completedAchievements", completedAchievements);
    f.Add("completedTutorialModes", completedTutorialModes);
    f.Add("highScores", highScores);
    f.Add("highestDifficultyCampaign", highestDifficultyCampaign);
}

void GameSettings::Video::Reflect(eng::Fields& f)
{
    f.Add("resolution", resolution);
    f.Add("fullscreen", fullscreen);
    f.Add("shadows", shadows);
    f.Add("qualitylevel", qualitylevel);
    f.Add("antialiasing", antialiasing);
    f.Add("textureQuality", textureQuality);
    f.Add("vSyncCount", vSyncCount);
    f.Add("fpsTarget", fpsTarget);
    // The stored key has exactly this spelling; with another one, values in existing files would
    // go unread.
    f.Add("ambientOcculsion", ambientOcculsion);
    f.Add("cloudsEnabled", cloudsEnabled);
    f.Add("highqualityWater", highqualityWater);
    f.Add("didAutoDetectHardware", didAutoDetectHardware);
}

void GameSettings::Video::Apply() const
{
    const auto& presets = ShadowsBundle::GetAll();
    // A damaged file may hold any number; the nearest preset serves.
    const int32_t preset = std::clamp(shadows, 0, static_cast<int32_t>(presets.size()) - 1);
    presets[static_cast<size_t>(preset)].onApply();
    QualitySettings& quality = QualitySettings::Current();
    // The setting is an index into the table, not a sample count: the default 1 gives 2 and index
    // 3 gives 8. Unlike the shadow preset, an index out of range is not moved to the nearest entry
    // but replaced by 2, so 7 gives 2 rather than 8.
    if (antialiasing >= 0 && static_cast<size_t>(antialiasing) < Antialiasing.size()) {
        quality.SetAntiAliasing(Antialiasing[static_cast<size_t>(antialiasing)]);
    } else {
        Log::Error("Anti-aliasing setting in game settings is out of bounds, defaulty to 2x. Exception: {0}",
            korvun::engine::Format(
                "index {0} is outside 0 to {1}", antialiasing, static_cast<int32_t>(Antialiasing.size()) - 1));
        quality.SetAntiAliasing(2);
    }
    quality.globalTextureMipmapLimit = textureQuality;
    // This is an index as well: the default 1 means 60, and a 9 from a damaged file is clamped to
    // 4, which means 10000.
    const int32_t target = std::clamp(fpsTarget, 0, static_cast<int32_t>(fpsTargets.size()) - 1);
    // With no engine running, the quality changes above still stand and just the frame target is
    // skipped. The engine's present frame settings are read first and handed back whole, so the
    // other values in them are kept.
    if (eng::Engine* engine = eng::Engine::TryCurrent()) {
        eng::FrameSettings frame = engine->GetFrameSettings();
        frame.target_frame_rate = fpsTargets[static_cast<size_t>(target)];
        engine->ApplyFrameSettings(frame);
    }
}

// Reads the shared settings, so a changed record takes effect here only once it is stored in them.
void GameSettings::Video::ApplyCurrent()
{
    App::sharedSettings().video.Apply();
}

// A difficulty list passed in is taken as it is, whatever its length or content, and is not
// checked against the wins. Without one, the list is built from the win count.
GameSettings::CoopProgress::CoopProgress(
    uint64_t partnerId, int32_t plays, int32_t wins, bool paused, std::optional<std::vector<int32_t>> stageDifficulties)
    : id(partnerId)
    , playCount(plays)
    , winCount(wins)
    , isPaused(paused)
{
    if (stageDifficulties) {
        difficulties = std::move(*stageDifficulties);
        return;
    }
    // Nine stages start at -1, not won, and one stage per win becomes 0. Three wins give 0, 0, 0
    // and then six times -1; twelve wins are cut to nine, and a negative count marks none.
    difficulties.assign(9, -1);
    for (int32_t i = 0; i < std::min(winCount, 9); ++i)
        difficulties[static_cast<size_t>(i)] = 0;
}

// Allows one win more than the plays counted: 4 plays and 9 wins become 5 wins. A lower count
// stays as it is. Call this before SanitiseDifficulties, which trusts the win count it finds.
void GameSettings::CoopProgress::SanitiseWinCount()
{
    winCount = std::min(winCount, playCount + 1);
}

// Clears the stages past the last win: with 2 wins, indexes 2 and up return to -1 while 0 and 1
// keep their difficulty. A negative win count is raised to 0 first, since casting it to an
// unsigned index would give a huge start and clear nothing.
void GameSettings::CoopProgress::SanitiseDifficulties()
{
    for (size_t i = static_cast<size_t>(std::max(winCount, 0)); i < difficulties.size(); ++i)
        difficulties[i] = -1;
}

void GameSettings::CoopProgress::Reflect(eng::Fields& f)
{
    f.Add("id", id);
    f.Add("playCount", playCount);
    f.Add("winCount", winCount);
    f.Add("difficulties", difficulties);
    f.Add("isPaused", isPaused);
}

GameSettings::GameSettings(std::unique_ptr<korvun::engine::FileStrategy> file)
    : BaseGameSettings(std::move(file))
{
    // The order matters. Migration must see the loaded values, not the defaults, and the release
    // must come last so that the saves made by the earlier steps end up in the one write.
    LoadAndSync();
    MigrateData();
    ReleaseStartUpWrites();
}

// Runs the same steps as the constructor above, with the caller's cipher handed to the base class;
// a step added to one belongs in both.
GameSettings::GameSettings(std::unique_ptr<korvun::engine::FileStrategy> file, korvun::engine::CryptFile cipher)
    : BaseGameSettings(std::move(file), std::move(cipher))
{
    LoadAndSync();
    MigrateData();
    ReleaseStartUpWrites();
}

GameSettings::GameSettings(const std::string& file)
    : BaseGameSettings(std::make_unique<korvun::engine::FileStreamStrategy>(file, eng::PersistentFolder().string()))
{
    LoadAndSync();
    ReleaseStartUpWrites();
}

// Ends the hold that LoadAndSync begins, so each constructor has to finish with it. A constructor
// has no result to return, which is why a failure goes to the log.
void GameSettings::ReleaseStartUpWrites()
{
    const com::korvunworks::foundation::Error<> saved = ReleaseWrites();
    if (saved.HasError()) Log::Error("The settings could not be saved: {0}", saved.ErrorText());
}

void GameSettings::LoadAndSync()
{
    // The callback keeps this object's address, so it is good only while the settings stay where
    // they were constructed. It is set before the sync request below, whose delivery may need to
    // save.
    cloud.saveSettings = [this] { SaveOrLog(); };
    // Loading, taking over this run's statistics, the cloud's delivery and a migration each may save: the file
    // is written once, after all of them (ReleaseStartUpWrites).
    HoldWrites();
    // Must be asked before Load, which can move an unreadable file aside. The later check compares
    // this answer with a fresh one: there before and gone after means the file was kept aside.
    const bool existed = fileStrategy->Exists();
    // A player whose damaged file was moved aside still counts as existing here, so the marks for
    // a new player below are not set for them.
    Load();
    // A new player has no older menus' marks to catch up with: the first start's write holds them already.
    if (!existed) {
        firstTimePopupShown = true;
        // Nor wins from before the Mega Brutal achievements existed.
        megaBrutalAchievements = true;
        cloud.SetBool("migrated_from_broken_notifications", true);
    }
    // A file that could not be read is moved aside by the container; say so instead of starting over quietly.
    if (UnreadableFile())
        m_loadProblem = *UnreadableFile();
    else if (existed && !fileStrategy->Exists())
        m_loadProblem = korvun::engine::Format(
            "The settings file '{0}' could not be read and was kept aside; the game started with default settings.",
            fileStrategy->FullPath());
    // What this run counted before the file was read joins what the file holds.
    if (cloud.AdoptStatisticsOfThisRun()) {
        Log::Info("Kept the statistics counted before the settings were loaded.");
        SaveOrLog();
    }
    NativeCloud::CloudSync();
}

namespace {

/// The competitive rank earlier versions wrote for a player who never had one.
constexpr int32_t kFormerDefaultVersusRank = 1000;

} // namespace

void GameSettings::MigrateData()
{
    // A rank never played for is the former default, not a result: the player starts at the store's default,
    // which lets the menus derive a first rank from the single-player record. A rank of a match played (its best
    // rank booked, a win counted) or taken down by a match begun stays.
    if (versus_rank == kFormerDefaultVersusRank && versus_best_rank == 0 && versus_win_count == 0
        && !hasUploadedInitialVersusRank) {
        Log::Info("Migrated the unplayed competitive rank {0} to {1}", versus_rank, TrackedStats::DEFAULT_VERSUS_RANK);
        versus_rank = TrackedStats::DEFAULT_VERSUS_RANK;
        SaveOrLog();
    }
    // Tips turned off in an older file become tip tier 1 with tips on, whatever tier was stored.
    // As showTips is then true, the step does not repeat at the next start. This return ends the
    // method for files with tips on, so a further migration has to go above it.
    if (showTips) return;
    Log::Info("Migrated showTips == false to tipTier = 1");
    tipTier = 1;
    showTips = true;
    SaveOrLog();
}

void GameSettings::SaveOrLog()
{
    const com::korvunworks::foundation::Error<> saved = Save();
    if (saved.HasError()) Log::Error("The settings could not be saved: {0}", saved.ErrorText());
}

// The new tier stays in memory even when the save fails; the caller gets the error and decides
// what to tell the player.
com::korvunworks::foundation::Error<> GameSettings::ChangeTipTier(int32_t selectorIndex)
{
    tipTier = std::clamp(selectorIndex, 0, 2);
    return Save();
}

// Each scenario owns four consecutive bits: scenario 3 at difficulty 2 sets bit 14. The difficulty
// must lie in 0 to 3, since 4 would set bit 16, the first bit of scenario 4. The factor is part of
// the saved data, so changing it would assign stored wins to other scenarios.
void GameSettings::UpdateScenarioProgress(int32_t scenario, int32_t difficultyCompleted)
{
    scenarioProgress.Add(scenario * 4 + difficultyCompleted);
}

// Uses the same bit numbering as UpdateScenarioProgress, and the two must change together. The
// search goes from the hardest difficulty down, so the first hit is the answer and easier wins
// need not be stored; -1 means no win at all.
int32_t GameSettings::CalculateHighestDifficultyForScenario(int32_t scenario) const
{
    for (int32_t difficulty = Difficulty::MegaBrutal; difficulty >= Difficulty::Casual; --difficulty)
        if (scenarioProgress.Contains(scenario * 4 + difficulty)) return difficulty;
    return -1;
}

void GameSettings::PreSave()
{
    cloud.SaveToCloud();
}

// A new member is persisted only if it is added here. The load problem is left out on purpose of
// its nature: it describes a single start and is worked out anew each time.
void GameSettings::Reflect(eng::Fields& f)
{
    f.Add("version", version);
    f.Add("audio", audio);
    f.Add("progress", progress);
    f.Add("serverMessages", serverMessages);
    f.Add("displayOnceMessages", displayOnceMessages);
    f.Add("displayOnceOfflinePopups", displayOnceOfflinePopups);
    f.Add("cloud", cloud);
    f.Add("selectedLanguageIdentifierv2", selectedLanguageIdentifierv2);
    f.Add("pauseInMenus", pauseInMenus);
    f.Add("leftOperationWord", leftOperationWord);
    f.Add("rightOperationWord", rightOperationWord);
    f.Add("customOperationWord", customOperationWord);
    f.Add("showTips", showTips);
    f.Add("tipTier", tipTier);
    f.Add("potato", potato);
    f.Add("performanceWarning", performanceWarning);
    f.Add("firstTimePopupShown", firstTimePopupShown);
    f.Add("firstTimeCampaign", firstTimeCampaign);
    f.Add("campaignUnlocked", campaignUnlocked);
    f.Add("campaignShownR2LPopup", campaignShownR2LPopup);
    f.Add("speedrunNotEnglish", speedrunNotEnglish);
    f.Add("askedToPlayTutorial", askedToPlayTutorial);
    f.Add("askedToPlayTutorialAfterLoss", askedToPlayTutorialAfterLoss);
    f.Add("dismissedNewPlayerChallengeWarning", dismissedNewPlayerChallengeWarning);
    f.Add("askedForToken", askedForToken);
    f.Add("highFPS", highFPS);
    f.Add("androidInsets", androidInsets);
    f.Add("numberWins", numberWins);
    f.Add("firstCustomScenario", firstCustomScenario);
    f.Add("hasRatedApp", hasRatedApp);
    f.Add("hasRatedLocalisation", hasRatedLocalisation);
    f.Add("pushTokenJson", pushTokenJson);
    f.Add("pushToken", pushToken);
    f.Add("previousStaff", previousStaff);
    f.Add("eventTipFiredOnce", eventTipFiredOnce);
    f.Add("requestedSocialPlatformLogin", requestedSocialPlatformLogin);
    f.Add("recent_unviewed_staff", recent_unviewed_staff);
    f.Add("tipIndex", tipIndex);
    f.Add("video", video);
    f.Add("macOSVideo", macOSVideo);
    f.Add("invertScrolling", invertScrolling);
    f.Add("megaBrutalAchievements", megaBrutalAchievements);
    f.Add("allKeys", allKeys);
    f.Add("challengeSettings", challengeSettings);
    f.Add("multiplayerStaff", multiplayerStaff);
    f.Add("multiplayerAnimal", multiplayerAnimal);
    f.Add("multiplayerDifficulty", multiplayerDifficulty);
    f.Add("multiplayerNameLeft", multiplayerNameLeft);
    f.Add("multiplayerNameRight", multiplayerNameRight);
    f.Add("coopPairProgress", coopPairProgress);
    f.Add("versusDifficulty", versusDifficulty);
    f.Add("versusRankedTier", versusRankedTier);
    f.Add("versusOpNameLeft", versusOpNameLeft);
    f.Add("versusOpNameRight", versusOpNameRight);
    f.Add("upVotedOfficialScenarios", upVotedOfficialScenarios);
    f.Add("downVotedOfficialScenarios", downVotedOfficialScenarios);
    f.Add("voteStateOfficialScenarios", voteStateOfficialScenarios);
    f.Add("hasPlayedOfficialScenario", hasPlayedOfficialScenario);
    f.Add("hasUploadedInitialVersusRank", hasUploadedInitialVersusRank);
    f.Add("hasPlayedMultiplayer", hasPlayedMultiplayer);
    f.Add("hasSeenOfficialScenariosIntro", hasSeenOfficialScenariosIntro);
    f.Add("scenarioProgress", scenarioProgress);
    f.Add("storeUserId", storeUserId);
    f.Add("storePersonaName", storePersonaName);
    f.Add("versus_rank", versus_rank);
    f.Add("coop_rank", coop_rank);
    f.Add("coop_level", coop_level);
    f.Add("hasReadStoreCoopLevel", hasReadStoreCoopLevel);
    f.Add("versus_win_streak", versus_win_streak);
    f.Add("versus_best_rank", versus_best_rank);
    f.Add("versus_win_count", versus_win_count);
}

} // namespace korvun::game
