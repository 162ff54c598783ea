/*
 * Changes a named field in two steps: GetField finds the entry and checks its type, then the
 * caller writes through it. Integer fields take a detour through double, where ReadInteger widens
 * the value and StoreInteger cuts and limits the result, so arithmetic past the field's range ends
 * at its limit instead of wrapping.
 */
#include "game/world/FieldByName.h"

#include "foundation/core/Log.h"

#include "eng/core/Fields.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace korvun::game {

using eng::FieldEntry;
using eng::FieldType;
using korvun::engine::Log;

namespace {

constexpr std::initializer_list<FieldType> kNumbers
    = { FieldType::Float, FieldType::Int32, FieldType::Int16, FieldType::Int64 };

/// Stores an integer result truncated toward zero and held within the field's own range.
void StoreInteger(const FieldEntry& entry, double value)
{
    const double whole = std::trunc(value);
    switch (entry.Type()) {
    case FieldType::Int16:
        entry.Value<int16_t>() = static_cast<int16_t>(std::clamp(whole, -32768.0, 32767.0));
        break;
    case FieldType::Int64:
        // The largest int64_t has no exact double and would round up to 2^63, which overflows the
        // cast, so the upper bound is the next double below, 2^63 - 1024.
        entry.Value<int64_t>() = static_cast<int64_t>(std::clamp(whole, -9.2233720368547758e18, 9.2233720368547748e18));
        break;
    default:
        // Int32 is the one kind left here, because callers let only the types in kNumbers through
        // and handle Float themselves.
        entry.Value<int32_t>() = static_cast<int32_t>(std::clamp(whole, -2147483648.0, 2147483647.0));
        break;
    }
}

double ReadInteger(const FieldEntry& entry)
{
    switch (entry.Type()) {
    case FieldType::Int16:
        return entry.Value<int16_t>();
    case FieldType::Int64:
        return static_cast<double>(entry.Value<int64_t>());
    default:
        return entry.Value<int32_t>();
    }
}

} // namespace

FieldEntry* FieldByName::GetField(
    eng::Fields& fields, std::string_view record_type, std::string_view name, std::initializer_list<FieldType> kinds)
{
    FieldEntry* entry = fields.Find(name);
    if (entry == nullptr) {
        Log::Warning("Variable with name '{0}' does not exist on class '{1}'", name, record_type);
        return nullptr;
    }
    // The type must match exactly; nothing is converted, so a Bool field is refused where numbers
    // are asked for.
    for (FieldType kind : kinds)
        if (entry->Type() == kind) return entry;
    std::string accepted;
    for (FieldType kind : kinds) {
        if (!accepted.empty()) accepted += " or ";
        accepted += eng::FieldTypeName(kind);
    }
    Log::Warning("Variable with name '{0}' does not have type {1} on class '{2}'. It has type '{3}' instead.", name,
        accepted, record_type, entry->TypeName());
    return nullptr;
}

bool FieldByName::Increment(eng::Fields& fields, std::string_view record_type, std::string_view name, float value)
{
    FieldEntry* entry = GetField(fields, record_type, name, kNumbers);
    if (entry == nullptr) return false;
    // For integers the sum is truncated, not the added value: 5 plus -0.5 gives 4.5 and stores 4.
    if (entry->Type() == FieldType::Float)
        entry->Value<float>() += value;
    else
        StoreInteger(*entry, ReadInteger(*entry) + static_cast<double>(value));
    return true;
}

bool FieldByName::Multiply(eng::Fields& fields, std::string_view record_type, std::string_view name, float value)
{
    FieldEntry* entry = GetField(fields, record_type, name, kNumbers);
    if (entry == nullptr) return false;
    // An Int16 field of 20000 multiplied by 2 gives 40000 and is stored as 32767.
    if (entry->Type() == FieldType::Float)
        entry->Value<float>() *= value;
    else
        StoreInteger(*entry, ReadInteger(*entry) * static_cast<double>(value));
    return true;
}

bool FieldByName::SetBool(eng::Fields& fields, std::string_view record_type, std::string_view name, bool value)
{
    FieldEntry* entry = GetField(fields, record_type, name, { FieldType::Bool });
    if (entry == nullptr) return false;
    entry->Value<bool>() = value;
    return true;
}

} // namespace korvun::game
