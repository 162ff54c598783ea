#pragma once

#include "game/app/settings/ButtonEvent.h"
#include "game/app/settings/CloudSettings.h"
#include "game/app/settings/ServerMessages.h"
#include "game/app/settings/TrackedStats.h"

#include "foundation/core/AudioSettings.h"
#include "foundation/core/DynBitSet.h"
#include "foundation/data/BaseGameSettings.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Fields;
}

namespace korvun::engine {
class FileStrategy;
}

namespace korvun::game {

/// A local high score (the end-of-game screens' record).
struct HighScoreEntry {
    HighScoreEntry() = default;
    HighScoreEntry(std::string entryOperation, std::string entryMap, float entryScore, int32_t governor = 0,
        int32_t challengeSeed = 0)
        : operation(std::move(entryOperation))
        , map(std::move(entryMap))
        , score(entryScore)
        , govID(governor)
        , seed(challengeSeed)
    {
    }
    std::string operation;
    std::string map;
    std::string uploadIdent;
    float score = 0;
    int32_t govID = 0;
    uint64_t otherPlayerSteamId = 0;
    int32_t seed = 0;
    void Reflect(eng::Fields& f);
    std::string ToString() const;
};

struct ChallengeHighScore {
    int32_t score = 0;
    int32_t seed = 0;
    void Reflect(eng::Fields& f);
};

/// The weekly challenges' state kept in the settings.
struct ChallengeSettings {
    int32_t lastCompletedNormalChallengeSeed = -1;
    int32_t lastCompletedBrutalChallengeSeed = -1;
    int64_t challengeNotificationDismissedServerTicks = -1;
    bool challengeNotEnglish = false;
    SeedMessage challengeSeedCache;
    ChallengeHighScore normalChallengeHighScore;
    ChallengeHighScore brutalChallengeHighScore;
    bool hasDismissedChallengeNotificationsPopup = false;
    bool hasEnabledNotifications = false;
    int64_t lastPlayedNormalSeed = -1;
    int64_t lastPlayedBrutalSeed = -1;
    void Reflect(eng::Fields& f);
};

/// The one persisted record of the player's preferences and progress on this device, in the enciphered file
/// "gamesettings.bin". Its JSON keys are the field names, so files written earlier still load; every save first
/// hands the lifetime statistics to the cloud store.
class GameSettings : public korvun::engine::BaseGameSettings {
public:
    struct Audio : korvun::engine::AudioSettings {
        void Reflect(eng::Fields& f);
    };

    struct GameProgress {
        static constexpr size_t maxLocalScores = 15;
        korvun::engine::DynBitSet completedAchievements;
        korvun::engine::DynBitSet completedTutorialModes;
        std::vector<HighScoreEntry> highScores;
        int32_t highestDifficultyCampaign = -1;
        /// Appends a score unless one of the same score and map is stored; then drops the lowest past the limit.
        void AddHighScore(const HighScoreEntry& entry);
        void Reflect(eng::Fields& f);
    };

    struct Video {
        static constexpr std::array<int32_t, 4> Antialiasing { 0, 2, 4, 8 };
        static constexpr std::array<int32_t, 5> fpsTargets { 30, 60, 120, 144, 10000 };
        std::string resolution;
        bool fullscreen = true;
        int32_t shadows = 2;
        int32_t qualitylevel = 2;
        int32_t antialiasing = 1;
        int32_t textureQuality = 0;
        int32_t vSyncCount = 1;
        int32_t fpsTarget = 1;
        int32_t ambientOcculsion = 1;
        bool cloudsEnabled = true;
        bool highqualityWater = true;
        bool didAutoDetectHardware = false;
        /// Applies the shadow preset, anti-aliasing, texture limit and frame target of this record.
        void Apply() const;
        /// Applies the shared settings' video record.
        static void ApplyCurrent();
        void Reflect(eng::Fields& f);
    };

    struct CoopProgress {
        CoopProgress() = default;
        CoopProgress(uint64_t partnerId, int32_t plays, int32_t wins, bool paused,
            std::optional<std::vector<int32_t>> stageDifficulties = std::nullopt);
        void SanitiseDifficulties();
        void SanitiseWinCount();
        uint64_t id = 0;
        int32_t playCount = 0;
        int32_t winCount = 0;
        std::vector<int32_t> difficulties = std::vector<int32_t>(9, -1);
        bool isPaused = false;
        void Reflect(eng::Fields& f);
    };

    /// Defaults, the file read over them with the default cipher, a cloud sync request and the migration.
    explicit GameSettings(std::unique_ptr<korvun::engine::FileStrategy> file);
    GameSettings(std::unique_ptr<korvun::engine::FileStrategy> file, korvun::engine::CryptFile cipher);
    /// A file of the persistent data folder; no migration.
    explicit GameSettings(const std::string& file);

