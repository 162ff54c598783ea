/*
 * Describes fields by name, kind and target address, and reads or writes them through a table of
 * operations for their kind. The setters return the entry so that declarations can be chained, and
 * rarely needed settings live in a details block made on first use. Typed accessors pass through
 * Ops, which checks the kind before the matching table function is called with the target.
 */
#include "eng/core/Fields.h"

#include <algorithm>

namespace eng {

namespace {

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    // Folds only A to Z: 'Q' becomes 'q', while bytes outside that range must match exactly.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // The size test comes first because std::equal takes its length from a alone and would
    // otherwise read past a shorter b.
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace

std::string_view FieldTypeName(FieldType type)
{
    switch (type) {
    case FieldType::Bool:
        return "bool";
    case FieldType::UInt8:
        return "byte";
    case FieldType::Int16:
        return "int16";
    case FieldType::Int32:
        return "int32";
    case FieldType::Int64:
        return "int64";
    case FieldType::UInt64:
        return "uint64";
    case FieldType::Float:
        return "float";
    case FieldType::Double:
        return "double";
    case FieldType::String:
        return "string";
    case FieldType::Enum:
        return "enum";
    case FieldType::Vector2:
        return "Vector2";
    case FieldType::Vector3:
        return "Vector3";
    case FieldType::Quaternion:
        return "Quaternion";
    case FieldType::Color:
        return "Color";
    case FieldType::Rect:
        return "Rect";
    case FieldType::Record:
        return "record";
    case FieldType::Reference:
        return "reference";
    case FieldType::List:
        return "list";
    case FieldType::Asset:
        return "asset";
    case FieldType::UInt32:
        return "uint32";
    }
    // Reached only by a value that matches none of the cases above.
    return "unknown";
}

std::optional<std::string_view> EnumInfo::NameOf(int64_t value) const
{
    // Several names may share one value; the first in the table is the one returned.
    for (const EnumValueName& entry : values)
        if (entry.value == value) return entry.name;
    return std::nullopt;
}

std::optional<int64_t> EnumInfo::ValueOf(std::string_view name, bool ignore_case) const
{
    for (const EnumValueName& entry : values)
        if (ignore_case ? EqualsIgnoringAsciiCase(entry.name, name) : entry.name == name) return entry.value;
    return std::nullopt;
}

// The details are cloned, so later settings on one entry leave the other alone. Target and
// operations are copied as pointers, so both entries still read and write the same field.
FieldEntry::FieldEntry(const FieldEntry& other)
    : m_name(other.m_name)
    , m_type(other.m_type)
    , m_since(other.m_since)
    , m_target(other.m_target)
    , m_ops(other.m_ops)
    , m_details(other.m_details ? std::make_unique<FieldDetails>(*other.m_details) : nullptr)
    , m_on_write(other.m_on_write)
{
}

FieldEntry& FieldEntry::operator=(const FieldEntry& other)
{
    // The temporary is an rvalue, so this selects move assignment rather than calling itself
    // again. If copying throws, this entry has not been touched yet.
    if (this != &other) *this = FieldEntry(other);
    return *this;
}

// Setters call this and so create the block; the const readers test for null instead, and a plain
// field never allocates one.
FieldDetails& FieldEntry::Details()
{
    if (!m_details) m_details = std::make_unique<FieldDetails>();
    return *m_details;
}

const std::string& FieldEntry::TooltipText() const
{
    // Static because the function returns a reference, which must outlive the call when there are
    // no details.
    static const std::string none;
    return m_details ? m_details->tooltip : none;
}

const std::vector<std::pair<std::string, std::string>>& FieldEntry::Attributes() const
{
    static const std::vector<std::pair<std::string, std::string>> none;
    return m_details ? m_details->attributes : none;
}

std::string FieldEntry::TypeName() const
{
    return KindName(m_type, m_ops, OwnEnumNames());
}

// Works on kind and operations rather than on an entry, so it can call itself for list elements: a
// list of lists of Int32 gives "list<list<int32>>". The names are handed down unchanged, which
// lets names set on a list field label its enum elements.
std::string FieldEntry::KindName(FieldType type, const FieldOps* ops, const EnumInfo* names)
{
    switch (type) {
    case FieldType::Enum:
        // Names passed in win over the type's own; with neither, the plain word "enum" is the
        // result.
        if (!names) names = ops->enum_info();
        return names ? std::string(names->type_name) : "enum";
    case FieldType::List:
        return "list<" + KindName(ops->element_type, ops->element_ops, names) + ">";
    case FieldType::Asset:
        return std::string(ops->asset_info()->type_name);
    default:
        return std::string(FieldTypeName(type));
    }
}

FieldEntry& FieldEntry::Min(double value)
{
    Details().min = value;
    return *this;
}

FieldEntry& FieldEntry::Max(double value)
{
    Details().max = value;
    return *this;
}

FieldEntry& FieldEntry::Tooltip(std::string_view text)
{
    Details().tooltip = text;
    return *this;
}

FieldEntry& FieldEntry::Column(std::string_view column_name)
{
    Details().column = std::string(column_name);
    return *this;
}

FieldEntry& FieldEntry::Since(int32_t version)
{
    // Kept in the entry itself, unlike the upper bound, so setting it needs no details block.
    m_since = version;
    return *this;
}

FieldEntry& FieldEntry::Until(int32_t version)
{
    Details().until = version;
    return *this;
}

FieldEntry& FieldEntry::Attribute(std::string_view key, std::string_view value)
{
    // Keys are not checked for duplicates; a repeated key is appended, and AttributeValue keeps
    // returning the earlier one.
    Details().attributes.emplace_back(std::string(key), std::string(value));
    return *this;
}

FieldEntry& FieldEntry::Names(const EnumInfo& names)
{
    // ElementType throws on anything but a list, so the list test has to come before it. A list of
    // lists of enums is refused too, since its element kind is List.
    if (m_type != FieldType::Enum && !(m_type == FieldType::List && ElementType() == FieldType::Enum))
        throw std::logic_error("eng::Fields: Names on field '" + m_name + "', which holds no enumeration");
    // Only the address is stored, so the table must outlive this entry and its copies.
    Details().enum_names = &names;
    return *this;
}

FieldEntry& FieldEntry::OnWrite(std::function<void()> apply)
{
    m_on_write = std::move(apply);
    return *this;
}

bool FieldEntry::StoredInVersion(int32_t version) const
{
    // Both ends are inclusive: Since(3) with Until(5) accepts versions 3, 4 and 5 and refuses 2
    // and 6. Without an upper bound, every version from m_since on is accepted.
    std::optional<int32_t> until = UntilVersion();
    return version >= m_since && (!until || version <= *until);
}

bool FieldEntry::HasAttribute(std::string_view key) const
{
    return AttributeValue(key).has_value();
}

std::optional<std::string_view> FieldEntry::AttributeValue(std::string_view key) const
{
    for (const auto& [name, value] : Attributes())
        if (name == key) return std::string_view(value);
    return std::nullopt;
}

// The gate in front of the operations table: a mismatch throws std::logic_error naming the field
// and both kinds, before any function could treat the target as the wrong type.
const FieldOps& FieldEntry::Ops(FieldType expected) const
{
    if (m_type != expected)
        throw std::logic_error("eng::Fields: field '" + m_name + "' is " + std::string(FieldTypeName(m_type)) + ", not "
            + std::string(FieldTypeName(expected)));
    return *m_ops;
}

int64_t FieldEntry::EnumValue() const
{
    return Ops(FieldType::Enum).get_enum(m_target);
}

void FieldEntry::SetEnumValue(int64_t value) const
{
    Ops(FieldType::Enum).set_enum(m_target, value);
}

const EnumInfo* FieldEntry::EnumNames() const
{
    // Names set on the field are returned before the kind is checked, so the throw for a field
    // that is not an enum comes only when it has none. The fallback may be null, as KindName also
    // allows for.
    if (const EnumInfo* names = OwnEnumNames()) return names;
    return Ops(FieldType::Enum).enum_info();
}

bool FieldEntry::EnumCanHold(int64_t value) const
{
    // Tests the numeric range only, ends included; a value inside it need not have a name.
    const FieldOps& ops = Ops(FieldType::Enum);
    return value >= ops.enum_min && value <= ops.enum_max;
}

Fields FieldEntry::Nested() const
{
    // The new entries are filled in by the record's own reflect function, which is given the
    // address of the record inside its owner.
    Fields fields;
    Ops(FieldType::Record).reflect(m_target, fields);
    return fields;
}

Object* FieldEntry::Referenced() const
{
    return Ops(FieldType::Reference).get_reference(m_target);
}

bool FieldEntry::SetReferenced(Object* object) const
{
    return Ops(FieldType::Reference).set_reference(m_target, object);
}

bool FieldEntry::ReferenceAccepts(const Object& object) const
{
    return Ops(FieldType::Reference).accepts(object);
}

const AssetInfo& FieldEntry::AssetKind() const
{
    return *Ops(FieldType::Asset).asset_info();
}

std::shared_ptr<const void> FieldEntry::AssetValue() const
{
    return Ops(FieldType::Asset).get_asset(m_target);
}

void FieldEntry::SetAsset(std::shared_ptr<void> asset) const
{
    Ops(FieldType::Asset).set_asset(m_target, std::move(asset));
}

std::size_t FieldEntry::ListSize() const
{
    return Ops(FieldType::List).size(m_target);
}

void FieldEntry::ResizeList(std::size_t size) const
{
    Ops(FieldType::List).resize(m_target, size);
}

FieldType FieldEntry::ElementType() const
{
    return Ops(FieldType::List).element_type;
}

FieldEntry FieldEntry::ListElement(std::size_t index) const
{
    const FieldOps& ops = Ops(FieldType::List);
    // With three elements, indexes 0 to 2 pass and 3 throws; an empty list refuses every index.
    if (index >= ops.size(m_target))
        throw std::out_of_range("eng::Fields: element " + std::to_string(index) + " of list '" + m_name + "'");
    // The entry made from this address refers to the element in place, so it must not be used
    // after a resize that moves or removes the element.
    void* element = ops.element(m_target, index);
    FieldEntry entry(m_name, ops.element_type, element, ops.element_ops);
    // Names set on the list live in its own details, which the new entry lacks; without this step
    // the element would fall back to the type's names.
    if (const EnumInfo* names = OwnEnumNames()) entry.Details().enum_names = names;
    return entry;
}

FieldEntry* Fields::Find(std::string_view name)
{
    // On duplicate names the earliest entry wins. The pointer leads into this object's own
    // entries, so changes made through it are kept here.
    for (FieldEntry& entry : m_entries)
        if (entry.Name() == name) return &entry;
    return nullptr;
}

} // namespace eng
