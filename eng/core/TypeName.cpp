/*
 * Asks the C++ ABI demangler for the readable form of a type's name and falls back to the raw one.
 */
#include "eng/core/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace eng {

std::string ReadableTypeName(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates its result with malloc, so std::free has to release it, not delete.
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

} // namespace eng
