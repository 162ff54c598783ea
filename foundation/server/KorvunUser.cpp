#include "foundation/server/KorvunUser.h"

#include "foundation/core/FoundationServices.h"
#include "foundation/core/RoutineRunner.h"
#include "foundation/server/KorvunUserReplies.h"

#include "eng/coro/Coro.h"
#include "eng/net/HttpMessage.h"
#include "eng/net/WebRequest.h"

namespace com::korvunworks::foundation {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::RoutineRunner;

void KorvunUserLoginOrRegisterResponse::Reflect(eng::Fields& f)
{
    KorvunServer::Response::Reflect(f);
    f.Add("username", username);
    f.Add("uid", uid);
    f.Add("sid", sid);
}

void KorvunUserForgotPasswordResponse::Reflect(eng::Fields& f)
{
    KorvunServer::Response::Reflect(f);
    f.Add("message", message);
}

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

/// The account service takes its form fields with the JSON content type.
std::shared_ptr<eng::WebRequest> FormPost(const std::string& url, const Fields& fields)
{
    auto request = eng::WebRequest::PostForm(url, fields);
    request->SetRequestHeader("Content-Type", "application/json");
    KorvunServer::AddRequestHeaders(*request);
    return request;
}

std::shared_ptr<eng::WebRequest> EmptyPost(const std::string& url)
{
    auto request = std::make_shared<eng::WebRequest>("POST", url);
    KorvunServer::AddRequestHeaders(*request);
    return request;
}

/// An address's query value, escaped so that an e-mail address cannot add parameters of its own.
std::string QueryValue(const std::string& text)
{
    return eng::FormUrlEncode({ { "", text } }).substr(1);
}

void HandleResult(const KorvunServer::Response& response, const KorvunUser::OnError& onResult)
{
    if (!onResult) return;
    if (response.ok && !response.hasError())
        onResult(Error<>::none());
    else
        onResult(Error<>(response.error));
}

template <class T> T Read(const eng::WebRequest& request)
{
    return KorvunServer::HandleResponse<T>(
        request, [](const T&) {}, true);
}

} // namespace

KorvunUser::KorvunUser(std::string root)
    : rootURL(std::move(root))
{
}

void KorvunUser::AddSessionHeader(eng::WebRequest& request, const std::string& session)
{
    request.SetRequestHeader("Authorization", "Session " + session);
}

void KorvunUser::Register(std::string mail, std::string name, std::string password, OnError onResult)
{
    RoutineRunner::Start(IRegister(std::move(mail), std::move(name), std::move(password), std::move(onResult)));
}

void KorvunUser::Login(std::string mail, std::string password, OnNetworkError onResult)
{
    RoutineRunner::Start(ILogin(std::move(mail), std::move(password), std::move(onResult)));
}

void KorvunUser::ExtendSession(OnNetworkError onResult)
{
    RoutineRunner::Start(IExtendSession(std::move(onResult)));
}

void KorvunUser::Logout(OnError onResult)
{
    RoutineRunner::Start(ILogout(std::move(onResult)));
}

void KorvunUser::ResetPassword(std::string mail, OnError onResult)
{
    RoutineRunner::Start(IResetPassword(std::move(mail), std::move(onResult)));
}

void KorvunUser::ResendConfirmation(std::string mail, OnError onResult)
{
    RoutineRunner::Start(IResendConfirmation(std::move(mail), std::move(onResult)));
}

void KorvunUser::DeleteAccount(OnError callback)
{
    RoutineRunner::Start(IDeleteAccount(std::move(callback)));
}

eng::Coro KorvunUser::IRegister(std::string mail, std::string name, std::string password, OnError onResult)
{
    auto self = shared_from_this();
    auto request
        = FormPost(rootURL + "/register", { { "email", mail }, { "username", name }, { "password", password } });
    co_yield request->Send();
    HandleResult(Read<KorvunUserLoginOrRegisterResponse>(*request), onResult);
}

