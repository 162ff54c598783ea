/*
 * Keeps scenarios, accounts and sessions in memory and serves them over HTTP. A test seeds them
 * through Add and AddAccount, points its client at Root and AccountRoot, then reads back the state
 * or the recorded requests. Three catch-all routes lead to Handle, which records the request,
 * looks for a canned reply and otherwise chooses the answer by path, passing listings, publishing
 * and accounts on to List, Publish and AccountRequest. Test calls and request handlers share the
 * state under one mutex: Handle and the public methods that touch the state take it, and the
 * private helpers that use the state expect it to be held already.
 */
#pragma once

#include "tests/support/LocalHttpServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "foundation/data/ZipManager.h"

#include "eng/io/Files.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

/// A scenario-sharing server and its account service on 127.0.0.1, answering as the real one does: listings
/// with tabs, search and paging, downloads by address, update checks, ratings, reports, publishing and deletion
/// for a logged-in account, and the account requests. Any path can be given a canned reply instead (an error
/// reply, a malformed or hostile one). It keeps every request it received, so tests check what went over the
/// wire. The scenario service lives under "/quellmark", the accounts under "/account".
class ScenarioSharingServer {
public:
    // The uniqId is the key that lookups, archive and icon addresses and deletion go by; the
    // storeId only appears as "id" in listings.
    struct Scenario {
        int64_t uniqId = 0;
        uint64_t storeId = 0;
        std::string title;
        std::string author;
        std::string description;
        // Compared as text, not as a time. Edits and uploads leave it unchanged, so a test makes a
        // new version by calling Add with the same uniqId and another date.
        std::string dateUpdated = "03/04/2021 10:00:00";
        std::vector<std::string> tags;
        float score = 0.0f;
        uint32_t voteUps = 0;
        std::string archive; ///< The zip archive's bytes.
        std::string icon; ///< The preview's PNG bytes; empty answers 404.
    };
    struct Received {
        std::string method;
        std::string path;
        std::string target; ///< Path and query as sent.
        std::map<std::string, std::string> headers; ///< Of the names tests check.
        std::string body;
        std::map<std::string, std::string> files; ///< Multipart file field -> its bytes.
    };
    // The defaults describe a successful JSON reply, so a test need only set what differs.
    struct Canned {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        bool stall = false; ///< Answers only when the server goes (or after five seconds).
    };

    ScenarioSharingServer()
    {
        // The handler keeps a pointer to this object, which must therefore stay where it was built
        // while the server runs.
        auto handle
            = [this](const httplib::Request& request, httplib::Response& response) { Handle(request, response); };
        m_http.server().Get(".*", handle);
        m_http.server().Post(".*", handle);
        m_http.server().Delete(".*", handle);
        // Started after the routes are in place, so that no early request finds the server without
        // a handler.
        m_http.Start();
    }

    std::string Root() const { return m_http.Url("/quellmark"); }
    std::string AccountRoot() const { return m_http.Url("/account"); }
    std::string Url(const std::string& path) const { return m_http.Url(path); }

