/*
 * Turns reflected fields into JSON and back. Writing has two routes that must agree: ValueToJson
 * and FieldsObject build a library tree, while FieldsTextWriter appends the same text straight to
 * a string and falls back on the tree or the library's serializer for the hard cases. Reading goes
 * through Reader, which looks up each field's member, converts it by field type and gathers
 * failures into one text instead of stopping at the first. A plan made beforehand can replace
 * those look-ups, and the text entry points parse first and then join the same path. A change to
 * how a type is written therefore belongs in both writers and must still suit Reader.
 */
#include "eng/io/Json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <string_view>

namespace eng {

using Json = nlohmann::ordered_json;

namespace {

// ---- Writing ----

/// A finite float as the double whose shortest text is the float's shortest text, so "0.1f" is written 0.1
/// rather than 0.10000000149011612. The standard library's reading gives the nearest double to the text, as strtod
/// does, without strtod's general method.
double ShortestDouble(float value)
{
    // The shortest text of a float fits easily in 32 characters, and to_chars adds no terminator,
    // so the text ends at the returned pointer.
    char shortest[32];
    const auto [end, error] = std::to_chars(shortest, shortest + sizeof shortest, value);
    // Starts as the plain widening, which is what the caller gets if no text could be made.
    // Normally it is overwritten: 0.1f widens to 0.10000000149011612, prints as "0.1" and is read
    // back as the double 0.1.
    double read_back = static_cast<double>(value);
    if (error == std::errc {}) std::from_chars(shortest, end, read_back);
    return read_back;
}

// JSON has no literal for NaN or the infinities, and the library would dump them as null. They
// become strings instead, in the exact spellings AsDouble accepts when reading.
Json FloatJson(float value)
{
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return ShortestDouble(value);
}

// Uses the same three strings as FloatJson. A finite double needs no detour through text, since
// the library already prints its shortest form.
Json DoubleJson(double value)
{
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return value;
}

// Declared ahead because it and FieldsObject call each other: a record holds fields, and a field
// may be a record.
std::optional<Json> ValueToJson(const FieldEntry& entry, JsonReferences* references);

// Builds an object in field order, leaving out fields that have no JSON form. Assigning by name
// means a repeated name keeps its first place and takes the later value: a=1, b=2, a=3 gives a=3,
// b=2. FieldsTextWriter has to reproduce this.
Json FieldsObject(Fields& fields, JsonReferences* references)
{
    Json object = Json::object();
    for (FieldEntry& entry : fields)
        if (std::optional<Json> value = ValueToJson(entry, references)) object[entry.Name()] = std::move(*value);
    return object;
}

// Gives nothing for a reference or asset that is null, has no name or path, or comes without a
// JsonReferences. FieldsObject then drops the member, while a list puts an empty string in its
// place.
std::optional<Json> ValueToJson(const FieldEntry& entry, JsonReferences* references)
{
    switch (entry.Type()) {
    case FieldType::Bool:
        return Json(entry.Value<bool>());
    case FieldType::UInt8:
        return Json(entry.Value<uint8_t>());
    case FieldType::Int16:
        return Json(entry.Value<int16_t>());
    case FieldType::Int32:
        return Json(entry.Value<int32_t>());
    case FieldType::Int64:
        return Json(entry.Value<int64_t>());
    case FieldType::UInt64:
        return Json(entry.Value<uint64_t>());
    case FieldType::UInt32:
        return Json(entry.Value<uint32_t>());
    case FieldType::Float:
        return FloatJson(entry.Value<float>());
    case FieldType::Double:
        return DoubleJson(entry.Value<double>());
    case FieldType::String:
        return Json(entry.Value<std::string>());
    // Enumerations are written as numbers, though ReadEnum also takes names.
    case FieldType::Enum:
        return Json(entry.EnumValue());
    // The library turns a braced list of pairs into an object when the first item of each pair is
    // a string, so these braces give {"x": ..., "y": ...} and not an array of arrays.
    case FieldType::Vector2: {
        const Vector2& v = entry.Value<Vector2>();
        return Json { { "x", FloatJson(v.x) }, { "y", FloatJson(v.y) } };
    }
    case FieldType::Vector3: {
        const Vector3& v = entry.Value<Vector3>();
        return Json { { "x", FloatJson(v.x) }, { "y", FloatJson(v.y) }, { "z", FloatJson(v.z) } };
    }
    case FieldType::Quaternion: {
        const Quaternion& q = entry.Value<Quaternion>();
        return Json { { "x", FloatJson(q.x) }, { "y", FloatJson(q.y) }, { "z", FloatJson(q.z) },
            { "w", FloatJson(q.w) } };
    }
    case FieldType::Color: {
        const Color& c = entry.Value<Color>();
        return Json { { "r", FloatJson(c.r) }, { "g", FloatJson(c.g) }, { "b", FloatJson(c.b) },
            { "a", FloatJson(c.a) } };
    }
    case FieldType::Rect: {
        const Rect& r = entry.Value<Rect>();
        return Json { { "x", FloatJson(r.x) }, { "y", FloatJson(r.y) }, { "width", FloatJson(r.width) },
            { "height", FloatJson(r.height) } };
    }
    case FieldType::Record: {
        // Kept in a local because FieldsObject takes its fields by non-const reference.
        Fields nested = entry.Nested();
        return FieldsObject(nested, references);
    }
    case FieldType::Reference: {
        // Without a JsonReferences there is nobody to name the object, so the field is treated
        // like a null one and left out.
        Object* object = references ? entry.Referenced() : nullptr;
        if (!object) return std::nullopt;
        std::optional<std::string> name = references->NameOf(*object);
        if (!name) return std::nullopt;
        return Json(std::move(*name));
    }
    case FieldType::Asset: {
        // The local shared pointer keeps the asset alive while its path is looked up. It is also
        // null when references is null, so the early return guards the call below.
        std::shared_ptr<const void> asset = references ? entry.AssetValue() : nullptr;
        if (!asset) return std::nullopt;
        std::optional<std::string> path = references->AssetPath(entry.AssetKind(), asset.get());
        if (!path) return std::nullopt;
        return Json(std::move(*path));
    }
    case FieldType::List: {
        Json array = Json::array();
        std::size_t size = entry.ListSize();
        for (std::size_t i = 0; i < size; ++i) {
            // An element that cannot be written (an unnamed reference) would shift the others: keep the
            // place with the element's empty form.
            std::optional<Json> value = ValueToJson(entry.ListElement(i), references);
            array.push_back(value ? std::move(*value) : Json(""));
        }
        return array;
    }
    }
    return std::nullopt;
}

/// Reflected fields written as JSON text, byte for byte as the JSON library dumps the tree FieldsObject builds
/// (members, order, layout, escapes and numbers), without building that tree: a save writes thousands of values.
/// What the library alone knows how to write (a string with escapes or bytes past ASCII, an object naming a member
/// twice) goes through the library's own writer.
class FieldsTextWriter {
public:
    // Keeps a reference to the text and appends to it, so the string must outlive the writer. The
    // references pointer may be null, in which case reference and asset members are left out.
    FieldsTextWriter(std::string& text, JsonLayout layout, JsonReferences* references)
        : m_text(text)
        , m_indented(layout == JsonLayout::Indented)
        , m_references(references)
    {
    }

