#pragma once

#include "game/app/settings/CloudSettings.h"

namespace korvun::game {

/// What a test may do to the lifetime statistics that otherwise live for the run.
struct CloudSettingsTestAccess {
    /// Drops what was counted while no settings were read, which the next settings read would otherwise take
    /// over; a record of settings still held stays the current one.
    static void ForgetTheRunsRecord() { CloudSettings::RunRecord().reset(); }
};

} // namespace korvun::game