    /// Adds the scenario, or replaces the one of the same id (a new version).
    void Add(Scenario scenario)
    {
        std::lock_guard lock(m_mutex);
        // A replacement overwrites the whole record, votes and files included, and keeps its place
        // in the unsorted listing.
        if (Scenario* known = FindLocked(scenario.uniqId))
            *known = std::move(scenario);
        else
            m_scenarios.push_back(std::move(scenario));
    }
    // Returns a copy, so the caller can read it without the lock and later requests do not change
    // it.
    std::optional<Scenario> Find(int64_t uniqId) const
    {
        std::lock_guard lock(m_mutex);
        for (const Scenario& s : m_scenarios)
            if (s.uniqId == uniqId) return s;
        return std::nullopt;
    }
    /// Every request to that path is answered with the canned reply until cleared.
    void SetCanned(const std::string& path, Canned canned)
    {
        std::lock_guard lock(m_mutex);
        // The key is the exact path without its query and applies to every method routed here. A
        // second reply for the same path replaces the first.
        m_canned[path] = std::move(canned);
    }
    void ClearCanned()
    {
        std::lock_guard lock(m_mutex);
        m_canned.clear();
    }
    void AddAccount(const std::string& email, const std::string& username, const std::string& password)
    {
        std::lock_guard lock(m_mutex);
        // The uid counts the accounts held before this one is added: the first gets 100, the
        // second 101.
        m_accounts.push_back({ email, username, password, static_cast<int32_t>(100 + m_accounts.size()) });
    }
    std::vector<Received> Requests() const
    {
        std::lock_guard lock(m_mutex);
        return m_received;
    }
    /// The requests to one path, in order.
    std::vector<Received> RequestsTo(const std::string& path) const
    {
        std::vector<Received> found;
        // Requests takes the lock and returns a copy. Taking the lock here as well would lock a
        // non-recursive mutex twice on one thread.
        for (const Received& r : Requests())
            if (r.path == path) found.push_back(r);
        return found;
    }
    /// Answers each icon that many milliseconds times its scenario's id late (0: at once).
    void DelayIconsById(std::chrono::milliseconds perId)
    {
        std::lock_guard lock(m_mutex);
        m_icon_delay = perId;
    }
    bool HasSession(const std::string& sid) const
    {
        std::lock_guard lock(m_mutex);
        return m_sessions.count(sid) != 0;
    }

private:
    struct Account {
        std::string email, username, password;
        int32_t uid = 0;
    };

    static std::map<std::string, std::string> Form(const std::string& body)
    {
        httplib::Params params;
        // This parser is in httplib's detail namespace, so an httplib upgrade may change it. It
        // fills a multimap; the map returned keeps one value for a repeated name.
        httplib::detail::parse_query_text(body, params);
        return { params.begin(), params.end() };
    }
    static void Json(httplib::Response& response, int status, const nlohmann::json& body)
    {
        response.status = status;
        // With its default settings dump throws on strings that are not valid UTF-8, so titles and
        // other texts put into a reply must be UTF-8.
        response.set_content(body.dump(), "application/json");
    }
    static nlohmann::json Refusal(const std::string& text, const std::string& type)
    {
        // Refusals built here carry "transient" as false; a test that needs another value sets a
        // canned reply.
        return { { "ok", false }, { "error", text }, { "type", type }, { "transient", false } };
    }
    nlohmann::json Listed(const Scenario& s) const
    {
        // The icon address is listed even for a scenario without an icon, and fetching it then
        // answers 404. The down votes, visibility and play counts are fixed zeros, not state.
        return { { "author", s.author }, { "title", s.title }, { "description", s.description },
            { "dateUpdated", s.dateUpdated },
            { "iconUrl", Url("/quellmark/icons/" + std::to_string(s.uniqId) + ".png") }, { "id", s.storeId },
            { "uniqId", s.uniqId }, { "score", s.score }, { "voteUps", s.voteUps }, { "voteDowns", 0 },
            { "tags", s.tags }, { "visibility", 0 }, { "hidden", 0 }, { "numPlayed", 0 }, { "numDownloaded", 0 } };
    }
    /// The account a request's credentials name, or none.
    const Account* SessionAccount(const httplib::Request& request) const
    {
        const std::string header = request.get_header_value("Authorization");
        if (!header.starts_with("Session ")) return nullptr;
        // The prefix "Session " is 8 characters long, so the rest of the header is the session id.
        // The returned pointer leads into m_accounts and holds only until that vector changes or
        // the lock is released.
        auto found = m_sessions.find(header.substr(8));
        if (found == m_sessions.end()) return nullptr;
        for (const Account& a : m_accounts)
            if (a.uid == found->second) return &a;
        return nullptr;
    }
    Scenario* FindLocked(int64_t id)
    {
        // The caller must hold m_mutex. The pointer leads into m_scenarios, so adding or erasing a
        // scenario can invalidate it.
        for (Scenario& s : m_scenarios)
            if (s.uniqId == id) return &s;
        return nullptr;
    }
    static int64_t Number(const httplib::Request& request, const std::string& name)
    {
        try {
            // A missing parameter reads as empty text, which stoll rejects, so missing,
            // non-numeric and out-of-range values all give -1. Trailing text is ignored: "12x"
            // gives 12.
            return std::stoll(request.get_param_value(name.c_str()));
        } catch (...) {
            return -1;
        }
    }

