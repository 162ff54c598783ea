// The scenario-sharing server's replies: the first byte picks the reply (the common record, an account reply,
// a listing, a download or an update-check reply, and the status it came with), the rest is the body. Whatever
// the body holds, a reply comes back; one that is not ok names its kind and carries a reason, a listing never
// holds more rows than the page asked for, and an accepted download names a web address.

#include "fuzz/FuzzSupport.h"

#include "foundation/server/KorvunServer.h"
#include "foundation/server/KorvunUGC.h"
#include "foundation/server/KorvunUserReplies.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace {

using com::korvunworks::foundation::KorvunServer;
using com::korvunworks::foundation::KorvunUGC;
using com::korvunworks::foundation::KorvunUserLoginOrRegisterResponse;

template <class T> void CheckReply(bool answered, int64_t status, std::span<const uint8_t> body)
{
    const T reply = KorvunServer::ReplyFromBody<T>(answered, status, body);
    if (reply.ok) {
        if (!answered || body.empty()) vesko_fuzz::Broken("a missing answer read as ok");
        return;
    }
    if (reply.error.empty()) vesko_fuzz::Broken("a failed reply without a reason");
    if (reply.type.empty()) vesko_fuzz::Broken("a failed reply without its kind");
    if ((!answered || body.empty()) && reply.type != "network")
        vesko_fuzz::Broken("a missing answer not a network failure");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vesko_fuzz::Environment::Get();
    if (size == 0) return 0;
    const uint8_t pick = data[0];
    const std::span<const uint8_t> body = vesko_fuzz::Bytes(data + 1, size - 1);
    const std::string_view text = vesko_fuzz::Text(data + 1, size - 1);
    const bool answered = (pick & 0x40) == 0;
    const int64_t status = (pick & 0x80) ? 404 : 200;
    switch (pick % 5) {
    case 0:
        CheckReply<KorvunServer::Response>(answered, status, body);
        break;
    case 1:
        CheckReply<KorvunUserLoginOrRegisterResponse>(answered, status, body);
        break;
    case 2: {
        const uint32_t largest = 1u + (pick >> 3) % 50u;
        auto list = KorvunUGC::ReadScenarioList(text, largest);
        if (list.HasError() && list.ErrorText().empty()) vesko_fuzz::Broken("a refused listing without a reason");
        if (!list.HasError() && list.GetValue().size() > largest) vesko_fuzz::Broken("a listing longer than its page");
        break;
    }
    case 3: {
        auto download = KorvunUGC::ReadDownloadReply(text);
        if (download.HasError() && download.ErrorText().empty())
            vesko_fuzz::Broken("a refused download without a reason");
        if (!download.HasError()) {
            const std::string& url = download.GetValue().downloadUrl;
            if (!url.starts_with("https://") && !url.starts_with("http://"))
                vesko_fuzz::Broken("a download accepted from an address that is not a web address");
        }
        break;
    }
    default: {
        KorvunUGC::ScenarioUpdateRequestMeta update;
        static_cast<void>(eng::FromJsonText(update, text));
        break;
    }
    }
    return 0;
}
