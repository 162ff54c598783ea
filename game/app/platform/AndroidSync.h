#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class SavedGameClient;
class SavedGameConflictResolver;
struct SavedGameMetadata;
enum class SavedGameStatus : int32_t;
} // namespace platform

namespace korvun::game {

/// The three dictionaries of the cloud store as one record: what one cloud saved game holds.
struct CloudDataStruct {
    std::map<std::string, int64_t> cloudLong;
    std::map<std::string, double> cloudDouble;
    std::map<std::string, std::string> cloudString;

    static CloudDataStruct NewEmptyStruct() { return {}; }
    bool operator==(const CloudDataStruct&) const = default;
};

/// Carries the cloud statistics between devices through one saved game of the platform's game services: a sync
/// downloads it, merges its values into the local record, then uploads the merged store; two diverging versions
/// are both merged and the merged store settles the conflict. Every platform answer is handed to the main thread
/// before it touches the settings or the store. Holds no state between calls.
class AndroidSync {
public:
    static constexpr const char* SavedGameName = "com.korvunworks.vesko.cloud_data";

    /// Syncs now when signed in; otherwise signs in silently and syncs on success.
    static void SilentSync();
    /// Opens the saved game for a download (followed by an upload) or an upload; `displayPopups` shows
    /// failures and success to the player, who started it.
    static void SyncGameFile(bool upload, bool displayPopups);
    /// Merges both versions and settles the conflict with the merged store.
    static void HandleConflict(const std::shared_ptr<platform::SavedGameConflictResolver>& resolver,
        const platform::SavedGameMetadata& original, const std::vector<uint8_t>& originalData,
        const platform::SavedGameMetadata& unmerged, const std::vector<uint8_t>& unmergedData);
    /// Decodes a blob and delivers its values to the store's receivers, then the end of the delivery; an empty or
    /// undecodable blob delivers nothing (an undecodable one still ends the delivery).
    static CloudDataStruct DeserializeAndSyncByte(const std::vector<uint8_t>& data);
    /// The blob of the store's outgoing copy.
    static std::vector<uint8_t> SerializeNativeCloud();

    static void PrepareForDownload(
        platform::SavedGameStatus status, const platform::SavedGameMetadata& game, bool displayPopups);
    static void SyncLoadedGame(platform::SavedGameStatus status, const std::vector<uint8_t>& data, bool displayPopups);
    static void PrepareForUpload(
        platform::SavedGameStatus status, const platform::SavedGameMetadata& game, bool displayPopups);
    static void SyncSaveGame(
        platform::SavedGameStatus status, const platform::SavedGameMetadata& game, bool displayPopups);

    /// The blob form: the platform's binary object record of the value record, its three members the
    /// platform's dictionaries. Decoding also takes the tagged JSON record earlier builds uploaded, which the
    /// next upload replaces; anything else throws, naming what is wrong.
    static std::vector<uint8_t> Encode(const CloudDataStruct& record);
    static CloudDataStruct Decode(const std::vector<uint8_t>& data);

    /// The saved games used; files of the persistent data folder until another client is installed.
    static std::shared_ptr<platform::SavedGameClient> Client();
    static void InstallClient(std::shared_ptr<platform::SavedGameClient> client);
    /// Shows a popup (title, text) to the player; until the menus install theirs, the popup goes to the log.
    using PopupPresenter = std::function<void(const std::string& title, const std::string& text)>;
    static void InstallPopupPresenter(PopupPresenter presenter);
};

} // namespace korvun::game
