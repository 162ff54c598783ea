#pragma once

#include "game/app/settings/NativeCloud.h"
#include "game/app/shell/Analytics.h"
#include "game/app/shell/App.h"
#include "game/app/shell/ExitData.h"
#include "game/app/shell/LaunchData.h"

#include "tests/game/app/platform/AnalyticsTestAccess.h"
#include "tests/game/app/platform/NativeCloudTestAccess.h"
#include <gtest/gtest.h>

namespace korvun::game::test {

/// The application's program-wide state: queued analytics and the exit records for the menus, the shared
/// settings, the cloud store's outgoing copy and receivers, and the launch set up for the next level. The scope
/// resets it when it ends, and when it starts (all of it, or only the queues where a test made settings
/// before), so a test finds the program as a fresh one would, whichever test ran before it in the same process.
/// Tests reach these resets through this scope rather than one by one.
class ScopedAppState {
public:
    enum class AtStart { ResetAll, KeepSettings };

    explicit ScopedAppState(AtStart start = AtStart::ResetAll)
    {
        if (start == AtStart::ResetAll)
            ResetAll();
        else
            ResetQueues();
    }
    ~ScopedAppState() { ResetAll(); }
    ScopedAppState(const ScopedAppState&) = delete;
    ScopedAppState& operator=(const ScopedAppState&) = delete;

private:
    static void ResetQueues()
    {
        AnalyticsTestAccess::ForgetQueuedHits();
        static_cast<void>(ExitData::TakeAll());
    }
    static void ResetAll()
    {
        ResetQueues();
        App::ForgetSharedSettings();
        NativeCloudTestAccess::Reset();
    }
};

/// A test that holds the application's program-wide state in its scope for its whole run.
class AppStateTest : public ::testing::Test {
private:
    ScopedAppState m_state;
};

} // namespace korvun::game::test
