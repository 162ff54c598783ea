#pragma once

#include <cstdint>

namespace eng {

/// Frames a still picture, a merged run of still items or an item's values are kept unseen before they are let go.
inline constexpr uint64_t kStillFramesKeptUnseen = 120;

} // namespace eng
