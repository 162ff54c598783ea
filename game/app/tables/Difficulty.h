#pragma once

#include "foundation/core/Difficulty.h"

namespace korvun::game {

/// The game's difficulty levels (`Difficulty::Casual` ... `Difficulty::MegaBrutal`) under the game's own name.
using Difficulty = korvun::engine::Difficulty;

} // namespace korvun::game
