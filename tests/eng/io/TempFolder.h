/*
 * Gives one gtest case a private folder under the temp directory, named after suite, test and
 * process id, so tests running side by side do not share files.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace eng_test {

/// A fresh, empty folder for one test, removed afterwards.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::path(::testing::TempDir()) / "vesko-io-tests"
            / (std::string(info->test_suite_name()) + "." + info->name() + "." + std::to_string(::getpid()));
        // Clears leftovers of a run that ended before TearDown.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

} // namespace eng_test
