#pragma once

#include "foundation/core/EnumEntries.h"
#include "foundation/core/Error.h"
#include "foundation/data/BinaryStream.h"
#include "foundation/data/SaveValueTypes.h"
#include "foundation/data/Serializable.h"

#include "eng/core/Math.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvun::engine {

/// The serialisation context shared by saving (SaveContext) and loading (LoadContext). A saved class calls
/// the same value operations in the same order in both directions; the context writes the variable's value
/// or overwrites the variable with the value read.
///
/// Malformed or truncated data throws DataFormatError out of the read that meets it, which aborts the pass;
/// run a load pass through RunPass to get it back as an error result.
class Context {
public:
    /// One entry of the chapter table. Offsets count from the first byte of the body.
    struct ChapterBundle {
        std::string name;
        int32_t start = 0;
        int32_t end = -1; ///< First byte after the chapter; -1 while the chapter is open.
        /// Absolute stream position at which a reader left this chapter before its end; -1 until then.
        int64_t lastReadEarlyTerminatedOffset = -1;
    };

    static constexpr std::string_view magicstring = "KORVUN_VESKO_SAVE";

    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    virtual ~Context() = default;

    virtual void Dispose() = 0;
    /// Saving: begins a chapter. Loading: moves to the named chapter's values.
    virtual bool Chapter(std::string_view identifier) = 0;

    /// The path of a file name inside the persistent data folder; a rooted name stands for itself.
    static std::filesystem::path GetFullFilePath(std::string_view filename);

    /// The context's bytes: a save context's body, a load context's whole file (header included).
    MemoryStream& Stream() { return m_stream; }

    /// Calls SerializeComplete on every object registered so far, in registration order.
    void Complete();

    /// Runs a pass and turns malformed data met on the way into an error result (Error<>::none() on success).
    static com::korvunworks::foundation::Error<> RunPass(const std::function<void()>& pass);

    // Values. Saving writes the variable; loading reads into it. Each answers the context for chaining.
    Context& Serialize(uint8_t& v);
    Context& Serialize(int16_t& v);
    Context& Serialize(int32_t& v);
    Context& Serialize(int64_t& v);
    Context& Serialize(uint64_t& v);
    Context& Serialize(float& v);
    Context& Serialize(std::string& v);
    /// An absent text fails the save pass (DataFormatError); loading always gives a text.
    Context& Serialize(std::optional<std::string>& v);
    Context& Serialize(bool& v);
    Context& Serialize(eng::Vector2& v);
    Context& Serialize(eng::Vector3& v);
    Context& Serialize(eng::Color& v);
    /// The object's own record; registers it for Complete when it is an ISerializeCompleted.
    Context& Serialize(Serializable& v);
    /// A presence flag, then the record when present. Loading a false flag leaves the object untouched;
    /// a true flag with no object to read into fails the pass.
    Context& SerializeNullable(Serializable* v);
    /// Lists: loading appends to what the variable holds.
    Context& SerializeList(std::vector<float>& v);
    Context& SerializeList(std::vector<eng::Vector2>& v);
    /// Arrays: loading replaces the variable.
    Context& Serialize(std::vector<uint8_t>& v);
    Context& Serialize(std::vector<int16_t>& v);
    Context& Serialize(std::vector<int32_t>& v);
    Context& Serialize(std::vector<float>& v);
    Context& Serialize(DateTime& v);
    Context& Serialize(TimeSpan& v);
    Context& Serialize(Guid& v);

    /// Each element's record in order, with no count; the elements must exist before loading. Nothing is
    /// registered for Complete.
    template <std::ranges::range R>
    requires std::derived_from<std::remove_cvref_t<std::ranges::range_reference_t<R>>, Serializable> Context&
    SerializeEach(R&& items)
    {
        for (auto& item : items)
            item.Serialize(*this, phase);
        return *this;
    }

    /// A block present only when the flag was true at save time. Saving writes the flag and runs the block
    /// when it is true; loading ignores the argument, reads the flag and runs the block when it is true.
    template <typename Block> bool IfTrueDuringSave(bool flag, Block&& block)
    {
        if (phase == Phase::Saving)
            Write(flag);
        else
            flag = ReadBool();
        if (flag) block();
        return flag;
    }

