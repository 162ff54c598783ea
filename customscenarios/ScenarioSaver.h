#pragma once

#include "customscenarios/Scenario.h"
#include "foundation/core/Error.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Texture;
}

namespace com::korvunworks::foundation {

/// Writes a whole scenario into a folder: the icon check on the calling thread, the group files on a worker,
/// the answer on the main thread in a later frame (start it from the main thread). The scenario must not
/// change while its save runs.
class ScenarioSaver {
public:
    using SaveCallback = std::function<void(std::vector<Error<>>)>;
    static constexpr bool prettyPrint = true;
    static constexpr std::string_view DefaultIcon = "icons/quellmark";
    static constexpr std::string_view PreviewFileName = "preview.png";

    explicit ScenarioSaver(std::shared_ptr<Scenario> scenario);

    /// Stamps the save time, makes sure the icon is in the folder, then writes every group, meta last. The
    /// callback gets every group error (empty = success); after a failure the save time in memory is the
    /// earlier one again.
    void Save(const std::string& path, SaveCallback callback);
    /// The group part of Save without the threads: every group's error, in group order.
    std::vector<Error<>> SaveGroupsNow(const std::string& path);

    /// The icon is in root's images folder, or the built-in picture `meta.preview` is copied there (the default
    /// icon when that fails).
    static Error<> EnsureIconExists(Scenario& scenario, const std::string& root);
    /// Writes the picture as "preview.png" into the scenario's images folder and points `meta.preview` at it.
    static Error<> CopyBuiltInTexture(Scenario& scenario, const eng::Texture& texture);
    /// Loads the built-in picture of that resource path and copies it as above.
    static Error<> CopyBuiltInTexture(Scenario& scenario, const std::string& resourcePath);
    static Error<> HasErrors() { return Error<>::none(); }

    const std::shared_ptr<Scenario>& scenario() const { return m_scenario; }

private:
    std::shared_ptr<Scenario> m_scenario;
};

} // namespace com::korvunworks::foundation