    void Handle(const httplib::Request& request, httplib::Response& response)
    {
        // A unique_lock rather than a lock_guard, because the stalled and delayed answers below
        // release it while they wait.
        std::unique_lock lock(m_mutex);
        Received received { request.method, request.path, request.target, {}, request.body, {} };
        // Only these headers are recorded, and an absent one leaves no entry. A test that checks
        // another header needs its name added here.
        for (const char* name : { "Authorization", "User-Agent", "Accept-Language", "Content-Type", "Accept" })
            if (request.has_header(name)) received.headers[name] = request.get_header_value(name);
        for (const auto& [name, file] : request.files)
            received.files[name] = file.content;
        // Recorded before any answer is chosen, so requests that get a canned, stalled or refused
        // reply are kept too.
        m_received.push_back(received);
        if (auto canned = m_canned.find(request.path); canned != m_canned.end()) {
            // A copy, because SetCanned or ClearCanned may replace or destroy the stored reply
            // while a stalled request waits without the lock.
            Canned reply = canned->second;
            if (reply.stall) {
                // Waiting with the lock held would block the other requests and the test's own
                // calls for as long as the stall lasts.
                lock.unlock();
                m_http.WaitForRelease();
                lock.lock();
            }
            response.status = reply.status;
            response.set_content(reply.body, reply.contentType);
            return;
        }
        const std::string& path = request.path;
        // Tested before the same path further down, which hands the other methods to Publish.
        if (path == "/quellmark/scenarios" && request.method == "GET") return List(request, response);
        if (path == "/quellmark/scenarios_download") {
            Scenario* s = FindLocked(Number(request, "id"));
            // An unknown id is reported here with status 200 and a filled "error"; success has
            // that field empty. The update check below answers 404 instead.
            if (!s) return Json(response, 200, { { "error", "No scenario with this id" } });
            return Json(response, 200,
                { { "error", "" }, { "downloadUrl", Url("/quellmark/archives/" + std::to_string(s->uniqId) + ".zip") },
                    { "dateUpdated", s->dateUpdated } });
        }
        if (path.starts_with("/quellmark/archives/") || path.starts_with("/quellmark/icons/")) {
            const std::string name = path.substr(path.rfind('/') + 1);
            // The atoll call stops at the dot, so "42.png" and "42.zip" both give 42. A name
            // without leading digits gives 0.
            Scenario* s = FindLocked(std::atoll(name.c_str()));
            const std::string* bytes = !s ? nullptr : path.starts_with("/quellmark/icons/") ? &s->icon : &s->archive;
            if (!bytes || bytes->empty()) {
                response.status = 404;
                response.set_content("<html><body>Not Found</body></html>", "text/html");
                return;
            }
            // Copied while the lock is held: during the delay below another request or Add may
            // replace the bytes or move the scenario. For the same reason the wait is worked out
            // before unlocking, and s is not used afterwards.
            const std::string served = *bytes;
            if (path.starts_with("/quellmark/icons/") && m_icon_delay.count() > 0) {
                // Icons answered in the order of their ids, so rows that appear as their icons arrive come in
                // one order every run.
                const auto wait = m_icon_delay * s->uniqId;
                // With 20 ms per id, icon 3 waits 60 ms. Sleeping without the lock lets the delays
                // of several icons overlap instead of adding up.
                lock.unlock();
                std::this_thread::sleep_for(wait);
                lock.lock();
            }
            response.set_content(served, "application/octet-stream");
            return;
        }
        if (path == "/quellmark/scenarios_play") {
            Scenario* s = FindLocked(Number(request, "id"));
            if (!s) return Json(response, 404, Refusal("No scenario with this id", "notfound"));
            // Any difference counts as newer, even an earlier date or a missing parameter. Equal
            // text gives an empty updateUrl.
            const bool newer = request.get_param_value("dateUpdated") != s->dateUpdated;
            return Json(response, 200,
                { { "updateUrl", newer ? Url("/quellmark/archives/" + std::to_string(s->uniqId) + ".zip") : "" },
                    { "dateUpdated", s->dateUpdated } });
        }
        if (path == "/quellmark/scenarios_rate") {
            auto form = Form(request.body);
            // Only the rating "1" changes anything. Other ratings and unknown ids are still
            // answered with ok.
            if (Scenario* s = FindLocked(std::atoll(form["id"].c_str())); s && form["rating"] == "1") ++s->voteUps;
            return Json(response, 200, { { "ok", true } });
        }
        if (path == "/quellmark/scenarios_report") return Json(response, 200, { { "ok", true } });
        if (path == "/quellmark/scenarios") return Publish(request, response);
        if (path.starts_with("/account/")) return AccountRequest(request, response);
        response.status = 404;
        response.set_content("<html><body>Not Found</body></html>", "text/html");
    }

