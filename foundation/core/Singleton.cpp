#include "foundation/core/Singleton.h"

#include "eng/core/TypeName.h"

namespace korvun::engine::detail {

std::string ShortTypeName(const std::type_info& type)
{
    const std::string name = eng::ReadableTypeName(type);
    // Keep template arguments whole: cut only at the last "::" before the first '<'.
    size_t template_start = name.find('<');
    size_t cut = name.rfind("::", template_start);
    return cut == std::string::npos ? name : name.substr(cut + 2);
}

} // namespace korvun::engine::detail
