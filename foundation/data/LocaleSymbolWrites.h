#pragma once

#include <cstdint>

namespace korvun::engine {

/// Grows with every write to the table `Locale::AddSymbol` writes to: a symbol added there at one count still
/// holds its value while the count stays. Kept apart from the locale's header, which nearly every file reads.
uint32_t BaseSymbolWrites();

} // namespace korvun::engine
