#pragma once

// The world hashes kept for the scripted games, one file for every test that plays one. Run a test with
// VESKO_UPDATE_DETERMINISM_HASHES=1, one at a time, to keep the hashes of a deliberate rules change.

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace korvun::sim::test {

inline std::filesystem::path KeptHashFixture()
{
    return std::filesystem::path(VESKO_SOURCE_DIR) / "tests" / "fixtures" / "world" / "determinism" / "hashes.json";
}

inline nlohmann::json KeptHashes()
{
    std::ifstream file(KeptHashFixture());
    const nlohmann::json hashes = nlohmann::json::parse(file, nullptr, false);
    return hashes.is_object() ? hashes : nlohmann::json::object();
}

inline bool UpdatingKeptHashes()
{
    const char* update = std::getenv("VESKO_UPDATE_DETERMINISM_HASHES");
    return update != nullptr && std::string_view(update) == "1";
}

/// Compares a run's hash with the one kept under `name`, or keeps it when a rules change is being recorded.
inline void ExpectKeptHash(const std::string& name, const std::string& hash)
{
    if (UpdatingKeptHashes()) {
        nlohmann::json hashes = KeptHashes();
        hashes[name] = hash;
        std::ofstream(KeptHashFixture()) << hashes.dump(4) << '\n';
        return;
    }
    EXPECT_EQ(hash, KeptHashes().value(name, std::string()))
        << "the rules changed the game's outcome; when meant, rerun with VESKO_UPDATE_DETERMINISM_HASHES=1";
}

} // namespace korvun::sim::test
