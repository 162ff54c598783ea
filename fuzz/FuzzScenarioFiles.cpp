// A shared custom scenario's files beside its region: the first byte picks the file ("meta.json",
// "overview.json", "zones.json", "civilian.json", "military.json", "insurgent.json", "initiatives.json", or the
// initiatives group's sheets "techs.csv" and "actions.csv"), the rest is its text. A group file is refused
// naming the file, or read (initial values, the text's keys, sanitising, the group's own checks) into a group
// that writes out a text which reads back into a fresh group and writes the very same text. A sheet is read
// from a scenario folder with the group's other files in place: refused naming the sheet, or its rows save into
// another folder and read back from there to files of the same bytes.

#include "fuzz/FuzzSupport.h"

#include "customscenarios/AllScenarioGroups.h"

#include "eng/core/Fields.h"
#include "eng/io/Files.h"
#include "eng/io/Json.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace com::korvunworks::foundation;

std::unique_ptr<ScenarioVariables> Group(uint8_t pick)
{
    switch (pick) {
    case 0:
        return std::make_unique<MetaVariables>();
    case 1:
        return std::make_unique<OverviewVariables>();
    case 2:
        return std::make_unique<ZoneVariables>();
    case 3:
        return std::make_unique<CivilianVariables>();
    case 4:
        return std::make_unique<MilitaryVariables>();
    case 5:
        return std::make_unique<InsurgentVariables>();
    default:
        return std::make_unique<InitiativeVariables>();
    }
}

std::string Written(ScenarioVariables& group)
{
    eng::Fields fields;
    group.Reflect(fields);
    return eng::FieldsToJsonText(fields);
}

void GroupFile(uint8_t pick, std::string_view text)
{
    const std::unique_ptr<ScenarioVariables> group = Group(pick);
    const std::string where = "scenarios/fuzz/" + group->GetFilename().value_or("?");
    const Error<> read = group->ReadText(text, where);
    if (read.HasError()) {
        if (read.ErrorText().find(where) == std::string::npos)
            vesko_fuzz::Broken("a group file refused without its name");
        return;
    }
    const std::string written = Written(*group);
    const std::unique_ptr<ScenarioVariables> again = Group(pick);
    if (const Error<> back = again->ReadText(written, where); back.HasError())
        vesko_fuzz::Broken("a group's own text was refused");
    if (Written(*again) != written) vesko_fuzz::Broken("a group's own text read back differently");
}

std::optional<std::vector<uint8_t>> BytesOf(const fs::path& file)
{
    eng::IoValue<std::vector<uint8_t>> bytes = eng::ReadFileBytes(file);
    if (bytes.HasError()) return std::nullopt;
    return std::move(bytes.Value());
}

void Sheet(std::string_view name, std::span<const uint8_t> bytes)
{
    const fs::path root = vesko_fuzz::Environment::Get().Persistent() / "scenarios";
    const fs::path folder = root / "fuzz";
    const fs::path saved = root / "saved";
    const fs::path again = root / "again";
    // The folders are made once; a save writes both sheets, or removes one whose list is empty.
    [[maybe_unused]] static const bool made = [&] {
        for (const fs::path& each : { folder, saved, again })
            fs::create_directories(each);
        if (eng::WriteFileText(folder / "initiatives.json", "{}").HasError())
            vesko_fuzz::Broken("cannot write the scenario folder");
        return true;
    }();
    std::error_code ignored;
    for (const std::string_view each : { InitiativeVariables::TECHS_FILE_NAME, InitiativeVariables::ACTIONS_FILE_NAME })
        if (each != name) fs::remove(folder / each, ignored);
    if (eng::WriteFileBytes(folder / name, bytes).HasError()) vesko_fuzz::Broken("cannot write the scenario folder");

    InitiativeVariables group;
    if (const Error<> read = group.Load(folder.string())(); read.HasError()) {
        if (vesko_fuzz::Verbose()) std::fprintf(stderr, "refused: %s\n", read.ErrorText().c_str());
        if (read.ErrorText().find(std::string(name)) == std::string::npos)
            vesko_fuzz::Broken("a sheet refused without its name");
        return;
    }
    if (group.Save(saved.string())().HasError()) vesko_fuzz::Broken("the rows read could not be saved");
    InitiativeVariables back;
    if (back.Load(saved.string())().HasError()) vesko_fuzz::Broken("saved rows were refused");
    if (back.Save(again.string())().HasError()) vesko_fuzz::Broken("rows read back could not be saved");
    for (const std::string_view each : { InitiativeVariables::TECHS_FILE_NAME, InitiativeVariables::ACTIONS_FILE_NAME })
        if (BytesOf(saved / each) != BytesOf(again / each)) vesko_fuzz::Broken("saved rows read back differently");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vesko_fuzz::Environment::Get();
    if (size == 0) return 0;
    const uint8_t pick = data[0] % 9;
    if (pick == 7) {
        Sheet(InitiativeVariables::TECHS_FILE_NAME, vesko_fuzz::Bytes(data + 1, size - 1));
    } else if (pick == 8) {
        Sheet(InitiativeVariables::ACTIONS_FILE_NAME, vesko_fuzz::Bytes(data + 1, size - 1));
    } else {
        GroupFile(pick, vesko_fuzz::Text(data + 1, size - 1));
    }
    return 0;
}
