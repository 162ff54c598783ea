/*
 * Drives a KorvunUser through registration, login, session extension, logout, mails and deletion
 * over real HTTP against the rig's local server. Each operation takes a callback, so the helpers
 * start it, run engine frames until the callback has filled an optional, and hand that back to the
 * test. The outcome is then compared in up to three places: the fields of the user, the account
 * record and lines captured by log, and the requests recorded by server. The order of steps inside
 * a test matters, because the counts of saves and requests add up from its start.
 */
#include "foundation/server/KorvunUser.h"

#include "tests/foundation/server/ServerTestRig.h"

#include <gmock/gmock.h>

namespace server_tests {
namespace {

using com::korvunworks::foundation::Error;
using com::korvunworks::foundation::KorvunUser;
using com::korvunworks::foundation::NetworkError;
using ::testing::HasSubstr;

class KorvunUserTest : public ServerTestRig {
protected:
    void SetUp() override
    {
        // The override hides the base version, which installs the curl transport, so it has to be
        // called for requests to reach the server over HTTP.
        ServerTestRig::SetUp();
        server.AddAccount("mara@example.org", "Mara", "correct horse");
    }
    // The members of the rig are built before this initializer runs, so the server can already
    // give its root address.
    std::shared_ptr<KorvunUser> user = std::make_shared<KorvunUser>(server.AccountRoot());

    /// Runs an operation that reports an Error and answers what it reported.
    std::optional<Error<>> Await(const std::function<void(KorvunUser::OnError)>& operation)
    {
        // Stays empty if no callback comes within RunUntil's 5000 frames. That differs from a
        // success, which arrives as an Error whose HasError() is false.
        std::optional<Error<>> result;
        operation([&](const Error<>& e) { result = e; });
        // The condition is tested before the first step, so an operation that reports inside its
        // own call costs no frame.
        RunUntil([&] { return result.has_value(); });
        return result;
    }
    // The same as Await for operations that report a NetworkError, which also carries the HTTP
    // status in httpCode.
    std::optional<NetworkError> AwaitNetwork(const std::function<void(KorvunUser::OnNetworkError)>& operation)
    {
        std::optional<NetworkError> result;
        operation([&](const NetworkError& e) { result = e; });
        RunUntil([&] { return result.has_value(); });
        return result;
    }
    std::optional<NetworkError> Login(const std::string& password)
    {
        return AwaitNetwork([&](auto done) { user->Login("mara@example.org", password, done); });
    }
    /// No secret of the account in any log line or any address the server saw.
    void ExpectNoSecretShown(const std::string& secret)
    {
        // Looks only at what was recorded up to now, so call it after the steps it should cover.
        // Request bodies and headers are left out because they have to carry the password or the
        // session. The secret must not be empty: every string contains the empty one.
        for (const auto& line : log.Lines())
            EXPECT_THAT(line.text, ::testing::Not(HasSubstr(secret))) << line.level;
        for (const auto& request : server.Requests())
            EXPECT_THAT(request.target, ::testing::Not(HasSubstr(secret)));
    }
};

TEST_F(KorvunUserTest, RegistrationSendsItsFormAndChangesNothingOnTheDevice)
{
    auto made = Await([&](auto done) { user->Register("new@example.org", "Jun", "pa ss&word", done); });
    ASSERT_TRUE(made.has_value());
    EXPECT_FALSE(made->HasError()) << made->ErrorText();
    auto sent = server.RequestsTo("/account/register");
    ASSERT_EQ(sent.size(), 1u);
    // The password holds a space and an ampersand to test the escaping: the space becomes +, &
    // becomes %26 and @ becomes %40. A bare & would end the password field after "pa ss".
    EXPECT_EQ(sent[0].body, "email=new%40example.org&username=Jun&password=pa+ss%26word");
    EXPECT_EQ(sent[0].headers["Content-Type"], "application/json");
    EXPECT_EQ(sent[0].headers["User-Agent"], "quellforge android");
    // Registering does not log in: no account record is written.
    EXPECT_EQ(log.AccountSaves(), 0);
    auto again = Await([&](auto done) { user->Register("new@example.org", "Jun", "x", done); });
    EXPECT_EQ(again->ErrorText(), "This e-mail address is already registered.");
    ExpectNoSecretShown("pa ss&word");
}

TEST_F(KorvunUserTest, ALoginKeepsTheSessionOnlyInTheStoredRecordAndNeverShowsIt)
{
    // The refused login comes first, so the single save counted after the accepted one also proves
    // that the refusal stored nothing.
    auto refused = Login("wrong");
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->ErrorText(), "Wrong e-mail address or password.");
    EXPECT_EQ(refused->httpCode, 401);
    EXPECT_FALSE(user->isLoggedIn());
    EXPECT_TRUE(log.Contains("Warning",
        "Failed to login user! Server responded with error of type \"auth\": Wrong e-mail address or password."));

    auto accepted = Login("correct horse");
    ASSERT_TRUE(accepted.has_value());
    // Success is reported through the same callback, as an error object equal to none().
    EXPECT_TRUE(accepted->IsSameResult(NetworkError::none()));
    EXPECT_TRUE(user->isLoggedIn());
    EXPECT_EQ(user->username, "Mara");
    EXPECT_EQ(user->userId, 100);
    EXPECT_EQ(user->email, "");
    EXPECT_EQ(log.StoredAccount().sessionId, user->sessionId);
    EXPECT_EQ(log.StoredAccount().username, "Mara");
    EXPECT_EQ(log.AccountSaves(), 1);
    ExpectNoSecretShown(user->sessionId);
    ExpectNoSecretShown("correct horse");

