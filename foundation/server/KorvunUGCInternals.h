#pragma once

// What the browsing and the publishing halves of the scenario client share; not for other users.

#include "foundation/core/Log.h"
#include "foundation/server/KorvunUGC.h"

#include "eng/io/IoResult.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng {
class WebRequest;
}

namespace com::korvunworks::foundation {

/// What a routine copies from its client when it starts, so it never reaches back into the client.
struct KorvunUGC::Context {
    std::string rootURL;
    std::shared_ptr<KorvunUser> user;
    GetSessionTokenParameter token;
};

namespace ugc_detail {

template <class R> struct Failure;
template <class T> struct Failure<Error<T>> {
    static Error<T> Make(const std::string& text) { return Error<T>::Failure(text); }
};
template <> struct Failure<Error<>> {
    static Error<> Make(const std::string& text) { return Error<>(text); }
};

template <class F> struct CallbackArgument;
template <class A> struct CallbackArgument<std::function<void(const A&)>> {
    using type = A;
};

/// "MM/dd/yyyy HH:mm:ss" of a UTC time.
std::string UsDate(std::chrono::sys_seconds when);
/// A time read exactly in that form; none otherwise.
std::optional<std::chrono::sys_seconds> ParseUsDate(std::string_view text);
std::filesystem::file_time_type ToFileTime(std::chrono::sys_seconds when);
/// One of the local-step texts: the path and the file layer's reason.
std::string Fill(std::string_view format, const std::filesystem::path& path, const eng::IoResult& why);
/// Sends the request and waits for it; the reply is not read.
eng::Coro SendAndForget(std::shared_ptr<eng::WebRequest> request);

} // namespace ugc_detail

template <class Callback> void KorvunUGC::PropagateError(const std::string& errorMessage, const Callback& callback)
{
    using Argument = std::remove_cvref_t<typename ugc_detail::CallbackArgument<Callback>::type>;
    if (callback) {
        callback(ugc_detail::Failure<Argument>::Make(errorMessage));
        return;
    }
    korvun::engine::Log::Error(errorMessage);
}

} // namespace com::korvunworks::foundation