    // Writes members straight away and takes text back when one turns out not to belong. The
    // indent is that of the line the object opens on, and its members sit one step deeper.
    void WriteObject(Fields& fields, unsigned indent)
    {
        // Remembers where the object starts, so that a duplicate name can discard all of it and
        // begin again.
        const std::size_t open = m_text.size();
        m_text += '{';
        const unsigned inner = indent + indent_step;
        std::size_t members = 0;
        MemberNames seen;
        for (auto entry = fields.begin(); entry != fields.end(); ++entry) {
            // The tree keeps a name once, at its first place, with the last value given it.
            if (seen.MayHold(entry->Name()) && NamedBefore(fields, entry)) {
                // Drops everything from the opening brace on and rewrites this object from the
                // tree, which settles duplicates by itself. Text before the object stays, and
                // names already asked of the references are asked for again.
                m_text.resize(open);
                return WriteThroughLibrary(FieldsObject(fields, m_references), indent);
            }
            // Added before it is known whether the value can be written. If the value is then left
            // out, a later field of the same name merely takes the slower tree route, which gives
            // the right result.
            seen.Add(entry->Name());
            // Marks the point before the comma, line break and name, so that a refused value takes
            // all three back. Because members does not grow then, the next member gets a comma
            // only if something precedes it.
            const std::size_t before = m_text.size();
            if (members > 0) m_text += ',';
            NewLine(inner);
            WriteString(entry->Name());
            m_text += m_indented ? ": " : ":";
            if (WriteValue(*entry, inner))
                ++members;
            else
                m_text.resize(before);
        }
        Close(open, members, indent, '{', '}');
    }

private:
    // Also handed to the library's serializer, so that text from both sources is indented alike.
    static constexpr unsigned indent_step = 2;

    /// A sieve of the names an object has written: a name it does not hold is new, a name it holds may be.
    class MemberNames {
    public:
        // False is certain, while true may be a chance match between different names and has to be
        // confirmed by NamedBefore.
        bool MayHold(const std::string& name) const
        {
            const unsigned bit = Bit(name);
            return (m_bits[bit / 64] >> (bit % 64)) & 1u;
        }
        void Add(const std::string& name)
        {
            const unsigned bit = Bit(name);
            m_bits[bit / 64] |= uint64_t { 1 } << (bit % 64);
        }

