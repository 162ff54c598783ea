#include "foundation/core/IPicker.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace korvun::engine::picker_detail {

std::string TypeName(const std::type_info& type)
{
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

} // namespace korvun::engine::picker_detail
