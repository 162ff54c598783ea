/*
 * Registers HTTP handlers for sharing scenarios and turns each request into calls on the record
 * store in context.scenarios. A scenario starts as texts: Publish creates the record and returns
 * its id, and later uploads name that id to attach an archive or icon. Players reach it through
 * List, then Download, which gives out an address that ServeFile answers, while PlayCheck compares
 * the player's date with the record's. MayHave is the gate shared by Download, ServeFile and
 * PlayCheck. The handlers keep no state of their own, so whatever lasts between requests lives in
 * the ServiceContext.
 */
#include "apps/vesko-services/SharingRoutes.h"

#include "apps/vesko-services/ScenarioUploads.h"
#include "apps/vesko-services/ServiceContext.h"
#include "apps/vesko-services/ServiceRequests.h"

#include "foundation/server/KorvunServer.h"
#include "foundation/server/KorvunUGC.h"
#include "foundation/server/KorvunUGCRecords.h"

#include "eng/io/Json.h"
#include "eng/json/JsonText.h"

#include <nlohmann/json.hpp>

#include <httplib.h>

#include <sstream>

namespace korvun::services {

using com::korvunworks::foundation::KorvunServer;
using com::korvunworks::foundation::KorvunUGC;
using requests::Refuse;

namespace {

// Text limits count bytes, not characters, so a title in a multi-byte script reaches 100 sooner.
// The refusal messages below spell these numbers out as literals, so a changed constant needs its
// message changed too.
constexpr size_t kLargestTitle = 100;
constexpr size_t kLargestDescription = 4000;
constexpr size_t kLargestTags = 16;
constexpr size_t kLargestTag = 64;
constexpr size_t kLargestSearch = 100;
constexpr size_t kLargestTagFilters = 8;

// The path must keep matching the archive route registered in AddSharingRoutes: id 42 becomes
// "/quellmark/archives/42.zip" after the base, and that route reads the 42 back out.
std::string ArchiveUrl(const std::string& base, int64_t id)
{
    return base + "/quellmark/archives/" + std::to_string(id) + ".zip";
}

// Takes seconds since the epoch. Listed, Download and PlayCheck all write their dates through
// here, which is what lets PlayCheck compare a client's date with the current one as plain text.
std::string Version(int64_t updated)
{
    return KorvunUGC::WriteUsDate(std::chrono::sys_seconds(std::chrono::seconds(updated)));
}

/// A scenario as the game's client lists it: the game's own record.
KorvunUGC::ScenarioServerMeta Listed(const ScenarioRecords::Scenario& s, const std::string& base)
{
    KorvunUGC::ScenarioServerMeta meta;
    meta.author = s.author;
    meta.title = s.title;
    meta.description = s.description;
    meta.dateUpdated = Version(s.updated);
    // An empty address tells of a missing icon. The path has to stay in step with the icon route
    // in AddSharingRoutes.
    meta.iconUrl = s.hasIcon ? base + "/quellmark/icons/" + std::to_string(s.id) + ".png" : std::string();
    // Scenarios kept here are known by uniqId alone. Publish refuses metadata that carries an "id"
    // at all, so the field is left at zero in listings.
    meta.id = 0;
    meta.uniqId = s.id;
    const int32_t votes = s.ups + s.downs;
    // The share of up votes, from 0 to 1: 3 up and 1 down give 0.75. Without the test for no
    // votes, an unrated scenario would divide zero by zero and send a NaN.
    meta.score = votes == 0 ? 0.0f : static_cast<float>(s.ups) / static_cast<float>(votes);
    meta.voteUps = static_cast<uint32_t>(s.ups);
    meta.voteDowns = static_cast<uint32_t>(s.downs);
    meta.tags = s.tags;
    // The record holds a plain number. ReadTexts lets only 0 to 2 through when texts are
    // published, so the cast meets a named value.
    meta.visibility = static_cast<KorvunUGC::Visibility>(s.visibility);
    meta.hidden = s.hidden;
    meta.numPlayed = s.played;
    meta.numDownloaded = s.downloaded;
    return meta;
}

/// The voter or reporter a request stands for: its account when it carries a session, else its address.
std::string Who(ServiceContext& context, const httplib::Request& request)
{
    // The prefixes keep the two kinds of key apart, so an account number can't collide with an
    // address. Account 7 becomes "uid:7". Rate and Report hand this key to the record store as the
    // identity behind a vote or report.
    if (auto account = context.SessionAccount(request)) return "uid:" + std::to_string(account->uid);
    return "addr:" + request.remote_addr;
}

// Builds the whole query before touching the records. Each parameter that fails its check ends the
// request with a 400 that names the rule, so the record store sees only values within these
// limits.
void List(ServiceContext& context, const httplib::Request& request, httplib::Response& response)
{
    ScenarioRecords::Query query;
    const auto count = requests::ReadId(request.get_param_value("count"));
    if (!count || *count < 1 || *count > KorvunUGC::kLargestPage)
        return Refuse(response, 400, "request",
            "The count must be a number from 1 to " + std::to_string(KorvunUGC::kLargestPage) + ".");
    query.count = *count;
    if (request.has_param("from")) {
        const auto from = requests::ReadId(request.get_param_value("from"));
        if (!from || *from > 1000000)
            return Refuse(response, 400, "request", "The from must be a number up to 1000000.");
        query.from = *from;
    }
    if (const std::string full = request.get_param_value("full"); !full.empty() && full != "0" && full != "1")
        return Refuse(response, 400, "request", "The full must be 0 or 1.");
    query.search = request.get_param_value("search");
    if (!requests::IsCleanText(query.search, kLargestSearch))
        return Refuse(response, 400, "request", "A search is plain text of at most 100 bytes.");
    // An empty or absent tab is accepted and leaves the sort at the query's own default; an
    // unknown name is refused.
    const std::string tab = request.get_param_value("tab");
    if (tab == "featured")
        query.sort = ScenarioRecords::Sort::Featured;
    else if (tab == "new")
        query.sort = ScenarioRecords::Sort::New;
    else if (tab == "all")
        query.sort = ScenarioRecords::Sort::All;
    else if (!tab.empty())
        return Refuse(response, 400, "request", "The tab must be featured, all or new.");
    // Integer division turns the seconds into a day number, so requests on the same day share one
    // value: 172800 and 172900 both give 2.
    query.day = ServiceContext::Now() / 86400;
    if (request.has_param("category")) {
        // Splits at commas and drops empty pieces, so "a,,b" filters by a and b. This is why
        // ReadTexts refuses a comma inside a tag: such a tag could never be asked for here.
        std::istringstream tags(request.get_param_value("category"));
        std::string tag;
        while (std::getline(tags, tag, ','))
            if (!tag.empty()) query.tags.push_back(tag);
    }
    // A language is filtered as one more tag, so it goes through the same length and text check as
    // the categories.
    if (const std::string language = request.get_param_value("language"); !language.empty())
        query.tags.push_back(language);
    if (query.tags.size() > kLargestTagFilters)
        return Refuse(response, 400, "request", "A listing takes at most 8 categories and a language.");
    for (const std::string& tag : query.tags)
        if (!requests::IsCleanText(tag, kLargestTag))
            return Refuse(response, 400, "request", "A category is plain text of at most 64 bytes.");
    if (request.has_param("uid")) {
        const auto uid = requests::ReadId(request.get_param_value("uid"));
        if (!uid) return Refuse(response, 400, "request", "The uid must be a user id in decimal.");
        query.owner = *uid;
        // Anyone may list by uid, but ownerAsking is set only when the request's session belongs
        // to that same uid. A request without a session leaves it false.
        const auto asking = context.SessionAccount(request);
        query.ownerAsking = asking && asking->uid == *uid;
    }
    const ScenarioRecords::Page page = context.scenarios.List(query);
    KorvunUGC::ScenarioMetaDataResponse reply;
    // The reply's field has 32 bits while the store counts in 64. A larger total is capped at
    // 2147483647 instead of wrapping to a negative number.
    reply.totalResults = static_cast<int32_t>(std::min<int64_t>(page.total, INT32_MAX));
    const std::string base = context.PublicUrl(request);
    for (const ScenarioRecords::Scenario& s : page.scenarios)
        reply.scenarioMetaDataArray.push_back(Listed(s, base));
    requests::Reply(response, reply);
}

/// The texts of a publish request, checked; the reason otherwise.
std::string ReadTexts(const KorvunUGC::ScenarioServerMetaKorvun& meta, ScenarioRecords::Texts& texts)
{
    // An empty result means the texts passed. The out parameter is filled only after the last
    // check, so a refused request never leaves it half written.
    if (meta.title.empty() || !requests::IsCleanText(meta.title, kLargestTitle))
        return "A scenario's title is plain text of 1 to 100 bytes.";
    if (!requests::IsCleanText(meta.description, kLargestDescription, true))
        return "A scenario's description is text of at most 4000 bytes.";
    if (meta.tags.size() > kLargestTags) return "A scenario has at most 16 tags.";
    for (const std::string& tag : meta.tags)
        if (tag.empty() || !requests::IsCleanText(tag, kLargestTag) || tag.find(',') != std::string::npos)
            return "A tag is plain text of 1 to 64 bytes without commas.";
    // Compared as a number because an enum read from JSON may hold a value that none of its names
    // cover.
    const auto visibility = static_cast<int32_t>(meta.visibility);
    if (visibility < 0 || visibility > 2) return "The visibility must be 0 (public), 1 (friends) or 2 (private).";
    texts.title = meta.title;
    texts.description = meta.description;
    texts.tags = meta.tags;
    texts.visibility = visibility;
    return {};
}

// Maps a store outcome to its HTTP answer. Done writes nothing, so callers test for it first and
// send their own reply. The id appears only in the NotFound text, which is why Publish can pass 0
// when creating has failed.
void RefuseOutcome(httplib::Response& response, ScenarioRecords::Outcome outcome, int64_t id)
{
    switch (outcome) {
    case ScenarioRecords::Outcome::NotFound:
        return Refuse(response, 404, "notfound", "No scenario has the id " + std::to_string(id) + ".");
    case ScenarioRecords::Outcome::NotOwner:
        return Refuse(response, 403, "forbidden", "This scenario belongs to another author.");
    case ScenarioRecords::Outcome::TooMany:
        return Refuse(response, 403, "forbidden", "This account keeps as many scenarios as an account may.");
    case ScenarioRecords::Outcome::Done:
        break;
    }
}

// Handles an upload for a scenario that already exists; kind is "data" or "icon", as Publish has
// checked. The tests run from cheap to costly: id, form, size, owner, and only then the content.
void PublishFile(ServiceContext& context, const AccountRecords::Account& account, const std::string& kind,
    const httplib::Request& request, httplib::Response& response)
{
    // IdParameter is given the response so that it can answer a bad id itself; when it returns
    // nothing, the handler just stops.
    const auto id = requests::IdParameter(request, response, "id");
    if (!id) return;
    if (!request.is_multipart_form_data() || request.files.size() != 1 || !request.has_file("data"))
        return Refuse(response, 400, "request", "An upload is a multipart form with one file field \"data\".");
    const std::string& content = request.get_file_value("data").content;
    // A view into the request's own buffer, not a copy. It stays valid because the request
    // outlives this call.
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(content.data()), content.size());
    const size_t largest = kind == "data" ? context.settings.largestArchiveBytes : context.settings.largestIconBytes;
    if (bytes.size() > largest)
        return Refuse(response, 413, "toolarge",
            "The file has " + std::to_string(bytes.size()) + " bytes, more than the " + std::to_string(largest)
                + " it may have.");
    // Only the owner's own scenario is worth checking an archive for.
    if (auto known = context.scenarios.Find(*id); !known || known->owner != account.uid)
        return RefuseOutcome(
            response, known ? ScenarioRecords::Outcome::NotOwner : ScenarioRecords::Outcome::NotFound, *id);
    // Holds what will be stored. For an archive that is the result ServedArchive returns, not the
    // bytes the client sent; an icon that passes its check is stored byte for byte.
    std::vector<uint8_t> kept;
    if (kind == "data") {
        auto served = ScenarioUploads::ServedArchive(bytes, context.NewStagingFolder());
        if (served.HasError()) {
            context.log("an archive for scenario " + std::to_string(*id) + " was refused: " + served.ErrorText());
            return Refuse(response, 400, "archive", served.ErrorText());
        }
        kept = std::move(served.Value());
    } else {
        if (auto icon = ScenarioUploads::CheckIcon(bytes); icon.HasError())
            return Refuse(response, 400, "icon", icon.ErrorText());
        kept.assign(bytes.begin(), bytes.end());
    }
    // The owner's uid is passed again and the outcome checked again, since the scenario may have
    // been deleted between the Find above and this call.
    const auto outcome = context.scenarios.StoreFile(*id, account.uid, kind, kept, ServiceContext::Now());
    if (outcome != ScenarioRecords::Outcome::Done) return RefuseOutcome(response, outcome, *id);
    context.log("scenario " + std::to_string(*id) + (kind == "data" ? ": a new version" : ": a new icon"));
    response.set_content("{\"ok\":true,\"createdIds\":[]}", "application/json");
}

// One address serves three jobs. A type of data or icon goes to PublishFile; with no type the body
// is JSON metadata, which updates the scenario named by uniqId or, when uniqId is 0, creates a new
// one. The session is checked first for all of them.
void Publish(ServiceContext& context, const httplib::Request& request, httplib::Response& response)
{
    const auto account = context.SessionAccount(request);
    if (!account) return Refuse(response, 401, "auth", "Log in to publish scenarios.");
    const std::string type = request.get_param_value("type");
    if (type == "data" || type == "icon") return PublishFile(context, *account, type, request, response);
    if (!type.empty()) return Refuse(response, 400, "request", "The type must be data or icon.");
    std::string refusal;
    const auto body = eng::ParseJsonText(request.body, refusal);
    if (!body) return Refuse(response, 400, "request", "The scenario's metadata is not JSON: " + refusal);
    // The contains test has to come before the lookup: on a const nlohmann object, [] with a
    // missing key is undefined behaviour. The pointer looks into body, which must stay alive while
    // list is used.
    const auto* list
        = body->is_object() && body->contains("scenarioMetaDataArray") ? &(*body)["scenarioMetaDataArray"] : nullptr;
    if (list == nullptr || !list->is_array() || list->size() != 1 || !(*list)[0].is_object())
        return Refuse(response, 400, "request", "The metadata holds one scenario in scenarioMetaDataArray.");
    // The mere presence of the key is refused, even with a value of 0.
    if ((*list)[0].contains("id"))
        return Refuse(response, 400, "unsupported", "Scenarios of the store's workshop are not kept here.");
    KorvunUGC::ScenarioServerMetaKorvun meta;
    // The element is written back to text because the record reader takes JSON text, not a parsed
    // value.
    if (auto read = eng::FromJsonText(meta, (*list)[0].dump()); read.HasError())
        return Refuse(response, 400, "request", "The scenario's metadata cannot be read: " + read.ErrorText());
    ScenarioRecords::Texts texts;
    if (const std::string problem = ReadTexts(meta, texts); !problem.empty())
        return Refuse(response, 400, "request", problem);
    KorvunServer::Response reply;
    reply.ok = true;
    // An update leaves createdIds empty; only the create path below adds an id to the reply.
    // Ownership is decided by the store, which is given the session's uid.
    if (meta.uniqId != 0) {
        const auto outcome = context.scenarios.UpdateTexts(meta.uniqId, account->uid, texts, ServiceContext::Now());
        if (outcome != ScenarioRecords::Outcome::Done) return RefuseOutcome(response, outcome, meta.uniqId);
        context.log("scenario " + std::to_string(meta.uniqId) + " updated by account " + std::to_string(account->uid));
        return requests::Reply(response, reply);
    }
    int64_t id = 0;
    // The author is the account's own name, whatever the metadata says.
    const auto outcome = context.scenarios.Create(
        account->uid, account->username, texts, ServiceContext::Now(), context.settings.scenariosPerAccount, &id);
    if (outcome != ScenarioRecords::Outcome::Done) return RefuseOutcome(response, outcome, 0);
    context.log("scenario " + std::to_string(id) + " published by account " + std::to_string(account->uid));
    reply.createdIds.push_back(id);
    requests::Reply(response, reply);
}

void Remove(ServiceContext& context, const httplib::Request& request, httplib::Response& response)
{
    const auto account = context.SessionAccount(request);
    if (!account) return Refuse(response, 401, "auth", "Log in to delete scenarios.");
    if (request.has_param("steamId"))
        return Refuse(response, 400, "unsupported", "Scenarios of the store's workshop are not kept here.");
    // The store is given the session's uid along with the id, so a scenario of another author
    // comes back as NotOwner and is answered with 403.
    const auto id = requests::IdParameter(request, response, "id");
    if (!id) return;
    const auto outcome = context.scenarios.Remove(*id, account->uid);
    if (outcome != ScenarioRecords::Outcome::Done) return RefuseOutcome(response, outcome, *id);
    context.log("scenario " + std::to_string(*id) + " deleted by account " + std::to_string(account->uid));
    KorvunServer::Response reply;
    reply.ok = true;
    requests::Reply(response, reply);
}

/// Whether the request may have the scenario: anyone a public one, its owner any of theirs.
bool MayHave(ServiceContext& context, const ScenarioRecords::Scenario& s, const httplib::Request& request,
    const std::map<std::string, std::string>& form = {})
{
    // A visibility of 2 or a nonzero hidden count leads on to the owner check; otherwise no
    // session is looked up. The form is for Download, whose fields arrive in the request's body.
    if (s.visibility != 2 && s.hidden == 0) return true;
    const auto account = context.SessionAccount(request, form);
    return account && account->uid == s.owner;
}

// Gives out an address, not the file itself. A missing scenario, one without an archive and one
// the requester may not have all get the same error text.
void Download(ServiceContext& context, const httplib::Request& request, httplib::Response& response)
{
    const auto id = requests::IdParameter(request, response, "id");
    if (!id) return;
    const auto form = requests::ReadForm(request.body);
    const auto s = context.scenarios.Find(*id);
    KorvunUGC::ScenarioDownloadRequestMeta reply;
    // The client reads a refusal from the reply's error, so the status stays 200.
    if (!s || !s->hasArchive || !MayHave(context, *s, request, form)) {
        reply.error = "No scenario with the id " + std::to_string(*id) + " can be downloaded.";
        return requests::Reply(response, reply);
    }
    // Counted when the address is given out and only after the checks, so a refused request adds
    // nothing. ServeFile makes no such call when the archive is then fetched.
    context.scenarios.CountDownload(*id);
    reply.downloadUrl = ArchiveUrl(context.PublicUrl(request), *id);
    reply.dateUpdated = Version(s->updated);
    requests::Reply(response, reply);
}

void ServeFile(
    ServiceContext& context, const std::string& kind, const httplib::Request& request, httplib::Response& response)
{
    // The route's pattern captured the digits. Each step below runs only if the one before it
    // succeeded, so the file is not read for a scenario the requester may not have, and all
    // failures end in the same 404.
    const auto id = requests::ReadId(request.matches[1].str());
    const auto s = id ? context.scenarios.Find(*id) : std::nullopt;
    const auto bytes = s && MayHave(context, *s, request) ? context.scenarios.File(*id, kind) : std::nullopt;
    if (!bytes)
        return Refuse(
            response, 404, "notfound", "There is no such " + std::string(kind == "data" ? "archive" : "icon") + ".");
    response.set_content(std::string(bytes->begin(), bytes->end()), kind == "data" ? "application/zip" : "image/png");
}

// Called with the date of the player's copy. It counts the play, returns the current date and adds
// an archive address only if the copy differs and there is an archive to fetch.
void PlayCheck(ServiceContext& context, const httplib::Request& request, httplib::Response& response)
{
    const auto id = requests::IdParameter(request, response, "id");
    if (!id) return;
    const std::string played = request.get_param_value("dateUpdated");
    if (!requests::IsCleanText(played, 32)) return Refuse(response, 400, "request", "The dateUpdated is a short date.");
    const auto s = context.scenarios.Find(*id);
    if (!s || !MayHave(context, *s, request)) return Refuse(response, 404, "notfound", "No scenario has this id.");
    context.scenarios.CountPlay(*id);
    KorvunUGC::ScenarioUpdateRequestMeta reply;
    reply.dateUpdated = Version(s->updated);
    // The player's copy is older when its date is not the current version's (an unreadable date counts as older).
    if (s->hasArchive && played != reply.dateUpdated) reply.updateUrl = ArchiveUrl(context.PublicUrl(request), *id);
    requests::Reply(response, reply);
}

void Rate(ServiceContext& context, const httplib::Request& request, httplib::Response& response)
{
    // Not const, because [] on the form adds an empty value for a missing field; an absent rating
    // thus becomes "" and is refused below.
    auto form = requests::ReadForm(request.body);
    const auto id = requests::ReadId(form["id"]);
    const std::string rating = form["rating"];
    if (!id || (rating != "1" && rating != "-1" && rating != "0"))
        return Refuse(response, 400, "request", "A rating names the scenario's id and a rating of 1, -1 or 0.");
    // The rating is one of three exact strings by now, so stoi cannot throw. "+1" or "01" would
    // already have been refused.
    if (!context.scenarios.Rate(*id, Who(context, request), std::stoi(rating)))
        return Refuse(response, 404, "notfound", "No scenario has the id " + std::to_string(*id) + ".");
    response.set_content("{\"ok\":true}", "application/json");
}

void Report(ServiceContext& context, const httplib::Request& request, httplib::Response& response)
{
    auto form = requests::ReadForm(request.body);
    const auto id = requests::ReadId(form["id"]);
    if (!id) return Refuse(response, 400, "request", "A report names the scenario's id.");
    // The store gets the number of reports that hides a scenario. Once its hidden field is
    // nonzero, MayHave lets only the owner through.
    if (!context.scenarios.Report(*id, Who(context, request), ServiceContext::Now(), context.settings.reportsToHide))
        return Refuse(response, 404, "notfound", "No scenario has the id " + std::to_string(*id) + ".");
    context.log("scenario " + std::to_string(*id) + " was reported");
    response.set_content("{\"ok\":true}", "application/json");
}

} // namespace

