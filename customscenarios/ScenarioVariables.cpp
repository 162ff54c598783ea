#include "customscenarios/ScenarioVariables.h"

#include "customscenarios/attributes/AttributeBundleGenerator.h"
#include "eng/core/Fields.h"
#include "eng/io/Files.h"
#include "eng/io/Json.h"
#include "eng/res/Resources.h"
#include "foundation/data/FileStreamStrategy.h"
#include "foundation/data/Locale.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <filesystem>

namespace com::korvunworks::foundation {

namespace {

using korvun::engine::Locale;

Error<> MissingFile(const std::string& where)
{
    return Error<>(Locale::Text("Scenario .json file {0} does not exist.", where));
}

/// A group's JSON text, parsed before the group is touched, so that a file that is not a JSON object leaves
/// the group exactly as it was.
Error<nlohmann::ordered_json> ParseGroupText(std::string_view text, const std::string& where)
{
    eng::IoValue<nlohmann::ordered_json> parsed = eng::ParseOrderedJson(text);
    if (parsed.HasError())
        return Error<nlohmann::ordered_json>::Failure(
            Locale::Text("Scenario file {0} is not valid JSON: {1}", where, parsed.ErrorText()));
    nlohmann::ordered_json json = std::move(parsed.Value());
    if (!json.is_object())
        return Error<nlohmann::ordered_json>::Failure(
            Locale::Text("Scenario file {0} does not hold a JSON object: it holds {1}.", where, json.type_name()));
    return Error<nlohmann::ordered_json>(std::move(json));
}

/// A key whose value is null is a key left out: it keeps its initial value, in the group and in its lists.
void DropNullKeys(nlohmann::ordered_json& json)
{
    if (json.is_array()) {
        for (nlohmann::ordered_json& element : json)
            DropNullKeys(element);
        return;
    }
    if (!json.is_object()) return;
    for (auto it = json.begin(); it != json.end();) {
        if (it->is_null()) {
            it = json.erase(it);
        } else {
            DropNullKeys(*it);
            ++it;
        }
    }
}

/// Initial values, the text's keys, then sanitising: the initial values decide every key a file leaves out.
/// Every failure names the file it came from.
Error<> ReadGroupText(ScenarioVariables& group, std::string_view text, const std::string& where)
{
    const Error<nlohmann::ordered_json> json = ParseGroupText(text, where);
    if (json.HasError()) return json.Demote();
    try {
        nlohmann::ordered_json values = json.GetValue();
        DropNullKeys(values);
        AttributeBundleGenerator generator;
        group.AssignInitialValues(generator);
        eng::Fields fields;
        group.Reflect(fields);
        const eng::IoResult read = eng::FieldsFromJson(fields, values);
        group.SanitiseValues(generator);
        if (read.HasError()) return Error<>(where + ": " + read.ErrorText());
        if (const Error<> refused = group.CheckValues(where); refused.HasError()) return refused;
    } catch (const std::exception& e) {
        return Error<>(where + ": " + e.what());
    }
    return Error<>::none();
}

/// The file of a group; list records have none and are read and written with their group.
Error<std::string> GroupFileName(const ScenarioVariables& group)
{
    const std::optional<std::string> name = group.GetFilename();
    if (!name || name->empty()) return Error<std::string>::Failure("This scenario record has no file of its own.");
    return Error<std::string>(*name);
}

} // namespace

Error<> ScenarioVariables::ReadText(std::string_view text, const std::string& where)
{
    return ReadGroupText(*this, text, where);
}

void ScenarioVariables::AssignInitialValues(const AttributeBundleGenerator& generator)
{
    eng::Fields fields;
    Reflect(fields);
    generator.AssignInitialValues(fields, Attributes());
}

void ScenarioVariables::SanitiseValues(const AttributeBundleGenerator& generator)
{
    eng::Fields fields;
    Reflect(fields);
    generator.SanitiseCurrentValues(fields, Attributes());
}

ScenarioVariables::Task ScenarioVariables::Save(const std::string& scenarioRoot)
{
    return [this, scenarioRoot]() -> Error<> {
        try {
            eng::Fields fields;
            Reflect(fields);
            const std::string text = eng::FieldsToJsonText(fields);
            const Error<std::string> name = GroupFileName(*this);
            if (name.HasError()) return name.Demote();
            korvun::engine::FileStreamStrategy file(name.GetValue(), scenarioRoot);
            const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
            return file.Write(std::span<const uint8_t>(bytes, text.size()));
        } catch (const std::exception& e) {
            return Error<>(e);
        }
    };
}

ScenarioVariables::Task ScenarioVariables::Load(const std::string& scenarioRoot)
{
    return [this, scenarioRoot]() -> Error<> {
        try {
            const Error<std::string> name = GroupFileName(*this);
            if (name.HasError()) return name.Demote();
            const std::filesystem::path file = std::filesystem::path(scenarioRoot) / name.GetValue();
            // Something that is there but is no regular file is refused by the reader with that reason.
            std::error_code missing;
            if (!std::filesystem::exists(file, missing)) return MissingFile(file.string());
            const eng::IoValue<std::string> text = eng::ReadFileText(file);
            if (text.HasError()) return Error<>(text.ErrorText());
            return ReadGroupText(*this, text.Value(), file.string());
        } catch (const std::exception& e) {
            return Error<>(e);
        }
    };
}

ScenarioVariables::Task ScenarioVariables::LoadOfficial(const std::string& scenarioRoot)
{
    return [this, scenarioRoot]() -> Error<> {
        try {
            const Error<std::string> name = GroupFileName(*this);
            if (name.HasError()) return name.Demote();
            const std::string resource = scenarioRoot + "/" + std::filesystem::path(name.GetValue()).stem().string();
            const std::optional<std::string> text = eng::Resources::TryLoadText(resource);
            if (!text) return MissingFile(resource);
            return ReadGroupText(*this, *text, resource);
        } catch (const std::exception& e) {
            return Error<>(e);
        }
    };
}

Error<> ScenarioVariables::CheckPlayableFields() const
{
    // Reflect binds writable members; the check only reads them.
    auto& self = const_cast<ScenarioVariables&>(*this);
    eng::Fields fields;
    self.Reflect(fields);
    return AttributeBundleGenerator().CheckPlayable(fields, Attributes());
}

Error<> ScenarioVariables::CheckPlayable(const std::string& scenarioFolder) const
{
    const Error<> refused = CheckPlayableFields();
    if (!refused.HasError()) return refused;
    const std::string file = (std::filesystem::path(scenarioFolder) / GetFilename().value_or(std::string())).string();
    return Error<>(file + ": " + refused.ErrorText());
}

Error<> ScenarioVariables::CheckValues(const std::string&) const
{
    return Error<>::none();
}

void ScenarioVariables::Reflect(eng::Fields&) { }

const AttributeTable& ScenarioVariables::Attributes() const
{
    static const AttributeTable s_none;
    return s_none;
}

} // namespace com::korvunworks::foundation
