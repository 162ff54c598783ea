#pragma once

#include "tests/support/Bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace test_support {

/// Checks a folder a content script drew against the committed one: each drawn file equal to its committed twin,
/// and no committed file the script no longer draws. Answers the names drawn.
inline std::set<std::string> ExpectFolderIsWhatTheScriptDrew(
    const std::filesystem::path& drawn, const std::filesystem::path& committed)
{
    std::set<std::string> made;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(drawn)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        made.insert(name);
        EXPECT_EQ(FileBytes(entry.path()), FileBytes(committed / name)) << "run the script and commit";
    }
    std::set<std::string> kept;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(committed))
        kept.insert(entry.path().filename().string());
    EXPECT_EQ(made, kept) << "a committed file the script does not draw";
    return made;
}

} // namespace test_support
