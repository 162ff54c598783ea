#pragma once

#include "foundation/core/Error.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace eng {
class Coro;
class WebRequest;
} // namespace eng

namespace com::korvunworks::foundation {

/// The account of the scenario-sharing server: registration, login, session extension, logout, password reset,
/// a new confirmation mail and account deletion, and the account record kept on the device. The session id is
/// the user's secret: it travels in a request header or body, never in an address, and is never logged or
/// shown; passwords are sent in request bodies only and never kept. Made shared (std::make_shared), because
/// its routines hold on to it until they end.
class KorvunUser : public std::enable_shared_from_this<KorvunUser> {
public:
    /// The stored account settings; a new record holds none of them.
    struct Settings {
        std::optional<std::string> sessionId;
        std::optional<std::string> email;
        std::optional<std::string> username;
    };

    using OnError = std::function<void(const Error<>&)>;
    using OnNetworkError = std::function<void(const NetworkError&)>;

    explicit KorvunUser(std::string rootURL);

    std::string rootURL; ///< Base address of the account service.
    std::string email;
    std::string username;
    int32_t userId = 0;
    std::string sessionId; ///< Empty while logged out.

    bool isLoggedIn() const { return !sessionId.empty(); }

    void Register(std::string email, std::string username, std::string password, OnError onResult);
    void Login(std::string email, std::string password, OnNetworkError onResult);
    void ExtendSession(OnNetworkError onResult);
    void Logout(OnError onResult);
    void ResetPassword(std::string email, OnError onResult);
    void ResendConfirmation(std::string email, OnError onResult);
    void DeleteAccount(OnError callback);

    /// Copies the session, e-mail and name from the stored record.
    void LoadFromUserSettings();
    /// Copies them into the stored record and has it saved.
    void SaveUserSettings();

    /// Puts the session id on a request as its credentials (the "Authorization" header).
    static void AddSessionHeader(eng::WebRequest& request, const std::string& sessionId);

private:
    eng::Coro IRegister(std::string email, std::string username, std::string password, OnError onResult);
    eng::Coro ILogin(std::string email, std::string password, OnNetworkError onResult);
    eng::Coro IExtendSession(OnNetworkError onResult);
    eng::Coro ILogout(OnError onResult);
    eng::Coro IResetPassword(std::string email, OnError onResult);
    eng::Coro IResendConfirmation(std::string email, OnError onResult);
    eng::Coro IDeleteAccount(OnError callback);
};

} // namespace com::korvunworks::foundation
