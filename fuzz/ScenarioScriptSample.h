#pragma once

// The script file the scenario script target keeps signed in its scenario folder, and its seeds name.

#include <string_view>

namespace fuzz_scenario_script {

inline constexpr std::string_view kSignedScript
    = R"({"version":1,"events":[{"name":"wells","global":"return true","maxfire":1}]})";

} // namespace fuzz_scenario_script
