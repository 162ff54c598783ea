#pragma once

#include "foundation/core/AsyncTools.h"

namespace korvun::game {

/// The shell reaches the worker-and-back tasks by this name; the one implementation lives in the foundation so
/// the scenario model can use it too.
using AsyncTools = korvun::engine::AsyncTools;

} // namespace korvun::game
