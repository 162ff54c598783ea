#include "foundation/server/KorvunUGCInternals.h"

#include "foundation/core/Format.h"

#include "eng/coro/Coro.h"
#include "eng/net/WebRequest.h"

#include <cstdio>

namespace com::korvunworks::foundation::ugc_detail {

using namespace std::chrono;

std::string UsDate(sys_seconds when)
{
    const sys_seconds seconds = when;
    const auto day = floor<days>(seconds);
    const year_month_day date { day };
    const hh_mm_ss time { seconds - day };
    char text[32];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(date.month()),
        static_cast<unsigned>(date.day()), static_cast<int>(date.year()), static_cast<int>(time.hours().count()),
        static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
    return text;
}

std::optional<sys_seconds> ParseUsDate(std::string_view text)
{
    // Exactly "MM/dd/yyyy HH:mm:ss": two-digit fields, a four-digit year.
    if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    auto number = [&](std::size_t at, std::size_t length) -> int {
        int value = 0;
        for (std::size_t i = at; i < at + length; ++i) {
            if (text[i] < '0' || text[i] > '9') return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const int month = number(0, 2), day = number(3, 2), year = number(6, 4);
    const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    if (month < 1 || day < 1 || year < 0 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0
        || second > 59)
        return std::nullopt;
    const year_month_day date { std::chrono::year { year }, std::chrono::month { static_cast<unsigned>(month) },
        std::chrono::day { static_cast<unsigned>(day) } };
    if (!date.ok()) return std::nullopt;
    return sys_days { date } + hours { hour } + minutes { minute } + seconds { second };
}

std::filesystem::file_time_type ToFileTime(sys_seconds when)
{
    return std::chrono::file_clock::from_sys(when);
}

std::string Fill(std::string_view format, const std::filesystem::path& path, const eng::IoResult& why)
{
    return korvun::engine::Format(format, path.string(), why.ErrorText());
}

eng::Coro SendAndForget(std::shared_ptr<eng::WebRequest> request)
{
    co_yield request->Send();
}

} // namespace com::korvunworks::foundation::ugc_detail