    void PreSave() override;
    void Reflect(eng::Fields& f) override;
    void MigrateData();
    /// The tip level from a selector position, clamped to 0..2, then saved; the answer says why a save could
    /// not start.
    com::korvunworks::foundation::Error<> ChangeTipTier(int32_t selectorIndex);
    Video& videoSettings() { return video; }
    void UpdateScenarioProgress(int32_t scenario, int32_t difficultyCompleted);
    int32_t CalculateHighestDifficultyForScenario(int32_t scenario) const;

    /// Why the file read at start-up could not be used, when it could not: the file was kept aside under
    /// another name and the defaults are in use, or it could not be read at all and is kept as it is while
    /// nothing is saved (UnreadableFile), which the programs tell the player at start-up.
    const std::optional<std::string>& LoadProblem() const { return m_loadProblem; }

    int32_t version = 1;
    Audio audio;
    GameProgress progress;
    KorvunServerMessage serverMessages;
    std::vector<std::string> displayOnceMessages;
    std::vector<std::string> displayOnceOfflinePopups;
    CloudSettings cloud;
    std::string selectedLanguageIdentifierv2;
    bool pauseInMenus = true;
    std::string leftOperationWord = "Hopeful";
    std::string rightOperationWord = "Dawn";
    std::string customOperationWord;
    bool showTips = true;
    int32_t tipTier = 0;
    bool potato = false;
    bool performanceWarning = false;
    bool firstTimePopupShown = false;
    bool firstTimeCampaign = false;
    bool campaignUnlocked = false;
    bool campaignShownR2LPopup = false;
    bool speedrunNotEnglish = false;
    bool askedToPlayTutorial = false;
    bool askedToPlayTutorialAfterLoss = false;
    bool dismissedNewPlayerChallengeWarning = false;
    bool askedForToken = false;
    bool highFPS = true;
    bool androidInsets = false;
    int32_t numberWins = 0;
    bool firstCustomScenario = true;
    bool hasRatedApp = false;
    bool hasRatedLocalisation = false;
    std::string pushTokenJson;
    std::string pushToken;
    korvun::engine::DynBitSet previousStaff;
    std::vector<std::string> eventTipFiredOnce;
    bool requestedSocialPlatformLogin = false;
    korvun::engine::DynBitSet recent_unviewed_staff;
    int32_t tipIndex = 0;
    Video video;
    Video macOSVideo;
    int32_t invertScrolling = -1;
    bool megaBrutalAchievements = false;
    std::vector<ButtonEvent> allKeys;
    ChallengeSettings challengeSettings;
    korvun::engine::DynBitSet multiplayerStaff;
    int32_t multiplayerAnimal = 0;
    int32_t multiplayerDifficulty = 1;
    std::string multiplayerNameLeft;
    std::string multiplayerNameRight;
    std::vector<CoopProgress> coopPairProgress;
    int32_t versusDifficulty = 0;
    int32_t versusRankedTier = 0;
    std::string versusOpNameLeft;
    std::string versusOpNameRight;
    korvun::engine::DynBitSet upVotedOfficialScenarios;
    korvun::engine::DynBitSet downVotedOfficialScenarios;
    korvun::engine::DynBitSet voteStateOfficialScenarios;
    korvun::engine::DynBitSet hasPlayedOfficialScenario;
    bool hasUploadedInitialVersusRank = false;
    bool hasPlayedMultiplayer = false;
    bool hasSeenOfficialScenariosIntro = false;
    korvun::engine::DynBitSet scenarioProgress;
    /// The player at the desktop store's stand-in: an id drawn once and kept, and the name the player typed.
    uint64_t storeUserId = 0;
    std::string storePersonaName;
    /// The store's user statistics "versus_rank", "coop_rank" and "coop_level" (the co-op badge, 0 to 6).
    int32_t versus_rank = TrackedStats::DEFAULT_VERSUS_RANK;
    int32_t coop_rank = 0;
    int32_t coop_level = 0;
    /// Earlier versions kept the co-op badge in the store's file; it is taken from there once.
    bool hasReadStoreCoopLevel = false;
    /// The store's competitive statistics "versus_win_streak", "versus_best_rank" and "versus_win_count".
    int32_t versus_win_streak = 0;
    int32_t versus_best_rank = 0;
    int32_t versus_win_count = 0;

private:
    void LoadAndSync();
    /// Writes what the start-up's steps saved, once.
    void ReleaseStartUpWrites();
    /// Saves where no caller can tell the player (a migration, a cloud delivery); a failure to start is logged.
    void SaveOrLog();

    std::optional<std::string> m_loadProblem;
};

} // namespace korvun::game
