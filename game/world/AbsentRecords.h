#pragma once

#include <cstdint>
#include <string_view>

namespace korvun::engine {
class Context;
enum class Phase : int32_t;
} // namespace korvun::engine

namespace korvun::game {

/// The saved records of the systems a game may run without (a headless game, a level without them, a game whose
/// systems above the world are not assembled). Each is written as its system writes itself when it holds
/// nothing, so every saved game keeps the whole layout and loads in a game that has the system; a record that
/// holds content is read past with its name logged, since nothing here can keep it. Asked by chapter, in the
/// world's record order; answers false for a chapter it keeps no record for.
bool SerializeAbsentRecord(std::string_view chapter, korvun::engine::Context& context, korvun::engine::Phase phase);

} // namespace korvun::game