    private:
        // Mixes the length with the first, middle and last byte into a bit from 0 to 511. For "x"
        // that is 31 + 120 + 840 + 1560 = 2551, which leaves 503: word 7, bit 55. Names that agree
        // in those four things, such as "abcde" and "axcye", share a bit.
        static unsigned Bit(const std::string& name)
        {
            const std::size_t size = name.size();
            // An empty name has no bytes to sample, and size - 1 would wrap around.
            if (size == 0) return 0;
            const auto at = [&name](std::size_t i) { return static_cast<unsigned char>(name[i]); };
            return static_cast<unsigned>(size * 31 + at(0) + at(size / 2) * 7 + at(size - 1) * 13) % 512;
        }
        // Eight words of 64 bits match the modulus 512 in Bit; change one and the other must
        // follow.
        uint64_t m_bits[8] = {};
    };

    // Compares with each earlier field in turn. WriteObject calls it only after the sieve reports
    // a possible repeat, so objects with distinct names rarely pay for the scan.
    static bool NamedBefore(Fields& fields, std::deque<FieldEntry>::iterator entry)
    {
        for (auto earlier = fields.begin(); earlier != entry; ++earlier)
            if (earlier->Name() == entry->Name()) return true;
        return false;
    }

    // Does nothing in the compact layout, so callers can ask for a line break without checking the
    // layout themselves.
    void NewLine(unsigned indent)
    {
        if (!m_indented) return;
        m_text += '\n';
        m_text.append(indent, ' ');
    }

    // With nothing written the result is "{}" or "[]" on one line even when indented, as the
    // library dumps it. Otherwise the closing bracket goes on a line of its own, at the indent of
    // the line that opened it.
    void Close(std::size_t open, std::size_t written, unsigned indent, char opening, char closing)
    {
        if (written == 0) {
            m_text.resize(open);
            m_text += opening;
        } else {
            NewLine(indent);
        }
        m_text += closing;
    }

    /// False when the value cannot be written (an unnamed reference or asset): the tree leaves such a member out.
    bool WriteValue(const FieldEntry& entry, unsigned indent)
    {
        switch (entry.Type()) {
        case FieldType::Bool:
            m_text += entry.Value<bool>() ? "true" : "false";
            return true;
        case FieldType::UInt8:
            // The byte is written as decimal digits, so 200 becomes three characters and not a
            // single raw one.
            return WriteInteger(entry.Value<uint8_t>());
        case FieldType::Int16:
            return WriteInteger(entry.Value<int16_t>());
        case FieldType::Int32:
            return WriteInteger(entry.Value<int32_t>());
        case FieldType::Int64:
            return WriteInteger(entry.Value<int64_t>());
        case FieldType::UInt64:
            return WriteInteger(entry.Value<uint64_t>());
        case FieldType::UInt32:
            return WriteInteger(entry.Value<uint32_t>());
        case FieldType::Float:
            WriteFloat(entry.Value<float>());
            return true;
        case FieldType::Double:
            WriteDouble(entry.Value<double>());
            return true;
        case FieldType::String:
            WriteString(entry.Value<std::string>());
            return true;
        case FieldType::Enum:
            return WriteInteger(entry.EnumValue());
        case FieldType::Vector2: {
            const Vector2& v = entry.Value<Vector2>();
            return WriteComponents(indent, { "x", "y" }, { v.x, v.y });
        }
        case FieldType::Vector3: {
            const Vector3& v = entry.Value<Vector3>();
            return WriteComponents(indent, { "x", "y", "z" }, { v.x, v.y, v.z });
        }
        case FieldType::Quaternion: {
            const Quaternion& q = entry.Value<Quaternion>();
            return WriteComponents(indent, { "x", "y", "z", "w" }, { q.x, q.y, q.z, q.w });
        }
        case FieldType::Color: {
            const Color& c = entry.Value<Color>();
            return WriteComponents(indent, { "r", "g", "b", "a" }, { c.r, c.g, c.b, c.a });
        }
        case FieldType::Rect: {
            const Rect& r = entry.Value<Rect>();
            return WriteComponents(indent, { "x", "y", "width", "height" }, { r.x, r.y, r.width, r.height });
        }
        case FieldType::Record: {
            Fields nested = entry.Nested();
            WriteObject(nested, indent);
            return true;
        }
        case FieldType::Reference:
        case FieldType::Asset: {
            // Goes through ValueToJson so that both writers decide alike which references and
            // assets are left out. When it gives a value here, that value is a string, which the
            // get_ref below relies on.
            std::optional<Json> named = ValueToJson(entry, m_references);
            if (!named) return false;
            WriteString(named->get_ref<const std::string&>());
            return true;
        }
        case FieldType::List:
            WriteList(entry, indent);
            return true;
        }
        return false;
    }

