#pragma once

#include "foundation/core/Error.h"

#include <cstddef>
#include <optional>
#include <string>

namespace com::korvunworks::foundation {
class Scenario;
struct SCPath;
struct LuaScenarioRoot;
} // namespace com::korvunworks::foundation

namespace korvun::game {

/// A snippet or name that holds only white space counts as absent.
bool IsBlankSnippet(const std::string& text);
/// The snippet, or none when it is blank.
std::optional<std::string> SnippetOrNone(const std::string& text);

/// A script file larger than this is not a scenario's events or decisions; it is refused unread.
inline constexpr size_t kMaxScenarioScriptFileBytes = size_t { 4 } << 20;

/// The path of the scenario's script file named by `entry` (the scenario's events or decisions entry, `kind`
/// naming which in messages), when it names one that may be read: a plain file name inside the scenario's
/// folder whose checksum matches. Otherwise none, with an error line naming the file and the cause (a blank
/// name is simply no file). Script files come from other players: nothing outside their folder is read.
std::optional<std::string> ScenarioScriptFile(const com::korvunworks::foundation::Scenario& scenario,
    const com::korvunworks::foundation::SCPath& entry, const char* kind);

/// The script file's records; a reason naming the file and the cause when it cannot be read, is too large or is
/// not a script file.
com::korvunworks::foundation::Error<com::korvunworks::foundation::LuaScenarioRoot> ReadScenarioScriptFile(
    const std::string& fileName);

} // namespace korvun::game
