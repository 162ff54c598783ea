#pragma once

// Implemented in Fields.cpp.

#include "eng/core/AssetInfo.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Object.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

class Fields;

/// What a reflected field holds. Each value kind maps to exactly one C++ type (see FieldEntry::Value).
enum class FieldType : uint8_t {
    Bool, ///< bool
    UInt8, ///< uint8_t
    Int16, ///< int16_t
    Int32, ///< int32_t
    Int64, ///< int64_t
    UInt64, ///< uint64_t
    Float, ///< float
    Double, ///< double
    String, ///< std::string (UTF-8)
    Enum, ///< any enumeration, read and written as its integer value
    Vector2, ///< eng::Vector2
    Vector3, ///< eng::Vector3
    Quaternion, ///< eng::Quaternion
    Color, ///< eng::Color
    Rect, ///< eng::Rect
    Record, ///< a nested reflected record (its own Reflect)
    Reference, ///< eng::Handle<T> to an entity or component
    List, ///< std::vector of any of these (not std::vector<bool>)
    Asset, ///< std::shared_ptr<T> (or <const T>) of an asset type (ENG_ASSET): written as its resource path
    UInt32, ///< uint32_t (bit masks)
};

/// Short lower-case name of a value kind ("int32", "string", "list"), for messages.
std::string_view FieldTypeName(FieldType type);

struct EnumValueName {
    std::string_view name;
    int64_t value = 0;
};

/// Names of an enumeration's values, for files and messages that show names rather than numbers.
struct EnumInfo {
    std::string_view type_name;
    std::span<const EnumValueName> values;

    /// The first name with this value.
    std::optional<std::string_view> NameOf(int64_t value) const;
    /// The value of a name; case-insensitive (ASCII) when asked.
    std::optional<int64_t> ValueOf(std::string_view name, bool ignore_case) const;
};

/// Tag for finding an enumeration's names by argument-dependent lookup (see ENG_ENUM).
template <class E> struct EnumTag {
};

namespace fields_detail {

template <class T> struct IsVector : std::false_type {
};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {
};

template <class T> struct IsHandle : std::false_type {
};
template <class T> struct IsAssetPointer : std::false_type {
};
template <class T>
requires AssetType<std::remove_const_t<T>>
struct IsAssetPointer<std::shared_ptr<T>> : std::true_type {
    using Target = std::remove_const_t<T>;
};
template <class T> struct IsHandle<Handle<T>> : std::true_type {
    using Target = T;
};

template <class E>
concept HasEnumInfo = requires
{
    {
        EngEnumInfo(EnumTag<E> {})
        } -> std::convertible_to<const EnumInfo&>;
};

template <class T>
concept HasReflectMember = requires(T& t, Fields& f)
{
    t.Reflect(f);
};
template <class T>
concept HasReflectFunction = requires(T& t, Fields& f)
{
    EngReflect(f, t);
};

template <class T> constexpr bool kAlwaysFalse = false;

} // namespace fields_detail

/// A type whose fields can be listed: a member `void Reflect(eng::Fields&)` or an ENG_RECORD declaration.
template <class T>
concept ReflectedRecord = fields_detail::HasReflectMember<T> || fields_detail::HasReflectFunction<T>;

/// Type-erased operations on one field's storage, one static table per C++ type. Internal to Fields.
struct FieldOps {
    // Enum
    int64_t (*get_enum)(const void* target) = nullptr;
    void (*set_enum)(void* target, int64_t value) = nullptr;
    const EnumInfo* (*enum_info)() = nullptr;
    int64_t enum_min = 0; ///< Range of the underlying type, clamped to int64.
    int64_t enum_max = 0;
    // Record
    void (*reflect)(void* target, Fields& fields) = nullptr;
    // Reference
    Object* (*get_reference)(const void* target) = nullptr;
    bool (*set_reference)(void* target, Object* object) = nullptr; ///< False when the object has the wrong type.
    bool (*accepts)(const Object& object) = nullptr;
    // Asset
    const AssetInfo* (*asset_info)() = nullptr;
    std::shared_ptr<const void> (*get_asset)(const void* target) = nullptr;
    void (*set_asset)(void* target, std::shared_ptr<void> asset) = nullptr; ///< The asset is of the field's kind.
    // List
    std::size_t (*size)(const void* target) = nullptr;
    void (*resize)(void* target, std::size_t size) = nullptr;
    void* (*element)(void* target, std::size_t index) = nullptr;
    FieldType element_type = FieldType::Bool;
    const FieldOps* element_ops = nullptr;
};

