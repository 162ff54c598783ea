#pragma once

#include "foundation/core/Error.h"
#include "foundation/server/KorvunUGCRecords.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Coro;
struct Sprite;
} // namespace eng

namespace com::korvunworks::foundation {

class KorvunUser;

/// The client of the scenario-sharing server for other players' scenarios: list queries, preview icons with a
/// small cache, downloads unpacked into the custom-scenario folder, update checks, ratings, reports, the
/// downloaded-scenario folders, and publishing (upload and deletion). Every reply is outside input: listings
/// are capped at the page size asked for, archives are unpacked into a staging folder first and moved into
/// place only when whole, and a failure reaches the callback as an error result.
///
/// Routines returned are the caller's to run (on a script, so they stop with it); each carries copies of what
/// it needs, so it never reaches back into a client that has gone.
class KorvunUGC {
public:
    using Visibility = KorvunUGCVisibility;
    using ScenarioServerMetaBase = KorvunUGCScenarioServerMetaBase;
    using ScenarioServerMeta = KorvunUGCScenarioServerMeta;
    using ScenarioMetaDataResponse = KorvunUGCScenarioMetaDataResponse;
    using ScenarioDownloadRequestMeta = KorvunUGCScenarioDownloadRequestMeta;
    using ScenarioUpdateRequestMeta = KorvunUGCScenarioUpdateRequestMeta;
    using ScenarioRequestMeta = KorvunUGCScenarioRequestMeta;
    using ScenarioServerMetaKorvun = KorvunUGCScenarioServerMetaKorvun;
    using ScenarioServerMetaSteam = KorvunUGCScenarioServerMetaSteam;

    /// The sort tab of a list query.
    enum class ScenarioListType : int32_t { Featured = 0, All = 1, New = 2, Favourites = 3, Recent = 4 };

    using OnScenarioQueryComplete = std::function<void(const Error<std::vector<ScenarioServerMeta>>&)>;
    using OnPreviewRequestComplete = std::function<void(const Error<std::shared_ptr<eng::Sprite>>&)>;
    using OnScenarioDownloaded = std::function<void(const Error<ScenarioDownloadRequestMeta>&)>;
    using OnScenarioUpdateCheck = std::function<void(const Error<ScenarioUpdateRequestMeta>&)>;
    using OnScenarioUpdated = std::function<void(const Error<ScenarioServerMeta>&)>;
    using OnScenarioDeleted = std::function<void(const std::string& publishId, const Error<>& error)>;

    /// Icons past this size are not cached (a scenario's preview is far smaller).
    static constexpr std::size_t kLargestIconBytes = 8u << 20;
    /// The most scenarios one page may be asked for.
    static constexpr uint32_t kLargestPage = 200;

    explicit KorvunUGC(std::string rootURL, std::shared_ptr<KorvunUser> user = nullptr);
    virtual ~KorvunUGC() = default;

    std::string rootURL;
    std::shared_ptr<KorvunUser> user;
    std::string scenariosPath; ///< Not used.

    bool userSessionValid() const;

    /// The scenario service's configured base address ("ScenarioServer.baseUrl"; by default the game service
    /// host followed by "/quellmark"); empty when neither is configured.
    static std::string ConfiguredRootURL();

    // ---- Browsing ----

    /// dateUpdated and ids are accepted and not sent. Without onComplete errors are logged.
    eng::Coro QueryFilteredScenarios(ScenarioListType listType, std::string searchText, uint32_t pageNumber,
        uint32_t resultsPerPage, std::optional<std::string> language, std::optional<std::vector<std::string>> tags,
        std::optional<std::string> dateUpdated, std::optional<std::vector<uint64_t>> ids, bool full, std::string uid,
        OnScenarioQueryComplete onComplete) const;
    /// The address a list query asks (the query's steps 1 to 7).
    std::string QueryAddress(ScenarioListType listType, const std::string& searchText, uint32_t pageNumber,
        uint32_t resultsPerPage, const std::optional<std::string>& language,
        const std::optional<std::vector<std::string>>& tags, bool full, const std::string& uid) const;
    /// Starts the query of one user's scenarios on the shared routine runner.
    void GetUserScenarios(std::string uid, OnScenarioQueryComplete onComplete) const;

    eng::Coro GetIcon(std::string url, OnPreviewRequestComplete onComplete, bool nonReadable) const;
    /// From the icon cache when it holds a fresh copy, else from the server (then cached).
    eng::Coro GetIcon(std::string url, uint64_t ID, OnPreviewRequestComplete onComplete) const;

    /// Downloads the archive and unpacks it into root / "scenario_" + id (or outPath when given).
    eng::Coro DownloadScenario(uint64_t uniqueID, OnScenarioDownloaded onComplete, std::string outPath = "") const;
    eng::Coro PlayUpdateScenario(uint64_t uniqueID, std::string dateUpdated, OnScenarioUpdateCheck onComplete) const;
    eng::Coro RateScenario(uint64_t id, int32_t rating) const;
    eng::Coro ReportScenario(uint64_t id) const;
    /// Sends nothing and never calls back.
    void QueryScenario(const std::string& publishId, OnScenarioQueryComplete onComplete) const;

