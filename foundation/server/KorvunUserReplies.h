#pragma once

#include "foundation/server/KorvunServer.h"

#include <cstdint>
#include <string>

namespace com::korvunworks::foundation {

/// The reply to a registration, login or session extension.
struct KorvunUserLoginOrRegisterResponse : KorvunServer::Response {
    std::string username;
    int32_t uid = 0; ///< The user id.
    std::string sid; ///< The session id.
    void Reflect(eng::Fields& f);
};

/// The reply to a password reset; its message is not passed on.
struct KorvunUserForgotPasswordResponse : KorvunServer::Response {
    std::string message;
    void Reflect(eng::Fields& f);
};

} // namespace com::korvunworks::foundation
