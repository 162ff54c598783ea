#pragma once

#include "foundation/core/HashSet.h"

#include <string>

namespace korvun::engine {

class Context;

/// The set-of-texts save value: int32 count, then each text in the set's slot order. Loading adds the texts to
/// the set given (nothing is removed first).
void SerializeTextSet(Context& context, Set<std::string>& v);
/// Saving only; on a load context the write is refused with the context's warning.
void WriteTextSet(Context& context, const Set<std::string>& v);
/// Loading only; on a save context the set is left as it is, with the context's warning.
void ReadTextSet(Context& context, Set<std::string>& v);
/// The set's exact layout (Set::Slots): int32 slot count, then for each slot whether it holds a text and the text,
/// then the free slots as an int32 array. Loading replaces the set; a layout no set can hold fails the pass.
void SerializeTextSetSlots(Context& context, Set<std::string>& v);

} // namespace korvun::engine