    // Unlike in an object, no element is dropped, so commas follow the index and the element count
    // goes to Close. The placeholder "" for a null or unnamed reference is read back by
    // ReadReference and ReadAsset as null.
    void WriteList(const FieldEntry& entry, unsigned indent)
    {
        const std::size_t open = m_text.size();
        m_text += '[';
        const unsigned inner = indent + indent_step;
        const std::size_t size = entry.ListSize();
        for (std::size_t i = 0; i < size; ++i) {
            if (i > 0) m_text += ',';
            NewLine(inner);
            // An element that cannot be written keeps its place with the element's empty form.
            if (!WriteValue(entry.ListElement(i), inner)) m_text += "\"\"";
        }
        Close(open, size, indent, '[', ']');
    }

    // Both arrays share the size N, so a name without a value does not compile. The names are
    // appended without a check for escapes and must therefore be plain text, as the literals
    // passed by WriteValue are.
    template <std::size_t N>
    bool WriteComponents(unsigned indent, const char* const (&names)[N], const float (&values)[N])
    {
        m_text += '{';
        for (std::size_t i = 0; i < N; ++i) {
            if (i > 0) m_text += ',';
            NewLine(indent + indent_step);
            m_text += '"';
            m_text += names[i];
            m_text += m_indented ? "\": " : "\":";
            WriteFloat(values[i]);
        }
        NewLine(indent);
        m_text += '}';
        return true;
    }

    // The longest 64-bit values, such as -9223372036854775808, take 20 characters, so the
    // conversion cannot run out of room. The constant true lets the cases in WriteValue return the
    // call directly.
    template <class Integer> bool WriteInteger(Integer value)
    {
        char digits[24];
        const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
        m_text.append(digits, end);
        return true;
    }

    /// As FloatJson: the library's digits of the float's shortest double.
    void WriteFloat(float value)
    {
        if (!std::isfinite(value)) return WriteString(NonFiniteText(value));
        WriteDouble(ShortestDouble(value));
    }

    // The library's conversion requires a finite number, hence the test first. It gives whole
    // values a fraction, so 1.0 is written "1.0" and stays a floating-point number when parsed.
    void WriteDouble(double value)
    {
        if (!std::isfinite(value)) return WriteString(NonFiniteText(value));
        char digits[64];
        // The library's own conversion, which its writer calls for every number that is not whole.
        char* end = nlohmann::detail::to_chars(digits, digits + sizeof digits, value);
        m_text.append(digits, end);
    }

    // Must keep the same spellings as FloatJson and DoubleJson, and as AsDouble expects. Taking a
    // double serves floats too, since widening preserves NaN, infinities and the sign.
    static const char* NonFiniteText(double value)
    {
        if (std::isnan(value)) return "NaN";
        return value > 0 ? "Infinity" : "-Infinity";
    }

    // Copies a string as it stands when no byte needs escaping or checking as UTF-8, and otherwise
    // leaves it to the library. A name like size takes the short way, while a"b goes through the
    // library and comes out as a\"b.
    void WriteString(std::string_view value)
    {
        const bool plain = std::all_of(value.begin(), value.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte >= 0x20 && byte < 0x80 && c != '"' && c != '\\';
        });
        if (!plain) return WriteThroughLibrary(Json(value), 0);
        m_text += '"';
        m_text += value;
        m_text += '"';
    }

    // Appends the library's own dump of a value to the same text. The serializer is made on first
    // need and then kept for later calls.
    void WriteThroughLibrary(const Json& value, unsigned indent)
    {
        // Invalid UTF-8 in a string field must not abort the write: it is replaced, not thrown over.
        if (!m_library)
            m_library.emplace(
                nlohmann::detail::output_adapter<char, std::string>(m_text), ' ', Json::error_handler_t::replace);
        // The false leaves valid non-ASCII characters unescaped. The last argument is the indent
        // already reached, so an object rewritten in the middle of the document lines up with its
        // surroundings.
        m_library->dump(value, m_indented, false, indent_step, indent);
    }

    std::string& m_text;
    bool m_indented;
    JsonReferences* m_references;
    // Its output adapter refers to m_text, so whatever it dumps lands right after what the writer
    // appended itself.
    std::optional<nlohmann::detail::serializer<Json>> m_library;
};

// ---- Reading ----

/// Where a value sits in the document ("window.size.x", "names[2]"), made into text only when its read fails:
/// most reads succeed, and the text would cost a string for every value read.
class FieldPath {
public:
    /// The document itself, whose members' paths are their names.
    FieldPath() = default;
    // Stores the address of the parent and a view of the name without copying either. Both must
    // outlive the path, which holds for paths passed down as arguments during a read but not for a
    // path kept afterwards.
    static FieldPath Member(const FieldPath& parent, std::string_view name)
    {
        return { &parent, Kind::Member, name, 0 };
    }
    // For the parts of a vector, quaternion, colour or rectangle, which are not fields of their
    // own. The dot is put in without checking for an empty parent, so the parent should be a real
    // field.
    static FieldPath Component(const FieldPath& parent, std::string_view name)
    {
        return { &parent, Kind::Component, name, 0 };
    }
    static FieldPath Element(const FieldPath& parent, std::size_t index)
    {
        return { &parent, Kind::Element, {}, index };
    }

