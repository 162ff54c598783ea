#include "game/matchrecords/lobby/BanListRequestHandler.h"

#include "game/app/settings/ServerMessages.h"
#include "game/app/shell/GameServiceEndpoint.h"

#include "eng/net/WebRequest.h"

namespace korvun::game {

eng::Coro BanListRequestHandler::GetBanStatus(uint64_t storeUserId, std::function<void(bool banned)> onSuccess,
    std::function<void(const std::string& error)> onFail)
{
    auto request = GameServiceEndpoint::WithTimeout(
        eng::WebRequest::Get(GameServiceEndpoint::Url("/quellmark/mpstats/banlist/check")
            + "?type=steamid&id=" + std::to_string(storeUserId)));
    co_yield GameServiceEndpoint::SendOrFail(request);
    if (request->result() != eng::WebRequestResult::Success) {
        if (onFail) onFail(request->error());
        co_return;
    }
    BanListGETResponse reply;
    // An empty or unreadable reply means not banned.
    const bool read = !request->ReadJson(reply).HasError();
    if (onSuccess) onSuccess(read && reply.ban == "true");
}

} // namespace korvun::game
