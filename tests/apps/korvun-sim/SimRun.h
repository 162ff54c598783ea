#pragma once

#include "tests/support/TempFolder.h"

#include "tests/support/SourceDir.h"
#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace korvun::sim::test {

struct SimRun {
    int exit_code = -1;
    std::string output; ///< Standard output and error together.
};

/// Runs korvun-sim with its own fresh data folder, so a finished game records its results nowhere else;
/// `environment` holds further variable settings for the run ("VESKO_DATA_ROOT='...'").
inline SimRun RunSim(
    const std::string& arguments, const std::string& data_dir = {}, const std::string& environment = {})
{
    SimRun run;
    const test_support::TempFolder fresh("korvun-sim-data");
    const std::string folder = data_dir.empty() ? fresh.Path().string() : data_dir;
    std::string command
        = environment + " VESKO_DATA_DIR='" + folder + "' " + std::string(KORVUN_SIM_PATH) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 256> buffer {};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe))
        run.output += buffer.data();
    int status = pclose(pipe);
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

inline std::string FixtureLevel()
{
    return std::string(VESKO_SOURCE_DIR) + "/tests/fixtures/world/levels/Fixture2d.json";
}

/// The last line of the output, where the summary stands.
inline std::string LastLine(const std::string& output)
{
    std::string text = output;
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    const size_t start = text.rfind('\n');
    return start == std::string::npos ? text : text.substr(start + 1);
}

} // namespace korvun::sim::test