    // Builds the parent's text first and then adds its own part. Member "window" under the root
    // gives "window" without a dot, member "size" below it "window.size", and component "x" below
    // that "window.size.x".
    std::string Text() const
    {
        if (m_parent == nullptr) return {};
        std::string text = m_parent->Text();
        switch (m_kind) {
        case Kind::Member:
            if (!text.empty()) text += '.';
            text += m_name;
            break;
        case Kind::Component:
            text += '.';
            text += m_name;
            break;
        case Kind::Element:
            text += '[' + std::to_string(m_index) + ']';
            break;
        }
        return text;
    }

private:
    enum class Kind : std::uint8_t { Member, Component, Element };
    FieldPath(const FieldPath* parent, Kind kind, std::string_view name, std::size_t index)
        : m_parent(parent)
        , m_kind(kind)
        , m_name(name)
        , m_index(index)
    {
    }

    // Null marks the document itself and ends the recursion in Text.
    const FieldPath* m_parent = nullptr;
    Kind m_kind = Kind::Member;
    std::string_view m_name;
    std::size_t m_index = 0;
};

// Reads one document into fields. A value of the wrong type is recorded and reading goes on, so
// one pass reports problems from several fields, and the fields that were fine have already been
// changed by then.
class Reader {
public:
    explicit Reader(JsonReferences* references)
        : m_references(references)
    {
    }

    // Goes by the fields and not by the document: members no field asks for are ignored, and
    // fields without a member keep their values.
    void ReadObject(Fields& fields, const Json& object, const FieldPath& path)
    {
        for (FieldEntry& entry : fields)
            if (auto member = object.find(entry.Name()); member != object.end()) ReadMember(entry, *member, path);
    }

    /// ReadObject with the members already found.
    void ReadPlanned(Fields& fields, const JsonFieldPlan& plan, const FieldPath& path)
    {
        // Plan members stand in field order, so setter actions run in the same order as in
        // ReadObject. The indexes are used unchecked here; FieldsFromJson compares the plan with
        // the fields first.
        for (const JsonFieldPlan::Member& member : plan.members)
            ReadMember(fields[member.entry], *member.value, path);
    }

    // A failure here does not mean that nothing was read: fields without errors keep their new
    // values.
    IoResult Result() const { return m_errors.empty() ? IoResult::Success() : IoResult::Failure(m_errors); }

private:
    /// One member of an object; a field read cleanly runs its setter's action.
    void ReadMember(FieldEntry& entry, const Json& value, const FieldPath& object_path)
    {
        // The error text only grows, so an unchanged length means that neither this value nor
        // anything nested in it failed. One bad member inside a record thus also holds back the
        // action of the record itself. A reference skipped without an error counts as clean.
        std::size_t errors_before = m_errors.size();
        ReadValue(entry, value, FieldPath::Member(object_path, entry.Name()));
        if (m_errors.size() == errors_before) entry.Written();
    }

    // Gives the value itself for numbers, where the range is often the problem, and just the kind
    // for everything else.
    static std::string Describe(const Json& value)
    {
        switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::number_float:
            return "the number " + value.dump();
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "the integer " + value.dump();
        default:
            return "an unreadable value";
        }
    }

    // Adds one line per failure, for example: Field 'size.x': expected a float, found a string. It
    // returns nothing, so readers that return nothing can leave with "return Fail(...)".
    void Fail(const FieldPath& path, std::string_view expected, const Json& found)
    {
        if (!m_errors.empty()) m_errors += '\n';
        m_errors += "Field '" + path.Text() + "': expected " + std::string(expected) + ", found " + Describe(found);
    }

    /// An integer member as int64 when it is one (or a float with an integral value in range).
    static std::optional<int64_t> AsInt64(const Json& value)
    {
        // The library counts unsigned numbers as integers too, so they are excluded here and get
        // their own range check below.
        if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<int64_t>();
        if (value.is_number_unsigned()) {
            uint64_t u = value.get<uint64_t>();
            if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return static_cast<int64_t>(u);
            return std::nullopt;
        }
        if (value.is_number_float()) {
            // 3.0 is accepted as 3 and 3.5 is refused. NaN fails the comparison with its own
            // truncation, and infinities fail the range test, so the cast never sees a value it
            // cannot represent.
            double d = value.get<double>();
            // 2^63 is the first double past the int64 range.
            if (std::trunc(d) == d && d >= -9223372036854775808.0 && d < 9223372036854775808.0)
                return static_cast<int64_t>(d);
        }
        return std::nullopt;
    }

