#include "foundation/core/EnumDictionary.h"

#include "foundation/data/BinaryStream.h"
#include "foundation/data/Context.h"

#include "eng/core/TypeName.h"

#include <string>

namespace korvun::engine::detail {

void SerializeEnumDictionaryInt(Context& context, int32_t& value)
{
    context.Serialize(value);
}

void WriteEnumDictionaryInt(Context& context, int32_t value)
{
    context.Write(value);
}

int32_t ReadEnumDictionaryInt(Context& context)
{
    return context.ReadInt();
}

int32_t ReadEnumDictionaryKey(Context& context, int32_t max_key)
{
    const int32_t key = context.ReadInt();
    // Keys are enumeration values: anything else is damaged data, and storing a huge key would grow the slot
    // list to its size.
    if (key < 0 || key > max_key)
        throw DataFormatError(
            "EnumDictionary record holds the key " + std::to_string(key) + ", which no enumeration has");
    return key;
}

void ThrowEnumDictionaryNotSpecialized(const std::type_info& value_type)
{
    throw std::logic_error("EnumDictionary<T> is not specialized for type " + eng::ReadableTypeName(value_type) + ".");
}

} // namespace korvun::engine::detail