eng::Coro KorvunUser::ILogin(std::string mail, std::string password, OnNetworkError onResult)
{
    auto self = shared_from_this();
    auto request = FormPost(rootURL + "/login", { { "email", mail }, { "password", password } });
    co_yield request->Send();
    auto reply = Read<KorvunUserLoginOrRegisterResponse>(*request);
    if (reply.ok && !reply.hasError()) {
        username = reply.username;
        sessionId = reply.sid;
        userId = reply.uid;
        SaveUserSettings();
        if (onResult) onResult(NetworkError::none());
        co_return;
    }
    Log::Warning("Failed to login user! Server responded with error of type \"{0}\": {1}", reply.type, reply.error);
    if (onResult) onResult(NetworkError(reply.error, request->responseCode()));
}

eng::Coro KorvunUser::IExtendSession(OnNetworkError onResult)
{
    auto self = shared_from_this();
    if (sessionId.empty()) {
        if (onResult) onResult(NetworkError(Locale::Text("User session invalid, please login again."), 0));
        co_return;
    }
    auto request = FormPost(rootURL + "/login", { { "token", sessionId } });
    co_yield request->Send();
    auto reply = Read<KorvunUserLoginOrRegisterResponse>(*request);
    if (reply.ok && !reply.hasError()) {
        if (!reply.username.empty()) username = reply.username;
        sessionId = reply.sid;
        userId = reply.uid;
        SaveUserSettings();
        if (onResult) onResult(NetworkError::none());
        co_return;
    }
    Log::Warning(
        "Failed to extend user session! Server responded with error of type \"{0}\": {1}", reply.type, reply.error);
    if (onResult) onResult(NetworkError(reply.error, request->responseCode()));
}

eng::Coro KorvunUser::ILogout(OnError onResult)
{
    auto self = shared_from_this();
    if (sessionId.empty()) {
        if (onResult) onResult(Error<>::none());
        co_return;
    }
    auto request = EmptyPost(rootURL + "/logout");
    AddSessionHeader(*request, sessionId);
    co_yield request->Send();
    auto reply = Read<KorvunServer::Response>(*request);
    email.clear();
    username.clear();
    sessionId.clear();
    SaveUserSettings();
    HandleResult(reply, onResult);
}

eng::Coro KorvunUser::IResetPassword(std::string mail, OnError onResult)
{
    auto self = shared_from_this();
    auto request = eng::WebRequest::Get(rootURL + "/forgot?email=" + QueryValue(mail));
    KorvunServer::AddRequestHeaders(*request);
    co_yield request->Send();
    HandleResult(Read<KorvunUserForgotPasswordResponse>(*request), onResult);
}

eng::Coro KorvunUser::IResendConfirmation(std::string mail, OnError onResult)
{
    auto self = shared_from_this();
    auto request = EmptyPost(rootURL + "/reconfirm?email=" + QueryValue(mail));
    co_yield request->Send();
    HandleResult(Read<KorvunServer::Response>(*request), onResult);
}

eng::Coro KorvunUser::IDeleteAccount(OnError callback)
{
    auto self = shared_from_this();
    auto request = EmptyPost(rootURL + "/erasure/erase");
    AddSessionHeader(*request, sessionId);
    co_yield request->Send();
    HandleResult(Read<KorvunServer::Response>(*request), callback);
}

void KorvunUser::LoadFromUserSettings()
{
    std::shared_ptr<Settings> stored = FoundationServices::sharedInstance().GetUserSettings();
    if (!stored) return;
    sessionId = stored->sessionId.value_or("");
    email = stored->email.value_or("");
    username = stored->username.value_or("");
}

void KorvunUser::SaveUserSettings()
{
    FoundationServices& services = FoundationServices::sharedInstance();
    std::shared_ptr<Settings> stored = services.GetUserSettings();
    if (!stored) return;
    stored->sessionId = sessionId;
    stored->email = email;
    stored->username = username;
    services.SaveUserSettings();
}

} // namespace com::korvunworks::foundation
