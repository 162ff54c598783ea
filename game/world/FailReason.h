#pragma once

#include <cstdint>

namespace korvun::game {

/// Why the target under a dragged pointer is not acceptable (shared by zone hover and the drag tokens).
enum class FailReason : int32_t {
    None = 0,
    Hinterlands = 1, ///< no zone under the pointer
    CantHoverZone = 2, ///< a target that is not acceptable
    UI = 3, ///< the pointer is over other interface
};

} // namespace korvun::game
