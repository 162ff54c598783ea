#pragma once

#include "foundation/core/Error.h"
#include "foundation/data/ZipManager.h"

#include "eng/io/Files.h"
#include "eng/net/CurlTransport.h"
#include "eng/test/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PersistentTempFolder.h"
#include "tests/support/ScenarioSharingServer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>

namespace server_tests {

namespace fs = std::filesystem;

/// A headless engine with the game's real web transport, a fresh persistent folder, a captured log and a local
/// sharing server: what a client of the server meets in the game, on 127.0.0.1.
class ServerTestRig : public ::testing::Test {
protected:
    void SetUp() override { harness.GetBackend().SetTransport(std::make_unique<eng::CurlTransport>()); }

    /// Runs frames until the condition holds (the local server answers in milliseconds).
    bool RunUntil(const std::function<bool()>& condition, int frames = 5000)
    {
        for (int frame = 0; frame < frames; ++frame) {
            if (condition()) return true;
            harness.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }
    /// Runs a routine on the engine until it has finished.
    bool RunToEnd(eng::Coro routine, int frames = 5000)
    {
        bool finished = false;
        auto wrapper = [](eng::Coro inner, bool& done) -> eng::Coro {
            co_yield std::move(inner);
            done = true;
        };
        harness.GetEngine().Coros().Start(wrapper(std::move(routine), finished));
        return RunUntil([&] { return finished; }, frames);
    }

    /// The files under a folder with their bytes (paths relative to it).
    static std::map<std::string, std::string> Files(const fs::path& folder)
    {
        std::map<std::string, std::string> files;
        if (!fs::exists(folder)) return files;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                files[fs::relative(entry.path(), folder).generic_string()] = eng::ReadFileText(entry.path()).Value();
        return files;
    }
    /// The bytes of a zip archive of the folder, its entries under a top folder of the given name.
    std::string ArchiveOf(const std::map<std::string, std::string>& files, const std::string& top = "scenario")
    {
        static int s_count = 0;
        const fs::path folder = scratch.Path() / ("pack" + std::to_string(s_count)) / top;
        for (const auto& [name, bytes] : files) {
            fs::create_directories((folder / name).parent_path());
            EXPECT_FALSE(eng::WriteFileText(folder / name, bytes).HasError());
        }
        const fs::path archive = scratch.Path() / ("pack" + std::to_string(s_count++) + ".zip");
        korvun::engine::ZipManager::CreateZipArchive(folder.string(), archive.string(), true);
        return eng::ReadFileText(archive).Value();
    }

    test_support::LogCapture log;
    test_support::PersistentTempFolder persistent { "vesko-sharing" };
    test_support::TempFolder scratch { "vesko-sharing-scratch" };
    // The server outlives the engine, whose transport closes its kept-alive connections as it goes: the server
    // then stops at once instead of waiting out their idle time.
    test_support::ScenarioSharingServer server;
    eng::test::Harness harness;
};

} // namespace server_tests
