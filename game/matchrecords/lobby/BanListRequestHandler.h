#pragma once

#include "eng/coro/Coro.h"

#include <cstdint>
#include <functional>
#include <string>

namespace korvun::game {

/// Whether a store user may play multiplayer.
class BanListRequestHandler {
public:
    /// The routine of one check: exactly one of the callbacks runs once the reply is in. Stopping the routine
    /// (the menu's Cancel) calls neither.
    static eng::Coro GetBanStatus(uint64_t storeUserId, std::function<void(bool banned)> onSuccess,
        std::function<void(const std::string& error)> onFail);
};

} // namespace korvun::game