    // A new client restores it.
    auto restored = std::make_shared<KorvunUser>(server.AccountRoot());
    restored->LoadFromUserSettings();
    EXPECT_EQ(restored->sessionId, user->sessionId);
}

TEST_F(KorvunUserTest, ASessionIsExtendedKeepingTheNameAndEndsWithALogoutThatAlwaysClearsTheDevice)
{
    // Without a session the client refuses by itself: status 0 and an empty request list show that
    // the server was not asked.
    auto none = AwaitNetwork([&](auto done) { user->ExtendSession(done); });
    EXPECT_EQ(none->ErrorText(), "User session invalid, please login again.");
    EXPECT_EQ(none->httpCode, 0);
    EXPECT_TRUE(server.RequestsTo("/account/login").empty());
    // Logging out without a session counts as a success and sends nothing.
    auto quiet = Await([&](auto done) { user->Logout(done); });
    EXPECT_TRUE(quiet->IsSameResult(Error<>::none()));
    EXPECT_TRUE(server.RequestsTo("/account/logout").empty());

    ASSERT_FALSE(Login("correct horse")->HasError());
    // Copied because extending replaces the id in the user and logging out clears it, while later
    // checks still need the old values.
    const std::string first = user->sessionId;
    auto extended = AwaitNetwork([&](auto done) { user->ExtendSession(done); });
    EXPECT_FALSE(extended->HasError()) << extended->ErrorText();
    EXPECT_NE(user->sessionId, first);
    EXPECT_EQ(user->username, "Mara") << "an empty name in the reply keeps the old one";
    EXPECT_TRUE(server.HasSession(user->sessionId));
    const std::string second = user->sessionId;
    // Getting a new session does not log the previous one out.
    EXPECT_EQ(server.RequestsTo("/account/logout").size(), 0u);

    auto out = Await([&](auto done) { user->Logout(done); });
    EXPECT_FALSE(out->HasError()) << out->ErrorText();
    EXPECT_FALSE(server.HasSession(second));
    EXPECT_EQ(server.RequestsTo("/account/logout")[0].headers["Authorization"], "Session " + second);
    EXPECT_EQ(log.StoredAccount().sessionId, "");

    ASSERT_FALSE(Login("correct horse")->HasError());
    // The canned 500 makes the logout fail at the server. The error is reported, yet the user and
    // the stored record lose the session all the same.
    server.SetCanned("/account/logout", { 500, R"({"ok":false,"error":"Database down","type":"server"})" });
    auto failed = Await([&](auto done) { user->Logout(done); });
    EXPECT_EQ(failed->ErrorText(), "Database down");
    EXPECT_FALSE(user->isLoggedIn());
    EXPECT_EQ(log.StoredAccount().sessionId, "");
    ExpectNoSecretShown(first);
    ExpectNoSecretShown(second);
}

TEST_F(KorvunUserTest, MailsAndDeletionReportTheServersAnswer)
{
    EXPECT_FALSE(Await([&](auto done) { user->ResetPassword("mara@example.org", done); })->HasError());
    // The address carries "&admin=1" to show that it stays inside the email value: & and = are
    // sent as %26 and %3D, so no second query parameter appears.
    EXPECT_EQ(Await([&](auto done) { user->ResetPassword("nobody@example.org&admin=1", done); })->ErrorText(),
        "No account with this e-mail address.");
    EXPECT_EQ(
        server.RequestsTo("/account/forgot").back().target, "/account/forgot?email=nobody%40example.org%26admin%3D1");
    EXPECT_FALSE(Await([&](auto done) { user->ResendConfirmation("mara@example.org", done); })->HasError());
    EXPECT_EQ(server.RequestsTo("/account/reconfirm")[0].method, "POST");

    EXPECT_EQ(Await([&](auto done) { user->DeleteAccount(done); })->ErrorText(), "Your session has ended.");
    ASSERT_FALSE(Login("correct horse")->HasError());
    EXPECT_FALSE(Await([&](auto done) { user->DeleteAccount(done); })->HasError());
    // The right password now gets the answer of a wrong one, which shows that the account is gone.
    EXPECT_EQ(Login("correct horse")->ErrorText(), "Wrong e-mail address or password.");
}

TEST_F(KorvunUserTest, ALoginThatIsOkWithAnErrorOrLostIsAFailure)
{
    // The reply contradicts itself: status 200 and ok true, but with an error text and a session
    // id. The error decides, and the id must be neither adopted nor logged.
    server.SetCanned("/account/login", { 200, R"({"ok":true,"error":"Account locked","sid":"leak"})" });
    auto locked = Login("correct horse");
    EXPECT_EQ(locked->ErrorText(), "Account locked");
    EXPECT_FALSE(user->isLoggedIn());

    // Uses its own client aimed at a loopback port where no server is expected, so no reply
    // arrives and the status stays 0.
    auto lost = std::make_shared<KorvunUser>("http://127.0.0.1:1");
    std::optional<NetworkError> result;
    lost->Login("mara@example.org", "correct horse", [&](const NetworkError& e) { result = e; });
    RunUntil([&] { return result.has_value(); });
    EXPECT_EQ(result->ErrorText(), "Failed to make server request. Error code received: 0");
    EXPECT_EQ(result->httpCode, 0);
    ExpectNoSecretShown("leak");
}

} // namespace
} // namespace server_tests
