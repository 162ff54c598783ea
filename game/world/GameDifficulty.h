#pragma once

#include <cstdint>

namespace korvun::game {

class WorldController;
class WorldSimulation;

/// The difficulty every rule plays at, `Casual` to `MegaBrutal`: the region's (`WorldSimulation.difficulty`, the
/// field the region's record keeps and scripts read and write as `global.difficulty`), so a script that changes
/// it changes every rule at once. The launch's difficulty only describes the game as it was started.
int32_t RulesDifficulty(const WorldSimulation& region);
/// The region's, the launch's while the world has no region yet, else `Normal`.
int32_t RulesDifficulty(const WorldController& world);
/// Whether the region's number is one of the named levels: the few rules that set an unknown difficulty apart
/// (it scales nothing, or plays the defaults) ask this rather than the number itself.
bool IsNamedDifficulty(const WorldSimulation& region);

} // namespace korvun::game
