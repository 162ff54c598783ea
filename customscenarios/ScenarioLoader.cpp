#include "customscenarios/ScenarioLoader.h"

#include "foundation/core/AsyncTools.h"

#include "eng/io/Files.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <utility>

namespace com::korvunworks::foundation {

namespace {

using korvun::engine::AsyncTools;

/// An exception thrown out of a group's task: its nested cause when it carries one, else its own message.
std::string ExceptionText(const std::exception& e)
{
    try {
        std::rethrow_if_nested(e);
    } catch (const std::exception& inner) {
        return inner.what();
    } catch (...) {
    }
    return e.what();
}

/// The script files the folder's "scenario.json" names; a folder without that file has none. A file that
/// cannot be read or is not that record refuses the scenario, naming the file.
Error<> ReadScripts(Scenario& scenario)
{
    const std::filesystem::path file = std::filesystem::path(scenario.GetDirectory()) / ScenarioScripts::Filename;
    if (!eng::FileExists(file)) return Error<>::none();
    const eng::IoValue<std::string> text = eng::ReadFileText(file);
    if (text.HasError()) return Error<>(text.ErrorText());
    const Error<ScenarioScripts> scripts = ScenarioScripts::FromText(text.Value(), file.string());
    if (scripts.HasError()) return scripts.Demote();
    scenario.events = scripts.GetValue().events;
    scenario.decisions = scripts.GetValue().decisions;
    return Error<>::none();
}

} // namespace

ScenarioLoader::ScenarioLoader(std::string root)
    : m_root(std::move(root))
{
}

Error<Scenario> ScenarioLoader::LoadNow(const MetaVariables& meta) const
{
    try {
        // A scenario read from a folder is a player's own, whatever its meta record claims.
        Scenario scenario(meta.AsCustom(), m_root);
        const std::string folder = scenario.GetDirectory();
        std::optional<Error<>> firstError;
        // A failing group does not stop the others, but only the first error (in group order) is answered.
        for (ScenarioVariables* group : scenario.GetAllVariables(false)) {
            Error<> result = group->Load(folder)();
            if (result.HasError() && !firstError) firstError.emplace(result);
        }
        if (firstError) return Error<Scenario>(*firstError);
        if (Error<> scripts = ReadScripts(scenario); scripts.HasError()) return Error<Scenario>(scripts);
        return Error<Scenario>(std::move(scenario));
    } catch (const std::exception& e) {
        return Error<Scenario>::Failure(ExceptionText(e));
    }
}

void ScenarioLoader::Load(const MetaVariables& meta, LoadCallback callback) const
{
    AsyncTools::ExecuteThreadedReturnMainThread<Error<Scenario>>(
        [loader = *this, meta]() { return loader.LoadNow(meta); }, std::move(callback));
}

void ScenarioLoader::Load(const std::string& scenarioRoot, LoadCallback callback) const
{
    using MetaResult = std::shared_ptr<MetaVariables>;
    AsyncTools::ExecuteThreadedReturnMainThread<MetaResult>(
        [scenarioRoot]() {
            auto meta = std::make_shared<MetaVariables>(scenarioRoot);
            // A folder without a readable meta record still loads its groups; their errors are the answer.
            static_cast<void>(meta->Load(scenarioRoot)());
            return meta;
        },
        [loader = *this, callback = std::move(callback)](
            MetaResult meta) mutable { loader.Load(*meta, std::move(callback)); });
}

void ScenarioLoader::LoadOfficial(const MetaVariables& meta, const LoadCallback& callback) const
{
    Scenario scenario(meta, m_root);
    for (ScenarioVariables* group : scenario.GetAllVariables(false)) {
        // An official folder may hold only some groups; the others keep their initial values unreported.
        static_cast<void>(group->LoadOfficial(meta.uniqueDir)());
    }
    callback(Error<Scenario>(std::move(scenario)));
}

Error<ScenarioLoader::MetaList> ScenarioLoader::ListNow(const std::stop_token& cancellation) const
{
    try {
        MetaList list;
        std::error_code missing;
        if (!std::filesystem::is_directory(m_root, missing)) return Error<MetaList>(std::move(list));
        for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(m_root)) {
            if (!entry.is_directory()) continue;
            if (cancellation.stop_requested()) return Error<MetaList>(MetaList {});
            MetaVariables meta(entry.path().string());
            const Error<> read = meta.Load(entry.path().string())();
            if (read.HasError())
                list.push_back(Error<MetaVariables>(read));
            else
                list.push_back(Error<MetaVariables>(meta.AsCustom()));
        }
        return Error<MetaList>(std::move(list));
    } catch (const std::exception& e) {
        return Error<MetaList>::Failure(e.what());
    }
}

void ScenarioLoader::GetAllMetaVariables(ListCallback callback, std::stop_token cancellation) const
{
    AsyncTools::ExecuteThreadedReturnMainThread<Error<MetaList>>(
        [loader = *this, cancellation]() { return loader.ListNow(cancellation); }, std::move(callback));
}

} // namespace com::korvunworks::foundation