    // The unsigned test comes first because is_number_integer is true for unsigned numbers as
    // well; what reaches the second test is signed, and -1 is refused there.
    static std::optional<uint64_t> AsUInt64(const Json& value)
    {
        if (value.is_number_unsigned()) return value.get<uint64_t>();
        if (value.is_number_integer()) {
            int64_t i = value.get<int64_t>();
            return i >= 0 ? std::optional<uint64_t>(static_cast<uint64_t>(i)) : std::nullopt;
        }
        if (value.is_number_float()) {
            double d = value.get<double>();
            // The upper bound is 2^64, the first double past the range.
            if (std::trunc(d) == d && d >= 0.0 && d < 18446744073709551616.0) return static_cast<uint64_t>(d);
        }
        return std::nullopt;
    }

    // Strings count as numbers only in the three spellings the writers use for non-finite values;
    // a string such as "1.5" is refused.
    static std::optional<double> AsDouble(const Json& value)
    {
        if (value.is_number()) return value.get<double>();
        if (value.is_string()) {
            const std::string& text = value.get_ref<const std::string&>();
            if (text == "Infinity") return std::numeric_limits<double>::infinity();
            if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
            if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
        }
        return std::nullopt;
    }

    // Checks the range before narrowing, so 256 for an 8-bit field is an error and not 0, and the
    // field keeps its value. T must fit inside int64, which is why the unsigned 32-bit and 64-bit
    // fields go through AsUInt64 instead.
    template <class T>
    void ReadInteger(const FieldEntry& entry, const Json& value, const FieldPath& path, std::string_view what)
    {
        std::optional<int64_t> number = AsInt64(value);
        if (!number || *number < std::numeric_limits<T>::min() || *number > std::numeric_limits<T>::max())
            return Fail(path, what, value);
        entry.Value<T>() = static_cast<T>(*number);
    }

    bool ReadFloat(float& target, const Json& value, const FieldPath& path)
    {
        std::optional<double> number = AsDouble(value);
        // Finite doubles from 2^128 - 2^103 up would round to an infinite float.
        constexpr double float_overflow = 0x1.ffffffp127;
        // Infinity and NaN, read from their strings, pass on purpose; the limit concerns finite
        // numbers alone. 1e39 is refused, while the largest float, about 3.4028235e38, is
        // accepted.
        if (!number || (std::isfinite(*number) && std::fabs(*number) >= float_overflow)) {
            Fail(path, "a float", value);
            return false;
        }
        target = static_cast<float>(*number);
        return true;
    }

    /// Objects of float components ("x", "y"...); missing components keep their values.
    template <std::size_t N>
    void ReadComponents(const Json& value, const FieldPath& path, std::string_view what, const char* const (&names)[N],
        float* const (&targets)[N])
    {
        if (!value.is_object()) return Fail(path, what, value);
        // Components are gathered here first and copied once all have been read. With {"x": 1,
        // "y": true} the error names y, and x keeps its old value too.
        float read[N];
        for (std::size_t i = 0; i < N; ++i) {
            // Starts from the current value, so a component missing from the document is copied
            // back unchanged.
            read[i] = *targets[i];
            auto member = value.find(names[i]);
            if (member != value.end() && !ReadFloat(read[i], *member, FieldPath::Component(path, names[i]))) return;
        }
        for (std::size_t i = 0; i < N; ++i)
            *targets[i] = read[i];
    }