template <class T> constexpr FieldType FieldTypeOf();
template <class T> constexpr const FieldOps* FieldOpsOf();

/// The attributes few fields carry, kept apart from FieldEntry so that an entry stays small: objects list
/// their fields every time a file, a save or an editor reads them, and most fields carry none of these.
struct FieldDetails {
    const EnumInfo* enum_names = nullptr; ///< From Names(); overrides the enumeration's own.
    std::optional<double> min;
    std::optional<double> max;
    std::string tooltip;
    std::optional<std::string> column;
    std::optional<int32_t> until;
    std::vector<std::pair<std::string, std::string>> attributes;
};

/// One listed field of one object: its name, kind, attributes, and typed access to the live value.
class FieldEntry {
public:
    FieldEntry(std::string name, FieldType type, void* target, const FieldOps* ops)
        : m_name(std::move(name))
        , m_type(type)
        , m_target(target)
        , m_ops(ops)
    {
    }
    FieldEntry(const FieldEntry& other);
    FieldEntry& operator=(const FieldEntry& other);
    FieldEntry(FieldEntry&&) noexcept = default;
    FieldEntry& operator=(FieldEntry&&) noexcept = default;
    ~FieldEntry() = default;

    const std::string& Name() const { return m_name; }
    FieldType Type() const { return m_type; }
    /// "int32", "list<float>", the enumeration's own name, "record"...
    std::string TypeName() const;

    // ---- Attributes; each answers the entry so that they chain. ----

    FieldEntry& Min(double value);
    FieldEntry& Max(double value);
    FieldEntry& Tooltip(std::string_view text);
    /// Filled from a sheet column: the field's own name, or the given column name.
    FieldEntry& Column(std::string_view column_name = {});
    /// First save version that stores the field.
    FieldEntry& Since(int32_t version);
    /// Last save version that stores the field.
    FieldEntry& Until(int32_t version);
    /// Free-form attribute for editors and tools ("multiline", "hidden", "group" = "Economy"...).
    FieldEntry& Attribute(std::string_view key, std::string_view value = {});
    /// Names for an enumeration field that has no ENG_ENUM declaration.
    FieldEntry& Names(const EnumInfo& names);
    /// What a consumer that writes the field from outside (a scene or template file, an editor) calls after
    /// writing it: the owner applies the new value as its setter would (marks a layout dirty, clamps a value
    /// to its range, passes a text through its text setter).
    FieldEntry& OnWrite(std::function<void()> apply);

    std::optional<double> MinValue() const { return m_details ? m_details->min : std::nullopt; }
    std::optional<double> MaxValue() const { return m_details ? m_details->max : std::nullopt; }
    const std::string& TooltipText() const;
    bool IsSheetColumn() const { return m_details && m_details->column.has_value(); }
    /// The sheet column's header name (the field name unless Column gave another).
    const std::string& ColumnName() const
    {
        return IsSheetColumn() && !m_details->column->empty() ? *m_details->column : m_name;
    }
    int32_t SinceVersion() const { return m_since; }
    std::optional<int32_t> UntilVersion() const { return m_details ? m_details->until : std::nullopt; }
    /// Whether a file of this version holds the field.
    bool StoredInVersion(int32_t version) const;
    bool HasAttribute(std::string_view key) const;
    std::optional<std::string_view> AttributeValue(std::string_view key) const;
    const std::vector<std::pair<std::string, std::string>>& Attributes() const;
    /// Runs the OnWrite action, if any; consumers call it once after writing the field.
    void Written() const
    {
        if (m_on_write) m_on_write();
    }

    // ---- Values ----

    /// The live value, for the one C++ type of this kind (int32_t for Int32, eng::Color for Color...).
    /// Asking with another type is a programming error and throws std::logic_error.
    template <class T> T& Value() const
    {
        if (T* value = TryValue<T>()) return *value;
        throw std::logic_error("eng::Fields: field '" + m_name + "' is " + TypeName() + ", not the type asked for");
    }
    /// The live value, or nullptr when the field is not of that type.
    template <class T> T* TryValue() const
    {
        constexpr FieldType asked = FieldTypeOf<T>();
        static_assert(asked != FieldType::Enum && asked != FieldType::Record && asked != FieldType::Reference
                && asked != FieldType::List,
            "use EnumValue, Nested, Referenced or the List accessors for these kinds");
        return asked == m_type ? static_cast<T*>(m_target) : nullptr;
    }

