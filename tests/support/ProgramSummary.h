#pragma once

// The headless programs end their output with a JSON summary on a line of its own.

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>

namespace test_support {

/// The last line of the output that starts a JSON object, read; an empty object when none reads as one.
inline nlohmann::json LastSummary(const std::string& output)
{
    std::istringstream lines(output);
    std::string line, last;
    while (std::getline(lines, line))
        if (!line.empty() && line.front() == '{') last = line;
    const nlohmann::json parsed = nlohmann::json::parse(last, nullptr, false);
    return parsed.is_object() ? parsed : nlohmann::json::object();
}

} // namespace test_support
