#pragma once

#include "foundation/core/RoutineRunner.h"
#include "foundation/core/Singleton.h"
#include "tests/support/TempFolder.h"

#include "eng/test/Harness.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

namespace com::korvunworks::foundation::test {

inline void WriteText(const std::filesystem::path& file, const std::string& text)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

inline std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// A running engine with the main-thread job runner and a folder of scenario folders: worker results arrive
/// when frames are pumped.
class ScenarioFolderRig {
public:
    ScenarioFolderRig() { korvun::engine::Singleton<korvun::engine::RoutineRunner>::EnsureInstanceExists(); }

    /// Steps frames until `done` answers true (or about two seconds have passed); answers `done()`.
    bool PumpUntil(const std::function<bool()>& done)
    {
        for (int i = 0; i < 1000 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            harness.Step();
        }
        return done();
    }

    /// A scenario folder under the root holding the given group files ("{}" each unless told).
    std::filesystem::path Folder(const std::string& name, std::initializer_list<std::string> files)
    {
        const std::filesystem::path folder = root.Path() / name;
        std::filesystem::create_directories(folder);
        for (const std::string& file : files)
            WriteText(folder / file, "{}");
        return folder;
    }

    eng::test::Harness harness;
    test_support::TempFolder root { "scenario-root" };
};

} // namespace com::korvunworks::foundation::test
