/*
 * Asks a scenario-sharing web service for lists, icons, archives and update checks, and keeps
 * icons and unpacked scenarios on the device. The public query, icon, download and update methods
 * are thin: they copy what the work needs into a Context and arguments, then hand it to a static
 * Run routine, which yields while a request is under way. When it resumes, the routine checks the
 * request's result, turns the body into a record and passes that or an error to the callback.
 * Ratings and reports skip the Context and build their POST at once. The disk is the state that
 * calls share: icons lie in the cache folder, while archives, staging folders and installed
 * scenarios lie under the scenario root.
 */
#include "foundation/server/KorvunUGC.h"

#include "foundation/core/AsyncTools.h"
#include "foundation/core/Configuration.h"
#include "foundation/core/Log.h"
#include "foundation/core/RoutineRunner.h"
#include "foundation/core/Singleton.h"
#include "foundation/data/Locale.h"
#include "foundation/data/ZipManager.h"
#include "foundation/server/KorvunServer.h"
#include "foundation/server/KorvunUGCInternals.h"
#include "foundation/server/KorvunUser.h"

#include "eng/core/Engine.h"
#include "eng/coro/Coro.h"
#include "eng/io/Files.h"
#include "eng/io/Folders.h"
#include "eng/net/HttpMessage.h"
#include "eng/net/WebRequest.h"
#include "eng/render/Sprite.h"
#include "eng/render/Texture.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <system_error>

