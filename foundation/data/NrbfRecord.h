#pragma once

#include <cstdint>
#include <string_view>

namespace korvun::engine {

class MemoryStream;

/// The .NET remoting binary stream (MS-NRBF) form in which older saves keep small value records: a
/// serialization header, a library record, one class-with-members-and-types record whose members are all
/// primitives, and the message end. Only what the saved records need is supported.
namespace nrbf {

/// Writes one record holding a single UInt32 member, at the stream's position.
void WriteUInt32Record(MemoryStream& stream, std::string_view library_name, std::string_view class_name,
    std::string_view member_name, uint32_t value);

/// Reads one stream at the position and answers the UInt32 member of that name; anything else (another
/// member set, a member of another type, records we do not know, truncation) throws DataFormatError.
/// Library and class names are not checked: writers have named them differently over time.
uint32_t ReadUInt32Record(MemoryStream& stream, std::string_view member_name);

} // namespace nrbf

} // namespace korvun::engine
