/*
 * Writes the text of an orders file into the system's temporary folder and returns the path for
 * --orders; nothing here deletes the file, so that is left to the caller.
 */
#pragma once

// Every headless game's cases write their orders files the same way.

#include "game/app/progress/Achievement.h"
#include "game/app/settings/CloudSettings.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/tables/Staff.h"
#include "tests/apps/korvun-sim/SimRun.h"
#include "tests/game/zoneprojects/PackagedSheets.h"
#include "tests/support/TempFolder.h"

#include "eng/io/Files.h"
#include "eng/io/Folders.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace korvun::sim::test {

/// An orders file in the test's temporary folder.
inline std::string OrdersFile(const std::string& name, const std::string& text)
{
    // The process id keeps test processes that run side by side apart; within one process a
    // repeated name overwrites the earlier file.
    const std::filesystem::path path = std::filesystem::temp_directory_path()
        / ("korvun-sim-orders-" + std::to_string(::getpid()) + "-" + name + ".json");
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

} // namespace korvun::sim::test