    /// The server serves an uploaded folder's archive with its files under one top folder "scenario".
    std::string Served(const std::string& uploaded)
    {
        namespace fs = std::filesystem;
        // The process id keeps test programs running side by side apart, and the counter separates
        // the uploads of one server. The counter is shared with the session ids, so an upload
        // between two logins skips a number there.
        const fs::path work = fs::temp_directory_path()
            / ("vesko-sharing-server-" + std::to_string(::getpid()) + "-" + std::to_string(m_next_session++));
        fs::create_directories(work);
        std::string served;
        try {
            static_cast<void>(eng::WriteFileText(work / "upload.zip", uploaded));
            // Unpacked into a folder named "scenario", because that folder is what gets zipped
            // again and gives the served archive its top folder.
            korvun::engine::ZipManager::DecompressZipArchive(
                (work / "upload.zip").string(), (work / "scenario").string());
            korvun::engine::ZipManager::CreateZipArchive(
                (work / "scenario").string(), (work / "served.zip").string(), true);
            served = eng::ReadFileText(work / "served.zip").Value();
        } catch (const std::exception&) {
            // An upload that cannot be repacked becomes an empty archive. The upload itself is
            // still answered with ok, and a later download of it gets 404.
            served.clear();
        }
        std::error_code ignored;
        // The error_code form reports a failed removal without throwing, so leftover temporary
        // files do not turn the upload into an error.
        fs::remove_all(work, ignored);
        return served;
    }

    void List(const httplib::Request& request, httplib::Response& response)
    {
        std::vector<const Scenario*> found;
        const std::string search = request.get_param_value("search");
        // The search is a case-sensitive match anywhere in the title; an empty search matches
        // every scenario.
        for (const Scenario& s : m_scenarios)
            if (search.empty() || s.title.find(search) != std::string::npos) found.push_back(&s);
        const std::string tab = request.get_param_value("tab");
        // Any other tab keeps the order in which scenarios were added. The stable sort keeps that
        // order among equal scores too.
        if (tab == "featured")
            std::stable_sort(found.begin(), found.end(), [](auto a, auto b) { return a->score > b->score; });
        else if (tab == "new")
            std::stable_sort(found.begin(), found.end(), [](auto a, auto b) { return a->uniqId > b->uniqId; });
        // A missing or unreadable count becomes -1 and then 0, which gives an empty page. A
        // negative start is raised to 0.
        const int64_t count = std::max<int64_t>(0, Number(request, "count"));
        const int64_t from = request.has_param("from") ? std::max<int64_t>(0, Number(request, "from")) : 0;
        nlohmann::json page = nlohmann::json::array();
        // With 5 matches, from=3 and count=10 the page holds the matches at 3 and 4, while
        // totalResults stays 5 because it counts the matches before paging.
        for (int64_t i = from; i < static_cast<int64_t>(found.size()) && i < from + count; ++i)
            page.push_back(Listed(*found[static_cast<std::size_t>(i)]));
        Json(response, 200, { { "totalResults", found.size() }, { "scenarioMetaDataArray", page } });
    }

