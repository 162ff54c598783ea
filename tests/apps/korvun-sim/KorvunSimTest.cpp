#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

struct SimRun {
    int exit_code = -1;
    std::string output; ///< Standard output and error together.
};

SimRun RunSim(const std::string& arguments)
{
    SimRun run;
    std::string command = std::string(KORVUN_SIM_PATH) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 256> buffer {};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe))
        run.output += buffer.data();
    int status = pclose(pipe);
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(KorvunSimTest, RunsTheFramesAskedForAndSummarisesThem)
{
    const std::pair<const char*, const char*> cases[] = {
        { "--frames 120", "korvun-sim: ran 120 frames, 2.000 simulated seconds\n" },
        { "--frames=3", "korvun-sim: ran 3 frames, 0.050 simulated seconds\n" },
        { "--frames 0", "korvun-sim: ran 0 frames, 0.000 simulated seconds\n" },
    };
    for (auto [arguments, summary] : cases) {
        SCOPED_TRACE(arguments);
        SimRun run = RunSim(arguments);
        EXPECT_EQ(run.exit_code, 0);
        EXPECT_EQ(run.output, summary);
    }
}

TEST(KorvunSimTest, RefusesWhatItDoesNotUnderstandWithUsage)
{
    const char* refused[]
        = { "", "--frames", "--frames -1", "--frames 12x", "--frames 1 --frames 2", "--turns 3", "--frames 5 extra" };
    for (const char* arguments : refused) {
        SCOPED_TRACE(arguments);
        SimRun run = RunSim(arguments);
        EXPECT_EQ(run.exit_code, 2);
        EXPECT_NE(run.output.find("usage: korvun-sim --frames N"), std::string::npos);
        EXPECT_EQ(run.output.find("ran "), std::string::npos);
    }
    SimRun help = RunSim("--help");
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_EQ(help.output.rfind("usage: korvun-sim", 0), 0u);
}

} // namespace
