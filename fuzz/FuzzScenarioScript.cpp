// A shared custom scenario's scripts: the first byte picks its script file ("scripts.json", the events and
// decisions its scripts run) or the list that names and vouches for it ("scenario.json"), the rest is the text.
// A script file signed as the game signs one is found inside its folder and read, or refused naming the file;
// what it reads writes out and reads back to the very same text. A list is refused naming its file, or reads
// back the same, and a file it names is read only when the name is a plain one, the file lies inside the folder
// (a link leading out of it is not followed) and its checksum is the one the list gives.

#include "fuzz/FuzzSupport.h"
#include "fuzz/ScenarioScriptSample.h"

#include "game/events/ScenarioScriptFile.h"

#include "customscenarios/LuaScenarioRoot.h"
#include "customscenarios/Scenario.h"
#include "customscenarios/ScenarioChecksum.h"

#include "eng/io/Files.h"
#include "eng/io/Json.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;
using namespace com::korvunworks::foundation;

/// A scenario folder with a signed script file, and a link beside it to a signed file outside the folder.
struct Folder {
    Folder()
    {
        const fs::path root = vesko_fuzz::Environment::Get().Persistent() / "custom_scenarios";
        folder = root / "fuzz";
        fs::create_directories(folder);
        const fs::path outside = root / "outside.json";
        if (eng::WriteFileText(folder / "signed.json", fuzz_scenario_script::kSignedScript).HasError()
            || eng::WriteFileText(outside, fuzz_scenario_script::kSignedScript).HasError())
            vesko_fuzz::Broken("cannot write the scenario folder");
        std::error_code ignored;
        fs::remove(folder / "link.json", ignored);
        fs::create_symlink(outside, folder / "link.json");
        scenario.path = folder.string();
    }
    fs::path folder;
    Scenario scenario;
};

Folder& TheFolder()
{
    static Folder folder;
    return folder;
}

std::optional<std::string> SignatureOf(const fs::path& file)
{
    const eng::IoValue<std::string> text = eng::ReadFileText(file);
    if (text.HasError()) return std::nullopt;
    return ScenarioChecksum(text.Value(), ScenarioChecksumKey());
}

void ScriptFile(Folder& folder, std::span<const uint8_t> bytes)
{
    const fs::path file = folder.folder / "scripts.json";
    if (eng::WriteFileBytes(file, bytes).HasError()) vesko_fuzz::Broken("cannot write the script file");
    const std::optional<std::string> signature = SignatureOf(file);
    if (!signature) return; // not text the checksum is taken of
    if (korvun::game::ScenarioScriptFile(folder.scenario, { "scripts.json", *signature + "0" }, "events"))
        vesko_fuzz::Broken("a script file read under another checksum");
    const std::optional<std::string> found
        = korvun::game::ScenarioScriptFile(folder.scenario, { "scripts.json", *signature }, "events");
    if (!found) {
        if (bytes.size() <= korvun::game::kMaxScenarioScriptFileBytes)
            vesko_fuzz::Broken("a signed script file inside its folder was not found");
        return;
    }
    const Error<LuaScenarioRoot> read = korvun::game::ReadScenarioScriptFile(*found);
    if (read.HasError()) {
        if (read.ErrorText().find(*found) == std::string::npos)
            vesko_fuzz::Broken("a script file refused without its name");
        return;
    }
    const std::string written = eng::ToJsonText(read.GetValue());
    LuaScenarioRoot again;
    if (eng::FromJsonText(again, written).HasError()) vesko_fuzz::Broken("a script file's own text was refused");
    if (eng::ToJsonText(again) != written) vesko_fuzz::Broken("a script file read back differently");
}

/// Whether the game may read the file a list names: a plain name of a file inside the folder, links resolved,
/// whose checksum is the list's.
bool MayBeRead(const Folder& folder, const SCPath& entry)
{
    const std::string& name = entry.filename;
    if (name.empty() || name == "." || name == ".."
        || name.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos)
        return false;
    std::error_code missing;
    const fs::path real = fs::canonical(folder.folder / name, missing);
    if (missing || real.parent_path() != fs::canonical(folder.folder, missing) || !fs::is_regular_file(real, missing))
        return false;
    return SignatureOf(real) == entry.hash;
}

void ScriptList(Folder& folder, std::string_view text)
{
    const std::string where = (folder.folder / ScenarioScripts::Filename).string();
    const Error<ScenarioScripts> read = ScenarioScripts::FromText(text, where);
    if (read.HasError()) {
        if (read.ErrorText().find(where) == std::string::npos)
            vesko_fuzz::Broken("a script list refused without its name");
        return;
    }
    const ScenarioScripts& scripts = read.GetValue();
    const std::string written = eng::ToJsonText(scripts);
    const Error<ScenarioScripts> again = ScenarioScripts::FromText(written, where);
    if (again.HasError() || eng::ToJsonText(again.GetValue()) != written)
        vesko_fuzz::Broken("a script list read back differently");
    for (const SCPath* entry : { &scripts.events, &scripts.decisions }) {
        if (korvun::game::IsBlankSnippet(entry->filename)) continue;
        const std::optional<std::string> found = korvun::game::ScenarioScriptFile(folder.scenario, *entry, "events");
        if (found.has_value() != MayBeRead(folder, *entry))
            vesko_fuzz::Broken(found ? "a script file read that may not be" : "a script file that may be read was not");
        if (found && fs::path(*found).filename() != fs::path(entry->filename).filename())
            vesko_fuzz::Broken("another file read than the list names");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    Folder& folder = TheFolder();
    if (data[0] % 2 == 0)
        ScriptFile(folder, vesko_fuzz::Bytes(data + 1, size - 1));
    else
        ScriptList(folder, vesko_fuzz::Text(data + 1, size - 1));
    return 0;
}