    void Publish(const httplib::Request& request, httplib::Response& response)
    {
        // Checked first, so deletion, uploads and metadata all need a session. The pointer stays
        // usable because nothing in this method changes m_accounts.
        const Account* account = SessionAccount(request);
        if (!account) return Json(response, 401, Refusal("You need to log in to publish scenarios.", "auth"));
        if (request.method == "DELETE") {
            const int64_t id = Number(request, "id");
            auto found = std::find_if(m_scenarios.begin(), m_scenarios.end(), [id](auto& s) { return s.uniqId == id; });
            if (found == m_scenarios.end()) return Json(response, 404, Refusal("No scenario with this id", "notfound"));
            // Ownership is decided by name: a scenario put in with Add can be deleted only by an
            // account whose username equals its author.
            if (found->author != account->username)
                return Json(response, 403, Refusal("This scenario belongs to another author.", "forbidden"));
            m_scenarios.erase(found);
            return Json(response, 200, { { "ok", true } });
        }
        const std::string type = request.get_param_value("type");
        if (type == "data" || type == "icon") {
            Scenario* s = FindLocked(Number(request, "id"));
            if (!s) return Json(response, 404, Refusal("No scenario with this id", "notfound"));
            auto file = request.files.find("data");
            if (file == request.files.end()) return Json(response, 400, Refusal("No file was sent.", "request"));
            // An icon is stored as sent, whereas an archive is repacked first, so the served
            // archive need not match the uploaded bytes.
            if (type == "icon")
                s->icon = file->second.content;
            else
                s->archive = Served(file->second.content);
            return Json(response, 200, { { "ok", true } });
        }
        // With exceptions turned off, malformed text gives a discarded value that is not an
        // object. That test must come first, since indexing by name throws on other types; on an
        // object it adds a null for a missing name, which then fails the array test.
        nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        if (!body.is_object() || !body["scenarioMetaDataArray"].is_array() || body["scenarioMetaDataArray"].size() != 1)
            return Json(response, 400, Refusal("The scenario metadata could not be read.", "request"));
        const nlohmann::json& meta = body["scenarioMetaDataArray"][0];
        // Metadata with a uniqId edits that scenario and keeps the title or description it leaves
        // out. Without one, a new scenario is created.
        if (meta.contains("uniqId")) {
            Scenario* s = FindLocked(meta["uniqId"].get<int64_t>());
            if (!s) return Json(response, 404, Refusal("No scenario with this id", "notfound"));
            s->title = meta.value("title", s->title);
            s->description = meta.value("description", s->description);
            return Json(response, 200, { { "ok", true }, { "createdIds", nlohmann::json::array() } });
        }
        Scenario created;
        // The new scenario has no archive or icon yet, so both addresses answer 404 until the
        // client uploads them under this id.
        created.uniqId = m_next_id++;
        created.title = meta.value("title", "");
        created.description = meta.value("description", "");
        created.author = account->username;
        m_scenarios.push_back(created);
        Json(response, 200, { { "ok", true }, { "createdIds", { created.uniqId } } });
    }

