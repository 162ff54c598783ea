#pragma once

#include "foundation/server/KorvunServer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace com::korvunworks::foundation {

/// Who may see a published scenario.
enum class KorvunUGCVisibility : int32_t { Public = 0, FriendsOnly = 1, Private = 2 };

/// The texts every scenario record of the server carries.
struct KorvunUGCScenarioServerMetaBase {
    std::string author;
    std::string title;
    std::string description;
    void Reflect(eng::Fields& f);
};

/// One scenario as the server lists it.
struct KorvunUGCScenarioServerMeta : KorvunUGCScenarioServerMetaBase {
    std::string dateUpdated; ///< "MM/dd/yyyy HH:mm:ss" of the current version.
    std::string iconUrl;
    uint64_t id = 0; ///< Desktop-store item id; 0 for scenarios the sharing server keeps.
    int64_t uniqId = 0; ///< The sharing server's id.
    float score = 0.0f; ///< 0 to 1.
    uint32_t voteUps = 0;
    uint32_t voteDowns = 0;
    std::vector<std::string> tags;
    KorvunUGCVisibility visibility = KorvunUGCVisibility::Public;
    int32_t hidden = 0;
    int32_t numPlayed = 0;
    int32_t numDownloaded = 0;

    bool FromSteamWorkshop() const { return id != 0; }
    void Reflect(eng::Fields& f);
};

/// The reply of a list query.
struct KorvunUGCScenarioMetaDataResponse {
    int32_t totalResults = 0; ///< Not passed on.
    std::vector<KorvunUGCScenarioServerMeta> scenarioMetaDataArray;
    void Reflect(eng::Fields& f);
};

/// The reply of a download request.
struct KorvunUGCScenarioDownloadRequestMeta {
    std::string error; ///< Not empty when the server refuses.
    std::string downloadUrl; ///< Absolute address of the archive.
    std::string dateUpdated; ///< Date of the version served.
    void Reflect(eng::Fields& f);
};

/// The reply of an update check; updateUrl is not empty when a newer version exists.
struct KorvunUGCScenarioUpdateRequestMeta {
    std::string updateUrl;
    std::string dateUpdated;
    void Reflect(eng::Fields& f);
};

/// Replies the server may send that no operation reads.
struct KorvunUGCScenarioResponse : KorvunServer::Response {
    int32_t updated = 0;
    int32_t created = 0;
    void Reflect(eng::Fields& f);
};
struct KorvunUGCScenarioInfoResponse : KorvunServer::Response {
    int32_t maxPublishedScenarios = 0;
    int32_t maxUnpublishedScenarios = 0;
    int32_t numPublishedScenarios = 0;
    int32_t numUnpublishedScenarios = 0;
    void Reflect(eng::Fields& f);
};
struct KorvunUGCDownloadResponse : KorvunServer::Response {
    std::string downloadUrl;
    std::string dateUpdated;
    void Reflect(eng::Fields& f);
};

/// The metadata a publish sends: the listing fields without ids.
struct KorvunUGCScenarioRequestMeta : KorvunUGCScenarioServerMetaBase {
    std::string dateUpdated;
    std::string iconUrl;
    float score = 0.0f;
    uint32_t voteUps = 0;
    uint32_t voteDowns = 0;
    std::vector<std::string> tags;
    KorvunUGCVisibility visibility = KorvunUGCVisibility::Public;
    int32_t hidden = 0;
    int32_t numPlayed = 0;
    int32_t numDownloaded = 0;

    KorvunUGCScenarioRequestMeta() = default;
    /// Copies every field of the same name (through their JSON); throws when no record results.
    explicit KorvunUGCScenarioRequestMeta(const KorvunUGCScenarioServerMeta& meta);
    virtual ~KorvunUGCScenarioRequestMeta() = default;
    KorvunUGCScenarioRequestMeta(const KorvunUGCScenarioRequestMeta&) = default;
    KorvunUGCScenarioRequestMeta& operator=(const KorvunUGCScenarioRequestMeta&) = default;

    /// Returns id; the subclasses keep it.
    virtual int64_t SetID(int64_t id) { return id; }
    void Reflect(eng::Fields& f);
};

/// Metadata of a scenario the sharing server already keeps.
struct KorvunUGCScenarioServerMetaKorvun : KorvunUGCScenarioRequestMeta {
    using KorvunUGCScenarioRequestMeta::KorvunUGCScenarioRequestMeta;
    int64_t SetID(int64_t id) override { return uniqId = id; }
    /// The publish record's sharing-server id; 0 without a record or when it does not read as a number.
    static int64_t GetID(const std::string& scenarioPath);
    void Reflect(eng::Fields& f);

    int64_t uniqId = 0;
};

/// Metadata of a scenario that lives in the desktop store's workshop.
struct KorvunUGCScenarioServerMetaSteam : KorvunUGCScenarioRequestMeta {
    using KorvunUGCScenarioRequestMeta::KorvunUGCScenarioRequestMeta;
    int64_t SetID(int64_t value) override { return id = value; }
    /// The publish record's store id; 0 without a record or when it does not read as a number.
    static uint64_t GetID(const std::string& scenarioPath);
    void Reflect(eng::Fields& f);

    int64_t id = 0;
};

/// The one-element bodies of the metadata request.
struct KorvunUGCPostScenarioParameters {
    std::vector<KorvunUGCScenarioServerMetaBase> scenarioMetaDataArray;
    void Reflect(eng::Fields& f);
};
struct KorvunUGCPostScenarioParametersKorvun {
    std::vector<KorvunUGCScenarioServerMetaKorvun> scenarioMetaDataArray;
    void Reflect(eng::Fields& f);
};
struct KorvunUGCPostScenarioParametersSteam {
    std::vector<KorvunUGCScenarioServerMetaSteam> scenarioMetaDataArray;
    void Reflect(eng::Fields& f);
};

} // namespace com::korvunworks::foundation
