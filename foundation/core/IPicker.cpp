/*
 * Gives the pickers a readable type name to print for items that have no text form.
 */
#include "foundation/core/IPicker.h"

#include "eng/core/TypeName.h"

namespace korvun::engine::picker_detail {

std::string TypeName(const std::type_info& type)
{
    return eng::ReadableTypeName(type);
}

} // namespace korvun::engine::picker_detail