    /// Enum: the value as its integer, and the value's names when known (nullptr otherwise).
    int64_t EnumValue() const;
    void SetEnumValue(int64_t value) const;
    const EnumInfo* EnumNames() const;
    /// Whether the enumeration's underlying type can hold the value.
    bool EnumCanHold(int64_t value) const;

    /// Record: the nested record's own fields.
    Fields Nested() const;

    /// Reference: the object referred to (nullptr when empty or destroyed).
    Object* Referenced() const;
    /// Points the reference at an object (nullptr empties it); false, unchanged, when the object is not of
    /// the referenced type.
    bool SetReferenced(Object* object) const;
    bool ReferenceAccepts(const Object& object) const;

    /// Asset: the kind, the asset held (null when none) and a new one, which must be of the field's kind
    /// (what a loader for AssetKind() answers).
    const AssetInfo& AssetKind() const;
    std::shared_ptr<const void> AssetValue() const;
    void SetAsset(std::shared_ptr<void> asset) const;

    /// List: element count, resizing (new elements default-constructed), and one element as an entry of the
    /// element's kind with the list's name (out of range throws). Attributes stay on the list entry. An
    /// element entry is valid until the list is resized.
    std::size_t ListSize() const;
    void ResizeList(std::size_t size) const;
    FieldEntry ListElement(std::size_t index) const;
    FieldType ElementType() const;

private:
    const FieldOps& Ops(FieldType expected) const;
    static std::string KindName(FieldType type, const FieldOps* ops, const EnumInfo* names);
    const EnumInfo* OwnEnumNames() const { return m_details ? m_details->enum_names : nullptr; }
    FieldDetails& Details();

    std::string m_name;
    FieldType m_type;
    int32_t m_since = 0;
    void* m_target;
    const FieldOps* m_ops;
    std::unique_ptr<FieldDetails> m_details; ///< Made by the first attribute set that lives there.
    std::function<void()> m_on_write;
};

/// The fields one object lists in its Reflect, in declaration order, bound to that object's members.
/// Consumers (sheets, saves, JSON, scene files, the editor, debug watches) walk the entries:
///
///     void Reflect(eng::Fields& f) { f.Add("startYear", startYear).Min(1900); f.Add("zones", zones); }
///
/// A Fields is valid as long as the object it was listed from; it never owns the values.
class Fields {
public:
    /// Lists a member of the reflected object. The reference must outlive this Fields.
    template <class T> FieldEntry& Add(std::string_view name, T& member)
    {
        static_assert(!std::is_const_v<T>, "a reflected field must be writable");
        m_entries.emplace_back(std::string(name), FieldTypeOf<T>(), static_cast<void*>(&member), FieldOpsOf<T>());
        return m_entries.back();
    }

    /// The fields of a record (calls its Reflect).
    template <ReflectedRecord R> static Fields Of(R& record)
    {
        Fields fields;
        ReflectInto(record, fields);
        return fields;
    }

    template <ReflectedRecord R> static void ReflectInto(R& record, Fields& fields)
    {
        if constexpr (fields_detail::HasReflectMember<R>)
            record.Reflect(fields);
        else
            EngReflect(fields, record);
    }

    std::size_t Size() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }
    FieldEntry& operator[](std::size_t index) { return m_entries[index]; }
    auto begin() { return m_entries.begin(); }
    auto end() { return m_entries.end(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }
    /// The first entry of that name, or nullptr.
    FieldEntry* Find(std::string_view name);

private:
    std::deque<FieldEntry> m_entries; ///< A deque so an entry stays put while later ones are added.
};

