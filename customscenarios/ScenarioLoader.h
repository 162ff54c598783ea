#pragma once

#include "customscenarios/Scenario.h"
#include "foundation/core/Error.h"

#include <functional>
#include <stop_token>
#include <string>
#include <vector>

namespace com::korvunworks::foundation {

/// Turns scenario folders into scenarios and lists the scenarios under a root. Custom folders are read on a
/// worker and answered on the main thread in a later frame (start these from the main thread); official
/// scenarios are read from the resources at once.
class ScenarioLoader {
public:
    using LoadCallback = std::function<void(Error<Scenario>)>;
    using MetaList = std::vector<Error<MetaVariables>>;
    using ListCallback = std::function<void(Error<MetaList>)>;

    /// The folder that holds scenario folders, or for official scenarios the resource folder of the one scenario.
    explicit ScenarioLoader(std::string root);

    /// Reads the meta record of the folder, then the scenario as below.
    void Load(const std::string& scenarioRoot, LoadCallback callback) const;
    /// Reads every group of the scenario of that meta record; the answer is the first failing group's error in
    /// group order, never a partly read scenario.
    void Load(const MetaVariables& meta, LoadCallback callback) const;
    /// Reads an official scenario from the resources; a group the resources lack keeps its initial values.
    /// The callback runs before this returns.
    void LoadOfficial(const MetaVariables& meta, const LoadCallback& callback) const;
    /// Lists every folder under the root as its meta record or the error of reading it. A missing root, or a
    /// listing stopped through the token, answers an empty list.
    void GetAllMetaVariables(ListCallback callback, std::stop_token cancellation = {}) const;

    /// The work of Load(meta) without the threads.
    Error<Scenario> LoadNow(const MetaVariables& meta) const;
    /// The work of GetAllMetaVariables without the threads.
    Error<MetaList> ListNow(const std::stop_token& cancellation) const;

    const std::string& root() const { return m_root; }

private:
    std::string m_root;
};

} // namespace com::korvunworks::foundation
