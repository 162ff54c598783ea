#include "game/events/ScenarioScriptFile.h"

#include "customscenarios/LuaScenarioRoot.h"
#include "customscenarios/Scenario.h"
#include "foundation/core/Log.h"

#include "eng/io/Files.h"
#include "eng/io/Json.h"

#include <filesystem>
#include <system_error>

namespace korvun::game {

using com::korvunworks::foundation::Error;
using com::korvunworks::foundation::LuaScenarioRoot;
using com::korvunworks::foundation::Scenario;
using com::korvunworks::foundation::SCPath;
using korvun::engine::Log;

namespace {

/// A name that stays inside the folder it is joined to: one plain component, not "." or "..".
bool IsPlainFileName(const std::string& name)
{
    if (name.find_first_of("/\\") != std::string::npos || name.find('\0') != std::string::npos) return false;
    return name != "." && name != "..";
}

} // namespace

bool IsBlankSnippet(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}

std::optional<std::string> SnippetOrNone(const std::string& text)
{
    return IsBlankSnippet(text) ? std::nullopt : std::optional<std::string>(text);
}

std::optional<std::string> ScenarioScriptFile(const Scenario& scenario, const SCPath& entry, const char* kind)
{
    if (IsBlankSnippet(entry.filename)) return std::nullopt;
    std::string folder = scenario.path;
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
    const std::string file = folder + entry.filename;
    if (!IsPlainFileName(entry.filename)) {
        Log::Error("The scenario's {0} file '{1}' is not read: its name leads outside the scenario folder.", kind,
            entry.filename);
        return std::nullopt;
    }
    // The name is plain, but the file may be a link: where it really lies decides, not what it is called.
    std::error_code unresolved;
    const std::filesystem::path real_folder = std::filesystem::canonical(scenario.path, unresolved);
    const std::filesystem::path real_file = std::filesystem::weakly_canonical(file, unresolved);
    const std::filesystem::path inside = real_file.lexically_relative(real_folder);
    if (unresolved || inside.empty() || *inside.begin() == "..") {
        Log::Error("The scenario's {0} file '{1}' is not read: it leads outside the scenario folder.", kind, file);
        return std::nullopt;
    }
    // A folder, a pipe or a device in the file's place is no script file; a missing one is the checksum's to name.
    std::error_code unstated;
    const std::filesystem::file_status status = std::filesystem::status(real_file, unstated);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        Log::Error("The script file '{0}' is not read: {1}.", file,
            std::filesystem::is_directory(status) ? "it is a folder" : "it is not a regular file");
        return std::nullopt;
    }
    // The checksum reads the whole file, so the cap is checked first.
    std::error_code unsized;
    if (const std::uintmax_t size = std::filesystem::file_size(real_file, unsized);
        !unsized && size > kMaxScenarioScriptFileBytes) {
        Log::Error("The script file '{0}' is not read: it holds {1} bytes, more than the {2} a script file may hold.",
            file, std::to_string(size), std::to_string(kMaxScenarioScriptFileBytes));
        return std::nullopt;
    }
    if (!scenario.ValidateChecksum(entry, folder)) {
        Log::Error("Checksum does not match, ignoring file: {0} ({1})", scenario.meta.title, file);
        return std::nullopt;
    }
    return file;
}

Error<LuaScenarioRoot> ReadScenarioScriptFile(const std::string& fileName)
{
    using Result = Error<LuaScenarioRoot>;
    const eng::IoValue<std::string> text = eng::ReadFileText(fileName, kMaxScenarioScriptFileBytes);
    if (text.HasError())
        return Result::Failure("The script file '" + fileName + "' cannot be read: " + text.ErrorText());
    LuaScenarioRoot root;
    if (const eng::IoResult read = eng::FromJsonText(root, text.Value()); read.HasError())
        return Result::Failure("The script file '" + fileName + "' is not a script file: " + read.ErrorText());
    return Result(std::move(root));
}

} // namespace korvun::game