template <class T> constexpr FieldType FieldTypeOf()
{
    using namespace fields_detail;
    if constexpr (std::is_same_v<T, bool>)
        return FieldType::Bool;
    else if constexpr (std::is_same_v<T, uint8_t>)
        return FieldType::UInt8;
    else if constexpr (std::is_same_v<T, int16_t>)
        return FieldType::Int16;
    else if constexpr (std::is_same_v<T, int32_t>)
        return FieldType::Int32;
    else if constexpr (std::is_same_v<T, int64_t>)
        return FieldType::Int64;
    else if constexpr (std::is_same_v<T, uint64_t>)
        return FieldType::UInt64;
    else if constexpr (std::is_same_v<T, uint32_t>)
        return FieldType::UInt32;
    else if constexpr (std::is_same_v<T, float>)
        return FieldType::Float;
    else if constexpr (std::is_same_v<T, double>)
        return FieldType::Double;
    else if constexpr (std::is_same_v<T, std::string>)
        return FieldType::String;
    else if constexpr (std::is_enum_v<T>)
        return FieldType::Enum;
    else if constexpr (std::is_same_v<T, eng::Vector2>)
        return FieldType::Vector2;
    else if constexpr (std::is_same_v<T, eng::Vector3>)
        return FieldType::Vector3;
    else if constexpr (std::is_same_v<T, eng::Quaternion>)
        return FieldType::Quaternion;
    else if constexpr (std::is_same_v<T, eng::Color>)
        return FieldType::Color;
    else if constexpr (std::is_same_v<T, eng::Rect>)
        return FieldType::Rect;
    else if constexpr (IsHandle<T>::value)
        return FieldType::Reference;
    else if constexpr (IsAssetPointer<T>::value)
        return FieldType::Asset;
    else if constexpr (IsVector<T>::value) {
        static_assert(!std::is_same_v<typename T::value_type, bool>,
            "std::vector<bool> has no element references; use std::vector<uint8_t>");
        FieldTypeOf<typename T::value_type>(); // rejects unsupported element types here
        return FieldType::List;
    } else if constexpr (ReflectedRecord<T>)
        return FieldType::Record;
    else
        static_assert(kAlwaysFalse<T>, "eng::Fields cannot reflect this type");
}

namespace fields_detail {

template <class T> constexpr FieldOps MakeOps()
{
    FieldOps ops;
    constexpr FieldType type = FieldTypeOf<T>();
    if constexpr (type == FieldType::Enum) {
        using U = std::underlying_type_t<T>;
        ops.enum_min = static_cast<int64_t>(std::numeric_limits<U>::min());
        if constexpr (std::is_unsigned_v<U> && sizeof(U) >= sizeof(int64_t))
            ops.enum_max = std::numeric_limits<int64_t>::max();
        else
            ops.enum_max = static_cast<int64_t>(std::numeric_limits<U>::max());
        ops.get_enum = [](const void* t) { return static_cast<int64_t>(static_cast<U>(*static_cast<const T*>(t))); };
        ops.set_enum = [](void* t, int64_t v) { *static_cast<T*>(t) = static_cast<T>(static_cast<U>(v)); };
        if constexpr (HasEnumInfo<T>)
            ops.enum_info = []() -> const EnumInfo* { return &EngEnumInfo(EnumTag<T> {}); };
        else
            ops.enum_info = []() -> const EnumInfo* { return nullptr; };
    } else if constexpr (type == FieldType::Record) {
        ops.reflect = [](void* t, Fields& f) { Fields::ReflectInto(*static_cast<T*>(t), f); };
    } else if constexpr (type == FieldType::Reference) {
        using Target = typename IsHandle<T>::Target;
        ops.get_reference = [](const void* t) -> Object* { return static_cast<const T*>(t)->Get(); };
        ops.set_reference = [](void* t, Object* object) {
            if (!object) {
                *static_cast<T*>(t) = T {};
                return true;
            }
            Target* target = dynamic_cast<Target*>(object);
            if (!target) return false;
            *static_cast<T*>(t) = T(target);
            return true;
        };
        ops.accepts = [](const Object& object) {
            if constexpr (std::is_same_v<Target, Object>)
                return true;
            else
                return dynamic_cast<const Target*>(&object) != nullptr;
        };
    } else if constexpr (type == FieldType::Asset) {
        using Target = typename IsAssetPointer<T>::Target;
        ops.asset_info = []() -> const AssetInfo* { return &AssetInfoOf<Target>(); };
        ops.get_asset = [](const void* t) -> std::shared_ptr<const void> { return *static_cast<const T*>(t); };
        ops.set_asset = [](void* t, std::shared_ptr<void> asset) {
            *static_cast<T*>(t) = std::static_pointer_cast<Target>(asset);
        };
    } else if constexpr (type == FieldType::List) {
        using E = typename T::value_type;
        ops.size = [](const void* t) { return static_cast<const T*>(t)->size(); };
        ops.resize = [](void* t, std::size_t n) { static_cast<T*>(t)->resize(n); };
        ops.element = [](void* t, std::size_t i) -> void* { return &(*static_cast<T*>(t))[i]; };
        ops.element_type = FieldTypeOf<E>();
        ops.element_ops = FieldOpsOf<E>();
    }
    return ops;
}

template <class T> inline constexpr FieldOps kOps = MakeOps<T>();

} // namespace fields_detail