    // ---- Icon cache and downloaded folders ----

    static bool CacheIconFile(uint64_t ID, std::span<const uint8_t> data, const std::string& updatedTime);
    static std::optional<std::vector<uint8_t>> GetCachedIconFile(uint64_t ID, const std::string& updatedTime);
    /// The temporary cache folder (icons, upload archives).
    static std::filesystem::path GetTemporaryCacheFolder();
    static std::filesystem::path GetScenarioRoot();
    static std::filesystem::path GetScenarioRoot(uint64_t id);
    static bool CreateScenarioRoot();
    static bool DeleteDownloadedScenario(uint64_t id);
    static bool IsInstalled(const std::filesystem::path& path);
    static int32_t GetNumDownloadedScenarios();
    static std::vector<std::filesystem::path> GetDownloadScenarioFolders();
    /// A time read exactly in the server's form "MM/dd/yyyy HH:mm:ss" (UTC); none otherwise.
    static std::optional<std::chrono::sys_seconds> ReadUsDate(std::string_view text);
    /// A UTC time in that form.
    /// Seconds, not the clock's own unit: a date of year 1 (an unsaved scenario's) is outside that range.
    static std::string WriteUsDate(std::chrono::sys_seconds when);
    /// Percent-encoding with spaces as "%20".
    static std::string EscapeUrlParameters(std::string_view text);

    /// Reads a list reply: the scenarios, at most `largest` of them (a longer list is cut, logged).
    static Error<std::vector<ScenarioServerMeta>> ReadScenarioList(std::string_view body, uint32_t largest);
    /// Reads a download reply and checks its archive address.
    static Error<ScenarioDownloadRequestMeta> ReadDownloadReply(std::string_view body);
    /// Unpacks an archive into a staging folder under the scenario root (its own for each `staging` name) and
    /// moves its "scenario" folder to destination, replacing what is there only once the whole archive has been
    /// unpacked. Safe on a worker thread. Exposed for the hostile-archive tests.
    static Error<> InstallArchive(const std::filesystem::path& archive, const std::filesystem::path& destination,
        const std::string& staging = "temp");

    // ---- Publishing (needs an account session) ----

    /// A waitable session token: ready at once for an account, its value the session id (or an error).
    struct GetSessionTokenParameter {
        bool keepWaiting = false;
        Error<std::string> token { std::string() };
    };
    static GetSessionTokenParameter GetKorvunSessionTokenParameter(const std::shared_ptr<KorvunUser>& user);
    virtual GetSessionTokenParameter GetSessionTokenForRequest() const;

    void PublishOrUpdateScenario(std::string path, std::string iconPath, ScenarioServerMeta meta,
        OnScenarioUpdated onResult, bool onlyMeta) const;
    eng::Coro UploadScenario(std::string path, std::string iconPath, ScenarioServerMeta meta,
        OnScenarioUpdated onResult, bool onlyMeta) const;
    eng::Coro UploadScenarioIcon(
        std::string iconPath, ScenarioServerMeta meta, std::string authToken, OnScenarioUpdated onResult) const;
    virtual void DeleteScenario(std::string publishId, OnScenarioDeleted onResult, bool isServerId) const;
    eng::Coro DeleteScenarioAsync(std::string publishId, OnScenarioDeleted onResult, bool isServerId) const;
    /// An error callback that hands the publish id and the error to onDeleted (when set).
    static std::function<void(const Error<>&)> HandleOnDelete(std::string publishId, OnScenarioDeleted onDeleted);

    /// With a callback, calls it with the error; else logs the text as an error.
    template <class Callback> static void PropagateError(const std::string& errorMessage, const Callback& callback);

private:
    struct Context;
    Context MakeContext() const;
    static eng::Coro RunQuery(Context context, std::string url, uint32_t largest, OnScenarioQueryComplete onComplete);
    static eng::Coro RunIcon(Context context, std::string url, OnPreviewRequestComplete onComplete);
    static eng::Coro RunCachedIcon(Context context, std::string url, uint64_t ID, OnPreviewRequestComplete onComplete);
    static eng::Coro RunDownload(
        Context context, uint64_t uniqueID, OnScenarioDownloaded onComplete, std::string outPath);
    static eng::Coro RunUpdateCheck(
        Context context, uint64_t uniqueID, std::string dateUpdated, OnScenarioUpdateCheck onComplete);
    static eng::Coro RunUpload(Context context, std::string path, std::string iconPath, ScenarioServerMeta meta,
        OnScenarioUpdated onResult, bool onlyMeta);
    static eng::Coro RunIconUpload(
        Context context, std::string iconPath, ScenarioServerMeta meta, std::string token, OnScenarioUpdated onResult);
    static eng::Coro RunDelete(Context context, std::string publishId, OnScenarioDeleted onResult, bool isServerId);
};

} // namespace com::korvunworks::foundation
