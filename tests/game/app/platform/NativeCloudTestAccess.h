#pragma once

#include "game/app/settings/NativeCloud.h"

namespace korvun::game {

/// What a test may do to the cloud store that otherwise lives for the run.
struct NativeCloudTestAccess {
    /// Empties the outgoing copy and drops the receivers and the store.
    static void Reset() { NativeCloud::State() = NativeCloud::Store {}; }
};

} // namespace korvun::game
