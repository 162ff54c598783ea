#include "foundation/core/Singleton.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace korvun::engine::detail {

std::string ShortTypeName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
    // Keep template arguments whole: cut only at the last "::" before the first '<'.
    size_t template_start = name.find('<');
    size_t cut = name.rfind("::", template_start);
    return cut == std::string::npos ? name : name.substr(cut + 2);
}

} // namespace korvun::engine::detail
