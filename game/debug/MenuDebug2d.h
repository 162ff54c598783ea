#pragma once

#include "game/debug/MenuDebug.h"

#include "eng/core/Clock.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class Transform;
}

namespace korvun::game {
class DoRUV2d;
}

namespace korvun::menu {

/// The phone's developer screen: the dump, and the buttons that try the cloud sync, the sign-in, the local
/// notifications and the clock, made the first time it shows.
class MenuDebug2d : public MenuDebug {
    ENG_SCRIPT(MenuDebug2d, 0)

public:
    /// One of the 180 buttons that schedule test notifications at a time of day.
    struct TimedButton {
        enum class Kind { Today, Tomorrow, FourTimesToday };
        Kind kind = Kind::Today;
        int32_t hour = 0;
        int32_t minute = 0;
        std::vector<int32_t> ids;
        std::string Label() const;
    };
    /// Hours 10 to 19, six minutes an hour; ids from 13: one each today, one each tomorrow, four each "4x".
    static std::vector<TimedButton> TimedButtons();
    /// What a click on it schedules: the first due time in UTC (at `now`'s second) and the step between ids.
    struct Schedule {
        eng::Clock::UtcTime due;
        std::chrono::seconds interval;
        std::string title;
        std::string body;
    };
    static Schedule ScheduleOf(const TimedButton& button, eng::Clock::UtcTime now);
    /// "MM/dd/yy HH:mm:ss" of a UTC time.
    static std::string FormatUtc(eng::Clock::UtcTime time);

    korvun::game::DoRUV2d* mainMenu2d() const;

    static MenuDebug2d& Build(eng::Transform& canvas);

    void WillShowFirstTime() override;
    std::string TestOldSave(const std::string& rpath) override { return MenuDebug::TestOldSave(rpath); }

private:
    eng::Clock::UtcTime NowUtc() const;
    void ScheduleTest(const std::string& title, std::chrono::seconds fromNow, int32_t id) const;
};

} // namespace korvun::menu