void AddSharingRoutes(httplib::Server& server, ServiceContext& context)
{
    // Adapts a handler that takes the context to the two-argument form httplib calls. The returned
    // lambda copies the handler but refers to the context, which must therefore outlive the
    // server.
    const auto with = [&context](auto handler) {
        return [&context, handler](const httplib::Request& request, httplib::Response& response) {
            handler(context, request, response);
        };
    };
    server.Get("/quellmark/scenarios", with(List));
    server.Post("/quellmark/scenarios", with(Publish));
    server.Delete("/quellmark/scenarios", with(Remove));
    server.Post("/quellmark/scenarios_download", with(Download));
    // The route limits ids to 18 digits, so any match fits in an int64_t, whose largest value has
    // 19. ServeFile takes an extra kind argument, which is why these two routes have lambdas of
    // their own.
    server.Get(R"(/quellmark/archives/(\d{1,18})\.zip)",
        [&context](const httplib::Request& request, httplib::Response& response) {
            ServeFile(context, "data", request, response);
        });
    server.Get(R"(/quellmark/icons/(\d{1,18})\.png)",
        [&context](const httplib::Request& request, httplib::Response& response) {
            ServeFile(context, "icon", request, response);
        });
    server.Post("/quellmark/scenarios_play", with(PlayCheck));
    server.Post("/quellmark/scenarios_rate", with(Rate));
    server.Post("/quellmark/scenarios_report", with(Report));
}

} // namespace korvun::services
