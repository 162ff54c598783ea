#pragma once

#include "eng/core/Fields.h"
#include "eng/io/IoResult.h"
#include "eng/io/Json.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace eng {

class Template;

/// Packaged resources by path under the data folder (eng::PackagedDataFolder), named as the game names them:
/// no extension, forward slashes ("generated/Perks - perks" is data/generated/Perks - perks.csv,
/// "prefabs/tokens/Headquarter" is data/prefabs/tokens/Headquarter.json).
///
/// A path that is empty, absolute, holds a ".." part or a backslash, or leads outside the data folder through
/// a link is refused and treated as missing. Loading a missing resource answers a placeholder and prints one
/// error line per path for the whole run ("Missing resource 'prefabs/x'"), however often it is asked for.
class Resources {
public:
    /// Extensions tried for text resources, in this order.
    static constexpr std::string_view kTextExtensions[] = { ".csv", ".txt", ".json", ".xml", ".svg", ".lua" };

    /// Whether a resource path is acceptable (see above; existence is not checked).
    static bool IsSafePath(std::string_view resource_path);
    /// The file of a resource: data/<path><extension> for the first extension whose file exists.
    static std::optional<std::filesystem::path> FindFile(
        std::string_view resource_path, std::span<const std::string_view> extensions);

    /// A text resource, or nothing (no log line: the caller reports it in its own words).
    static std::optional<std::string> TryLoadText(std::string_view resource_path);
    /// A text resource; the placeholder is empty text.
    static std::string LoadText(std::string_view resource_path);

    /// Reads data/<path>.json into a record through its Fields. Missing: the record is unchanged, the error
    /// says so and the missing line is printed. Malformed or mistyped JSON: the record is unchanged and the
    /// error, also printed once per path, names the field.
    template <ReflectedRecord R> static IoResult LoadRecord(std::string_view resource_path, R& record)
    {
        std::optional<std::string> text = LoadJsonText(resource_path);
        if (!text) return IoResult::Failure("Missing resource '" + std::string(resource_path) + "'");
        IoResult result = FromJsonText(record, *text);
        if (result.HasError()) ReportBroken(resource_path, result.ErrorText());
        return result;
    }

    /// A template (data/<path>.json), parsed once and kept. Missing or broken: an empty entity named after
    /// the path's last part, with one error line.
    static std::shared_ptr<const Template> LoadTemplate(std::string_view resource_path);

    /// Prints the missing line for a path unless it was printed before (for loaders of other kinds).
    static void ReportMissing(std::string_view resource_path);
    /// Prints a broken-resource line for a path unless one was printed before.
    static void ReportBroken(std::string_view resource_path, std::string_view problem);

    /// The text of data/<path>.json; missing or unreadable: nothing, with the one line printed.
    static std::optional<std::string> LoadJsonText(std::string_view resource_path);

    /// Forgets kept templates and printed lines (tests switching data folders).
    static void Reset();
};

} // namespace eng
