/*
 * Ties the game's HTTP requests to two stores: the files the operator edits, which give the
 * settings, news, bans and poll, and the database records, which take reports, counts and votes.
 * Handlers that take input check it first, and a refusal returns before anything is recorded. The
 * longer handlers are functions of their own, and the lambdas registered at the end pass them the
 * shared context. That context is held by reference and used from the server's worker threads, so
 * it must live as long as the server handles requests.
 */
#include "apps/vesko-services/GameServiceRoutes.h"

#include "apps/vesko-services/ServiceContext.h"
#include "apps/vesko-services/ServiceRequests.h"

#include "game/app/settings/ServerMessages.h"

#include "foundation/core/Utils.h"
#include "platform/CrashReport.h"

#include "eng/io/Json.h"

#include <httplib.h>

#include <charconv>
#include <sstream>

namespace korvun::services {

using korvun::game::BanListGETResponse;
using korvun::game::SeedMessage;
using requests::Refuse;

namespace {

// The refusal texts below write out 64 and 1000 by hand, so a change to either limit must change
// them too.
constexpr size_t kLargestQueryText = 64;
constexpr size_t kLargestAnalyticsLines = 1000;
// A line over this length is left out on its own, while too many lines refuse the whole batch.
constexpr size_t kLargestAnalyticsLine = 4096;

/// The news request's parameters are short plain words; anything else is refused, never passed on.
bool CheckNewsQuery(const httplib::Request& request, httplib::Response& response)
{
    for (const char* name : { "build", "lang", "platform", "os" }) {
        const std::string value = request.get_param_value(name);
        if (!requests::IsCleanText(value, kLargestQueryText)) {
            Refuse(response, 400, "request",
                std::string("The parameter '") + name + "' must be plain text of at most 64 bytes.");
            // False means the refusal is already in the response, so the caller must return
            // without writing another answer.
            return false;
        }
    }
    return true;
}

// Only the title is escaped here. The body goes in as markup, so whoever builds it must escape the
// outside texts in it.
std::string Page(std::string_view title, std::string_view body)
{
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + requests::HtmlEscaped(title)
        + "</title></head><body>" + std::string(body) + "</body></html>\n";
}

void ChallengeStart(ServiceContext& context, const httplib::Request& request, httplib::Response& response)
{
    SeedMessage::RequestBody asked;
    if (auto read = eng::FromJsonText(asked, request.body); read.HasError()) {
        Refuse(response, 400, "request", "The challenge request is not the JSON the game sends: " + read.ErrorText());
        return;
    }
    // These three texts are checked but play no part in the reply; of what the game sends, only
    // the build does.
    if (!requests::IsCleanText(asked.platform, kLargestQueryText)
        || !requests::IsCleanText(asked.branch, kLargestQueryText)
        || !requests::IsCleanText(asked.version, kLargestQueryText)) {
        Refuse(response, 400, "request", "The challenge request's platform, branch and version must be short texts.");
        return;
    }
    // The week itself is the game's to count from the time: the service gives its clock and the offset.
    SeedMessage reply;
    reply.seedOffset = context.settings.challengeSeedOffset;
    reply.seedVersion = context.settings.challengeSeedVersion;
    reply.timestamp = ServiceContext::Now();
    // The minimum build itself is still accepted: with a minimum of 120, build 119 is told to
    // update and build 120 is not.
    reply.clientUpdateRequired = asked.build < context.settings.minimumBuild;
    requests::Reply(response, reply);
}

// Serves the four report routes, which differ only in the kind bound at registration. The ids are
// read as numbers and printed again, so the records see a single spelling of each id.
void MatchReport(ServiceContext& context, GameServiceRecords::MatchReport kind, const httplib::Request& request,
    httplib::Response& response)
{
    const auto game = requests::ReadStoreId(request.get_param_value("gameID"));
    const auto client = requests::ReadStoreId(request.get_param_value("clientID"));
    // A clientID of 0 is refused while a gameID of 0 passes. The test for 0 comes last because the
    // value may be looked at only once it is known to be there.
    if (!game || !client || *client == 0) {
        Refuse(response, 400, "request", "A match report names its gameID and clientID as store ids in decimal.");
        return;
    }
    context.gameService.ReportMatch(kind, std::to_string(*game), std::to_string(*client), ServiceContext::Now());
    // Indexed by the enum's value, so the names must stay in the order of MatchReport: Finish is 2
    // and picks "finish". A new kind needs its name at the same place.
    static constexpr const char* kNames[] = { "gamestart", "ping", "finish", "disconnect" };
    // A ping is recorded like the other reports but leaves no line in the log.
    if (kind != GameServiceRecords::MatchReport::Ping)
        context.log(std::string("match report ") + kNames[static_cast<int>(kind)] + " of host " + std::to_string(*game)
            + " in lobby " + std::to_string(*client));
    response.set_content("{\"ok\":true}", "application/json");
}

void ContactForm(ServiceContext& context, const httplib::Request& request, httplib::Response& response)
{
    std::map<std::string, std::string> form = requests::ReadForm(request.body);
    GameServiceRecords::ContactReport report;
    // Indexing the map gives an empty string for a field the form did not send, so an absent field
    // and an empty one are treated alike below. News is wanted only when the field is exactly "1".
    report.email = form["email"];
    report.news = form["news"] == "1";
    report.category = form["cat"];
    report.description = form["desc"];
    report.product = form["prod"];
    report.system = form["sysinfo"];
    const size_t at = report.email.find('@');
    if (!requests::IsCleanText(report.email, 254) || at == std::string::npos || at == 0
        || report.email.find('.', at) == std::string::npos || report.email.find(' ') != std::string::npos) {
        Refuse(response, 400, "request", "The report needs an e-mail address to answer to.");
        return;
    }
    if (report.description.empty() || !requests::IsCleanText(report.description, 10000, true)) {
        Refuse(response, 400, "request", "The report's description must be text of 1 to 10000 bytes.");
        return;
    }
    if (!requests::IsCleanText(report.category, 128) || !requests::IsCleanText(report.product, 128)
        || !requests::IsCleanText(report.system, 10000, true)) {
        Refuse(response, 400, "request", "The report's subject, product or system description is not plain text.");
        return;
    }
    context.gameService.KeepContactReport(report, ServiceContext::Now());
    // The category is quoted in the log, so this line must stay behind the text check above.
    context.log("a contact report was kept (" + report.category + ")");
    response.set_content("ok", "text/plain");
}

/// A game's crash report, kept only once it is the report a game writes: the game's own reader checks it.
void CrashReportTaken(ServiceContext& context, const httplib::Request& request, httplib::Response& response)
{
    const eng::IoValue<platform::CrashReport> read = platform::CrashReport::Read(request.body);
    // A body past the report's size never gets here: the server refuses it unread.
    if (read.HasError())
        return Refuse(response, 400, "request", "The crash report is refused: " + read.ErrorText() + ".");
    const platform::CrashReport& report = read.Value();
    // The build and fault come from the parsed report, but the text kept is the request's body
    // exactly as it was sent.
    context.gameService.KeepCrashReport(report.build, report.fault, request.body, ServiceContext::Now());
    // The fault is cut to 64 bytes for the log only; the record was given all of it.
    context.log("a crash report was kept (" + report.fault.substr(0, 64) + ", build " + report.build + ", "
        + std::to_string(report.log.size()) + " log lines)");
    response.set_content("{\"ok\":true}", "application/json");
}

// Tallies the batch by event name in memory and hands the totals over in a single call at the end,
// so a batch refused halfway leaves no counts behind. Of each line's fields only the event name is
// used.
void AnalyticsBatch(ServiceContext& context, const httplib::Request& request, httplib::Response& response)
{
    std::map<std::string, int64_t> hits;
    size_t lines = 0, refused = 0;
    std::istringstream batch(request.body);
    std::string line;
    while (std::getline(batch, line)) {
        // The line is counted before the test, so 1000 lines pass and the next one refuses the
        // batch. Blank lines count as well.
        if (++lines > kLargestAnalyticsLines) {
            Refuse(response, 413, "toolarge", "A batch holds at most 1000 lines.");
            return;
        }
        // The last "&cs=" is taken, since the check value must close the line and covers all the
        // text before it. In "e=start&cs=12" it is found at 7, the digits begin at 11 and reading
        // must stop at 13, the line's end; a trailing carriage return or letter stops it short and
        // the line is left out.
        const size_t check = line.rfind("&cs=");
        uint32_t sent = 0;
        const bool read = check != std::string::npos && line.size() <= kLargestAnalyticsLine && check + 4 < line.size()
            && std::from_chars(line.data() + check + 4, line.data() + line.size(), sent).ptr
                == line.data() + line.size();
        // The check value is the telemetry contract's: a line that does not carry its own is not the game's.
        if (!read || !line.starts_with("e=") || Utils::QuickChecksum(std::string_view(line).substr(0, check)) != sent) {
            // A bad line is skipped rather than failing the batch, so the good lines around it
            // still count.
            ++refused;
            continue;
        }
        httplib::Params fields;
        // Only the text before the check value is parsed. Parsing also undoes the URL escapes, so
        // the name is tested below in the form in which it will be stored.
        httplib::detail::parse_query_text(line.substr(0, check), fields);
        const auto ident = fields.find("e");
        if (ident == fields.end() || ident->second.empty() || ident->second.size() > 64
            || ident->second.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.")
                != std::string::npos) {
            ++refused;
            continue;
        }
        ++hits[ident->second];
    }
    // With nothing to count the whole request fails, while a single good line is enough for it to
    // succeed. Only a body without a single byte gives no lines at all.
    if (hits.empty()) {
        Refuse(response, 400, "request",
            lines == 0 ? "The batch is empty." : "No line of the batch carries the check value it should.");
        return;
    }
    // Dividing the seconds by 86400 gives the number of the day: 172799 falls on day 1 and 172800
    // on day 2.
    context.gameService.CountAnalytics(ServiceContext::Now() / 86400, hits);
    if (refused > 0) context.log("analytics: " + std::to_string(refused) + " lines with a wrong check value left out");
    response.set_content("ok", "text/plain");
}

// The caller passes the poll in, so that the page shows the same poll a vote was just checked
// against. The results are fetched here, which lets a vote recorded before the call show in the
// counts.
std::string PollPage(ServiceContext& context, const BillboardPoll& poll, std::string_view note)
{
    const std::map<int32_t, int64_t> results = context.gameService.PollResults(poll.ident);
    std::string body = "<h1>" + requests::HtmlEscaped(poll.question) + "</h1>";
    if (!note.empty()) body += "<p>" + requests::HtmlEscaped(note) + "</p>";
    // The form names no action, so the browser posts it back to the page's own address, where the
    // vote is taken.
    body += "<form method=\"post\">";
    // A choice's position is both the value the form sends and the key its votes are stored under.
    // Reordering the choices while keeping the ident would therefore give old votes to other
    // answers. A choice nobody has picked has no entry in the results and shows 0.
    for (size_t i = 0; i < poll.choices.size(); ++i) {
        const auto counted = results.find(static_cast<int32_t>(i));
        body += "<p><label><input type=\"radio\" name=\"choice\" value=\"" + std::to_string(i) + "\"> "
            + requests::HtmlEscaped(poll.choices[i]) + "</label> ("
            + std::to_string(counted == results.end() ? 0 : counted->second) + ")</p>";
    }
    body += "<p><button type=\"submit\">Vote</button></p></form>";
    return Page(poll.question, body);
}

} // namespace

void AddGameServiceRoutes(httplib::Server& server, ServiceContext& context)
{
    server.Get("/quellmark/remotesettings", [&context](const httplib::Request& request, httplib::Response& response) {
        // The build is only checked: the settings sent back are the same for every build.
        if (!requests::IsCleanText(request.get_param_value("build"), kLargestQueryText))
            return Refuse(response, 400, "request", "The build must be plain text of at most 64 bytes.");
        // The settings are already JSON text, so they are sent as they stand.
        response.set_content(context.files.RemoteSettings(), "application/json");
    });
    server.Get(
        "/quellmark/dynamicnews/latest", [&context](const httplib::Request& request, httplib::Response& response) {
            if (!CheckNewsQuery(request, response)) return;
            // The query's values do not shape the reply; every accepted request gets the same
            // news.
            requests::Reply(response, context.files.News());
        });
    server.Post("/quellmark/challenge/start", [&context](const httplib::Request& request, httplib::Response& response) {
        ChallengeStart(context, request, response);
    });
    server.Get("/quellmark/mpstats/activegames", [&context](const httplib::Request&, httplib::Response& response) {
        response.set_content(
            std::to_string(context.gameService.GamesInProgress(ServiceContext::Now())) + "\n", "text/plain");
    });
    server.Get(
        "/quellmark/mpstats/banlist/check", [&context](const httplib::Request& request, httplib::Response& response) {
            if (request.get_param_value("type") != "steamid")
                return Refuse(response, 400, "request", "The ban list is asked by type=steamid.");
            const auto id = requests::ReadStoreId(request.get_param_value("id"));
            if (!id) return Refuse(response, 400, "request", "The id must be a store user id in decimal.");
            BanListGETResponse answer;
            // The answer carries the word "true" or "false" as text, not a JSON boolean.
            answer.ban = context.files.IsBanned(*id) ? "true" : "false";
            requests::Reply(response, answer);
        });
    using Kind = GameServiceRecords::MatchReport;
    // Each handler copies its kind, because the list this loop walks is gone by the time a request
    // arrives.
    for (const auto& [path, kind] : { std::pair { "/quellmark/mpstats/gamestart", Kind::GameStart },
             std::pair { "/quellmark/mpstats/ping", Kind::Ping },
             std::pair { "/quellmark/mpstats/finish", Kind::Finish },
             std::pair { "/quellmark/mpstats/disconnect", Kind::Disconnect } })
        server.Post(path, [&context, kind = kind](const httplib::Request& request, httplib::Response& response) {
            MatchReport(context, kind, request, response);
        });
    server.Get("/quellmark/share/generic", [](const httplib::Request& request, httplib::Response& response) {
        const std::string title = request.get_param_value("title");
        const std::string description = request.get_param_value("description");
        const std::string region = request.get_param_value("region");
        if (!requests::IsCleanText(title, 200) || !requests::IsCleanText(description, 2000, true)
            || !requests::IsCleanText(region, 64))
            return Refuse(response, 400, "request", "A shared game has a short title, description and region.");
        // Nothing is stored for a shared game: the page is built from the query alone. The body's
        // texts are escaped here, while the title goes to Page unescaped, since Page escapes it
        // and doing so twice would show the escapes to the reader.
        std::string body
            = "<h1>" + requests::HtmlEscaped(title) + "</h1><p>" + requests::HtmlEscaped(description) + "</p>";
        if (!region.empty()) body += "<p>Region: " + requests::HtmlEscaped(region) + "</p>";
        response.set_content(Page(title, body), "text/html; charset=utf-8");
    });
    server.Post("/quellmark/support/contact", [&context](const httplib::Request& request, httplib::Response& response) {
        ContactForm(context, request, response);
    });
    server.Post(
        "/quellmark/support/crashreport", [&context](const httplib::Request& request, httplib::Response& response) {
            CrashReportTaken(context, request, response);
        });
    server.Post("/2/quellmark", [&context](const httplib::Request& request, httplib::Response& response) {
        AnalyticsBatch(context, request, response);
    });
    server.Get("/quellmark/poll", [&context](const httplib::Request&, httplib::Response& response) {
        response.set_content(PollPage(context, context.files.Poll(), ""), "text/html; charset=utf-8");
    });
    server.Post("/quellmark/poll", [&context](const httplib::Request& request, httplib::Response& response) {
        // The poll is fetched once, so the range check, the ident voted under and the page
        // returned agree even if the operator edits the file meanwhile.
        const BillboardPoll poll = context.files.Poll();
        std::map<std::string, std::string> form = requests::ReadForm(request.body);
        const std::optional<int64_t> choice = requests::ReadId(form["choice"]);
        // With three choices 0, 1 and 2 are accepted; a poll without choices accepts no vote. The
        // check must come before the value is narrowed to 32 bits.
        if (!choice || *choice >= static_cast<int64_t>(poll.choices.size()))
            return Refuse(response, 400, "request", "Choose one of the poll's answers.");
        // The voter is known by network address alone, so players who share an address share one
        // vote.
        context.gameService.VoteInPoll(poll.ident, "addr:" + request.remote_addr, static_cast<int32_t>(*choice));
        response.set_content(PollPage(context, poll, "Thank you: your vote is counted."), "text/html; charset=utf-8");
    });
}

} // namespace korvun::services