    /// An enumeration value stored by name (a value without a name by its decimal number). A stored text
    /// that parses neither way is logged and leaves the variable unchanged.
    template <NamedEnum E> Context& SerializeEnum(E& value, bool ignoreCase)
    {
        using Underlying = std::underlying_type_t<E>;
        if (phase == Phase::Saving) {
            const std::string_view name = EnumName(value);
            Write(name.empty() ? std::to_string(static_cast<int64_t>(static_cast<Underlying>(value)))
                               : std::string(name));
            return *this;
        }
        const std::string text = ReadString();
        if (const std::optional<E> named = EnumValueOf<E>(text, ignoreCase))
            value = *named;
        else if (const std::optional<int64_t> number = ParseEnumNumber(text))
            value = static_cast<E>(static_cast<Underlying>(*number));
        else
            LogUnparsedEnum(text);
        return *this;
    }

    /// A whole object stored by its reflected fields. Above V38 it is one JSON text (loading sets the fields
    /// the text names and leaves the others); up to V38 its int32, float and bool fields follow one another,
    /// each only in the versions that store it (FieldEntry::Since / Until), other kinds being skipped.
    /// Unreadable JSON fails the pass.
    template <eng::ReflectedRecord R> Context& SerializeByFields(R& record)
    {
        eng::Fields fields = eng::Fields::Of(record);
        return SerializeByFields(fields);
    }
    Context& SerializeByFields(eng::Fields& fields);

    // Writing only: refused with a warning on a load context.
    void Write(uint8_t v);
    void Write(int16_t v);
    void Write(int32_t v);
    void Write(int64_t v);
    void Write(uint64_t v);
    void Write(float v);
    void Write(std::string_view v);
    void Write(const std::string& v) { Write(std::string_view(v)); }
    void Write(const char* v) { Write(std::string_view(v)); }
    void Write(bool v);
    void Write(eng::Vector2 v);
    void Write(eng::Vector3 v);
    void Write(eng::Color v);
    void Write(Serializable& v);
    void WriteList(std::span<const float> v);
    void WriteList(std::span<const eng::Vector2> v);
    void Write(std::span<const uint8_t> v);
    void Write(std::span<const int16_t> v);
    void Write(std::span<const int32_t> v);
    void Write(std::span<const float> v);
    void Write(DateTime v);
    void Write(TimeSpan v);
    void Write(const Guid& v);

    // Reading only: on a save context the variable becomes zero, false or empty (objects and lists are left
    // as they are) with a warning.
    void Read(uint8_t& v);
    void Read(int16_t& v);
    void Read(int32_t& v);
    void Read(int64_t& v);
    void Read(uint64_t& v);
    void Read(float& v);
    void Read(std::string& v);
    void Read(bool& v);
    void Read(eng::Vector2& v);
    void Read(eng::Vector3& v);
    void Read(eng::Color& v);
    void Read(Serializable& v);
    void ReadList(std::vector<float>& v);
    void ReadList(std::vector<eng::Vector2>& v);
    void Read(std::vector<uint8_t>& v);
    void Read(std::vector<int16_t>& v);
    void Read(std::vector<int32_t>& v);
    void Read(std::vector<float>& v);
    void Read(DateTime& v);
    void Read(TimeSpan& v);
    void Read(Guid& v);

    int32_t ReadByte();
    int32_t ReadShort();
    int32_t ReadInt();
    uint64_t ReadUlong();
    float ReadFloat();
    std::string ReadString();
    bool ReadBool();
    eng::Vector2 ReadVector2();
    eng::Vector3 ReadVector3();
    eng::Color ReadColor();
    DateTime ReadDateTime();
    TimeSpan ReadTimeSpan();
    Guid ReadGuid();

    const Phase phase;
    SerializationVersion version;
    /// The save is made because the game is closing.
    const bool isQuitting;
    std::vector<ChapterBundle> chapters;
    std::vector<ISerializeCompleted*> callOnComplete;

protected:
    Context(Phase context_phase, SerializationVersion context_version, bool quitting)
        : phase(context_phase)
        , version(context_version)
        , isQuitting(quitting)
    {
    }

    /// Throws DataFormatError when the context has nothing to read from.
    virtual void RequireSource() { }

    MemoryStream m_stream;

private:
    bool RefuseWrite();
    bool RefuseRead();
    BinaryWriter Writer() { return BinaryWriter(m_stream); }
    BinaryReader Reader();
    /// A count read ahead of count elements of element_size bytes; refused when the data cannot hold them.
    int32_t ReadCount(size_t element_size, std::string_view what);
    void Register(Serializable& v);

    static std::optional<int64_t> ParseEnumNumber(std::string_view text);
    static void LogUnparsedEnum(std::string_view text);
};

} // namespace korvun::engine
