/*
 * Keeps the NativeCloud store and one saved game in step. A full sync opens the saved game for
 * download, reads it, delivers its values to NativeCloud, then opens it again for upload and
 * commits the resulting store, unless the saved game already holds it. SyncGameFile opens either
 * leg, and the PrepareFor and Sync methods are its later stages, each reached from a client
 * callback that hops to the main thread first. A failed download goes on to the upload, while a
 * failed upload ends the sync. The client and the popup presenter are shared state behind one
 * mutex.
 */
#include "game/app/platform/AndroidSync.h"

#include "game/app/settings/NativeCloud.h"
#include "game/app/shell/Analytics.h"
#include "game/app/shell/VeskoUtils.h"

#include "eng/io/Folders.h"
#include "eng/io/Json.h"
#include "foundation/core/Log.h"
#include "foundation/data/BinaryStream.h"
#include "foundation/data/Locale.h"
#include "foundation/data/NrbfRecord.h"
#include "platform/GameServices.h"
#include "platform/SavedGames.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <mutex>
#include <stdexcept>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using platform::SavedGameMetadata;
using platform::SavedGameStatus;

namespace {

/// The blob is the phone platform's binary object record of the cloud data value record, by its full type name
/// (a type nested in the advanced settings screen's class); readers elsewhere expect exactly that record.
constexpr std::string_view RecordClass = "MenuAdvanced+CloudDataStruct";
// Written into the encoded record next to the class name; Decode itself compares only the class
// name.
constexpr std::string_view RecordLibrary = "Vesko, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

/// The private JSON record that earlier builds uploaded: read once, so a player's cloud copy carries over, and
/// replaced by the binary record at the next upload.
constexpr const char* FormerJsonFormat = "vesko.cloud_data";
// The highest version accepted: 1 passes, as does a record without a version, which counts as 0,
// while 2 throws.
constexpr int32_t FormerJsonVersion = 1;

// Problems are reported by throwing; DeserializeAndSyncByte catches them and goes on with an empty
// record.
CloudDataStruct DecodeFormerJson(const std::vector<uint8_t>& data)
{
    eng::IoValue<nlohmann::json> parsed
        = eng::ParseJson(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    if (parsed.HasError()) throw std::runtime_error("the saved game is not a cloud data record: " + parsed.ErrorText());
    const nlohmann::json& blob = parsed.Value();
    if (!blob.is_object() || blob.value("format", "") != FormerJsonFormat)
        throw std::runtime_error("the saved game is not a cloud data record");
    if (blob.value("version", 0) > FormerJsonVersion)
        throw std::runtime_error("the cloud data record is of a newer version (" + blob["version"].dump() + ")");
    CloudDataStruct record;
    // at() throws when a key is absent, so a record lacking one of the three maps is refused as a
    // whole instead of being read in part.
    blob.at("cloudLong").get_to(record.cloudLong);
    blob.at("cloudDouble").get_to(record.cloudDouble);
    blob.at("cloudString").get_to(record.cloudString);
    return record;
}

struct SyncServices {
    // Guards both the client and the presenter. It is not recursive, so neither may be called into
    // while it is held.
    std::mutex mutex;
    std::shared_ptr<platform::SavedGameClient> client;
    AndroidSync::PopupPresenter presenter;
};

SyncServices& Services()
{
    static SyncServices s_services;
    return s_services;
}

void ShowPopup(const std::string& title, const std::string& text)
{
    AndroidSync::PopupPresenter presenter;
    {
        std::lock_guard lock(Services().mutex);
        // The presenter is copied under the lock and called after it is released, so it may
        // install another presenter or start a sync without deadlock.
        presenter = Services().presenter;
    }
    if (presenter)
        presenter(title, text);
    else
        Log::Info("{0}: {1}", title, text);
}

void ShowGameServicesError(const std::string& text)
{
    ShowPopup(Locale::Text("Game Services Error"), text);
}

/// A refused step of the sync: logged, sent to analytics under its event, and shown when the player asked.
void ReportFailure(std::string_view logFormat, const char* event, SavedGameStatus status, bool displayPopups,
    std::string_view popupFormat)
{
    const std::string name = platform::StatusName(status);
    Log::Info(logFormat, name);
    const std::string texts[] { name };
    Analytics::Kibana(event, texts);
    if (displayPopups) ShowGameServicesError(Locale::Text(popupFormat, name));
}

// ReportFailure passes these through Locale::Text, which gets the status name for {0}. The
// download text also serves for a failed read, and the upload text for a failed commit.
constexpr std::string_view DownloadFailedPopup = "Unable to open game data for download. Error details: {0}";
constexpr std::string_view UploadFailedPopup = "Unable to open game data for upload. Error details: {0}";

template <class Map> void LogEntries(const char* kind, const Map& entries)
{
    Log::Debug("AndroidSync: {0} holds {1} entries", kind, static_cast<int32_t>(entries.size()));
    int32_t position = 0;
    for (const auto& [key, value] : entries)
        Log::Debug("AndroidSync: {0} {1}: {2} = {3}", kind, position++, key, value);
}

/// Whether the record holds every value of the outgoing copy (which is not empty) at the same value.
bool HoldsOutgoingCopy(const CloudDataStruct& record)
{
    // One-way containment: with an outgoing copy of a = 3, a record of a = 3 and b = 1 holds it,
    // while a record of a = 2 does not. Doubles must match exactly, so the slightest difference
    // leads to an upload.
    const auto holds = [](const auto& all, const auto& part) {
        return std::all_of(part.begin(), part.end(), [&all](const auto& entry) {
            const auto found = all.find(entry.first);
            return found != all.end() && found->second == entry.second;
        });
    };
    // std::all_of is true for an empty range, so an empty cloudLong would otherwise count as held.
    // Answering false sends the sync on to the upload.
    if (NativeCloud::cloudLong().empty()) return false;
    return holds(record.cloudLong, NativeCloud::cloudLong()) && holds(record.cloudDouble, NativeCloud::cloudDouble())
        && holds(record.cloudString, NativeCloud::cloudString());
}

} // namespace

// Makes the local client on first use, and again after InstallClient was given null. The returned
// pointer keeps a client alive even if it is replaced meanwhile. Each stage of a sync asks anew,
// so a client swapped in midway would receive metadata that came from the old one.
std::shared_ptr<platform::SavedGameClient> AndroidSync::Client()
{
    std::lock_guard lock(Services().mutex);
    if (!Services().client) Services().client = std::make_shared<platform::LocalSavedGames>(eng::PersistentFolder());
    return Services().client;
}

void AndroidSync::InstallClient(std::shared_ptr<platform::SavedGameClient> client)
{
    std::lock_guard lock(Services().mutex);
    Services().client = std::move(client);
}

void AndroidSync::InstallPopupPresenter(PopupPresenter presenter)
{
    std::lock_guard lock(Services().mutex);
    Services().presenter = std::move(presenter);
}

// The three field names are the ones Decode looks up, so a rename here must be made there as well,
// and saved games already written would still carry the old names.
std::vector<uint8_t> AndroidSync::Encode(const CloudDataStruct& record)
{
    korvun::engine::MemoryStream stream;
    korvun::engine::nrbf::WriteDictionaryRecord(stream, RecordLibrary, RecordClass,
        { { "cloudLong", record.cloudLong }, { "cloudDouble", record.cloudDouble },
            { "cloudString", record.cloudString } });
    return stream.Bytes();
}

CloudDataStruct AndroidSync::Decode(const std::vector<uint8_t>& data)
{
    namespace nrbf = korvun::engine::nrbf;
    // A binary record opens with its stream header; anything else can only be the former JSON record.
    if (data.empty() || data.front() != 0) return DecodeFormerJson(data);
    korvun::engine::MemoryStream stream(data);
    const nrbf::Graph graph = nrbf::ReadGraph(stream);
    // The graph gives its root as a bare id; wrapping that in a reference value lets Get resolve
    // it like any other reference.
    nrbf::Value root;
    root.kind = nrbf::Value::Kind::Reference;
    root.integer = graph.root;
    const nrbf::Object& record = graph.Get(root, "The root");
    // Writers on the phone name the nested type with '+', some tools with '.'.
    if (record.className != RecordClass && record.className != "MenuAdvanced.CloudDataStruct")
        throw korvun::engine::DataFormatError("The saved game holds a " + record.className + ", not the cloud data");
    return CloudDataStruct { nrbf::ReadLongDictionary(graph, record, "cloudLong"),
        nrbf::ReadDoubleDictionary(graph, record, "cloudDouble"),
        nrbf::ReadStringDictionary(graph, record, "cloudString") };
}

std::vector<uint8_t> AndroidSync::SerializeNativeCloud()
{
    // Filled by position, as in Decode: longs, doubles, then strings. The order must follow the
    // fields of CloudDataStruct.
    CloudDataStruct record { NativeCloud::cloudLong(), NativeCloud::cloudDouble(), NativeCloud::cloudString() };
    LogEntries("cloudLong", record.cloudLong);
    LogEntries("cloudDouble", record.cloudDouble);
    LogEntries("cloudString", record.cloudString);
    return Encode(record);
}

// The record is decoded completely before the first value is delivered, so a damaged one delivers
// none of its values. The two failures end differently: empty data returns at once without
// DeliverDone, while data that can't be decoded goes on as an empty record and still reaches
// DeliverDone.
CloudDataStruct AndroidSync::DeserializeAndSyncByte(const std::vector<uint8_t>& data)
{
    Log::Debug("AndroidSync: DeserializeAndSyncByte called!");
    CloudDataStruct record = CloudDataStruct::NewEmptyStruct();
    if (data.empty()) {
        Log::Info("DeserializeAndSyncByte called with null or empty Byte, deserialization failed!");
        return record;
    }
    try {
        record = Decode(data);
    } catch (const std::exception& e) {
        Log::Error("Failed to Deserialize data into cloudData, Exception {0}", e.what());
        record = CloudDataStruct::NewEmptyStruct();
    }
    LogEntries("cloudLong", record.cloudLong);
    for (const auto& [key, value] : record.cloudLong)
        NativeCloud::DeliverLong(key, value);
    LogEntries("cloudDouble", record.cloudDouble);
    for (const auto& [key, value] : record.cloudDouble)
        NativeCloud::DeliverDouble(key, value);
    LogEntries("cloudString", record.cloudString);
    for (const auto& [key, value] : record.cloudString)
        NativeCloud::DeliverString(key, value);
    // Comes after all three kinds, so whoever waits for the end of a delivery has been sent the
    // whole record.
    NativeCloud::DeliverDone(false);
    return record;
}

// Both paths end in a download without popups. When the sign-in fails, the result is logged and no
// sync starts.
void AndroidSync::SilentSync()
{
    const std::shared_ptr<platform::GameServices> services = platform::GameServices::Shared();
    if (services->IsLocalUserAuthenticated()) {
        Log::Info("Player logged in. Syncing immediately.");
        SyncGameFile(false, false);
        return;
    }
    Log::Info("Player not logged in, attempting silent login.");
    services->SignIn(true, [](bool success) {
        VeskoUtils::RunOnMainThread([success] {
            Log::Info("Silent login success: {0}", success ? "True" : "False");
            if (success) SyncGameFile(false, false);
        });
    });
}

void AndroidSync::SyncGameFile(bool upload, bool displayPopups)
{
    // Tested for each leg, so a player who signs out between download and upload stops the sync
    // here. Without popups that leaves no message.
    if (!platform::GameServices::Shared()->IsLocalUserAuthenticated()) {
        if (displayPopups)
            ShowGameServicesError(
                Locale::Text("Game data could not be synced correctly. Ensure you are signed in and try again."));
        return;
    }
    Log::Debug("AndroidSync: saved-game client taken, starting the {0}", upload ? "upload" : "download");
    const char* direction = upload ? "Upload" : "Download";
    auto onConflict = [direction](std::shared_ptr<platform::SavedGameConflictResolver> resolver,
                          const SavedGameMetadata& original, const std::vector<uint8_t>& originalData,
                          const SavedGameMetadata& unmerged, const std::vector<uint8_t>& unmergedData) {
        // The closure may run after the client's callback has returned, so it copies the resolver,
        // the metadata and both byte vectors rather than keeping references to them. The direction
        // is a pointer to a string literal and stays valid.
        VeskoUtils::RunOnMainThread([=] {
            Log::Debug("AndroidSync: Calling HandleConflict from {0}", direction);
            HandleConflict(resolver, original, originalData, unmerged, unmergedData);
        });
    };
    auto onOpened = [upload, displayPopups](SavedGameStatus status, const SavedGameMetadata& game) {
        VeskoUtils::RunOnMainThread([=] {
            if (upload) {
                Log::Debug("AndroidSync: Calling PrepareForUpload");
                PrepareForUpload(status, game, displayPopups);
            } else {
                Log::Debug("AndroidSync: Calling PrepareForDownload");
                PrepareForDownload(status, game, displayPopups);
            }
        });
    };
    // A download must see what other devices committed; an upload may start from the cached copy.
    Client()->OpenWithManualConflictResolution(SavedGameName, !upload, onConflict, onOpened);
}

// Both versions are delivered, the original first, and only then is the store serialized, so the
// bytes written reflect whatever NativeCloud made of the two. Serializing earlier would leave one
// side out. The unmerged version supplies just the metadata; its data is replaced by the
// serialized store.
void AndroidSync::HandleConflict(const std::shared_ptr<platform::SavedGameConflictResolver>& resolver,
    const SavedGameMetadata&, const std::vector<uint8_t>& originalData, const SavedGameMetadata& unmerged,
    const std::vector<uint8_t>& unmergedData)
{
    Log::Debug("Conflict has occured during Sync process, attempting to resolve!");
    DeserializeAndSyncByte(originalData);
    DeserializeAndSyncByte(unmergedData);
    resolver->ChooseMetadata(unmerged, platform::SavedGameMetadataUpdate {}, SerializeNativeCloud());
}

void AndroidSync::PrepareForDownload(SavedGameStatus status, const SavedGameMetadata& game, bool displayPopups)
{
    Log::Debug("AndroidSync: PrepareForDownload called!");
    if (status == SavedGameStatus::Success) {
        Log::Debug("AndroidSync: PrepareForDownload status = success, reading bindary data");
        Client()->ReadBinaryData(game, [displayPopups](SavedGameStatus read, const std::vector<uint8_t>& data) {
            VeskoUtils::RunOnMainThread([=] {
                Log::Debug("AndroidSync: SyncLoadedGame called");
                SyncLoadedGame(read, data, displayPopups);
            });
        });
        return;
    }
    Log::Debug("AndroidSync: PrepareForDownload status = {0}, unable to start reading binary data",
        platform::StatusName(status));
    ReportFailure("Unable to open game data for download: {0}", "Android_PrepareForDownload_Fail", status,
        displayPopups, DownloadFailedPopup);
    // A saved game that can't be opened for download still gets an upload attempt. This can't
    // loop, because the upload stages do not lead back to a download.
    SyncGameFile(true, displayPopups);
}

void AndroidSync::SyncLoadedGame(SavedGameStatus status, const std::vector<uint8_t>& data, bool displayPopups)
{
    if (status == SavedGameStatus::Success) {
        Log::Debug("AndroidSync: SaveGameLoaded, success ({0}), data is {1} long", platform::StatusName(status),
            static_cast<int64_t>(data.size()));
        // Delivery comes first, so the comparison below sees the outgoing copy as it stands
        // afterwards. If the data could not be decoded, the record is empty and can't hold that
        // copy, so the upload goes ahead and replaces the damaged saved game.
        const CloudDataStruct held = DeserializeAndSyncByte(data);
        // The saved game already holds every value that would go up: writing it again changes nothing.
        if (HoldsOutgoingCopy(held)) {
            Log::Debug("AndroidSync: the saved game already holds the merged store, nothing to upload");
            // Skipping the upload still ends in the usual last stage, so a player who asked for
            // the sync sees the success message. The metadata may be blank because SyncSaveGame
            // does not read it.
            SyncSaveGame(SavedGameStatus::Success, SavedGameMetadata {}, displayPopups);
            return;
        }
    } else {
        Log::Debug("AndroidSync: SaveGameLoaded status = {0}, unable to start DeserializeAndSyncByte",
            platform::StatusName(status));
        ReportFailure(
            "Error loading data: {0}", "Android_SyncLoadedGame_Fail", status, displayPopups, DownloadFailedPopup);
    }
    // Reached after a failed read as well as when the outgoing copy differs from the record.
    SyncGameFile(true, displayPopups);
}

void AndroidSync::PrepareForUpload(SavedGameStatus status, const SavedGameMetadata& game, bool displayPopups)
{
    if (status != SavedGameStatus::Success) {
        ReportFailure("Unable to open game data for upload: {0}", "Android_PrepareForUpload_Fail", status,
            displayPopups, UploadFailedPopup);
        // The sync ends here: nothing was committed and no retry is scheduled.
        return;
    }
    Log::Debug("Preparing data upload...");
    // The store is serialized now, not when the sync began, so it includes changes made while the
    // saved game was being opened.
    Client()->CommitUpdate(game, platform::SavedGameMetadataUpdate {}, SerializeNativeCloud(),
        [displayPopups](SavedGameStatus committed, const SavedGameMetadata& saved) {
            VeskoUtils::RunOnMainThread([=] {
                Log::Debug("AndroidSync: SyncSaveGame called!");
                SyncSaveGame(committed, saved, displayPopups);
            });
        });
}

void AndroidSync::SyncSaveGame(SavedGameStatus status, const SavedGameMetadata&, bool displayPopups)
{
    if (status == SavedGameStatus::Success) {
        if (displayPopups)
            ShowPopup("Sync Game Data Success", "Game data has been successfully downloaded, synced and re-uploaded.");
        Log::Debug("Sync Game Data: game data has been written");
        return;
    }
    if (displayPopups)
        ShowPopup("Sync Game Data Failure",
            "The sync process has failed. Please check that you are signed in to Google Play and are connected to the "
            "internet. Error details: "
                + platform::StatusName(status));
    // Runs with or without popups, so a failed commit is logged and sent to analytics during
    // silent syncs too.
    ReportFailure("Error saving game: {0}", "Android_SyncSaveGame_Fail", status, displayPopups, UploadFailedPopup);
}

} // namespace korvun::game
