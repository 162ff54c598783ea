/*
 * Answers the account requests of the game over HTTP: register, log in, log out, erase and two
 * that need no stored data. A handler reads the form or the session token, checks it, calls the
 * account records through the shared ServiceContext, and writes one reply or one refusal. Both
 * ways of logging in, by password and by an older token, end in the same step that makes a token,
 * stores its digest and sends it. Input is checked before any hashing or database work, so
 * malformed requests cost little.
 */
#include "apps/vesko-services/Secrets.h"
#include "apps/vesko-services/ServiceContext.h"
#include "apps/vesko-services/ServiceRequests.h"
#include "apps/vesko-services/SharingRoutes.h"

#include "foundation/server/KorvunServer.h"
#include "foundation/server/KorvunUserReplies.h"

#include <httplib.h>

// The account service. Passwords arrive in request bodies, are kept only as salted hashes and are never logged;
// a session token is handed out once, in the log-in reply, and kept only as its digest.

namespace korvun::services {

using com::korvunworks::foundation::KorvunServer;
using com::korvunworks::foundation::KorvunUserLoginOrRegisterResponse;
using requests::Refuse;

namespace {

constexpr size_t kLargestEmail = 254;
// Password lengths are counted in bytes, so a UTF-8 letter outside ASCII counts as two or more.
constexpr size_t kShortestPassword = 8;
// Bounds the text that is given to the hashing, at registering and at log-in alike.
constexpr size_t kLargestPassword = 256;
/// Sessions one account keeps at once (several machines, a few stale ones).
constexpr int kSessionsPerAccount = 10;

bool IsEmail(std::string_view email)
{
    const size_t at = email.find('@');
    // The order matters: the position of the @ is used in sums, and the last character read, after
    // the test that an @ was found, which also rules out an empty text.
    return requests::IsCleanText(email, kLargestEmail) && at != std::string_view::npos && at > 0
        && email.find('@', at + 1) == std::string_view::npos && email.find('.', at + 2) != std::string_view::npos
        && email.back() != '.' && email.find_first_of(" \"<>\\,;") == std::string_view::npos;
}

bool IsUsername(std::string_view name)
{
    // The size is tested first, so front and back are not called on an empty name.
    if (name.size() < 3 || name.size() > 32 || name.front() == ' ' || name.back() == ' ') return false;
    // ASCII characters alone pass, so the size in bytes above is also the number of characters.
    return name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 _.-")
        == std::string_view::npos;
}

void Ok(httplib::Response& response)
{
    KorvunServer::Response reply;
    reply.ok = true;
    requests::Reply(response, reply);
}

/// Starts a session for the account and answers it, the one time its token leaves the service.
void AnswerSession(ServiceContext& context, const AccountRecords::Account& account, httplib::Response& response)
{
    // Made before anything is stored, so a failure here leaves no session behind.
    const std::optional<std::string> token = Secrets::NewToken();
    if (!token) return Refuse(response, 503, "service", "The service cannot make a session just now.", true);
    // Now counts in seconds, so the lifetime is brought to whole seconds before it is added.
    const auto expires = ServiceContext::Now()
        + std::chrono::duration_cast<std::chrono::seconds>(context.settings.sessionLifetime).count();
    // Storing the session also drops the account's sessions beyond the limit, so a log-in here can
    // end an older one on another machine.
    context.accounts.StartSession(account.uid, Secrets::TokenDigest(*token), expires, kSessionsPerAccount);
    KorvunUserLoginOrRegisterResponse reply;
    reply.ok = true;
    reply.username = account.username;
    reply.uid = static_cast<int32_t>(account.uid);
    reply.sid = *token;
    requests::Reply(response, reply);
}

void Register(ServiceContext& context, const httplib::Request& request, httplib::Response& response)
{
    // A field missing from the form reads as an empty text and is refused by the checks below.
    auto form = requests::ReadForm(request.body);
    const std::string& email = form["email"];
    const std::string& username = form["username"];
    const std::string& password = form["password"];
    if (!IsEmail(email)) return Refuse(response, 400, "request", "That is not an e-mail address this service takes.");
    if (!IsUsername(username))
        return Refuse(
            response, 400, "request", "A user name has 3 to 32 letters, digits, spaces, dots, dashes or underscores.");
    if (password.size() < kShortestPassword || password.size() > kLargestPassword)
        return Refuse(response, 400, "request", "A password has 8 to 256 characters.");
    // Hashing is slow by design, so it comes after the cheap checks. It also comes before the
    // names are looked up, so a conflict still costs one hash.
    const auto hash = Secrets::HashPassword(password, context.settings.passwordIterations);
    if (!hash) return Refuse(response, 503, "service", "The service cannot keep a password just now.", true);
    int64_t uid = 0;
    // The records decide between taken and made within one transaction; asking beforehand here
    // would leave a gap in which another request could take the name.
    switch (context.accounts.Register(email, username, *hash, ServiceContext::Now(), &uid)) {
    case AccountRecords::Registered::EmailTaken:
        return Refuse(response, 409, "conflict", "This e-mail address is already registered.");
    case AccountRecords::Registered::NameTaken:
        return Refuse(response, 409, "conflict", "This user name is taken.");
    case AccountRecords::Registered::Made:
        break;
    }
    context.log("account " + std::to_string(uid) + " registered");
    // Registering logs nobody in: the reply carries the name and id, and no session.
    KorvunUserLoginOrRegisterResponse reply;
    reply.ok = true;
    reply.username = username;
    reply.uid = static_cast<int32_t>(uid);
    requests::Reply(response, reply);
}

// Takes two kinds of form. One with a token field extends that session, even if it also carries an
// address and a password; any other is a log-in by password.
void Login(ServiceContext& context, const httplib::Request& request, httplib::Response& response)
{
    auto form = requests::ReadForm(request.body);
    if (form.count("token")) {
        // A session extended: the old token stops working, the new one carries on.
        const std::string token = form["token"];
        // A text that does not look like a token gets an empty digest, which skips the database
        // and is refused like an ended session.
        const std::string digest = requests::IsSessionToken(token) ? Secrets::TokenDigest(token) : std::string();
        const auto account
            = digest.empty() ? std::nullopt : context.accounts.SessionAccount(digest, ServiceContext::Now());
        if (!account) return Refuse(response, 401, "auth", "Your session has ended; log in again.");
        // Ended before the new session is stored, so extending does not take a second place among
        // the account's sessions.
        context.accounts.EndSession(digest);
        return AnswerSession(context, *account, response);
    }
    const std::string& email = form["email"];
    const std::string& password = form["password"];
    // Refused in the same words as a wrong password, so the reply does not say which part was
    // wrong.
    if (!IsEmail(email) || password.empty() || password.size() > kLargestPassword)
        return Refuse(response, 401, "auth", "Wrong e-mail address or password.");
    const auto account = context.accounts.FindByEmail(email);
    // An unknown address takes as long as a wrong password, so the answer's time tells nothing.
    static const std::string kDecoy
        = Secrets::HashPassword("decoy password", context.settings.passwordIterations).value_or("");
    const bool matches = Secrets::PasswordMatches(password, account ? account->passwordHash : kDecoy);
    // Both tests are needed: without an account, a match says only that the password equals the
    // decoy's.
    if (!account || !matches) {
        context.log("a log-in was refused");
        return Refuse(response, 401, "auth", "Wrong e-mail address or password.");
    }
    AnswerSession(context, *account, response);
}

} // namespace

// The handlers hold the context by reference and run while the server serves, so the context must
// outlive them.
void AddAccountRoutes(httplib::Server& server, ServiceContext& context)
{
    server.Post(
        "/quellmark/account/register", [&context](const httplib::Request& request, httplib::Response& response) {
            Register(context, request, response);
        });
    server.Post("/quellmark/account/login", [&context](const httplib::Request& request, httplib::Response& response) {
        Login(context, request, response);
    });
    server.Post("/quellmark/account/logout", [&context](const httplib::Request& request, httplib::Response& response) {
        const std::string token = requests::SessionToken(request);
        // A request without a token is refused before any digest is made; EndSession then answers
        // false for a session that is not stored.
        if (token.empty() || !context.accounts.EndSession(Secrets::TokenDigest(token)))
            return Refuse(response, 401, "auth", "Your session has ended.");
        Ok(response);
    });
    server.Get("/quellmark/account/forgot", [](const httplib::Request&, httplib::Response& response) {
        Refuse(response, 501, "unsupported",
            "This service sends no mail: ask whoever runs it to set a new password for your account.");
    });
    // Checks the address's form and looks nothing up, so the reply is the same whether or not the
    // address is registered.
    server.Post("/quellmark/account/reconfirm", [](const httplib::Request& request, httplib::Response& response) {
        if (!IsEmail(request.get_param_value("email")))
            return Refuse(response, 400, "request", "That is not an e-mail address this service takes.");
        // Accounts here are usable as soon as they are made; there is nothing to confirm.
        KorvunServer::Response reply;
        reply.ok = true;
        requests::Reply(response, reply);
    });
    server.Post(
        "/quellmark/account/erasure/erase", [&context](const httplib::Request& request, httplib::Response& response) {
            // The account comes from the session, not from a field of the request, so a caller can
            // name no account but its own.
            const auto account = context.SessionAccount(request);
            if (!account) return Refuse(response, 401, "auth", "Your session has ended.");
            context.accounts.Erase(account->uid);
            context.log("account " + std::to_string(account->uid) + " erased with its scenarios");
            Ok(response);
        });
}

} // namespace korvun::services