template <class T> constexpr const FieldOps* FieldOpsOf()
{
    constexpr FieldType type = FieldTypeOf<T>();
    if constexpr (type == FieldType::Enum || type == FieldType::Record || type == FieldType::Reference
        || type == FieldType::List || type == FieldType::Asset)
        return &fields_detail::kOps<T>;
    else
        return nullptr;
}

} // namespace eng

/// Declares the value names of an enumeration, in the enumeration's own namespace (or as a friend inside
/// its class):  ENG_ENUM(Difficulty, "Difficulty", { "Casual", 0 }, { "Normal", 1 })
#define ENG_ENUM(EnumType, type_name_text, ...)                                                                        \
    [[maybe_unused]] inline const ::eng::EnumInfo& EngEnumInfo(::eng::EnumTag<EnumType>)                               \
    {                                                                                                                  \
        static constexpr ::eng::EnumValueName values[] = { __VA_ARGS__ };                                              \
        static constexpr ::eng::EnumInfo info { type_name_text, values };                                              \
        return info;                                                                                                   \
    }

#define ENG_FIELDS_DETAIL_ADD(field) fields.Add(#field, record.field);
#define ENG_FIELDS_DETAIL_FOR_EACH(macro, ...)                                                                         \
    __VA_OPT__(ENG_FIELDS_DETAIL_EXPAND4(ENG_FIELDS_DETAIL_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define ENG_FIELDS_DETAIL_EXPAND4(...)                                                                                 \
    ENG_FIELDS_DETAIL_EXPAND3(                                                                                         \
        ENG_FIELDS_DETAIL_EXPAND3(ENG_FIELDS_DETAIL_EXPAND3(ENG_FIELDS_DETAIL_EXPAND3(__VA_ARGS__))))
#define ENG_FIELDS_DETAIL_EXPAND3(...)                                                                                 \
    ENG_FIELDS_DETAIL_EXPAND2(                                                                                         \
        ENG_FIELDS_DETAIL_EXPAND2(ENG_FIELDS_DETAIL_EXPAND2(ENG_FIELDS_DETAIL_EXPAND2(__VA_ARGS__))))
#define ENG_FIELDS_DETAIL_EXPAND2(...)                                                                                 \
    ENG_FIELDS_DETAIL_EXPAND1(                                                                                         \
        ENG_FIELDS_DETAIL_EXPAND1(ENG_FIELDS_DETAIL_EXPAND1(ENG_FIELDS_DETAIL_EXPAND1(__VA_ARGS__))))
#define ENG_FIELDS_DETAIL_EXPAND1(...) __VA_ARGS__
#define ENG_FIELDS_DETAIL_FOR_EACH_HELPER(macro, a1, ...)                                                              \
    macro(a1) __VA_OPT__(ENG_FIELDS_DETAIL_FOR_EACH_AGAIN ENG_FIELDS_DETAIL_PARENS(macro, __VA_ARGS__))
#define ENG_FIELDS_DETAIL_PARENS ()
#define ENG_FIELDS_DETAIL_FOR_EACH_AGAIN() ENG_FIELDS_DETAIL_FOR_EACH_HELPER

/// Gives a plain record a Fields listing of the named members, each stored under its own name, in the
/// record's namespace:  ENG_RECORD(ZonePreset, name, population, color)
/// Use a member Reflect instead when fields need attributes.
#define ENG_RECORD(RecordType, ...)                                                                                    \
    [[maybe_unused]] inline void EngReflect(::eng::Fields& fields, RecordType& record)                                 \
    {                                                                                                                  \
        ENG_FIELDS_DETAIL_FOR_EACH(ENG_FIELDS_DETAIL_ADD, __VA_ARGS__)                                                 \
    }