namespace com::korvunworks::foundation {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::RoutineRunner;
namespace fs = std::filesystem;

using ScenarioList = std::vector<KorvunUGC::ScenarioServerMeta>;

// The methods append paths that begin with a slash, such as "/scenarios", so root is expected
// without a slash at its end. The account may be null; downloads, ratings and reports then leave
// out the session id.
KorvunUGC::KorvunUGC(std::string root, std::shared_ptr<KorvunUser> account)
    : rootURL(std::move(root))
    , user(std::move(account))
{
}

// Tests only that an account is set and holds a non-empty session id. Whether the server still
// accepts that id shows when a request is made. It must be true before user->sessionId is read,
// since user may be null.
bool KorvunUGC::userSessionValid() const
{
    return user && !user->sessionId.empty();
}

std::string KorvunUGC::ConfiguredRootURL()
{
    const auto& configuration = korvun::engine::Configuration::Shared();
    // An address of the service's own wins and is returned exactly as configured, with no slashes
    // trimmed. An empty setting counts the same as a missing one, so the fallback below still
    // applies.
    if (auto own = configuration.GetString("ScenarioServer.baseUrl"); own && !own->empty()) return *own;
    auto host = configuration.GetString("GameService.baseUrl");
    if (!host || host->empty()) return "";
    std::string base = *host;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + "/quellmark";
}

// Gathers what a static Run routine may need by value, because the routine can outlive this
// object. The account is shared rather than cloned, so it stays alive as long as the routine, and
// a session id read through it is the one current at that moment.
KorvunUGC::Context KorvunUGC::MakeContext() const
{
    Context context { rootURL, user, GetSessionTokenForRequest() };
    return context;
}

// ---- Addresses ----

std::string KorvunUGC::EscapeUrlParameters(std::string_view text)
{
    // The form encoding writes a space as "+" and escapes a "+" of the text, so every "+" left is a space.
    std::string escaped = eng::FormUrlEncode({ { "", std::string(text) } }).substr(1);
    // The pair encoded above has an empty name, so its text starts with "=", which substr(1)
    // drops. What remains is turned from form encoding into query encoding: "a b+c" arrives as
    // "a+b%2Bc" and leaves as "a%20b%2Bc".
    std::string result;
    result.reserve(escaped.size());
    for (char c : escaped) {
        if (c == '+')
            result += "%20";
        else
            result += c;
    }
    return result;
}

// Builds the address without sending anything. Count and full are always present; the other
// parameters appear only when they have something to say. The text values pass through
// EscapeUrlParameters, so characters such as "&" or "#" in a search can't start a new parameter or
// cut the address short.
std::string KorvunUGC::QueryAddress(ScenarioListType listType, const std::string& searchText, uint32_t pageNumber,
    uint32_t resultsPerPage, const std::optional<std::string>& language,
    const std::optional<std::vector<std::string>>& tags, bool full, const std::string& uid) const
{
    std::string url = rootURL + "/scenarios?count=" + std::to_string(resultsPerPage) + "&full=" + (full ? "1" : "0");
    if (!searchText.empty()) url += "&search=" + EscapeUrlParameters(searchText);
    // The server is given an offset in scenarios, not a page number. Pages count from 1: page 3 at
    // 25 per page gives from=50. Pages 0 and 1 both mean the start and send no offset.
    if (pageNumber > 1) url += "&from=" + std::to_string(static_cast<uint32_t>(resultsPerPage * (pageNumber - 1)));
    // The user id goes unescaped; it is a number, so anything else is left out rather than let into the query.
    if (!uid.empty() && std::all_of(uid.begin(), uid.end(), [](char c) { return c >= '0' && c <= '9'; }))
        url += "&uid=" + uid;
    // Favourites and Recent add no tab parameter, so a query for either has the same address as
    // one for the other.
    switch (listType) {
    case ScenarioListType::Featured:
        url += "&tab=featured";
        break;
    case ScenarioListType::All:
        url += "&tab=all";
        break;
    case ScenarioListType::New:
        url += "&tab=new";
        break;
    case ScenarioListType::Favourites:
    case ScenarioListType::Recent:
        break;
    }
    // Empty tags are skipped, and so is the whole parameter when nothing is left. The separating
    // comma is escaped too: the tags "a", "" and "b c" give "&category=a%2Cb%20c".
    if (tags) {
        std::string joined;
        for (const std::string& tag : *tags) {
            if (tag.empty()) continue;
            if (!joined.empty()) joined += EscapeUrlParameters(",");
            joined += EscapeUrlParameters(tag);
        }
        if (!joined.empty()) url += "&category=" + joined;
    }
    if (language) url += "&language=" + EscapeUrlParameters(*language);
    return url;
}

// ---- Reading replies ----

Error<ScenarioList> KorvunUGC::ReadScenarioList(std::string_view body, uint32_t largest)
{
    // The size is tested before parsing, so an oversized body costs no parsing work or memory for
    // records.
    if (body.size() > KorvunServer::kLargestReplyBytes)
        return Error<ScenarioList>::Failure(Locale::Text("Exception when retrieving server response: {0}",
            "the listing is larger than a listing may be (" + std::to_string(body.size()) + " bytes)"));
    ScenarioMetaDataResponse reply;
    eng::IoResult read = eng::FromJsonText(reply, body);
    if (read.HasError())
        return Error<ScenarioList>::Failure(
            Locale::Text("Exception when retrieving server response: {0}", read.ErrorText()));
    ScenarioList list = std::move(reply.scenarioMetaDataArray);
    // The caller's page size is the upper bound whatever the server sends. With largest at 200, a
    // reply of 230 scenarios keeps its first 200 in the server's order and still counts as a
    // success.
    if (list.size() > largest) {
        Log::Warning("The scenario server listed {0} scenarios for a page of {1}; the rest are left out.",
            static_cast<int64_t>(list.size()), static_cast<int64_t>(largest));
        list.resize(largest);
    }
    return list;
}

namespace {
bool IsWebAddress(std::string_view url)
{
    return url.starts_with("https://") || url.starts_with("http://");
}

// True when the request ended in Success. It is meaningful only after the routine has yielded on
// Send() and resumed, which is where the Run routines call it.
bool Clean(const eng::WebRequest& request)
{
    return request.result() == eng::WebRequestResult::Success;
}

/// The finished request's error for people; a connection error without text still says what happened.
std::string RequestError(const eng::WebRequest& request)
{
    if (!request.error().empty()) return request.error();
    // Reached when the request has no error text of its own. Response code 404, for example, reads
    // "HTTP/1.1 404 Not Found".
    return "HTTP/1.1 " + std::to_string(request.responseCode()) + " "
        + std::string(eng::HttpReasonPhrase(request.responseCode()));
}
} // namespace

// The checks run from the general to the particular: size, JSON, the server's own error, then the
// address. The server's error must come before the test for an empty address, or a refusal that
// carries no address would be reported as an empty download URL and its reason lost.
Error<KorvunUGC::ScenarioDownloadRequestMeta> KorvunUGC::ReadDownloadReply(std::string_view body)
{
    using Result = Error<ScenarioDownloadRequestMeta>;
    if (body.size() > KorvunServer::kLargestReplyBytes)
        return Result::Failure(Locale::Text("Exception when retrieving server response: {0}",
            "the reply is larger than a reply may be (" + std::to_string(body.size()) + " bytes)"));
    ScenarioDownloadRequestMeta reply;
    eng::IoResult read = eng::FromJsonText(reply, body);
    if (read.HasError())
        return Result::Failure(Locale::Text("Exception when retrieving server response: {0}", read.ErrorText()));
    // The number in brackets tells which stage of a download failed: (1) asking for the archive's
    // address, (2) fetching the archive, (3) an error the server wrote into an otherwise readable
    // reply.
    if (!reply.error.empty()) return Result::Failure(Locale::Text("{0} (3)", reply.error));
    if (reply.downloadUrl.empty())
        return Result::Failure(Locale::Text("The server returned an empty download URL. Sorry."));
    if (!IsWebAddress(reply.downloadUrl))
        return Result::Failure(
            Locale::Text("The server returned a download URL that is not a web address: {0}", reply.downloadUrl));
    return reply;
}

// ---- Browsing ----

eng::Coro KorvunUGC::QueryFilteredScenarios(ScenarioListType listType, std::string searchText, uint32_t pageNumber,
    uint32_t resultsPerPage, std::optional<std::string> language, std::optional<std::vector<std::string>> tags,
    std::optional<std::string> /*dateUpdated*/, std::optional<std::vector<uint64_t>> /*ids*/, bool full,
    std::string uid, OnScenarioQueryComplete onComplete) const
{
    // The capped count serves three purposes: it is the count asked for, the step for the page
    // offset and the limit when the reply is read. A call for page 2 with 500 per page therefore
    // sends count=200 and from=200.
    const uint32_t count = std::min(resultsPerPage, kLargestPage);
    return RunQuery(MakeContext(), QueryAddress(listType, searchText, pageNumber, count, language, tags, full, uid),
        count, std::move(onComplete));
}

// Works from its own copies, so it needs no live client. Each path ends in one report: a list
// through the callback, or an error through PropagateError, which logs it when there is no
// callback.
eng::Coro KorvunUGC::RunQuery(Context context, std::string url, uint32_t largest, OnScenarioQueryComplete onComplete)
{
    auto request = eng::WebRequest::Get(url);
    KorvunServer::AddRequestHeaders(*request);
    co_yield request->Send();
    if (!Clean(*request)) {
        // No answer at all is the player's offline, and the browsers show this text where the list would be.
        PropagateError(request->result() == eng::WebRequestResult::ConnectionError
                ? Locale::Text(
                    "You are currently offline: the scenario server cannot be reached ({0}).", RequestError(*request))
                : RequestError(*request),
            onComplete);
        co_return;
    }
    Log::Debug("Server response: {0}", KorvunServer::LoggableBody(*request));
    Error<ScenarioList> list = ReadScenarioList(KorvunServer::AsText(request->data()), largest);
    if (list.HasError()) {
        PropagateError(list.ErrorText(), onComplete);
        co_return;
    }
    // Calling an empty std::function throws, so a success without a callback is dropped here.
    if (onComplete) onComplete(list);
    static_cast<void>(context);
}

void KorvunUGC::GetUserScenarios(std::string uid, OnScenarioQueryComplete onComplete) const
{
    // Page 0 sends no offset, so this asks for the first 25 scenarios in full form. It runs on the
    // shared runner because there is no routine to return to the caller, who learns the outcome
    // only through onComplete.
    RoutineRunner::Start(QueryFilteredScenarios(ScenarioListType::All, "", 0, 25, std::nullopt, std::nullopt,
        std::nullopt, std::nullopt, true, std::move(uid), std::move(onComplete)));
}

void KorvunUGC::QueryScenario(const std::string&, OnScenarioQueryComplete) const { }

// ---- Icons ----

eng::Coro KorvunUGC::GetIcon(std::string url, OnPreviewRequestComplete onComplete, bool /*nonReadable*/) const
{
    return RunIcon(MakeContext(), std::move(url), std::move(onComplete));
}

// Loads one image and wraps it in a sprite. A failure is handed to the callback and, unlike in
// RunQuery, not logged when there is none.
eng::Coro KorvunUGC::RunIcon(Context, std::string url, OnPreviewRequestComplete onComplete)
{
    using Result = Error<std::shared_ptr<eng::Sprite>>;
    std::shared_ptr<eng::WebRequest> request;
    if (IsWebAddress(url)) {
        request = eng::WebRequest::GetTexture(url);
        KorvunServer::AddRequestHeaders(*request);
        co_yield request->Send();
    }
    // An address refused above leaves request null, so that test must come first. A refused
    // address, a failed request and a reply without a usable texture all end in the same error.
    if (!request || !Clean(*request) || !request->texture()) {
        if (onComplete) onComplete(Result::Failure("Was unable to get preview image at url " + url));
        co_return;
    }
    if (onComplete) onComplete(Result(eng::Sprite::Create(request->texture(), { 0.5f, 0.5f })));
}

eng::Coro KorvunUGC::GetIcon(std::string url, uint64_t ID, OnPreviewRequestComplete onComplete) const
{
    return RunCachedIcon(MakeContext(), std::move(url), ID, std::move(onComplete));
}

// Tries the icon file on disk first and falls back to RunIcon. The current time is passed as text
// in the server's date form, because the cache functions take it that way; this drops fractions of
// a second.
eng::Coro KorvunUGC::RunCachedIcon(Context context, std::string url, uint64_t ID, OnPreviewRequestComplete onComplete)
{
    using Result = Error<std::shared_ptr<eng::Sprite>>;
    if (auto cached = GetCachedIconFile(
            ID, ugc_detail::UsDate(std::chrono::floor<std::chrono::seconds>(eng::Engine::CurrentClock().NowUtc())))) {
        auto texture = std::make_shared<eng::Texture>(1, 1);
        if (!texture->LoadImage(*cached)) {
            Log::Error("Failed to load preview from cache");
            co_return;
        }
        auto sprite = eng::Sprite::Create(texture, { 0.5f, 0.5f });
        if (!sprite) {
            Log::Error("Failed to restore scenario icon from cache");
            co_return;
        }
        if (onComplete) onComplete(Result(sprite));
        co_return;
    }
    // The fetch is started on the shared runner instead of being awaited, so it goes on after this
    // routine has ended. For that reason the lambda holds its own copies of ID and onComplete and
    // refers to nothing in this routine's frame.
    RoutineRunner::Start(RunIcon(std::move(context), url, [ID, onComplete](const Result& icon) {
        if (icon.HasError()) {
            Log::Error(icon.ErrorText());
            return;
        }
        auto png = icon.GetValue()->texture->EncodeToPNG();
        if (png.HasError() || png.Value().empty()) {
            Log::Error("Failed to encode the scenario icon to png");
            return;
        }
        // The clock is read again here, so the cached icon's lifetime starts when it arrived, not
        // when it was asked for. The result is ignored on purpose of flow: an icon that couldn't
        // be cached is still handed to the callback.
        CacheIconFile(ID, png.Value(),
            ugc_detail::UsDate(std::chrono::floor<std::chrono::seconds>(eng::Engine::CurrentClock().NowUtc())));
        if (onComplete) onComplete(icon);
    }));
}

// Writes the icon as "<ID>_preview.png", replacing an earlier one. Size and time are checked
// before the disk is touched, so a refused call leaves an existing file as it was. Every failure
// is logged and returned as false.
bool KorvunUGC::CacheIconFile(uint64_t ID, std::span<const uint8_t> data, const std::string& updatedTime)
{
    const fs::path file = GetTemporaryCacheFolder() / (std::to_string(ID) + "_preview.png");
    auto fail = [&](const std::string& why) {
        Log::Error("Failed to cache scenario ID {0}'s icon with exception {1}", ID, why);
        return false;
    };
    if (data.size() > kLargestIconBytes) return fail("the icon is larger than an icon may be");
    auto when = ugc_detail::ParseUsDate(updatedTime);
    if (!when) return fail("the time \"" + updatedTime + "\" is not of the form MM/dd/yyyy HH:mm:ss");
    if (auto made = eng::CreateFolders(file.parent_path()); made.HasError()) return fail(made.ErrorText());
    if (auto written = eng::WriteFileBytesAtomic(file, data); written.HasError()) return fail(written.ErrorText());
    std::error_code error;
    // The file's modification time is used as its expiry, 30 minutes after updatedTime. An icon
    // cached at 12:00:00 is stamped 12:30:00. GetCachedIconFile depends on this, so the two must
    // change together.
    fs::last_write_time(file, ugc_detail::ToFileTime(*when + std::chrono::minutes(30)), error);
    if (error) return fail(error.message());
    return true;
}

// Returns the icon's bytes while they are fresh. A missing, expired or unreadable file and an
// unreadable time all give an empty result, which RunCachedIcon treats as a reason to fetch the
// icon again.
std::optional<std::vector<uint8_t>> KorvunUGC::GetCachedIconFile(uint64_t ID, const std::string& updatedTime)
{
    const fs::path file = GetTemporaryCacheFolder() / (std::to_string(ID) + "_preview.png");
    if (!eng::FileExists(file)) return std::nullopt;
    auto when = ugc_detail::ParseUsDate(updatedTime);
    std::error_code error;
    auto written = fs::last_write_time(file, error);
    // Here updatedTime is the moment of asking, compared with the expiry stored as the file's
    // time. An icon stamped 12:30:00 is still used at 12:30:00 and no longer at 12:30:01. The
    // error test comes before the comparison because written holds no real time after a failure.
    if (!when || error || ugc_detail::ToFileTime(*when) > written) return std::nullopt;
    auto bytes = eng::ReadFileBytes(file, kLargestIconBytes);
    if (bytes.HasError()) return std::nullopt;
    return bytes.Value();
}

// ---- Download ----

eng::Coro KorvunUGC::DownloadScenario(uint64_t uniqueID, OnScenarioDownloaded onComplete, std::string outPath) const
{
    return RunDownload(MakeContext(), uniqueID, std::move(onComplete), std::move(outPath));
}

// Asks the server for the archive's address, fetches the archive, saves it and has a worker
// install it. For id 42 and no outPath, "42.zip" and the staging folder "temp_42" lie in the
// scenario root, and the scenario ends up beside them in "scenario_42".
eng::Coro KorvunUGC::RunDownload(
    Context context, uint64_t uniqueID, OnScenarioDownloaded onComplete, std::string outPath)
{
    std::vector<std::pair<std::string, std::string>> form;
    // The session id is optional: without an account the form stays empty and the request is still
    // sent.
    if (context.user && !context.user->sessionId.empty()) form.emplace_back("sid", context.user->sessionId);
    auto ask = eng::WebRequest::PostForm(context.rootURL + "/scenarios_download?id=" + std::to_string(uniqueID), form);
    ask->SetRequestHeader("Accept", "application/json");
    KorvunServer::AddRequestHeaders(*ask);
    co_yield ask->Send();
    if (!Clean(*ask)) {
        PropagateError(Locale::Text("{0} (1)", RequestError(*ask)), onComplete);
        co_return;
    }
    Error<ScenarioDownloadRequestMeta> reply = ReadDownloadReply(KorvunServer::AsText(ask->data()));
    if (reply.HasError()) {
        PropagateError(reply.ErrorText(), onComplete);
        co_return;
    }
    auto archiveRequest = eng::WebRequest::Get(reply.GetValue().downloadUrl);
    KorvunServer::AddRequestHeaders(*archiveRequest);
    co_yield archiveRequest->Send();
    if (!Clean(*archiveRequest)) {
        PropagateError(Locale::Text("{0} (2)", RequestError(*archiveRequest)), onComplete);
        co_return;
    }

    const fs::path root = GetScenarioRoot();
    const fs::path archive = root / (std::to_string(uniqueID) + ".zip");
    if (auto made = eng::CreateFolders(root); made.HasError()) {
        PropagateError(ugc_detail::Fill("Failed to create scenario path {0}, exception: {1}", root, made), onComplete);
        co_return;
    }
    if (auto written = eng::WriteFileBytesAtomic(archive, archiveRequest->data()); written.HasError()) {
        PropagateError(
            ugc_detail::Fill("Failed to write to temp scenario path {0}, exception: {1}", root, written), onComplete);
        co_return;
    }
    // An outPath of nothing but spaces, tabs or line breaks counts as not given, so the scenario
    // goes to its default folder.
    const bool given = outPath.find_first_not_of(" \t\r\n") != std::string::npos;
    const fs::path destination = given ? fs::path(outPath) : GetScenarioRoot(uniqueID);
    // An archive of many entries takes longer to check and unpack than a frame lasts: a worker does it, in a
    // staging folder of this download's own, while the frames go on.
    korvun::engine::Singleton<RoutineRunner>::EnsureInstanceExists();
    // The slot is shared between this routine and the result callback, so the callback can still
    // write to it if the routine is stopped while the worker is busy. The loop below reads it
    // without a lock, which relies on the callback running on the main thread.
    auto installed = std::make_shared<std::optional<Error<>>>();
    korvun::engine::AsyncTools::ExecuteThreadedReturnMainThread<Error<>>(
        [archive, destination, staging = "temp_" + std::to_string(uniqueID)] {
            // Turns an exception from the installation into an ordinary error result, so it
            // reaches onComplete the same way as the failures InstallArchive reports itself.
            try {
                return InstallArchive(archive, destination, staging);
            } catch (const std::exception& e) {
                return Error<>(std::string("Failed to install the downloaded scenario: ") + e.what());
            }
        },
        [installed](Error<> result) { *installed = std::move(result); });
    while (!installed->has_value())
        co_yield eng::NextFrame {};
    // The zip is removed before the result is looked at, so it goes after a failed installation as
    // well. A zip that can't be deleted is only worth a warning and doesn't change the outcome.
    if (auto removed = eng::DeleteFile(archive); removed.HasError()) Log::Warning(removed.ErrorText());
    if ((*installed)->HasError()) {
        PropagateError((*installed)->ErrorText(), onComplete);
        co_return;
    }
    if (onComplete) onComplete(reply);
}

// Clears and creates the staging folder, unpacks into it, checks for the "scenario" folder,
// removes the old copy and renames the new one into place. The order matters: until the check has
// passed, a failure leaves the scenario at destination untouched.
Error<> KorvunUGC::InstallArchive(const fs::path& archive, const fs::path& destination, const std::string& staging)
{
    const fs::path temp = GetScenarioRoot() / staging;
    // Leftovers of an interrupted download would make the unpacking refuse to overwrite them.
    static_cast<void>(eng::DeleteFolder(temp));
    if (auto made = eng::CreateFolders(temp); made.HasError())
        return Error<>(ugc_detail::Fill("Failed to create temporary path {0}, exception: {1}", temp, made));
    // Called on the failure paths between unpacking and the move, so that a refused archive leaves
    // no half-unpacked files behind. Its own result is ignored, since the caller needs the first
    // error.
    auto discardStaging = [&temp] { static_cast<void>(eng::DeleteFolder(temp)); };
    try {
        korvun::engine::ZipManager::DecompressZipArchive(archive.string(), temp.string());
    } catch (const std::exception& e) {
        discardStaging();
        return Error<>(
            "Failed to decompress temporary scenario zip file at " + temp.string() + ", exception: " + e.what());
    }
    const fs::path unpacked = temp / "scenario";
    // A symbolic link named "scenario" is refused as well, because the rename below would put the
    // link itself at destination instead of a real folder.
    if (!eng::FolderExists(unpacked) || fs::is_symlink(unpacked)) {
        discardStaging();
        return Error<>("Failed to move file from " + unpacked.string()
            + ", exception: the archive holds no top folder \"scenario\"");
    }
    // The copy on the device is replaced only now that the new one is whole.
    if (eng::FolderExists(destination)) {
        if (auto removed = eng::DeleteFolder(destination); removed.HasError()) {
            discardStaging();
            return Error<>(
                ugc_detail::Fill("Failed to delete existing scenario path {0}, exception: {1}", destination, removed));
        }
    }
    if (auto moved = eng::RenameFile(unpacked, destination); moved.HasError()) {
        discardStaging();
        return Error<>(ugc_detail::Fill("Failed to move file from {0}, exception: {1}", unpacked, moved));
    }
    // Anything the archive held beside its "scenario" folder is still in temp at this point and is
    // deleted with it.
    if (auto removed = eng::DeleteFolder(temp); removed.HasError())
        return Error<>(
            ugc_detail::Fill("Failed to delete temp scenario folder from {0}, exception: {1}", temp, removed));
    return Error<>::none();
}

// ---- Update check, ratings, reports ----

eng::Coro KorvunUGC::PlayUpdateScenario(
    uint64_t uniqueID, std::string dateUpdated, OnScenarioUpdateCheck onComplete) const
{
    return RunUpdateCheck(MakeContext(), uniqueID, std::move(dateUpdated), std::move(onComplete));
}

// Sends the id and the date of the local copy in the address, with an empty form as the body. An
// empty date is logged, but the request still goes out, with "dateUpdated=" left blank.
eng::Coro KorvunUGC::RunUpdateCheck(
    Context context, uint64_t uniqueID, std::string dateUpdated, OnScenarioUpdateCheck onComplete)
{
    using Result = Error<ScenarioUpdateRequestMeta>;
    if (dateUpdated.empty()) Log::Error("Failed to get the last updated date for the scenario");
    // The date's slashes, space and colons are escaped: "01/02/2024 10:00:00" is sent as
    // "01%2F02%2F2024%2010%3A00%3A00".
    auto request = eng::WebRequest::PostForm(context.rootURL + "/scenarios_play?id=" + std::to_string(uniqueID)
            + "&dateUpdated=" + EscapeUrlParameters(dateUpdated),
        {});
    KorvunServer::AddRequestHeaders(*request);
    co_yield request->Send();
    // The test stands after the yield, so the server receives the request even when nobody waits
    // for the answer. Past this line onComplete can be called without further checks.
    if (!onComplete) co_return;
    if (!Clean(*request)) {
        onComplete(Result::Failure(RequestError(*request)));
        co_return;
    }
    ScenarioUpdateRequestMeta reply;
    std::string_view body = KorvunServer::AsText(request->data());
    // An oversized body is given a failure of the same type as a parse error, so both take the one
    // error branch below and the body is never parsed.
    eng::IoResult read = body.size() > KorvunServer::kLargestReplyBytes
        ? eng::IoResult::Failure("the reply is larger than a reply may be")
        : eng::FromJsonText(reply, body);
    if (read.HasError()) {
        onComplete(Result::Failure(Locale::Text("Exception when retrieving server response: {0}", read.ErrorText())));
        co_return;
    }
    onComplete(Result(reply));
}

namespace {
// Builds a POST without sending it. The text becomes the body as it stands, so callers must pass
// it already form-encoded; the two below join fixed names and numbers, which need no escaping.
std::shared_ptr<eng::WebRequest> FormTextPost(const std::string& url, std::string formText)
{
    auto request = std::make_shared<eng::WebRequest>("POST", url);
    request->uploadData.assign(formText.begin(), formText.end());
    request->SetRequestHeader("Content-Type", "application/x-www-form-urlencoded");
    request->timeout = KorvunServer::RequestTimeoutSeconds();
    return request;
}
} // namespace

// The request is complete before the routine is returned, so it carries the session id held at the
// time of the call, not at the time the routine runs. A call with id 42 and rating 5 posts
// "id=42&rating=5".
eng::Coro KorvunUGC::RateScenario(uint64_t id, int32_t rating) const
{
    auto request
        = FormTextPost(rootURL + "/scenarios_rate", "id=" + std::to_string(id) + "&rating=" + std::to_string(rating));
    // An account's rating counts as that account's one vote; without one the server counts by address.
    if (userSessionValid()) KorvunUser::AddSessionHeader(*request, user->sessionId);
    return ugc_detail::SendAndForget(request);
}

// As with a rating, the session id is read during the call itself. A report can also be sent
// without an account; it then carries no session header.
eng::Coro KorvunUGC::ReportScenario(uint64_t id) const
{
    auto request = FormTextPost(rootURL + "/scenarios_report", "id=" + std::to_string(id));
    KorvunServer::AddRequestHeaders(*request);
    if (userSessionValid()) KorvunUser::AddSessionHeader(*request, user->sessionId);
    return ugc_detail::SendAndForget(request);
}

std::optional<std::chrono::sys_seconds> KorvunUGC::ReadUsDate(std::string_view text)
{
    return ugc_detail::ParseUsDate(text);
}

std::string KorvunUGC::WriteUsDate(std::chrono::sys_seconds when)
{
    return ugc_detail::UsDate(when);
}

// ---- Folders ----

fs::path KorvunUGC::GetTemporaryCacheFolder()
{
    return eng::PersistentFolder() / "cache";
}

fs::path KorvunUGC::GetScenarioRoot()
{
    return eng::PersistentFolder() / "custom_scenarios";
}

// RunDownload installs to this path by default and DeleteDownloadedScenario looks for it here, so
// changing the prefix would cut existing downloads off from deletion by id.
fs::path KorvunUGC::GetScenarioRoot(uint64_t id)
{
    return GetScenarioRoot() / ("scenario_" + std::to_string(id));
}

bool KorvunUGC::CreateScenarioRoot()
{
    return !eng::CreateFolders(GetScenarioRoot()).HasError();
}

// False means either that there was nothing to delete or that the deletion failed; only the second
// is logged. A scenario installed to a custom outPath isn't found, since only the default folder
// for the id is looked at.
bool KorvunUGC::DeleteDownloadedScenario(uint64_t id)
{
    if (!eng::FolderExists(GetScenarioRoot()) || !eng::FolderExists(GetScenarioRoot(id))) return false;
    if (eng::DeleteFolder(GetScenarioRoot(id)).HasError()) {
        Log::Error("Failed to delete scenario with ID {0}", id);
        return false;
    }
    return true;
}

// Checks that the folder exists, not what is in it.
bool KorvunUGC::IsInstalled(const fs::path& path)
{
    return !path.empty() && eng::FolderExists(path);
}

int32_t KorvunUGC::GetNumDownloadedScenarios()
{
    return static_cast<int32_t>(GetDownloadScenarioFolders().size());
}

// Lists the folders directly under the scenario root, whatever their names, and leaves out plain
// files such as a zip being installed. A root that can't be listed gives an empty result, so
// GetNumDownloadedScenarios then returns 0.
std::vector<fs::path> KorvunUGC::GetDownloadScenarioFolders()
{
    std::vector<fs::path> folders;
    auto listed = eng::ListFolder(GetScenarioRoot());
    if (listed.HasError()) return folders;
    for (const eng::FolderEntry& entry : listed.Value())
        if (entry.is_folder) folders.push_back(GetScenarioRoot() / entry.name);
    return folders;
}

} // namespace com::korvunworks::foundation
