#pragma once

#include "customscenarios/sources/HexBackground.h"

namespace com::korvunworks::foundation {

// The hex art and the initiative records name the background by its short name.
using HexBackground = sources::HexBackground;

} // namespace com::korvunworks::foundation
