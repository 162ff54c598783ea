#pragma once

#include "customscenarios/sources/Difficulty.h"
#include "customscenarios/sources/Governor.h"
#include "customscenarios/sources/Map.h"

namespace com::korvunworks::foundation {

// The launch description, the partner table and the scenario groups name these by their short names.
using Governor = sources::Governor;
using Map = sources::Map;
using Difficulty = sources::Difficulty;

} // namespace com::korvunworks::foundation
