/*
 * Gives the JSON reader and writer records whose Reflect methods hand each field to eng::Fields
 * under a text key, with limits on some of them. The records nest: Inner stands alone and in lists
 * inside the larger ones, so a change to it alters their JSON too. Handles refer to objects
 * outside the record, and NamedObjects translates between such objects and names in both
 * directions over one map, which its user fills beforehand.
 */
#pragma once

// The reflected records of the JSON fuzzer, shared with the seed writer that saves them as seeds.

#include "eng/core/Fields.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Object.h"
#include "eng/io/Json.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz_json {

enum class Named : int8_t { Off = 0, On = 1, Auto = -1 };
// The names and numbers repeat the enumerators by hand, so a change to Named has to be made here
// as well.
ENG_ENUM(Named, "Named", { "Off", 0 }, { "On", 1 }, { "Auto", -1 })
enum class Bare : uint64_t { Zero = 0, Huge = 0xFFFF'FFFF'FFFF'FFFFull };

struct Unit : eng::Object { };
struct Building : eng::Object { };

struct Inner {
    int32_t id = 1;
    std::string name = "inner";
    std::vector<float> weights { 0.5f };

    void Reflect(eng::Fields& f)
    {
        f.Add("id", id).Min(-100).Max(100);
        f.Add("name", name);
        f.Add("weights", weights);
    }
};

/// One field of every kind eng::Fields knows, and lists of several element kinds.
struct Everything {
    bool flag = false;
    uint8_t byte = 1;
    int16_t shorty = -2;
    int32_t integer = 3;
    int64_t longy = -4;
    uint64_t ulongy = 5;
    float real = 0.5f;
    double precise = 0.25;
    std::string text = "text";
    Named named = Named::Auto;
    Bare bare = Bare::Zero;
    eng::Vector2 v2 { 1, 2 };
    eng::Vector3 v3 { 1, 2, 3 };
    eng::Quaternion q;
    eng::Color colour { 1, 0, 0, 1 };
    eng::Rect rect;
    Inner inner;
    eng::Handle<Unit> unit;
    eng::Handle<eng::Object> anything;
    // The list starts filled, which makes appending visible: reading [7] would then leave 1, 2, 7
    // instead of 7.
    std::vector<int32_t> ints { 1, 2 };
    std::vector<std::string> strings { "a" };
    std::vector<Named> nameds;
    std::vector<Inner> inners;
    std::vector<eng::Handle<Unit>> units;
    std::vector<std::vector<uint8_t>> nested;
    std::vector<eng::Color> colours;

    void Reflect(eng::Fields& f)
    {
        f.Add("flag", flag);
        f.Add("byte", byte);
        // Narrower than the type: 5000 fits an int16_t yet lies outside these limits.
        f.Add("shorty", shorty).Min(-1000).Max(1000);
        f.Add("integer", integer);
        f.Add("longy", longy);
        f.Add("ulongy", ulongy);
        // Well inside float's own range of about 3.4e38, so 1e35 is a finite float but out of
        // bounds.
        f.Add("real", real).Min(-1e30).Max(1e30);
        f.Add("precise", precise);
        f.Add("text", text);
        f.Add("named", named);
        f.Add("bare", bare);
        f.Add("v2", v2);
        f.Add("v3", v3);
        f.Add("q", q);
        f.Add("colour", colour);
        f.Add("rect", rect);
        f.Add("inner", inner);
        f.Add("unit", unit);
        f.Add("anything", anything);
        f.Add("ints", ints);
        f.Add("strings", strings);
        f.Add("nameds", nameds);
        f.Add("inners", inners);
        f.Add("units", units);
        f.Add("nested", nested);
        f.Add("colours", colours);
    }
};

/// A copyable record, for the all-or-nothing reader.
struct Small {
    int32_t count = 1;
    std::string label = "x";
    std::vector<Inner> parts;
    Named mode = Named::Off;

    void Reflect(eng::Fields& f)
    {
        f.Add("count", count);
        f.Add("label", label);
        f.Add("parts", parts);
        f.Add("mode", mode);
    }
};

// Holds plain pointers and owns nothing, so the objects must outlive their entries.
class NamedObjects final : public eng::JsonReferences {
public:
    // The transparent comparator lets Find look up a string_view without building a string.
    std::map<std::string, eng::Object*, std::less<>> objects;

    std::optional<std::string> NameOf(const eng::Object& object) override
    {
        // Compares addresses, not contents. An object entered as both "a" and "b" is found by
        // either name but always answers "a", the first in map order.
        for (const auto& [name, candidate] : objects)
            if (candidate == &object) return name;
        return std::nullopt;
    }
    eng::Object* Find(std::string_view name) override
    {
        auto found = objects.find(name);
        return found == objects.end() ? nullptr : found->second;
    }
};

} // namespace fuzz_json
