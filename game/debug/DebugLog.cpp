/*
 * Keeps the run's recent debug lines in one vector behind logs(), which the other methods read or
 * change. Store stamps a line, appends it, trims the front and then passes the unstamped text on
 * to the ordinary log. Lines hands out that same vector by reference, so a later Store or Clear
 * changes what its caller sees.
 */
#include "game/debug/DebugLog.h"

#include "foundation/core/Log.h"

#include <chrono>
#include <ctime>

namespace korvun::menu {

std::vector<std::string>& DebugLog::logs()
{
    static std::vector<std::string> stored;
    return stored;
}

void DebugLog::Store(std::string_view tag, const std::string& message)
{
    // The local wall time stamps a developer's line; no rule reads it.
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local {};
    localtime_r(&seconds, &local);
    char stamp[16];
    // The text "09:05:07.042" takes twelve characters and its terminator, which fits the sixteen
    // of the buffer.
    std::snprintf(stamp, sizeof(stamp), "%02d:%02d:%02d.%03d", local.tm_hour, local.tm_min, local.tm_sec,
        static_cast<int>(millis));
    std::vector<std::string>& stored = logs();
    stored.push_back(korvun::engine::Format("[{0}] [{1}] {2}", std::string(stamp), std::string(tag), message));
    // Trimming follows the append, so a fifty-first line pushes out the first.
    while (stored.size() > MaxLogEntries)
        stored.erase(stored.begin());
    korvun::engine::Log::Debug("[{0}] {1}", std::string(tag), message);
}

void DebugLog::Clear()
{
    logs().clear();
}

std::string DebugLog::GetAll()
{
    const std::vector<std::string>& stored = logs();
    if (stored.empty()) return "(no debug logs yet)";
    std::string all;
    for (const std::string& line : stored)
        all += (all.empty() ? "" : "\n") + line;
    return all;
}

size_t DebugLog::Count()
{
    return logs().size();
}

const std::vector<std::string>& DebugLog::Lines()
{
    return logs();
}

} // namespace korvun::menu
