#pragma once

#include "customscenarios/attributes/EditorAttributes.h"
#include "foundation/core/Error.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Fields;
}

namespace com::korvunworks::foundation {

class AttributeBundleGenerator;

/// The base of every group of a scenario (one file of its folder) and of the list records inside groups.
/// A group's serialised fields are its reflected fields in file order; its attribute table gives them their
/// initial values and their sanitising.
class ScenarioVariables {
public:
    /// File work made but not started: the caller runs it on its own thread and reads the result.
    using Task = std::function<Error<>()>;

    ScenarioVariables() = default;
    ScenarioVariables(const ScenarioVariables&) = default;
    ScenarioVariables& operator=(const ScenarioVariables&) = default;
    ScenarioVariables(ScenarioVariables&&) = default;
    ScenarioVariables& operator=(ScenarioVariables&&) = default;
    virtual ~ScenarioVariables() = default;

    /// The group's file name; none for list records.
    virtual std::optional<std::string> GetFilename() const { return std::nullopt; }
    /// Every field with an input attribute gets its initial value; groups with lists do each entry too.
    virtual void AssignInitialValues(const AttributeBundleGenerator& generator);
    /// Every field with an input attribute is brought back into its allowed form; lists too.
    virtual void SanitiseValues(const AttributeBundleGenerator& generator);
    /// Writes the group's file(s) into the scenario folder.
    virtual Task Save(const std::string& scenarioRoot);
    /// Reads the group's file(s) from the scenario folder: initial values, the file's keys, sanitising.
    virtual Task Load(const std::string& scenarioRoot);
    /// Reads the group from an official scenario's resource folder.
    virtual Task LoadOfficial(const std::string& scenarioRoot);
    /// Reads the group from a file's text, as Load does: initial values, the text's keys, sanitising. A text
    /// that is not a JSON object leaves the group as it was; every error names `where`.
    Error<> ReadText(std::string_view text, const std::string& where);
    /// Refuses values no game can be set up with (after sanitising, which keeps what an editor allows); the
    /// error names `where`, the field and its value. The base accepts everything.
    virtual Error<> CheckValues(const std::string& where) const;
    /// Refuses what no game is played with, for a group a game is about to be set up with: a number outside
    /// the range its editor suggests, widened (PlayRange), a choice that is none of its options, a real number
    /// that is not finite. The error names the group's file in `scenarioFolder`, the field (and the list entry)
    /// and its value. Loading keeps such values, as an editor must; only a game refuses them.
    virtual Error<> CheckPlayable(const std::string& scenarioFolder) const;
    /// The same for the record's own fields, the error naming the field alone.
    Error<> CheckPlayableFields() const;
    /// The group's list records, in list order.
    virtual std::vector<ScenarioVariables*> GetSubVariables() { return {}; }

    /// The serialised fields, in file order (the base has none).
    virtual void Reflect(eng::Fields& fields);
    /// The editor attributes of the fields (the base has none).
    virtual const AttributeTable& Attributes() const;

protected:
    /// The group's own fields, then each entry of a list (named by `name(i)`) as CheckPlayable checks them;
    /// the error names `file`.
    template <class Record, class EntryName>
    Error<> CheckPlayableWithList(const std::string& file, const std::vector<Record>& entries, EntryName name) const
    {
        if (const Error<> own = CheckPlayableFields(); own.HasError()) return Error<>(file + ": " + own.ErrorText());
        for (size_t i = 0; i < entries.size(); ++i)
            if (const Error<> entry = entries[i].CheckPlayableFields(); entry.HasError())
                return Error<>(file + ": " + name(i) + " " + entry.ErrorText());
        return Error<>::none();
    }
};

} // namespace com::korvunworks::foundation
