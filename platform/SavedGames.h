#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// What a saved-game request of the game services ends with: success, or one of the service's failures.
enum class SavedGameStatus : int32_t {
    Success = 1,
    TimeoutError = -1,
    InternalError = -2,
    AuthenticationError = -3,
    BadInputError = -4,
};
/// "Success", "TimeoutError", ...: how messages show a status.
std::string StatusName(SavedGameStatus status);

/// One saved game as the service describes it; `version` counts its commits.
struct SavedGameMetadata {
    std::string name;
    int64_t version = 0;
    bool isOpen = false;
};

/// What a commit changes besides the data; the game only ever sends one with no changes.
struct SavedGameMetadataUpdate {
    std::optional<std::string> description;
};

using SavedGameBytes = std::vector<uint8_t>;

/// Settles two diverging versions of one saved game by choosing one version's metadata with the given data; the
/// open that met the conflict completes then. Kept alive by whoever holds it until it is used.
class SavedGameConflictResolver {
public:
    virtual ~SavedGameConflictResolver() = default;
    virtual void ChooseMetadata(
        const SavedGameMetadata& chosen, const SavedGameMetadataUpdate& update, const SavedGameBytes& data)
        = 0;
};

/// The game services' saved games, as the cloud sync uses them. Each completion may come on another thread.
class SavedGameClient {
public:
    using OpenCompletion = std::function<void(SavedGameStatus status, const SavedGameMetadata& game)>;
    using ReadCompletion = std::function<void(SavedGameStatus status, const SavedGameBytes& data)>;
    /// Resolver, then the first version (metadata, data) and the second.
    using ConflictCallback
        = std::function<void(std::shared_ptr<SavedGameConflictResolver> resolver, const SavedGameMetadata& original,
            const SavedGameBytes& originalData, const SavedGameMetadata& unmerged, const SavedGameBytes& unmergedData)>;

    virtual ~SavedGameClient() = default;
    /// Opens (creating when missing) the saved game of that name; a conflict is handed to `onConflict`, and the
    /// open completes once its resolver is used.
    virtual void OpenWithManualConflictResolution(
        std::string_view name, bool networkOnly, ConflictCallback onConflict, OpenCompletion done)
        = 0;
    virtual void ReadBinaryData(const SavedGameMetadata& game, ReadCompletion done) = 0;
    virtual void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
        const SavedGameBytes& data, OpenCompletion done)
        = 0;
};

/// Saved games kept as files of one folder ("<name>.savedgame"), completing every request at once on the
/// caller's thread. Tests may make the next request of a kind fail, or make the next open meet a second,
/// diverging version of the game (as when another device committed meanwhile).
class LocalSavedGames : public SavedGameClient {
public:
    enum class Request { Open, Read, Commit };

    explicit LocalSavedGames(std::filesystem::path folder);

    void OpenWithManualConflictResolution(
        std::string_view name, bool networkOnly, ConflictCallback onConflict, OpenCompletion done) override;
    void ReadBinaryData(const SavedGameMetadata& game, ReadCompletion done) override;
    void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update, const SavedGameBytes& data,
        OpenCompletion done) override;

    void FailNext(Request request, SavedGameStatus status);
    /// The next open finds this second version beside the stored one.
    void DivergeNext(SavedGameBytes otherVersion);
    /// The stored data of a game; none when it was never committed.
    std::optional<SavedGameBytes> Stored(std::string_view name) const;
    /// False, keeping the earlier copy, when the file cannot be written.
    bool Store(std::string_view name, const SavedGameBytes& data);

private:
    std::optional<SavedGameStatus> TakeFailure(Request request);
    std::filesystem::path FileOf(std::string_view name) const;

    std::filesystem::path m_folder;
    mutable std::mutex m_mutex;
    std::vector<std::pair<Request, SavedGameStatus>> m_failures;
    std::optional<SavedGameBytes> m_diverging;
    std::vector<std::pair<std::string, int64_t>> m_versions;
};

} // namespace platform