    void ReadValue(const FieldEntry& entry, const Json& value, const FieldPath& path)
    {
        switch (entry.Type()) {
        case FieldType::Bool:
            if (!value.is_boolean()) return Fail(path, "a boolean", value);
            entry.Value<bool>() = value.get<bool>();
            return;
        case FieldType::UInt8:
            return ReadInteger<uint8_t>(entry, value, path, "an integer from 0 to 255");
        case FieldType::Int16:
            return ReadInteger<int16_t>(entry, value, path, "a 16-bit integer");
        case FieldType::Int32:
            return ReadInteger<int32_t>(entry, value, path, "a 32-bit integer");
        case FieldType::Int64:
            return ReadInteger<int64_t>(entry, value, path, "a 64-bit integer");
        case FieldType::UInt64: {
            std::optional<uint64_t> number = AsUInt64(value);
            if (!number) return Fail(path, "an unsigned 64-bit integer", value);
            entry.Value<uint64_t>() = *number;
            return;
        }
        case FieldType::UInt32: {
            std::optional<uint64_t> number = AsUInt64(value);
            if (!number || *number > std::numeric_limits<uint32_t>::max())
                return Fail(path, "an unsigned 32-bit integer", value);
            entry.Value<uint32_t>() = static_cast<uint32_t>(*number);
            return;
        }
        case FieldType::Float:
            // The result can be ignored, because ReadFloat has recorded any failure itself.
            ReadFloat(entry.Value<float>(), value, path);
            return;
        case FieldType::Double: {
            std::optional<double> number = AsDouble(value);
            if (!number) return Fail(path, "a number", value);
            entry.Value<double>() = *number;
            return;
        }
        case FieldType::String:
            if (!value.is_string()) return Fail(path, "a string", value);
            entry.Value<std::string>() = value.get<std::string>();
            return;
        case FieldType::Enum:
            return ReadEnum(entry, value, path);
        case FieldType::Vector2: {
            Vector2& v = entry.Value<Vector2>();
            return ReadComponents(value, path, "an object with x and y", { "x", "y" }, { &v.x, &v.y });
        }
        case FieldType::Vector3: {
            Vector3& v = entry.Value<Vector3>();
            return ReadComponents(value, path, "an object with x, y and z", { "x", "y", "z" }, { &v.x, &v.y, &v.z });
        }
        case FieldType::Quaternion: {
            Quaternion& q = entry.Value<Quaternion>();
            return ReadComponents(
                value, path, "an object with x, y, z and w", { "x", "y", "z", "w" }, { &q.x, &q.y, &q.z, &q.w });
        }
        case FieldType::Color: {
            Color& c = entry.Value<Color>();
            return ReadComponents(
                value, path, "an object with r, g, b and a", { "r", "g", "b", "a" }, { &c.r, &c.g, &c.b, &c.a });
        }
        case FieldType::Rect: {
            Rect& r = entry.Value<Rect>();
            return ReadComponents(value, path, "an object with x, y, width and height", { "x", "y", "width", "height" },
                { &r.x, &r.y, &r.width, &r.height });
        }
        case FieldType::Record: {
            if (!value.is_object()) return Fail(path, "an object", value);
            Fields nested = entry.Nested();
            // The record's own path is passed on, so its members are reported as "window.size" and
            // the like.
            ReadObject(nested, value, path);
            return;
        }
        case FieldType::Reference:
            return ReadReference(entry, value, path);
        case FieldType::Asset:
            return ReadAsset(entry, value, path);
        case FieldType::List: {
            if (!value.is_array()) return Fail(path, "an array", value);
            // The list takes the array's length before any element is read, since ListElement
            // needs the slots to exist. It stays resized even if an element then fails, and the
            // remaining elements are still read.
            entry.ResizeList(value.size());
            for (std::size_t i = 0; i < value.size(); ++i)
                ReadValue(entry.ListElement(i), value[i], FieldPath::Element(path, i));
            return;
        }
        }
    }

    // Takes a name when the type has a name table, or a number. An unknown name is an error, and a
    // number need not appear in the table: EnumCanHold alone decides. Without a table a string
    // fails as well, because AsInt64 does not read strings.
    void ReadEnum(const FieldEntry& entry, const Json& value, const FieldPath& path)
    {
        const EnumInfo* names = entry.EnumNames();
        if (value.is_string() && names) {
            if (std::optional<int64_t> named = names->ValueOf(value.get_ref<const std::string&>(), true)) {
                entry.SetEnumValue(*named);
                return;
            }
            return Fail(path, "a value of " + std::string(names->type_name), value);
        }
        std::optional<int64_t> number = AsInt64(value);
        if (!number || !entry.EnumCanHold(*number))
            return Fail(path, names ? "a value of " + std::string(names->type_name) : "an enumeration value", value);
        entry.SetEnumValue(*number);
    }

    void ReadReference(const FieldEntry& entry, const Json& value, const FieldPath& path)
    {
        // With nobody to resolve names, the field keeps its value and no error is recorded, so
        // data with references can still be read for its other fields.
        if (!m_references || !m_references->NamesObjects()) return;
        // An empty name clears the reference, which matches the placeholder written for list
        // elements.
        if (value.is_string() && value.get_ref<const std::string&>().empty()) {
            entry.SetReferenced(nullptr);
            return;
        }
        if (!value.is_string()) return Fail(path, "a reference name", value);
        Object* object = m_references->Find(value.get_ref<const std::string&>());
        // An unknown name and an object the field does not accept are reported separately, since
        // the first points to the document's contents and the second to the wrong kind of object.
        if (!object) return Fail(path, "the name of an object in this file", value);
        if (!entry.SetReferenced(object)) return Fail(path, "a reference to an object of the field's type", value);
    }