    void AccountRequest(const httplib::Request& request, httplib::Response& response)
    {
        // Drops the "/account" prefix, so "/account/login" is compared as "/login".
        const std::string path = request.path.substr(std::string("/account").size());
        auto form = Form(request.body);
        auto byEmail = [this](const std::string& email) -> Account* {
            for (Account& a : m_accounts)
                if (a.email == email) return &a;
            return nullptr;
        };
        if (path == "/register") {
            if (byEmail(form["email"]))
                return Json(response, 409, Refusal("This e-mail address is already registered.", "conflict"));
            m_accounts.push_back(
                { form["email"], form["username"], form["password"], static_cast<int32_t>(100 + m_accounts.size()) });
            // Registering opens no session: the uid is 0 and the sid empty, and the client has to
            // log in afterwards.
            return Json(
                response, 200, { { "ok", true }, { "username", form["username"] }, { "uid", 0 }, { "sid", "" } });
        }
        if (path == "/login") {
            const Account* account = nullptr;
            if (form.count("token")) {
                auto found = m_sessions.find(form["token"]);
                if (found != m_sessions.end()) {
                    for (const Account& a : m_accounts)
                        if (a.uid == found->second) account = &a;
                    // A token is good for one login. The old session goes and a new sid is issued
                    // below, so using the same token again answers 401.
                    m_sessions.erase(found);
                }
                if (!account) return Json(response, 401, Refusal("Your session has ended.", "auth"));
            } else {
                account = byEmail(form["email"]);
                if (!account || account->password != form["password"])
                    return Json(response, 401, Refusal("Wrong e-mail address or password.", "auth"));
            }
            const std::string sid = "sid-" + std::to_string(m_next_session++) + "-secret";
            m_sessions[sid] = account->uid;
            // A login by token leaves the username empty in the reply; a login by password returns
            // it.
            return Json(response, 200,
                { { "ok", true }, { "username", form.count("token") ? "" : account->username }, { "uid", account->uid },
                    { "sid", sid } });
        }
        if (path == "/logout") {
            const std::string header = request.get_header_value("Authorization");
            // The erase call returns how many sessions it removed, so an unknown sid, or a second
            // logout with the same one, answers 401.
            if (!header.starts_with("Session ") || !m_sessions.erase(header.substr(8)))
                return Json(response, 401, Refusal("Your session has ended.", "auth"));
            return Json(response, 200, { { "ok", true } });
        }
        if (path == "/forgot" || path == "/reconfirm") {
            // The address is read from the query here, not from the form body as in login and
            // registration. No mail is sent.
            if (!byEmail(request.get_param_value("email")))
                return Json(response, 404, Refusal("No account with this e-mail address.", "notfound"));
            return Json(response, 200, { { "ok", true }, { "message", "A mail is on its way." } });
        }
        if (path == "/erasure/erase") {
            const Account* account = SessionAccount(request);
            if (!account) return Json(response, 401, Refusal("Your session has ended.", "auth"));
            // Copied out first, because erasing from m_accounts moves or destroys the element that
            // account points to. The sessions of the uid go as well, so its other logins end too.
            const int32_t uid = account->uid;
            std::erase_if(m_accounts, [uid](const Account& a) { return a.uid == uid; });
            std::erase_if(m_sessions, [uid](const auto& s) { return s.second == uid; });
            return Json(response, 200, { { "ok", true } });
        }
        response.status = 404;
        response.set_content("<html><body>Not Found</body></html>", "text/html");
    }

    mutable std::mutex m_mutex;
    std::vector<Scenario> m_scenarios;
    std::vector<Account> m_accounts;
    // Maps a session id to the uid of its account; one account may have several sessions at once.
    std::map<std::string, int32_t> m_sessions;
    std::map<std::string, Canned> m_canned;
    std::vector<Received> m_received;
    std::chrono::milliseconds m_icon_delay { 0 };
    // Numbers published scenarios only: the first gets 9000, the next 9001. Ids passed to Add
    // should stay clear of these, since lookups return the first match.
    int64_t m_next_id = 9000;
    int m_next_session = 1;
    LocalHttpServer m_http; ///< Last: it stops before the state its handlers use goes.
};

} // namespace test_support
