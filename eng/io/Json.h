#pragma once

#include "eng/core/Fields.h"
#include "eng/io/IoResult.h"
#include "eng/json/JsonText.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {

class Object;

/// How references between objects are named inside one file (scene and template files name entities and
/// components by their place in the file), and how asset fields name their assets (by resource path, loaded
/// through eng::Resources: see eng/res/ResourceAssets.h). Without one, references and assets are neither
/// written nor read.
class JsonReferences {
public:
    virtual ~JsonReferences() = default;
    /// The text that names the object in this file, or nothing when it cannot be named (then not written).
    virtual std::optional<std::string> NameOf(const Object& object) = 0;
    /// The object a text names, or nullptr when it names none.
    virtual Object* Find(std::string_view name) = 0;
    /// False for a resolver of assets alone: reference fields are then neither written nor read.
    virtual bool NamesObjects() const { return true; }
    /// The asset of that kind a resource path names, or null when this file loads no assets of that kind.
    virtual std::shared_ptr<void> LoadAsset(const AssetInfo& kind, std::string_view resource_path)
    {
        static_cast<void>(kind), static_cast<void>(resource_path);
        return nullptr;
    }
    /// The resource path an asset was loaded from, or nothing (then not written).
    virtual std::optional<std::string> AssetPath(const AssetInfo& kind, const void* asset)
    {
        static_cast<void>(kind), static_cast<void>(asset);
        return std::nullopt;
    }
};

enum class JsonLayout { Compact, Indented };

/// Reflected fields as a JSON object, members in declaration order. Enumerations are written as integers;
/// floats in the shortest text that reads back to the same float; infinities and NaN as the strings
/// "Infinity", "-Infinity" and "NaN"; vectors, quaternions, colours and rectangles as objects of their
/// components ("x", "y"... / "r", "g", "b", "a" / "x", "y", "width", "height"). No nulls: empty references
/// are left out.
nlohmann::ordered_json FieldsToJson(Fields& fields, JsonReferences* references = nullptr);
std::string FieldsToJsonText(
    Fields& fields, JsonLayout layout = JsonLayout::Compact, JsonReferences* references = nullptr);

/// Sets the fields a JSON object names; unknown members are ignored and missing ones keep their values. Each
/// field read cleanly then runs its OnWrite action (the owner's setter).
/// A member of the wrong type or out of the field's range is an error naming the field's path
/// ("zones[2].name"); it leaves that field unchanged and the others are still set. Enumerations also accept
/// their value names (any case) when the enumeration has names.
IoResult FieldsFromJson(Fields& fields, const nlohmann::ordered_json& json, JsonReferences* references = nullptr);
/// Where the members of one JSON object sit among the entries of objects that list the same fields (every copy of
/// one template's component), found once so that reading it into each of them looks no name up again. It points
/// into that JSON, which must outlive it and stay unchanged.
struct JsonFieldPlan {
    struct Member {
        std::size_t entry; ///< The entry's place in the listing.
        std::string_view name; ///< The member's name, in the JSON.
        const nlohmann::ordered_json* value;
    };
    std::size_t entry_count = 0; ///< How many entries the listing had; a listing of another length is read by name.
    std::vector<Member> members; ///< In the listing's order, as FieldsFromJson reads them.
};

/// The plan for reading the object into fields listed as these are; nothing when the JSON is not an object.
std::optional<JsonFieldPlan> PlanFieldsFromJson(Fields& fields, const nlohmann::ordered_json& json);
/// FieldsFromJson for the JSON the plan was made from: the same values, actions, order and errors. A listing that does
/// not match the plan (another length, another name at a planned place) is read by name instead.
IoResult FieldsFromJson(Fields& fields, const nlohmann::ordered_json& json, const JsonFieldPlan& plan,
    JsonReferences* references = nullptr);

/// The shared parser (eng/json) with its refusal as a result.
IoValue<nlohmann::json> ParseJson(std::string_view text);
IoValue<nlohmann::ordered_json> ParseOrderedJson(std::string_view text);

/// Parses the text first; malformed JSON changes nothing.
IoResult FieldsFromJsonText(Fields& fields, std::string_view text, JsonReferences* references = nullptr);

template <ReflectedRecord R> std::string ToJsonText(const R& record, JsonLayout layout = JsonLayout::Compact)
{
    // Reflect lists writable members; writing JSON only reads them.
    Fields fields = Fields::Of(const_cast<R&>(record));
    return FieldsToJsonText(fields, layout);
}

/// Reads a record from JSON text. A copyable record is changed only when everything read cleanly; any
/// error leaves it exactly as it was.
template <ReflectedRecord R> IoResult FromJsonText(R& record, std::string_view text)
{
    if constexpr (std::is_copy_assignable_v<R> && std::is_copy_constructible_v<R>) {
        R draft = record;
        Fields fields = Fields::Of(draft);
        IoResult result = FieldsFromJsonText(fields, text);
        if (!result.HasError()) record = std::move(draft);
        return result;
    } else {
        Fields fields = Fields::Of(record);
        return FieldsFromJsonText(fields, text);
    }
}

} // namespace eng
