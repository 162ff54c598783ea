#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace eng {
class Fields;
class FieldEntry;
enum class FieldType : uint8_t;
} // namespace eng

namespace korvun::game {

/// Changes of a record's fields by their stored names, for the data that names fields (perk effects,
/// initiative switches, scenario variables). `record_type` names the record in the warnings. Each answers
/// whether it changed a field; an unknown name or a field of another kind is logged and changes nothing.
class FieldByName {
public:
    /// The field of that name and of one of the kinds, or nullptr after the warning.
    static eng::FieldEntry* GetField(eng::Fields& fields, std::string_view record_type, std::string_view name,
        std::initializer_list<eng::FieldType> kinds);
    /// A float field gains the value; an integer field gains it truncated toward zero.
    static bool Increment(eng::Fields& fields, std::string_view record_type, std::string_view name, float value);
    /// A float field is multiplied; an integer field becomes the product (in floating point) truncated.
    static bool Multiply(eng::Fields& fields, std::string_view record_type, std::string_view name, float value);
    static bool SetBool(eng::Fields& fields, std::string_view record_type, std::string_view name, bool value);
};

} // namespace korvun::game
