#include "customscenarios/ScenarioVariables.h"

#include "customscenarios/attributes/AttributeBundleGenerator.h"
#include "eng/core/Fields.h"
#include "eng/io/Json.h"
#include "eng/res/Resources.h"
#include "foundation/data/FileStreamStrategy.h"
#include "foundation/data/Locale.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace com::korvunworks::foundation {

namespace {

using korvun::engine::Locale;

Error<> MissingFile(const std::string& where)
{
    return Error<>(Locale::Text("Scenario .json file {0} does not exist.", where));
}

/// Initial values, the text's keys, then sanitising: the initial values decide every key a file leaves out. A
/// refusal names the file it came from, since one scenario load reads many.
Error<> ReadGroupText(ScenarioVariables& group, std::string_view text, const std::string& where)
{
    try {
        AttributeBundleGenerator generator;
        group.AssignInitialValues(generator);
        eng::Fields fields;
        group.Reflect(fields);
        const eng::IoResult read = eng::FieldsFromJsonText(fields, text);
        group.SanitiseValues(generator);
        if (read.HasError()) return Error<>(where + ": " + read.ErrorText());
        return Error<>::none();
    } catch (const std::exception& e) {
        return Error<>(where + ": " + e.what());
    }
}

} // namespace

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
            korvun::engine::FileStreamStrategy file(GetFilename().value_or(""), scenarioRoot);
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
            const std::filesystem::path file = std::filesystem::path(scenarioRoot) / GetFilename().value_or("");
            if (!std::filesystem::is_regular_file(file)) return MissingFile(file.string());
            std::ifstream in(file, std::ios::binary);
            if (!in) return Error<>(Locale::Text("Could not read {0}.", file.string()));
            std::ostringstream text;
            text << in.rdbuf();
            return ReadGroupText(*this, text.str(), file.string());
        } catch (const std::exception& e) {
            return Error<>(e);
        }
    };
}

ScenarioVariables::Task ScenarioVariables::LoadOfficial(const std::string& scenarioRoot)
{
    return [this, scenarioRoot]() -> Error<> {
        try {
            const std::string name = std::filesystem::path(GetFilename().value_or("")).stem().string();
            const std::string resource = scenarioRoot + "/" + name;
            const std::optional<std::string> text = eng::Resources::TryLoadText(resource);
            if (!text) return MissingFile(resource);
            return ReadGroupText(*this, *text, resource);
        } catch (const std::exception& e) {
            return Error<>(e);
        }
    };
}

void ScenarioVariables::Reflect(eng::Fields&) { }

const AttributeTable& ScenarioVariables::Attributes() const
{
    static const AttributeTable s_none;
    return s_none;
}

} // namespace com::korvunworks::foundation
