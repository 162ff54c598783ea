#pragma once

#include <string>
#include <typeinfo>

namespace eng {

/// The demangled name of a type for messages, or the compiler's own name where it cannot be demangled.
std::string ReadableTypeName(const std::type_info& type);

} // namespace eng