    // Unlike ReadReference, this asks nothing but whether there is a JsonReferences. An empty path
    // clears the asset; a path that yields nothing is an error and leaves the current asset in
    // place.
    void ReadAsset(const FieldEntry& entry, const Json& value, const FieldPath& path)
    {
        if (!m_references) return;
        if (!value.is_string()) return Fail(path, "a resource path", value);
        const std::string& resource_path = value.get_ref<const std::string&>();
        if (resource_path.empty()) {
            entry.SetAsset(nullptr);
            return;
        }
        std::shared_ptr<void> asset = m_references->LoadAsset(entry.AssetKind(), resource_path);
        if (!asset) return Fail(path, "a resource path of a kind this file can load (" + entry.TypeName() + ")", value);
        entry.SetAsset(std::move(asset));
    }

    JsonReferences* m_references;
    // Empty means success. Text must only ever be added, because ReadMember compares lengths to
    // see whether a field failed.
    std::string m_errors;
};

} // namespace

nlohmann::ordered_json FieldsToJson(Fields& fields, JsonReferences* references)
{
    return FieldsObject(fields, references);
}

// Gives the text without building the whole tree. The writer is a temporary that is gone before
// the string it refers to is returned.
std::string FieldsToJsonText(Fields& fields, JsonLayout layout, JsonReferences* references)
{
    std::string text;
    FieldsTextWriter(text, layout, references).WriteObject(fields, 0);
    return text;
}

// Anything but an object is refused before a field is touched. After that, failures concern single
// fields, and the others are still read.
IoResult FieldsFromJson(Fields& fields, const nlohmann::ordered_json& json, JsonReferences* references)
{
    if (!json.is_object()) return IoResult::Failure("Expected a JSON object, found " + std::string(json.type_name()));
    Reader reader(references);
    reader.ReadObject(fields, json, FieldPath());
    return reader.Result();
}

// The plan points at values inside the given document, so the document must stay alive and
// unchanged while the plan is used. Fields the document does not mention are not listed and keep
// their values when the plan is read.
std::optional<JsonFieldPlan> PlanFieldsFromJson(Fields& fields, const nlohmann::ordered_json& json)
{
    if (!json.is_object()) return std::nullopt;
    JsonFieldPlan plan;
    // Recorded so that FieldsFromJson can notice fields of another shape.
    plan.entry_count = fields.Size();
    // The same look-ups as Reader::ReadObject, made once.
    for (std::size_t index = 0; index < fields.Size(); ++index)
        if (auto member = json.find(fields[index].Name()); member != json.end())
            plan.members.push_back({ index, member.key(), &*member });
    return plan;
}

IoResult FieldsFromJson(
    Fields& fields, const nlohmann::ordered_json& json, const JsonFieldPlan& plan, JsonReferences* references)
{
    // The count is compared first, as equal counts keep the plan's indexes within the fields. Then
    // the names at those indexes must agree, and the loop stops at the first that does not.
    bool matches = fields.Size() == plan.entry_count;
    for (std::size_t i = 0; matches && i < plan.members.size(); ++i)
        matches = fields[plan.members[i].entry].Name() == plan.members[i].name;
    // A plan for 3 fields given 4 is dropped, and the members are looked up afresh in json. When
    // the plan does match, values come through its pointers and json itself is not consulted.
    if (!matches) return FieldsFromJson(fields, json, references);
    Reader reader(references);
    reader.ReadPlanned(fields, plan, FieldPath());
    return reader.Result();
}

namespace {

// Fits a parser that returns an optional and fills in a refusal text to IoValue: the text becomes
// the error, and the document the value.
template <class Document>
IoValue<Document> AsResult(std::optional<Document> (*parse)(std::string_view, std::string&), std::string_view text)
{
    std::string refusal;
    std::optional<Document> parsed = parse(text, refusal);
    if (!parsed) return IoResult::Failure(refusal);
    // The explicit move matters: the dereferenced optional is an lvalue, and returning it plainly
    // would copy the whole document.
    return std::move(*parsed);
}

} // namespace

// This document type keeps object members sorted by name. Use ParseOrderedJson where the order in
// the text matters.
IoValue<nlohmann::json> ParseJson(std::string_view text)
{
    return AsResult<nlohmann::json>(&ParseJsonText, text);
}

IoValue<nlohmann::ordered_json> ParseOrderedJson(std::string_view text)
{
    return AsResult<nlohmann::ordered_json>(&ParseOrderedJsonText, text);
}

// Text that does not parse returns its error before any field is touched. The parsed document
// lives in this function, so no pointer into it may be kept once the call ends.
IoResult FieldsFromJsonText(Fields& fields, std::string_view text, JsonReferences* references)
{
    IoValue<Json> json = ParseOrderedJson(text);
    if (json.HasError()) return json.Result();
    return FieldsFromJson(fields, json.Value(), references);
}

} // namespace eng
