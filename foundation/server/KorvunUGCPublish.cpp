#include "foundation/core/Log.h"
#include "foundation/core/RoutineRunner.h"
#include "foundation/data/Locale.h"
#include "foundation/data/PublishItem.h"
#include "foundation/data/ZipManager.h"
#include "foundation/server/KorvunServer.h"
#include "foundation/server/KorvunUGC.h"
#include "foundation/server/KorvunUGCInternals.h"
#include "foundation/server/KorvunUser.h"

#include "eng/coro/Coro.h"
#include "eng/io/Files.h"
#include "eng/net/HttpMessage.h"
#include "eng/net/WebRequest.h"

// The publishing half of the scenario client: a scenario folder goes up as its metadata, its zip archive and
// its icon, and comes down again by deletion. The session id travels as the request's credentials header,
// never in an address.

namespace com::korvunworks::foundation {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::RoutineRunner;
namespace fs = std::filesystem;

namespace {

/// Builds the metadata request of an upload: an update by server id, else by store id, else a creation.
struct ScenarioPostRequestMapper {
    std::string url;
    std::string scenarioPath;
    int64_t id = 0; ///< The last id looked up.

    std::shared_ptr<eng::WebRequest> CreateRequestMetadata(const KorvunUGC::ScenarioRequestMeta& meta)
    {
        if (int64_t serverId = KorvunUGC::ScenarioServerMetaKorvun::GetID(scenarioPath); serverId != 0) {
            id = serverId;
            return UpdateAccountScenarioRequest(meta, serverId);
        }
        if (uint64_t storeId = KorvunUGC::ScenarioServerMetaSteam::GetID(scenarioPath); storeId != 0) {
            id = static_cast<int64_t>(storeId);
            return UpdateSteamScenarioRequest(meta, id);
        }
        id = 0;
        return CreateScenarioRequest(meta);
    }
    std::shared_ptr<eng::WebRequest> UpdateAccountScenarioRequest(
        const KorvunUGC::ScenarioRequestMeta& meta, int64_t uniqId) const
    {
        KorvunUGC::ScenarioServerMetaKorvun record;
        static_cast<KorvunUGC::ScenarioRequestMeta&>(record) = meta;
        record.SetID(uniqId);
        return KorvunServer::CreatePostRequest(url, KorvunUGCPostScenarioParametersKorvun { { record } });
    }
    std::shared_ptr<eng::WebRequest> UpdateSteamScenarioRequest(
        const KorvunUGC::ScenarioRequestMeta& meta, int64_t storeId) const
    {
        KorvunUGC::ScenarioServerMetaSteam record;
        static_cast<KorvunUGC::ScenarioRequestMeta&>(record) = meta;
        record.SetID(storeId);
        return KorvunServer::CreatePostRequest(url, KorvunUGCPostScenarioParametersSteam { { record } });
    }
    std::shared_ptr<eng::WebRequest> CreateScenarioRequest(const KorvunUGC::ScenarioRequestMeta& meta) const
    {
        KorvunUGC::ScenarioServerMetaBase base = meta;
        return KorvunServer::CreatePostRequest(url, KorvunUGCPostScenarioParameters { { base } });
    }
};

std::shared_ptr<eng::WebRequest> UploadRequest(
    const std::string& url, std::vector<uint8_t> bytes, const std::string& fileName, const std::string& session)
{
    auto request = eng::WebRequest::PostMultipart(
        url, { eng::MultipartSection { "data", std::move(bytes), fileName, "application/octet-stream" } });
    KorvunServer::AddRequestHeaders(*request);
    KorvunUser::AddSessionHeader(*request, session);
    return request;
}

} // namespace

KorvunUGC::GetSessionTokenParameter KorvunUGC::GetKorvunSessionTokenParameter(const std::shared_ptr<KorvunUser>& user)
{
    GetSessionTokenParameter parameter;
    if (user && !user->sessionId.empty())
        parameter.token = Error<std::string>(user->sessionId);
    else
        parameter.token = Error<std::string>::Failure(
            Locale::Text("Could not obtain session authentication token, current user session is not valid."));
    return parameter;
}

KorvunUGC::GetSessionTokenParameter KorvunUGC::GetSessionTokenForRequest() const
{
    return GetKorvunSessionTokenParameter(user);
}

void KorvunUGC::PublishOrUpdateScenario(
    std::string path, std::string iconPath, ScenarioServerMeta meta, OnScenarioUpdated onResult, bool onlyMeta) const
{
    RoutineRunner::Start(
        UploadScenario(std::move(path), std::move(iconPath), std::move(meta), std::move(onResult), onlyMeta));
}

eng::Coro KorvunUGC::UploadScenario(
    std::string path, std::string iconPath, ScenarioServerMeta meta, OnScenarioUpdated onResult, bool onlyMeta) const
{
    return RunUpload(
        MakeContext(), std::move(path), std::move(iconPath), std::move(meta), std::move(onResult), onlyMeta);
}

eng::Coro KorvunUGC::RunUpload(Context context, std::string path, std::string iconPath, ScenarioServerMeta meta,
    OnScenarioUpdated onResult, bool onlyMeta)
{
    while (context.token.keepWaiting)
        co_yield eng::NextFrame {};
    if (context.token.token.HasError()) {
        PropagateError(Locale::Text("Failed to upload scenario data: {0}", context.token.token.ErrorText()), onResult);
        co_return;
    }
    const std::string session = context.token.token.GetValue();

    ScenarioPostRequestMapper mapper { context.rootURL + "/scenarios", path, 0 };
    std::shared_ptr<eng::WebRequest> metadata;
    try {
        metadata = mapper.CreateRequestMetadata(ScenarioRequestMeta(meta));
    } catch (const std::exception& e) {
        PropagateError(std::string(e.what()), onResult);
        co_return;
    }
    KorvunUser::AddSessionHeader(*metadata, session);
    co_yield metadata->Send();
    if (metadata->result() == eng::WebRequestResult::ConnectionError || metadata->responseCode() >= 400) {
        PropagateError(
            Locale::Text("Failed to make request. Error code received: {0}", metadata->responseCode()), onResult);
        co_return;
    }
    Log::Debug("Server response (UploadScenario): {0}", KorvunServer::LoggableBody(*metadata));
    KorvunServer::Response reply
        = KorvunServer::ReplyFromBody<KorvunServer::Response>(true, metadata->responseCode(), metadata->data());
    if (reply.type == "exception" || reply.type == "network") {
        PropagateError(Locale::Text("Exception when retrieving server response: {0}", reply.error), onResult);
        co_return;
    }
    if (!reply.ok) {
        PropagateError(reply.type == "unknown"
                ? Locale::Text(
                    "Failed to upload scenario data, server did not update any scenarios but no error was given.")
                : Locale::Text(reply.error),
            onResult);
        co_return;
    }
    if (onlyMeta) {
        if (onResult) onResult(Error<ScenarioServerMeta>(meta));
        co_return;
    }
    if (!reply.createdIds.empty())
        meta.uniqId = reply.createdIds.front();
    else if (mapper.id != 0)
        meta.uniqId = mapper.id;

    const fs::path archive = GetTemporaryCacheFolder() / ("tmpZip-" + fs::path(path).filename().string() + ".zip");
    static_cast<void>(eng::CreateFolders(archive.parent_path()));
    static_cast<void>(eng::DeleteFile(archive));
    korvun::engine::ZipManager::CreateZipArchive(path, archive.string(), false);
    if (!eng::FileExists(archive)) {
        PropagateError(
            std::string("Failed to compress scenario into a zip file for upload to the Korvun server."), onResult);
        co_return;
    }
    auto bytes = eng::ReadFileBytes(archive);
    if (bytes.HasError()) {
        static_cast<void>(eng::DeleteFile(archive));
        PropagateError("Failed to read scenario zip file, exception: " + bytes.ErrorText(), onResult);
        co_return;
    }
    Log::Debug("Uploading scenario zip data at {0}", archive.string());
    auto upload = UploadRequest(context.rootURL + "/scenarios?type=data&id=" + std::to_string(meta.uniqId),
        std::move(bytes.Value()), archive.filename().string(), session);
    co_yield upload->Send();
    if (auto removed = eng::DeleteFile(archive); removed.HasError())
        Log::Error("Failed to delete temporary zip file at {0}, exception: {1}", archive.string(), removed.ErrorText());

    bool failed = false;
    std::string failure;
    KorvunServer::HandleResponse<KorvunServer::Response>(*upload, [&](const KorvunServer::Response& answer) {
        if (answer.hasError()) {
            failed = true;
            failure = Locale::Text(answer.error);
            return;
        }
        if (auto item = korvun::engine::PublishItem::LoadLocalItem(path)) {
            item->set_korvunPublishId(std::to_string(meta.uniqId));
            korvun::engine::PublishItem::SaveLocalItem(path, *item);
        }
    });
    if (failed) {
        PropagateError(failure, onResult);
        co_return;
    }
    if (!iconPath.empty()) {
        RoutineRunner::Start(RunIconUpload(context, iconPath, meta, session, onResult));
        co_return;
    }
    if (onResult) onResult(Error<ScenarioServerMeta>(meta));
}

eng::Coro KorvunUGC::UploadScenarioIcon(
    std::string iconPath, ScenarioServerMeta meta, std::string authToken, OnScenarioUpdated onResult) const
{
    return RunIconUpload(
        MakeContext(), std::move(iconPath), std::move(meta), std::move(authToken), std::move(onResult));
}

eng::Coro KorvunUGC::RunIconUpload(
    Context context, std::string iconPath, ScenarioServerMeta meta, std::string token, OnScenarioUpdated onResult)
{
    std::vector<uint8_t> bytes;
    if (!iconPath.empty() && eng::FileExists(iconPath)) {
        auto read = eng::ReadFileBytes(iconPath, kLargestIconBytes);
        if (read.HasError())
            Log::Warning("Failed to load scenario icon at {0} due to exception: {1}", iconPath, read.ErrorText());
        else
            bytes = std::move(read.Value());
    }
    if (!bytes.empty()) {
        Log::Debug("Uploading scenario icon at {0}", iconPath);
        auto upload = UploadRequest(context.rootURL + "/scenarios?type=icon&id=" + std::to_string(meta.uniqId),
            std::move(bytes), fs::path(iconPath).filename().string(), token);
        co_yield upload->Send();
        Log::Debug("Server response (UploadScenarioIcon): {0}", KorvunServer::LoggableBody(*upload));
        auto reply = KorvunServer::ReplyFromBody<KorvunServer::Response>(true, upload->responseCode(), upload->data());
        if (reply.type == "exception")
            Log::Warning("Failed to convert server response due to exception: {0}", reply.error);
        else if (reply.hasError())
            Log::Warning("Failed to upload scenario icon to server: {0}", reply.error);
    } else {
        Log::Warning("Failed to get scenario icon for upload to Korvun server.");
    }
    if (onResult) onResult(Error<ScenarioServerMeta>(meta));
}

void KorvunUGC::DeleteScenario(std::string publishId, OnScenarioDeleted onResult, bool isServerId) const
{
    RoutineRunner::Start(DeleteScenarioAsync(std::move(publishId), std::move(onResult), isServerId));
}

std::function<void(const Error<>&)> KorvunUGC::HandleOnDelete(std::string publishId, OnScenarioDeleted onDeleted)
{
    if (!onDeleted) return nullptr;
    return [publishId = std::move(publishId), onDeleted = std::move(onDeleted)](
               const Error<>& error) { onDeleted(publishId, error); };
}

eng::Coro KorvunUGC::DeleteScenarioAsync(std::string publishId, OnScenarioDeleted onResult, bool isServerId) const
{
    return RunDelete(MakeContext(), std::move(publishId), std::move(onResult), isServerId);
}

eng::Coro KorvunUGC::RunDelete(Context context, std::string publishId, OnScenarioDeleted onResult, bool isServerId)
{
    auto report = HandleOnDelete(publishId, onResult);
    if (!context.user || context.user->sessionId.empty()) {
        PropagateError(
            Locale::Text("Failed to delete scenario: you are not logged in to your scenario server account."), report);
        co_return;
    }
    while (context.token.keepWaiting)
        co_yield eng::NextFrame {};
    if (context.token.token.HasError()) {
        PropagateError(Locale::Text("Failed to delete scenario: {0}", context.token.token.ErrorText()), report);
        co_return;
    }
    auto request = eng::WebRequest::Delete(
        context.rootURL + "/scenarios?" + (isServerId ? "id=" : "steamId=") + EscapeUrlParameters(publishId));
    KorvunServer::AddRequestHeaders(*request);
    KorvunUser::AddSessionHeader(*request, context.token.token.GetValue());
    Log::Debug("Sending request to DELETE scenario on server with Korvun item id {0}", publishId);
    co_yield request->Send();
    auto reply = KorvunServer::HandleResponse<KorvunServer::Response>(*request, [](const KorvunServer::Response&) {});
    if (reply.hasError()) {
        PropagateError(reply.error, report);
        co_return;
    }
    if (onResult) onResult(publishId, Error<>::none());
}

} // namespace com::korvunworks::foundation
