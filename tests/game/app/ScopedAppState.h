#pragma once

#include "game/app/settings/GameSettings.h"
#include "game/app/settings/NativeCloud.h"
#include "game/app/shell/Analytics.h"
#include "game/app/shell/App.h"
#include "game/app/shell/ExitData.h"
#include "game/app/shell/LaunchData.h"

#include "tests/game/app/platform/AnalyticsTestAccess.h"
#include "tests/game/app/platform/NativeCloudTestAccess.h"
#include "tests/game/app/settings/CloudSettingsTestAccess.h"

#include "foundation/data/FileStreamStrategy.h"

#include <gtest/gtest.h>

namespace korvun::game::test {

/// The settings as a new run of the program finds them: the file's background write is waited for, the shared
/// settings go, and so do the lifetime statistics counted while none were read (map wins among them), which the
/// next settings read would otherwise add to their own folder's.
inline void ForgetProgramSettings()
{
    if (App::areSharedSettingsLoaded())
        if (auto* file = dynamic_cast<korvun::engine::FileStreamStrategy*>(App::sharedSettings().fileStrategy.get()))
            file->WaitForBackgroundWrite();
    App::ForgetSharedSettings();
    CloudSettingsTestAccess::ForgetTheRunsRecord();
}

/// The application's program-wide state: queued analytics and the exit records for the menus, the shared
/// settings and the run's lifetime statistics, the cloud store's outgoing copy and receivers, and the launch set up for
/// the next level. The scope resets it when it ends, and when it starts (all of it, or only the queues where a test
/// made settings before), so a test finds the program as a fresh one would, whichever test ran before it in the same
/// process. Tests reach these resets through this scope rather than one by one.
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
        ForgetProgramSettings();
        NativeCloudTestAccess::Reset();
    }
};

/// A test that holds the application's program-wide state in its scope for its whole run.
class AppStateTest : public ::testing::Test {
private:
    ScopedAppState m_state;
};

} // namespace korvun::game::test
