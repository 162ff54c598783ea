#pragma once

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace test_support {

/// A test with a fresh, empty folder of its own, removed afterwards.
class TempFolderTest : public ::testing::Test {
protected:
    TempFolder temp { "vesko-tests" };
    std::filesystem::path folder = temp.Path();
};

} // namespace test_support
