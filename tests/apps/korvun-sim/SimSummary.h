#pragma once

// A korvun-sim run's summary, and where two summaries' saved chapters part.

#include "tests/apps/korvun-sim/SimRun.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <string>

namespace korvun::sim::test {

/// The summary on the run's last line; an empty object when that line is not one.
inline nlohmann::json Summary(const SimRun& run)
{
    const nlohmann::json summary = nlohmann::json::parse(LastLine(run.output), nullptr, false);
    return summary.is_discarded() ? nlohmann::json::object() : summary;
}

/// The names of the chapters that differ between two summaries' records, or are in only one of them.
inline std::string DifferingChapters(const nlohmann::json& expected, const nlohmann::json& actual)
{
    std::string differing;
    const nlohmann::json left = expected.value("chapters", nlohmann::json::array());
    const nlohmann::json right = actual.value("chapters", nlohmann::json::array());
    for (size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
        if (i < left.size() && i < right.size() && left[i] == right[i]) continue;
        const nlohmann::json& chapter = i < left.size() ? left[i] : right[i];
        differing += (differing.empty() ? "" : ", ") + chapter.value("name", std::string());
    }
    return differing;
}

} // namespace korvun::sim::test
